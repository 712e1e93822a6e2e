/*
 * Previews a pop-up window and edits its colours and close button paths through one table of
 * fields. Edited rows reach the members in ApplyProperties, which then reloads the close picture;
 * Draw uses that loaded picture and never loads one itself. Draw fetches the skin snapshot and the
 * window title from the current element services each time, so they are not stored here. It paints
 * back to front, title bar, frame, snapshot, close picture and title text, and later parts cover
 * earlier ones.
 */
#include "model/dialog/CPopupWindowFigure.h"

#include "model/CCanvasBase.h"
#include "model/CElementServices.h"
#include "model/CPropertyWndBase.h"
#include "model/property/FieldTable.h"
#include "model/property/TabledFigureBodies.h"
#include "model/skin/CWindowControl.h"
#include "platform/gfx/Geometry.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include <cstdint>

namespace gfx = platform::gfx;
using platform::resources::LoadString;

namespace {

// Shared by all pop-up figures and separate from the colour rectangles' pointer, so filling one
// class's window leaves the other's rows alive.
CPropertyWndBase* s_propertyWnd = nullptr;

// The title bar, the top of the frame and the vertical centring of the title all use this height.
// The close picture's rectangle in Draw has its own numbers, 1 to 19 below the top, and must be
// changed along with it.
constexpr int kTitleBarHeight = 20;

// Three headers without descriptions; no row is ever read-only.
constexpr fields::RowGroup kBorderGroup{
    .label = res::kStrPopupBorderGroup, .description = 0, .kind = fields::GroupKind::Header};
constexpr fields::RowGroup kTitleGroup{
    .label = res::kStrPopupTitleGroup, .description = 0, .kind = fields::GroupKind::Header};
constexpr fields::RowGroup kCloseGroup{
    .label = res::kStrPopupCloseGroup, .description = 0, .kind = fields::GroupKind::Header};

}  // namespace

template class TabledFigure<CPopupWindowFigure, fields::NoRecord, CElement>;

// The close button's pictures as they stand (Delete gives the default-image text).
const CPopupWindowFigure::FieldTable& CPopupWindowFigure::GetFields() {
    using P = CPopupWindowFigure;
    using R = fields::NoRecord;
    using fields::On;
    // A single table for all figures, built on first use; it reaches a figure through the getter
    // and setter named in each entry. Entry order is row order.
    static const FieldTable table = {
        fields::ColorField<P, R>{.value = On<&P::GetBorderColor, &P::SetBorderColor>{},
                                 .label = res::kStrPopupBorderColorLabel,
                                 .description = res::kStrPopupBorderColorDescription,
                                 .group = &kBorderGroup},
        fields::ColorField<P, R>{.value = On<&P::GetBorderDragColor, &P::SetBorderDragColor>{},
                                 .label = res::kStrPopupBorderDragColorLabel,
                                 .description = res::kStrPopupBorderDragColorDescription,
                                 .group = &kBorderGroup},
        fields::ColorField<P, R>{.value = On<&P::GetTitleColor, &P::SetTitleColor>{},
                                 .label = res::kStrPopupTitleColorLabel,
                                 .description = res::kStrPopupTitleColorDescription,
                                 .group = &kTitleGroup},
        fields::ColorField<P, R>{.value = On<&P::GetTitleDragColor, &P::SetTitleDragColor>{},
                                 .label = res::kStrPopupTitleDragColorLabel,
                                 .description = res::kStrPopupTitleDragColorDescription,
                                 .group = &kTitleGroup},
        fields::PictureField<P, R>{.value = On<&P::GetCloseButtonImage, &P::SetCloseButtonImage>{},
                                   .label = res::kStrPopupCloseImageLabel,
                                   .description = res::kStrPopupCloseImageDescription,
                                   .empty = fields::EmptyShown::AsItIs,
                                   .display = CPropItem::kDisplayText,
                                   .group = &kCloseGroup},
        fields::PictureField<P, R>{
            .value = On<&P::GetCloseButtonMOImage, &P::SetCloseButtonMOImage>{},
            .label = res::kStrPopupCloseMOImageLabel,
            .description = res::kStrPopupCloseMOImageDescription,
            .empty = fields::EmptyShown::AsItIs,
            .display = CPropItem::kDisplayText,
            .group = &kCloseGroup},
        fields::PictureField<P, R>{
            .value = On<&P::GetCloseButtonMDImage, &P::SetCloseButtonMDImage>{},
            .label = res::kStrPopupCloseMDImageLabel,
            .description = res::kStrPopupCloseMDImageDescription,
            .empty = fields::EmptyShown::AsItIs,
            .display = CPropItem::kDisplayText,
            .group = &kCloseGroup},
    };
    return table;
}

