#pragma once
// The rules of the direction dialog, without a window: which scroll bars a background needs in
// the dialog, where it is centred, the scroll ranges and the first scroll position that brings
// the marker into view, the scroll steps, the sector's centre and end points, and the angle a
// press or drag gives. Angles are degrees counter-clockwise from the right of the centre, as
// seen on the screen: 0 right, 90 up, 180 left, 270 down. UI thread only.

#include "platform/gfx/Geometry.h"

namespace platform::gfx {
class DrawContext;
}

class CDirectionRules {
public:
    static constexpr int kBarAllowance = 16;
    static constexpr int kLineStep = 4;
    static constexpr int kPageStep = 8;
    static constexpr int kRayLength = 300;
    static constexpr int kEmptyMarkerHalf = 16;

    CDirectionRules() = default;
    // The marker's top-left corner in background pixels and the starting angle.
    CDirectionRules(platform::gfx::Point marker, float angle) : m_marker(marker), m_angle(angle) {}

    // Lays the background of the size out in a window of the size: bars (a needed bar counts
    // with the system's size given here), centring offsets, scroll ranges, and the first
    // scroll positions that bring the marker of the size into view.
    void Layout(platform::gfx::Size window, platform::gfx::Size background,
                platform::gfx::Size marker, int verticalBarWidth, int horizontalBarHeight);

    bool HasVerticalBar() const { return m_verticalBar > 0; }
    bool HasHorizontalBar() const { return m_horizontalBar > 0; }
    int VerticalBarWidth() const { return m_verticalBar; }
    int HorizontalBarHeight() const { return m_horizontalBar; }
    platform::gfx::Point Offset() const { return m_offset; }
    int HorizontalMax() const { return m_horizontalMax; }
    int VerticalMax() const { return m_verticalMax; }
    int HorizontalPosition() const { return m_horizontalPosition; }
    int VerticalPosition() const { return m_verticalPosition; }

    // A scroll bar's notification: line 4, page 8, thumb to its position, clamped to the bar's
    // range; returns the new position.
    enum ScrollCode { kLineUp, kLineDown, kPageUp, kPageDown, kThumbPosition, kThumbTrack };
    int Scroll(bool horizontal, int code, int thumbPosition);

    // Where the background's (0, 0), the marker and the sector's centre land in the window, for
    // the marker's size (an empty marker counts 16 for each half size).
    platform::gfx::Point BackgroundOrigin() const;
    platform::gfx::Point MarkerOrigin() const;
    platform::gfx::Point Centre(platform::gfx::Size marker) const;

    // The two ray ends of the sector around the centre: A at angle + 45, B at angle - 45, each
    // 300 pixels out, coordinates truncated.
    platform::gfx::Point RayA(platform::gfx::Point centre) const;
    platform::gfx::Point RayB(platform::gfx::Point centre) const;
    // The sector in XOR white: both rays and the arcs of radius 50 to 250 from B to A. The
    // context's pen and mode are restored afterwards.
    void DrawSector(platform::gfx::DrawContext& dc, platform::gfx::Point centre) const;

    // The angle the point gives seen from the centre (0 up to 360). The centre itself has no
    // direction: the angle stays as it was.
    void AngleFromPoint(platform::gfx::Point centre, int x, int y);
    float GetAngle() const { return m_angle; }

private:
    platform::gfx::Point m_marker;
    float m_angle = 0;
    int m_verticalMax = 0;
    int m_horizontalMax = 0;
    int m_horizontalPosition = 0;
    int m_verticalPosition = 0;
    int m_horizontalBar = 0;
    int m_verticalBar = 0;
    platform::gfx::Point m_offset;
};
