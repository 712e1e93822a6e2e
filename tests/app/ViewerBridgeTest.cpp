/*
 * Checks how a project's scene reaches the panorama viewer: the scene is looked up by picture
 * path, turned into a record of whole numbers and labelled hotspot marks, optionally changed by
 * the caller, and then shown. Helpers build scenes and hotspots, install the element services that
 * let a hotspot find its target scene, and run a real viewer on scripted surfaces. The services
 * and surfaces are installed by scoped objects, so they must be in place before the code that uses
 * them and outlive it. Some tests inspect the built record directly, others what the viewer ends
 * up holding.
 */
#include "app/ViewerBridge.h"

#include "app/CAppElementServices.h"
#include "app/CStatusFormatter.h"
#include "core/CProgramSettings.h"
#include "core/ViewerRecords.h"
#include "model/CElementServices.h"
#include "model/figure/CElement.h"
#include "model/hotspot/CSceneHotspot.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "tests/support/TestPaths.h"
#include "viewer/CPanoViewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CScene& AddScene(CProject& project, const std::string& path) {
    auto scene = std::make_unique<CScene>();
    scene->SetImagePath(path);
    // The reference is taken before the move because the pointer is empty afterwards. The scene
    // itself stays where it was allocated, so the reference remains good for as long as the
    // project keeps the scene.
    CScene& ref = *scene;
    project.GetScenes().push_back(std::move(scene));
    return ref;
}

