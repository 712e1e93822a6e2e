#pragma once
// A canvas window for tests: a size, a canvas and an editor that the test gives, and a log of
// the calls that would move, repaint or scroll a real window.

#include "model/CCanvasWndBase.h"

#include <string>
#include <vector>

namespace modeltest {

class FakeCanvasWnd : public CCanvasWndBase {
public:
    FakeCanvasWnd(CCanvasBase* canvas, int width, int height)
        : canvas(canvas),
          width(width),
          height(height) {}

    int GetWidth() const override { return width; }
    int GetHeight() const override { return height; }
    void SetWidth(int w) override {
        width = w;
        calls.push_back("SetWidth " + std::to_string(w));
    }
    void SetHeight(int h) override {
        height = h;
        calls.push_back("SetHeight " + std::to_string(h));
    }
    void UpdateParentScrollBars() override { calls.push_back("UpdateParentScrollBars"); }
    CCanvasBase* GetCanvas() override { return canvas; }
    CDrawingEditorBase* GetEditor() override { return editor; }

    CCanvasBase* canvas;
    CDrawingEditorBase* editor = nullptr;
    int width;
    int height;
    std::vector<std::string> calls;
};

}  // namespace modeltest
