/*
 * Builds the context menu of a right press and passes the chosen command to the canvas window.
 * MenuFor picks one of two stored item lists by whether the editor has a selection and adjusts a
 * copy, so the lists from SetMenus keep their state between presses. OnRButtonDown does nothing
 * until SetCanvasWindow has supplied a window.
 */
#include "editor/pages/skin/CSkinSelectionTool.h"

#include "editor/framework/CCanvasWnd.h"
#include "editor/framework/CDrawingEditor.h"
#include "model/CKindMaskVisitor.h"
#include "model/figure/CFigure.h"
#include "resources/CommandIds.h"

namespace {

void SetEnabled(CSkinSelectionTool::MenuItems& items, int id, bool enabled) {
    for (platform::ui::MenuItem& item : items) {
        if (item.id == id) item.enabled = enabled;
    }
}

void SetChecked(CSkinSelectionTool::MenuItems& items, int id, bool checked) {
    for (platform::ui::MenuItem& item : items)
        if (item.id == id) item.checked = checked;
}

}  // namespace

CSkinSelectionTool::MenuItems CSkinSelectionTool::MenuFor(const CDrawingEditor& editor) const {
    const std::vector<CFigure*>& selection = editor.GetSelection();
    if (selection.empty()) {
        MenuItems items = m_windowMenu;
        const CFigure* window = editor.GetSurface();
        SetChecked(items, cmd::kCanvasLock, window && window->IsLocked());
        return items;
    }
    MenuItems items = m_selectionMenu;
    bool onePerSkin = false;
    for (CFigure* figure : selection) {
        // A new visitor for each figure keeps one figure's result out of the next; a single true
        // from Accept is enough to grey Copy.
        CKindMaskVisitor mask;
        if (figure->Accept(mask)) onePerSkin = true;
    }
    SetEnabled(items, cmd::kCanvasCopy, !onePerSkin);
    SetChecked(items, cmd::kCanvasCopy, false);
    // Two locked controls selected together still show Lock unchecked.
    SetChecked(items, cmd::kCanvasLock, selection.size() == 1 && selection.front()->IsLocked());
    return items;
}

void CSkinSelectionTool::OnRButtonDown(int x, int y) {
    if (!m_window) return;
    const MenuItems items = MenuFor(Editor());
    if (items.empty()) return;
    // The menu opens over the surface, which shows only the visible part of the canvas
    // window: the point moves from the window's coordinates into the surface's.
    const platform::gfx::Rect logical = m_window->GetLogicalRect();
    const platform::gfx::Rect visible = m_window->GetVisibleRect();
    platform::ui::Surface* surface = m_window->GetSurface();
    // With the visible part starting 30 pixels right of the logical left edge, x = 100 becomes 70
    // on the surface.
    const int chosen = Editor().Context().Modal().ShowPopupMenu(
        surface ? surface->GetHandle() : nullptr, x - (visible.left - logical.left),
        y - (visible.top - logical.top), items);
    if (chosen != 0) m_window->OnCommand(static_cast<unsigned>(chosen));
}
