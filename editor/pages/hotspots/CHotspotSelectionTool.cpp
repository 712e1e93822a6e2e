#include "editor/pages/hotspots/CHotspotSelectionTool.h"

#include "editor/framework/CCanvasDlg.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/framework/CDrawingEditor.h"
#include "editor/framework/ScrollFunctions.h"
#include "editor/pages/hotspots/CLinkMap.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"

#include <cstdlib>

CHotspotSelectionTool::CHotspotSelectionTool() {
    try {
        m_menu = bvwx::LoadPopupMenu(res::kMapItemMenuTemplate);
    } catch (const bvwx::MissingResource&) {
        m_menu.clear();
    }
}

void CHotspotSelectionTool::OnRButtonDown(int x, int y) {
    if (!m_window || m_menu.empty()) return;
    // The menu is placed in the surface's own coordinates: only the visible part of the
    // canvas window exists as a window.
    const platform::gfx::Rect logical = m_window->GetLogicalRect();
    const platform::gfx::Rect visible = m_window->GetVisibleRect();
    const int sx = x - (visible.left - logical.left);
    const int sy = y - (visible.top - logical.top);
    platform::ui::Surface* surface = m_window->GetSurface();
    const int chosen = Editor().Context().Modal().ShowPopupMenu(
        surface ? surface->GetHandle() : nullptr, sx, sy, m_menu);
    if (chosen != 0) m_window->OnCommand(static_cast<unsigned>(chosen));
}

void CHotspotSelectionTool::OnDragEmpty(int dx, int dy) {
    if (!m_dialog) return;
    m_dialog->Freeze();
    if (dx != 0) {
        m_dialog->ScrollHorizontally(dx > 0 ? scroll::kLineDown : scroll::kLineUp, 0,
                                     -std::abs(dx));
    }
    if (dy != 0) {
        m_dialog->ScrollVertically(dy > 0 ? scroll::kLineDown : scroll::kLineUp, 0, -std::abs(dy));
    }
    m_dialog->Thaw();
    m_dialog->Refresh();
    Editor().Invalidate();
}

void CHotspotSelectionTool::OnSelectionChanged() {
    CPropertySelectionTool::OnSelectionChanged();
    if (m_linkMap) m_linkMap->GetEditor().Invalidate();
}
