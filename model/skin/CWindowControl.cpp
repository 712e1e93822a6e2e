/*
 * Connects the skin's window settings with the real window and its canvas, and keeps the scroll
 * bar looks, the title and the loading screen itself. Size goes through Window() and background
 * through Canvas(), so these have no second copy here that could differ. One table drives the
 * rows, the stored record and the copying between two window controls. m_progressBarPlaced runs
 * through the rest: while it is false, the loading screen's progress bar is laid out again from
 * the window's size whenever properties are filled or applied.
 */
#include "model/skin/CWindowControl.h"

#include "model/CCanvasBase.h"
#include "model/CCanvasWndBase.h"
#include "model/CDrawingEditorBase.h"
#include "model/CElementVisitor.h"
#include "model/COlePicture.h"
#include "model/CPropertyWndBase.h"
#include "model/figure/ElementExport.h"
#include "model/property/CPropValue.h"
#include "model/property/DisplayText.h"
#include "model/skin/ControlRows.h"
#include "model/skin/TabledControlBodies.h"
#include "platform/Assert.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include <algorithm>

namespace gfx = platform::gfx;
using platform::resources::LoadString;

namespace {

// The two scroll bars sit in sub-groups of General, each record's members in a record of its
// own, which the first of them to be written adds; the loading screen has a header of its own.
const fields::RowGroup kHScrollbarGroup{.label = res::kStrHScrollbarGroup,
                                        .description = res::kStrHScrollbarDescription,
                                        .kind = fields::GroupKind::SubGroup};
const fields::RowGroup kVScrollbarGroup{.label = res::kStrVScrollbarGroup,
                                        .description = res::kStrVScrollbarDescription,
                                        .kind = fields::GroupKind::SubGroup};
const fields::RowGroup kLoadingGroup{.label = res::kStrLoadingScreenGroup,
                                     .description = res::kStrLoadingScreenDescription,
                                     .kind = fields::GroupKind::Header};

using W = CWindowControl;
using R = CWindowControlType;

// Gives the record's horizontal bar, adding an empty one first if there is none. The check matters
// because four members are written through here one by one: the first adds the bar, the other
// three find it. The bar is read back from the record instead of returning the local one, since
// the callers add to the result and then drop it, and so depend on it standing for the record's
// own bar.
CScrollbarType HScrollbarOf(R& record) {
    if (!record.HasHScrollbar()) {
        CScrollbarType bar;
        record.AddHScrollbar(bar);
    }
    return record.GetHScrollbar();
}

// The same for the vertical bar, which is added independently of the horizontal one.
CScrollbarType VScrollbarOf(R& record) {
    if (!record.HasVScrollbar()) {
        CScrollbarType bar;
        record.AddVScrollbar(bar);
    }
    return record.GetVScrollbar();
}

// A scroll bar's colour and its bar, mouse-over and mouse-down pictures (Delete gives the
// default-image text) in the bar's sub-group, from the record's place on.
template <auto Bar, auto BarOf, auto GetColor, auto SetColor, auto GetImage, auto SetImage,
          auto GetMOImage, auto SetMOImage, auto GetMDImage, auto SetMDImage>
fields::FieldTable<W, R> ScrollbarFields(const fields::RowGroup& group, unsigned colorLabel,
                                         unsigned colorDescription, unsigned imageLabel,
                                         unsigned moImageLabel, unsigned mdImageLabel,
                                         int position) {
    using fields::Member;
    using fields::On;
    using Picture = fields::PictureField<W, R>;
    // The entry keeps the address of the group, so the group has to outlive the table; both
    // callers pass one with static storage.
    const auto picture = [&](fields::Access<W, std::string> value, Member<R, std::string> stored,
                             unsigned label, unsigned description, int at) {
        return Picture{.value = value,
                       .stored = stored,
                       .label = label,
                       .description = description,
                       .empty = fields::EmptyShown::AsItIs,
                       .display = CPropItem::kDisplayTextOrFont,
                       .recordPosition = at,
                       .group = &group};
    };
    // Takes four places in the record, from position to position + 3. Reading goes straight
    // through the Bar getter, while writing goes through BarOf, which makes sure that the bar
    // exists first.
    return {
        fields::ColorField<W, R>{
            .value = On<GetColor, SetColor>{},
            .stored = Member<R, CColorType>{
                .read = [](const R& r) { return (r.*Bar)().GetBackColor(); },
                .write = [](R& r, CColorType color) { BarOf(r).AddBackColor(color); }},
            .label = colorLabel,
            .description = colorDescription,
            .initial = [] { return W::kDefaultScrollbarColor; },
            .recordPosition = position,
            .group = &group},
        picture(On<GetImage, SetImage>{},
                {.read = [](const R& r) { return std::string((r.*Bar)().GetBarImage()); },
                 .write = [](R& r, std::string path) { BarOf(r).AddBarImage(path); }},
                imageLabel, res::kStrScrollbarImageDescription, position + 1),
        picture(On<GetMOImage, SetMOImage>{},
                {.read = [](const R& r) { return std::string((r.*Bar)().GetMOImage()); },
                 .write = [](R& r, std::string path) { BarOf(r).AddMOImage(path); }},
                moImageLabel, res::kStrScrollbarMOImageDescription, position + 2),
        picture(On<GetMDImage, SetMDImage>{},
                {.read = [](const R& r) { return std::string((r.*Bar)().GetMDImage()); },
                 .write = [](R& r, std::string path) { BarOf(r).AddMDImage(path); }},
                mdImageLabel, res::kStrScrollbarMDImageDescription, position + 3),
    };
}

// Gathers four record members into the single value that the loading screen's row edits; the
// progress bar's place and size are separate members there.
fields::LoadingScreen ReadLoadingScreen(const R& record) {
    const CLocationType position = record.GetProgressBarPosition();
    const CSizeType size = record.GetProgressBarSize();
    return {.waitingImage = record.GetWaitingImagePath(),
            .barLeft = position.GetX(),
            .barTop = position.GetY(),
            .barWidth = size.GetWidth(),
            .barHeight = size.GetHeight(),
            .waitingColor = ReadColorType(record.GetWaitingImageColor())};
}

// Counterpart of ReadLoadingScreen: a value added to one has to be added to the other, or it is
// lost between saving and loading. The one table entry at position 13 stands for all the members
// written here.
void WriteLoadingScreen(R& record, fields::LoadingScreen screen) {
    record.AddWaitingImagePath(screen.waitingImage);
    CLocationType position = MakePosition(screen.barLeft, screen.barTop);
    record.AddProgressBarPosition(position);
    CSizeType size = MakeProgressBarSize(screen.barWidth, screen.barHeight);
    record.AddProgressBarSize(size);
    CColorType color = MakeColorType(screen.waitingColor);
    record.AddWaitingImageColor(color);
}

}  // namespace

