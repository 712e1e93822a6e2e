/*
 * Supplies the behaviour of one row in the path list: its property table, automatic naming,
 * renaming and painting. Edits come in through ApplyProperties, which has the table's setters
 * write the values back and then judges by the row's name whether the path list's names need a
 * refresh. Naming and the check for duplicates both walk the project's path list, while the length
 * is worked out on demand from the frames level with the row. Painting goes from background to
 * name to marks, and the picture of the default mark carries over from one paint to the next, so
 * its order matters.
 */
#include "model/tourpath/CPathIconElement.h"

#include "core/CFontInfo.h"
#include "model/CDrawingEditorBase.h"
#include "model/CElementServices.h"
#include "model/CFigureList.h"
#include "model/CPropertyWndBase.h"
#include "model/property/FieldTable.h"
#include "model/property/TabledFigureBodies.h"
#include "model/tourpath/CFrameFigure.h"
#include "model/tourpath/GridGeometry.h"
#include "platform/gfx/DrawContext.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/SystemColors.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/text/NumberForms.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cstdint>

namespace gfx = platform::gfx;

namespace {

CPropertyWndBase* s_propertyWnd = nullptr;

constexpr gfx::Color kSeparatorColor = 0x808080;
constexpr const char* kGifType = "GIF";

std::string Text(unsigned id) { return platform::resources::LoadString(id); }

bool Always(const CPathIconElement&) { return true; }

// The slide-show path keeps its reserved name.
bool InSlideshow(const CPathIconElement& path) { return path.IsInSlideshowRow(); }

}  // namespace

// The header declares this instantiation extern, so files including it rely on the one emitted
// here, with the bodies from TabledFigureBodies.h. Without this line they would fail to link.
template class TabledFigure<CPathIconElement, fields::NoRecord, CElement>;

const CPathIconElement::FieldTable& CPathIconElement::GetFields() {
    using P = CPathIconElement;
    using R = fields::NoRecord;
    using fields::On;
    // Built once, on the first call, and shared by all rows, so an entry must take its values from
    // the row passed to it. The lambdas stand inside a member function because they reach the
    // private m_name, Rename and GetLength.
    static const FieldTable table = {
        fields::TextField<P, R>{.value = {.get = [](const P& p) { return p.m_name; },
                                          .set = [](P& p, std::string typed) { p.Rename(typed); }},
                                .label = res::kStrPathNameLabel,
                                .description = res::kStrPathNameDescription,
                                .editorCode = CPropValue::kNoEditor,
                                .readOnly = &InSlideshow},
        fields::NumberField<P, R>{.value = {.get = [](const P& p) { return p.GetLength(); }},
                                  .label = res::kStrPathLengthLabel,
                                  .description = res::kStrPathLengthDescription,
                                  .readOnly = &Always},
        fields::PictureField<P, R>{.value = On<&P::GetSoundFile, &P::SetSoundFile>{},
                                   .label = res::kStrPathSoundLabel,
                                   .description = res::kStrPathSoundDescription,
                                   .empty = fields::EmptyShown::AsDefaultText,
                                   .display = CPropItem::kDisplayTextOrFont,
                                   .editorCode = CPropValue::kEditorSoundFile},
        fields::SwitchField<P, R>{.value = On<&P::IsAutoPlay, &P::SetAutoPlay>{},
                                  .label = res::kStrPathAutoPlayLabel,
                                  .description = res::kStrPathAutoPlayDescription,
                                  .onText = res::kStrYes,
                                  .offText = res::kStrNo},
        fields::SwitchField<P, R>{.value = On<&P::IsLoop, &P::SetLoop>{},
                                  .label = res::kStrPathLoopLabel,
                                  .description = res::kStrPathLoopDescription,
                                  .onText = res::kStrYes,
                                  .offText = res::kStrNo},
    };
    return table;
}

// The mark is loaded here, even for a path that is not the default, because the first Draw needs
// its width before anything reloads it.
CPathIconElement::CPathIconElement()
    : m_font(CFontInfo().CreateFont(CFontInfo::Underline::Ignore)) {
    m_icon.LoadFromResource(res::kDefaultPathMarkGif, kGifType);
}

CPathIconElement::~CPathIconElement() = default;

