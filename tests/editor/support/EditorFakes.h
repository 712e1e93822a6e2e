/*
 * Supplies the surroundings a drawing editor needs so that tests can run it and then read back
 * what it did. EditorHarness owns all the parts, builds the editor from a page context over the
 * fakes, and then connects it to the drawing, canvas, surface and window. Calls the editor makes
 * end up in public fields of the fakes, while the figures write to one shared log. Tests steer the
 * answers by setting fields such as usedInPaths or cursorPos before they act.
 */
#pragma once
// A drawing editor over fakes, without the toolkit: a page context of null viewers, a shell
// and a window that record what they are asked, a canvas interface that keeps its values, and
// figures of a test kind that log their properties calls.

#include "core/CProgramSettings.h"
#include "core/CViewerBase.h"
#include "editor/common/CPageContext.h"
#include "editor/common/CPageRegistry.h"
#include "editor/common/CToolState.h"
#include "editor/framework/CDrawingEditor.h"
#include "editor/framework/CEditorWindow.h"
#include "model/CCanvasBase.h"
#include "model/CElementVisitor.h"
#include "model/CFigureList.h"
#include "model/figure/CElement.h"
#include "platform/ui/ScriptedModalServices.h"
#include "project/CProject.h"
#include "project/CScene.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace editortest {

// Every call does nothing and every getter answers zero, null or empty, so code that reads the
// view gets fixed values whatever scene it asked to show.
class NullViewer : public CViewerBase {
public:
    void Create(platform::ui::WindowHandle, const platform::gfx::Rect&) override {}
    bool Destroy() override { return false; }
    platform::ui::WindowHandle GetHwnd() const override { return nullptr; }
    void SetNavigationStripVisible(bool) override {}
    void SetIgnoreMouse(bool) override {}
    double GetPan() const override { return 0; }
    double GetTilt() const override { return 0; }
    double GetFov() const override { return 0; }
    std::string GetScenePath() const override { return {}; }
    void RebuildBackBuffer() override {}
    void SetStatusListener(CViewStatusListener*) override {}
    void RemoveStatusListener() override {}
    void SetPlaybackListener(CPlaybackListener*) override {}
    void RemovePlaybackListener() override {}
    void ShowScene(const CViewerSceneInfo&) override {}
    void SetScenes(const std::vector<const CViewerSceneInfo*>&) override {}
    void SetPathFrames(const std::vector<const CPathFrameInfo*>&) override {}
    void PlayPath() override {}
    void GoToPathTime(int) override {}
};

class FakeShell : public CShellServices {
public:
    void SetStatusText(const std::string& text) override { status.push_back(text); }
    void UpdateTitle(const std::string&) override {}
    void ShowPage(shell::Page) override {}
    // Always answers false, so callers take the path for a publish that did not happen; the
    // request is still recorded.
    bool Publish(PublishKind kind) override {
        publishes.push_back(kind);
        return false;
    }

    std::vector<std::string> status;
    std::vector<PublishKind> publishes;  // each Publish asked for
};

