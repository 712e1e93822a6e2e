/*
 * Builds a tour-path page for one test and records what the page sends out. The fixture creates
 * the core over the recording ports, then points the element services back at it, so that figures
 * which call the services reach the page under test. Tests put frames straight into the project's
 * list or drive the editors, then read the ports, the viewers and the property window. The column
 * width and row height are globals that the fixture sets before a test and puts back after it.
 */
#pragma once
// The tour-path page's core over fakes: ports that record the bars, the time text, the buttons,
// the menus asked for and the rows handed to a viewer; a path viewer that records what it is
// told and answers a scene and a view; element services that reach the core as the shell's do;
// scripted boxes and popups; and the English library for the names.

#include "core/CViewerBase.h"
#include "editor/framework/ScrollFunctions.h"
#include "editor/pages/path/CPathPageCore.h"
#include "editor/properties/CPropertyWndCore.h"
#include "model/CFigureList.h"
#include "model/tourpath/CFrameFigure.h"
#include "model/tourpath/CPathIconElement.h"
#include "model/tourpath/CTimeMarker.h"
#include "model/tourpath/GridGeometry.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/model/support/FakeElementServices.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pathtest {

// Bars, time text and buttons keep just the last value told, while menu requests and loads pile up
// in call order, so a test can count them or clear them between steps.
class RecordingPorts : public CPathPagePorts {
public:
    void SetHScrollBar(int range, int position) override { hBar = {range, position}; }
    void SetVScrollBar(int range, bool enabled) override { vBar = {range, enabled}; }
    void SetMarkerTimeText(const std::string& text) override { markerTime = text; }
    void EnableButtons(const PathButtonStates& states) override { buttons = states; }
    std::vector<platform::ui::MenuItem> LoadMenu(unsigned menuId) override {
        menusAsked.push_back(menuId);
        std::vector<platform::ui::MenuItem> items;
        // Items get the same text and flags, so a difference in enabled state that a test sees
        // comes from the page. An id missing from the map gives an empty menu.
        for (int id : menus[menuId]) items.push_back({id, "item", true, false});
        return items;
    }
    void LoadPathIntoViewer(int rowTop, CViewerBase& viewer) override {
        loads.emplace_back(rowTop, &viewer);
    }

    // Starts at -1 so that a bar nobody has set differs from one set to 0.
    std::pair<int, int> hBar{-1, -1};
    std::pair<int, bool> vBar{-1, false};
    std::string markerTime;
    PathButtonStates buttons;
    std::vector<unsigned> menusAsked;
    std::vector<std::pair<int, CViewerBase*>> loads;
    // The menus as the language library has them.
    std::map<unsigned, std::vector<int>> menus{
        {res::kFrameMenuTemplate,
         {cmd::kCanvasNewItem, cmd::kCanvasDeleteItem, cmd::kCanvasCut, cmd::kCanvasCopy,
          cmd::kCanvasPaste}},
        {res::kPathMenuTemplate,
         {cmd::kCanvasNewItem, cmd::kCanvasDeleteItem, cmd::kCanvasCopy, cmd::kCanvasPaste}},
        {res::kScaleMenuTemplate,
         {cmd::kPathScaleSmall, cmd::kPathScaleMedium, cmd::kPathScaleLarge,
          cmd::kPathScaleThumbnails}},
    };
};

class RecordingViewer : public editortest::NullViewer {
public:
    double GetPan() const override { return pan; }
    double GetTilt() const override { return tilt; }
    double GetFov() const override { return fov; }
    std::string GetScenePath() const override { return scene; }
    void PlayPath() override { ++plays; }
    void GoToPathTime(int seconds) override { times.push_back(seconds); }

    std::string scene = "\\tour\\hall.jpg";
    // The fractions show how a value is made whole: 35.7 is 35 when cut off and 36 when rounded.
    double pan = 35.7;
    double tilt = -12.2;
    double fov = 70;
    int plays = 0;
    std::vector<int> times;
};

// The shell's forwarding of the tour-path calls, over the project's lists.
class PathServices : public modeltest::FakeElementServices {
public:
    explicit PathServices(CProject& project) : m_project(&project) {}
    CFigureList& GetPaths() override { return m_project->GetPaths(); }
    CFigureList& GetFrames() override { return m_project->GetFrames(); }
    CTimeMarker* GetTimeMarker() override { return core ? core->GetTimeMarker() : nullptr; }
    CDrawingEditorBase* GetFrameGridEditor() override {
        return core ? &core->GetFrameGridEditor() : nullptr;
    }
    CDrawingEditorBase* GetPathListEditor() override {
        return core ? &core->GetPathListEditor() : nullptr;
    }
    void RefreshPathListNames() override {
        if (core) core->RefreshPathListNames();
    }
    int GetVisibleLeft() const override { return core ? core->GetVisibleLeft() : 0; }
    int GetVisibleRight() const override { return core ? core->GetVisibleRight() : 0; }
    void EnsureTimelineWidth(int x) override {
        if (core) core->EnsureTimelineWidth(x);
    }
    void ShowMarkerTime(int x) override {
        if (core) core->ShowMarkerTime(x);
    }
    void SetRulerMarkerPos(int x) override {
        if (core) core->SetRulerMarkerPos(x);
    }

