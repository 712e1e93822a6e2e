#pragma once
// What the drawing editor asks of the window that shows its drawing (the surface's canvas
// window): repaint, focus, place, hover tip and cursor. The editing framework's canvas window
// implements it over the surface seam; tests pass a recording fake. Coordinates are the
// window's client pixels, except MoveTo's, which are its parent's. UI thread only.

#include "platform/gfx/Geometry.h"

#include <optional>
#include <string>

class CEditorWindow {
public:
    virtual ~CEditorWindow() = default;

    // Repaints the whole window: background, figures, handles.
    virtual void Invalidate() = 0;
    // Gives the keyboard focus to the window.
    virtual void SetFocus() = 0;
    // Moves and sizes the window in its parent; the caller has made x and y at least 0.
    virtual void MoveTo(int x, int y, int width, int height) = 0;
    // Draws the text at the point once the mouse rested 500 ms, replacing a pending tip.
    virtual void ShowTip(const std::string& text, int x, int y) = 0;
    // Drops a pending tip; one already drawn goes with the next repaint.
    virtual void HideTip() = 0;
    // The mouse position in client pixels; none when the host cannot tell.
    virtual std::optional<platform::gfx::Point> GetCursorPos() const = 0;
    // Shows the cursor of the language library's id until the mouse moves on.
    virtual void SetCursor(unsigned cursorId) = 0;
};
