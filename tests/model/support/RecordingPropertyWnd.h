#pragma once
// A properties window for tests: records every call by name and owns its rows as the real
// window does, so row lifetimes and the fill order can be checked.

#include "model/CPropertyWndBase.h"
#include "model/property/CPropItemList.h"

#include <functional>
#include <string>
#include <vector>

class RecordingPropertyWnd : public CPropertyWndBase {
public:
    void ClearItems() override {
        m_calls.push_back("ClearItems");
        m_rows.Clear();
        m_shown = nullptr;
    }
    void AddItem(std::unique_ptr<CPropItem> row) override {
        m_calls.push_back("AddItem " + row->GetLabel());
        m_rows.Add(std::move(row));
    }
    void EndUpdate(const CFigure& figure) override {
        m_calls.push_back("EndUpdate");
        m_shown = &figure;
    }
    void RedrawGrid() override {
        m_calls.push_back("RedrawGrid");
        if (m_onRedraw) m_onRedraw();
    }
    void SetGridEditor(CDrawingEditorBase* editor) override {
        m_calls.push_back("SetGridEditor");
        m_editor = editor;
    }
    const CFigure* GetShownFigure() const override { return m_shown; }

    const std::vector<std::string>& Calls() const { return m_calls; }
    void ForgetCalls() { m_calls.clear(); }
    const CPropItemList& Rows() const { return m_rows; }
    CDrawingEditorBase* GridEditor() const { return m_editor; }
    // Called at every RedrawGrid, to look at the rows as the grid repaints them.
    void OnRedraw(std::function<void()> look) { m_onRedraw = std::move(look); }

private:
    std::vector<std::string> m_calls;
    CPropItemList m_rows;
    const CFigure* m_shown = nullptr;
    CDrawingEditorBase* m_editor = nullptr;
    std::function<void()> m_onRedraw;
};
