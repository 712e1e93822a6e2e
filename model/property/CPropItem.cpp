/*
 * Implements the rows of a property grid, which pass reading, writing and painting on to the one
 * value a text row owns or to the child rows a group lists. A tree is built by adopting rows into
 * groups, which sets their parents and makes them visible. Ownership of the rows can later leave a
 * group while its list of them stays. Painting goes through the virtual draw methods, whose state
 * saver also covers what the drawing helpers change. Assertions catch value access on a group.
 */
#include "model/property/CPropItem.h"

#include "model/property/CPropValue.h"
#include "model/property/DisplayText.h"
#include "platform/Assert.h"
#include "platform/gfx/SystemColors.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/text/NumberForms.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <utility>

namespace {

using platform::gfx::DrawContext;
using platform::gfx::Rect;

constexpr platform::gfx::Color kChildValuesColor = 0x808080;
constexpr int kSwatchWidth = 20;

// One line at the rectangle's top-left, cut to the rectangle. The text is shown as it is: no
// line breaks, and "&" is no mnemonic prefix.
void DrawPlainText(DrawContext& dc, const Rect& rect, const std::string& text) {
    dc.SetTextAlign(platform::gfx::text_align::kLeft | platform::gfx::text_align::kTop);
    dc.ExtTextOut({rect.left, rect.top}, platform::gfx::text_out::kClipped, rect, text);
}

// Pen and brush are left changed here; the caller's state saver puts them back. The margin is half
// the height the text leaves free and also serves as the left inset: a row 20 high with text 14
// high gives 3, so the swatch runs from left + 3 to left + 23.
void DrawSwatch(DrawContext& dc, const Rect& rect, platform::gfx::Color color) {
    dc.SetPen({0x000000, 0, platform::gfx::PenStyle::Solid});
    dc.SetBrush({color, platform::gfx::BrushStyle::Solid});
    const int margin = (rect.Height() - dc.GetTextExtent("a").height) / 2;
    dc.Rectangle(
        {rect.left + margin, rect.top, rect.left + margin + kSwatchWidth, rect.bottom - margin});
}

// The font's own description, drawn in the font, centred vertically but never above the top.
void DrawFontSample(DrawContext& dc, const Rect& rect, const CPropValue& value) {
    const CFontInfo font = value.GetFont();
    const std::string text = font.Describe();
    // The font has to be selected before the extent is taken below, because the line is centred by
    // its height in the sample font.
    dc.SetFont(font.CreateFont(CFontInfo::Underline::Ignore));
    dc.SetTextAlign(platform::gfx::text_align::kLeft | platform::gfx::text_align::kTop);
    dc.SetBackgroundMode(platform::gfx::BackgroundMode::Transparent);
    // A sample taller than the row would start above it: height 16 and text height 30 give an
    // offset of -7, which max replaces with the row's top, so that clipping cuts the lower part
    // only.
    const int y =
        std::max(rect.top, rect.top + (rect.Height() - dc.GetTextExtent(text).height) / 2);
    dc.ExtTextOut({rect.left, y}, platform::gfx::text_out::kClipped, rect, text);
}

}  // namespace

CPropItem::CPropItem(unsigned labelId, bool header)
    : m_label(platform::resources::LoadString(labelId)),
      m_header(header) {}

CPropItem::CPropItem(unsigned labelId, std::unique_ptr<CPropValue> value, int displayKind,
                     int editKind, ReadOnly readOnly)
    : m_label(platform::resources::LoadString(labelId)),
      m_displayKind(displayKind),
      m_editKind(editKind),
      m_readOnly(readOnly == ReadOnly::Yes),
      m_value(std::move(value)) {
    // Tests the member, since the move has already emptied the parameter. CPropTextItem
    // dereferences its value without a further check and relies on this.
    BV_ASSERT(m_value, "a value row needs a value");
}

CPropItem::~CPropItem() = default;

std::string CPropItem::ResetValue() { return {}; }

void CPropItem::DrawExpander(DrawContext&, const Rect&) const {}

void CPropItem::DrawValue(DrawContext&, const Rect&) const {}

void CPropItem::SetDescription(unsigned stringId) {
    m_description = platform::resources::LoadString(stringId);
}

int CPropItem::GetInt() const {
    BV_ASSERT(m_value, "a group row has no value");
    return m_value->GetInt();
}

std::string CPropItem::GetText() const {
    BV_ASSERT(m_value, "a group row has no value");
    return m_value->GetText();
}

platform::gfx::Color CPropItem::GetColor() const {
    BV_ASSERT(m_value, "a group row has no value");
    return m_value->GetColor();
}

void CPropItem::SetInt(int number) {
    BV_ASSERT(m_value, "a group row has no value");
    // Goes through the virtual SetText, so the value's kind decides what the digits become: an
    // integer parses them back, a string or a choice stores them as text.
    m_value->SetText(platform::text::FormatInteger(number));
}

