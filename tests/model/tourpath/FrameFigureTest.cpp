/*
 * Checks the frames of a tour timeline: a test places them through the shared fixture, acts on
 * them and compares coordinates, property rows or single pixels. The fixtures build on each other:
 * the walks put a time marker into the frame list, and on top of that the row tests add a
 * recording window and scenes, the drawing tests a bitmap and the thumbnail tests a larger zoom.
 * The services object supplies scenes, editor and visible range and records what frames ask of it.
 * Outside the thumbnail tests a second is 10 pixels wide and a row 20 high.
 */
#include "model/tourpath/CFrameFigure.h"

#include "model/property/CPropItem.h"
#include "model/property/CPropValue.h"
#include "model/tourpath/CTimeMarker.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "resources/ResourceIds.h"
#include "tests/model/support/FakeEditor.h"
#include "tests/model/support/RecordingPropertyWnd.h"
#include "tests/model/tourpath/TourPathFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace gfx = platform::gfx;
using gfx::Bitmap;
using gfx::Color;
using gfx::DrawContext;
using modeltest::FakeDrawingEditor;
using modeltest::TourPathTest;

constexpr Color kBack = gfx::Rgb(9, 8, 7);
constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;

class FrameFigure : public TourPathTest {};

// The time marker stands first in the frame list, at the left of row 0, as the page puts it:
// the walks that count frames must skip it.
class FrameWalk : public TourPathTest {
protected:
    // The frame list owns the marker and the services keep a plain pointer to it. It stands where
    // a frame at second 1 of the top row would stand, so a walk that took it for a frame would
    // find that place occupied.
    FrameWalk() {
        services.timeMarker = static_cast<CTimeMarker*>(
            &services.frames.Add(std::make_unique<CTimeMarker>(0, 0, 10, 1200)));
    }
};

struct SnapCase {
    // Becomes part of the test's name, so GoogleTest needs it unique within the suite and made of
    // letters, digits and underscores.
    const char* name;
    int left;
    int snapped;
};

class FrameSnap : public TourPathTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(FrameSnap, DropSnapsToTheNearestStepHalfWayDown) {
    CFrameFigure& frame = AddFrame(GetParam().left, 20);
    frame.OnMoveEnd();
    EXPECT_EQ(frame.GetLeft(), GetParam().snapped);
    EXPECT_EQ(CFrameFigure::SnapToTimeStep(GetParam().left), GetParam().snapped);
}

