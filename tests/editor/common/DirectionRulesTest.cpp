// The direction dialog's rules without a window: the scroll bars a background needs, the
// centring, the first scroll position that shows the marker, the angles a press gives and the
// XOR sector.
#include "editor/common/DirectionRules.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace gfx = platform::gfx;

constexpr gfx::Size kWindow{320, 240};
constexpr int kBar = 15;

struct BarCase {
    const char* name;
    gfx::Size background;
    bool vertical, horizontal;
    gfx::Point offset;
    int horizontalMax, verticalMax;
};

TEST(DirectionRules, TheBackgroundGetsTheBarsItNeedsAndIsCentredOtherwise) {
    const BarCase cases[] = {
        // 16 smaller on both axes: centred, nothing to scroll.
        {"small", {200, 100}, false, false, {60, 70}, 0, 0},
        // Taller only: the vertical bar, centred across beside it.
        {"tall", {200, 500}, true, false, {(320 - 200 - kBar) / 2, 0}, 0, 276},
        // Wider only: the horizontal bar, centred down above it.
        {"wide", {700, 100}, false, true, {0, (240 - 100 - kBar) / 2}, 396, 0},
        // Within 16 of the window on both axes: both bars with small ranges.
        {"near", {310, 230}, true, true, {0, 0}, 6, 6},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        CDirectionRules rules({0, 0}, 0);
        rules.Layout(kWindow, c.background, {32, 32}, kBar, kBar);
        EXPECT_EQ(rules.HasVerticalBar(), c.vertical);
        EXPECT_EQ(rules.HasHorizontalBar(), c.horizontal);
        EXPECT_EQ(rules.VerticalBarWidth(), c.vertical ? kBar : 0);
        EXPECT_EQ(rules.Offset(), c.offset);
        EXPECT_EQ(rules.HorizontalMax(), c.horizontalMax);
        EXPECT_EQ(rules.VerticalMax(), c.verticalMax);
    }
}

TEST(DirectionRules, AMarkerNearTheFarEdgesIsScrolledIntoViewButNotPastTheRange) {
    // 1000 x 800: ranges 696 x 576.
    CDirectionRules inside({500, 400}, 0);
    inside.Layout(kWindow, {1000, 800}, {32, 32}, kBar, kBar);
    EXPECT_EQ(inside.HorizontalPosition(), 500 - 320 + 32 + 64);
    EXPECT_EQ(inside.VerticalPosition(), 400 - 240 + 32 + 64);

    CDirectionRules corner({990, 790}, 0);
    corner.Layout(kWindow, {1000, 800}, {32, 32}, kBar, kBar);
    EXPECT_EQ(corner.HorizontalPosition(), 696);
    EXPECT_EQ(corner.VerticalPosition(), 576);

    CDirectionRules nearOrigin({280, 100}, 0);
    nearOrigin.Layout(kWindow, {1000, 800}, {32, 32}, kBar, kBar);
    EXPECT_EQ(nearOrigin.HorizontalPosition(), 0) << "280 is not beyond 320 - 32";
    EXPECT_EQ(nearOrigin.VerticalPosition(), 0);
    // The centre follows the scroll; an empty marker counts 16 for each half.
    EXPECT_EQ(corner.Centre({32, 32}), (gfx::Point{990 + 16 - 696, 790 + 16 - 576}));
    EXPECT_EQ(nearOrigin.Centre({0, 0}), (gfx::Point{296, 116}));
}

TEST(DirectionRules, ScrollingStepsFourByLineEightByPageAndStaysInRange) {
    CDirectionRules rules({0, 0}, 0);
    rules.Layout(kWindow, {1000, 800}, {}, kBar, kBar);
    EXPECT_EQ(rules.Scroll(true, CDirectionRules::kLineDown, 0), 4);
    EXPECT_EQ(rules.Scroll(true, CDirectionRules::kPageDown, 0), 12);
    EXPECT_EQ(rules.Scroll(true, CDirectionRules::kPageUp, 0), 4);
    EXPECT_EQ(rules.Scroll(true, CDirectionRules::kPageUp, 0), 0);
    EXPECT_EQ(rules.Scroll(false, CDirectionRules::kThumbTrack, 5000), 576);
    EXPECT_EQ(rules.Scroll(false, CDirectionRules::kLineUp, 0), 572);
    EXPECT_EQ(rules.HorizontalPosition(), 0);
}

TEST(DirectionRules, APressGivesItsAngleCounterClockwiseFromTheRight) {
    const gfx::Point c{100, 100};
    struct Case {
        const char* name;
        int x, y;
        float low, high;
    };
    const Case cases[] = {
        {"right", 150, 100, 0, 0},
        {"up", 100, 50, 90, 90},
        {"left", 50, 100, 180, 180},
        {"down", 100, 150, 270, 270},
        {"upper_right", 150, 50, 44.99f, 45.01f},
        {"lower_right", 150, 120, 270.01f, 359.99f},
        {"lower_left", 50, 150, 225 - 0.01f, 225 + 0.01f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CDirectionRules rules({0, 0}, 33);
        rules.AngleFromPoint(c, k.x, k.y);
        EXPECT_GE(rules.GetAngle(), k.low);
        EXPECT_LE(rules.GetAngle(), k.high);
    }
    // The centre has no direction: the angle stays a number, the one it was.
    CDirectionRules rules({0, 0}, 33);
    rules.AngleFromPoint(c, 150, 50);
    rules.AngleFromPoint(c, 100, 100);
    EXPECT_FALSE(std::isnan(rules.GetAngle()));
    EXPECT_NEAR(rules.GetAngle(), 45.0f, 0.01f);
}

TEST(DirectionRules, TheSectorSpansNinetyDegreesAndAnXorSecondDrawingRemovesIt) {
    CDirectionRules rules({0, 0}, 0);
    const gfx::Point c{300, 300};
    // Angle 0: A at +45 (up right), B at -45 (down right), 300 out, truncated (87.87 is 87).
    EXPECT_EQ(rules.RayA(c), (gfx::Point{300 + 212, 87}));
    EXPECT_EQ(rules.RayB(c), (gfx::Point{300 + 212, 300 + 212}));

    gfx::Bitmap bitmap(600, 600);
    gfx::DrawContext dc(bitmap);
    dc.FillRect({0, 0, 600, 600}, 0x204060);
    const gfx::Bitmap before = bitmap;
    rules.DrawSector(dc, c);
    // White XOR on 0x204060: the arc of radius 100 at the sector's middle, none behind it.
    EXPECT_EQ(bitmap.GetPixel(399, 300), 0x204060u ^ 0xFFFFFFu);
    EXPECT_EQ(bitmap.GetPixel(200, 300), 0x204060u) << "the arcs run only inside the sector";
    EXPECT_EQ(bitmap.GetPixel(300, 200), 0x204060u);
    EXPECT_EQ(dc.GetDrawMode(), gfx::DrawMode::Copy) << "the mode is restored";
    rules.DrawSector(dc, c);
    EXPECT_TRUE(bitmap == before) << "drawn twice, the sector is gone";
}

}  // namespace
