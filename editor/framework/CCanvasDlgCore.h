#pragma once
// The window-free half of the zoomable canvas dialog on which the map page and the scene
// hotspot page edit figures lying on a picture: the fitted and the actual-size layout, the
// rescaling of the figures between them, and the scroll positions. The figures are kept in
// picture coordinates; while the fitted layout shows they are held scaled down by the fit
// scale, and UnscaleFigures / RescaleFigures bring them to picture coordinates and back around
// every operation that reads or writes the project. The canvas window is placed through the
// editor (CDrawingEditor::MoveSurfaceWindow); the dialog window scrolls its children by what
// the scroll calls return. UI thread only.

#include "platform/gfx/Geometry.h"

#include <string>

class CDrawingEditor;
class CFigureList;
class CProject;

// The size the canvas dialog lays a picture out by: the size recorded for the project's scene
// with that image path, else the picture file's size, 0 x 0 when it does not load.
platform::gfx::Size PictureSizeOf(CProject& project, const std::string& path);

class CCanvasDlgCore {
public:
    // Fit mode on, positions 0, no scrolling.
    CCanvasDlgCore(CDrawingEditor& editor, CProject& project);

    // The figures on the picture; the editor gets the same list.
    void SetDrawing(CFigureList* drawing);
    CFigureList* GetDrawing() const { return m_drawing; }
    // From then on figures are rescaled only while the drawing is a scene's hotspot list.
    void SetSceneHotspotMode() { m_sceneHotspotMode = true; }
    void SetImagePath(const std::string& path) { m_imagePath = path; }
    const std::string& GetImagePath() const { return m_imagePath; }
    // The dialog window's size, which the layouts fit into.
    void SetDialogSize(platform::gfx::Size size) { m_dialogSize = size; }
    bool IsFitMode() const { return m_fitMode; }

    // PictureSizeOf the image path.
    platform::gfx::Size GetPictureSize() const { return PictureSizeOf(*m_project, m_imagePath); }
    float GetFitScale() const;

    // The layouts alone: fit mode, canvas window and scroll ranges; figures untouched.
    void LayoutFitToWindow();
    void LayoutActualSize();
    // The layouts with the figures rescaled for them. Each expects the other layout current:
    // FitToWindow twice scales the figures down twice.
    void FitToWindow();
    void ActualSize();
    // In fit mode FitToWindow, else LayoutActualSize (figures untouched).
    void Relayout();
    // In fit mode, the figures to picture coordinates and back; nothing at actual size.
    void UnscaleFigures();
    void RescaleFigures();
    // True while the fitted figures are held in picture coordinates, between an UnscaleFigures
    // and the RescaleFigures or layout that follows it.
    bool FiguresUnscaled() const { return m_unscaled; }

    platform::gfx::Size GetScrollRanges() const { return m_scrollRange; }
    int GetHorizontalPosition() const { return m_horizontalPosition; }
    int GetVerticalPosition() const { return m_verticalPosition; }
    // The shared scroll rule on the dialog's position; returns how far the dialog's children
    // move (see HandleHScroll). The dialog's own bars use a step of 4.
    int ScrollHorizontally(int code, int thumbPosition, int step);
    int ScrollVertically(int code, int thumbPosition, int step);

    static constexpr int kScrollStep = 4;

private:
    bool RescalesFigures() const;
    void ScaleFiguresToWindow();
    void ScaleFiguresToImage();
    void SetScrollRanges(platform::gfx::Size range);

    CDrawingEditor* m_editor;
    CProject* m_project;
    bool m_sceneHotspotMode = false;
    std::string m_imagePath;
    platform::gfx::Size m_scrollRange;
    int m_horizontalPosition = 0;
    int m_verticalPosition = 0;
    bool m_fitMode = true;
    bool m_unscaled = false;
    CFigureList* m_drawing = nullptr;
    platform::gfx::Size m_dialogSize;
};