void CPropItem::TakeValueOf(CPropItem& fresh) {
    BV_ASSERT(m_value && fresh.m_value, "a group row has no value");
    BV_ASSERT(m_displayKind == fresh.m_displayKind && m_editKind == fresh.m_editKind,
              "a row takes the value of a row of its own kinds");
    // Swapping leaves both rows with a non-null value. A pointer obtained earlier from GetValue
    // now refers to the fresh row's value and dies with it. Label, description, reset kind and
    // expansion stay this row's own.
    m_value.swap(fresh.m_value);
    m_readOnly = fresh.m_readOnly;
}

CPropGroupItem::CPropGroupItem(unsigned labelId, Kind kind, ChildValues childValues)
    : CPropItem(labelId, kind == Kind::Header),
      m_childValues(childValues) {}

CPropGroupItem::~CPropGroupItem() = default;

void CPropGroupItem::Adopt(std::unique_ptr<CPropItem> row) {
    BV_ASSERT(row, "a group takes no null row");
    // A header turns visible with its first child, so an empty one stays hidden unless Show is
    // called on it. A sub-group is shown when its own parent adopts it.
    if (IsHeader()) Show();
    row->Show();
    row->SetParent(this);
    // The plain pointer has to be listed before the move below, which leaves row null.
    m_children.push_back(row.get());
    m_kept.push_back(std::move(row));
}

std::vector<std::unique_ptr<CPropItem>> CPropGroupItem::ReleaseChildren() {
    // Empties m_kept but not m_children, so the receiver must keep the rows alive for as long as
    // this group is walked or painted.
    return std::exchange(m_kept, {});
}

CPropItem* CPropGroupItem::GetChild(int index) const {
    if (index < 0 || index >= GetChildCount()) return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

void CPropGroupItem::DrawExpander(DrawContext& dc, const Rect& rect) const {
    // Dividing first makes the side a multiple of 3, at most half the row height: 16 gives 6, 20
    // gives 9, and a height from 0 to 5 gives 0.
    const int side = (rect.Height() / 6) * 3;
    const Rect box{rect.left + 1, rect.top + 1, rect.left + 1 + side, rect.top + 1 + side};
    platform::gfx::DrawStateSaver saver(dc);
    if (IsHeader())
        dc.SetBrush({platform::gfx::SystemColor(platform::gfx::SysColor::Face3D),
                     platform::gfx::BrushStyle::Solid});
    dc.Rectangle(box);
    const int middleY = box.top + side / 2;
    dc.MoveTo({box.left, middleY});
    dc.LineTo({box.right, middleY});
    // The horizontal stroke is drawn in either state; the vertical one turns the minus into a plus
    // while the group is collapsed.
    if (!IsExpanded()) {
        const int middleX = box.left + side / 2;
        dc.MoveTo({middleX, box.top});
        dc.LineTo({middleX, box.bottom});
    }
}

void CPropGroupItem::DrawValue(DrawContext& dc, const Rect& rect) const {
    if (IsHeader() || !ShowsChildValues()) return;
    std::string joined;
    for (std::size_t i = 0; i < m_children.size(); ++i) {
        if (i > 0) joined += ',';
        // The comma is already added at this point, so a child without a value or without text
        // leaves an empty place, as in "10,,20".
        if (const CPropValue* value = m_children[i]->GetValue()) joined += value->GetText();
    }
    platform::gfx::DrawStateSaver saver(dc);
    dc.SetTextColor(kChildValuesColor);
    DrawPlainText(dc, rect, joined);
}

CPropTextItem::CPropTextItem(unsigned labelId, std::unique_ptr<CPropValue> value, int displayKind,
                             int editKind, ReadOnly readOnly)
    : CPropItem(labelId, std::move(value), displayKind, editKind, readOnly) {}

CPropTextItem::~CPropTextItem() = default;

std::string CPropTextItem::ResetValue() {
    std::string text;
    if (GetResetKind() == kResetDefaultImage)
        text = platform::resources::LoadString(res::kStrDefaultImage);
    else if (GetResetKind() == kResetDefaultText)
        text = platform::resources::LoadString(res::kStrEmptyValue);
    CPropValue& value = *GetValue();
    // For a reset kind other than the two above the text is still empty here. The loading-screen
    // fields, the font, the angle and the marker fields keep their contents.
    value.SetText(text);
    value.SetString({});
    value.SetHref({});
    value.SetActionKind(0);
    value.SetTargetKind(0);
    return text;
}

void CPropTextItem::DrawValue(DrawContext& dc, const Rect& rect) const {
    const CPropValue& value = *GetValue();
    platform::gfx::DrawStateSaver saver(dc);
    switch (GetDisplayKind()) {
        case kDisplayText:
            if (IsReadOnly())
                dc.SetTextColor(platform::gfx::SystemColor(platform::gfx::SysColor::Face3D));
            DrawPlainText(dc, rect, ShownValueText(value.GetKind(), value.GetText()));
            return;
        case kDisplaySwatch:
            DrawSwatch(dc, rect, value.GetColor());
            return;
        case kDisplayTextOrFont:
            // GetKind is the value's editor code, not a kind of the row, so one display kind
            // serves both font and text values.
            if (value.GetKind() == CPropValue::kEditorFont)
                DrawFontSample(dc, rect, value);
            else
                DrawPlainText(dc, rect, ShownValueText(value.GetKind(), value.GetText()));
            return;
        default:
            return;
    }
}
