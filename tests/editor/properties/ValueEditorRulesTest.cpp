// The rules of the grid's value dialogs without their windows: the action editor and the scene
// picker over a project of panoramas and flat pictures (two of them named alike), and the
// loading-screen editor's scale and conversions, and the view editor's opening and OK.
#include "core/ViewerRecords.h"
#include "editor/properties/editors/LoadingScreenLayout.h"
#include "editor/properties/editors/SceneChoice.h"
#include "editor/properties/editors/ViewEditorRules.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::gfx::Rect;

// Drives the rule classes behind the value dialogs directly: each test builds one from a grid
// row's fields, makes the choices a user would make, and compares what it shows and what Ok hands
// back. The fixture fills a project with four scenes, and gtest builds a fresh fixture for each
// TEST_F, so no change carries over between tests. A selection is an index into the filtered list
// the editor shows, not into the project. The layout and view rules need no project, so they use
// plain TEST cases.
class SceneProject : public ::testing::Test {
protected:
    // The expected indexes below rest on this order and these kinds. Kinds 0 and 1 are listed as
    // panoramas and kind 2 as flat pictures, so \\hall2.jpg is entry 1 among the panoramas but
    // entry 2 in the full list.
    SceneProject() {
        Add("\\hall.jpg", "Hall", 0);
        Add("\\plan.jpg", "Plan", 2);
        Add("\\hall2.jpg", "Hall", 1);
        Add("\\roof.jpg", "Roof", 2);
    }
    void Add(const std::string& path, const std::string& name, int kind) {
        auto scene = std::make_unique<CScene>();
        scene->SetImagePath(path);
        scene->SetName(name);
        scene->SetKind(kind);
        project.GetScenes().push_back(std::move(scene));
    }
    // Reduces entries to their paths, which are unique in this project while names are not, so one
    // comparison checks both the filter and the order.
    static std::vector<std::string> Paths(const std::vector<SceneEntry>& entries) {
        std::vector<std::string> paths;
        for (const SceneEntry& entry : entries) paths.push_back(entry.imagePath);
        return paths;
    }

    CProject project;
};

TEST_F(SceneProject, TheActionEditorOpensByActionAndTargetKind) {
    struct Case {
        ActionFields action;
        int checkedKind;
        bool webPanel;
        std::vector<std::string> listed;
        int selected;
        unsigned caption;
        int checkedTarget;
    };
    const std::vector<std::string> panoramas{"\\hall.jpg", "\\hall2.jpg"};
    const std::vector<std::string> flats{"\\plan.jpg", "\\roof.jpg"};
    // A stored path is looked up only in the list its action kind shows: \\plan.jpg exists but is
    // flat, so a panorama action on it selects -1, just like the missing \\gone.jpg. An empty path
    // selects entry 0 instead. Kind 5 checks no radio button and lists nothing, and its target 7
    // gives -1.
    const std::vector<Case> cases = {
        {{0, "\\hall2.jpg", "", 0}, 0, false, panoramas, 1, res::kStrActionPanoramaCaption, 0},
        {{1, "\\roof.jpg", "", 1}, 1, false, flats, 1, res::kStrActionFlatSceneCaption, 1},
        {{1, "", "", 2}, 1, false, flats, 0, res::kStrActionFlatSceneCaption, 2},
        {{0, "\\gone.jpg", "", 3}, 0, false, panoramas, -1, res::kStrActionPanoramaCaption, 3},
        {{0, "\\plan.jpg", "", 0}, 0, false, panoramas, -1, res::kStrActionPanoramaCaption, 0},
        {{2, "\\hall.jpg", "http://a", 3}, 2, true, {}, -1, 0, 3},
        {{5, "", "", 7}, CActionEditorCore::kNoKind, false, {}, -1, 0, -1},
    };
    for (const Case& c : cases) {
        // Every row runs the same assertions, so the trace is what tells which row failed.
        SCOPED_TRACE(std::to_string(c.action.actionKind) + " " + c.action.imagePath + " " +
                     std::to_string(c.action.targetKind));
        const CActionEditorCore editor(project, c.action);
        EXPECT_EQ(editor.GetCheckedKind(), c.checkedKind);
        EXPECT_EQ(editor.IsWebPanelShown(), c.webPanel);
        EXPECT_EQ(Paths(editor.GetEntries()), c.listed);
        EXPECT_EQ(editor.GetSelected(), c.selected);
        EXPECT_EQ(editor.GetCaption(), c.caption);
        EXPECT_EQ(editor.GetCheckedTarget(), c.checkedTarget);
        EXPECT_FALSE(editor.IsPreviewOn());
        EXPECT_EQ(editor.GetPreviewPath(), "") << "the preview is off at opening";
    }
}

