#pragma once
// What the elements see of a properties window, which the editing framework implements:
// model/ cannot include editor/. An element fills it in this order: ClearItems, AddItem for
// each top-level group, EndUpdate with itself; it keeps plain pointers to the rows it reads
// back, valid only while its own tree is shown. Called on the UI thread.

#include <memory>

class CDrawingEditorBase;
class CFigure;
class CPropItem;

class CPropertyWndBase {
public:
    virtual ~CPropertyWndBase() = default;

    // Empties the grid and destroys every row the window owns, each once, values included.
    // Afterwards the window shows no figure, so the row pointers an element kept are dead.
    virtual void ClearItems() = 0;
    // Appends a top-level row. The window owns it and every row below it from now on. A group
    // is shown expanded and followed by its children, a child group likewise by its own
    // children; rows deeper than that are owned but not shown.
    virtual void AddItem(std::unique_ptr<CPropItem> row) = 0;
    // Finishes the rebuild for the figure, which the window shows from now on: clears the grid's
    // selection, hides the in-place editors, scrolls to the top, lays the rows out and repaints.
    virtual void EndUpdate(const CFigure& figure) = 0;
    // Repaints the grid after an element changed row values itself.
    virtual void RedrawGrid() = 0;
    // The drawing editor whose ApplyProperties the grid calls after each edit of a row; null
    // for none.
    virtual void SetGridEditor(CDrawingEditorBase* editor) = 0;
    // The figure of the last EndUpdate; null before it and after ClearItems.
    virtual const CFigure* GetShownFigure() const = 0;

    // An element applies its rows only while the window shows it: after the window was filled
    // for another figure, its row pointers are dead.
    bool IsShowing(const CFigure& figure) const { return GetShownFigure() == &figure; }
};
