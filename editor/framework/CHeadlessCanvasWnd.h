#pragma once
// A canvas window without a window: only a size and the canvas that would paint it. It stands
// in for the editing framework's canvas window where a design surface is needed before that
// window exists (the skin page, the test driver). There is no parent to scroll and no editor;
// a resize repaints nothing. UI thread only.

#include "model/CCanvasWndBase.h"

class CHeadlessCanvasWnd : public CCanvasWndBase {
public:
    // The canvas is borrowed and may be null.
    CHeadlessCanvasWnd(CCanvasBase* canvas, int width, int height)
        : m_canvas(canvas),
          m_width(width),
          m_height(height) {}

    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    void SetWidth(int width) override { m_width = width; }
    void SetHeight(int height) override { m_height = height; }
    void UpdateParentScrollBars() override {}
    CCanvasBase* GetCanvas() override { return m_canvas; }
    CDrawingEditorBase* GetEditor() override { return nullptr; }

private:
    CCanvasBase* m_canvas;
    int m_width;
    int m_height;
};
