#include "app/ViewerBridge.h"

#include "app/CPanoViewer.h"
#include "app/CStatusFormatter.h"
#include "core/ViewerRecords.h"
#include "model/figure/CElement.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "project/CProject.h"
#include "project/CScene.h"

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
    CScene& scene = AddScene(project, "\\p\\a.jpg");
    scene.SetKind(1);
    scene.SetLoadingMode(2);
    scene.SetViewerOption(1);
    scene.SetSpeed(35);
    AddHotspot(scene, {100, 50, 122, 72}, "door");    // 22 x 22
    AddHotspot(scene, {100, 50, 123, 73}, "window");  // 23 x 23: halves truncate
    AddHotspot(scene, {10, 20, 15, 27}, "");          // 5 x 7
    CPanoViewer viewer;
    int unscaled = 0;
    int rescaled = 0;
    const shell::CanvasScaling canvas{[&] { ++unscaled; },
                                      [&] {
                                          EXPECT_EQ(unscaled, 1);
                                          ++rescaled;
                                      }};
    ASSERT_TRUE(
        shell::ShowSceneInViewer(project, "\\p\\a.jpg", viewer, canvas, std::nullopt, HintOf));
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(rescaled, 1);
    EXPECT_EQ(viewer.GetScenePath(), "\\p\\a.jpg");
    const auto& marks = viewer.Marks();
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].x, 111);
    EXPECT_EQ(marks[0].y, 61);
    EXPECT_EQ(marks[0].label, "door");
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
    AddScene(project, "\\p\\a.jpg");
    CPanoViewer viewer;
    ASSERT_TRUE(shell::ShowSceneInViewer(project, "\\p\\a.jpg", viewer, {}, std::nullopt, HintOf));
    EXPECT_TRUE(viewer.Marks().empty());
}

TEST(ViewerBridge, UnknownPathLeavesViewerAsItWas) {
    CProject project;
    AddScene(project, "\\p\\a.jpg").SetInitialPan(30);
    CPanoViewer viewer;
    ASSERT_TRUE(shell::ShowSceneInViewer(project, "\\p\\a.jpg", viewer, {}, std::nullopt, HintOf));
    int unscaled = 0;
    EXPECT_FALSE(shell::ShowSceneInViewer(project, "\\p\\b.jpg", viewer,
                                          {[&] { ++unscaled; }, nullptr}, std::nullopt, HintOf));
    EXPECT_EQ(unscaled, 0);
    EXPECT_EQ(viewer.GetScenePath(), "\\p\\a.jpg");
    EXPECT_EQ(viewer.GetPan(), 30);
}

TEST(ViewerBridge, ViewEditorPassesItsOwnInitialPan) {
    CProject project;
    AddScene(project, "\\p\\a.jpg").SetInitialPan(45.7f);
    CPanoViewer viewer;
    ASSERT_TRUE(shell::ShowSceneInViewer(project, "\\p\\a.jpg", viewer, {}, -120, HintOf));
    EXPECT_EQ(viewer.GetPan(), -120);
}

TEST(ViewerBridge, ShownViewReachesTheStatusPane) {
    CProject project;
    CScene& scene = AddScene(project, "\\p\\a.jpg");
    scene.SetInitialPan(30.4f);
    scene.SetInitialTilt(-5.2f);
    scene.SetInitialFov(100.0f);
    // The labels come from the program folder's English library.
    platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
        platform::fs::FromNative(BV_PROGRAM_DIR "/language/English.dll")));
    std::vector<std::string> pane;
    CStatusFormatter status([&](const std::string& text) { pane.push_back(text); });
    CPanoViewer viewer;
    viewer.SetStatusListener(&status);
    ASSERT_TRUE(shell::ShowSceneInViewer(project, "\\p\\a.jpg", viewer, {}, std::nullopt, HintOf));
    ASSERT_EQ(pane.size(), 1u);
    EXPECT_EQ(pane[0], "Pan:30,Tilt:-5,Fov:100");
    platform::resources::SetCurrentResourceLibrary(nullptr);
}

}  // namespace
