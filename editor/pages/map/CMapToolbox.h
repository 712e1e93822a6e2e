#pragma once
// The map page's toolbox (template 198): one flat toolbar with the map commands of toolbar 196,
// its images cut from the 26 x 26 strips 215 (normal) and 214 (disabled). A button sends its
// command id up to the frame's command map like a menu item, and shows the map's state through
// the map's update events: the view modes and tools as pressed check buttons, everything but
// opening disabled without a map picture. Each button's tip is its command's string.

#include <wx/panel.h>

class wxToolBar;

class CMapToolbox : public wxPanel {
public:
    static constexpr int kImageSize = 26;

    CMapToolbox() = default;

    // Creates the panel from template 198 as a child of the parent at the rectangle, then the
    // toolbar. Without template 198 the toolbox is not made (MissingResource); without
    // toolbar 196 it stays empty.
    void Create(wxWindow* parent, const wxRect& rect);

    // Null when toolbar 196 could not be read.
    wxToolBar* GetToolBar() const { return m_toolBar; }

private:
    wxToolBar* m_toolBar = nullptr;
};