// Places a hotspot on the scene, as the hotspot page or the reader would.
template <class Hotspot>
Hotspot& AddHotspot(CScene& scene, platform::gfx::Rect bounds) {
    // SetRect takes a position and a size, not two corners, so {100, 50, 122, 72} is passed on as
    // 100, 50, 22, 22. The reference is again taken before ownership passes to the scene.
    auto figure = std::make_unique<Hotspot>();
    figure->SetRect(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    Hotspot& added = *figure;
    scene.GetHotspots().Add(std::move(figure));
    return added;
}

// The shell's element services over the project, as the application installs them.
struct InstalledServices {
    explicit InstalledServices(CProject& project) : services(project, settings) {}
    // Members are built in the order they are declared: the settings come first because the
    // services are constructed with them, and the installation comes last, so it is undone before
    // the services it points to are destroyed.
    CProgramSettings settings;
    shell::CAppElementServices services;
    ScopedElementServices install{services};
};

// A real viewer on scripted surfaces, showing pictures that exist.
struct ViewerOnSurface {
    // The body runs after all members exist, so the scripted surfaces are already installed when
    // the viewer creates its window.
    ViewerOnSurface() { viewer.Create(nullptr, {0, 0, 64, 48}); }
    platform::ui::ScriptedSurfaces surfaces;
    platform::ui::ScopedSurfaceServices installSurfaces{surfaces};
    platform::ui::ScriptedModalServices boxes;
    platform::ui::ScopedModalServices installBoxes{boxes};
    // Declared last so that it is destroyed first, while the surfaces and boxes it may still use
    // are installed.
    CPanoViewer viewer;
};

const std::string kPicture =
    platform::fs::FromNative(bvtest::FixturesDir() + "/viewer/sphere_64x32.bmp");
const std::string kOtherPicture =
    platform::fs::FromNative(bvtest::FixturesDir() + "/viewer/four_by_two.bmp");

struct TruncationCase {
    const char* name;
    float value;
    int expected;
};

class Truncation : public ::testing::TestWithParam<TruncationCase> {};

TEST_P(Truncation, EveryViewValueTruncatesTowardZero) {
    // One value goes into all nine view settings, so a single field that rounded instead of
    // truncating would show up in every row with a telling fraction.
    const TruncationCase& c = GetParam();
    CScene scene;
    scene.SetImagePath("\\p\\a.jpg");
    scene.SetInitialPan(c.value);
    scene.SetInitialTilt(c.value);
    scene.SetInitialFov(c.value);
    scene.SetMaxPan(c.value);
    scene.SetMinPan(c.value);
    scene.SetMaxTilt(c.value);
    scene.SetMinTilt(c.value);
    scene.SetMaxFov(c.value);
    scene.SetMinFov(c.value);
    const auto info = shell::BuildViewerSceneInfo(scene, std::nullopt, shell::HotspotTargetLabel);
    for (int v : {info->initialPan, info->initialTilt, info->initialFov, info->maxPan, info->minPan,
                  info->maxTilt, info->minTilt, info->maxFov, info->minFov}) {
        EXPECT_EQ(v, c.expected);
    }
}

// The fractions tell truncation from its neighbours: 100.9 would round to 101, and -89.6 would
// become -90 by rounding or by floor. -0.5 must give 0, where floor would give -1.
INSTANTIATE_TEST_SUITE_P(Rows, Truncation,
                         ::testing::Values(TruncationCase{"positive_fraction", 45.7f, 45},
                                           TruncationCase{"negative_fraction", -89.6f, -89},
                                           TruncationCase{"below_one_half", 100.9f, 100},
                                           TruncationCase{"small_negative", -0.5f, 0},
                                           TruncationCase{"near_minus_180", -179.9f, -179},
                                           TruncationCase{"whole", 150.0f, 150}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewerBridge, CopiesSceneFieldsAndMarksHotspotCentres) {
    CProject project;
    CScene& scene = AddScene(project, kPicture);
    scene.SetKind(1);
    scene.SetLoadingMode(2);
    scene.SetViewerOption(1);
    scene.SetSpeed(35);
    scene.SetName("Hall");
    // Installed before the hotspots are added and kept to the end of the test, since the image
    // hotspot's label is found through the project's scenes.
    InstalledServices services(project);
    // The mark sits at the corner plus half the size: 100 + 22 / 2 = 111 and 50 + 11 = 61.
    AddHotspot<CSceneUrlHotspot>(scene, {100, 50, 122, 72}).SetHint("door");  // 22 x 22
    // With an odd size the half is cut, 23 / 2 = 11, so this mark lands on the same 111, 61 as the
    // one before.
    AddHotspot<CSceneImageHotspot>(scene, {100, 50, 123, 73})                 // 23 x 23: halves
        .SetImage(kPicture);                                                  // truncate
    // Here 10 + 5 / 2 = 12 and 20 + 7 / 2 = 23. Without a hint, a sound is labelled with its file
    // name only, not the folder.
    AddHotspot<CSceneSoundHotspot>(scene, {10, 20, 15, 27})                   // 5 x 7
        .SetSoundFile("\\tour\\audio\\bell.au");
    ViewerOnSurface shown;
    CPanoViewer& viewer = shown.viewer;
    int unscaled = 0;
    int rescaled = 0;
    // The canvas must be unscaled first and rescaled afterwards, once each. The check inside the
    // second callback proves the order, which the two counters alone could not.
    const shell::CanvasScaling canvas{[&] { ++unscaled; },
                                      [&] {
                                          EXPECT_EQ(unscaled, 1);
                                          ++rescaled;
                                      }};
    ASSERT_TRUE(
        shell::ShowSceneInViewer(project, kPicture, viewer, canvas, {}, shell::HotspotTargetLabel));
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(rescaled, 1);
    EXPECT_EQ(viewer.GetScenePath(), kPicture);
    // Fatal, because the next line dereferences the scene.
    ASSERT_NE(viewer.GetCurrentScene(), nullptr);
    const auto& marks = viewer.GetCurrentScene()->GetHotspots();
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].x, 111);
    EXPECT_EQ(marks[0].y, 61);
    EXPECT_EQ(marks[0].text, "door");
    EXPECT_EQ(marks[1].x, 111);
    EXPECT_EQ(marks[1].y, 61);
    EXPECT_EQ(marks[1].text, "Hall");  // no hint: the target scene's name
    EXPECT_EQ(marks[2].x, 12);
    EXPECT_EQ(marks[2].y, 23);
    EXPECT_EQ(marks[2].text, "bell.au");
    const auto info = shell::BuildViewerSceneInfo(scene, std::nullopt, shell::HotspotTargetLabel);
    EXPECT_EQ(info->kind, 1);
    EXPECT_EQ(info->loadingMode, 2);
    EXPECT_EQ(info->viewerOption, 1);
    EXPECT_EQ(info->speed, 35);
}

// Works on the built record alone, without a viewer. Without a hint the label comes from the
// target: the tour path, the address, or the name of the scene that owns the picture. A hint
// replaces the target text, as the fourth hotspot shows with the same tour path as the first.
TEST(ViewerBridge, MarksAreLabelledWithTheTargetTextOfEachKind) {
    CProject project;
    CScene& scene = AddScene(project, kPicture);
    InstalledServices services(project);
    AddHotspot<CSceneTourHotspot>(scene, {1, 1, 23, 23}).SetTourPath("Garden path");
    AddHotspot<CSceneUrlHotspot>(scene, {1, 1, 23, 23}).SetHref("http://example.com/");
    AddHotspot<CSceneImageHotspot>(scene, {1, 1, 23, 23}).SetImage("\\gone.jpg");
    auto& hinted = AddHotspot<CSceneTourHotspot>(scene, {1, 1, 23, 23});
    hinted.SetTourPath("Garden path");
    hinted.SetHint("Walk");
    const auto info = shell::BuildViewerSceneInfo(scene, std::nullopt, shell::HotspotTargetLabel);
    ASSERT_EQ(info->hotspots.size(), 4u);
    EXPECT_EQ(info->hotspots[0]->label, "Garden path");
    EXPECT_EQ(info->hotspots[1]->label, "http://example.com/");
    EXPECT_EQ(info->hotspots[2]->label, "");  // a scene no longer in the project
    EXPECT_EQ(info->hotspots[3]->label, "Walk");

    // A figure that is no hotspot carries no label.
    class Plain : public CElement {};
    EXPECT_EQ(shell::HotspotTargetLabel(Plain()), "");
}

