/*
 * Ties the canvas to its sibling window, so that a snapshot takes that window's current size, with
 * a negative width or height counted as 0.
 */
#include "projectio/CDetachedSkinWindow.h"

#include <algorithm>

CDetachedSkinWindow::CDetachedSkinWindow() { m_canvas.SetWindow(m_window); }

void CDetachedSkinWindow::Canvas::ResetBackground() {
    m_backColor = 0xFFFFFF;
    m_backImage.clear();
}

platform::gfx::Bitmap CDetachedSkinWindow::Canvas::Snapshot() {
    return platform::gfx::Bitmap(std::max(m_window->GetWidth(), 0),
                                 std::max(m_window->GetHeight(), 0), m_backColor);
}
