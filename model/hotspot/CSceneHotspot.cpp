#include "model/hotspot/CSceneHotspot.h"

#include "platform/gfx/DrawContext.h"
#include "platform/gfx/Geometry.h"

#include <cstdint>

namespace gfx = platform::gfx;

namespace {

CPropertyWndBase* s_propertyWnd = nullptr;

}  // namespace

CSceneHotspot::~CSceneHotspot() = default;

void CSceneHotspot::SetPropertyWnd(CPropertyWndBase* window) { s_propertyWnd = window; }

CPropertyWndBase* CSceneHotspot::GetPropertyWnd() { return s_propertyWnd; }

void CSceneHotspot::Draw(gfx::DrawContext& dc) {
    gfx::DrawStateSaver saver(dc);
    dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
    if (DrawOwnPicture(dc)) return;
    constexpr int kDisc = 15;
    constexpr int kRingMargin = 2;
    // A hotspot placed at the ends of the int range draws its disc held in the range rather
    // than wrapping round to the other side of the canvas.
    const auto at = [](std::int64_t value) { return gfx::ClampCoordinate(value); };
    const std::int64_t x = std::int64_t{GetLeft()} + (std::int64_t{GetWidth()} - kDisc) / 2;
    const std::int64_t y = std::int64_t{GetTop()} + (std::int64_t{GetHeight()} - kDisc) / 2;
    const gfx::Color color = GetColor();
    dc.SetPen({color, 0, gfx::PenStyle::Solid});
    dc.SetBrush({color, gfx::BrushStyle::Solid});
    dc.Ellipse({at(x), at(y), at(x + kDisc), at(y + kDisc)});
    dc.SetBrush({0, gfx::BrushStyle::Hollow});
    dc.Ellipse({at(x - kRingMargin), at(y - kRingMargin), at(x + kDisc + kRingMargin),
                at(y + kDisc + kRingMargin)});
}
