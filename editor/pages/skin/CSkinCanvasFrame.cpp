/*
 * Tracks a resize drag and the scroll state of the skin window. Press starts a drag, Move picks a
 * mode once and applies the pointer's steps to the window's width, height or both, and End clears
 * it. Refit works out ranges and positions anew from the window's and dialog's sizes, and a
 * shrinking drag adjusts the positions those left.
 */
#include "editor/pages/skin/CSkinCanvasFrame.h"

#include "editor/framework/CCanvasWnd.h"
#include "editor/framework/ScrollFunctions.h"

#include <algorithm>

namespace gfx = platform::gfx;

gfx::Rect CSkinCanvasFrame::SkinRect() const { return m_window.GetLogicalRect(); }

void CSkinCanvasFrame::Refit(gfx::Size dialog) {
    const int down = RefitSkinScroll(m_window.GetHeight(), dialog.height, m_vPosition, m_vRange);
    const int across = RefitSkinScroll(m_window.GetWidth(), dialog.width, m_hPosition, m_hRange);
    m_window.ScrollBy(across, down);
}

void CSkinCanvasFrame::Press(gfx::Point p) {
    m_dragging = true;
    m_mode = Mode::None;
    m_last = p;
}

// With the right edge at 400 and the bottom at 300, a first move to (405, 100) latches RightEdge;
// a later one to (405, 310) still sizes the width only, as the other tests exclude that mode. A
// point exactly on an edge latches nothing.
bool CSkinCanvasFrame::Move(gfx::Point p, bool locked) {
    const bool acts = m_dragging && !locked;
    if (acts) {
        gfx::Rect r = SkinRect();
        if (((p.y < r.bottom && p.x > r.right) || m_mode == Mode::RightEdge) &&
            m_mode != Mode::BottomEdge && m_mode != Mode::Corner) {
            m_mode = Mode::RightEdge;
            ResizeWidth(p);
        }
        r = SkinRect();
        if (((p.y > r.bottom && p.x < r.right) || m_mode == Mode::BottomEdge) &&
            m_mode != Mode::RightEdge && m_mode != Mode::Corner) {
            m_mode = Mode::BottomEdge;
            ResizeHeight(p);
        }
        r = SkinRect();
        if (((p.y > r.bottom && p.x > r.right) || m_mode == Mode::Corner) &&
            m_mode != Mode::RightEdge && m_mode != Mode::BottomEdge) {
            m_mode = Mode::Corner;
            ResizeWidth(p);
            ResizeHeight(p);
        }
    }
    // Remembered even when nothing was sized, so the next step is measured from here and the
    // window does not jump after an unlock.
    m_last = p;
    return acts;
}

void CSkinCanvasFrame::End() {
    m_dragging = false;
    m_mode = Mode::None;
}

void CSkinCanvasFrame::ResizeWidth(gfx::Point p) {
    const int dx = p.x - m_last.x;
    const int width = m_window.GetWidth() + dx;
    // A width of 15 with dx -5 would be 10 and is refused; 11 is the smallest kept.
    if (width <= kMinimumLength) return;
    m_window.SetWidth(width);
    if (dx <= 0 && m_hRange > 0) {
        // At position 30 a shrink by 50 scrolls back only 30, so the position stops at 0.
        const int back = std::min(m_hPosition, -dx);
        m_window.ScrollBy(back, 0);
        m_hPosition -= back;
    }
}

void CSkinCanvasFrame::ResizeHeight(gfx::Point p) {
    const int dy = p.y - m_last.y;
    const int height = m_window.GetHeight() + dy;
    if (height <= kMinimumLength) return;
    m_window.SetHeight(height);
    if (dy <= 0 && m_vRange > 0) {
        const int back = std::min(m_vPosition, -dy);
        m_window.ScrollBy(0, back);
        m_vPosition -= back;
    }
}

CSkinCanvasFrame::FrameCursor CSkinCanvasFrame::CursorAt(gfx::Point c, const gfx::Rect& r,
                                                         const gfx::Rect& d, int m) {
    // Tested first because the two tests below look at one axis each and would claim the corner.
    // With r.right 400, d.right 600 and m 17, the horizontal cursor covers x from 401 to 582.
    if (c.x > r.right && c.y > r.bottom && c.y < d.bottom - m && c.x < d.right - m)
        return FrameCursor::Diagonal;
    if (c.x > r.right && c.x < d.right - m) return FrameCursor::Horizontal;
    if (c.y > r.bottom && c.y < d.bottom - m) return FrameCursor::Vertical;
    return FrameCursor::None;
}