TEST_F(SceneProject, SwitchingBetweenWebAndSceneKeepsTheOtherSidesFields) {
    CActionEditorCore web(project, {2, "", "http://old", 3});
    web.ChooseKind(1);
    EXPECT_FALSE(web.IsWebPanelShown());
    EXPECT_EQ(web.GetSelected(), 0) << "a radio button selects the first entry";
    // A scene action takes only the path from the dialog. The typed address and the checked frame
    // 1 are ignored, and the stored address and frame 3 come back.
    EXPECT_EQ(web.Ok("http://typed", 1), (ActionFields{1, "\\plan.jpg", "http://old", 3}));

    CActionEditorCore scene(project, {0, "\\hall.jpg", "", 0});
    scene.ChooseKind(2);
    EXPECT_EQ(scene.GetCaption(), res::kStrActionPanoramaCaption) << "the caption stays";
    // The reverse case: a web action takes the address and frame from the arguments and leaves the
    // scene path alone.
    EXPECT_EQ(scene.Ok("http://new", 2), (ActionFields{2, "\\hall.jpg", "http://new", 2}));
    EXPECT_EQ(scene.Ok("http://new", -1).targetKind, 0) << "no frame checked keeps the frame";
}

TEST_F(SceneProject, TwoScenesNamedAlikeArePreviewedAndHandedBackByTheirPlace) {
    CActionEditorCore editor(project, {0, "\\hall2.jpg", "", 0});
    ASSERT_EQ(editor.GetEntries().size(), 2u);
    // Proves the premise of the test: with equal names, a lookup by name would stop at entry 0 and
    // hand back \\hall.jpg.
    EXPECT_EQ(editor.GetEntries()[0].name, editor.GetEntries()[1].name);
    EXPECT_EQ(editor.GetSelected(), 1);
    editor.TogglePreview();
    EXPECT_EQ(editor.GetPreviewPath(), "\\hall2.jpg");
    EXPECT_EQ(editor.Ok("", 0).imagePath, "\\hall2.jpg");
    // The list has two entries, so 7 is out of range. Ok then gives an empty path, not the one the
    // editor was opened with.
    editor.Select(7);
    EXPECT_EQ(editor.GetPreviewPath(), "") << "no entry, no picture";
    EXPECT_EQ(editor.Ok("", 0), (ActionFields{0, "", "", 0}));

    CScenePickerCore picker(project, "\\hall2.jpg", SceneListKind::All);
    EXPECT_EQ(picker.GetSelected(), 2);
    EXPECT_EQ(picker.GetPreviewPath(), "\\hall2.jpg");
    EXPECT_EQ(picker.Ok(), "\\hall2.jpg");
}

TEST_F(SceneProject, TheScenePickerListsPanoramasOnlyWhenAskedAndKeepsAMissingTarget) {
    CScenePickerCore compass(project, "\\gone.jpg", SceneListKind::PanoramasOnly);
    EXPECT_EQ(Paths(compass.GetEntries()), (std::vector<std::string>{"\\hall.jpg", "\\hall2.jpg"}));
    EXPECT_EQ(compass.GetSelected(), -1);
    EXPECT_TRUE(compass.IsPreviewOn()) << "the preview is on at opening";
    // With nothing selected at opening, Ok returns the stored path, so confirming the dialog does
    // not wipe a target the list cannot show.
    EXPECT_EQ(compass.Ok(), "\\gone.jpg");

    CScenePickerCore all(project, "", SceneListKind::All);
    EXPECT_EQ(all.GetEntries().size(), 4u);
    EXPECT_EQ(all.GetSelected(), 0) << "an empty path selects the first";
    all.Select(3);
    // Turning the preview off empties only the preview path; the selection still decides what Ok
    // returns.
    all.TogglePreview();
    EXPECT_EQ(all.GetPreviewPath(), "");
    EXPECT_EQ(all.Ok(), "\\roof.jpg");

    CProject empty;
    CScenePickerCore none(empty, "", SceneListKind::All);
    EXPECT_EQ(none.GetSelected(), -1);
    EXPECT_EQ(none.Ok(), "");
    CActionEditorCore noScenes(empty, {0, "", "", 0});
    EXPECT_EQ(noScenes.Ok("", 0).imagePath, "");
}

