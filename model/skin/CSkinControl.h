#pragma once
// The common base of the controls that make up a skin: the window, viewer and map areas,
// images, listbox, combobox, buttons, thumbnails, agent information, text links, scene
// description, status bar and labels. What it adds is the one properties window all skin
// controls fill: the skin page's, registered while its dialog is initialised, before any skin
// control can be selected, and never cleared.

#include "model/figure/CElement.h"

class CPropertyWndBase;

class CSkinControl : public CElement {
public:
    ~CSkinControl() override;

    // Not owned; the skin page keeps its window for the whole run.
    static void SetPropertyWnd(CPropertyWndBase* window);
    // The registered window; null until the skin page registered it.
    static CPropertyWndBase* GetPropertyWnd();

protected:
    CSkinControl() = default;
};
