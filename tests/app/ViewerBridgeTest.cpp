#include "app/ViewerBridge.h"

#include "app/CStatusFormatter.h"
#include "core/ViewerRecords.h"
#include "model/figure/CElement.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "viewer/CPanoViewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TestHotspot : public CElement {
public:
    explicit TestHotspot(std::string hint) : m_hint(std::move(hint)) {}
    const std::string& Hint() const { return m_hint; }

private:
    std::string m_hint;
};

std::string HintOf(const CFigure& f) { return static_cast<const TestHotspot&>(f).Hint(); }

CScene& AddScene(CProject& project, const std::string& path) {
    auto scene = std::make_unique<CScene>();
    scene->SetImagePath(path);
    CScene& ref = *scene;
    project.GetScenes().push_back(std::move(scene));
    return ref;
}

void AddHotspot(CScene& scene, platform::gfx::Rect bounds, std::string hint) {
    auto figure = std::make_unique<TestHotspot>(std::move(hint));
    figure->SetRect(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    scene.GetHotspots().Add(std::move(figure));
}

// A real viewer on scripted surfaces, showing pictures that exist.
struct ViewerOnSurface {
    ViewerOnSurface() { viewer.Create(nullptr, {0, 0, 64, 48}); }
    platform::ui::ScriptedSurfaces surfaces;
    platform::ui::ScopedSurfaceServices installSurfaces{surfaces};
    platform::ui::ScriptedModalServices boxes;
    platform::ui::ScopedModalServices installBoxes{boxes};
    CPanoViewer viewer;
};

const std::string kPicture = platform::fs::FromNative(BV_FIXTURES_DIR "/viewer/sphere_64x32.bmp");
const std::string kOtherPicture =
    platform::fs::FromNative(BV_FIXTURES_DIR "/viewer/four_by_two.bmp");

struct TruncationCase {
    const char* name;
    float value;
    int expected;
};

class Truncation : public ::testing::TestWithParam<TruncationCase> {};

TEST_P(Truncation, EveryViewValueTruncatesTowardZero) {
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
    const auto info = shell::BuildViewerSceneInfo(scene, std::nullopt, HintOf);
    for (int v : {info->initialPan, info->initialTilt, info->initialFov, info->maxPan, info->minPan,
                  info->maxTilt, info->minTilt, info->maxFov, info->minFov}) {
        EXPECT_EQ(v, c.expected);
    }
}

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
    AddHotspot(scene, {100, 50, 122, 72}, "door");    // 22 x 22
    AddHotspot(scene, {100, 50, 123, 73}, "window");  // 23 x 23: halves truncate
    AddHotspot(scene, {10, 20, 15, 27}, "");          // 5 x 7
    ViewerOnSurface shown;
    CPanoViewer& viewer = shown.viewer;
    int unscaled = 0;
    int rescaled = 0;
    const shell::CanvasScaling canvas{[&] { ++unscaled; },
                                      [&] {
                                          EXPECT_EQ(unscaled, 1);
                                          ++rescaled;
                                      }};
    ASSERT_TRUE(shell::ShowSceneInViewer(project, kPicture, viewer, canvas, std::nullopt, HintOf));
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(rescaled, 1);
    EXPECT_EQ(viewer.GetScenePath(), kPicture);
    ASSERT_NE(viewer.GetCurrentScene(), nullptr);
    const auto& marks = viewer.GetCurrentScene()->GetHotspots();
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].x, 111);
    EXPECT_EQ(marks[0].y, 61);
    EXPECT_EQ(marks[0].text, "door");
    EXPECT_EQ(marks[1].x, 111);
    EXPECT_EQ(marks[1].y, 61);
    EXPECT_EQ(marks[2].x, 12);
    EXPECT_EQ(marks[2].y, 23);
    const auto info = shell::BuildViewerSceneInfo(scene, std::nullopt, HintOf);
    EXPECT_EQ(info->kind, 1);
    EXPECT_EQ(info->loadingMode, 2);
    EXPECT_EQ(info->viewerOption, 1);
    EXPECT_EQ(info->speed, 35);
}

TEST(ViewerBridge, SceneWithoutHotspotsHasNoMarks) {
    CProject project;
    AddScene(project, kPicture);
    ViewerOnSurface shown;
    CPanoViewer& viewer = shown.viewer;
    ASSERT_TRUE(shell::ShowSceneInViewer(project, kPicture, viewer, {}, std::nullopt, HintOf));
    ASSERT_NE(viewer.GetCurrentScene(), nullptr);
    EXPECT_TRUE(viewer.GetCurrentScene()->GetHotspots().empty());
}

TEST(ViewerBridge, UnknownPathLeavesViewerAsItWas) {
    CProject project;
    AddScene(project, kPicture).SetInitialPan(30);
    ViewerOnSurface shown;
    CPanoViewer& viewer = shown.viewer;
    ASSERT_TRUE(shell::ShowSceneInViewer(project, kPicture, viewer, {}, std::nullopt, HintOf));
    int unscaled = 0;
    EXPECT_FALSE(shell::ShowSceneInViewer(project, kOtherPicture, viewer,
                                          {[&] { ++unscaled; }, nullptr}, std::nullopt, HintOf));
    EXPECT_EQ(unscaled, 0);
    EXPECT_EQ(viewer.GetScenePath(), kPicture);
    EXPECT_NEAR(viewer.GetPan(), 30, 1e-3);
}

TEST(ViewerBridge, ViewEditorPassesItsOwnInitialPan) {
    CProject project;
    AddScene(project, kPicture).SetInitialPan(45.7f);
    ViewerOnSurface shown;
    CPanoViewer& viewer = shown.viewer;
    ASSERT_TRUE(shell::ShowSceneInViewer(project, kPicture, viewer, {}, -120, HintOf));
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
        platform::fs::FromNative(BV_PROGRAM_DIR "/language/English.dll")));
    std::vector<std::string> pane;
    CStatusFormatter status([&](const std::string& text) { pane.push_back(text); });
    ViewerOnSurface shown;
    CPanoViewer& viewer = shown.viewer;
    viewer.SetStatusListener(&status);
    ASSERT_TRUE(shell::ShowSceneInViewer(project, kPicture, viewer, {}, std::nullopt, HintOf));
    ASSERT_EQ(pane.size(), 1u);
    EXPECT_EQ(pane[0], "Pan:30,Tilt:0,Fov:100");
    platform::resources::SetCurrentResourceLibrary(nullptr);
}

}  // namespace
