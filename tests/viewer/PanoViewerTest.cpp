/*
 * Tests a panorama viewer on a scripted surface, with a scripted clock and scripted message boxes
 * in place of real ones. A test creates the viewer, shows a scene or gives it scenes and path
 * keyframes, then sends mouse events or advances the clock, which is what makes timer steps run.
 * Results are read from the viewer's pan, tilt and field of view, the presented frames, the
 * playback times sent to a listener, the boxes shown and the time slept in blocking scene changes.
 * For playback, scenes and keyframes are set before PlayPath, and the records behind them stay in
 * locals because they are passed as pointers.
 */
#include "viewer/CPanoViewer.h"

#include "core/Listeners.h"
#include "core/ViewerRecords.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/imaging/Image.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "resources/ResourceIds.h"
#include "tests/support/TestPaths.h"
#include "viewer/CViewerHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A float, like the renderer's angles it is compared with, which are in radians. The records and
// keyframes below use degrees.
constexpr float kPi = 3.1415927f;
const std::string kSphere =
    platform::fs::FromNative(bvtest::FixturesDir() + "/viewer/sphere_64x32.bmp");
const std::string kOther =
    platform::fs::FromNative(bvtest::FixturesDir() + "/viewer/four_by_two.bmp");

// Makes a scene with a 90 degree initial field of view and limits wide enough that the tests'
// short motions stay inside them. The caller owns the record; where SetScenes gets its raw
// pointer, the test keeps the record in a local while the viewer plays.
std::unique_ptr<CViewerSceneInfo> Record(const std::string& path, int loadingMode = 0,
                                         int pan = 0) {
    auto record = std::make_unique<CViewerSceneInfo>();
    CViewerSceneInfo& r = *record;
    r.imagePath = path;
    r.kind = 0;
    r.initialPan = pan;
    r.initialFov = 90;
    r.maxPan = 180;
    r.minPan = -180;
    r.maxTilt = 90;
    r.minTilt = -90;
    r.maxFov = 120;
    r.minFov = 10;
    r.loadingMode = loadingMode;
    return record;
}

// The time is in whole seconds on the path's own scale, while the listener hears milliseconds
// counted from the first keyframe. With keyframes at 1 and 5, second 3 of the path is reported as
// 2000. Tilt keeps its default unless a test sets it.
CPathFrameInfo Frame(const std::string& scene, int seconds, float pan = 0) {
    CPathFrameInfo f;
    f.sceneFile = scene;
    f.pan = pan;
    f.fov = 90;
    f.time = seconds;
    f.direction = true;  // turn toward increasing pans
    return f;
}

// Keeps the reports in the order they come, including the -1 that marks the end or a pause, so the
// last real time is the entry before it.
struct Times final : CPlaybackListener {
    void OnPlaybackTime(int ms) override { seen.push_back(ms); }
    std::vector<int> seen;
};

// A viewer on a scripted surface of the given size; the English library gives the strings.
class ViewerTest : public ::testing::Test {
protected:
    // Create's result is not checked here, because one test makes a viewer of zero width on
    // purpose and looks at what follows.
    void Make(int width, int height) {
        viewer.Create(nullptr, {0, 0, width, height});
        surface = surfaces.Last();
    }
    // The box tests compare texts loaded from this library, so it has to be current before a
    // viewer can show a box.
    void SetUp() override {
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
    }
    // Runs before the fixture's members are destroyed, so the viewer is destroyed with no current
    // library.
    void TearDown() override { platform::resources::SetCurrentResourceLibrary(nullptr); }

    // The order matters: each service is declared before the object that installs it, and the
    // viewer comes after them all. Destruction runs in reverse, so the viewer goes while its
    // surfaces and boxes are still installed.
    platform::ui::ScriptedSurfaces surfaces;
    platform::ui::ScopedSurfaceServices installSurfaces{surfaces};
    platform::ui::ScriptedModalServices boxes;
    platform::ui::ScopedModalServices installBoxes{boxes};
    CPanoViewer viewer;
    platform::ui::ScriptedSurface* surface = nullptr;
};

// The speed expected while the mouse is held dx pixels to the right of the press.
struct DragCase {
    const char* name;
    int dx;
    float radiansPerSecond;
};

class Drag : public ViewerTest, public ::testing::WithParamInterface<DragCase> {};

// The mouse moves once and then rests, so all the panning comes from timer steps. The distance
// from the press sets a speed, unlike a drag that moves the picture by the distance itself.
TEST_P(Drag, HoldingTheMouseAwayFromThePressPans) {
    Make(400, 300);
    viewer.ShowScene(*Record(kSphere));
    const float before = viewer.GetRendererPan();
    surface->PressLeft(200, 150);
    surface->MoveMouse(200 + GetParam().dx, 150, platform::ui::kMkLButton);
    // The steps add up to 10 + 49 * 20 = 990 ms, which gives the factor 0.99 below.
    surfaces.Advance(1000);
    // 50 steps: the first counts 10 ms, the others 20.
    EXPECT_NEAR(viewer.GetRendererPan() - before, GetParam().radiansPerSecond * 0.99f, 1e-4);
    surface->ReleaseLeft(200, 150);
    EXPECT_FALSE(viewer.IsMoving());
    EXPECT_FALSE(surface->HasCapture());
}

