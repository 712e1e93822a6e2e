/*
 * Copies a prototype figure into the drawing on a left press and hands ownership to the editor,
 * leaving the release to the derived tool.
 */
#include "editor/framework/CCreationTool.h"

#include "editor/framework/CDrawingEditor.h"
#include "model/figure/CFigure.h"

void CCreationTool::OnLButtonUp(int x, int y) { OnPlaced(x, y); }

bool CCreationTool::OnLButtonDown(int x, int y) {
    CDrawingEditor& editor = Editor();
    editor.SetFocus();
    if (!m_prototype) return false;
    std::unique_ptr<CFigure> created = m_prototype->CreateAt(x, y);
    if (!created) return false;
    created->InitNew();
    created->LoadPicture();
    CFigure& figure = editor.AddFigure(std::move(created));
    editor.ClearSelection();
    editor.Select(&figure);
    editor.Invalidate();
    OnFigureCreated(figure);
    // Runs after OnFigureCreated, so whatever that hook changed is counted too.
    editor.RecomputeUniqueControlFlags();
    return true;
}
