#pragma once
// The zoomable canvas dialog of the map page and the scene hotspot page (template 201): a child
// panel that shows a picture with its figures in a canvas window, fitted into the panel or at
// the picture's actual size with scroll bars, and keeps the figures in picture coordinates
// around both (the rules are CCanvasDlgCore's). It holds the canvas; the page holds the editor,
// the surface element with its canvas window, and the drawing, and wires them before Create.
//
// The canvas window may be far larger than the panel at actual size: only its part inside the
// panel exists and is painted. Scrolling moves the canvas window inside the panel. UI thread
// only.

#include "editor/framework/CCanvas.h"
#include "editor/framework/CCanvasDlgCore.h"

#include <wx/panel.h>

class CCanvasWnd;
class CDrawingEditor;
class CFigure;
class CProject;
class wxScrollWinEvent;
class wxSizeEvent;

class CCanvasDlg : public wxPanel {
public:
    // Wires editor, canvas and window to each other; the surface becomes the editor's.
    CCanvasDlg(CProject& project, CDrawingEditor& editor, CFigure& surface, CCanvasWnd& window);

    // Creates the panel from template 201 as a child of the parent at the rectangle, and the
    // canvas window over placeholder 1172. Throws bvwx::MissingResource without the template.
    void Create(wxWindow* parent, const wxRect& rect);
    // Places the panel; the layouts use its new size from now on, the canvas window keeps its
    // place (fitted figures: UnscaleFigures before, Relayout after).
    void Place(const wxRect& rect);

    CCanvas& GetCanvas() { return m_canvas; }
    CCanvasDlgCore& GetCore() { return m_core; }
    CDrawingEditor& GetEditor() { return *m_editor; }
    void SetDrawing(CFigureList* drawing) { m_core.SetDrawing(drawing); }
    CFigureList* GetDrawing() const { return m_core.GetDrawing(); }
    bool IsFitMode() const { return m_core.IsFitMode(); }

    // The picture: the layouts' size and the canvas's background, loaded.
    void SetPicture(const std::string& path);
    void Relayout();
    void FitToWindow();
    void ActualSize();
    // The shared scroll rule on one axis (CCanvasDlgCore): the canvas window moves by what it
    // returns and the bar shows the new position. The caller repaints.
    void ScrollHorizontally(int code, int thumbPosition, int step);
    void ScrollVertically(int code, int thumbPosition, int step);
    // A drag on an empty spot of the canvas: the picture follows the pointer, |d| on each axis
    // that moved, clamped at the ends; repaints the dialog (the caller its editor).
    void ScrollByDrag(int dx, int dy);
    void UnscaleFigures() { m_core.UnscaleFigures(); }
    void RescaleFigures() { m_core.RescaleFigures(); }

private:
    void UpdateSizes();
    void ApplyScrollRanges();
    void OnScroll(wxScrollWinEvent& event);
    void OnSize(wxSizeEvent& event);

    CDrawingEditor* m_editor;
    CCanvasWnd* m_window;
    CCanvas m_canvas;
    CCanvasDlgCore m_core;
};