// Records what a page asks of the other pages, as "name arg" lines in order, and answers from
// its fields.
class FakePages : public CPageRegistry {
public:
    void MarkScenePanel(ScenePanel panel) override {
        calls.push_back("mark " + std::to_string(static_cast<int>(panel)));
    }
    // Both logs the question and answers it from usedInPaths. RemoveFramesOfScene only logs, so a
    // path listed there still counts as used afterwards.
    bool IsSceneUsedInPaths(const std::string& path) override {
        calls.push_back("used " + path);
        for (const std::string& used : usedInPaths) {
            if (used == path) return true;
        }
        return false;
    }
    void RemoveFramesOfScene(const std::string& path) override {
        calls.push_back("frames " + path);
    }
    void FollowScenesInSlideshow() override { calls.push_back("follow slideshow"); }
    void AddLinkMapNode(const std::string& path) override { calls.push_back("node " + path); }
    void PurgeLinkMapNodes() override { calls.push_back("purge"); }
    // The getters leave no line in calls, so a test can compare the whole list without counting
    // queries.
    double GetCylinderTiltLimit(const std::string&) override { return tiltLimit; }
    double GetCylinderMaxFov(const std::string&) override { return maxFov; }
    void GetViewerAreaSize(int& width, int& height) override {
        width = viewerArea.first;
        height = viewerArea.second;
    }
    void GetViewerSize(int& width, int& height) override {
        width = viewerSize.first;
        height = viewerSize.second;
    }
    void SetShownScenePath(const std::string& path) override { calls.push_back("shown " + path); }
    // Stores the path as text, so the line stays readable after the scene itself is gone.
    void ForgetScene(const CScene& scene) override {
        calls.push_back("forget " + scene.GetImagePath());
    }
    void OnSceneKindChanged(const CScene& scene) override {
        calls.push_back("rekind " + scene.GetImagePath());
    }
    std::string GetMapImagePath() override { return mapImage; }

    // The calls whose line starts with the prefix.
    std::vector<std::string> Calls(const std::string& prefix) const {
        std::vector<std::string> matching;
        for (const std::string& call : calls) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. End the prefix with a space to match a whole word: "fo" would catch both
            // "forget" and "follow slideshow".
            if (call.rfind(prefix, 0) == 0) matching.push_back(call);
        }
        return matching;
    }

    std::vector<std::string> calls;
    std::vector<std::string> usedInPaths;
    double tiltLimit = 90;
    double maxFov = 150;
    std::pair<int, int> viewerArea{400, 300};
    std::pair<int, int> viewerSize{400, 300};
    std::string mapImage;
};

class FakeWindow : public CEditorWindow {
public:
    void Invalidate() override { ++invalidations; }
    void SetFocus() override { ++focusCount; }
    void MoveTo(int x, int y, int width, int height) override {
        // Rect takes edges, not a size: MoveTo(10, 20, 40, 30) is kept as {10, 20, 50, 50}.
        placement = platform::gfx::Rect{x, y, x + width, y + height};
    }
    void ShowTip(const std::string& text, int x, int y) override {
        // Shown and hidden tips share one list to keep their order: text "Hall" at 5, 6 becomes
        // "Hall@5,6", and hiding adds "hide".
        tips.push_back(text + "@" + std::to_string(x) + "," + std::to_string(y));
    }
    void HideTip() override { tips.push_back("hide"); }
    std::optional<platform::gfx::Point> GetCursorPos() const override { return cursorPos; }
    void SetCursor(unsigned cursorId) override { cursor = cursorId; }

    int invalidations = 0;
    int focusCount = 0;
    // Stays empty until the first MoveTo, which tells "never placed" from a placement at zero.
    std::optional<platform::gfx::Rect> placement;
    std::vector<std::string> tips;
    std::optional<platform::gfx::Point> cursorPos;
    std::optional<unsigned> cursor;
};

// The setters drop what they are given: the back colour reads as white and the back image as empty
// whatever was set. A snapshot is a single pixel.
class FakeCanvas : public CCanvasBase {
public:
    platform::gfx::Color GetBackColor() const override { return 0xFFFFFF; }
    void SetBackColor(platform::gfx::Color) override {}
    std::string GetBackImage() const override { return {}; }
    void SetBackImage(const std::string&) override {}
    void LoadBackground() override {}
    void ResetBackground() override {}
    platform::gfx::Bitmap Snapshot() override { return platform::gfx::Bitmap(1, 1, 0); }
};

// A figure kind that can be created and pasted; it logs its name for each properties fill and
// read-back into a log the test holds.
class TestFigure : public CElement {
public:
    // The log is borrowed and must outlive the figure; null turns logging off.
    TestFigure(std::string name, std::vector<std::string>* log)
        : m_name(std::move(name)),
          m_log(log) {}