// An exact half goes down: 35 gives 30, while 36 gives 40. INT_MAX is 2147483647, 7 past a step,
// but rounding up would give 2147483650, which an int cannot hold, so the step below is expected.
INSTANTIATE_TEST_SUITE_P(Step10, FrameSnap,
                         ::testing::Values(SnapCase{"below_half", 34, 30},
                                           SnapCase{"half_way", 35, 30},
                                           SnapCase{"above_half", 36, 40},
                                           SnapCase{"on_a_step", 40, 40},
                                           SnapCase{"near_int_max", INT_MAX, 2147483640}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MoveCase {
    const char* name;
    int top;
    bool locked;
    int dx;
    int left;  // from 30
};

class FrameMove : public TourPathTest, public ::testing::WithParamInterface<MoveCase> {};

// The vertical 25 is passed in each case and must be ignored, since a frame stays in its row. One
// ToggleLock is enough because a new frame starts unlocked.
TEST_P(FrameMove, MovesAlongItsRowOnly) {
    const MoveCase& c = GetParam();
    CFrameFigure& frame = AddFrame(30, c.top);
    if (c.locked) frame.ToggleLock();
    frame.MoveBy(c.dx, 25);
    EXPECT_EQ(frame.GetLeft(), c.left);
    EXPECT_EQ(frame.GetTop(), c.top);
}

// A move of -45 from 30 would end at -15 and is stopped at 0. Adding INT_MAX to 30 would overflow,
// so the left edge is held at INT_MAX.
INSTANTIATE_TEST_SUITE_P(From30, FrameMove,
                         ::testing::Values(MoveCase{"along_its_row", 20, false, 7, 37},
                                           MoveCase{"slideshow_row_stays", 0, false, 7, 30},
                                           MoveCase{"locked_stays", 20, true, 7, 30},
                                           MoveCase{"stops_at_0", 20, false, -45, 0},
                                           MoveCase{"exactly_to_0", 20, false, -30, 0},
                                           MoveCase{"far_right_saturates", 20, false, INT_MAX,
                                                    INT_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

// The frame keeps its top of 20 and its size of 10 x 20, so a left of 50 puts the right edge at
// 60. The lock holds back MoveBy but not SetBounds.
TEST_F(FrameFigure, OnlyTheLeftEdgeFollowsSetBoundsEvenWhenLocked) {
    CFrameFigure& frame = AddFrame(30, 20);
    frame.ToggleLock();
    frame.SetBounds(50, 60, 99, 99);
    EXPECT_EQ(frame.GetRect(), (gfx::Rect{50, 20, 60, 40}));
}

// The point (47, 33) lies in the cell that starts at (40, 20). View, direction and scene go over
// to the copy, but the lock does not. The reference cast throws if the clone is of another type,
// which fails the test.
TEST_F(FrameFigure, CloneRoundsDownToItsCellAndCopiesTheView) {
    CFrameFigure& frame = AddFrame(0, 20, "\\tour\\plan.png");
    frame.SetPan(-12.9f);
    frame.SetTilt(5.5f);
    frame.SetFov(70.0f);
    frame.SetDirection(false);
    frame.ToggleLock();
    const auto clone = frame.CloneAt(47, 33);
    const auto& copy = dynamic_cast<const CFrameFigure&>(*clone);
    EXPECT_EQ(copy.GetRect(), (gfx::Rect{40, 20, 50, 40}));
    EXPECT_EQ(copy.GetPan(), -12.0f);  // truncated toward zero
    EXPECT_EQ(copy.GetTilt(), 5.0f);
    EXPECT_EQ(copy.GetFov(), 70.0f);
    EXPECT_FALSE(copy.GetDirection());
    EXPECT_EQ(copy.GetSceneFile(), "\\tour\\plan.png");
    EXPECT_FALSE(copy.IsLocked());
}

// Converting NaN or a float outside the int range to int is undefined in C++, so these values must
// be caught before an angle is cut to whole degrees.
TEST_F(FrameFigure, AnglesFromFilesSaturateAndNanIsZero) {
    CFrameFigure& frame = AddFrame(0, 20);
    frame.SetPan(1e20f);
    frame.SetTilt(-1e20f);
    frame.SetFov(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(frame.GetPan(), static_cast<float>(INT_MAX));
    EXPECT_EQ(frame.GetTilt(), static_cast<float>(INT_MIN));
    EXPECT_EQ(frame.GetFov(), 0.0f);
}

// The frames are added out of order, so numbering by list order would fail: lefts 0, 10 and 30
// must count as 1, 2 and 3. The frame at 5 would push the last one to 4 if other rows were
// counted.
TEST_F(FrameWalk, NamesNumberTheFramesOfTheRowByPosition) {
    CFrameFigure& third = AddFrame(30, 20);
    CFrameFigure& first = AddFrame(0, 20);
    CFrameFigure& second = AddFrame(10, 20);
    AddFrame(5, 40);  // another row
    const std::string prefix = Text(res::kStrFrameNamePrefix);
    EXPECT_EQ(third.GetDisplayName(), prefix + "3");
    EXPECT_EQ(first.GetDisplayName(), prefix + "1");
    EXPECT_EQ(second.GetDisplayName(), prefix + "2");

    // The clone is not in the frame list, so it has no position to count and gets 0.
    const auto unlisted = first.CloneAt(20, 20);
    EXPECT_EQ(unlisted->GetDisplayName(), prefix + "0");
    // Time is left / 10 + 1, whatever number the name carries: left 30 is second 4 although that
    // frame is the third.
    EXPECT_EQ(first.GetTime(), 1);
    EXPECT_EQ(third.GetTime(), 4);
}

// A next frame must lie strictly to the right in the same row. From 0 the two frames at 30 tie and
// the one added first wins; neither is the other's next, so both go on to 60.
TEST_F(FrameWalk, NextFrameIsTheNearestToTheRightFirstListedOnATie) {
    CFrameFigure& start = AddFrame(0, 20);
    AddFrame(10, 40);  // nearer, but in another row
    CFrameFigure& tieFirst = AddFrame(30, 20);
    CFrameFigure& tieSecond = AddFrame(30, 20);
    CFrameFigure& last = AddFrame(60, 20);
    CFrameFigure& sameLeft = AddFrame(0, 20);  // at the same left: not a next node
    // Asked frame by frame, and from the table a repaint makes once for every row.
    for (const bool table : {false, true}) {
        SCOPED_TRACE(table ? "from the table" : "walking the list");
        std::optional<CFrameFigure::NextFrameTable> nextFrames;
        // The table is built after the frames are listed and ends with this pass of the loop, so
        // the first pass runs without one. Both passes must give the same answers.
        if (table) nextFrames.emplace();
        EXPECT_EQ(start.GetNextFrame(), &tieFirst);
        EXPECT_EQ(sameLeft.GetNextFrame(), &tieFirst);
        EXPECT_EQ(tieFirst.GetNextFrame(), &last);
        EXPECT_EQ(tieSecond.GetNextFrame(), &last);
        EXPECT_EQ(last.GetNextFrame(), nullptr);
    }
}

TEST_F(FrameWalk, APositionIsTakenOnlyByAnotherFrameOfTheRow) {
    CFrameFigure& frame = AddFrame(0, 20);
    AddFrame(30, 20);
    AddFrame(50, 40);
    EXPECT_TRUE(frame.IsPositionFree(0));  // itself
    EXPECT_FALSE(frame.IsPositionFree(30));
    EXPECT_TRUE(frame.IsPositionFree(50));
    CFrameFigure& slideshow = AddFrame(10, 0);
    EXPECT_TRUE(slideshow.IsPositionFree(0));  // the time marker stands there
}

// Fills a recording window for a frame and reads its rows.
class FrameRows : public FrameWalk {
protected:
    // The window is registered once on the class, while editor and scenes go through the services.
    // The last field of a scene decides the rows: 0 gives pan, tilt and fov, 2 gives X, Y and
    // zoom.
    FrameRows() {
        CFrameFigure::SetPropertyWnd(&wnd);
        services.frameGridEditor = &editor;
        services.scenes = {{"\\tour\\hall.jpg", "Hall", 0}, {"\\tour\\plan.png", "Plan", 2}};
    }
    const std::vector<CPropItem*>& Rows() const { return wnd.Rows().GetShown(); }
    std::vector<std::string> Labels() const {
        std::vector<std::string> labels;
        for (const CPropItem* row : Rows()) labels.push_back(row->GetLabel());
        return labels;
    }
    std::vector<bool> ReadOnly() const {
        std::vector<bool> flags;
        for (const CPropItem* row : Rows()) flags.push_back(row->IsReadOnly());
        return flags;
    }
    // Looks for the loaded label text, not a position. Without a match it records a failure that
    // does not stop the test and falls back on the first row, because it has to return a
    // reference.
    CPropItem& Row(unsigned label) const {
        for (CPropItem* row : Rows()) {
            if (row->GetLabel() == Text(label)) return *row;
        }
        ADD_FAILURE() << "no row " << label;
        return *Rows().front();
    }

    RecordingPropertyWnd wnd;
    FakeDrawingEditor editor;
};

// Also fixes the order of a fill: the grid's editor is set before the rows are cleared, and
// EndUpdate comes last and tells the window which frame it shows.
TEST_F(FrameRows, ShowPathNameSceneTimeViewAndDirection) {
    AddPath("Tour A", 20);
    AddPath("Tour B", 40);
    AddFrame(0, 20);
    CFrameFigure& frame = AddFrame(30, 20);
    frame.SetPan(15);
    frame.SetTilt(-20);
    frame.SetFov(90);
    frame.SetDirection(false);
    frame.FillProperties();

    EXPECT_EQ(wnd.GridEditor(), &editor);
    ASSERT_EQ(wnd.Calls().front(), "SetGridEditor");
    EXPECT_EQ(wnd.Calls()[1], "ClearItems");
    EXPECT_EQ(wnd.Calls().back(), "EndUpdate");
    EXPECT_EQ(wnd.GetShownFigure(), &frame);
    EXPECT_EQ(Labels(), (std::vector<std::string>{
                            Text(res::kStrFramePathLabel), Text(res::kStrFrameNameLabel),
                            Text(res::kStrFrameSceneLabel), Text(res::kStrFrameTimeLabel),
                            Text(res::kStrFramePanLabel), Text(res::kStrFrameTiltLabel),
                            Text(res::kStrFrameFovLabel), Text(res::kStrFrameDirectionLabel)}));
    std::vector<std::string> values;
    for (const CPropItem* row : Rows()) values.push_back(row->GetText());
    // The path is Tour A because it shares the frame's top of 20. The frame is second in its row,
    // after the one at 0, and its time is 30 / 10 + 1 = 4.
    EXPECT_EQ(values,
              (std::vector<std::string>{"Tour A", Text(res::kStrFrameNamePrefix) + "2", "Hall", "4",
                                        "15", "-20", "90", Text(res::kStrDirectionDecreasing)}));
    EXPECT_EQ(ReadOnly(), (std::vector<bool>{true, true, true, false, false, false, false, false}));
    EXPECT_EQ(Row(res::kStrFrameDirectionLabel).GetEditKind(), CPropItem::kEditComboBox);
    EXPECT_EQ(Row(res::kStrFramePanLabel).GetDescription(), Text(res::kStrFramePanDescription));
}

// X, Y and zoom take the places of pan, tilt and fov, and X even keeps the description of pan. The
// direction row is the one that turns from editable to read-only.
TEST_F(FrameRows, FlatSceneRowsAreAPositionAndAZoomWithAFixedDirection) {
    AddFrame(30, 20, "\\tour\\plan.png").FillProperties();
    EXPECT_EQ(Labels(),
              (std::vector<std::string>{
                  Text(res::kStrFramePathLabel), Text(res::kStrFrameNameLabel),
                  Text(res::kStrFrameSceneLabel), Text(res::kStrFrameTimeLabel),
                  Text(res::kStrFlatFrameXLabel), Text(res::kStrFlatFrameYLabel),
                  Text(res::kStrFlatFrameZoomLabel), Text(res::kStrFrameDirectionLabel)}));
    EXPECT_EQ(ReadOnly(), (std::vector<bool>{true, true, true, false, false, false, false, true}));
    EXPECT_EQ(Row(res::kStrFlatFrameXLabel).GetDescription(), Text(res::kStrFramePanDescription));
    EXPECT_EQ(Row(res::kStrFrameSceneLabel).GetText(), "Plan");
    EXPECT_EQ(Row(res::kStrFramePathLabel).GetText(), "");  // no path row at its top
}

// Eight is the full number of rows, so even the time is read-only: frames of the row at top 0
// cannot be moved.
TEST_F(FrameRows, SlideshowFramesShowEveryRowReadOnly) {
    AddFrame(30, 0).FillProperties();
    EXPECT_EQ(ReadOnly(), std::vector<bool>(8, true));
}

// ApplyProperties copies the rows back without limiting them to a range, so a pan of 400 stays
// 400. The direction is recognised by its localised text, which is why the loaded strings are
// typed here.
TEST_F(FrameRows, TypedViewAndDirectionAreTakenAsTheyAre) {
    CFrameFigure& frame = AddFrame(30, 20);
    frame.FillProperties();
    Row(res::kStrFramePanLabel).SetInt(400);
    Row(res::kStrFrameTiltLabel).SetInt(-95);
    Row(res::kStrFrameFovLabel).SetInt(0);
    Row(res::kStrFrameDirectionLabel).GetValue()->SetText(Text(res::kStrDirectionDecreasing));
    frame.ApplyProperties();
    EXPECT_EQ(frame.GetPan(), 400.0f);
    EXPECT_EQ(frame.GetTilt(), -95.0f);
    EXPECT_EQ(frame.GetFov(), 0.0f);
    EXPECT_FALSE(frame.GetDirection());

    Row(res::kStrFrameDirectionLabel).GetValue()->SetText(Text(res::kStrDirectionIncreasing));
    frame.ApplyProperties();
    EXPECT_TRUE(frame.GetDirection());
}

// The second fill clears the rows and makes the other frame the shown one, so the first frame has
// no rows of its own left to read and the typed 123 is lost.
TEST_F(FrameRows, ApplyReadsNothingOnceTheWindowShowsAnotherFrame) {
    CFrameFigure& frame = AddFrame(30, 20);
    frame.FillProperties();
    Row(res::kStrFramePanLabel).SetInt(123);
    AddFrame(0, 20).FillProperties();
    frame.ApplyProperties();
    EXPECT_EQ(frame.GetPan(), 0.0f);
}

struct TimeCase {
    const char* name;
    int typed;
    int left;                  // the frame's left afterwards, from 0
    std::vector<int> widened;  // what the timeline was asked to reach
};

class FrameTimeRow : public FrameRows, public ::testing::WithParamInterface<TimeCase> {};

// A refused second must leave no trace, so the requested widths are checked along with the left
// edge. An accepted one asks the timeline once to reach the new left.
TEST_P(FrameTimeRow, MovesTheFrameToAFreeSecond) {
    const TimeCase& c = GetParam();
    CFrameFigure& frame = AddFrame(0, 20);
    AddFrame(50, 20);  // second 6 is taken
    AddFrame(60, 40);  // second 7 is taken in another row only
    frame.FillProperties();
    Row(res::kStrFrameTimeLabel).SetInt(c.typed);
    frame.ApplyProperties();
    EXPECT_EQ(frame.GetLeft(), c.left);
    EXPECT_EQ(services.timelineWidths, c.widened);
}

// The new left is (typed - 1) x 10, so 4 gives 30, while 0 and -3 would fall below 0 and are
// refused. 214748365 gives 2147483640, which still fits; 214748366 would give 2147483650, past
// INT_MAX, so the frame stays where it was.
INSTANTIATE_TEST_SUITE_P(
    Times, FrameTimeRow,
    ::testing::Values(TimeCase{"free", 4, 30, {30}}, TimeCase{"taken", 6, 0, {}},
                      TimeCase{"taken_in_another_row", 7, 60, {60}}, TimeCase{"zero", 0, 0, {}},
                      TimeCase{"negative", -3, 0, {}},
                      TimeCase{"last_that_fits", 214748365, 2147483640, {2147483640}},
                      TimeCase{"past_the_int_range", 214748366, 0, {}},
                      TimeCase{"int_max", INT_MAX, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Draws frames into a bitmap of the background colour; the context's brush stays white, as
// the frame grid's is.
class FrameDraw : public FrameWalk {
protected:
    // Each call paints one frame on a fresh bitmap, so neither its neighbours nor an earlier
    // drawing can account for a pixel.
    Bitmap Draw(CFrameFigure& frame, int width = 80, int height = 100) {
        Bitmap bmp(width, height, kBack);
        DrawContext dc(bmp);
        frame.Draw(dc);
        return bmp;
    }
    static int Count(const Bitmap& bmp, Color color) {
        int count = 0;
        for (int y = 0; y < bmp.Height(); ++y) {
            for (int x = 0; x < bmp.Width(); ++x) count += bmp.GetPixel(x, y) == color;
        }
        return count;
    }

    FakeDrawingEditor editor;
};

struct ConnectorCase {
    const char* name;
    const char* nextScene;
    Color band;
};

class FrameConnector : public FrameDraw, public ::testing::WithParamInterface<ConnectorCase> {};

TEST_P(FrameConnector, BandAndArrowReachTheNextFrame) {
    CFrameFigure& frame = AddFrame(0, 20);  // (0, 20) to (10, 40)
    AddFrame(40, 20, GetParam().nextScene);
    const Bitmap bmp = Draw(frame);
    const Color band = GetParam().band;
    // The band: (11, 21) to (39, 40), exclusive, minus the line and the arrow's strokes.
    EXPECT_EQ(bmp.GetPixel(11, 21), band);
    EXPECT_EQ(bmp.GetPixel(38, 39), band);
    EXPECT_EQ(bmp.GetPixel(10, 25), kBack);
    EXPECT_EQ(bmp.GetPixel(39, 25), kBack);
    EXPECT_EQ(bmp.GetPixel(20, 20), kBack);
    EXPECT_EQ(bmp.GetPixel(20, 40), kBack);
    // The line at y = 20 + (20 / 3) x 2 = 32 runs from 11 up to 38, the strokes from (34, 29)
    // and (34, 35) up to the tip (37, 32).
    const int y = 32;
    EXPECT_EQ(bmp.GetPixel(11, y), kBlack);
    EXPECT_EQ(bmp.GetPixel(37, y), kBlack);
    EXPECT_EQ(bmp.GetPixel(38, y), band);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bmp.GetPixel(34 + i, y - 3 + i), kBlack) << i;
        EXPECT_EQ(bmp.GetPixel(34 + i, y + 3 - i), kBlack) << i;
    }
    // The band has 28 x 19 = 532 pixels. The line covers 27 of them, x from 11 to 37, and the
    // strokes 3 each, since their common tip belongs to the line; 499 remain.
    EXPECT_EQ(Count(bmp, band), 28 * 19 - 27 - 6);
}

// The first frame has the fixture's default scene, which must be hall.jpg for the first case to
// hold. A change of scene alters the band's colour but not its shape.
INSTANTIATE_TEST_SUITE_P(
    Scenes, FrameConnector,
    ::testing::Values(ConnectorCase{"same_scene", "\\tour\\hall.jpg", 0xF2E2DA},
                      ConnectorCase{"scene_change", "\\tour\\plan.png", 0xFAFADA}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameDraw, AdjacentFramesGetNoBandAndAShortLineBack) {
    CFrameFigure& frame = AddFrame(0, 20);
    AddFrame(10, 20);
    const Bitmap bmp = Draw(frame);
    EXPECT_EQ(Count(bmp, CFrameFigure::kSameSceneColor), 0);
    // The line runs from 11 back to 8, the next frame's left - 2, which it does not reach.
    EXPECT_EQ(bmp.GetPixel(11, 32), kBlack);
    EXPECT_EQ(bmp.GetPixel(10, 32), kBlack);
    EXPECT_EQ(bmp.GetPixel(9, 32), kBlack);
    EXPECT_EQ(bmp.GetPixel(8, 32), kBack);
}

// Neither the frame on the left nor the one in the next row may be taken as a target. The scan
// starts at 51, where a connector's line would begin, and asserts so that a stray line stops it at
// the first pixel.
TEST_F(FrameDraw, TheLastFrameOfARowDrawsNoConnector) {
    AddFrame(0, 20);
    CFrameFigure& last = AddFrame(40, 20);
    AddFrame(60, 40);  // another row
    const Bitmap bmp = Draw(last);
    EXPECT_EQ(Count(bmp, CFrameFigure::kSameSceneColor), 0);
    for (int x = 51; x < 80; ++x) ASSERT_EQ(bmp.GetPixel(x, 32), kBack) << x;
}

TEST_F(FrameDraw, TheBoxIsCyanWhileSelectedAndFilledWithTheContextsBrush) {
    CFrameFigure& frame = AddFrame(0, 20);
    CFrameFigure& other = AddFrame(40, 40);
    // The box: (3, 23) to (8, 38), exclusive.
    Bitmap bmp = Draw(frame);
    EXPECT_EQ(bmp.GetPixel(3, 23), kBlack);
    EXPECT_EQ(bmp.GetPixel(7, 37), kBlack);
    EXPECT_EQ(bmp.GetPixel(5, 30), kWhite);
    EXPECT_EQ(bmp.GetPixel(8, 30), kBack);
    EXPECT_EQ(bmp.GetPixel(2, 30), kBack);

    // With an editor set, the frame looks for itself in the selection: another frame there leaves
    // the box black, and being second in it is enough for cyan.
    services.frameGridEditor = &editor;
    editor.selection = {&other};
    EXPECT_EQ(Draw(frame).GetPixel(3, 23), kBlack);
    editor.selection = {&other, &frame};
    EXPECT_TRUE(frame.IsSelected());
    bmp = Draw(frame);
    EXPECT_EQ(bmp.GetPixel(3, 23), CFrameFigure::kSelectedBoxColor);
    EXPECT_EQ(bmp.GetPixel(7, 37), CFrameFigure::kSelectedBoxColor);
}

// The zoom setting that shows thumbnails: frames 40 x 40, whose box holds 33 x 33 pixels.
class FrameThumbnail : public FrameDraw {
protected:
    // At this zoom a second is 40 pixels wide, so left 80 is second 3. The box starts 3 pixels
    // inside the frame and ends 2 before its edge, which makes 35, and a border pixel on each side
    // leaves 33.
    FrameThumbnail() {
        tourpath::ApplyZoomSetting(4);
        CFrameFigure::SetShowThumbnails(true);
    }
    int Renders() const { return static_cast<int>(services.thumbnailRequests.size()); }
};

// A drag to the far right leaves a frame at the largest coordinate (see far_right_saturates);
// drawn there with its thumbnail, after a neighbour just before it, its box, picture and
// connector stay out of the window instead of wrapping round into it.
TEST_F(FrameThumbnail, FramesAtTheLargestCoordinateDrawNothingIntoTheWindow) {
    // A right edge 40 pixels beyond either left would pass INT_MAX. The 8000 background pixels
    // show that nothing wrapped round, and the two requests show that the drawing was not simply
    // skipped.
    CFrameFigure& before = AddFrame(INT_MAX - 5, 40);
    CFrameFigure& last = AddFrame(0, 40);
    last.MoveBy(INT_MAX, 0);
    ASSERT_EQ(last.GetLeft(), INT_MAX);
    EXPECT_EQ(Count(Draw(before), kBack), 80 * 100);
    EXPECT_EQ(Count(Draw(last), kBack), 80 * 100);
    EXPECT_EQ(Renders(), 2) << "each drew its thumbnail";
}

TEST_F(FrameThumbnail, RendersOnceAndRepaintsFromTheCache) {
    CFrameFigure& frame = AddFrame(80, 40);  // second 3 of row 1
    frame.SetPan(10);
    Bitmap bmp = Draw(frame, 140, 100);
    ASSERT_EQ(Renders(), 1);
    EXPECT_EQ(services.thumbnailRequests[0], (std::pair<int, int>{40, 3}));
    // The rendering's top-left 33 x 33 pixels at (84, 44), exactly inside the box.
    const Color thumb = services.thumbnailColor;
    EXPECT_EQ(Count(bmp, thumb), 33 * 33);
    EXPECT_EQ(bmp.GetPixel(84, 44), thumb);
    EXPECT_EQ(bmp.GetPixel(116, 76), thumb);
    EXPECT_EQ(bmp.GetPixel(83, 44), kBlack);
    EXPECT_EQ(bmp.GetPixel(117, 76), kBlack);

    services.thumbnailColor = 0x00FF00;  // a second rendering would show
    bmp = Draw(frame, 140, 100);
    EXPECT_EQ(Renders(), 1);
    EXPECT_EQ(Count(bmp, thumb), 33 * 33);
}

// The counts add up as 1 for the first drawing, 2 after the new pan and 3 after the new fov. A pan
// of 5.7 is cut to the 5 already set, so the picture stays valid. The invalidation costs one
// rendering for two drawings, hence 4.
TEST_F(FrameThumbnail, AViewChangeOrAnInvalidationRendersAgain) {
    CFrameFigure& frame = AddFrame(0, 40);
    Draw(frame);
    frame.SetPan(5);
    Draw(frame);
    EXPECT_EQ(Renders(), 2);
    frame.SetFov(60);
    Draw(frame);
    EXPECT_EQ(Renders(), 3);
    frame.SetPan(5.7f);  // the same whole degree
    Draw(frame);
    EXPECT_EQ(Renders(), 3);
    frame.InvalidateThumbnail();
    Draw(frame);
    Draw(frame);
    EXPECT_EQ(Renders(), 4);
}

// The range is compared with the frame's left edge, not its area: with a visible left of 81 the
// frame still reaches to 120 but gets no thumbnail.
TEST_F(FrameThumbnail, NoneOutsideTheVisibleRangeOrWithThumbnailsOff) {
    CFrameFigure& frame = AddFrame(80, 40);
    services.visibleLeft = 81;
    Draw(frame, 140, 100);
    services.visibleLeft = 0;
    services.visibleRight = 79;
    Draw(frame, 140, 100);
    EXPECT_EQ(Renders(), 0);
    services.visibleRight = 80;  // both ends belong to the range
    Draw(frame, 140, 100);
    EXPECT_EQ(Renders(), 1);

    CFrameFigure::SetShowThumbnails(false);
    // Dropping the cached picture first makes the unchanged count meaningful: the missing request
    // comes from the setting, not from the cache.
    frame.InvalidateThumbnail();
    const Bitmap bmp = Draw(frame, 140, 100);
    EXPECT_EQ(Renders(), 1);
    EXPECT_EQ(Count(bmp, services.thumbnailColor), 0);
}

// An empty answer is not remembered, so two drawings make two requests. Once a picture arrives,
// the third request is kept and the fourth drawing adds none.
TEST_F(FrameThumbnail, ANoneAnswerCachesNothing) {
    CFrameFigure& frame = AddFrame(0, 40);
    services.renderThumbnails = false;
    Bitmap bmp = Draw(frame);
    EXPECT_EQ(bmp.GetPixel(20, 60), kWhite);  // the box's inside, from the brush
    Draw(frame);
    EXPECT_EQ(Renders(), 2);
    services.renderThumbnails = true;
    bmp = Draw(frame);
    Draw(frame);
    EXPECT_EQ(Renders(), 3);
    EXPECT_EQ(bmp.GetPixel(20, 60), services.thumbnailColor);
}

}  // namespace
