#pragma once
// An element that stands for a design surface: the canvas window on which a drawing editor
// shows its figures. Its element half makes the surface a figure like any other (locked, named,
// asked to fill and apply a property tree, visited); its window half is a canvas window that the
// element borrows (CCanvasWndBase), not a base class, so the element stays free of the toolkit.
//
// A plain window element is neutral: no geometry (left, top, width and height are 0 and the
// setters, SetBounds and MoveBy change nothing), no drawing, no properties, an empty display
// name and document form, Accept false without a visit, and neither CreateAt nor CloneAt make
// one. Subclasses give it meaning (the skin's window control). Whoever holds a window element
// (an editor dialog or page, as a member) is its one owner; it never sits in a figure list.

#include "model/skin/CSkinControl.h"

class CCanvasWndBase;

class CWindowElement : public CSkinControl {
public:
    // The window is borrowed and may be null until its owner attaches one; it must outlive the
    // element or be detached first.
    explicit CWindowElement(CCanvasWndBase* window = nullptr) : m_window(window) {}
    ~CWindowElement() override;

    int GetLeft() const override { return 0; }
    int GetTop() const override { return 0; }
    int GetWidth() const override { return 0; }
    int GetHeight() const override { return 0; }
    void SetLeft(int) override {}
    void SetTop(int) override {}
    void SetWidth(int) override {}
    void SetHeight(int) override {}
    void SetBounds(int, int, int, int) override {}

    void SetWindow(CCanvasWndBase* window) { m_window = window; }
    CCanvasWndBase* GetWindow() const { return m_window; }

private:
    CCanvasWndBase* m_window;
};