// The speed is dx * (pi / 4) / width in radians per second. With width 400, 200 pixels give pi / 8
// and 5 pixels about 0.0098, while 4 pixels still count as no movement.
INSTANTIATE_TEST_SUITE_P(Rows, Drag,
                         ::testing::Values(DragCase{"four_pixels_is_still", 4, 0.0f},
                                           DragCase{"five_pixels_moves", 5, 5 * kPi / 4 / 400},
                                           DragCase{"half_width_eighth_pi", 200, kPi / 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// The signs are the expected direction of change for each value, with 0 for unchanged. The last
// field is what IsMoving must say right after the release, before the clock runs.
struct CellCase {
    const char* name;
    int cell;
    int panSign, tiltSign, fovSign;
    bool moving;
};

class StripCell : public ViewerTest, public ::testing::WithParamInterface<CellCase> {};

// Clicks the middle of one cell of the strip and checks that its button changes the one value it
// stands for and leaves the others alone.
TEST_P(StripCell, ReleaseOverACellRunsItsButton) {
    Make(400, 300);
    viewer.ShowScene(*Record(kSphere, 0, 20));
    // Away from the initial view, so the reset button shows.
    viewer.StartMotion(0.5f, -0.2f, -0.2f);
    surfaces.Advance(200);
    // Stopping first makes sure that any change measured below comes from the cell and not from
    // the motion started above.
    viewer.StopAll();
    const float pan = viewer.GetRendererPan();
    const float tilt = viewer.GetRendererTilt();
    const float fov = viewer.GetRendererFov();
    // The strip is eight cells of 24 pixels, 192 in all, against the right edge. Cell 0 has its
    // middle at 400 - 192 + 12 = 220 and cell 7 at 388. Row 290 lies in the strip's 24 rows, 276
    // to 299.
    const int x = 400 - 192 + GetParam().cell * 24 + 12;
    surface->PressLeft(x, 290);
    surface->ReleaseLeft(x, 290);
    // Checked before the clock advances: the stop and reset cells leave nothing moving, the other
    // six start a motion at once.
    EXPECT_EQ(viewer.IsMoving(), GetParam().moving);
    surfaces.Advance(500);
    // Differences up to 1e-6 count as no change, so float rounding does not look like movement.
    auto sign = [](float d) { return d > 1e-6f ? 1 : d < -1e-6f ? -1 : 0; };
    // Reset is judged by where it lands, the record's pan of 20 and field of view of 90, so the
    // zero signs in its row are not used.
    if (GetParam().cell == 5) {
        EXPECT_NEAR(viewer.GetPan(), 20, 1e-3);
        EXPECT_NEAR(viewer.GetFov(), 90, 1e-3);
        return;
    }
    EXPECT_EQ(sign(viewer.GetRendererPan() - pan), GetParam().panSign);
    EXPECT_EQ(sign(viewer.GetRendererTilt() - tilt), GetParam().tiltSign);
    EXPECT_EQ(sign(viewer.GetRendererFov() - fov), GetParam().fovSign);
}

// Zooming in narrows the field of view, hence -1 for zoom_in and 1 for zoom_out. Moving left
// lowers the pan and tilting up raises the tilt.
INSTANTIATE_TEST_SUITE_P(Rows, StripCell,
                         ::testing::Values(CellCase{"pan_left", 0, -1, 0, 0, true},
                                           CellCase{"pan_right", 1, 1, 0, 0, true},
                                           CellCase{"tilt_up", 2, 0, 1, 0, true},
                                           CellCase{"tilt_down", 3, 0, -1, 0, true},
                                           CellCase{"stop", 4, 0, 0, 0, false},
                                           CellCase{"reset", 5, 0, 0, 0, false},
                                           CellCase{"zoom_in", 6, 0, 0, -1, true},
                                           CellCase{"zoom_out", 7, 0, 0, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The press at (390, 290) is on the strip's last cell. It must not begin a drag, which is why the
// mouse is never captured, and the release at (100, 100) is over no cell, so no button runs.
TEST_F(ViewerTest, PressOnTheStripAndReleaseOutsideDoesNothing) {
    Make(400, 300);
    viewer.ShowScene(*Record(kSphere));
    surface->PressLeft(390, 290);
    surface->MoveMouse(100, 100, platform::ui::kMkLButton);
    surface->ReleaseLeft(100, 100);
    EXPECT_FALSE(viewer.IsMoving());
    EXPECT_EQ(surface->CaptureCount(), 0);
}

// GetPan counts degrees from the picture's centre, from -180 at its left edge, while the
// renderer's pan is in radians and reads pi at the centre. The two must not be mixed up in
// comparisons.
TEST_F(ViewerTest, PanIsZeroAtTheCentreAndMinus180AtTheLeftEdge) {
    Make(100, 80);
    viewer.ShowScene(*Record(kSphere, 0, 0));
    EXPECT_NEAR(viewer.GetPan(), 0, 1e-4);
    EXPECT_NEAR(viewer.GetRendererPan(), kPi, 1e-6);
    viewer.ShowScene(*Record(kSphere, 0, -180));
    EXPECT_NEAR(viewer.GetPan(), -180, 1e-3);
}

// The second call passes a new record with the same path, so the scene is recognised by its
// contents and not by the record's address. The view still goes back to the initial pan.
TEST_F(ViewerTest, ShowingTheSameSceneAgainKeepsItsObjectAndResetsTheView) {
    Make(100, 80);
    viewer.ShowScene(*Record(kSphere, 0, 30));
    const CViewerScene* first = viewer.GetCurrentScene();
    viewer.StartMotion(20, 0, 0);
    surfaces.Advance(500);
    // Without this the last check could pass on a view that had never left 30.
    ASSERT_GT(std::fabs(viewer.GetPan() - 30), 1);
    viewer.ShowScene(*Record(kSphere, 0, 30));
    EXPECT_EQ(viewer.GetCurrentScene(), first);
    EXPECT_NEAR(viewer.GetPan(), 30, 1e-3);
}

// A press alone already counts as moving, before the mouse has gone anywhere. Row 40 of 80 lies
// above the strip's rows, which begin at 80 - 24 = 56.
TEST_F(ViewerTest, FocusLossStopsAndIgnoredMouseDoesNothing) {
    Make(100, 80);
    viewer.ShowScene(*Record(kSphere));
    surface->PressLeft(50, 40);
    EXPECT_TRUE(viewer.IsMoving());
    surface->LoseFocus();
    EXPECT_FALSE(viewer.IsMoving());
    viewer.SetIgnoreMouse(true);
    surface->PressLeft(50, 40);
    EXPECT_FALSE(viewer.IsMoving());
    // Still the one capture from the first press: the ignored press took none.
    EXPECT_EQ(surface->CaptureCount(), 1);
}

// The timer goes on while the view rests, but a step that changes nothing must not draw. The
// motion afterwards shows that the same steps do present once there is something to move.
TEST_F(ViewerTest, AStepWithNothingMovingPresentsNothing) {
    Make(100, 80);
    viewer.ShowScene(*Record(kSphere));
    const int presents = surface->PresentCount();
    surfaces.Advance(200);
    EXPECT_EQ(surface->PresentCount(), presents);
    viewer.StartMotion(20, 0, 0);
    surfaces.Advance(200);
    EXPECT_GT(surface->PresentCount(), presents);
}

// The path of the last request and the scene on show are separate. A missing picture replaces the
// first and leaves the second, so GetScenePath and the current scene's own path differ afterwards.
// The box gives the path with forward slashes, though the record has backslashes.
TEST_F(ViewerTest, MissingPictureShowsItsBoxAndChangesOnlyTheRequestedPath) {
    Make(100, 80);
    viewer.ShowScene(*Record(kSphere));
    viewer.ShowScene(*Record("\\nowhere\\gone.jpg"));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              platform::resources::LoadString(res::kStrPictureMissingBefore) + "/nowhere/gone.jpg" +
                  platform::resources::LoadString(res::kStrPictureMissingAfter));
    EXPECT_EQ(boxes.Boxes()[0].caption,
              platform::resources::LoadString(res::kStrPictureMissingCaption));
    EXPECT_EQ(boxes.Boxes()[0].flags, platform::ui::kMbIconError | platform::ui::kMbTaskModal);
    EXPECT_EQ(viewer.GetScenePath(), "\\nowhere\\gone.jpg");
    EXPECT_EQ(viewer.GetCurrentScene()->GetImagePath(), kSphere);
}

// A width of 0 leaves the viewer without a back buffer, which Create answers with a box. Showing a
// scene must then present nothing, and CaptureView gives no value instead of an empty bitmap.
TEST_F(ViewerTest, WithoutBackBufferNothingRendersAndCaptureIsNone) {
    Make(0, 80);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, platform::resources::LoadString(res::kStrViewerBufferText));
    EXPECT_EQ(boxes.Boxes()[0].caption,
              platform::resources::LoadString(res::kStrViewerBufferCaption));
    viewer.ShowScene(*Record(kSphere));
    EXPECT_EQ(viewer.GetBackBuffer(), nullptr);
    EXPECT_FALSE(viewer.CaptureView().has_value());
    EXPECT_EQ(surface->PresentCount(), 0);
    // Zero width gives drag speeds of 0.
    surface->PressLeft(0, 40);
    surface->MoveMouse(0, 60, platform::ui::kMkLButton);
    // Read after the move, so any tilt that the steps add would show. The drag speed depends on
    // the width, and a width of 0 must not lead to a division by it.
    const float tilt = viewer.GetRendererTilt();
    surfaces.Advance(200);
    EXPECT_EQ(viewer.GetRendererTilt(), tilt);
}

// Checks the strip twice: pixel by pixel against the decoded resource, and against a second viewer
// of the same scene with the strip hidden, which shows that nothing outside the strip's area
// changes.
TEST_F(ViewerTest, StripIsDrawnAtTheBottomRight) {
    Make(300, 100);
    ASSERT_TRUE(viewer.LoadNavigationBitmap());
    viewer.ShowScene(*Record(kSphere));
    const platform::gfx::Bitmap& frame = surface->LastFrame();
    ASSERT_EQ(frame.Width(), 300);
    // The strip's own pixels, as bitmap 331 holds them, at (300 - 192, 100 - 24).
    const platform::gfx::Bitmap strip =
        platform::imaging::Decode(platform::resources::CurrentResourceLibrary()
                                      ->FindBitmap(res::kNavigationStripBitmap)
                                      ->bytes)
            .pixels;
    ASSERT_EQ(strip.GetSize(), (platform::gfx::Size{192, 24}));
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 192; ++x) {
            ASSERT_EQ(frame.GetPixel(300 - 192 + x, 100 - 24 + y), strip.GetPixel(x, y))
                << x << "," << y;
        }
    }
    CPanoViewer bare;
    // Set before Create and ShowScene, so no frame of this viewer is ever drawn with the strip.
    bare.SetNavigationStripVisible(false);
    bare.Create(nullptr, {0, 0, 300, 100});
    bare.ShowScene(*Record(kSphere));
    // The last surface is now the bare viewer's. The frame above still refers to the first
    // viewer's surface.
    const platform::gfx::Bitmap& plain = surfaces.Last()->LastFrame();
    int differing = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 300; ++x) {
            const bool inStrip = x >= 300 - 192 && y >= 100 - 24;
            const bool same = frame.GetPixel(x, y) == plain.GetPixel(x, y);
            if (!inStrip) {
                ASSERT_TRUE(same) << x << "," << y;
            } else if (!same) {
                ++differing;
            }
        }
    }
    // Some strip pixels may happen to match the scene beneath, so more than half of the 4608 have
    // to differ, that is over 2304.
    EXPECT_GT(differing, 192 * 24 / 2);
}

