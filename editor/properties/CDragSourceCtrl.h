#pragma once
// The thin bar the author drags to move the boundary between two panes, without its window:
// its rectangle, the axis it is dragged along and the limits the owner sets. A press starts a
// drag at the bar's middle, moves follow the pointer within the limits, and the release moves
// the bar there and answers how far it moved, which the owner's panes follow. The window half
// turns mouse events into these calls and tells its owner the offset.
//
// Coordinates are the parent's client coordinates. UI thread only.

#include "platform/gfx/Geometry.h"

class CDragSourceCtrl {
public:
    enum class Orientation {
        Vertical,    // dragged left and right
        Horizontal,  // dragged up and down
    };
    static constexpr int kThickness = 5;

    // Not placed: no limits, not dragging.
    CDragSourceCtrl() = default;

    // Places the bar: narrower than high gives a vertical bar, otherwise (a square too) a
    // horizontal one, made kThickness pixels thick across its axis. Both limits start at its
    // middle, so a drag moves nothing until the owner sets a range.
    void Create(const platform::gfx::Rect& rect);
    // Limits the drag to [centre - before, centre + after] along the axis; a negative centre is
    // the bar's own middle.
    void SetRange(int before, int after, int centre = -1);
    void SetLimits(int minimum, int maximum);
    // Moves the bar, keeping its size, so that its middle along the axis lies at position.
    void CenterOn(int position);
    // Puts the bar on a new rectangle as it is, when its owner lays its panes out again.
    void MoveTo(const platform::gfx::Rect& rect) { m_rect = rect; }

    // A drag: press, then moves to pointer positions along the axis, then the release, which
    // centres the bar on the tracker and returns the offset from the press (0 without a move
    // or while the limits hold the tracker).
    void OnPress();
    void OnDrag(int position);
    int OnRelease();

    bool IsDragging() const { return m_dragging; }
    int GetTracker() const { return m_tracker; }
    int GetMinimum() const { return m_minimum; }
    int GetMaximum() const { return m_maximum; }
    Orientation GetOrientation() const { return m_orientation; }
    // Answers the orientation the bar had before.
    Orientation SetOrientation(Orientation orientation);
    const platform::gfx::Rect& GetRect() const { return m_rect; }
    // The bar's middle along its axis.
    int Middle() const;

    // Another window's rectangle with one edge moved by the offset: edge 1 the right edge by
    // +offset, edge 2 the left edge by -offset; another edge leaves the rectangle.
    static platform::gfx::Rect MoveWindowEdge(const platform::gfx::Rect& rect, int offset,
                                              int edge);
    // The same across: edge 3 the bottom edge by +offset, edge 4 the top edge by -offset.
    static platform::gfx::Rect MoveWindowEdgeVertical(const platform::gfx::Rect& rect, int offset,
                                                      int edge);

private:
    platform::gfx::Rect m_rect;
    Orientation m_orientation = Orientation::Horizontal;
    bool m_dragging = false;
    int m_tracker = 0;
    int m_start = 0;
    int m_minimum = -1;
    int m_maximum = -1;
};
