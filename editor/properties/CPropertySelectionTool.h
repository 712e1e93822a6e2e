#pragma once
// The selection tool of the pages that hold a properties window: after every change of the
// selection the window lists the editor's surface and figures and shows the rows of the first
// selected figure, or the surface's with nothing selected. Each such page derives its own tool.
//
// The window is borrowed and may be null (no window is filled then). UI thread only.

#include "editor/properties/CPropertyWndCore.h"
#include "editor/framework/CSelectionTool.h"

class CPropertySelectionTool : public CSelectionTool {
public:
    void SetPropertyWnd(CPropertyWndCore* window) { m_window = window; }
    void OnSelectionChanged() override {
        if (m_window) m_window->ShowSelection(Editor());
    }

private:
    CPropertyWndCore* m_window = nullptr;
};