// Instantiated with its own element base and without skin numbering, unlike the plain two-argument
// form.
template class TabledControl<CWindowControl, CWindowControlType, SkinNumbering::None,
                             CWindowElement>;

// Width and height are in the table for the record and for copying, but are marked as not shown:
// their rows are the placement rows, which ApplyProperties reads itself.
const CWindowControl::FieldTable& CWindowControl::GetFields() {
    using fields::On;
    using fields::Stored;
    using Number = fields::NumberField<W, R>;
    // Joined in row order. The record positions run on without a gap: 0 to 4 for the window, 5 to
    // 8 and 9 to 12 for the two scroll bars, 13 for the loading screen. A member added to a scroll
    // bar shifts all the positions after it.
    static const FieldTable fields = fields::Join<W, R>({
        {
            fields::TextField<W, R>{.value = On<&W::GetTitle, &W::SetTitle>{},
                                    .stored = Stored<&R::GetTitle, &R::AddTitle>{},
                                    .label = res::kStrTitleLabel,
                                    .description = res::kStrTitleDescription,
                                    .editorCode = CPropValue::kNoEditor,
                                    .recordPosition = 0},
            Number{.value = On<&W::GetWidth, &W::SetWidth>{},
                   .stored = Stored<&R::GetWidth, &R::AddWidth>{},
                   .label = res::kStrWidthLabel,
                   .description = res::kStrWidthDescription,
                   .initial = 400,
                   .recordPosition = 1,
                   .shown = &fields::Never<W>},
            Number{.value = On<&W::GetHeight, &W::SetHeight>{},
                   .stored = Stored<&R::GetHeight, &R::AddHeight>{},
                   .label = res::kStrHeightLabel,
                   .description = res::kStrHeightDescription,
                   .initial = 300,
                   .recordPosition = 2,
                   .shown = &fields::Never<W>},
            fields::ColorField<W, R>{.value = On<&W::GetBackColor, &W::SetBackColor>{},
                                     .stored = Stored<&R::GetBackColor, &R::AddBackColor>{},
                                     .label = res::kStrWindowBackColorLabel,
                                     .description = res::kStrWindowBackColorDescription,
                                     .initial = [] { return gfx::Color{0xFFFFFF}; },
                                     .recordPosition = 3},
            fields::PictureField<W, R>{.value = On<&W::GetBackImage, &W::SetBackImage>{},
                                       .stored = Stored<&R::GetBackImage, &R::AddBackImage>{},
                                       .label = res::kStrWindowBackImageLabel,
                                       .description = res::kStrWindowBackImageDescription,
                                       .empty = fields::EmptyShown::AsDefaultText,
                                       .display = CPropItem::kDisplayTextOrFont,
                                       .recordPosition = 4},
        },
        ScrollbarFields<&R::GetHScrollbar, &HScrollbarOf, &W::GetHScrollbarColor,
                        &W::SetHScrollbarColor, &W::GetHScrollbarImage, &W::SetHScrollbarImage,
                        &W::GetHScrollbarMOImage, &W::SetHScrollbarMOImage,
                        &W::GetHScrollbarMDImage, &W::SetHScrollbarMDImage>(
            kHScrollbarGroup, res::kStrHScrollbarColorLabel, res::kStrHScrollbarColorDescription,
            res::kStrHScrollbarImageLabel, res::kStrHScrollbarMOImageLabel,
            res::kStrHScrollbarMDImageLabel, 5),
        ScrollbarFields<&R::GetVScrollbar, &VScrollbarOf, &W::GetVScrollbarColor,
                        &W::SetVScrollbarColor, &W::GetVScrollbarImage, &W::SetVScrollbarImage,
                        &W::GetVScrollbarMOImage, &W::SetVScrollbarMOImage,
                        &W::GetVScrollbarMDImage, &W::SetVScrollbarMDImage>(
            kVScrollbarGroup, res::kStrVScrollbarColorLabel, res::kStrVScrollbarColorDescription,
            res::kStrVScrollbarImageLabel, res::kStrVScrollbarMOImageLabel,
            res::kStrVScrollbarMDImageLabel, 9),
        {
            fields::LoadingScreenField<W, R>{
                .value = On<&W::GetLoadingScreen, &W::SetLoadingScreen>{},
                .stored = fields::Member<R, fields::LoadingScreen>{.read = &ReadLoadingScreen,
                                                                   .write = &WriteLoadingScreen},
                .label = res::kStrLoadingScreenLabel,
                .description = res::kStrLoadingScreenRowDescription,
                .recordPosition = 13,
                .group = &kLoadingGroup},
        },
    });
    return fields;
}

