#pragma once
// The selection tools of the tour-path page. The frame tool picks, drags, cuts and pastes the
// keyframes of one path at a time, moves the time marker with every press and release, and
// previews the clicked path at the clicked second; the path list tool keeps exactly one path
// row selected, copies and pastes whole paths and selects a path's frames on a double click.
// Both keep the properties window's object list on the selected path. UI thread only.

#include "editor/framework/CSelectionTool.h"

#include <memory>
#include <string>
#include <vector>

class CFrameFigure;
class CPathIconElement;
class CPathPageCore;

namespace platform::ui {
struct MenuItem;
}

class CPathTool : public CSelectionTool {
public:
    // Out of line: the cut array's element type is only declared here.
    explicit CPathTool(CPathPageCore& page);
    ~CPathTool() override;

    // Enter plays the selected path.
    void OnKeyUp(int key) override;
    // With a selection: copies of the selected frames replace the cut array, the selection is
    // deleted (locked frames stay) and the clipboard holds the copies.
    void OnCut() override;
    void OnDeleteItem() override;
    void OnNewItem() override;
    // Selects as a left press does, without loading the path into the viewer; then the frame
    // menu (192) over a path row.
    void OnRButtonDown(int x, int y) override;
    void AfterLButtonDown(int x, int y) override;
    // Makes room in the selected path's row for what was pasted at x.
    void EndPaste(int x) override;
    // Each moved frame goes to the first free column from its own on.
    void OnFiguresMoved() override;
    // Never the time marker; a multiple selection stays in one row.
    bool CanSelect(const CFigure& figure) override;
    void OnSelectionChanged() override;
    void AfterLButtonUp(int x, int y) override;
    bool OwnsFigure(const CFigure* figure) const override;
    // The properties window forgets the frame.
    void BeforeRemove(CFigure& figure) override;

    // The menu items of a right press at (x, y) with the current selection; none below the
    // last path row.
    std::vector<platform::ui::MenuItem> MenuItemsAt(int x, int y) const;
    // The first x from the frame's own column on, a column at a time, at which its row is free;
    // its own x when the timeline ends first.
    int FindFreeColumn(const CFigure& frame) const;
    CPathPageCore& GetPage() const { return *m_page; }

private:
    void PlaceMarker(int x);
    bool IsNotPasted(const CFigure* figure) const;

    bool m_loadOnClick = true;
    CPathPageCore* m_page;
    std::vector<std::unique_ptr<CFigure>> m_cut;
};

class CPathListTool : public CSelectionTool {
public:
    explicit CPathListTool(CPathPageCore& page) : m_page(&page) {}
    ~CPathListTool() override = default;

    void OnKeyUp(int) override {}
    void OnDeleteItem() override;
    void OnNewItem() override;
    // The path menu (294); the selection stays.
    void OnRButtonDown(int x, int y) override;
    bool AllowsMultiSelect() override { return false; }
    // One row stays selected: clearing keeps it.
    void ClearSelection() override {}
    // Replaces the selected row.
    void Select(CFigure* figure) override;
    // Selects every frame of the selected path in the grid.
    void OnFigureDblClk(int x, int y, CFigure* figure) override;
    void OnSelectionChanged() override;
    // A copied row becomes a new path with the row's settings and copies of its frames.
    void PasteAt(int x, int y) override;

    std::vector<platform::ui::MenuItem> MenuItemsAt(int x, int y) const;
    // The frames whose top is the row's, in frame-list order, the marker excluded.
    std::vector<CFrameFigure*> CollectRowFrames(int rowTop) const;

private:
    CPathPageCore* m_page;
};
