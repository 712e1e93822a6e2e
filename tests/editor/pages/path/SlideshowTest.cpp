// The slide show in row 0, rebuilt from the scene list, and the page's hand-over of paths to
// the path viewer and its playback listener.

#include "editor/pages/path/CPathPlaybackListener.h"
#include "editor/pages/path/PathSceneFrames.h"
#include "model/property/CPropItem.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "tests/editor/pages/path/PathPageHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pathtest {
namespace {

struct Keyframe {
    int column;
    int pan;
    friend bool operator==(const Keyframe&, const Keyframe&) = default;
};

class Slideshow : public PathPageTest {
protected:
    // Scenes go to the end of the project's list. The returned reference stays good when the list
    // grows, since the list holds pointers. The initial pan of 15, tilt of -5 and field of view of
    // 80 are the values SlideKeyframes and the tests expect.
    CScene& AddScene(const std::string& path, int kind, float minPan, float maxPan) {
        auto scene = std::make_unique<CScene>();
        scene->SetImagePath(path);
        scene->SetKind(kind);
        scene->SetMinPan(minPan);
        scene->SetMaxPan(maxPan);
        scene->SetInitialPan(15);
        scene->SetInitialTilt(-5);
        scene->SetInitialFov(80);
        project.GetScenes().push_back(std::move(scene));
        return *project.GetScenes().back();
    }
    // Reads row 0 in list order, skipping the time marker at index 0, and checks on the way what
    // holds for a rebuilt frame: locked, direction set, tilt and field of view from the scene. It
    // is called after a rebuild, as a frame straight from AddFrame is not locked.
    std::vector<Keyframe> SlideKeyframes() {
        std::vector<Keyframe> keyframes;
        for (int i = 1; i < Frames().GetCount(); ++i) {
            const auto* frame = static_cast<const CFrameFigure*>(Frames().GetAt(i));
            if (frame->GetTop() != 0) continue;
            EXPECT_TRUE(frame->IsLocked());
            EXPECT_EQ(frame->GetTilt(), -5);
            EXPECT_EQ(frame->GetFov(), 80);
            EXPECT_TRUE(frame->GetDirection());
            keyframes.push_back({frame->GetLeft() / g_TimeStep, static_cast<int>(frame->GetPan())});
        }
        return keyframes;
    }
};

TEST_F(Slideshow, EachSceneGetsTwoKeyframesFromItsInitialView) {
    core->NewPath();
    CFrameFigure& path = AddFrame(1, 3);
    AddFrame(0, 7);  // an old slide-show frame
    AddScene("\\tour\\north.jpg", 0, -180, 180);
    AddScene("\\tour\\south.jpg", 4, -180, 180);
    core->GetTimeMarker()->SetLeft(90);
    core->RebuildSlideshow();
    // A scene's second keyframe is 21 columns after its first, and the next scene starts 3 columns
    // later: 0, 21, 24, 45. With a range of -180 to 180 both keep the initial pan of 15. The old
    // frame at column 7 is gone.
    EXPECT_EQ(SlideKeyframes(), (std::vector<Keyframe>{{0, 15}, {21, 15}, {24, 15}, {45, 15}}));
    EXPECT_EQ(Frames().GetFirst(), core->GetTimeMarker());
    EXPECT_EQ(core->GetTimeMarker()->GetLeft(), 90);
    EXPECT_TRUE(Frames().Contains(&path));
    EXPECT_EQ(Columns(1), std::vector<int>{3});
    EXPECT_EQ(static_cast<CFrameFigure*>(Frames().GetAt(Frames().GetCount() - 1))->GetSceneFile(),
              "\\tour\\south.jpg");
}

TEST_F(Slideshow, LimitedScenesPanFromMinimumToMaximumAndFlatOnesAreShort) {
    AddScene("\\tour\\drum.jpg", 1, -60, 60);
    AddScene("\\tour\\plan.png", 2, -60, 60);
    AddScene("\\tour\\ball.jpg", 0, -180, 180);
    core->RebuildSlideshow();
    // The first scene pans from -60 to 60 over 21 columns. The second, of kind 2, lasts 6 columns,
    // 24 to 30, and keeps pan 15 although it has the same limits. The third starts 3 later, at 33,
    // and ends at 54.
    EXPECT_EQ(SlideKeyframes(),
              (std::vector<Keyframe>{{0, -60}, {21, 60}, {24, 15}, {30, 15}, {33, 15}, {54, 15}}));
    // A rebuild replaces, never adds.
    core->RebuildSlideshow();
    EXPECT_EQ(SlideKeyframes().size(), 6u);
}

TEST_F(Slideshow, NoScenesLeaveAnEmptySlideShow) {
    AddFrame(0, 4);
    core->RebuildSlideshow();
    EXPECT_TRUE(SlideKeyframes().empty());
    EXPECT_EQ(Frames().GetCount(), 1);
}

// The Length row the properties window shows for the slide-show row, as text.
std::string ShownLength(const CPropertyWndCore& properties) {
    // Rows are found by label text, so this needs the library the fixture has made current.
    const std::string label = platform::resources::LoadString(res::kStrPathLengthLabel);
    for (const CPropItem* row : properties.GetOwnedRows().GetShown()) {
        if (row->GetLabel() == label) return row->GetText();
    }
    return "no Length row";
}

TEST_F(Slideshow, TheShownRowAndItsNamesFollowTheRebuild) {
    AddScene("\\tour\\north.jpg", 0, -180, 180);
    core->RebuildSlideshow();
    ASSERT_EQ(properties.GetShownFigure(), &Row(0));
    // The last keyframe is at column 21, and seconds count from 1, so the length is 22; with a
    // second scene it ends at column 45, which gives 46.
    EXPECT_EQ(ShownLength(properties), "22");
    EXPECT_EQ(properties.GetObjectNames().size(), 3u) << "the row and its two keyframes";

    // A scene more: the row shown is filled again from the new frames, and lists them.
    AddScene("\\tour\\south.jpg", 0, -180, 180);
    core->RebuildSlideshow();
    EXPECT_EQ(properties.GetShownFigure(), &Row(0));
    EXPECT_EQ(ShownLength(properties), "46");
    EXPECT_EQ(properties.GetObjectNames().size(), 5u);

    // A keyframe of the slide show shown: its rows give way to the row's, as the frame goes.
    Grid().Select(Frames().GetAt(1));
    // Puts the keyframe's own rows in the window, so that the window shows a figure the rebuild
    // removes.
    Frames().GetAt(1)->FillProperties();
    ASSERT_EQ(properties.GetShownFigure(), Frames().GetAt(1));
    core->RebuildSlideshow();
    EXPECT_EQ(properties.GetShownFigure(), &Row(0));
    EXPECT_EQ(ShownLength(properties), "46");
}

TEST_F(Slideshow, RebuildForgetsTheGridsSelectionAndClipboard) {
    AddScene("\\tour\\north.jpg", 0, -180, 180);
    core->RebuildSlideshow();
    Grid().Select(Frames().GetAt(1));
    Grid().OnCopy();
    core->RebuildSlideshow();
    EXPECT_TRUE(Grid().GetSelection().empty());
    EXPECT_TRUE(core->GetPathTool().GetClipboard().empty());
}

// Following the scenes rebuilds the slide show once a scene no longer agrees with it, to what a
// rebuild makes, and leaves it, with the grid's selection and clipboard, alone while it agrees.
struct FollowCase {
    const char* name;
    void (*change)(CProject& project);  // null: nothing changes
};

// Compares more than Keyframe does, because a new field of view or tilt changes neither column nor
// pan.
struct SlideFrame {
    int left;
    float pan;
    float tilt;
    float fov;
    std::string file;
    friend bool operator==(const SlideFrame&, const SlideFrame&) = default;
};

class SlideshowFollowingScenes : public Slideshow,
                                 public ::testing::WithParamInterface<FollowCase> {
protected:
    std::vector<SlideFrame> SlideFrames() {
        std::vector<SlideFrame> slides;
        for (int i = 1; i < Frames().GetCount(); ++i) {
            const auto* frame = static_cast<const CFrameFigure*>(Frames().GetAt(i));
            if (frame->GetTop() != 0) continue;
            slides.push_back({frame->GetLeft(), frame->GetPan(), frame->GetTilt(), frame->GetFov(),
                              frame->GetSceneFile()});
        }
        return slides;
    }
};

// Puts a selected and copied path frame beside the slide show as a telltale: a rebuild empties
// both selection and clipboard, so if they survive, none took place. After a change, the row must
// differ from before and equal what an explicit rebuild then makes.
TEST_P(SlideshowFollowingScenes, RebuildsOnlyWhatNoLongerAgrees) {
    AddScene("\\tour\\north.jpg", 0, -180, 180);
    AddScene("\\tour\\drum.jpg", 1, -60, 60);
    core->RebuildSlideshow();
    core->NewPath();
    CFrameFigure& walk = AddFrame(1, 3);
    Grid().Select(&walk);
    Grid().OnCopy();
    const std::vector<SlideFrame> before = SlideFrames();

    if (GetParam().change) GetParam().change(project);
    core->FollowScenes();
    const std::vector<SlideFrame> followed = SlideFrames();
    if (!GetParam().change) {
        EXPECT_EQ(followed, before);
        EXPECT_EQ(Grid().GetSelection(), std::vector<CFigure*>{&walk});
        EXPECT_EQ(core->GetPathTool().GetClipboard().size(), 1u);
        return;
    }
    EXPECT_NE(followed, before);
    core->RebuildSlideshow();
    EXPECT_EQ(followed, SlideFrames()) << "as a rebuild makes it";
    EXPECT_TRUE(Frames().Contains(&walk));
}

// Scene 0 has kind 0, and scene 1 has kind 1 with limits of -60 to 60. The pan limit case turns
// the last keyframe's pan from 60 to 40; the flat kind moves scene 0's second keyframe from column
// 21 to 6, so scene 1 starts at 9 instead of 24. The added scene sets only its path and keeps the
// defaults of CScene.
INSTANTIATE_TEST_SUITE_P(
    Changes, SlideshowFollowingScenes,
    ::testing::Values(
        FollowCase{"nothing", nullptr},
        FollowCase{"narrower_view", [](CProject& p) { p.GetScenes()[1]->SetInitialFov(72); }},
        FollowCase{"other_pan_limit", [](CProject& p) { p.GetScenes()[1]->SetMaxPan(40); }},
        FollowCase{"initial_tilt", [](CProject& p) { p.GetScenes()[0]->SetInitialTilt(12); }},
        FollowCase{"flat_kind", [](CProject& p) { p.GetScenes()[0]->SetKind(2); }},
        FollowCase{"scenes_swapped",
                   [](CProject& p) { std::swap(p.GetScenes()[0], p.GetScenes()[1]); }},
        FollowCase{"scene_added",
                   [](CProject& p) {
                       auto scene = std::make_unique<CScene>();
                       scene->SetImagePath("\\tour\\south.jpg");
                       p.GetScenes().push_back(std::move(scene));
                   }},
        FollowCase{"scene_removed", [](CProject& p) { p.GetScenes().pop_back(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Slideshow, PlayingPlaysTheSelectedRow) {
    core->NewPath();
    core->NewPath();
    SelectRow(2);
    core->PlayCurrentPath();
    ASSERT_EQ(ports.loads.size(), 1u);
    EXPECT_EQ(ports.loads[0], std::make_pair(40, static_cast<CViewerBase*>(&viewer)));
    EXPECT_EQ(viewer.plays, 1);
    // The row here comes from the argument, 20 for row 1, and not from the selection, which is
    // still row 2.
    core->LoadPathIntoViewer(20, &thumbnails);
    EXPECT_EQ(ports.loads[1], std::make_pair(20, static_cast<CViewerBase*>(&thumbnails)));
}

TEST_F(Slideshow, RemovingASceneKeepsTheSlideShowAndForgetsSelections) {
    core->NewPath();
    // The same scene in three places: this slide-show frame stays, the path frame goes, and its
    // copy on the clipboard goes too, so that a paste cannot bring back the removed scene.
    AddFrame(0, 1, "\\tour\\gone.jpg");
    CFrameFigure& gone = AddFrame(1, 2, "\\tour\\gone.jpg");
    AddFrame(1, 4, "\\tour\\kept.jpg");
    Grid().Select(&gone);
    Grid().OnCopy();
    core->RemoveFramesOfScene("\\tour\\gone.jpg");
    EXPECT_EQ(Columns(0), std::vector<int>{1});
    EXPECT_EQ(Columns(1), std::vector<int>{4});
    EXPECT_TRUE(Grid().GetSelection().empty());
    EXPECT_TRUE(core->GetPathTool().GetClipboard().empty());
}

TEST_F(Slideshow, FramesDropTheirThumbnails) {
    CFrameFigure& frame = AddFrame(0, 0);
    core->OnScaleCommand(cmd::kPathScaleThumbnails);
    services.renderThumbnails = true;
    platform::gfx::Bitmap canvas(200, 100);
    platform::gfx::DrawContext dc(canvas);
    frame.Draw(dc);
    frame.Draw(dc);
    EXPECT_EQ(services.thumbnailRequests.size(), 1u) << "cached";
    core->InvalidateThumbnails();
    frame.Draw(dc);
    EXPECT_EQ(services.thumbnailRequests.size(), 2u);
}

// The listener moves the marker a column per reported second and pages the 600-pixel grid.
class PlaybackListener : public PathPageTest {
protected:
    void SetUp() override {
        PathPageTest::SetUp();
        // The core exists only once the base SetUp has run. The listener, a member of the derived
        // class, is destroyed before the base destructor resets the core.
        listener.Attach(core.get());
        core->GetTimeMarker()->SetLeft(0);
    }
    CTimeMarker& Marker() { return *core->GetTimeMarker(); }
    CPathPlaybackListener listener;
};

TEST_F(PlaybackListener, MarkerFollowsTheWholeSeconds) {
    struct Report {
        int ms;
        int left;
    };
    // Milliseconds are cut down to whole seconds, at 10 pixels each: 20500 and 20999 both give
    // second 20, x 200.
    for (const Report& report :
         {Report{0, 0}, Report{999, 0}, Report{1000, 10}, Report{20500, 200}, Report{20999, 200}}) {
        listener.OnPlaybackTime(report.ms);
        EXPECT_EQ(Marker().GetLeft(), report.left) << report.ms;
        EXPECT_TRUE(Marker().IsPlaying());
        EXPECT_TRUE(core->GetRuler().IsPlaying());
    }
    EXPECT_EQ(core->GetRuler().GetMarkerPos(), 200);
    // A negative time ends playback: the playing marks go off and the marker is not moved.
    listener.OnPlaybackTime(-1);
    EXPECT_EQ(Marker().GetLeft(), 200) << "the marker stays on its last column";
    EXPECT_FALSE(Marker().IsPlaying());
    EXPECT_FALSE(core->GetRuler().IsPlaying());
    EXPECT_TRUE(ports.markerTime.empty()) << "the time text does not follow playback";
}

TEST_F(PlaybackListener, ColumnWidthFortyMovesFortyPixelsASecond) {
    core->OnScaleCommand(cmd::kPathScaleLarge);
    listener.OnPlaybackTime(3000);
    // The report is 3 seconds, and 3 x 40 = 120; the fixture's destructor puts the column width
    // back to 10.
    EXPECT_EQ(Marker().GetLeft(), 120);
}

TEST_F(PlaybackListener, TimelinePagesWhenTheMarkerLeavesThePane) {
    listener.OnPlaybackTime(59000);  // x 590: the last visible column
    EXPECT_EQ(core->GetHorizontalPosition(), 0);
    listener.OnPlaybackTime(60000);
    // The marker's x of 600 is the first column outside the pane, so the view moves to start one
    // column before it, at 590.
    EXPECT_EQ(core->GetHorizontalPosition(), 590);
    // Scrolling shifts the grid and the ruler left by the same amount; otherwise the ruler's times
    // would not match the columns.
    EXPECT_EQ(core->GetGridWindow().GetLogicalRect().left, -590);
    EXPECT_EQ(core->GetRuler().GetLogicalRect().left, -590);
    // Near the canvas's end (1600 wide) the page steps one column only.
    listener.OnPlaybackTime(118000);
    EXPECT_EQ(core->GetHorizontalPosition(), 590);
    listener.OnPlaybackTime(119000);
    // At x 1190 the marker is outside again. A page starting at 1180 would pass the last position
    // that fills the pane, 1600 - 600 = 1000, so the view goes from 590 to 600.
    EXPECT_EQ(core->GetHorizontalPosition(), 600);
}

}  // namespace
}  // namespace pathtest