// The window must have its canvas by now, as the background settings are reached only through it.
// Field values are not set here; InitNew gives a new window its defaults.
CWindowControl::CWindowControl(CCanvasWndBase& window) : TabledControl(&window) {
    BV_ASSERT(window.GetCanvas(), "the window control's window is painted by a canvas");
}

CWindowControl::~CWindowControl() = default;

// Const, yet hands out a window that can be changed, so that getters and setters share one way to
// it.
CCanvasWndBase& CWindowControl::Window() const {
    CCanvasWndBase* window = GetWindow();
    BV_ASSERT(window, "the window control keeps its window");
    return *window;
}

// Asks the window each time instead of keeping the canvas, so there is no pointer here that could
// go stale.
CCanvasBase& CWindowControl::Canvas() const {
    CCanvasBase* canvas = Window().GetCanvas();
    BV_ASSERT(canvas, "the window control's window is painted by a canvas");
    return *canvas;
}

// The canvas loads from the path it holds itself, so SetBackImage has to come before this call.
void CWindowControl::LoadPicture() { Canvas().LoadBackground(); }

bool CWindowControl::Accept(CElementVisitor& visitor) { return visitor.VisitWindowControl(this); }

// Places the bar a fifth of the width from the left, at nine tenths of the height and three fifths
// wide, with a fixed height. A window of 400 x 300 gives left 80, top 270 and right 80 + 240 =
// 320. The casts drop fractions: a width of 333 gives left 66 and a bar 199 wide.
gfx::Rect CWindowControl::DefaultProgressBar(int windowWidth, int windowHeight) {
    const int left = static_cast<int>(windowWidth * 0.2);
    const int top = static_cast<int>(windowHeight * 0.9);
    const int width = static_cast<int>(windowWidth * 0.6);
    return {left, top, left + width, top + kDefaultBarHeight};
}