TEST(LoadingScreenLayout, TheWindowShrinksToFitCentredAndTheBarComesBackAsItWent) {
    const Rect area{10, 20, 410, 320};  // 400 x 300
    struct Case {
        const char* name;
        platform::gfx::Size window;
        LoadingScreenFields bar;
        double scale;
        Rect canvas;
        Rect drawn;
    };
    // The scale is the smaller of the two fits, capped at 1, and the canvas is centred. For the
    // strip, 400 / 10000 gives 0.04 and its height of 0.4 is raised to one pixel, so the top is 20
    // + 299 / 2 = 169. The bar's height of 10 is drawn as 1, because the vertical factor follows
    // the real canvas, 1 / 10, and not the scale. Missing or negative sizes also get one pixel.
    const std::vector<Case> cases = {
        {"fits", {300, 200}, {"", 0, 30, 40, 100, 10}, 1, {60, 70, 360, 270}, {30, 40, 130, 50}},
        {"twice as large",
         {800, 600},
         {"", 0, 40, 300, 100, 10},
         0.5,
         {10, 20, 410, 320},
         {20, 150, 70, 155}},
        {"a strip", {10000, 10}, {"", 0, 0, 0, 10, 10}, 0.04, {10, 169, 410, 170}, {0, 0, 0, 1}},
        {"no width", {0, 300}, {"", 0, 5, 6, 7, 8}, 1, {209, 20, 210, 320}, {5, 6, 12, 14}},
        {"no height", {400, 0}, {"", 0, 5, 6, 7, 8}, 1, {10, 169, 410, 170}, {5, 6, 12, 14}},
        {"neither", {-5, 0}, {"", 0, 5, 6, 7, 8}, 1, {209, 169, 210, 170}, {5, 6, 12, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLoadingScreenLayout layout(area, c.window);
        EXPECT_DOUBLE_EQ(layout.GetScale(), c.scale);
        EXPECT_EQ(layout.GetCanvasRect(), c.canvas);
        // A plain canvas-to-window ratio would divide by zero in the rows without a width or
        // height.
        EXPECT_TRUE(std::isfinite(layout.GetFactorX()) && layout.GetFactorX() > 0);
        EXPECT_TRUE(std::isfinite(layout.GetFactorY()) && layout.GetFactorY() > 0);
        const Rect drawn = layout.OpenBar(c.bar);
        EXPECT_EQ(drawn, c.drawn);
        // Arithmetic alone cannot undo the drawing: in the strip row a width of 10 is drawn as 0.
        // The original values have to be remembered.
        EXPECT_EQ(layout.Ok(drawn), c.bar) << "an untouched bar comes back exactly";
    }
}

TEST(LoadingScreenLayout, OnlyTheValuesMovedOnTheCanvasAreConvertedBack) {
    CLoadingScreenLayout layout({0, 0, 400, 300}, {800, 600});
    // At scale 0.5 odd values lose their half: 41 is drawn at 20 and a width of 101 as 50.
    // Converting those back would give 40 and 100, which is the drift this test guards against.
    const Rect drawn = layout.OpenBar({"", 0, 41, 301, 101, 11});
    EXPECT_EQ(drawn, (Rect{20, 150, 70, 155}));
    // Moved 3 to the right: the left truncates back, the rest stays as it came.
    EXPECT_EQ(layout.Ok(drawn.Offset(3, 0)), (LoadingScreenFields{"", 0, 46, 301, 101, 11}));
    // Taller by one canvas pixel: only the height converts.
    const Rect taller{drawn.left, drawn.top, drawn.right, drawn.bottom + 1};
    // The drawn height goes from 5 to 6, and 6 / 0.5 is 12.
    EXPECT_EQ(layout.Ok(taller), (LoadingScreenFields{"", 0, 41, 301, 101, 12}));
}

TEST(ViewEditorRules, OkTruncatesThePanTowardZeroAndKeepsTheDirection) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        double pan;
        int truncated;
    };
    // Converting NaN or an out-of-range double to int is undefined in C++, so these rows require
    // NaN to become 0 and huge values to stop at the int limits.
    const std::vector<Case> cases = {
        {-45.7, -45}, {45.7, 45},    {-0.4, 0},
        {359.9, 359}, {-180, -180},  {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e12, kMax}, {-1e12, kMin}, {std::numeric_limits<double>::infinity(), kMax},
    };
    // The stored pan 10 and angle 90 match no expected result, so an Ok that returned the stored
    // values instead of its arguments would fail.
    const CViewEditorCore editor("\\map.png", {"\\compass.gif", 3, 4, 90, "\\hall.jpg", 10});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pan);
        EXPECT_EQ(CViewEditorCore::TruncatePan(c.pan), c.truncated);
        const ViewChoice chosen = editor.Ok(c.pan, 359.9f);
        EXPECT_EQ(chosen.pan, c.truncated);
        EXPECT_EQ(chosen.angle, 359.9f) << "the grid truncates the angle, not the editor";
    }
}

