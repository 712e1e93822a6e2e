/*
 * Holds a bar of fixed thickness and carries one drag along its axis from press to release. The
 * press records the middle as the start, a move changes just the clamped tracker, and the release
 * shifts the rectangle and returns the distance. The rectangle stays put during the drag, so
 * Middle() gives the starting place until the release.
 */
#include "editor/properties/CDragSourceCtrl.h"

#include <algorithm>

void CDragSourceCtrl::Create(const platform::gfx::Rect& rect) {
    m_rect = rect;
    m_orientation = rect.Width() < rect.Height() ? Orientation::Vertical : Orientation::Horizontal;
    if (m_orientation == Orientation::Vertical)
        m_rect.right = m_rect.left + kThickness;
    else
        m_rect.bottom = m_rect.top + kThickness;
    // Must follow the trimming, because SetRange takes the middle of the final rectangle: a
    // vertical bar with left 100 and thickness 5 gets both limits at 102.
    SetRange(0, 0);
}

int CDragSourceCtrl::Middle() const {
    if (m_orientation == Orientation::Vertical) return m_rect.left + m_rect.Width() / 2;
    return m_rect.top + m_rect.Height() / 2;
}

void CDragSourceCtrl::SetRange(int before, int after, int centre) {
    if (centre < 0) centre = Middle();
    SetLimits(centre - before, centre + after);
}

void CDragSourceCtrl::SetLimits(int minimum, int maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
}

void CDragSourceCtrl::CenterOn(int position) {
    const int shift = position - Middle();
    m_rect =
        m_orientation == Orientation::Vertical ? m_rect.Offset(shift, 0) : m_rect.Offset(0, shift);
}

void CDragSourceCtrl::OnPress() {
    m_dragging = true;
    m_tracker = Middle();
    m_start = m_tracker;
}

void CDragSourceCtrl::OnDrag(int position) {
    if (!m_dragging) return;
    // std::clamp needs its lower bound not above the upper one. With crossed limits such as 50 and
    // 30 both bounds become 30, so the maximum wins.
    m_tracker = std::clamp(position, std::min(m_minimum, m_maximum), m_maximum);
}

int CDragSourceCtrl::OnRelease() {
    if (!m_dragging) return 0;
    m_dragging = false;
    CenterOn(m_tracker);
    return m_tracker - m_start;
}

CDragSourceCtrl::Orientation CDragSourceCtrl::SetOrientation(Orientation orientation) {
    const Orientation previous = m_orientation;
    m_orientation = orientation;
    return previous;
}

platform::gfx::Rect CDragSourceCtrl::MoveWindowEdge(const platform::gfx::Rect& rect, int offset,
                                                    int edge) {
    platform::gfx::Rect moved = rect;
    if (edge == 1) moved.right += offset;
    if (edge == 2) moved.left -= offset;
    return moved;
}

platform::gfx::Rect CDragSourceCtrl::MoveWindowEdgeVertical(const platform::gfx::Rect& rect,
                                                            int offset, int edge) {
    platform::gfx::Rect moved = rect;
    if (edge == 3) moved.bottom += offset;
    if (edge == 4) moved.top -= offset;
    return moved;
}
