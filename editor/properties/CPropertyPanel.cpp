/*
 * Each layout derives the grid's rectangle and scroll range from the row count, and scrolling then
 * works from that range.
 */
#include "editor/properties/CPropertyPanel.h"

#include "editor/framework/ScrollFunctions.h"

void CPropertyPanel::LayoutGrid(platform::gfx::Size panel, int scrollBarWidth) {
    const int content = static_cast<int>(m_grid.GetRows().size()) * CPropertyGrid::kRowHeight;
    constexpr int kBottomSpace = 5;
    // Ten rows in a panel 150 high give 200 - 150 + 5 = 55, so the grid becomes 205 high and
    // scrolls.
    m_range = content - panel.height + kBottomSpace;
    if (m_range > 0)
        m_gridRect = {0, 0, panel.width - scrollBarWidth, content + kBottomSpace};
    else
        m_gridRect = {1, 1, panel.width - 1, panel.height - 1};
    m_position = 0;
    m_grid.SetClientWidth(m_gridRect.Width());
}

int CPropertyPanel::ScrollToTop() {
    const int moved = m_position;
    m_position = 0;
    return moved;
}

int CPropertyPanel::OnVScroll(int code, int thumbPosition) {
    return HandleVScroll(code, thumbPosition, kScrollStep, m_position, m_range);
}