void CPathIconElement::InitNew() {
    const std::string prefix = Text(res::kStrPathNamePrefix);
    // Starts at 0, so the first numbered path gets 1. With rows numbered 1, 2 and 7 the new one
    // gets 8: gaps are not filled.
    std::int64_t highest = 0;
    CFigureList& paths = CurrentElementServices().GetPaths();
    for (int i = 0; i < paths.GetCount(); ++i) {
        const auto* row = dynamic_cast<const CPathIconElement*>(paths.GetAt(i));
        // The prefix test has to come before the substr below, which throws when the name is
        // shorter than the prefix. This row is passed over in case it is already listed.
        if (!row || row == this || !row->m_name.starts_with(prefix)) continue;
        const std::int64_t number =
            platform::text::ParseInt32Prefix(std::string_view(row->m_name).substr(prefix.size()));
        highest = std::max(highest, number);
    }
    m_name = prefix + platform::text::FormatInteger(highest + 1);
}

void CPathIconElement::PrepareWindow(CPropertyWndBase& wnd) {
    wnd.SetGridEditor(CurrentElementServices().GetPathListEditor());
}

// A refusal is silent: ApplyProperties finds out by comparing m_name before and after. The
// comparisons are exact, so names that differ only in case count as different.
void CPathIconElement::Rename(const std::string& typed) {
    // The slide-show name is reserved, and IsNameTaken counts this row too, so an unchanged
    // name is refused as well.
    if (typed.empty() || typed == Text(res::kStrSlideshowPathName) || IsNameTaken(typed)) return;
    m_name = typed;
}

void CPathIconElement::ApplyProperties() {
    CPropertyWndBase* wnd = ShowingWnd();
    if (!wnd) return;
    // A copy, because ApplyFieldRows may change m_name through Rename.
    const std::string before = m_name;
    ApplyFieldRows();
    // Only the name is compared, so an edit of just the sound or a switch also goes on to the
    // refresh and redraw below.
    if (m_name != before) {
        CurrentElementServices().RefreshPathListNames();
        return;
    }
    // A refused name: nothing changed, and the name row simply shows the name again.
    RefreshFieldRows();
    wnd->RedrawGrid();
}

void CPathIconElement::Draw(gfx::DrawContext& dc) {
    gfx::DrawStateSaver saver(dc);
    const bool selected = GetSelectedPath() == this;
    const gfx::Rect rect = GetRect();
    if (selected) {
        dc.FillRect(rect, 0x000000);
    } else {
        FillInside(dc, gfx::SystemColor(gfx::SysColor::Face3D));
    }
    dc.SetPen({kSeparatorColor, 1, gfx::PenStyle::Solid});
    // In 64 bits and held to the int range, here and in the parts below: a file may place a
    // row at the range's end, and a wrapped sum would draw it at the far left.
    const int line = gfx::ClampCoordinate(std::int64_t{rect.bottom} - 1);
    dc.MoveTo({gfx::ClampCoordinate(std::int64_t{rect.left} + 1), line});
    dc.LineTo({rect.right, line});
    // The name leaves room for the mark as it was drawn last, before it is reloaded below.
    DrawName(dc, selected, m_icon.GetWidth());
    // Must follow DrawName, since it reloads m_icon and may change its width. The name gives up
    // that width in rows without the mark too.
    if (m_default) DrawDefaultMark(dc, selected);
    // Goes by the name, whereas the name field's read-only state goes by the row's top being 0.
    if (m_name == Text(res::kStrSlideshowPathName)) DrawSlideshowMark(dc, selected);
}

// Consulted by Rename but not by SetName, so code calling SetName directly gets no check for
// duplicates.
bool CPathIconElement::IsNameTaken(const std::string& name) const {
    CFigureList& paths = CurrentElementServices().GetPaths();
    for (int i = 0; i < paths.GetCount(); ++i) {
        const auto* row = dynamic_cast<const CPathIconElement*>(paths.GetAt(i));
        if (row && row->m_name == name) return true;
    }
    return false;
}

// Draw compares each row with this one, so when several are selected only the first is painted as
// selected.
CPathIconElement* CPathIconElement::GetSelectedPath() {
    const CDrawingEditorBase* editor = CurrentElementServices().GetPathListEditor();
    if (!editor || editor->GetSelectionCount() < 1) return nullptr;
    return dynamic_cast<CPathIconElement*>(editor->GetFirstSelected());
}

