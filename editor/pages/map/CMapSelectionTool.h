#pragma once
// The map canvas's selection tool: the properties window follows the selection, a right press
// opens the map items' menu (template 386) whose commands go to the canvas window, and a drag
// on empty map scrolls the canvas dialog so that the picture follows the mouse.
//
// Canvas window and dialog are borrowed and may be null (no menu, no scrolling then).

#include "editor/properties/CPropertySelectionTool.h"

class CCanvasDlg;
class CCanvasWnd;

class CMapSelectionTool : public CPropertySelectionTool {
public:
    void SetCanvasWindow(CCanvasWnd* window) { m_window = window; }
    void SetCanvasDlg(CCanvasDlg* dialog) { m_dialog = dialog; }

    // The first submenu of menu 386 at the point (canvas window coordinates); the chosen
    // command goes to the canvas window.
    void OnRButtonDown(int x, int y) override;
    // Every move of the drag scrolls by the whole offset from the press point, against the drag:
    // a line step of -|offset| with the line code of the drag's direction, clamped to the range.
    void OnDragEmpty(int dx, int dy) override;

private:
    CCanvasWnd* m_window = nullptr;
    CCanvasDlg* m_dialog = nullptr;
};
