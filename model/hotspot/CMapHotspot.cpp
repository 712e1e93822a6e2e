/*
 * Draws a map hotspot as its own picture or, failing that, as an outline, and keeps the one window
 * pointer that the map kinds share.
 */
#include "model/hotspot/CMapHotspot.h"

#include "platform/gfx/DrawContext.h"

namespace gfx = platform::gfx;

namespace {

CPropertyWndBase* s_propertyWnd = nullptr;

}  // namespace

CMapHotspot::~CMapHotspot() = default;

void CMapHotspot::SetPropertyWnd(CPropertyWndBase* window) { s_propertyWnd = window; }

CPropertyWndBase* CMapHotspot::GetPropertyWnd() { return s_propertyWnd; }

void CMapHotspot::Draw(gfx::DrawContext& dc) {
    gfx::DrawStateSaver saver(dc);
    dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
    if (DrawOwnPicture(dc)) return;
    dc.SetPen({kOutlineColor, kOutlineWidth, gfx::PenStyle::Solid});
    // The hollow brush leaves the map visible inside the outline.
    dc.SetBrush({0, gfx::BrushStyle::Hollow});
    dc.Rectangle(GetRect());
}
