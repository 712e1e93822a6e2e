/*
 * Checks the marker that shows the current time over the tour path's grid: how it snaps to time
 * steps, whom it tells, and what it paints. The fixture places a marker at the front of the
 * services' frame list and registers it there, and the fake services record the times it reports.
 * Drawing cases render into a bitmap and compare the rows of a single column, so an expected
 * picture is a list of row numbers. At the default zoom a step is 10 pixels wide and a row 20
 * high, which the expected numbers build on.
 */
#include "model/tourpath/CTimeMarker.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "tests/model/support/FakeEditor.h"
#include "tests/model/tourpath/TourPathFixture.h"

#include <gtest/gtest.h>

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
constexpr Color kRed = 0x0000FF;
constexpr Color kBlack = 0x000000;

class TimeMarker : public TourPathTest {
protected:
    // The marker learns the selected path from this editor, so a case picks the row to box by
    // filling editor.selection.
    TimeMarker() { services.pathListEditor = &editor; }

    CTimeMarker& AddMarker(int left) {
        auto marker =
            std::make_unique<CTimeMarker>(left, 0, g_TimeStep, CTimeMarker::kCreatedHeight);
        // The address is taken before the move below hands the marker to the list.
        // services.timeMarker does not own it and is valid only while the list keeps the marker.
        services.timeMarker = marker.get();
        return static_cast<CTimeMarker&>(services.frames.InsertAt(0, std::move(marker)));
    }
    // Reports to the ruler and to the time display, which always go together.
    std::vector<int> Reports() const {
        // A case that calls this also checks that both receivers got the same times in the same
        // order.
        EXPECT_EQ(services.rulerPositions, services.markerTimes);
        return services.markerTimes;
    }
    // The default height goes past the screen height of 100 used by the cases, so painting that
    // runs too far down is caught.
    Bitmap Draw(CTimeMarker& marker, int height = 120) {
        Bitmap bmp(60, height, kBack);
        DrawContext dc(bmp);
        marker.Draw(dc);
        return bmp;
    }
    // The rows of column x holding the colour, top to bottom.
    static std::vector<int> RowsOf(const Bitmap& bmp, int x, Color color) {
        std::vector<int> rows;
        for (int y = 0; y < bmp.Height(); ++y) {
            if (bmp.GetPixel(x, y) == color) rows.push_back(y);
        }
        return rows;
    }
    // Both ends are included: Span(1, 19) is 19 rows.
    static std::vector<int> Span(int first, int last) {
        std::vector<int> rows;
        for (int y = first; y <= last; ++y) rows.push_back(y);
        return rows;
    }

    FakeDrawingEditor editor;
};

TEST_F(TimeMarker, PrototypeCreatesAStepWideMarker) {
    // At this zoom a step is 20 pixels, so a marker created at 40 ends at 60. The fixture's
    // TearDown sets the zoom back to 1.
    tourpath::ApplyZoomSetting(3);
    const CTimeMarker prototype;
    const auto created = prototype.CreateAt(40, 0);
    const auto& marker = dynamic_cast<const CTimeMarker&>(*created);
    EXPECT_EQ(marker.GetRect(), (gfx::Rect{40, 0, 60, 1200}));
    EXPECT_FALSE(marker.IsPlaying());
}

struct RulerCase {
    const char* name;
    int x;
    int left;
};

class TimeMarkerRuler : public TimeMarker, public ::testing::WithParamInterface<RulerCase> {};

TEST_P(TimeMarkerRuler, SnapsDownAndReportsWhereItSnapped) {
    CTimeMarker& marker = AddMarker(0);
    marker.SetLeft(GetParam().x);  // as the ruler moves it
    // The two calls together must give a single report, carrying the snapped position and not the
    // raw one: 37 reports 30.
    marker.OnMoveEnd();
    EXPECT_EQ(marker.GetLeft(), GetParam().left);
    EXPECT_EQ(Reports(), std::vector<int>{GetParam().left});
}

