#pragma once
// Recording stand-ins for the editing framework's drawing editor and canvas: they keep what
// the element model asks of them and log the calls in order.

#include "model/CCanvasBase.h"
#include "model/CDrawingEditorBase.h"
#include "model/figure/CEventSink.h"

#include <algorithm>
#include <string>
#include <vector>

namespace modeltest {

class FakeCanvas : public CCanvasBase {
public:
    platform::gfx::Color GetBackColor() const override { return backColor; }
    void SetBackColor(platform::gfx::Color color) override { backColor = color; }
    std::string GetBackImage() const override { return backImage; }
    void SetBackImage(const std::string& path) override { backImage = path; }
    void LoadBackground() override { calls.push_back("LoadBackground " + backImage); }
    void ResetBackground() override {
        backColor = 0xFFFFFF;
        backImage.clear();
        LoadBackground();
    }
    platform::gfx::Bitmap Snapshot() override { return platform::gfx::Bitmap(4, 3, backColor); }

    platform::gfx::Color backColor = 0xFFFFFF;
    std::string backImage;
    std::vector<std::string> calls;
};

class FakeDrawingEditor : public CDrawingEditorBase {
public:
    CEventSink* GetTool() const override { return tool; }
    // As the real editor: the sink learns the editor and its drawing, then becomes current.
    void SetTool(CEventSink* sink) override {
        if (sink) {
            sink->SetEditor(this);
            sink->SetDrawing(drawing);
        }
        tool = sink;
        toolChanges.push_back(sink);
    }
    void Invalidate() override { ++invalidations; }
    bool IsSelected(const CFigure& figure) const override {
        return std::find(selection.begin(), selection.end(), &figure) != selection.end();
    }
    int GetSelectionCount() const override { return static_cast<int>(selection.size()); }
    CFigure* GetFirstSelected() const override {
        return selection.empty() ? nullptr : selection.front();
    }
    CCanvasBase& GetCanvas() override { return canvas; }

    CEventSink* tool = nullptr;
    CFigureList* drawing = nullptr;
    std::vector<CEventSink*> toolChanges;
    std::vector<CFigure*> selection;
    int invalidations = 0;
    FakeCanvas canvas;
};

// A tool that does nothing; it stands for the selection tool a handle replaces during a drag.
class IdleTool : public CEventSink {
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
    void OnLButtonUp(int, int) override {}
    bool OnMouseMove(int, int) override { return false; }
    bool OnLButtonDown(int, int) override { return false; }
};

}  // namespace modeltest