TEST(ViewerBridge, SceneWithoutHotspotsHasNoMarks) {
    CProject project;
    AddScene(project, kPicture);
    ViewerOnSurface shown;
    CPanoViewer& viewer = shown.viewer;
    // Both the canvas callbacks and the adjust step are left empty here, which the bridge has to
    // accept.
    ASSERT_TRUE(
        shell::ShowSceneInViewer(project, kPicture, viewer, {}, {}, shell::HotspotTargetLabel));
    ASSERT_NE(viewer.GetCurrentScene(), nullptr);
    EXPECT_TRUE(viewer.GetCurrentScene()->GetHotspots().empty());
}

TEST(ViewerBridge, UnknownPathLeavesViewerAsItWas) {
    CProject project;
    AddScene(project, kPicture).SetInitialPan(30);
    ViewerOnSurface shown;
    CPanoViewer& viewer = shown.viewer;
    // A first scene is shown so that there is a state to preserve; pan 30 makes a reset to 0
    // noticeable.
    ASSERT_TRUE(
        shell::ShowSceneInViewer(project, kPicture, viewer, {}, {}, shell::HotspotTargetLabel));
    int unscaled = 0;
    int adjusted = 0;
    // The second picture exists on disk but belongs to no scene of the project. The lookup has to
    // fail before the canvas is touched or the adjust step runs, hence both counters stay at 0.
    EXPECT_FALSE(shell::ShowSceneInViewer(
        project, kOtherPicture, viewer, {[&] { ++unscaled; }, nullptr},
        [&](CViewerSceneInfo&) { ++adjusted; }, shell::HotspotTargetLabel));
    EXPECT_EQ(unscaled, 0);
    EXPECT_EQ(adjusted, 0);
    EXPECT_EQ(viewer.GetScenePath(), kPicture);
    EXPECT_NEAR(viewer.GetPan(), 30, 1e-3);
}

// The caller's step sees the finished record, after the canvas went back to the window, and
// what it writes is what the viewer shows.
TEST(ViewerBridge, AdjustStepOverwritesTheBuiltRecord) {
    CProject project;
    AddScene(project, kPicture).SetInitialPan(45.7f);
    ViewerOnSurface shown;
    CPanoViewer& viewer = shown.viewer;
    int rescaled = 0;
    // Only the rescale callback is given; an empty one beside it is simply skipped.
    const shell::CanvasScaling canvas{nullptr, [&] { ++rescaled; }};
    ASSERT_TRUE(shell::ShowSceneInViewer(
        project, kPicture, viewer, canvas,
        [&](CViewerSceneInfo& info) {
            EXPECT_EQ(rescaled, 1);
            // The step receives the already truncated whole number, 45 from 45.7, and its change
            // to -120 is made in place through the reference.
            EXPECT_EQ(info.initialPan, 45);
            info.initialPan = -120;
        },
        shell::HotspotTargetLabel));
    EXPECT_NEAR(viewer.GetPan(), -120, 1e-3);
}

TEST(ViewerBridge, ShownViewReachesTheStatusPane) {
    CProject project;
    CScene& scene = AddScene(project, kPicture);
    scene.SetInitialPan(30.4f);
    scene.SetInitialTilt(0.4f);
    scene.SetInitialFov(100.0f);
    // The labels come from the program folder's English library.
    platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
        platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
    std::vector<std::string> pane;
    // Declared before the viewer, so it is destroyed after it; the viewer is handed only a pointer
    // to this listener.
    CStatusFormatter status([&](const std::string& text) { pane.push_back(text); });
    ViewerOnSurface shown;
    CPanoViewer& viewer = shown.viewer;
    // Set before the scene is shown, so that the view set by showing it is reported.
    viewer.SetStatusListener(&status);
    ASSERT_TRUE(
        shell::ShowSceneInViewer(project, kPicture, viewer, {}, {}, shell::HotspotTargetLabel));
    // Showing a scene must report once, with the finished view, and not once for each of pan, tilt
    // and field of view.
    ASSERT_EQ(pane.size(), 1u);
    EXPECT_EQ(pane[0], "Pan:30,Tilt:0,Fov:100");
    platform::resources::SetCurrentResourceLibrary(nullptr);
}

}  // namespace
