#pragma once
// What the element model calls on a canvas window, the window a window element stands for: the
// design surface that a drawing editor's canvas paints. The editing framework's canvas window
// implements it; until that exists, a headless window of a size only serves
// (editor/framework/CHeadlessCanvasWnd.h). Sizes are pixels and are stored as given, 0 or less
// included; code that scales by them treats such a size as scale 1. UI thread only.

class CCanvasBase;
class CDrawingEditorBase;

class CCanvasWndBase {
public:
    virtual ~CCanvasWndBase() = default;

    // The size of the window rectangle.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // Resize with the left and top edges kept, then repaint. No lower or upper limit.
    virtual void SetWidth(int width) = 0;
    virtual void SetHeight(int height) = 0;
    // Lets the window's parent fit its scroll ranges to the window's size; nothing without one.
    virtual void UpdateParentScrollBars() = 0;
    // The canvas that paints the window; null while none does.
    virtual CCanvasBase* GetCanvas() = 0;
    // The drawing editor the window forwards its events to; null while none is attached.
    virtual CDrawingEditorBase* GetEditor() = 0;
};
