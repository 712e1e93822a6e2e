#pragma once
// The skin page's design surface (template 140): a child panel holding the skin's window
// control, whose canvas window shows the skin window being designed with the project's skin
// controls, the canvas that paints it, the editor that forwards the window's events to the
// current tool, and the page's two tools. The window control exists from construction (the
// element services answer it); its window appears with Create, at placeholder 1011, 400 x 300,
// and the control takes its defaults then (InitNew).
//
// The dialog scrolls when the skin window is larger than it. Its own area, painted in the
// face colour, is the skin window's frame: a drag from there to the right, below or to the
// lower right resizes the skin window (CSkinCanvasFrame holds the rules), the resize cursors
// showing where a press would start one; a locked window control shows none and is not
// resized. Every move of such a drag fits the scroll bars and shows the window's properties.
// The editor shows the chosen kind's cursor over the canvas (CSkinEditor); the selection
// tool's context menus 139 and 169 are loaded here.
//
// UI thread only.

#include "editor/framework/CCanvas.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/pages/skin/CSkinCanvasFrame.h"
#include "editor/pages/skin/CSkinCreationTool.h"
#include "editor/pages/skin/CSkinDesign.h"
#include "editor/pages/skin/CSkinEditor.h"
#include "editor/pages/skin/CSkinSelectionTool.h"
#include "model/skin/CWindowControl.h"

#include <wx/cursor.h>
#include <wx/panel.h>

#include <array>

#include <functional>
#include <memory>

class CElementVisitor;
class wxScrollWinEvent;

class CSkinCanvasDlg : public wxPanel, public CSkinDesign {
public:
    static constexpr int kInitialWidth = 400;
    static constexpr int kInitialHeight = 300;

    // The editor edits the project's skin-control list with the window control as its surface;
    // the selection tool is current. The callback makes the selection tool current again after
    // a control was placed, as the application's command does.
    CSkinCanvasDlg(const CPageContext& context, std::function<void()> selectSelectionTool);

    // Creates the panel from template 140 as a child of the parent at the rectangle, shows the
    // canvas window at placeholder 1011 with 400 x 300 and initialises the window control as
    // new. Throws bvwx::MissingResource without the template.
    void Create(wxWindow* parent, const wxRect& rect);
    void Place(const wxRect& rect);
    // Both scroll ranges from the skin window's and the dialog's sizes (RefitSkinScroll); the
    // skin window follows the positions. The window control's size setters call it.
    void UpdateScrollBars();
    // Horizontal and vertical.
    platform::gfx::Size GetScrollRanges() const {
        return {m_frame.HorizontalRange(), m_frame.VerticalRange()};
    }
    platform::gfx::Size GetScrollPositions() {
        return {m_frame.HorizontalPosition(), m_frame.VerticalPosition()};
    }
    // The frame's rules: the resize drag's state and the scroll positions.
    CSkinCanvasFrame& GetFrame() { return m_frame; }

    CWindowControl& GetWindowControl() override { return m_windowControl; }
    CCanvas& GetCanvas() override { return m_canvas; }
    CSkinEditor& GetEditor() { return m_editor; }
    CCanvasWnd& GetCanvasWindow() { return m_window; }
    CSkinSelectionTool& GetSelectionTool() { return m_selectionTool; }

    // The selection tool current; the selection stays (a control just placed keeps it).
    void SelectSelectionTool();
    // The creation tool current with the prototype, which the dialog keeps until the next.
    void SelectCreationTool(std::unique_ptr<CFigure> prototype);
    // The visitor each new control accepts; null for none.
    void SetElementVisitor(CElementVisitor* visitor) { m_creationTool.SetVisitor(visitor); }
    // Deselects every control, forgets what the selection tool copied, and repaints.
    void ResetSelection();

private:
    void OnScroll(wxScrollWinEvent& event);
    void BindFrameEvents();
    void EndResizeDrag();
    bool IsWindowLocked() const;

    CSkinEditor m_editor;
    CCanvas m_canvas;
    CCanvasWnd m_window;
    CWindowControl m_windowControl;
    CSkinSelectionTool m_selectionTool;
    CSkinCreationTool m_creationTool;
    std::unique_ptr<CFigure> m_prototype;
    CSkinCanvasFrame m_frame{m_window};
    // Horizontal, vertical and diagonal, loaded at the first cursor asked for.
    std::array<wxCursor, 3> m_frameCursors;
    bool m_frameCursorsLoaded = false;
};
