/*
 * Fits the window into the area, then converts the bar to canvas pixels and back with one factor
 * per axis. OpenBar has to run before Ok, which compares the bar with the values remembered there.
 */
#include "editor/properties/editors/LoadingScreenLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A product or quotient cut toward zero into the int range.
int Truncate(double value) {
    // NaN passes through clamp, and casting it to int is undefined, so it is caught first.
    if (std::isnan(value)) return 0;
    constexpr double kLow = std::numeric_limits<int>::min();
    constexpr double kHigh = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(value), kLow, kHigh));
}

// The canvas length on one axis: the window's length at the scale, at least 1 and within the
// area (a window length of 0 or less fills 1 pixel).
int CanvasLength(int window, double scale, int area) {
    const int scaled = window > 0 ? Truncate(window * scale) : 1;
    // The inner max keeps the upper bound from falling below 1, which clamp requires, even for an
    // empty area.
    return std::clamp(scaled, 1, std::max(1, area));
}

}  // namespace

CLoadingScreenLayout::CLoadingScreenLayout(const platform::gfx::Rect& area,
                                           platform::gfx::Size window) {
    const int pw = area.Width();
    const int ph = area.Height();
    const bool hasWidth = window.width > 0;
    const bool hasHeight = window.height > 0;
    double scale = 1;
    if (hasWidth && hasHeight)
        scale = std::min(static_cast<double>(pw) / window.width,
                         static_cast<double>(ph) / window.height);
    else if (hasWidth)
        scale = static_cast<double>(pw) / window.width;
    else if (hasHeight)
        scale = static_cast<double>(ph) / window.height;
    // An 800 x 400 window in a 400 x 300 area gives min(0.5, 0.75) = 0.5, so a 400 x 200 canvas
    // placed 50 pixels down.
    m_scale = std::clamp(scale, 0.0, 1.0);

    const int w = CanvasLength(window.width, m_scale, pw);
    const int h = CanvasLength(window.height, m_scale, ph);
    const int left = area.left + (w < pw ? (pw - w) / 2 : 0);
    const int top = area.top + (h < ph ? (ph - h) / 2 : 0);
    m_canvas = {left, top, left + w, top + h};
    // The factors come from the truncated canvas size, not from m_scale: a height of 333 at 0.5
    // becomes 166, a factor of about 0.498.
    m_fx = hasWidth ? static_cast<double>(w) / window.width : 1;
    m_fy = hasHeight ? static_cast<double>(h) / window.height : 1;
}

platform::gfx::Rect CLoadingScreenLayout::OpenBar(const LoadingScreenFields& fields) {
    m_opened = fields;
    const int x = Truncate(fields.x * m_fx);
    const int y = Truncate(fields.y * m_fy);
    // Width and height are truncated on their own, not as edges: x 5 and width 5 at 0.5 give 2 to
    // 4.
    m_openedBar = {x, y, x + Truncate(fields.width * m_fx), y + Truncate(fields.height * m_fy)};
    return m_openedBar;
}

LoadingScreenFields CLoadingScreenLayout::Ok(const platform::gfx::Rect& bar) const {
    LoadingScreenFields result = m_opened;
    // At 0.5 an x of 101 opens as 50. Left there it returns as 101, not 100; dragged to 60 it
    // returns as 120.
    const auto back = [](int now, int opened, int original, double factor) {
        return now == opened ? original : Truncate(now / factor);
    };
    result.x = back(bar.left, m_openedBar.left, m_opened.x, m_fx);
    result.y = back(bar.top, m_openedBar.top, m_opened.y, m_fy);
    result.width = back(bar.Width(), m_openedBar.Width(), m_opened.width, m_fx);
    result.height = back(bar.Height(), m_openedBar.Height(), m_opened.height, m_fy);
    return result;
}