// The change blocks by sleeping on the scripted clock, so the bounds are limits on the
// milliseconds slept during playback.
struct EffectCase {
    const char* name;
    int loadingMode;
    int gapSeconds;
    long long expectedSleepAtMost;
    long long expectedSleepAtLeast;
};

class Transition : public ViewerTest, public ::testing::WithParamInterface<EffectCase> {};

// Two keyframes in different scenes leave no view to interpolate between, so the time between them
// is filled by a transition that blocks. The test checks how long it sleeps, which times it
// reports and what is on show when it ends.
TEST_P(Transition, KeyframesInTwoScenesGiveABlockingChange) {
    Make(64, 48);
    const auto a = Record(kSphere);
    const auto b = Record(kOther, GetParam().loadingMode);
    viewer.SetScenes({a.get(), b.get()});
    const CPathFrameInfo f1 = Frame(kSphere, 1);
    const CPathFrameInfo f2 = Frame(kOther, 1 + GetParam().gapSeconds);
    viewer.SetPathFrames({&f1, &f2});
    Times times;
    viewer.SetPlaybackListener(&times);
    viewer.ShowScene(*a);
    viewer.PlayPath();
    // Only the difference counts, so sleep from before this point cannot affect the bounds.
    const long long sleptBefore = surfaces.SleptMs();
    surfaces.Advance(1000 * GetParam().gapSeconds + 200);
    const long long slept = surfaces.SleptMs() - sleptBefore;
    EXPECT_LE(slept, GetParam().expectedSleepAtMost);
    EXPECT_GE(slept, GetParam().expectedSleepAtLeast);
    EXPECT_EQ(viewer.GetCurrentScene()->GetImagePath(), kOther);
    // Two reports at least, because the checks below read the last but one.
    ASSERT_GE(times.seen.size(), 2u);
    // The bound i + 1 < size leaves out the last entry, the -1, which would break the rising
    // order.
    for (std::size_t i = 1; i + 1 < times.seen.size(); ++i) {
        ASSERT_GT(times.seen[i], times.seen[i - 1]);
    }
    // The reports cover the whole gap, and the natural end then sends -1.
    EXPECT_EQ(times.seen[times.seen.size() - 2], 1000 * GetParam().gapSeconds);
    // In the row with the 60 second gap the report before this one is 60000, though at most 5020
    // ms were slept: the reports follow the path's time and not the sleep.
    EXPECT_EQ(times.seen.back(), -1);
    EXPECT_FALSE(viewer.IsPlaying());
    // The comparison of buffer and frame leaves out mode 1, the zoom row.
    if (GetParam().loadingMode != 1) {
        // The buffer after a transition holds the new view, and that is what was presented.
        ASSERT_NE(viewer.GetBackBuffer(), nullptr);
        EXPECT_EQ(surface->LastFrame(), *viewer.GetBackBuffer());
        // The second keyframe's view is the second scene's initial view: a fresh viewer shows it.
        CPanoViewer fresh;
        fresh.Create(nullptr, {0, 0, 64, 48});
        fresh.ShowScene(*b);
        // The last surface is the fresh viewer's here. Pan 0 and field of view 90 in the keyframe
        // equal the record's initial values, so the two pictures can be compared exactly.
        EXPECT_EQ(*viewer.GetBackBuffer(), surfaces.Last()->LastFrame());
    }
}

