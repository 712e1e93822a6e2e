/*
 * Turns right presses on the map into a popup menu and drags on empty map into scrolling.
 */
#include "editor/pages/map/CMapSelectionTool.h"

#include "editor/framework/CCanvasDlg.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/framework/CDrawingEditor.h"
#include "editor/pages/map/MapCommands.h"
#include "platform/ui/ModalServices.h"
#include "resources/ResourceIds.h"

void CMapSelectionTool::OnRButtonDown(int x, int y) {
    if (!m_window) return;
    const std::vector<platform::ui::MenuItem> items =
        mapcmd::LoadPopupItems(res::kMapItemMenuTemplate);
    // A menu that yields no entries opens nothing.
    if (items.empty()) return;
    m_window->ShowPopupMenu(Editor().Context().Modal(), x, y, items);
}

void CMapSelectionTool::OnDragEmpty(int dx, int dy) {
    if (!m_dialog) return;
    m_dialog->ScrollByDrag(dx, dy);
    // The repaint follows the scroll, so it shows the new position.
    Editor().Invalidate();
}
