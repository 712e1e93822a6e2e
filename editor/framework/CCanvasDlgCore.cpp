/*
 * Keeps figures and layout in step as a picture is shown fitted or at actual size. A layout is
 * computed from the dialog and picture sizes, moves the canvas window through the editor and
 * resets scrolling; the figures are then multiplied by the fit scale or its inverse. The scale
 * last applied is not recorded, so in fit mode a size or path may change only between
 * UnscaleFigures and Relayout.
 */
#include "editor/framework/CCanvasDlgCore.h"

#include "editor/framework/CDrawingEditor.h"
#include "editor/framework/CanvasLayout.h"
#include "editor/framework/ScrollFunctions.h"
#include "model/CFigureList.h"
#include "model/COlePicture.h"
#include "project/CProject.h"

CCanvasDlgCore::CCanvasDlgCore(CDrawingEditor& editor, CProject& project)
    : m_editor(&editor),
      m_project(&project) {}

void CCanvasDlgCore::SetDrawing(CFigureList* drawing) {
    m_drawing = drawing;
    m_editor->SetDrawing(drawing);
}

platform::gfx::Size PictureSizeOf(CProject& project, const std::string& path) {
    // A path that is no scene is loaded from its file on each call, and both the layouts and the
    // fit scale call this anew.
    if (project.HasScene(path))
        return {project.GetSceneImageWidth(path), project.GetSceneImageHeight(path)};
    COlePicture picture;
    if (!picture.LoadFromFile(path)) return {0, 0};
    return {picture.GetWidth(), picture.GetHeight()};
}

float CCanvasDlgCore::GetFitScale() const {
    return canvaslayout::FitScale(m_dialogSize, GetPictureSize());
}

void CCanvasDlgCore::SetScrollRanges(platform::gfx::Size range) {
    m_scrollRange = range;
    m_horizontalPosition = 0;
    m_verticalPosition = 0;
}

void CCanvasDlgCore::LayoutFitToWindow() {
    m_fitMode = true;
    const canvaslayout::Layout layout = canvaslayout::FitToWindow(m_dialogSize, GetPictureSize());
    // Either part of a layout may be absent: the window then keeps its place, or the ranges and
    // positions stay as they are.
    if (layout.window) {
        const platform::gfx::Rect& r = *layout.window;
        m_editor->MoveSurfaceWindow(r.left, r.top, r.Width(), r.Height());
    }
    if (layout.scrollRange) SetScrollRanges(*layout.scrollRange);
}

void CCanvasDlgCore::LayoutActualSize() {
    m_fitMode = false;
    const canvaslayout::Layout layout = canvaslayout::ActualSize(m_dialogSize, GetPictureSize());
    if (layout.window) {
        const platform::gfx::Rect& r = *layout.window;
        m_editor->MoveSurfaceWindow(r.left, r.top, r.Width(), r.Height());
    }
    if (layout.scrollRange) SetScrollRanges(*layout.scrollRange);
}

void CCanvasDlgCore::FitToWindow() {
    LayoutFitToWindow();
    ScaleFiguresToWindow();
    m_unscaled = false;
}

void CCanvasDlgCore::ActualSize() {
    LayoutActualSize();
    // With a fit scale of 0.25 the figures are multiplied by 4, which undoes FitToWindow provided
    // dialog size and picture are still the same.
    ScaleFiguresToImage();
    m_unscaled = false;
}

void CCanvasDlgCore::Relayout() {
    if (m_fitMode) {
        FitToWindow();
    } else {
        LayoutActualSize();
    }
}

void CCanvasDlgCore::UnscaleFigures() {
    if (!m_fitMode) return;
    ScaleFiguresToImage();
    m_unscaled = true;
}

// Scales without looking at m_unscaled, so each call needs its own UnscaleFigures before it.
void CCanvasDlgCore::RescaleFigures() {
    if (!m_fitMode) return;
    ScaleFiguresToWindow();
    m_unscaled = false;
}

bool CCanvasDlgCore::RescalesFigures() const {
    // The two scaling methods dereference the drawing relying on this check.
    if (!m_drawing) return false;
    return !m_sceneHotspotMode || m_project->IsSceneHotspotList(*m_drawing);
}

void CCanvasDlgCore::ScaleFiguresToWindow() {
    if (RescalesFigures()) m_drawing->Scale(GetFitScale());
}

void CCanvasDlgCore::ScaleFiguresToImage() {
    // The inverse in double precision, handed on in single as the list takes it.
    if (RescalesFigures()) m_drawing->Scale(static_cast<float>(1.0 / GetFitScale()));
}

int CCanvasDlgCore::ScrollHorizontally(int code, int thumbPosition, int step) {
    return HandleHScroll(code, thumbPosition, step, m_horizontalPosition, m_scrollRange.width);
}

int CCanvasDlgCore::ScrollVertically(int code, int thumbPosition, int step) {
    return HandleVScroll(code, thumbPosition, step, m_verticalPosition, m_scrollRange.height);
}