// Stores the rectangle as a corner with width and height, the form of the record. The waiting
// image and colour are left alone, so this can run at any time without losing them.
void CWindowControl::SetDefaultProgressBar() {
    const gfx::Rect bar = DefaultProgressBar(GetWidth(), GetHeight());
    m_loading.barLeft = bar.left;
    m_loading.barTop = bar.top;
    m_loading.barWidth = bar.Width();
    m_loading.barHeight = bar.Height();
}

// The progress bar is computed from the window's size, so the window needs its size before this
// call. The image paths start as the default-image text in the current language, not as empty
// strings.
void CWindowControl::InitNew() {
    const std::string defaultImage = LoadString(res::kStrDefaultImage);
    m_loading.waitingColor = kDefaultWaitingColor;
    SetDefaultProgressBar();
    m_loading.waitingImage = defaultImage;
    m_title = LoadString(res::kStrWindowTitleDefault);
    m_hScrollbarColor = kDefaultScrollbarColor;
    m_vScrollbarColor = kDefaultScrollbarColor;
    m_hScrollbarImage = m_hScrollbarMOImage = m_hScrollbarMDImage = defaultImage;
    m_vScrollbarImage = m_vScrollbarMOImage = m_vScrollbarMDImage = defaultImage;
    Canvas().ResetBackground();
}

std::string CWindowControl::GetDisplayName() const {
    return LoadString(res::kStrWindowControlName);
}

int CWindowControl::GetWidth() const { return Window().GetWidth(); }

int CWindowControl::GetHeight() const { return Window().GetHeight(); }

// Updates the parent's scroll bars at once, for a caller that changes this one dimension;
// SetHeight does the same.
void CWindowControl::SetWidth(int width) {
    Window().SetWidth(width);
    Window().UpdateParentScrollBars();
}

void CWindowControl::SetHeight(int height) {
    Window().SetHeight(height);
    Window().UpdateParentScrollBars();
}

// Sets both dimensions without touching the parent's scroll bars, so that ApplyProperties can
// resize up to twice and update them once at its end. Another caller has to do that update too.
void CWindowControl::ResizeWindow(int width, int height) {
    Window().SetWidth(width);
    Window().SetHeight(height);
}

// The canvas owns colour and image path, and the three accessors below go to it as well. Setting
// the path does not load the picture; LoadPicture does.
void CWindowControl::SetBackColor(gfx::Color color) { Canvas().SetBackColor(color); }

void CWindowControl::SetBackImage(const std::string& path) { Canvas().SetBackImage(path); }

gfx::Color CWindowControl::GetBackColor() const { return Canvas().GetBackColor(); }