class AfterTheChange : public ViewerTest, public ::testing::WithParamInterface<int> {};

// Follows the change with an interval inside the second scene, from pan 0 to 40 in 2 seconds. One
// second into it the pan must be about 20.
TEST_P(AfterTheChange, PlaybackGoesOnFromTheSecondKeyframe) {
    // The path's clock moves on by the whole gap after the blocking change, however long the
    // change itself lasted, so the next interval plays at its own time.
    const int gapSeconds = GetParam();
    Make(64, 48);
    const auto a = Record(kSphere);
    const auto b = Record(kOther);
    viewer.SetScenes({a.get(), b.get()});
    const CPathFrameInfo f1 = Frame(kSphere, 1);
    const CPathFrameInfo f2 = Frame(kOther, 1 + gapSeconds, 0);
    const CPathFrameInfo f3 = Frame(kOther, 3 + gapSeconds, 40);
    viewer.SetPathFrames({&f1, &f2, &f3});
    Times times;
    viewer.SetPlaybackListener(&times);
    viewer.ShowScene(*a);
    viewer.PlayPath();
    surfaces.Advance(100);
    ASSERT_EQ(viewer.GetCurrentScene()->GetImagePath(), kOther);
    // The sleep follows the gap up to five seconds: at most 4020 ms for a gap of 4, and 5020 for a
    // gap of 60.
    EXPECT_LE(surfaces.SleptMs(), std::min(gapSeconds, 5) * 1000 + 20);
    surfaces.Advance(1000);
    EXPECT_TRUE(viewer.IsPlaying());
    EXPECT_NEAR(viewer.GetPan(), 20, 1.5);
    ASSERT_FALSE(times.seen.empty());
    // Counted from the first keyframe, one second past the second: 5000 for a gap of 4 and 61000
    // for a gap of 60. Had the clock taken the shortened sleep instead, the long gap would report
    // about 6000.
    EXPECT_NEAR(times.seen.back(), 1000 * gapSeconds + 1000, 60);
}

// One gap below the five second limit on the change and one far above it.
INSTANTIATE_TEST_SUITE_P(Gaps, AfterTheChange, ::testing::Values(4, 60),
                         [](const auto& info) { return std::to_string(info.param) + "_s"; });

// The bounds leave room for step rounding around 4000 ms. The last row has a gap of 60 seconds but
// may sleep for about 5000.
INSTANTIATE_TEST_SUITE_P(Rows, Transition,
                         ::testing::Values(EffectCase{"fade", 0, 4, 4020, 3990},
                                           EffectCase{"zoom", 1, 4, 4020, 3990},
                                           EffectCase{"strips", 2, 4, 4020, 3990},
                                           EffectCase{"long_gap_is_cut", 0, 60, 5020, 4990}),
                         [](const auto& info) { return std::string(info.param.name); });

// Playback starts with scene a on show while the path begins in b, so a transition of one second
// comes before the path proper. It adds to the path's time and takes nothing from the first
// interval.
TEST_F(ViewerTest, FirstKeyframeInAnotherSceneCostsASecond) {
    Make(64, 48);
    const auto a = Record(kSphere);
    const auto b = Record(kOther);
    viewer.SetScenes({a.get(), b.get()});
    const CPathFrameInfo f1 = Frame(kOther, 1);
    const CPathFrameInfo f2 = Frame(kOther, 3, 40);
    viewer.SetPathFrames({&f1, &f2});
    Times times;
    viewer.SetPlaybackListener(&times);
    viewer.ShowScene(*a);
    viewer.PlayPath();
    surfaces.Advance(20);
    EXPECT_GE(surfaces.SleptMs(), 990);
    EXPECT_LE(surfaces.SleptMs(), 1020);
    ASSERT_FALSE(times.seen.empty());
    // The transition reports run from 1000 ms before the first keyframe up to it.
    EXPECT_EQ(times.seen.back(), 0);
    surfaces.Advance(1000);
    // One second into a 2 second interval from pan 0 to 40, so the middle is expected.
    EXPECT_NEAR(viewer.GetPan(), 20, 1.5);
}

TEST_F(ViewerTest, PauseReportsMinusOneAndGoToPathTimeOutsideOnlyStops) {
    Make(64, 48);
    const auto a = Record(kSphere);
    viewer.SetScenes({a.get()});
    const CPathFrameInfo f1 = Frame(kSphere, 1, 0);
    const CPathFrameInfo f2 = Frame(kSphere, 5, 80);
    viewer.SetPathFrames({&f1, &f2});
    Times times;
    viewer.SetPlaybackListener(&times);
    viewer.ShowScene(*a);
    viewer.PlayPath();
    surfaces.Advance(1000);
    ASSERT_TRUE(viewer.IsPlaying());
    const double pan = viewer.GetPan();
    // Second 9 is past the last keyframe at 5, so the call stops playback and keeps the pan.
    // Second 3 below is halfway from 1 to 5, and half of 80 gives the pan of 40.
    viewer.GoToPathTime(9);
    EXPECT_FALSE(viewer.IsPlaying());
    EXPECT_EQ(times.seen.back(), -1);
    EXPECT_DOUBLE_EQ(viewer.GetPan(), pan);
    viewer.GoToPathTime(3);
    EXPECT_NEAR(viewer.GetPan(), 40, 0.5);
}

