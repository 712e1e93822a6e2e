#pragma once
// The pop-up window look dialog (template 220): the window the published page opens the tour
// in, drawn as one pop-up window figure (the skin window as designed inside a pop-up frame in
// the chosen colours), shrunk to fit area 1201, beside an embedded properties window over 1202
// that edits the border and title colours (normal and dragged) and the close button's three
// pictures. The figure is locked, Delete and the arrow keys do nothing and the right button
// offers no menu: it cannot be moved, resized or removed. OK commits an edit still open in the
// grid, then copies the seven values into the project's pop-up window settings; Cancel stores
// nothing.
//
// Made on the stack for one modal run; the context's objects and the element services (the
// skin page's window control) must outlive it. UI thread only.

#include "editor/common/CPageContext.h"
#include "editor/framework/CCanvas.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/framework/CDrawingEditor.h"
#include "editor/framework/CSelectionTool.h"
#include "model/CFigureList.h"
#include "model/skin/CWindowElement.h"

#include <wx/dialog.h>

class CPopupWindowFigure;
class CPropertyWnd;

// A canvas that paints the background and the figures without the selection handles, for a
// drawing whose figure is shown, never shaped.
class CSubDlgCanvas : public CCanvas {
public:
    void Draw(platform::gfx::DrawContext& dc) override;
};

class CPopupWindowDlg : public wxDialog {
public:
    // Throws bvwx::MissingResource when the library lacks template 220, 1136 or one of their
    // controls.
    CPopupWindowDlg(wxWindow* parent, const CPageContext& context);
    ~CPopupWindowDlg() override;

    // For tests.
    CPopupWindowFigure& GetFigure() { return *m_figure; }
    CCanvasWnd& GetCanvasWindow() { return m_canvasWnd; }
    CDrawingEditor& GetEditor() { return m_editor; }
    CPropertyWnd& GetPropertyWindow() { return *m_properties; }
    CFigureList& GetDrawing() { return m_drawing; }

private:
    void OnOk();

    CPageContext m_context;
    CSubDlgCanvas m_canvas;
    CCanvasWnd m_canvasWnd{&m_canvas};
    CWindowElement m_surface{&m_canvasWnd};
    CFigureList m_drawing;
    CDrawingEditor m_editor;
    CSelectionTool m_tool;
    CPropertyWnd* m_properties = nullptr;
    CPopupWindowFigure* m_figure = nullptr;
};