    std::string GetDisplayName() const override { return m_name; }
    // The counter is shared by all figures in the process, including derived ones, and is never
    // reset. The number in "new3" therefore depends on what ran before, and a test should not
    // expect a fixed one.
    void InitNew() override { m_name = "new" + std::to_string(++s_created); }
    void FillProperties() override { Log("fill "); }
    void ApplyProperties() override { Log("apply "); }
    void OnMoveEnd() override { ++moveEnds; }
    std::unique_ptr<CFigure> CloneAt(int x, int y) const override {
        // The copy keeps the size and the log but takes the new position, and its name gains an
        // apostrophe: "a" becomes "a'", and a copy of that "a''". Its moveEnds starts at 0.
        auto copy = std::make_unique<TestFigure>(m_name + "'", m_log);
        copy->SetRect(x, y, GetWidth(), GetHeight());
        return copy;
    }
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override {
        // The new figure has the prototype's name until InitNew renames it, and a fixed size of 40
        // by 20.
        auto made = std::make_unique<TestFigure>(m_name, m_log);
        made->SetRect(x, y, 40, 20);
        return made;
    }

    int moveEnds = 0;

private:
    void Log(const char* what) {
        if (m_log) m_log->push_back(what + m_name);
    }

    static inline int s_created = 0;
    std::string m_name;
    std::vector<std::string>* m_log;
};

// Stands for a viewer skin control: the kind a skin holds at most once. It has no duplicate.
class ViewerLikeFigure : public TestFigure {
public:
    using TestFigure::TestFigure;
    // Passes null because there is no real control behind it: a visitor learns the kind from which
    // method is called and must not use the pointer.
    bool Accept(CElementVisitor& visitor) override { return visitor.VisitViewerControl(nullptr); }
    std::unique_ptr<CFigure> CloneAt(int, int) const override { return nullptr; }
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override {
        // Made without a log, so property calls on a created viewer figure leave no trace.
        auto made = std::make_unique<ViewerLikeFigure>("viewer", nullptr);
        made->SetRect(x, y, 40, 20);
        return made;
    }
};

// What a page owns for its canvas: the context's objects, the editor wired to a drawing, a
// window, a canvas and a surface figure.
class EditorHarness {
public:
    // Runs after all members are built, so the addresses handed over here belong to finished
    // objects.
    EditorHarness() {
        editor.SetDrawing(&drawing);
        editor.SetCanvas(&canvas);
        editor.SetSurface(&surface);
        editor.SetWindow(&window);
    }

    // Adds a figure with the rectangle on top of the drawing.
    TestFigure& AddFigure(const std::string& name, int left, int top, int width, int height) {
        auto figure = std::make_unique<TestFigure>(name, &log);
        figure->SetRect(left, top, width, height);
        // The drawing takes ownership, so the reference is good only while the figure stays in it.
        // The cast relies on Add returning the figure it was given.
        return static_cast<TestFigure&>(drawing.Add(std::move(figure)));
    }

    CPageContext Context() {
        // One viewer fills all three viewer slots, which works because it holds no state.
        return CPageContext(project, settings, tools, {&viewer, &viewer, &viewer}, boxes, shell,
                            pages);
    }

    platform::ui::ScriptedModalServices boxes;
    FakePages pages;
    CProject project;
    CProgramSettings settings;
    shell::CToolState tools;
    NullViewer viewer;
    FakeShell shell;
    // Declared before the drawing and the surface, so it is destroyed after the figures that hold
    // its address.
    std::vector<std::string> log;
    // Context() reads the members above while this one is being initialised, so those must stay
    // declared before the editor; C++ builds members in declaration order.
    CDrawingEditor editor{Context()};
    CFigureList drawing;
    FakeCanvas canvas;
    FakeWindow window;
    TestFigure surface{"surface", &log};
};

}  // namespace editortest
