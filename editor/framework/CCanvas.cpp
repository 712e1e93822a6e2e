/*
 * Paints a canvas in layers: background, then figures, then the selection handles on top.
 * RenderToBitmap runs the first two layers into a bitmap, so a picture of the canvas carries no
 * selection marks. Both paths take their size from WindowSize, which m_rendering redirects to
 * another window while a bitmap is made.
 */
#include "editor/framework/CCanvas.h"

#include "core/MessageBoxes.h"
#include "editor/framework/CDrawingEditor.h"
#include "model/CCanvasWndBase.h"
#include "model/CanvasDrawing.h"
#include "model/figure/CFigure.h"
#include "model/figure/CResizeHandle.h"
#include "platform/gfx/DrawContext.h"

#include <cstdint>
#include <new>

namespace gfx = platform::gfx;

namespace {

constexpr gfx::Color kHandleColor = 0xFF0000;  // blue
constexpr gfx::Color kFrameColor = 0xFFFFFF;

}  // namespace

CCanvas::CCanvas() { ResetBackground(); }

CCanvas::~CCanvas() = default;

void CCanvas::Draw(gfx::DrawContext& dc) {
    DrawBackground(dc);
    DrawFigures(dc);
    DrawSelectionHandles(dc);
}

void CCanvas::LoadBackground() { m_backPicture.LoadFromFile(m_backImage); }

// The path is cleared before the reload, so the loaded picture and the stored path stay in step.
void CCanvas::ResetBackground() {
    m_backColor = 0xFFFFFF;
    m_backImage.clear();
    LoadBackground();
}

const CFigureList* CCanvas::GetDrawing() const {
    // An attached editor's drawing takes precedence over the canvas's own, even when the editor
    // returns null.
    return m_editor ? m_editor->GetDrawing() : m_drawing;
}

gfx::Size CCanvas::WindowSize() const {
    // The window being rendered wins over the attached one, so layers are laid out for the
    // bitmap's size.
    const CCanvasWndBase* window = m_rendering ? m_rendering : m_window;
    if (!window) return {0, 0};
    return {window->GetWidth(), window->GetHeight()};
}

void CCanvas::DrawBackground(gfx::DrawContext& dc) const {
    DrawCanvas(
        dc,
        {WindowSize(), m_backColor, &m_backPicture,
         m_stretchBackground ? COlePicture::Stretch::Yes : COlePicture::Stretch::No, GetDrawing()},
        CanvasLayers::Background);
}

void CCanvas::DrawFigures(gfx::DrawContext& dc) const {
    DrawCanvas(dc,
               {WindowSize(), m_backColor, &m_backPicture, COlePicture::Stretch::No, GetDrawing()},
               CanvasLayers::Figures);
}

void CCanvas::DrawSelectionHandles(gfx::DrawContext& dc) const {
    // The selection belongs to the editor, so a canvas without one has no handles to draw.
    if (!m_editor) return;
    gfx::DrawStateSaver saver(dc);
    const gfx::Brush hollow{0, gfx::BrushStyle::Hollow};
    for (const CFigure* figure : m_editor->GetSelection()) {
        // Set again for each figure, because the frame of the previous one leaves the dotted pen
        // selected.
        dc.SetPen({kHandleColor, 0, gfx::PenStyle::Solid});
        dc.SetBrush(hollow);
        // A locked figure shows its frame but no resize handles.
        if (!figure->IsLocked()) {
            for (int h = 0; h < CFigure::kHandleCount; ++h) {
                // The cast gives null for a missing handle or one of another type, and such
                // handles are skipped.
                if (const auto* handle = dynamic_cast<const CResizeHandle*>(figure->GetHandle(h)))
                    handle->Draw(dc);
            }
        }
        // A control may stand at the end of the int range, where its far edges do not fit.
        const gfx::Rect frame{
            figure->GetLeft(), figure->GetTop(),
            gfx::ClampCoordinate(std::int64_t{figure->GetLeft()} + figure->GetWidth()),
            gfx::ClampCoordinate(std::int64_t{figure->GetTop()} + figure->GetHeight())};
        dc.SetPen({kFrameColor, 0, gfx::PenStyle::Solid});
        dc.Rectangle(frame);
        // Over the white frame with a transparent background, the gaps of the dots stay white.
        dc.SetPen({kHandleColor, 0, gfx::PenStyle::Dot});
        dc.Rectangle(frame);
    }
}

gfx::Bitmap CCanvas::Snapshot() {
    // Callers get an empty bitmap without a window, as they do for an empty window or when memory
    // runs out.
    if (!m_window) return {};
    return RenderToBitmap(*m_window);
}

gfx::Bitmap CCanvas::RenderToBitmap(const CCanvasWndBase& window) {
    const gfx::Size size{window.GetWidth(), window.GetHeight()};
    if (size.width <= 0 || size.height <= 0) return {};
    gfx::Bitmap bitmap;
    try {
        // A large canvas can exceed the available memory; the user is told and the caller gets an
        // empty bitmap.
        bitmap = gfx::Bitmap(size.width, size.height);
    } catch (const std::bad_alloc&) {
        ShowOutOfMemory();
        return {};
    }
    gfx::DrawContext dc(bitmap);
    dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
    // Has to be set before the layers are drawn, since they ask WindowSize for their size, and
    // reset afterwards so that later painting uses the attached window and the pointer does not
    // outlive the call.
    m_rendering = &window;
    DrawBackground(dc);
    DrawFigures(dc);
    m_rendering = nullptr;
    return bitmap;
}
