// The timeline ruler's pixels and its mouse, on a page core with the marker it moves.

#include "platform/gfx/SystemColors.h"
#include "tests/editor/pages/path/PathPageHarness.h"

#include <gtest/gtest.h>

namespace pathtest {
namespace {

namespace gfx = platform::gfx;

bool IsDark(gfx::Color color) {
    return (color & 0xFF) < 0x60 && ((color >> 8) & 0xFF) < 0x60 && ((color >> 16) & 0xFF) < 0x60;
}

// The columns (of the column width) in which a label's text starts, from x 0 to `to`: a label
// is a run of columns with dark pixels, separated from the next by 8 clear columns or more (the
// digits of one label stand closer).
std::vector<int> LabelledColumns(const gfx::Bitmap& bitmap, int columnWidth, int to) {
    std::vector<int> columns;
    int clear = 8;
    for (int x = 0; x < to; ++x) {
        bool dark = false;
        for (int y = 6; y < 18; ++y) dark = dark || IsDark(bitmap.GetPixel(x, y));
        if (dark && clear >= 8) columns.push_back(x / columnWidth);
        clear = dark ? 0 : clear + 1;
    }
    return columns;
}

class TimelineRuler : public PathPageTest {
protected:
    CTimelineRuler& Ruler() { return core->GetRuler(); }
    void Press(int x) { Ruler().OnLButtonDown({x, 5, platform::ui::kMkLButton, {}}); }
};

TEST_F(TimelineRuler, TicksEveryColumnAndLabelsEveryFifthSecond) {
    Ruler().SetWidth(200);
    Ruler().SetMarkerPos(150);
    const gfx::Bitmap& bitmap = Ruler().Render();
    ASSERT_EQ(bitmap.Width(), 200);
    ASSERT_EQ(bitmap.Height(), CTimelineRuler::kHeight);
    for (int x : {10, 20, 30, 190}) {
        EXPECT_EQ(bitmap.GetPixel(x, 3), CTimelineRuler::kTickColor) << x;
        EXPECT_EQ(bitmap.GetPixel(x, 19), CTimelineRuler::kTickColor) << x;
        EXPECT_NE(bitmap.GetPixel(x + 5, 3), CTimelineRuler::kTickColor) << x + 5;
    }
    EXPECT_EQ(LabelledColumns(bitmap, 10, 140), (std::vector<int>{0, 4, 9}));
    // The marker's column framed in red: its left and right edges.
    EXPECT_EQ(bitmap.GetPixel(151, 10), CTimelineRuler::kMarkerColor);
    EXPECT_EQ(bitmap.GetPixel(159, 10), CTimelineRuler::kMarkerColor);
    EXPECT_NE(bitmap.GetPixel(155, 10), CTimelineRuler::kMarkerColor);
}

TEST_F(TimelineRuler, LabelsStandFourTimesFartherAtColumnWidthForty) {
    core->OnScaleCommand(cmd::kPathScaleLarge);
    Ruler().SetWidth(800);
    const gfx::Bitmap& bitmap = Ruler().Render();
    EXPECT_EQ(LabelledColumns(bitmap, 40, 500), (std::vector<int>{0, 4, 9}));
    EXPECT_EQ(bitmap.GetPixel(40, 3), CTimelineRuler::kTickColor);
    EXPECT_NE(bitmap.GetPixel(10, 3), CTimelineRuler::kTickColor);
}

TEST_F(TimelineRuler, PlayingShowsAThinBarInTheMarkersColumn) {
    Ruler().SetWidth(200);
    Ruler().SetMarkerPos(50);
    Ruler().SetPlaying(true);
    const gfx::Bitmap playing = Ruler().Render();
    // (10 - 4) / 2 = 3 in from the column's left, 2 wide.
    EXPECT_EQ(playing.GetPixel(53, 10), CTimelineRuler::kPlayingColor);
    EXPECT_EQ(playing.GetPixel(54, 10), CTimelineRuler::kPlayingColor);
    EXPECT_NE(playing.GetPixel(56, 10), CTimelineRuler::kPlayingColor);
    EXPECT_NE(playing.GetPixel(51, 10), CTimelineRuler::kMarkerColor);
    Ruler().SetPlaying(false);
    EXPECT_EQ(Ruler().Render().GetPixel(51, 10), CTimelineRuler::kMarkerColor);
}

TEST_F(TimelineRuler, ClicksAndDragsMoveTheMarkerColumnByColumnWithinTheRuler) {
    Press(57);
    EXPECT_TRUE(Ruler().IsDragging());
    EXPECT_EQ(core->GetTimeMarker()->GetLeft(), 50);
    EXPECT_EQ(Ruler().GetMarkerPos(), 50);
    EXPECT_EQ(ports.markerTime, "6s");
    Ruler().OnMouseMove({83, 5, platform::ui::kMkLButton, {}});
    EXPECT_EQ(core->GetTimeMarker()->GetLeft(), 80);
    Ruler().OnMouseMove({-15, 5, platform::ui::kMkLButton, {}});
    EXPECT_EQ(core->GetTimeMarker()->GetLeft(), 0) << "a drag left of the ruler stops at 0";
    EXPECT_EQ(ports.markerTime, "1s");
    Ruler().OnMouseMove({99999, 5, platform::ui::kMkLButton, {}});
    EXPECT_EQ(core->GetTimeMarker()->GetLeft(), 2790) << "and at its last column";
    Ruler().OnLButtonUp({99999, 5, 0, {}});
    EXPECT_FALSE(Ruler().IsDragging());
    Ruler().OnMouseMove({30, 5, 0, {}});
    EXPECT_EQ(core->GetTimeMarker()->GetLeft(), 2790) << "no drag after the release";
}

TEST_F(TimelineRuler, PaintsOnlyThePartInsideItsPane) {
    Ruler().SetWidth(100000);
    Ruler().SetParentClientSize({600, 23});
    core->OnHScroll(scroll::kThumbPosition, 400);
    const gfx::Bitmap& bitmap = Ruler().Render();
    EXPECT_EQ(bitmap.Width(), 600);
    // Pane x 0 is ruler x 400, a column edge: its tick.
    EXPECT_EQ(bitmap.GetPixel(0, 3), CTimelineRuler::kTickColor);
    Press(57);
    EXPECT_EQ(core->GetTimeMarker()->GetLeft(), 450) << "the press counts from the scrolled start";
}

}  // namespace
}  // namespace pathtest
