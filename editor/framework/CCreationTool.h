#pragma once
// The tool that places a copy of a prototype figure where the user presses: a new figure of
// the prototype's kind at its default size, initialised, on top of the drawing and selected
// alone. Nothing is created by a drag. Pages derive one per canvas and say in OnPlaced where
// the user goes next (usually back to the selection tool).

#include "editor/framework/CTool.h"

class CFigure;

class CCreationTool : public CTool {
public:
    void OnLock() override {}
    void OnCopy() override {}
    void OnSendToBack() override {}
    void OnBringToFront() override {}
    void OnDelete() override {}
    void OnPaste(int, int) override {}
    void OnLButtonDblClk(int, int) override {}
    void OnKeyUp(int) override {}
    void OnCut() override {}
    void OnDeleteItem() override {}
    void OnNewItem() override {}
    void OnRButtonDown(int, int) override {}
    void OnMouseOver(int, int) override {}
    // Calls OnPlaced.
    void OnLButtonUp(int x, int y) override;
    bool OnMouseMove(int, int) override { return false; }
    // Focuses the window, creates the figure at the point (CreateAt, InitNew, LoadPicture),
    // adds it on top, selects it alone, repaints, calls OnFigureCreated and lets the editor
    // recompute the one-per-skin flags; true. False, with nothing created, without a
    // prototype or when the prototype's kind creates none.
    bool OnLButtonDown(int x, int y) override;
    ~CCreationTool() override = default;

    // The left button went up after a press placed a figure.
    virtual void OnPlaced(int x, int y) = 0;
    // Each new figure, after it was added and selected.
    virtual void OnFigureCreated(CFigure&) {}

    // The figure the next press copies; not owned (the page keeps its prototypes).
    void SetPrototype(CFigure* prototype) { m_prototype = prototype; }
    CFigure* GetPrototype() const { return m_prototype; }

private:
    CFigure* m_prototype = nullptr;
};
