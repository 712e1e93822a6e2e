#include "model/dialog/CPopupWindowFigure.h"

#include "model/CCanvasBase.h"
#include "model/CElementServices.h"
#include "model/CPropertyWndBase.h"
#include "model/property/CPropValue.h"
#include "model/skin/CWindowControl.h"
#include "model/skin/ControlRows.h"
#include "platform/gfx/Geometry.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include <cstdint>

namespace gfx = platform::gfx;
using platform::resources::LoadString;

namespace {

CPropertyWndBase* s_propertyWnd = nullptr;

constexpr int kTitleBarHeight = 20;

}  // namespace

CPopupWindowFigure::CPopupWindowFigure()
    : m_closeButtonImage(LoadString(res::kStrDefaultImage)),
      m_closeButtonMOImage(m_closeButtonImage),
      m_closeButtonMDImage(m_closeButtonImage) {}

CPopupWindowFigure::~CPopupWindowFigure() = default;

void CPopupWindowFigure::SetPropertyWnd(CPropertyWndBase* window) { s_propertyWnd = window; }

CPropertyWndBase* CPopupWindowFigure::GetPropertyWnd() { return s_propertyWnd; }

void CPopupWindowFigure::LoadPicture() {
    m_closePicture.LoadFileOrResource(m_closeButtonImage, res::kPopupCloseGif);
}

std::string CPopupWindowFigure::GetDisplayName() const {
    return LoadString(res::kStrPopupWindowName);
}

void CPopupWindowFigure::FillProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd) return;
    wnd->ClearItems();
    using Kind = CPropGroupItem::Kind;
    using ChildValues = CPropGroupItem::ChildValues;

    auto border =
        proprows::MakeGroup(res::kStrPopupBorderGroup, 0, Kind::Header, ChildValues::Shown);
    m_borderColorRow = proprows::AddColorRow(*border, res::kStrPopupBorderColorLabel,
                                             res::kStrPopupBorderColorDescription, m_borderColor);
    m_borderDragColorRow =
        proprows::AddColorRow(*border, res::kStrPopupBorderDragColorLabel,
                              res::kStrPopupBorderDragColorDescription, m_borderDragColor);
    wnd->AddItem(std::move(border));

    auto title = proprows::MakeGroup(res::kStrPopupTitleGroup, 0, Kind::Header, ChildValues::Shown);
    m_titleColorRow = proprows::AddColorRow(*title, res::kStrPopupTitleColorLabel,
                                            res::kStrPopupTitleColorDescription, m_titleColor);
    m_titleDragColorRow =
        proprows::AddColorRow(*title, res::kStrPopupTitleDragColorLabel,
                              res::kStrPopupTitleDragColorDescription, m_titleDragColor);
    wnd->AddItem(std::move(title));

    auto close = proprows::MakeGroup(res::kStrPopupCloseGroup, 0, Kind::Header, ChildValues::Shown);
    m_closeImageRow = proprows::AddPictureRow(*close, res::kStrPopupCloseImageLabel,
                                              res::kStrPopupCloseImageDescription,
                                              m_closeButtonImage, CPropItem::kResetDefaultImage);
    m_closeMOImageRow = proprows::AddPictureRow(
        *close, res::kStrPopupCloseMOImageLabel, res::kStrPopupCloseMOImageDescription,
        m_closeButtonMOImage, CPropItem::kResetDefaultImage);
    m_closeMDImageRow = proprows::AddPictureRow(
        *close, res::kStrPopupCloseMDImageLabel, res::kStrPopupCloseMDImageDescription,
        m_closeButtonMDImage, CPropItem::kResetDefaultImage);
    wnd->AddItem(std::move(close));
    wnd->EndUpdate(*this);
}

void CPopupWindowFigure::ApplyProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd || !wnd->IsShowing(*this)) return;
    m_borderColor = m_borderColorRow->GetColor();
    m_borderDragColor = m_borderDragColorRow->GetColor();
    m_titleColor = m_titleColorRow->GetColor();
    m_titleDragColor = m_titleDragColorRow->GetColor();
    m_closeButtonImage = m_closeImageRow->GetText();
    m_closeButtonMOImage = m_closeMOImageRow->GetText();
    m_closeButtonMDImage = m_closeMDImageRow->GetText();
    LoadPicture();
}

std::unique_ptr<CFigure> CPopupWindowFigure::CreateAt(int x, int y) const {
    auto figure = std::make_unique<CPopupWindowFigure>();
    figure->SetBounds(x, y, 50, 50);
    return figure;
}

void CPopupWindowFigure::Draw(gfx::DrawContext& dc) {
    // In 64 bits and held to the int range: a file may place the window or size it at the
    // range's end, and a wrapped sum would draw its parts at the far left.
    const auto at = [](std::int64_t value) { return gfx::ClampCoordinate(value); };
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
        dc.SetBrush({0xFFFFFF, gfx::BrushStyle::Solid});
        dc.SetPen({m_borderColor, 2, gfx::PenStyle::Solid});
        dc.Rectangle({at(left), at(top + kTitleBarHeight), at(right), at(bottom)});
        const gfx::Bitmap snapshot = services.GetSkinCanvas().Snapshot();
        if (snapshot.Width() > 0 && snapshot.Height() > 0) {
            dc.StretchBlt(
                {at(left + 1), at(top + kTitleBarHeight + 1), at(right - 2), at(bottom - 2)},
                snapshot, {0, 0, snapshot.Width(), snapshot.Height()});
        }
    }
    {
        gfx::DrawStateSaver saver(dc);
        m_closePicture.Draw(dc, {at(right - 20), at(top + 1), at(right - 2), at(top + 19)}, 0, 0,
                            COlePicture::Stretch::Yes);
    }
    // In the context's own font, colours and modes; a title wider than the figure starts left
    // of it and is not clipped.
    const std::string title = services.GetWindowControl().GetTitle();
    const gfx::Size extent = dc.GetTextExtent(title);
    dc.TextOut({at(left + (std::int64_t{GetWidth()} - extent.width) / 2),
                at(top + (kTitleBarHeight - extent.height) / 2)},
               title);
}