void CPathIconElement::SetPropertyWnd(CPropertyWndBase* window) { s_propertyWnd = window; }

CPropertyWndBase* CPathIconElement::GetPropertyWnd() { return s_propertyWnd; }

int CPathIconElement::GetLength() const {
    const std::vector<CFrameFigure*> frames = CFrameFigure::GetRowFrames(GetTop());
    // Must precede the search, whose result for an empty range is the end iterator and may not be
    // dereferenced.
    if (frames.empty()) return 0;
    // The frames come in list order, not time order, so the last one is found by its left edge.
    const auto last = std::max_element(
        frames.begin(), frames.end(), [](auto* a, auto* b) { return a->GetLeft() < b->GetLeft(); });
    return tourpath::TimeAt((*last)->GetLeft());
}

void CPathIconElement::DrawName(gfx::DrawContext& dc, bool selected, int iconWidth) const {
    gfx::DrawStateSaver saver(dc);
    // Set before the text is measured below, as the height depends on the font.
    dc.SetFont(m_font);
    dc.SetTextColor(selected ? 0xFFFFFF : 0x000000);
    dc.SetTextAlign(gfx::text_align::kLeft | gfx::text_align::kTop);
    dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
    const gfx::Rect rect = GetRect();
    // Centres the text: a row at top 40, 20 high, with text 14 high gives 40 + (20 - 14) / 2 = 43.
    // Text taller than the row starts above it and is clipped.
    const int y =
        gfx::ClampCoordinate(std::int64_t{rect.top} +
                             (std::int64_t{rect.Height()} - dc.GetTextExtent(m_name).height) / 2);
    dc.ExtTextOut({gfx::ClampCoordinate(std::int64_t{rect.left} + 2), y}, gfx::text_out::kClipped,
                  {rect.left, rect.top, gfx::ClampCoordinate(std::int64_t{rect.right} - iconWidth),
                   rect.bottom},
                  m_name);
}

void CPathIconElement::DrawDefaultMark(gfx::DrawContext& dc, bool selected) {
    // The place is measured from the mark as it was; the mark of the selection state is then
    // stretched into it.
    const int width = m_icon.GetWidth();
    const int height = m_icon.GetHeight();
    const auto at = [](std::int64_t value) { return gfx::ClampCoordinate(value); };
    // In a row at left 0, 200 wide and 20 high, a 16 by 16 mark gets right = 198 and left = 198 -
    // 16 - 1 = 181, and starts 2 below the row's top. The place is thus one pixel wider than the
    // mark.
    const std::int64_t right = std::int64_t{GetLeft()} + GetWidth() - 2;
    const std::int64_t top = GetTop() + (std::int64_t{GetHeight()} - height) / 2;
    const gfx::Rect place{at(right - width - 1), at(top), at(right), at(top + height)};
    m_icon.LoadFromResource(selected ? res::kDefaultPathMarkSelectedGif : res::kDefaultPathMarkGif,
                            kGifType);
    gfx::DrawStateSaver saver(dc);
    m_icon.Draw(dc, place, 0, 0, COlePicture::Stretch::Yes);
}

void CPathIconElement::DrawSlideshowMark(gfx::DrawContext& dc, bool selected) const {
    COlePicture mark;
    if (!mark.LoadFromResource(selected ? res::kSlideshowMarkSelectedGif : res::kSlideshowMarkGif,
                               kGifType)) {
        return;
    }
    gfx::DrawStateSaver saver(dc);
    // The name must be measured in the font DrawName used, or the mark would not line up with its
    // end.
    dc.SetFont(m_font);
    const auto at = [](std::int64_t value) { return gfx::ClampCoordinate(value); };
    // The name starts 2 pixels into the row, so the 5 leaves a gap of 3: a name 90 wide in a row
    // at left 0 ends at 92 and the mark starts at 95.
    const std::int64_t left = std::int64_t{GetLeft()} + dc.GetTextExtent(m_name).width + 5;
    const std::int64_t top = GetTop() + (std::int64_t{GetHeight()} - mark.GetHeight()) / 2;
    mark.Draw(dc, {at(left), at(top), at(left + mark.GetWidth()), at(top + mark.GetHeight())}, 0, 0,
              COlePicture::Stretch::No);
}
