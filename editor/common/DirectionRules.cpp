/*
 * Turns the sizes of a window, a background and a marker into scroll bars, a centring offset and
 * scroll positions, then maps the marker and its angle to window coordinates. Layout has to run
 * first: until then both scroll ranges are 0 and Scroll clamps every position to 0. The sector
 * methods take the centre as an argument, so a press and the drawing agree only when both use the
 * same centre.
 */
#include "editor/common/DirectionRules.h"

#include "platform/gfx/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace gfx = platform::gfx;

namespace {

constexpr double kPi = 3.1415926;
double Radians(double degrees) { return degrees * kPi / 180.0; }

}  // namespace

void CDirectionRules::Layout(gfx::Size window, gfx::Size background, gfx::Size marker,
                             int verticalBarWidth, int horizontalBarHeight) {
    const int cw = window.width;
    const int ch = window.height;
    const int w = background.width;
    const int h = background.height;
    // In this order, a later rule overriding an earlier one; 16 pixels leave room for the
    // other bar.
    bool vertical = false;
    bool horizontal = false;
    // In a 400 x 300 window a 200 x 500 background gets the vertical bar only. At 390 x 310 the
    // first two rules fail, and the third sets both bars, because a vertical bar leaves too little
    // width for 390.
    if (w <= cw - kBarAllowance && h > ch) {
        vertical = true;
    }
    if (w > cw && h <= ch - kBarAllowance) {
        vertical = false;
        horizontal = true;
    }
    if (w > cw - kBarAllowance && h > ch - kBarAllowance) {
        vertical = true;
        horizontal = true;
    }
    m_verticalBar = vertical ? verticalBarWidth : 0;
    m_horizontalBar = horizontal ? horizontalBarHeight : 0;
    // A direction with a bar starts at 0; the other is centred in what the opposite bar leaves.
    // With a 17 pixel vertical bar, 200 in 400 gives (400 - 200 - 17) / 2 = 91.
    m_offset = {horizontal ? 0 : std::max(0, (cw - w - m_verticalBar) / 2),
                vertical ? 0 : std::max(0, (ch - h - m_horizontalBar) / 2)};
    m_verticalMax = std::max(0, h - ch + kBarAllowance);
    m_horizontalMax = std::max(0, w - cw + kBarAllowance);
    m_horizontalPosition = 0;
    m_verticalPosition = 0;
    // A marker at x 600, 32 wide, in a 400 wide window over an 800 wide background starts at 600 -
    // 400 + 32 + 64 = 296, which leaves 64 pixels to its right.
    if (m_marker.x > cw - 32) {
        m_horizontalPosition = std::min(m_marker.x - cw + marker.width + 64, m_horizontalMax);
    }
    if (m_marker.y > ch - 32) {
        m_verticalPosition = std::min(m_marker.y - ch + marker.height + 64, m_verticalMax);
    }
    m_horizontalPosition = std::max(0, m_horizontalPosition);
    m_verticalPosition = std::max(0, m_verticalPosition);
}

int CDirectionRules::Scroll(bool horizontal, int code, int thumbPosition) {
    // A reference, so the steps below change the stored position itself.
    int& position = horizontal ? m_horizontalPosition : m_verticalPosition;
    const int maximum = horizontal ? m_horizontalMax : m_verticalMax;
    switch (code) {
        case kLineUp:
            position -= kLineStep;
            break;
        case kLineDown:
            position += kLineStep;
            break;
        case kPageUp:
            position -= kPageStep;
            break;
        case kPageDown:
            position += kPageStep;
            break;
        case kThumbPosition:
        case kThumbTrack:
            position = thumbPosition;
            break;
        default:
            break;
    }
    // Layout keeps the maximum at 0 or more, which clamp requires. With a maximum of 216, a line
    // down from 214 stops at 216.
    position = std::clamp(position, 0, maximum);
    return position;
}

gfx::Point CDirectionRules::BackgroundOrigin() const { return m_offset; }

gfx::Point CDirectionRules::MarkerOrigin() const {
    return {m_marker.x + m_offset.x - m_horizontalPosition,
            m_marker.y + m_offset.y - m_verticalPosition};
}

gfx::Point CDirectionRules::Centre(gfx::Size marker) const {
    // The width alone decides: a marker without width counts 16 for its half height too.
    const bool empty = marker.width <= 0;
    const int halfWidth = empty ? kEmptyMarkerHalf : marker.width / 2;
    const int halfHeight = empty ? kEmptyMarkerHalf : marker.height / 2;
    const gfx::Point corner = MarkerOrigin();
    return {corner.x + halfWidth, corner.y + halfHeight};
}

gfx::Point CDirectionRules::RayA(gfx::Point c) const {
    // Window y grows downwards, so the sine is subtracted. For angle 0 and centre (300, 300) the
    // end is (512, 87).
    const double t = Radians(45.0 + m_angle);
    return {static_cast<int>(c.x + kRayLength * std::cos(t)),
            static_cast<int>(c.y - kRayLength * std::sin(t))};
}

gfx::Point CDirectionRules::RayB(gfx::Point c) const {
    // The angle is negated here, so adding the sine matches the subtraction in RayA. Angle 0 and
    // centre (300, 300) give (512, 512).
    const double t = Radians(45.0 - m_angle);
    return {static_cast<int>(c.x + kRayLength * std::cos(t)),
            static_cast<int>(c.y + kRayLength * std::sin(t))};
}

void CDirectionRules::DrawSector(gfx::DrawContext& dc, gfx::Point c) const {
    const gfx::DrawStateSaver saved(dc);
    dc.SetPen({0xFFFFFF, 1, gfx::PenStyle::Solid});
    // XOR makes a second call with the same centre and angle erase the sector, so the old one has
    // to be erased before either changes.
    dc.SetDrawMode(gfx::DrawMode::Xor);
    const gfx::Point a = RayA(c);
    const gfx::Point b = RayB(c);
    dc.MoveTo(c);
    dc.LineTo(a);
    dc.MoveTo(c);
    dc.LineTo(b);
    for (int radius = 50; radius <= 250; radius += 50) {
        dc.Arc({c.x - radius, c.y - radius, c.x + radius, c.y + radius}, b, a);
    }
}

void CDirectionRules::AngleFromPoint(gfx::Point c, int x, int y) {
    if (x == c.x && y == c.y) return;
    // The quotient below has no finite value here; a point straight below would come out as -90
    // instead of 270.
    if (x == c.x) {
        m_angle = y > c.y ? 270.0f : 90.0f;
        return;
    }
    double angle =
        std::atan(static_cast<double>(c.y - y) / static_cast<double>(x - c.x)) * 180.0 / kPi;
    // atan covers only -90 to 90. From centre (100, 100), the point (50, 50) gives -45 and becomes
    // 135; (150, 150) also gives -45 and becomes 315.
    if (x < c.x) angle += 180.0;
    if (x > c.x && y > c.y) angle += 360.0;
    m_angle = static_cast<float>(angle);
}
