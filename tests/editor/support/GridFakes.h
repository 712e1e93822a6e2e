#pragma once
// The property grid's window half without a window: in-place editors that keep their state,
// frames that can be made to fail, the label tip's timer on a virtual clock; and value editors
// that record what they were opened with and answer from a queue.

#include "editor/properties/CPropertyGrid.h"
#include "editor/properties/CValueEditors.h"
#include "model/CComboBoxBase.h"
#include "platform/gfx/Bitmap.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace editortest {

class FakeGridHost : public CPropertyGridHost, public CComboBoxBase {
public:
    using Rect = platform::gfx::Rect;

    void ShowEditBox(const Rect& rect, const std::string& text,
                     CPropItem::ReadOnly readOnly) override {
        editRect = rect;
        editText = text;
        editReadOnly = readOnly == CPropItem::ReadOnly::Yes;
        editShown = true;
    }
    std::string GetEditBoxText() const override { return editText; }
    void HideEditBox() override { editShown = false; }
    CComboBoxBase& GetComboBox() override { return *this; }
    void ShowComboBox(const Rect&) override { comboShown = true; }
    std::optional<std::string> GetComboBoxSelection() const override {
        if (selected < 0) return std::nullopt;
        return entries[static_cast<std::size_t>(selected)];
    }
    void HideComboBox() override { comboShown = false; }
    void InvalidateGrid() override { ++repaints; }
    void ShowDescription(const std::string& text) override { description = text; }
    void SetSplitterCursor(bool overSplitter) override { sizeCursor = overSplitter; }
    std::optional<platform::gfx::Bitmap> MakeFrame(platform::gfx::Size size) override {
        if (failFrames) return std::nullopt;
        return platform::gfx::Bitmap(size.width, size.height, 0);
    }
    void PresentFrame(const platform::gfx::Bitmap& frame) override { presented = frame; }
    void StartTipTimer(int id, int delayMs) override { timers[id] = now + delayMs; }
    void StopTipTimer(int id) override { timers.erase(id); }

    void Clear() override { entries.clear(), selected = -1; }
    void Add(const std::string& text) override { entries.push_back(text); }
    void Select(int index) override { selected = index; }
    void SelectNone() override { selected = -1; }

    // Moves the virtual clock on, firing every timer that falls due into the grid.
    void Advance(CPropertyGrid& grid, int ms) {
        now += ms;
        for (bool fired = true; fired;) {
            fired = false;
            for (const auto& [id, due] : timers) {
                if (due > now) continue;
                timers[id] = due + 1000000;  // a repeating timer that the grid should stop
                grid.OnTimer(id);
                fired = true;
                break;
            }
        }
    }

    Rect editRect;
    std::string editText;
    bool editReadOnly = false;
    bool editShown = false;
    bool comboShown = false;
    std::vector<std::string> entries;
    int selected = -1;
    int repaints = 0;
    std::string description;
    bool sizeCursor = false;
    bool failFrames = false;
    std::optional<platform::gfx::Bitmap> presented;
    int now = 0;
    std::map<int, int> timers;  // id -> due time
};

// Opens nothing on screen: records each call's fields and answers the queued result (a
// cancelled dialog when the queue is empty).
class RecordingValueEditors : public CValueEditors {
public:
    std::optional<LoadingScreenFields> EditLoadingScreen(
        const LoadingScreenFields& fields) override {
        loadingScreens.push_back(fields);
        return Next(loadingScreenAnswers);
    }
    std::optional<ActionFields> EditAction(const ActionFields& fields) override {
        actions.push_back(fields);
        return Next(actionAnswers);
    }
    std::optional<std::string> PickScene(const std::string& scenePath,
                                         SceneListKind list) override {
        scenePicks.push_back({scenePath, list});
        return Next(sceneAnswers);
    }
    std::optional<ViewChoice> EditView(const ViewRequest& request) override {
        views.push_back(request);
        return Next(viewAnswers);
    }

    int Calls() const {
        return static_cast<int>(loadingScreens.size() + actions.size() + scenePicks.size() +
                                views.size());
    }

    struct ScenePick {
        std::string path;
        SceneListKind list;
    };
    std::vector<LoadingScreenFields> loadingScreens;
    std::vector<ActionFields> actions;
    std::vector<ScenePick> scenePicks;
    std::vector<ViewRequest> views;
    std::deque<std::optional<LoadingScreenFields>> loadingScreenAnswers;
    std::deque<std::optional<ActionFields>> actionAnswers;
    std::deque<std::optional<std::string>> sceneAnswers;
    std::deque<std::optional<ViewChoice>> viewAnswers;

private:
    template <typename T>
    static std::optional<T> Next(std::deque<std::optional<T>>& queue) {
        if (queue.empty()) return std::nullopt;
        std::optional<T> answer = queue.front();
        queue.pop_front();
        return answer;
    }
};

}  // namespace editortest
