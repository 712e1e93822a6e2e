/*
 * Keeps a canvas's background settings and paints the background and the figures as separate
 * layers through DrawCanvas. Both layers take their size from the attached window, and Snapshot
 * combines them in a bitmap of that size.
 */
#include "editor/CCanvas.h"

#include "core/MessageBoxes.h"
#include "model/CCanvasWndBase.h"
#include "model/CanvasDrawing.h"
#include "platform/gfx/DrawContext.h"

#include <new>

namespace gfx = platform::gfx;

CCanvas::CCanvas() { ResetBackground(); }

CCanvas::~CCanvas() = default;

void CCanvas::LoadBackground() { m_backPicture.LoadFromFile(m_backImage); }

void CCanvas::ResetBackground() {
    // The image path is cleared before LoadBackground, which reads it; the other order would load
    // the old picture again.
    m_backColor = 0xFFFFFF;
    m_backImage.clear();
    LoadBackground();
}

gfx::Size CCanvas::WindowSize() const {
    if (!m_window) return {0, 0};
    return {m_window->GetWidth(), m_window->GetHeight()};
}

void CCanvas::DrawBackground(gfx::DrawContext& dc) const {
    DrawCanvas(
        dc,
        {WindowSize(), m_backColor, &m_backPicture,
         m_stretchBackground ? COlePicture::Stretch::Yes : COlePicture::Stretch::No, m_drawing},
        CanvasLayers::Background);
}

void CCanvas::DrawFigures(gfx::DrawContext& dc) const {
    DrawCanvas(dc, {WindowSize(), m_backColor, &m_backPicture, COlePicture::Stretch::No, m_drawing},
               CanvasLayers::Figures);
}

gfx::Bitmap CCanvas::Snapshot() {
    const gfx::Size size = WindowSize();
    // WindowSize gives 0 by 0 without a window, so a canvas not yet attached yields an empty
    // bitmap here.
    if (size.width <= 0 || size.height <= 0) return {};
    gfx::Bitmap bitmap;
    // Only the allocation is guarded: when it fails the user sees the out-of-memory box and the
    // caller gets an empty bitmap, while an exception from the drawing below passes through.
    try {
        bitmap = gfx::Bitmap(size.width, size.height);
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory();
        return {};
    }
    gfx::DrawContext dc(bitmap);
    dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
    // The background goes first, since the figures are painted over it in the same bitmap.
    DrawBackground(dc);
    DrawFigures(dc);
    return bitmap;
}
