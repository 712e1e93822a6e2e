/*
 * Adds three things to the base selection tool: a popup menu read once at construction, scrolling
 * by dragging, and a link map that follows the selection.
 */
#include "editor/pages/hotspots/CHotspotSelectionTool.h"

#include "editor/framework/CCanvasDlg.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/framework/CDrawingEditor.h"
#include "editor/pages/hotspots/CLinkMap.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"

CHotspotSelectionTool::CHotspotSelectionTool() {
    try {
        m_menu = bvwx::LoadPopupMenu(res::kMapItemMenuTemplate);
    } catch (const bvwx::MissingResource&) {
        // An empty menu is the mark that OnRButtonDown tests.
        m_menu.clear();
    }
}

void CHotspotSelectionTool::OnRButtonDown(int x, int y) {
    if (!m_window || m_menu.empty()) return;
    m_window->ShowPopupMenu(Editor().Context().Modal(), x, y, m_menu);
}

void CHotspotSelectionTool::OnDragEmpty(int dx, int dy) {
    if (!m_dialog) return;
    m_dialog->ScrollByDrag(dx, dy);
    Editor().Invalidate();
}

void CHotspotSelectionTool::OnSelectionChanged() {
    CPropertySelectionTool::OnSelectionChanged();
    // The map colours its lines by this selection, so it must repaint although its own nodes have
    // not changed.
    if (m_linkMap) m_linkMap->GetEditor().Invalidate();
}
