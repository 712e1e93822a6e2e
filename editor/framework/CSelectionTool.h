#pragma once
// The pointer tool of every canvas: picks, moves, resizes (by handing the drag to a resize
// handle), locks, restacks, deletes, copies and pastes figures. Pages derive from it and adjust
// it through the hooks after the destructor, which keep this order.
//
// The clipboard holds the copied figures themselves, not duplicates; entries the drawing no
// longer holds (deleted by a page command, a load, another drawing shown) are dropped before a
// paste reads anything unless the tool owns them (a cut keeps its own copies), and a delete
// through this tool empties it. UI thread only.

#include "editor/framework/CTool.h"

#include <utility>
#include <vector>

class CFigure;

class CSelectionTool : public CTool {
public:
    CSelectionTool() = default;

    void OnLock() override;
    void OnCopy() override;
    void OnSendToBack() override;
    void OnBringToFront() override;
    void OnDelete() override;
    void OnPaste(int x, int y) override;
    void OnLButtonDblClk(int x, int y) override;
    void OnKeyUp(int key) override;
    void OnCut() override {}
    void OnDeleteItem() override {}
    void OnNewItem() override {}
    void OnRButtonDown(int, int) override {}
    void OnMouseOver(int, int) override {}
    void OnLButtonUp(int x, int y) override;
    bool OnMouseMove(int x, int y) override;
    bool OnLButtonDown(int x, int y) override;
    ~CSelectionTool() override = default;

    // Ctrl- and Shift-presses add and remove figures.
    virtual bool AllowsMultiSelect() { return true; }
    virtual void ClearSelection();
    virtual void Select(CFigure* figure);
    // A double click, with the top-most figure under the point or null.
    virtual void OnFigureDblClk(int, int, CFigure*) {}
    // A drag with nothing selected, by the offset from the press point.
    virtual void OnDragEmpty(int, int) {}
    virtual void AfterLButtonDown(int, int) {}
    virtual bool CanPaste(const CFigure&) { return true; }
    virtual void EndPaste(int) {}
    virtual void BeginPaste() {}
    // After a drag's release; the moved figures are readable here.
    virtual void OnFiguresMoved() {}
    virtual bool CanSelect(const CFigure&) { return true; }
    // Pages refresh the properties window here.
    virtual void OnSelectionChanged() {}
    virtual void AfterLButtonUp(int, int) {}
    // Duplicates the clipboard's figures on top of the drawing, keeping their layout, with the
    // top-left corner of the left-most one at the point; kinds that make no duplicate are
    // skipped. The selection and the clipboard stay as they were.
    virtual void PasteAt(int x, int y);
    // Whether the tool itself owns the figure (outside the drawing), so that it stays on the
    // clipboard; no figure here. Compared by address only: an entry the drawing deleted may be
    // asked about, and is not read.
    virtual bool OwnsFigure(const CFigure*) const { return false; }
    // The figure is about to leave the drawing and be destroyed (through this tool or a page
    // command that empties the drawing): whatever shows it lets go of it here, while it still
    // exists. Nothing here.
    virtual void BeforeRemove(CFigure&) {}

    // The top-most figure whose HitTest takes the point; null for none.
    CFigure* FindFigureAt(int x, int y) const;
    // Select, when CanSelect allows it.
    void TrySelect(CFigure* figure);
    // Empties the clipboard, the moved and the pasted figures; pages call it when they delete
    // or rebuild figures themselves.
    void Reset();
    // Whether presses and drags consult the resize handles of selected figures.
    void EnableHandles(bool enable) { m_handlesEnabled = enable; }

    const std::vector<CFigure*>& GetMovedFigures() const { return m_movedFigures; }
    const std::vector<CFigure*>& GetClipboard() const { return m_clipboard; }
    const std::vector<CFigure*>& GetPastedFigures() const { return m_pastedFigures; }

protected:
    // A move reached the tool since the last release (kept after a drag a handle took).
    bool IsDragged() const { return m_dragged; }
    // The selection was moved during this drag.
    bool IsMoving() const { return m_moving; }
    // A tool that cuts into copies of its own puts them on the clipboard.
    void SetClipboard(std::vector<CFigure*> figures) { m_clipboard = std::move(figures); }
    // Drops the clipboard entries that neither the drawing holds nor the tool owns.
    void DropClipboardEntriesNotInDrawing();

private:
    // Starts a resize when the press point lies on a handle of a selected figure.
    bool BeginHandleDrag();

    std::vector<CFigure*> m_movedFigures;
    int m_pressX = 0;
    int m_pressY = 0;
    std::vector<CFigure*> m_clipboard;
    std::vector<CFigure*> m_pastedFigures;
    bool m_dragged = false;
    bool m_moving = false;
    bool m_handlesEnabled = true;
};