TEST(ViewEditorRules, TheDirectionDialogAndTheViewerOpenAtTheRowsValues) {
    const CViewEditorCore editor("\\map.png", {"\\compass.gif", 30, 40, 12.5f, "\\hall.jpg", -45});
    EXPECT_EQ(editor.GetDirectionSetup(),
              (DirectionSetup{"\\map.png", "\\compass.gif", 30, 40, 12.5f}));
    const CViewEditorCore noMap("", {"", 0, 0, 0, "", 0});
    EXPECT_EQ(noMap.GetDirectionSetup().mapImage, "");

    // While the map page fits its picture into the window it holds the compass scaled down: the
    // direction dialog, which shows the picture at its size, gets the compass's place on it.
    struct Scaled {
        float scale;
        int left, top;
        int x, y;
    };
    // Each held coordinate is divided by the scale: 131 / 0.655 is 200 and 7 / 0.5 is 14. A scale
    // of 0 must not be divided by, and the tiny scale pushes the result past int, where it stops
    // at the limits. The lowest int is written as a subtraction because 2147483648 does not fit an
    // int.
    const Scaled scaled[] = {
        {0.655f, 131, 524, 200, 800},
        {0.5f, 0, 7, 0, 14},
        {1.0f, 131, 524, 131, 524},
        {0.0f, 131, 524, 131, 524},  // no scale known: as held
        {1e-9f, 2000000000, -2000000000, 2147483647, -2147483647 - 1},
    };
    for (const Scaled& c : scaled) {
        const CViewEditorCore fitted("\\map.png", {"\\compass.gif", c.left, c.top, 0, "", 0},
                                     c.scale);
        const DirectionSetup setup = fitted.GetDirectionSetup();
        EXPECT_EQ(setup.x, c.x) << c.scale;
        EXPECT_EQ(setup.y, c.y) << c.scale;
    }

    // The scene keeps its own settings; only where the viewer starts changes.
    CViewerSceneInfo scene;
    scene.kind = 1;
    scene.initialPan = 100;
    scene.initialTilt = 7;
    scene.maxPan = 120;
    scene.viewerOption = 2;
    // Only the initial pan is overwritten, with the row's -45; the distinct values set above show
    // that each other field is left alone.
    editor.AdjustScene(scene);
    EXPECT_EQ(scene.initialPan, -45);
    EXPECT_EQ(scene.initialTilt, 7);
    EXPECT_EQ(scene.maxPan, 120);
    EXPECT_EQ(scene.kind, 1);
    EXPECT_EQ(scene.viewerOption, 2);
}

}  // namespace
