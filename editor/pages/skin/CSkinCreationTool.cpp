/*
 * Hands each created figure to the visitor and reports its placement through the callback.
 */
#include "editor/pages/skin/CSkinCreationTool.h"

#include "model/figure/CFigure.h"

void CSkinCreationTool::OnPlaced(int, int) {
    if (m_selectSelectionTool) m_selectSelectionTool();
}

void CSkinCreationTool::OnFigureCreated(CFigure& figure) {
    if (m_visitor) figure.Accept(*m_visitor);
}