// Rounding is always down to a multiple of 10, so 37 and 31 both give 30, while a position already
// on a step stays.
INSTANTIATE_TEST_SUITE_P(Step10, TimeMarkerRuler,
                         ::testing::Values(RulerCase{"inside_a_second", 37, 30},
                                           RulerCase{"just_past_a_step", 31, 30},
                                           RulerCase{"on_a_step", 40, 40}, RulerCase{"at_0", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ClickCase {
    const char* name;
    bool locked;
    int x;
    int left;  // from 50
    std::vector<int> reports;
};

class TimeMarkerClick : public TimeMarker, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(TimeMarkerClick, TakesThePositionOfTheClick) {
    const ClickCase& c = GetParam();
    CTimeMarker& marker = AddMarker(50);
    if (c.locked) marker.ToggleLock();
    // The first argument is the place clicked, not a distance: 25 takes the marker from 50 to 20,
    // where a shift would have given 75. The second is ignored, so the top stays at 0.
    marker.MoveBy(c.x, 77);
    EXPECT_EQ(marker.GetLeft(), c.left);
    EXPECT_EQ(marker.GetTop(), 0);
    EXPECT_EQ(Reports(), c.reports);
}

// A click at 0 or left of it moves the marker to 0 without a report, and a locked marker neither
// moves nor reports. Only the click at 25 does both, snapping to 20.
INSTANTIATE_TEST_SUITE_P(From50, TimeMarkerClick,
                         ::testing::Values(ClickCase{"left_of_0", false, -5, 0, {}},
                                           ClickCase{"at_0", false, 0, 0, {}},
                                           ClickCase{"inside_a_second", false, 25, 20, {20}},
                                           ClickCase{"locked_stays", true, 25, 50, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeMarker, OnlyTheLeftEdgeFollowsSetBoundsEvenWhenLocked) {
    CTimeMarker& marker = AddMarker(50);
    marker.ToggleLock();
    // The top, width and height passed in are dropped: the right edge is 70 plus one step, and the
    // height stays 1200. The lock stops clicks but not this call, and nothing is reported.
    marker.SetBounds(70, 30, 5, 5);
    EXPECT_EQ(marker.GetRect(), (gfx::Rect{70, 0, 80, 1200}));
    EXPECT_TRUE(Reports().empty());
}

TEST_F(TimeMarker, BoxesItsCellInTheSelectedPathsRow) {
    // The tops 0, 20 and 40 make rows 0, 1 and 2, so the third path's box belongs 40 pixels lower
    // than the first's.
    AddPath("-", 0);
    AddPath("A", 20);
    CPathIconElement& third = AddPath("B", 40);
    services.screenHeight = 100;
    CTimeMarker& marker = AddMarker(30);

    // No path selected: the box in row 0, from (31, 1) to (40, 20); the line from the box's
    // bottom + 1 on.
    Bitmap bmp = Draw(marker);
    // Right and bottom are exclusive: the box's sides are columns 31 and 39, and its last row is
    // 19.
    EXPECT_EQ(RowsOf(bmp, 31, kRed), Span(1, 19));
    EXPECT_EQ(RowsOf(bmp, 39, kRed), Span(1, 19));
    EXPECT_EQ(RowsOf(bmp, 40, kRed), std::vector<int>{});
    // Column 35 is the marker's middle, 30 + 10 / 2, where the line runs. It meets the line above
    // the box in row 0, then the box's top and bottom edges in rows 1 and 19. Row 20 stays bare,
    // and the line goes on from 21.
    std::vector<int> middle = {0, 1, 19};
    const std::vector<int> below = Span(21, 99);
    middle.insert(middle.end(), below.begin(), below.end());
    EXPECT_EQ(RowsOf(bmp, 35, kRed), middle);

    // Row 2 selected: the box from (31, 41) to (40, 60); the line above it reaches the box's
    // top, the one below starts at 61.
    editor.selection = {&third};
    bmp = Draw(marker);
    EXPECT_EQ(RowsOf(bmp, 31, kRed), Span(41, 59));
    EXPECT_EQ(RowsOf(bmp, 39, kRed), Span(41, 59));
    // One column beside the line only the box's two edges are red, so the line is no wider on this
    // side and the box is not filled.
    EXPECT_EQ(RowsOf(bmp, 36, kRed), (std::vector<int>{41, 59}));
    // The line above the box now has room: rows 0 to 40, with row 41 being the box's own top edge.
    middle = Span(0, 41);
    middle.push_back(59);
    const std::vector<int> after = Span(61, 99);
    middle.insert(middle.end(), after.begin(), after.end());
    EXPECT_EQ(RowsOf(bmp, 35, kRed), middle);
}

struct HeightCase {
    const char* name;
    int paths;
    int screenHeight;
    int lastRow;
};

class TimeMarkerHeight : public TimeMarker, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(TimeMarkerHeight, ReachesThePathsOrTheScreenBottomWhicheverIsLower) {
    // Paths are stacked 20 pixels apart from the top, so ten of them end at row 199.
    for (int i = 0; i < GetParam().paths; ++i) AddPath("P" + std::to_string(i), i * 20);
    services.screenHeight = GetParam().screenHeight;
    CTimeMarker& marker = AddMarker(0);
    // Taller than the lowest expected row, so the last red row is where the marker stops and not
    // where the bitmap does.
    const Bitmap bmp = Draw(marker, 250);
    EXPECT_EQ(RowsOf(bmp, 5, kRed).back(), GetParam().lastRow);
    marker.SetPlaying(true);
    // Column 3 is the left one of the playing bar's two, (10 - 4) / 2. The bar must end in the
    // same row as the line.
    EXPECT_EQ(RowsOf(Draw(marker, 250), 3, kBlack).back(), GetParam().lastRow);
}

// Two paths need 40 rows, less than the screen's 100, so the marker ends at row 99. Ten need 200
// and carry it past the screen to 199.
INSTANTIATE_TEST_SUITE_P(Rows, TimeMarkerHeight,
                         ::testing::Values(HeightCase{"two_paths_screen", 2, 100, 99},
                                           HeightCase{"ten_paths", 10, 100, 199},
                                           HeightCase{"no_paths", 0, 150, 149}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeMarker, PlayingIsATwoPixelBlackBar) {
    services.screenHeight = 100;
    CTimeMarker& marker = AddMarker(20);
    marker.SetPlaying(true);
    const Bitmap bmp = Draw(marker);
    // left + (10 - 4) / 2 = 23 and 24, from the top to the screen height.
    EXPECT_EQ(RowsOf(bmp, 23, kBlack), Span(0, 99));
    EXPECT_EQ(RowsOf(bmp, 24, kBlack), Span(0, 99));
    EXPECT_TRUE(RowsOf(bmp, 22, kBlack).empty());
    EXPECT_TRUE(RowsOf(bmp, 25, kBlack).empty());
    // While playing, the bar replaces both the line and the box, so no column may hold red.
    for (int x = 0; x < bmp.Width(); ++x) ASSERT_TRUE(RowsOf(bmp, x, kRed).empty()) << x;

    marker.SetPlaying(false);
    // Column 25 is the middle of the marker at 20, where the line comes back.
    EXPECT_FALSE(RowsOf(Draw(marker), 25, kRed).empty());
}

TEST_F(TimeMarker, FramesIgnoreItWhereverItStands) {
    CTimeMarker& marker = AddMarker(30);
    marker.SetTop(20);  // even in a path's row
    // The marker stands between this frame and the one at 60, in the same row and in the same
    // list. A search that did not skip it would call 30 taken and return the marker as the next
    // frame.
    CFrameFigure& frame = AddFrame(0, 20);
    AddFrame(60, 20);
    EXPECT_TRUE(frame.IsPositionFree(30));
    EXPECT_EQ(frame.GetNextFrame()->GetLeft(), 60);
}

}  // namespace
