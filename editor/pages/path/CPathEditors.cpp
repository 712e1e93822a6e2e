/*
 * Turns a name picked in the object list into a selection. The path list's editor tries its own
 * rows first and passes a miss to the grid's editor, which searches a single row of frames. On a
 * hit, either editor leaves one selected figure, refills the properties and repaints before the
 * buttons are updated.
 */
#include "editor/pages/path/CPathEditors.h"

#include "editor/pages/path/CPathPageCore.h"
#include "model/CFigureList.h"
#include "model/tourpath/CPathIconElement.h"

void CFrameGridEditor::SelectByName(const std::string& name) {
    CPathIconElement* path = m_page->GetSelectedPath();
    // Without a selected path the search runs in the row at top 0.
    const int rowTop = path ? path->GetTop() : 0;
    CFigureList& frames = m_page->GetFrames();
    // The first figure is the time marker.
    for (int i = 1; i < frames.GetCount(); ++i) {
        CFigure* frame = frames.GetAt(i);
        if (frame->GetTop() != rowTop || frame->GetDisplayName() != name) continue;
        ClearSelection();
        Select(frame);
        frame->FillProperties();
        Invalidate();
        m_page->UpdateButtons();
        return;
    }
    ClearSelection();
    if (path) path->FillProperties();
    Invalidate();
    m_page->UpdateButtons();
}

void CPathListEditor::SelectByName(const std::string& name) {
    CFigureList& paths = m_page->GetPaths();
    for (int i = 0; i < paths.GetCount(); ++i) {
        CFigure* row = paths.GetAt(i);
        if (row->GetDisplayName() != name) continue;
        ClearSelection();
        Select(row);
        row->FillProperties();
        Invalidate();
        // The grid's marker box follows the selected row.
        m_page->RepaintGrid();
        m_page->UpdateButtons();
        return;
    }
    // The path selection is untouched here, so the grid searches the row of the path that was
    // selected before.
    m_page->GetFrameGridEditor().SelectByName(name);
    m_page->UpdateButtons();
}

void CPathListCanvas::Draw(platform::gfx::DrawContext& dc) {
    DrawBackground(dc);
    DrawFigures(dc);
}
