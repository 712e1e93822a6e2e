#pragma once
// The skin canvas's selection tool: the properties window follows the selection (it lists the
// window control and every control, and shows the first selected control's rows, or the
// window's), and a right press opens a context menu. With a selection the selection menu
// offers stacking, lock, copy and paste, Copy greyed while a control of a kind a skin holds
// once is selected (a copy would be a second one) and Lock checked for one locked control;
// over the bare window the window menu offers Lock (of the window control) and paste. The
// chosen command goes to the canvas window, which hands it to the editor.
//
// The menus' items come from the canvas dialog, which loads them from the language library;
// without them no menu opens. UI thread only.

#include "editor/properties/CPropertySelectionTool.h"
#include "platform/ui/ModalServices.h"

#include <vector>

class CCanvasWnd;
class CDrawingEditor;

class CSkinSelectionTool : public CPropertySelectionTool {
public:
    using MenuItems = std::vector<platform::ui::MenuItem>;

    void SetMenus(MenuItems selection, MenuItems window) {
        m_selectionMenu = std::move(selection);
        m_windowMenu = std::move(window);
    }
    // The canvas window the menu opens over and its command goes to; borrowed.
    void SetCanvasWindow(CCanvasWnd* window) { m_window = window; }

    // The menu a right press opens for the editor's selection, its checks and greys set.
    MenuItems MenuFor(const CDrawingEditor& editor) const;

    // Opens MenuFor at the point (canvas-window client coordinates) and hands the chosen
    // command to the canvas window.
    void OnRButtonDown(int x, int y) override;

private:
    MenuItems m_selectionMenu;
    MenuItems m_windowMenu;
    CCanvasWnd* m_window = nullptr;
};
