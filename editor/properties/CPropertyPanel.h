#pragma once
// The scrolling area of a properties window, without its window: it holds the property grid,
// sizes the grid to its rows (20 pixels each, plus 5) and scrolls it when the rows are taller
// than the panel. The window half places the grid where Layout says, shows the scroll bar while
// the range is positive and scrolls the grid by what OnVScroll returns.
//
// UI thread only.

#include "editor/properties/CPropertyGrid.h"
#include "platform/gfx/Geometry.h"

class CPropertyPanel {
public:
    static constexpr int kScrollStep = 4;

    CPropertyGrid& GetGrid() { return m_grid; }
    const CPropertyGrid& GetGrid() const { return m_grid; }

    // Lays the grid out in a panel of the size: rows that fit leave a 1-pixel frame around the
    // grid; taller rows make the grid rows x 20 + 5 high, narrowed by the scroll bar's width,
    // with a scroll range of that height minus the panel's. The position returns to 0.
    void LayoutGrid(platform::gfx::Size panel, int scrollBarWidth);
    // The scroll position back to 0: ScrollToTop answers how far the grid moves down to get
    // there, ResetScroll moves nothing (the grid was placed again).
    int ScrollToTop();
    void ResetScroll() { m_position = 0; }
    // A scroll bar code: the grid moves by the answer (4 pixels a line, 8 a page).
    int OnVScroll(int code, int thumbPosition);

    // The grid's rectangle in the panel after the last layout, before scrolling.
    const platform::gfx::Rect& GetGridRect() const { return m_gridRect; }
    int GetScrollPosition() const { return m_position; }
    int GetScrollRange() const { return m_range; }
    bool HasScrollBar() const { return m_range > 0; }

private:
    int m_position = 0;
    int m_range = 0;
    platform::gfx::Rect m_gridRect;
    CPropertyGrid m_grid;
};
