#pragma once
// The scene list's rows in memory, for the scene list's rules without the list control: rows
// and their selection as the control would hold them, a text width of 7 pixels a character, and
// what the rules asked of the column widths and the main window.

#include "editor/pages/scenes/CScenePageRules.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace editortest {

class SceneRowsFake : public CSceneRowsPort {
public:
    int GetRowCount() const override { return static_cast<int>(rows.size()); }
    void DeleteAllRows() override {
        rows.clear();
        selected.clear();
    }
    void InsertRow(int position, const RowTexts& texts) override {
        rows.insert(rows.begin() + position, texts);
        selected.insert(selected.begin() + position, false);
    }
    void DeleteRow(int row) override {
        rows.erase(rows.begin() + row);
        selected.erase(selected.begin() + row);
    }
    std::vector<int> GetSelectedRows() const override {
        std::vector<int> out;
        for (std::size_t i = 0; i < selected.size(); ++i)
            if (selected[i]) out.push_back(static_cast<int>(i));
        return out;
    }
    void SelectRow(int row) override { selected.at(static_cast<std::size_t>(row)) = true; }
    void DeselectAll() override { std::fill(selected.begin(), selected.end(), false); }
    int TextWidth(const std::string& text) const override {
        return 7 * static_cast<int>(text.size());
    }
    void SetColumnWidth(int column, int width) override {
        widths[static_cast<std::size_t>(column)] = width;
    }
    void SetRedraw(bool) override {}
    void EnableMainWindow(bool enable) override { mainWindow.push_back(enable); }

    std::vector<RowTexts> rows;
    std::vector<bool> selected;
    std::array<int, 4> widths{};
    std::vector<bool> mainWindow;
};

}  // namespace editortest
