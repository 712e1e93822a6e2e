#pragma once
// The arithmetic of the loading-screen editor without its dialog: the skin window shrunk to fit
// the canvas area (never enlarged) and centred in it, the bar converted onto that canvas, and
// back on OK.
//
// A window width or height of 0 or less has the factor 1 on that axis and the scale comes from
// the other axis alone (1 when both are 0 or less); the canvas window is at least 1 x 1 and
// stays inside the area, so neither factor is ever 0. A bar value whose canvas value has not
// changed since opening comes back as it went in: both conversions truncate, and converting
// there and back would move an untouched bar at a scale below 1.

#include "editor/properties/CValueEditors.h"
#include "platform/gfx/Geometry.h"

class CLoadingScreenLayout {
public:
    // The canvas area (placeholder 1139, client coordinates) and the skin window's size.
    CLoadingScreenLayout(const platform::gfx::Rect& area, platform::gfx::Size window);

    double GetScale() const { return m_scale; }
    // Where the canvas window goes.
    const platform::gfx::Rect& GetCanvasRect() const { return m_canvas; }
    double GetFactorX() const { return m_fx; }
    double GetFactorY() const { return m_fy; }

    // The bar on the canvas, in canvas pixels (truncated); remembered as the opening values.
    platform::gfx::Rect OpenBar(const LoadingScreenFields& fields);
    // OK: the bar's canvas rectangle back in window pixels; an unchanged value comes back as
    // it went in. The image and colour are the caller's.
    LoadingScreenFields Ok(const platform::gfx::Rect& canvasBar) const;

private:
    platform::gfx::Rect m_canvas;
    double m_scale = 1;
    double m_fx = 1;
    double m_fy = 1;
    LoadingScreenFields m_opened;
    platform::gfx::Rect m_openedBar;
};