// What pauses a running playback: it stops with a -1 report, and the next PlayPath goes on
// from where it stood instead of starting over.
struct PauseCase {
    const char* name;
    // Gets both the viewer and the surface, so a row can pause by a direct call or by input. The
    // rows use lambdas without captures, which convert to this plain function pointer.
    void (*pause)(CPanoViewer& viewer, platform::ui::ScriptedSurface& surface);
};

class Pause : public ViewerTest, public ::testing::WithParamInterface<PauseCase> {};

// The path runs for 8 seconds, so after 2 of them it is well short of its end and the cause under
// test is what stops it.
TEST_P(Pause, StopsPlaybackWhereItStands) {
    Make(400, 300);
    const auto a = Record(kSphere);
    viewer.SetScenes({a.get()});
    const CPathFrameInfo f1 = Frame(kSphere, 1, 0);
    const CPathFrameInfo f2 = Frame(kSphere, 9, 80);
    viewer.SetPathFrames({&f1, &f2});
    Times times;
    viewer.SetPlaybackListener(&times);
    viewer.ShowScene(*a);
    viewer.PlayPath();
    surfaces.Advance(2000);
    ASSERT_TRUE(viewer.IsPlaying());
    GetParam().pause(viewer, *surface);
    EXPECT_FALSE(viewer.IsPlaying());
    ASSERT_FALSE(times.seen.empty());
    EXPECT_EQ(times.seen.back(), -1);
    // The entry before the -1 is the last path time played.
    const int reached = times.seen[times.seen.size() - 2];
    EXPECT_GE(reached, 1900);

    // Later playback picks up at the paused time, not at the path's start.
    viewer.StopAll();
    // The StopAll above ends any motion the cause itself began, such as the pan button's. Three
    // idle seconds must then not move the path's clock.
    surfaces.Advance(3000);
    times.seen.clear();
    viewer.PlayPath();
    surfaces.Advance(100);
    ASSERT_FALSE(times.seen.empty());
    // The jump row fits the same bounds: second 3 is 2000 ms after the first keyframe at second 1,
    // which is about where 2000 ms of playback had come.
    EXPECT_GE(times.seen.front(), reached);
    EXPECT_LT(times.seen.front(), reached + 200);
}

