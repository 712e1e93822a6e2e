#pragma once
// The selection tool of the pages that hold a properties window: after every change of the
// selection the window lists the editor's surface and figures and shows the rows of the first
// selected figure, or the surface's with nothing selected; a figure about to be destroyed is
// forgotten by the window first. Each such page derives its own tool.
//
// The window is borrowed and may be null (no window is filled then). UI thread only.

#include "editor/framework/CSelectionTool.h"
#include "editor/properties/CPropertyWndCore.h"

class CPropertySelectionTool : public CSelectionTool {
public:
    void SetPropertyWnd(CPropertyWndCore* window) { m_window = window; }
    void OnSelectionChanged() override {
        if (m_window) m_window->ShowSelection(Editor());
    }
    // An open value box over the figure's rows closes unwritten and the rows go, so that
    // neither the refill after the removal nor a posted commit writes through the figure.
    void BeforeRemove(CFigure& figure) override {
        if (m_window) m_window->ForgetFigure(figure);
    }

private:
    CPropertyWndCore* m_window = nullptr;
};
