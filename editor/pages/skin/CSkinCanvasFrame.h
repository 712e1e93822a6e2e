#pragma once
// The skin canvas dialog's frame around the skin window, without its windows: the scroll
// positions and ranges that let a skin window larger than the dialog be seen, and the resize
// drag by which the author sizes the skin window from the frame. A press in the frame starts
// a drag; the first move that passes the right edge, the bottom edge or the corner latches that
// mode, and later moves size only what the mode names until the release. A width or height of
// 10 pixels or less is refused; a shrink while the view is scrolled scrolls it back as far as
// the skin window shrank. A locked window control is not resized.
//
// Points and rectangles are the dialog's client coordinates; the skin window's rectangle is
// its canvas window's logical rectangle, which scrolling moves. Borrows the window. UI thread
// only.

#include "platform/gfx/Geometry.h"

class CCanvasWnd;

class CSkinCanvasFrame {
public:
    // The smallest width or height a drag refuses: a skin window keeps more than this.
    static constexpr int kMinimumLength = 10;
    enum class Mode { None, RightEdge, BottomEdge, Corner };
    enum class FrameCursor { None, Horizontal, Vertical, Diagonal };

    explicit CSkinCanvasFrame(CCanvasWnd& window) : m_window(window) {}

    // Both ranges and positions for the dialog's size (RefitSkinScroll); the skin window is
    // scrolled to match.
    void Refit(platform::gfx::Size dialog);
    int& HorizontalPosition() { return m_hPosition; }
    int& VerticalPosition() { return m_vPosition; }
    int HorizontalRange() const { return m_hRange; }
    int VerticalRange() const { return m_vRange; }

    // A left press in the frame: the drag starts with no mode.
    void Press(platform::gfx::Point p);
    // A move during a drag of an unlocked window: the edge tests, then true (the caller fits
    // its scroll bars and resets the selection). False, doing nothing but remembering the
    // point, without a drag or while the window control is locked.
    bool Move(platform::gfx::Point p, bool locked);
    // The release or the loss of the focus.
    void End();
    bool IsDragging() const { return m_dragging; }
    Mode GetMode() const { return m_mode; }

    // The right edge, or the bottom edge, follows the pointer's move since the last point.
    void ResizeWidth(platform::gfx::Point p);
    void ResizeHeight(platform::gfx::Point p);

    // The resize cursor over the dialog at c for the skin window r and the dialog d (all in one
    // coordinate system), m being the scroll bar's thickness at the dialog's edges.
    static FrameCursor CursorAt(platform::gfx::Point c, const platform::gfx::Rect& r,
                                const platform::gfx::Rect& d, int m);

private:
    platform::gfx::Rect SkinRect() const;

    CCanvasWnd& m_window;
    bool m_dragging = false;
    Mode m_mode = Mode::None;
    platform::gfx::Point m_last;
    int m_vPosition = 0;
    int m_vRange = 0;
    int m_hPosition = 0;
    int m_hRange = 0;
};
