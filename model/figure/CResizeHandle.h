#pragma once
// The eight resize handles of an element: 6 x 6 squares 2 pixels outside each corner and the
// middle of each edge. While the user drags one, it is the drawing editor's current tool: it
// receives the mouse moves itself, resizes its owner step by step through CFigure::SetBounds
// and gives the editor its previous tool back at the release.
//
// The drag protocol, as the selection tool drives it: every handle of every selected figure
// sees the press (OnLButtonDown) and records the point and its owner's rectangle; at the first
// move the tool asks each handle in index order with the press point (OnMouseMove) and calls
// BeginDrag on the first that answers true; further moves come straight to that handle; the
// release ends the drag and refills the owner's properties. A moving left or top edge never
// reaches where the opposite edge was at the press; a moving right or bottom edge has no such
// test, and a size that would turn negative becomes 0 (CFigure's minimum).

#include "model/figure/CHandle.h"

#include <cstdint>

class CFigure;
namespace platform::gfx {
class DrawContext;
}

class CResizeHandle : public CHandle {
public:
    static constexpr int kSize = 6;
    static constexpr int kGap = 2;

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
    // Ends the drag, then lets the owner refill the properties window so that the shown
    // position and size follow the drag (even when it changed nothing).
    void OnLButtonUp(int x, int y) override;
    // Dragging: applies the step, remembers the point, repaints the canvas, answers true.
    // Idle: a point on the square applies the (zero) step and answers true; any other point
    // is only remembered.
    bool OnMouseMove(int x, int y) override;
    // Remembers the point and the owner's rectangle; answers false.
    bool OnLButtonDown(int x, int y) override;
    ~CResizeHandle() override = default;

    // Top-left corner of the square, from the owner's current rectangle.
    virtual int GetX() const = 0;
    virtual int GetY() const = 0;
    // Applies the step from the last point to (x, y) to the owner, or drops it.
    virtual void DragTo(int x, int y) = 0;
    // Strictly inside the square: its border lines do not count.
    virtual bool HitTest(int x, int y) const;
    // The square outlined with the pen and filled with the brush the context holds.
    virtual void Draw(platform::gfx::DrawContext& dc) const;

    void SetOwner(CFigure* owner) { m_owner = owner; }
    CFigure* GetOwner() const { return m_owner; }
    // Takes over as the editor's current tool, keeping the tool it replaces.
    void BeginDrag(CDrawingEditorBase& editor);
    // Gives the editor its kept tool back.
    void EndDrag();
    bool IsDragging() const { return m_savedTool != nullptr; }

protected:
    CResizeHandle() = default;

    CFigure& Owner() const;
    // The step from the last point.
    std::int64_t StepX(int x) const { return std::int64_t{x} - m_lastX; }
    std::int64_t StepY(int y) const { return std::int64_t{y} - m_lastY; }
    // The owner's right and bottom edges at the last press. Sums are taken in 64 bits: a
    // control may stand at the end of the int range.
    std::int64_t StartRight() const { return std::int64_t{m_startLeft} + m_startWidth; }
    std::int64_t StartBottom() const { return std::int64_t{m_startTop} + m_startHeight; }

private:
    CEventSink* m_savedTool = nullptr;
    int m_lastX = 0;
    int m_lastY = 0;
    CFigure* m_owner = nullptr;
    int m_startHeight = 0;
    int m_startWidth = 0;
    int m_startLeft = 0;
    int m_startTop = 0;
};

// The eight handles, in the order of their index in the element. Each differs only in where
// its square sits and which edges a step moves.
class CBottomHandle : public CResizeHandle {
public:
    int GetX() const override;
    int GetY() const override;
    void DragTo(int x, int y) override;
};

class CRightHandle : public CResizeHandle {
public:
    int GetX() const override;
    int GetY() const override;
    void DragTo(int x, int y) override;
};

class CBottomLeftHandle : public CResizeHandle {
public:
    int GetX() const override;
    int GetY() const override;
    void DragTo(int x, int y) override;
};

class CBottomRightHandle : public CResizeHandle {
public:
    int GetX() const override;
    int GetY() const override;
    void DragTo(int x, int y) override;
};

class CLeftHandle : public CResizeHandle {
public:
    int GetX() const override;
    int GetY() const override;
    void DragTo(int x, int y) override;
};

class CTopLeftHandle : public CResizeHandle {
public:
    int GetX() const override;
    int GetY() const override;
    void DragTo(int x, int y) override;
};

class CTopRightHandle : public CResizeHandle {
public:
    int GetX() const override;
    int GetY() const override;
    void DragTo(int x, int y) override;
};

class CTopHandle : public CResizeHandle {
public:
    int GetX() const override;
    int GetY() const override;
    void DragTo(int x, int y) override;
};
