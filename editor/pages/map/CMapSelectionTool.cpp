#include "editor/pages/map/CMapSelectionTool.h"

#include "editor/framework/CCanvasDlg.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/framework/CDrawingEditor.h"
#include "editor/framework/ScrollFunctions.h"
#include "editor/pages/map/MapCommands.h"
#include "platform/ui/ModalServices.h"
#include "resources/ResourceIds.h"

#include <cstdlib>

void CMapSelectionTool::OnRButtonDown(int x, int y) {
    if (!m_window) return;
    const std::vector<platform::ui::MenuItem> items =
        mapcmd::LoadPopupItems(res::kMapItemMenuTemplate);
    if (items.empty()) return;
    // The menu is placed in the surface's own coordinates: only the visible part of the
    // canvas window exists as a window.
    const platform::gfx::Rect logical = m_window->GetLogicalRect();
    const platform::gfx::Rect visible = m_window->GetVisibleRect();
    const int sx = x - (visible.left - logical.left);
    const int sy = y - (visible.top - logical.top);
    platform::ui::Surface* surface = m_window->GetSurface();
    const int chosen = Editor().Context().Modal().ShowPopupMenu(
        surface ? surface->GetHandle() : nullptr, sx, sy, items);
    if (chosen != 0) m_window->OnCommand(static_cast<unsigned>(chosen));
}

void CMapSelectionTool::OnDragEmpty(int dx, int dy) {
    if (!m_dialog) return;
    m_dialog->Freeze();
    if (dx != 0) {
        m_dialog->ScrollHorizontally(dx >= 1 ? scroll::kLineDown : scroll::kLineUp, 0,
                                     -std::abs(dx));
    }
    if (dy != 0) {
        m_dialog->ScrollVertically(dy >= 1 ? scroll::kLineDown : scroll::kLineUp, 0, -std::abs(dy));
    }
    m_dialog->Thaw();
    m_dialog->Refresh();
    Editor().Invalidate();
}