    // Not owned, and null until SetUp has built the core; calls that come earlier get null or 0,
    // or do nothing.
    CPathPageCore* core = nullptr;

private:
    CProject* m_project;
};

// A 600 x 120 grid pane, a 600 x 23 ruler pane and a 121 x 120 path list pane (rows 120 wide).
inline PathPaneLayout SmallLayout() {
    PathPaneLayout layout;
    // At a 10-pixel column and a 20-pixel row this shows 60 columns and 6 rows.
    layout.gridPane = {600, 120};
    layout.rulerPane = {600, 23};
    layout.ruler = {0, 0, 600, 23};
    layout.pathListPane = {121, 120};
    layout.pathList = {0, 0, 121, 120};
    return layout;
}

// A page of the small layout at the start scale, with the slide-show row selected.
class PathPageTest : public ::testing::Test {
protected:
    PathPageTest() {
        // Frames take their place and size from these, so they are set before the core or a figure
        // exists. With 10 and 20, column 2 of row 1 starts at x 20, y 20.
        g_TimeStep = 10;
        g_RowHeight = 20;
        CFrameFigure::SetShowThumbnails(false);
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
        services.renderThumbnails = false;
    }
    ~PathPageTest() override {
        // The core goes first, while the globals and the library are still as it knew them; left
        // to member destruction, it would go after the lines below.
        core.reset();
        // Scale commands change the globals for the whole process, so the next test would inherit
        // them.
        g_TimeStep = 10;
        g_RowHeight = 20;
        CFrameFigure::SetShowThumbnails(false);
        platform::resources::SetCurrentResourceLibrary(nullptr);
    }
    void SetUp() override {
        core = std::make_unique<CPathPageCore>(Context(), ports, SmallLayout());
        // Set before Initialize, like the property window, so that what Initialize does through
        // either finds it in place.
        services.core = core.get();
        core->SetPropertyWnd(&properties);
        core->Initialize();
    }

    CPageContext Context() {
        // The first two viewers are one recorder, so a test can tell only the third from them.
        return CPageContext(project, settings, tools, {&viewer, &viewer, &thumbnails}, boxes, shell,
                            pages);
    }
    CFigureList& Frames() { return project.GetFrames(); }
    CFigureList& Paths() { return project.GetPaths(); }
    // Row 0 is the slide show; higher rows exist once a test has called NewPath or pasted a path.
    // The cast is unchecked.
    CPathIconElement& Row(int row) { return static_cast<CPathIconElement&>(*Paths().GetAt(row)); }
    // A frame of row `row` in column `column`, of the scene.
    CFrameFigure& AddFrame(int row, int column, const std::string& scene = "\\tour\\hall.jpg") {
        auto frame = std::make_unique<CFrameFigure>(column * g_TimeStep, row * g_RowHeight,
                                                    g_TimeStep, g_RowHeight);
        frame->SetSceneFile(scene);
        // The list owns the frame; the reference lasts until the frame leaves it.
        return static_cast<CFrameFigure&>(Frames().Add(std::move(frame)));
    }
    // The columns of row `row`'s frames in frame-list order.
    std::vector<int> Columns(int row) {
        std::vector<int> columns;
        // Index 0 holds the time marker, which is no frame.
        for (int i = 1; i < Frames().GetCount(); ++i) {
            const CFigure* frame = Frames().GetAt(i);
            if (frame->GetTop() == row * g_RowHeight)
                columns.push_back(frame->GetLeft() / g_TimeStep);
        }
        return columns;
    }
    void SelectRow(int row) {
        core->GetPathListTool().Select(&Row(row));
        core->GetPathListTool().OnSelectionChanged();
    }
    CFrameGridEditor& Grid() { return core->GetFrameGridEditor(); }
    CPathListEditor& List() { return core->GetPathListEditor(); }

    CProject project;
    CProgramSettings settings;
    shell::CToolState tools;
    platform::ui::ScriptedModalServices boxes;
    editortest::FakeShell shell;
    editortest::FakePages pages;
    RecordingViewer viewer;
    RecordingViewer thumbnails;
    RecordingPorts ports;
    // Declaration order matters here: the services need the project, the installer needs the
    // services, and the core comes last.
    PathServices services{project};
    ScopedElementServices installed{services};
    CPropertyWndCore properties;
    std::unique_ptr<CPathPageCore> core;
};

}  // namespace pathtest