// Cell 4 has its middle at 400 - 192 + 96 + 12 = 316 and stops. Cell 0, at 220, starts a motion of
// its own, which has to pause playback as well.
INSTANTIATE_TEST_SUITE_P(
    Causes, Pause,
    ::testing::Values(
        PauseCase{"focus_loss",
                  [](CPanoViewer&, platform::ui::ScriptedSurface& s) { s.LoseFocus(); }},
        PauseCase{"drag_press",
                  [](CPanoViewer&, platform::ui::ScriptedSurface& s) { s.PressLeft(200, 150); }},
        PauseCase{"stop_cell",
                  [](CPanoViewer&, platform::ui::ScriptedSurface& s) {
                      s.PressLeft(400 - 192 + 4 * 24 + 12, 290);
                      s.ReleaseLeft(400 - 192 + 4 * 24 + 12, 290);
                  }},
        PauseCase{"pan_button",
                  [](CPanoViewer&, platform::ui::ScriptedSurface& s) {
                      s.PressLeft(400 - 192 + 12, 290);
                      s.ReleaseLeft(400 - 192 + 12, 290);
                  }},
        PauseCase{"jump_inside_the_path",
                  [](CPanoViewer& v, platform::ui::ScriptedSurface&) { v.GoToPathTime(3); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A jump to a time the path does not cover stops motion and playback and leaves the view.
struct OutsideCase {
    const char* name;
    int seconds;
};

class JumpOutside : public ViewerTest, public ::testing::WithParamInterface<OutsideCase> {};

// The path covers seconds 2 to 5. The viewer is in motion and not playing when the jump comes,
// which shows that the jump stops motion too.
TEST_P(JumpOutside, OnlyStops) {
    Make(64, 48);
    const auto a = Record(kSphere);
    viewer.SetScenes({a.get()});
    const CPathFrameInfo f1 = Frame(kSphere, 2, 0);
    const CPathFrameInfo f2 = Frame(kSphere, 5, 80);
    viewer.SetPathFrames({&f1, &f2});
    viewer.ShowScene(*a);
    viewer.StartMotion(20, 0, 0);
    surfaces.Advance(100);
    const double pan = viewer.GetPan();
    const std::string path = viewer.GetScenePath();
    viewer.GoToPathTime(GetParam().seconds);
    EXPECT_FALSE(viewer.IsMoving());
    EXPECT_FALSE(viewer.IsPlaying());
    EXPECT_DOUBLE_EQ(viewer.GetPan(), pan);
    EXPECT_EQ(viewer.GetScenePath(), path);
    // Lets steps run after the jump, since a motion that had not really stopped would show only
    // then.
    surfaces.Advance(200);
    EXPECT_DOUBLE_EQ(viewer.GetPan(), pan);
}

// Seconds 1 and 6 lie just outside the path on either side, and -1 checks that a negative time is
// treated the same way.
INSTANTIATE_TEST_SUITE_P(Jumps, JumpOutside,
                         ::testing::Values(OutsideCase{"before_the_first_keyframe", 1},
                                           OutsideCase{"negative", -1},
                                           OutsideCase{"past_the_last_keyframe", 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// What ends a playback: the listener hears -1 once, last, while playback still counts as on
// (so it can leave its playing look), and then playback is off.
struct EndCase {
    const char* name;
    std::string secondScene;  // "" for the scene itself
    // If false, the second scene is left out of SetScenes although a keyframe names it.
    bool sceneKnown;
};

// Records each report with whether the viewer was playing when it came.
struct ReportsWithState final : CPlaybackListener {
    // Keeps a reference, so the viewer has to outlive this listener's reports.
    explicit ReportsWithState(const CPanoViewer& viewer) : m_viewer(viewer) {}
    void OnPlaybackTime(int ms) override {
        seen.push_back(ms);
        // Read inside the callback, because playback is already off by the time the test could
        // ask.
        playing.push_back(m_viewer.IsPlaying());
    }
    std::vector<int> seen;
    std::vector<bool> playing;

private:
    const CPanoViewer& m_viewer;
};

class PlaybackEnd : public ViewerTest, public ::testing::WithParamInterface<EndCase> {};

// Runs the same checks on three ways to end: reaching the last keyframe, a scene whose picture
// does not load, and a keyframe naming a scene the viewer was not given.
TEST_P(PlaybackEnd, ReportsMinusOneOnceWhilePlayingThenStops) {
    Make(64, 48);
    const auto a = Record(kSphere);
    const std::string second = !GetParam().secondScene.empty()
                                   ? platform::fs::FromNative(GetParam().secondScene)
                                   : kSphere;
    const auto b = Record(second);
    std::vector<const CViewerSceneInfo*> scenes{a.get()};
    // The scene itself is already in the list, so it is not added a second time.
    if (GetParam().sceneKnown && second != kSphere) scenes.push_back(b.get());
    viewer.SetScenes(scenes);
    CPathFrameInfo f1 = Frame(kSphere, 1, 0);
    CPathFrameInfo f2 = Frame(second, 3, 40);
    f2.tilt = 20;
    f2.fov = 60;
    viewer.SetPathFrames({&f1, &f2});
    ReportsWithState reports(viewer);
    viewer.SetPlaybackListener(&reports);
    viewer.ShowScene(*a);
    viewer.PlayPath();
    // Twice the path's 2 seconds, so every row has ended by now.
    surfaces.Advance(4000);
    EXPECT_FALSE(viewer.IsPlaying());
    ASSERT_FALSE(reports.seen.empty());
    EXPECT_EQ(reports.seen.back(), -1);
    EXPECT_EQ(std::count(reports.seen.begin(), reports.seen.end(), -1), 1);
    EXPECT_TRUE(reports.playing.back()) << "the -1 came after playback was off";
    surfaces.Advance(1000);
    // More steps after the end must not send the -1 again.
    EXPECT_EQ(std::count(reports.seen.begin(), reports.seen.end(), -1), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, PlaybackEnd,
    ::testing::Values(EndCase{"natural_end", "", true},
                      EndCase{"picture_fails", bvtest::FixturesDir() + "/viewer/not_an_image.jpg",
                              true},
                      EndCase{"scene_the_viewer_lacks",
                              bvtest::FixturesDir() + "/viewer/four_by_two.bmp", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The natural end shows the last keyframe's view itself, not the step before it.
TEST_F(ViewerTest, TheNaturalEndShowsTheLastKeyframeExactly) {
    Make(64, 48);
    const auto a = Record(kSphere);
    viewer.SetScenes({a.get()});
    CPathFrameInfo f1 = Frame(kSphere, 1, 0);
    f1.tilt = 0;
    f1.fov = 90;
    CPathFrameInfo f2 = Frame(kSphere, 3, 40);
    f2.tilt = 20;
    f2.fov = 60;
    viewer.SetPathFrames({&f1, &f2});
    viewer.ShowScene(*a);
    viewer.PlayPath();
    ASSERT_TRUE(viewer.IsPlaying());
    // Longer than the path's 2 seconds, so the end falls between two steps' worth of time and is
    // not met by the exact length of the run.
    surfaces.Advance(5000);
    ASSERT_FALSE(viewer.IsPlaying());
    // The pan goes 20 degrees a second, so one 20 ms step is 0.4 degrees. The tolerance of 0.001
    // therefore tells the last keyframe from the step before it.
    EXPECT_NEAR(viewer.GetPan(), 40, 1e-3);
    EXPECT_NEAR(viewer.GetTilt(), 20, 1e-3);
    EXPECT_NEAR(viewer.GetFov(), 60, 1e-3);
    // What was presented last is that view.
    ASSERT_NE(viewer.GetBackBuffer(), nullptr);
    EXPECT_EQ(surface->LastFrame(), *viewer.GetBackBuffer());
}

// A window of any size gets a viewer drawn at most at the size of the largest picture.
struct DrawnSizeCase {
    const char* name;
    int width, height;
    int drawnWidth, drawnHeight;
};

// DrawnSize is static and is tested as plain arithmetic, so no viewer, surface or ViewerTest
// fixture is needed.
class ViewerDrawnSize : public ::testing::TestWithParam<DrawnSizeCase> {};

TEST_P(ViewerDrawnSize, IsTheWindowsBoundedLikeAPicture) {
    // Two limits apply together, one on the length of a side and one on the bytes needed. The
    // checks below hold the result to both, besides the exact numbers of the row.
    const platform::gfx::Size drawn = CPanoViewer::DrawnSize(GetParam().width, GetParam().height);
    EXPECT_EQ(drawn.width, GetParam().drawnWidth);
    EXPECT_EQ(drawn.height, GetParam().drawnHeight);
    EXPECT_LE(drawn.width, platform::imaging::kMaxSide);
    EXPECT_LE(drawn.height, platform::imaging::kMaxSide);
    // Buffer, renderer maps and the window's frame: twelve bytes a pixel.
    EXPECT_LE((std::uint64_t(drawn.width) * 3 + 3) * std::uint64_t(drawn.height) * 4,
              platform::imaging::kMaxDecodedBytes);
}

// 60000 x 100 is halved to bring the width to 30000, giving 30000 x 50. 9459 x 9458 needs (9459 *
// 3 + 3) * 9458 * 4 = 1073672160 bytes. A side of 0 gives 0 x 0 and not a bitmap with one empty
// side.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ViewerDrawnSize,
    ::testing::Values(DrawnSizeCase{"ordinary", 640, 480, 640, 480},
                      DrawnSizeCase{"empty", 0, 300, 0, 0},
                      DrawnSizeCase{"too_wide_keeps_proportions", 60000, 100, 30000, 50},
                      DrawnSizeCase{"too_many_bytes", 20000, 20000, 9459, 9458},
                      DrawnSizeCase{"wide_and_too_many_bytes", 40000, 10000, 18918, 4729},
                      DrawnSizeCase{"the_largest_side_and_height", 30000, 30000, 9459, 9458}),
    [](const auto& info) { return std::string(info.param.name); });

// The viewer of a larger window draws into a bounded buffer.
TEST_F(ViewerTest, AWindowWiderThanAnyPictureGetsABoundedBuffer) {
    // A third of the width is 30000, and the height shrinks with it from 6 to 2.
    Make(90000, 6);
    ASSERT_NE(viewer.GetBackBuffer(), nullptr);
    EXPECT_EQ(viewer.GetBackBuffer()->GetSize(), (platform::gfx::Size{30000, 2}));
}

// A failed load must end playback, or later steps would try the same keyframe again and bring up a
// box each time. The extra second at the end checks for that.
TEST_F(ViewerTest, PictureFailingDuringPlaybackShowsOneBoxAndStops) {
    Make(64, 48);
    const auto a = Record(kSphere);
    const auto broken =
        Record(platform::fs::FromNative(bvtest::FixturesDir() + "/viewer/not_an_image.jpg"));
    viewer.SetScenes({a.get(), broken.get()});
    const CPathFrameInfo f1 = Frame(kSphere, 1);
    const CPathFrameInfo f2 = Frame(broken->imagePath, 2);
    viewer.SetPathFrames({&f1, &f2});
    viewer.ShowScene(*a);
    viewer.PlayPath();
    surfaces.Advance(3000);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_FALSE(viewer.IsPlaying());
    surfaces.Advance(1000);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

// A picture that exists but cannot be read: one box from the load, and the viewer then holds
// no scene, so nothing of the earlier one stays on show.
TEST_F(ViewerTest, ShowingAnUnreadablePictureShowsOneBoxAndClearsTheScene) {
    Make(64, 48);
    viewer.ShowScene(*Record(kSphere));
    ASSERT_NE(viewer.GetCurrentScene(), nullptr);
    const std::string broken =
        platform::fs::FromNative(bvtest::FixturesDir() + "/viewer/not_an_image.jpg");
    viewer.ShowScene(*Record(broken));
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    // Unlike a missing picture, which leaves the earlier scene in place. The requested path is
    // kept in both cases.
    EXPECT_EQ(viewer.GetCurrentScene(), nullptr);
    EXPECT_EQ(viewer.GetScenePath(), broken);
    // Steps that run without a scene must not try the load again and show another box.
    surfaces.Advance(200);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(ViewerTest, WithoutBufferTheSurfaceShowsTheBackgroundAndNothingRenders) {
    Make(100, 80);
    viewer.ShowScene(*Record(kSphere));
    // Takes the buffer away from a viewer that already has a scene, so the missing buffer is the
    // one reason for showing the background.
    viewer.ReleaseBackBuffer();
    viewer.OnPaint();
    EXPECT_EQ(surface->LastFrame(), platform::gfx::Bitmap(100, 80, CPanoViewer::kBackground));
    const int presents = surface->PresentCount();
    viewer.StartMotion(20, 0, 0);
    // The motion's steps still run here, but without a buffer they present nothing.
    surfaces.Advance(200);
    EXPECT_EQ(surface->PresentCount(), presents);
}

// A transition needs the buffer to draw in. Without it the scene still changes, with no sleep and
// no box, and playback does not get stuck at the gap.
TEST_F(ViewerTest, WithoutBufferASceneChangeSkipsItsTransition) {
    Make(64, 48);
    const auto a = Record(kSphere);
    const auto b = Record(kOther, 2);
    viewer.SetScenes({a.get(), b.get()});
    const CPathFrameInfo f1 = Frame(kSphere, 1);
    const CPathFrameInfo f2 = Frame(kOther, 5);
    viewer.SetPathFrames({&f1, &f2});
    viewer.ShowScene(*a);
    viewer.ReleaseBackBuffer();
    viewer.PlayPath();
    surfaces.Advance(6000);
    EXPECT_EQ(viewer.GetCurrentScene()->GetImagePath(), kOther);
    EXPECT_EQ(surfaces.SleptMs(), 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ViewerTest, HotspotMarkIsDrawnIntoThePresentedFrame) {
    Make(200, 150);
    auto record = Record(kSphere);
    // Centred on the picture's middle, which the initial view has in its centre.
    record->hotspots.push_back(CViewerHotspotInfo::FromBounds(22, 6, 20, 20, "hall"));
    // The bounds 22, 6 with size 20 x 20 centre on (32, 16), the middle of the 64 x 32 picture,
    // which appears at (100, 75) in a 200 x 150 view. The mark is checked as red 10 pixels left of
    // and above that point, and white on it.
    viewer.ShowScene(*record);
    const platform::gfx::Bitmap& frame = surface->LastFrame();
    EXPECT_EQ(frame.GetPixel(100 - 10, 75), platform::gfx::Rgb(255, 0, 0));
    EXPECT_EQ(frame.GetPixel(100, 75 - 10), platform::gfx::Rgb(255, 0, 0));
    EXPECT_EQ(frame.GetPixel(100, 75), platform::gfx::Rgb(255, 255, 255));
    // Panned away, the mark leaves the centre.
    viewer.StartMotion(1, 0, 0);
    surfaces.Advance(300);
    EXPECT_NE(surface->LastFrame().GetPixel(100, 75), platform::gfx::Rgb(255, 255, 255));
}

// Boxes that, like a real modal loop, let the viewer's timer run while they are up, and note
// what the viewer was doing when each came up and whether it drew meanwhile.
class BoxesWithALoop final : public platform::ui::HeadlessModalServices {
public:
    // Keeps references to both, so the surfaces and the viewer must outlive it. In the tests they
    // belong to the fixture.
    BoxesWithALoop(platform::ui::ScriptedSurfaces& surfaces, const CPanoViewer& viewer)
        : m_surfaces(surfaces),
          m_viewer(viewer) {}

    int ShowMessageBox(platform::ui::WindowHandle, std::string_view, std::string_view,
                       unsigned flags) override {
        // The viewer's state is noted before the clock runs, so it shows what was stopped ahead of
        // the box and not what stopped during it.
        movingAtBox.push_back(m_viewer.IsMoving());
        playingAtBox.push_back(m_viewer.IsPlaying());
        const int presents = m_surfaces.Last()->PresentCount();
        // Half a second is room for about 25 steps of 20 ms, and a viewer still moving would
        // present in them.
        m_surfaces.Advance(500);
        presentsDuringBox.push_back(m_surfaces.Last()->PresentCount() - presents);
        // Answers like a user who takes the first button, so the caller goes on after the box.
        return platform::ui::FirstButtonOf(flags);
    }

    // The three lists grow together, one entry per box, so the same index means the same box.
    std::vector<bool> movingAtBox;
    std::vector<bool> playingAtBox;
    std::vector<int> presentsDuringBox;

private:
    platform::ui::ScriptedSurfaces& m_surfaces;
    const CPanoViewer& m_viewer;
};

TEST_F(ViewerTest, ABoxStopsMotionAndNoStepRunsWhileItIsUp) {
    Make(64, 48);
    BoxesWithALoop loop(surfaces, viewer);
    // From here boxes go to the loop and not to the fixture's scripted ones, so this test counts
    // them in the loop's lists.
    platform::ui::ScopedModalServices install(loop);
    viewer.ShowScene(*Record(kSphere));
    viewer.StartMotion(20, 0, 0);
    surfaces.Advance(100);
    viewer.ShowScene(*Record("\\nowhere\\gone.jpg"));
    ASSERT_EQ(loop.movingAtBox.size(), 1u);
    // The motion must be over before the box comes up. Otherwise the steps inside the box would
    // draw while ShowScene is still under way.
    EXPECT_FALSE(loop.movingAtBox[0]);
    EXPECT_EQ(loop.presentsDuringBox[0], 0);
}

// The first interval plays normally inside the sphere from second 1 to 2, and the picture fails at
// the change that follows. So playback is truly running when the load goes wrong and has to be off
// before the box opens.
TEST_F(ViewerTest, APictureFailingDuringPlaybackStopsItBeforeItsBox) {
    Make(64, 48);
    BoxesWithALoop loop(surfaces, viewer);
    platform::ui::ScopedModalServices install(loop);
    const auto a = Record(kSphere);
    const auto broken =
        Record(platform::fs::FromNative(bvtest::FixturesDir() + "/viewer/not_an_image.jpg"));
    viewer.SetScenes({a.get(), broken.get()});
    const CPathFrameInfo f1 = Frame(kSphere, 1, 0);
    const CPathFrameInfo f2 = Frame(kSphere, 2, 90);
    const CPathFrameInfo f3 = Frame(broken->imagePath, 3);
    viewer.SetPathFrames({&f1, &f2, &f3});
    viewer.ShowScene(*a);
    viewer.PlayPath();
    surfaces.Advance(4000);
    ASSERT_EQ(loop.playingAtBox.size(), 1u);
    EXPECT_FALSE(loop.playingAtBox[0]);
    EXPECT_FALSE(loop.movingAtBox[0]);
    EXPECT_EQ(loop.presentsDuringBox[0], 0);
    EXPECT_FALSE(viewer.IsPlaying());
}

// RenderFrame takes the path's own seconds, like GoToPathTime. Past the last keyframe it still
// returns a frame, the same as the one for second 3, because a time outside the path leaves the
// view as it is. The host's surface is never shown.
TEST_F(ViewerTest, HostRendersThirtyThreeSquareAndKeepsTheViewPastTheEnd) {
    CViewerHost host;
    host.Create(nullptr);
    const auto a = Record(kSphere);
    host.GetViewer().SetScenes({a.get()});
    const CPathFrameInfo f1 = Frame(kSphere, 1, 0);
    const CPathFrameInfo f2 = Frame(kSphere, 3, 60);
    host.GetViewer().SetPathFrames({&f1, &f2});
    const auto at3 = host.RenderFrame(3);
    ASSERT_TRUE(at3.has_value());
    EXPECT_EQ(at3->GetSize(), (platform::gfx::Size{33, 33}));
    EXPECT_NEAR(host.GetViewer().GetPan(), 60, 0.5);
    const auto past = host.RenderFrame(10);
    ASSERT_TRUE(past.has_value());
    EXPECT_EQ(*past, *at3);
    EXPECT_FALSE(surfaces.Last()->IsShown());
}

// The thumbnail viewer draws from its pictures' reductions: on a picture without fine detail
// its thumbnails are what a viewer drawing from the picture itself shows, within a few units.
TEST_F(ViewerTest, HostThumbnailsFromReductionsMatchTheFullPicture) {
    const std::string folder = platform::fs::MakeTempFolder("bvthumbnails");
    const std::string path = platform::fs::Join(folder, "smooth.jpg");
    platform::gfx::Bitmap picture(1024, 512);
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 1024; ++x) {
            // One full turn across the width, so both colour waves meet at the left and right
            // edges without a jump. Red and blue run from 28 to 228 and green from 30 to 219, so
            // nothing is cut off.
            const double a = 2 * M_PI * x / 1024;
            picture.SetPixel(
                x, y,
                platform::gfx::Rgb(static_cast<int>(128 + 100 * std::cos(2 * a)),
                                   30 + y * 190 / 512, static_cast<int>(128 + 100 * std::sin(a))));
        }
    }
    platform::imaging::WriteJpegFile(path, picture, 95);
    const auto record = Record(path);
    const CPathFrameInfo f1 = Frame(path, 1, -40);
    const CPathFrameInfo f2 = Frame(path, 2, 75);
    // Renders the same two keyframes with or without the picture cache, in a new host each time so
    // that nothing carries over from one run to the other.
    auto thumbnails = [&](bool cached) {
        CViewerHost host;
        // Taken away before Create and SetScenes, so this host loads its picture without the cache
        // and draws from the full size.
        if (!cached) host.GetViewer().SetPictureCache(nullptr);
        host.Create(nullptr);
        host.GetViewer().SetScenes({record.get()});
        host.GetViewer().SetPathFrames({&f1, &f2});
        std::vector<platform::gfx::Bitmap> frames;
        for (int second : {1, 2}) {
            auto frame = host.RenderFrame(second);
            EXPECT_TRUE(frame.has_value());
            // The frames are moved out, so they outlive the host, which ends with the call.
            if (frame) frames.push_back(std::move(*frame));
        }
        // What the cache holds shows the picture came with its reductions.
        if (cached) {
            EXPECT_GT(host.GetPictureCache().GetBytes(), picture.ByteSize());
        }
        return frames;
    };
    const auto reduced = thumbnails(true);
    const auto full = thumbnails(false);
    ASSERT_EQ(reduced.size(), 2u);
    ASSERT_EQ(full.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(reduced[i].GetSize(), full[i].GetSize());
        // The largest difference in a single byte over the whole frame. An average would hide one
        // bad spot.
        int worst = 0;
        for (std::size_t b = 0; b < reduced[i].ByteSize(); ++b) {
            worst = std::max(worst, std::abs(reduced[i].Bits()[b] - full[i].Bits()[b]));
        }
        EXPECT_LE(worst, 4) << "frame " << i + 1;
    }
    // The two frames look at different parts of the picture, so the comparison shows something.
    EXPECT_NE(reduced[0], reduced[1]);
    // Takes away the folder made above together with the JPEG in it.
    platform::fs::RemoveTree(folder);
}

}  // namespace