// The second and third paths copy the first, which works because members are initialised in
// declaration order and m_closeButtonImage is declared before them. No picture is loaded here:
// until LoadPicture runs, Draw shows no close button.
CPopupWindowFigure::CPopupWindowFigure()
    : m_closeButtonImage(LoadString(res::kStrDefaultImage)),
      m_closeButtonMOImage(m_closeButtonImage),
      m_closeButtonMDImage(m_closeButtonImage) {}

CPopupWindowFigure::~CPopupWindowFigure() = default;

void CPopupWindowFigure::SetPropertyWnd(CPropertyWndBase* window) { s_propertyWnd = window; }

CPropertyWndBase* CPopupWindowFigure::GetPropertyWnd() { return s_propertyWnd; }

void CPopupWindowFigure::LoadPicture() {
    // Only the normal picture is loaded, as the preview never draws the other two. On failure the
    // holder is left empty and the button is missing from the preview.
    m_closePicture.LoadFileOrResource(m_closeButtonImage, res::kPopupCloseGif);
}

std::string CPopupWindowFigure::GetDisplayName() const {
    return LoadString(res::kStrPopupWindowName);
}

void CPopupWindowFigure::ApplyProperties() {
    // The row pointers are valid only while the window shows this figure, so leave before reading
    // them.
    if (!ShowingWnd()) return;
    ApplyFieldRows();
    // Has to come after the read-back, which may have changed the path. No row shows a value
    // derived from the picture, so the rows need no refresh afterwards.
    LoadPicture();
}

std::unique_ptr<CFigure> CPopupWindowFigure::CreateAt(int x, int y) const {
    // The new figure takes the constructor's settings, not this figure's, and still needs
    // LoadPicture before its close button appears.
    auto figure = std::make_unique<CPopupWindowFigure>();
    figure->SetBounds(x, y, 50, 50);
    return figure;
}

void CPopupWindowFigure::Draw(gfx::DrawContext& dc) {
    // In 64 bits and held to the int range: a file may place the window or size it at the
    // range's end, and a wrapped sum would draw its parts at the far left.
    const auto at = [](std::int64_t value) { return gfx::ClampCoordinate(value); };
    // With left 2147483600 and width 100, right is 2147483700 here, past the int maximum of
    // 2147483647; at() brings it back into range only when a coordinate is handed to the context.
    const std::int64_t left = GetLeft();
    const std::int64_t top = GetTop();
    const std::int64_t right = left + GetWidth();
    const std::int64_t bottom = top + GetHeight();
    CElementServices& services = CurrentElementServices();
    {
        // The title bar keeps the pen the caller selected.
        gfx::DrawStateSaver saver(dc);
        dc.SetBrush({m_titleColor, gfx::BrushStyle::Solid});
        dc.Rectangle({at(left), at(top), at(right), at(top + kTitleBarHeight)});
    }
    {
        gfx::DrawStateSaver saver(dc);
        // The white inside stays visible when the snapshot is empty and the copy below is skipped.
        dc.SetBrush({0xFFFFFF, gfx::BrushStyle::Solid});
        dc.SetPen({m_borderColor, 2, gfx::PenStyle::Solid});
        dc.Rectangle({at(left), at(top + kTitleBarHeight), at(right), at(bottom)});
        const gfx::Bitmap snapshot = services.GetSkinCanvas().Snapshot();
        if (snapshot.Width() > 0 && snapshot.Height() > 0) {
            // The snapshot is scaled to fit inside the frame without keeping its proportions. For
            // a figure 200 x 150 at (0, 0) the frame is (0, 20) to (200, 150) and the snapshot
            // goes to (1, 21) to (198, 148), leaving room for the 2-pixel border.
            dc.StretchBlt(
                {at(left + 1), at(top + kTitleBarHeight + 1), at(right - 2), at(bottom - 2)},
                snapshot, {0, 0, snapshot.Width(), snapshot.Height()});
        }
    }
    {
        gfx::DrawStateSaver saver(dc);
        // An 18 x 18 square near the right end of the title bar: with right at 200 and top at 0 it
        // spans 180 to 198 and 1 to 19. Stretching fits a picture of any size into it.
        m_closePicture.Draw(dc, {at(right - 20), at(top + 1), at(right - 2), at(top + 19)}, 0, 0,
                            COlePicture::Stretch::Yes);
    }
    // In the context's own font, colours and modes; a title wider than the figure starts left
    // of it and is not clipped.
    const std::string title = services.GetWindowControl().GetTitle();
    // Measured in the same context that draws the text, after the savers' scopes have ended, so
    // the size matches the font in use.
    const gfx::Size extent = dc.GetTextExtent(title);
    // In a figure 200 wide, a title 120 wide starts 40 in and one 260 wide starts at -30. The
    // 64-bit width keeps the subtraction from overflowing. A text 16 high sits (20 - 16) / 2 = 2
    // below the top.
    dc.TextOut({at(left + (std::int64_t{GetWidth()} - extent.width) / 2),
                at(top + (kTitleBarHeight - extent.height) / 2)},
               title);
}