std::string CWindowControl::GetBackImage() const { return Canvas().GetBackImage(); }

// Derives the flag from the stored numbers: a bar counts as unplaced only if all four equal the
// fixed defaults, and one differing number makes it placed. The comparison is with the constants,
// not with DefaultProgressBar for the window's present size.
void CWindowControl::UpdateProgressBarFlag() {
    m_progressBarPlaced =
        !(m_loading.barLeft == kDefaultBarLeft && m_loading.barTop == kDefaultBarTop &&
          m_loading.barWidth == kDefaultBarWidth && m_loading.barHeight == kDefaultBarHeight);
}

void CWindowControl::FillProperties() {
    if (!GetPropertyWnd()) return;
    // An unplaced bar follows the window's current size.
    if (!m_progressBarPlaced) SetDefaultProgressBar();
    // After the layout above, so that the rows show the recomputed bar.
    TabledControl::FillProperties();
    // A window may have no editor, in which case there is nothing to repaint.
    if (CDrawingEditorBase* editor = Window().GetEditor()) editor->Invalidate();
}

// Takes the typed size, then the field rows, then the size of a newly chosen background image, and
// lays out the progress bar last, when the window's size is final. Does nothing unless a property
// window is showing this control.
void CWindowControl::ApplyProperties() {
    CPropertyWndBase* wnd = ShowingWnd();
    if (!wnd) return;
    const skinrows::PlacementRows& rows = PlacementRows();
    // A locked window ignores the size rows.
    if (!IsLocked()) {
        ResizeWindow(std::max(rows.width->GetInt(), kMinimumTypedSize),
                     std::max(rows.height->GetInt(), kMinimumTypedSize));
    }
    // Both copies are taken before ApplyFieldRows writes the rows' values over the originals; the
    // comparisons below need the old state.
    const std::string previous = GetBackImage();
    const fields::LoadingScreen before = m_loading;
    ApplyFieldRows();
    LoadPicture();
    // The picture is the one the row gave, compared with the path as it was.
    const std::string chosen = GetBackImage();
    // Only a changed path resizes the window, so a size typed later survives the next apply.
    // Unlike the viewer area's mask, the image does not resize a locked control.
    if (!IsLocked() && previous != chosen) {
        // Loaded only to learn its size. If loading fails, the typed size stays.
        COlePicture picture;
        if (picture.LoadFromFile(chosen)) {
            ResizeWindow(picture.GetWidth(), picture.GetHeight());
            // The rows still hold the typed size; left so, the next apply would read it and undo
            // the picture's size.
            rows.width->SetInt(picture.GetWidth());
            rows.height->SetInt(picture.GetHeight());
            wnd->RedrawGrid();
        }
    }
    // An edit of one of the four numbers places the bar for good: nothing here clears the flag
    // again. A new waiting image or colour does not count. The test has to come before the layout
    // below, which changes the same numbers itself.
    if (m_loading.barLeft != before.barLeft || m_loading.barTop != before.barTop ||
        m_loading.barWidth != before.barWidth || m_loading.barHeight != before.barHeight)
        m_progressBarPlaced = true;
    // An unplaced bar follows the new size now, as loading the window lays it out: a project
    // saved right after the resize reads back as saved. Its row follows, so that the next apply
    // does not take the old layout for a placed bar.
    if (!m_progressBarPlaced) {
        // When a window grows from 400 x 300 to 800 x 600, left goes from 80 to 160, top from 270
        // to 540 and the width from 240 to 480.
        SetDefaultProgressBar();
        RefreshFieldRows();
    }
    // Once, after the last possible resize.
    Window().UpdateParentScrollBars();
}

// Copies what the table lists and then the placed flag, which is not in the table; without it a
// bar the user placed could be laid out afresh at the next fill. LoadPicture comes last because
// the canvas has to have the copied image path first.
void CWindowControl::TakeWindowValues(const CWindowControl& other) {
    fields::CopyValues(other, *this, GetFields());
    m_progressBarPlaced = other.m_progressBarPlaced;
    LoadPicture();
}
