#pragma once
// The scene hotspot canvas's selection tool: the properties window lists the surface first,
// then the hotspots bottom to top, and shows the first selected one (the surface with nothing
// selected); the link map repaints, so a selected jump's line turns red. A right press opens
// the first submenu of menu 386 without touching the selection, its command going to the
// canvas window; a drag on an empty spot scrolls the canvas dialog so the picture follows the
// mouse.
//
// Canvas window, dialog and link map are borrowed and may be null (no menu, no scrolling, no
// repaint then). UI thread only.

#include "editor/properties/CPropertySelectionTool.h"
#include "platform/ui/ModalServices.h"

#include <vector>

class CCanvasDlg;
class CCanvasWnd;
class CLinkMapDlg;

class CHotspotSelectionTool : public CPropertySelectionTool {
public:
    // Reads menu 386 from the language library; without it a right press opens nothing.
    CHotspotSelectionTool();
    ~CHotspotSelectionTool() override = default;

    void SetCanvasWindow(CCanvasWnd* window) { m_window = window; }
    void SetCanvasDlg(CCanvasDlg* dialog) { m_dialog = dialog; }
    void SetLinkMap(CLinkMapDlg* linkMap) { m_linkMap = linkMap; }

    // The menu at the point (canvas window coordinates), nothing checked or greyed.
    void OnRButtonDown(int x, int y) override;
    // Every move of the drag scrolls by the whole offset from the press point, against the drag:
    // a line step of -|offset| with the line code of the drag's direction, clamped to the range.
    void OnDragEmpty(int dx, int dy) override;
    void OnSelectionChanged() override;

    const std::vector<platform::ui::MenuItem>& GetMenu() const { return m_menu; }

private:
    std::vector<platform::ui::MenuItem> m_menu;
    CCanvasWnd* m_window = nullptr;
    CCanvasDlg* m_dialog = nullptr;
    CLinkMapDlg* m_linkMap = nullptr;
};
