/*
 * Shows a picture at an offset and lets the left mouse button drag it. Mouse events turn into a
 * clamped offset, the offset goes to the callback, and Repaint builds a new frame from picture and
 * offset and presents it. Without a surface nothing is painted, but a loaded picture and an offset
 * are kept for later.
 */
#include "viewer/CImagePreviewPane.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"

#include <algorithm>

CImagePreviewPane::CImagePreviewPane() { m_picture.SetPanMode(); }

CImagePreviewPane::~CImagePreviewPane() = default;

bool CImagePreviewPane::Create(platform::ui::WindowHandle parent, const platform::gfx::Rect& rect) {
    m_offsetX = m_offsetY = 0;
    m_dragging = false;
    m_surface = platform::ui::CreateSurface(parent, rect, *this);
    if (!m_surface) {
        return false;
    }
    m_surface->Show();
    Repaint();
    return true;
}

void CImagePreviewPane::SetRect(const platform::gfx::Rect& rect) {
    if (m_surface) {
        m_surface->SetRect(rect);
    }
}

void CImagePreviewPane::LoadImage(std::string_view path) {
    m_picture.LoadFromFile(path);
    Repaint();
}

void CImagePreviewPane::SetOffset(int x, int y) {
    m_offsetX = x;
    m_offsetY = y;
    Repaint();
}

void CImagePreviewPane::Repaint(platform::ui::PresentMode mode) {
    if (!m_surface) {
        return;
    }
    const platform::gfx::Rect rect = m_surface->GetRect();
    if (rect.Width() <= 0 || rect.Height() <= 0) {
        return;
    }
    // The new frame starts filled with the background, so parts the picture no longer covers after
    // a drag hold no old pixels.
    platform::gfx::Bitmap frame(rect.Width(), rect.Height(), kBackground);
    platform::gfx::DrawContext dc(frame);
    m_picture.Draw(dc, {0, 0, rect.Width(), rect.Height()}, m_offsetX, m_offsetY,
                   COlePicture::Stretch::No);
    m_surface->Present(frame, mode);
}

void CImagePreviewPane::OnLButtonDown(const platform::ui::MouseEvent& event) {
    m_dragging = true;
    m_dragStartX = event.x;
    m_dragStartY = event.y;
    if (m_surface) {
        // Capture keeps the moves and the release coming here when the mouse leaves the pane
        // during a drag.
        m_surface->CaptureMouse();
    }
}

void CImagePreviewPane::OnMouseMove(const platform::ui::MouseEvent& event) {
    if (!m_dragging || !m_surface) {
        return;
    }
    // The picture follows the mouse.
    m_offsetX = std::max(m_offsetX + m_dragStartX - event.x, 0);
    // The offset runs against the mouse: from 50, a move from y 100 down to 120 gives 30.
    m_offsetY = std::max(m_offsetY + m_dragStartY - event.y, 0);
    const platform::gfx::Rect rect = m_surface->GetRect();
    m_offsetX = std::min(m_offsetX, m_picture.GetWidth() - rect.Width());
    m_offsetY = std::min(m_offsetY, m_picture.GetHeight() - rect.Height());
    // Restarting from the current point makes each move count once; otherwise earlier distance
    // would be added again.
    m_dragStartX = event.x;
    m_dragStartY = event.y;
    // A picture smaller than the pane gave a negative limit: it stays at 0.
    m_offsetX = std::max(m_offsetX, 0);
    m_offsetY = std::max(m_offsetY, 0);
    if (m_offsetCallback) {
        m_offsetCallback(m_offsetX, m_offsetY);
    }
    Repaint();
}

void CImagePreviewPane::OnLButtonUp(const platform::ui::MouseEvent&) {
    m_dragging = false;
    if (m_surface) {
        m_surface->ReleaseMouse();
    }
    Repaint();
}
