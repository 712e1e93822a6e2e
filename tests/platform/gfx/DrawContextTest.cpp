/*
 * Checks what DrawContext leaves on a small Bitmap for fills, outlines, lines, edges, ellipses,
 * arcs and blits. A test prepares a bitmap with known colours, binds a context to it, sets up pen,
 * brush, clip or mode, draws, and then probes single pixels, rows or colour counts on the bitmap
 * itself. Settings that a test leaves out rest on the context's defaults, such as a solid black
 * pen one pixel wide, so a changed default breaks tests that never name it. Rectangles are left,
 * top, right, bottom, with right and bottom exclusive.
 */
#include "platform/gfx/DrawContext.h"

#include "platform/gfx/SystemColors.h"
#include "tests/platform/gfx/GfxTestUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform::gfx;
using gfxtest::CountPixels;

constexpr Color kWhite = 0xFFFFFF;
constexpr Color kBlack = 0x000000;
constexpr Color kRed = Rgb(255, 0, 0);
constexpr Color kBlue = Rgb(0, 0, 255);

// Marks only exact matches with '#'. A '.' says no more than that the pixel is something else, so
// a row with several colours takes one call for each.
std::string Row(const Bitmap& bmp, int y, Color on) {
    std::string s;
    for (int x = 0; x < bmp.Width(); ++x) s += bmp.GetPixel(x, y) == on ? '#' : '.';
    return s;
}

struct ClipCase {
    const char* name;
    Rect clip;
    Rect fill;
    int filled;
};
class FillRectClip : public ::testing::TestWithParam<ClipCase> {};
TEST_P(FillRectClip, FillsOnlyInsideClip) {
    const ClipCase& c = GetParam();
    Bitmap bmp(8, 6, kWhite);
    DrawContext dc(bmp);
    dc.SetClip(c.clip);
    dc.FillRect(c.fill, kBlack);
    EXPECT_EQ(CountPixels(bmp, kBlack), c.filled);
}
// In cut_at_clip_edge the fill spans columns 2 to 5 of one row and the clip ends before column 4,
// which leaves 2 pixels. In cut_at_bitmap_edge the clip reaches past the bitmap, so the bitmap is
// the limit: columns 6 and 7 by rows 4 and 5, 4 pixels.
INSTANTIATE_TEST_SUITE_P(
    Clip, FillRectClip,
    ::testing::Values(ClipCase{"inside", {0, 0, 8, 6}, {1, 1, 4, 3}, 6},
                      ClipCase{"right_bottom_exclusive", {0, 0, 8, 6}, {0, 0, 1, 1}, 1},
                      ClipCase{"cut_at_clip_edge", {0, 0, 4, 6}, {2, 0, 6, 1}, 2},
                      ClipCase{"cut_at_bitmap_edge", {-5, -5, 50, 50}, {6, 4, 20, 20}, 4},
                      ClipCase{"inverted_draws_nothing", {0, 0, 8, 6}, {5, 1, 2, 3}, 0},
                      ClipCase{"empty_draws_nothing", {0, 0, 8, 6}, {2, 2, 2, 5}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawContextRectangle, WidthOnePenOutlinesInsideAndBrushFillsTheRest) {
    Bitmap bmp(8, 6, kWhite);
    DrawContext dc(bmp);
    dc.SetPen({kBlack, 1, PenStyle::Solid});
    dc.SetBrush({kRed, BrushStyle::Solid});
    dc.Rectangle({1, 1, 6, 5});
    EXPECT_EQ(Row(bmp, 0, kBlack), "........");
    EXPECT_EQ(Row(bmp, 1, kBlack), ".#####..");
    EXPECT_EQ(Row(bmp, 2, kBlack), ".#...#..");
    EXPECT_EQ(Row(bmp, 2, kRed), "..###...");
    EXPECT_EQ(Row(bmp, 4, kBlack), ".#####..");
    EXPECT_EQ(Row(bmp, 5, kBlack), "........");
}

// The first context sets no pen, so the default black one draws the outline: the 16 pixels of the
// 4 x 4 box less its 2 x 2 interior make 12.
TEST(DrawContextRectangle, HollowBrushLeavesInteriorAndNullPenFillsOnePixelSmaller) {
    Bitmap bmp(8, 6, kWhite);
    DrawContext dc(bmp);
    dc.SetBrush({kRed, BrushStyle::Hollow});
    dc.Rectangle({0, 0, 4, 4});
    EXPECT_EQ(CountPixels(bmp, kBlack), 12);
    EXPECT_EQ(CountPixels(bmp, kRed), 0);

    Bitmap second(8, 6, kWhite);
    DrawContext dc2(second);
    dc2.SetPen({0, 1, PenStyle::Null});
    dc2.SetBrush({kRed, BrushStyle::Solid});
    dc2.Rectangle({0, 0, 4, 4});
    EXPECT_EQ(CountPixels(second, kRed), 9);
    EXPECT_EQ(second.GetPixel(3, 3), kWhite);
}

// The first rectangle is inverted across, the second down and the other shapes both ways, so
// putting the sides in order before drawing would leave ink. All 8 x 6 = 48 pixels must stay
// white.
TEST(DrawContextRectangle, InvertedRectangleAndEllipseDrawNothing) {
    Bitmap bmp(8, 6, kWhite);
    DrawContext dc(bmp);
    dc.SetBrush({kRed, BrushStyle::Solid});
    dc.Rectangle({6, 1, 2, 5});
    dc.Rectangle({1, 5, 6, 1});
    dc.Ellipse({6, 5, 1, 1});
    dc.FrameRect({6, 5, 1, 1}, kBlack);
    dc.DrawEdge({6, 5, 1, 1}, edge::kRaised);
    EXPECT_EQ(CountPixels(bmp, kWhite), 48);
}

TEST(DrawContextRectangle, WidePenIsCentredOnTheOutline) {
    Bitmap bmp(10, 10, kWhite);
    DrawContext dc(bmp);
    dc.SetPen({kBlack, 3, PenStyle::Solid});
    dc.SetBrush({kRed, BrushStyle::Solid});
    dc.Rectangle({2, 2, 8, 8});  // outline path at 2 and 7, band 1..3 and 6..8
    EXPECT_EQ(Row(bmp, 0, kBlack), "..........");
    EXPECT_EQ(Row(bmp, 1, kBlack), ".########.");
    // Row 4 crosses both side bands, which leaves only columns 4 and 5 for the brush. Columns 1
    // and 8 lie outside the given box, since half of the wide pen reaches past it.
    EXPECT_EQ(Row(bmp, 4, kBlack), ".###..###.");
    EXPECT_EQ(Row(bmp, 4, kRed), "....##....");
    EXPECT_EQ(Row(bmp, 9, kBlack), "..........");
}

TEST(DrawContextLine, LineToLeavesOutTheEndPointAndMovesThePosition) {
    Bitmap bmp(8, 3, kWhite);
    DrawContext dc(bmp);
    dc.MoveTo({1, 1});
    dc.LineTo({6, 1});
    EXPECT_EQ(Row(bmp, 1, kBlack), ".#####..");
    EXPECT_EQ(dc.GetCurrentPosition(), (Point{6, 1}));
    // The first line left out (6,1), and this one draws it as its start. Joined lines thus touch
    // each corner once, which XOR drawing depends on.
    dc.LineTo({6, 2});
    EXPECT_EQ(bmp.GetPixel(6, 1), kBlack);
    EXPECT_EQ(bmp.GetPixel(6, 2), kWhite);
}

TEST(DrawContextLine, DiagonalTouchesOnePixelPerStep) {
    Bitmap bmp(6, 6, kWhite);
    DrawContext dc(bmp);
    dc.MoveTo({0, 0});
    dc.LineTo({5, 5});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bmp.GetPixel(i, i), kBlack) << i;
    EXPECT_EQ(CountPixels(bmp, kBlack), 5);
}

TEST(DrawContextLine, DottedPenIsThreeOnThreeOffWithOpaqueGaps) {
    Bitmap bmp(14, 2, kRed);
    DrawContext dc(bmp);
    dc.SetPen({kBlue, 1, PenStyle::Dot});
    dc.SetBackgroundColor(kWhite);
    dc.SetBackgroundMode(BackgroundMode::Opaque);
    dc.MoveTo({0, 0});
    dc.LineTo({13, 0});
    // Dots are on where x % 6 < 3: columns 0 to 2, 6 to 8 and 12. Column 13 is the end point, so
    // it keeps the red background in both rows.
    EXPECT_EQ(Row(bmp, 0, kBlue), "###...###...#.");
    EXPECT_EQ(Row(bmp, 0, kWhite), "...###...###..");

    dc.SetBackgroundMode(BackgroundMode::Transparent);
    // The first line stopped after 13 dots, in the middle of an on run. This one is still expected
    // to begin with three on dots, so the pattern has to start over.
    dc.MoveTo({0, 1});
    dc.LineTo({13, 1});
    EXPECT_EQ(Row(bmp, 1, kBlue), "###...###...#.");
    EXPECT_EQ(Row(bmp, 1, kRed), "...###...###.#");
}

TEST(DrawContextLine, DotPatternRunsOnAroundARectangle) {
    Bitmap bmp(5, 5, kWhite);
    DrawContext dc(bmp);
    dc.SetPen({kBlack, 1, PenStyle::Dot});
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetBrush({0, BrushStyle::Hollow});
    dc.Rectangle({0, 0, 5, 5});
    // 16 outline pixels walked clockwise from the top-left: on on on off off off ...
    EXPECT_EQ(Row(bmp, 0, kBlack), "###..");
    // Dots 0 to 2, 6 to 8 and 12 to 14 of the 16 are on, 9 in all. A pattern that restarted on
    // each side of four pixels would give 12.
    EXPECT_EQ(CountPixels(bmp, kBlack), 9);
}

struct XorCase {
    const char* name;
    // Runs twice on the same context, so it has to set its own start point: the first run has
    // moved the current position. A plain function pointer takes only lambdas without captures.
    void (*draw)(DrawContext&);
};
class XorTwiceRestores : public ::testing::TestWithParam<XorCase> {};
// XOR with the same value cancels out on the second run, and the check in between proves that the
// first run drew something. How often one run touches a pixel is left to
// WideXorLineTouchesEachPixelOnce.
TEST_P(XorTwiceRestores, SecondDrawingUndoesTheFirst) {
    Bitmap bmp(12, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) bmp.SetPixel(x, y, Rgb(x * 20, y * 25, (x * y) & 0xFF));
    }
    const Bitmap original = bmp;
    DrawContext dc(bmp);
    dc.SetDrawMode(DrawMode::Xor);
    dc.SetPen({kWhite, 1, PenStyle::Solid});
    dc.SetBrush({Rgb(0x55, 0xAA, 0x0F), BrushStyle::Solid});
    GetParam().draw(dc);
    EXPECT_NE(bmp, original);
    GetParam().draw(dc);
    EXPECT_EQ(bmp, original);
}
INSTANTIATE_TEST_SUITE_P(Shapes, XorTwiceRestores,
                         ::testing::Values(XorCase{"line",
                                                   [](DrawContext& dc) {
                                                       dc.MoveTo({1, 1});
                                                       dc.LineTo({10, 7});
                                                   }},
                                           XorCase{"polyline",
                                                   [](DrawContext& dc) {
                                                       dc.MoveTo({1, 1});
                                                       dc.LineTo({10, 1});
                                                       dc.LineTo({10, 8});
                                                       // Closes the triangle on its first point. The first
                                                       // line drew that pixel and this one leaves it out as
                                                       // its end, so it changes once per run.
                                                       dc.LineTo({1, 1});
                                                   }},
                                           XorCase{"rectangle",
                                                   [](DrawContext& dc) {
                                                       dc.Rectangle({2, 2, 9, 8});
                                                   }},
                                           XorCase{"wide_line",
                                                   [](DrawContext& dc) {
                                                       dc.SetPen({kWhite, 3, PenStyle::Solid});
                                                       dc.MoveTo({1, 1});
                                                       dc.LineTo({10, 6});
                                                   }},
                                           XorCase{"ellipse",
                                                   [](DrawContext& dc) {
                                                       dc.Ellipse({1, 1, 11, 9});
                                                   }},
                                           XorCase{"invert_mode",
                                                   [](DrawContext& dc) {
                                                       dc.SetDrawMode(DrawMode::Invert);
                                                       dc.Rectangle({0, 0, 12, 10});
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Neighbouring stamps overlap, so XORing each stamp straight onto the bitmap would toggle pixels
// repeatedly: column 2 lies under the stamps at x = 2 and x = 3 and would turn black again. The
// count holds only when the union of the stamps is drawn.
TEST(DrawContextLine, WideXorLineTouchesEachPixelOnce) {
    Bitmap bmp(20, 9, kBlack);
    DrawContext dc(bmp);
    dc.SetDrawMode(DrawMode::Xor);
    dc.SetPen({kWhite, 3, PenStyle::Solid});
    dc.MoveTo({2, 4});
    dc.LineTo({17, 4});
    // Fifteen points, each stamped 3 x 3: the band reaches one pixel past both ends.
    EXPECT_EQ(CountPixels(bmp, kWhite), 17 * 3);
    EXPECT_EQ(Row(bmp, 3, kWhite), ".#################..");
}

struct EdgeCase {
    const char* name;
    unsigned kind;
    SysColor outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
};
class DrawEdgeColours : public ::testing::TestWithParam<EdgeCase> {};
// For this box the outer ring lies on rows and columns 1 and 6, the inner ring on 2 and 5, and the
// middle fill on 3 and 4. Probes at 3 stay clear of the corners, where two sides meet and the
// bottom-right colour has to win.
TEST_P(DrawEdgeColours, BordersTakeTheSystemColours) {
    const EdgeCase& c = GetParam();
    Bitmap bmp(8, 8, kRed);
    DrawContext dc(bmp);
    dc.DrawEdge({1, 1, 7, 7}, c.kind, edge::kRect | edge::kMiddle);
    EXPECT_EQ(bmp.GetPixel(3, 1), SystemColor(c.outerTopLeft));
    EXPECT_EQ(bmp.GetPixel(1, 3), SystemColor(c.outerTopLeft));
    EXPECT_EQ(bmp.GetPixel(3, 6), SystemColor(c.outerBottomRight));
    EXPECT_EQ(bmp.GetPixel(6, 3), SystemColor(c.outerBottomRight));
    EXPECT_EQ(bmp.GetPixel(6, 1), SystemColor(c.outerBottomRight)) << "top-right corner";
    EXPECT_EQ(bmp.GetPixel(1, 6), SystemColor(c.outerBottomRight)) << "bottom-left corner";
    EXPECT_EQ(bmp.GetPixel(3, 2), SystemColor(c.innerTopLeft));
    EXPECT_EQ(bmp.GetPixel(3, 5), SystemColor(c.innerBottomRight));
    EXPECT_EQ(bmp.GetPixel(3, 3), SystemColor(SysColor::Face3D));
    EXPECT_EQ(bmp.GetPixel(7, 7), kRed);
    EXPECT_EQ(bmp.GetPixel(0, 0), kRed);
}
// Raised and sunken use four different colours each. Etched uses two, and its inner ring has them
// the other way round from its outer ring.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DrawEdgeColours,
    ::testing::Values(EdgeCase{"raised", edge::kRaised, SysColor::Light3D, SysColor::DarkShadow3D,
                               SysColor::Highlight3D, SysColor::Shadow3D},
                      EdgeCase{"sunken", edge::kSunken, SysColor::Shadow3D, SysColor::Highlight3D,
                               SysColor::DarkShadow3D, SysColor::Light3D},
                      EdgeCase{"etched", edge::kEtched, SysColor::Shadow3D, SysColor::Highlight3D,
                               SysColor::Highlight3D, SysColor::Shadow3D}),
    [](const auto& info) { return std::string(info.param.name); });

// The box covers columns 1 to 11 and rows 1 to 7, so (6,4) is its exact centre, and (x,y) mirrors
// to (12 - x,y) and (x,8 - y). The ink must also reach all four sides.
TEST(DrawContextEllipse, StaysInsideItsBoxAndIsSymmetric) {
    Bitmap bmp(13, 9, kWhite);
    DrawContext dc(bmp);
    dc.SetBrush({kRed, BrushStyle::Solid});
    dc.Ellipse({1, 1, 12, 8});
    const Rect ink = gfxtest::InkBounds(bmp, kWhite);
    EXPECT_EQ(ink, (Rect{1, 1, 12, 8}));
    EXPECT_EQ(bmp.GetPixel(6, 4), kRed);
    EXPECT_EQ(bmp.GetPixel(1, 1), kWhite) << "corners stay outside";
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 13; ++x) {
            EXPECT_EQ(bmp.GetPixel(x, y), bmp.GetPixel(12 - x, y)) << x << "," << y;
            EXPECT_EQ(bmp.GetPixel(x, y), bmp.GetPixel(x, 8 - y)) << x << "," << y;
        }
    }
    EXPECT_EQ(bmp.GetPixel(6, 1), kBlack);
    EXPECT_EQ(bmp.GetPixel(1, 4), kBlack);
}

TEST(DrawContextState, OriginShiftsDrawingAndSaverRestores) {
    Bitmap bmp(10, 10, kWhite);
    DrawContext dc(bmp);
    {
        DrawStateSaver saver(dc);
        dc.SetOrigin({5, 4});
        dc.SetClip({0, 0, 3, 3});
        dc.SetPen({kRed, 1, PenStyle::Solid});
        dc.FillRect({-2, -2, 10, 10}, kBlack);  // cut to device 5..8 x 4..7
        // The clip is reported relative to the origin, just as it was set, and not as the device
        // rectangle that the fill is cut to.
        EXPECT_EQ(dc.GetClip(), (Rect{0, 0, 3, 3}));
    }
    EXPECT_EQ(CountPixels(bmp, kBlack), 9);
    EXPECT_EQ(bmp.GetPixel(5, 4), kBlack);
    EXPECT_EQ(bmp.GetPixel(8, 7), kWhite);
    EXPECT_EQ(dc.GetOrigin(), (Point{0, 0}));
    EXPECT_EQ(dc.GetClip(), (Rect{0, 0, 10, 10}));
    EXPECT_EQ(dc.GetPen().color, kBlack);
}

// Red tells the column and green the row, so a pixel copied from the wrong place shows. This works
// up to 26 pixels a side; x = 26 would give 261, more than a channel holds.
Bitmap Pattern(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) b.SetPixel(x, y, Rgb(x * 10 + 1, y * 10 + 1, 7));
    }
    return b;
}

TEST(DrawContextBlit, BitBltCopiesAndSkipsSourceOutsideTheBitmap) {
    const Bitmap src = Pattern(4, 3);
    Bitmap bmp(8, 6, kWhite);
    DrawContext dc(bmp);
    // Skipping the source parts that don't exist must not move the rest: column 0 still lands at x
    // = 3 and column 2 at x = 5. Columns 0 to 2 of rows 1 and 2 are copied, 6 pixels.
    dc.BitBlt({2, 1}, src, {-1, 1, 3, 4});  // source columns -1..2, rows 1..3 (row 3 missing)
    EXPECT_EQ(bmp.GetPixel(2, 1), kWhite) << "source column -1";
    EXPECT_EQ(bmp.GetPixel(3, 1), src.GetPixel(0, 1));
    EXPECT_EQ(bmp.GetPixel(5, 2), src.GetPixel(2, 2));
    EXPECT_EQ(bmp.GetPixel(3, 3), kWhite) << "source row 3";
    EXPECT_EQ(CountPixels(bmp, kWhite), 48 - 6);
}

TEST(DrawContextBlit, XorBlitTwiceRestores) {
    const Bitmap src = Pattern(5, 5);
    Bitmap bmp = Pattern(6, 6);
    const Bitmap original = bmp;
    DrawContext dc(bmp);
    dc.BitBlt({1, 1}, src, {0, 0, 5, 5}, RasterOp::Xor);
    EXPECT_NE(bmp, original);
    dc.BitBlt({1, 1}, src, {0, 0, 5, 5}, RasterOp::Xor);
    EXPECT_EQ(bmp, original);
}

TEST(DrawContextBlit, StretchDoublesEachPixel) {
    const Bitmap src = Pattern(3, 2);
    Bitmap bmp(6, 4, kWhite);
    DrawContext dc(bmp);
    dc.StretchBlt({0, 0, 6, 4}, src, {0, 0, 3, 2});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) EXPECT_EQ(bmp.GetPixel(x, y), src.GetPixel(x / 2, y / 2));
    }
    // Each target pixel now stands for a 2 x 2 block of equal colour, so the result is the
    // original source whichever pixel of the block is sampled.
    Bitmap small(3, 2, kWhite);
    DrawContext dc2(small);
    dc2.StretchBlt({0, 0, 3, 2}, bmp, {0, 0, 6, 4});
    EXPECT_EQ(small, src);
}

TEST(DrawContextBlit, MaskBlendsByOpacity) {
    Bitmap src(3, 1, Rgb(200, 100, 0));
    AlphaMask mask(3, 1);
    mask.Set(0, 0, 0);
    mask.Set(1, 0, 128);
    mask.Set(2, 0, 255);
    Bitmap bmp(3, 1, Rgb(0, 0, 100));
    DrawContext dc(bmp);
    // Opacity 0 keeps the target and 255 takes the source. At 128, red is 200 * 128 / 255 = 100.4
    // and blue is 100 * 127 / 255 = 49.8, expected as 100 and 50, so the blend can't just cut off
    // the fraction.
    dc.StretchBlt({0, 0, 3, 1}, src, {0, 0, 3, 1}, mask);
    EXPECT_EQ(bmp.GetPixel(0, 0), Rgb(0, 0, 100));
    EXPECT_EQ(bmp.GetPixel(1, 0), Rgb(100, 50, 50));
    EXPECT_EQ(bmp.GetPixel(2, 0), Rgb(200, 100, 0));
}

// An arc is the part of the ellipse's outline that runs counter-clockwise from the start ray
// to the end ray: from the right round to the top is the upper right quarter only.
TEST(DrawContextArc, DrawsTheCounterClockwisePartOfTheOutlineOnly) {
    Bitmap full(41, 41, kWhite);
    DrawContext whole(full);
    whole.Ellipse({0, 0, 41, 41});
    Bitmap quarter(41, 41, kWhite);
    DrawContext dc(quarter);
    dc.SetBrush({kWhite, BrushStyle::Hollow});
    dc.Arc({0, 0, 41, 41}, {40, 20}, {20, 0});
    int inQuarter = 0;
    for (int y = 0; y < 41; ++y) {
        for (int x = 0; x < 41; ++x) {
            const bool ink = quarter.GetPixel(x, y) != kWhite;
            if (!ink) continue;
            EXPECT_NE(full.GetPixel(x, y), kWhite)
                << "on the ellipse's own outline " << x << "," << y;
            EXPECT_TRUE(x >= 20 && y <= 21) << "inside the upper right quarter " << x << "," << y;
            ++inQuarter;
        }
    }
    // An unbroken curve from column 40 to column 20 crosses 21 columns, so a lower count means a
    // gap or a missing piece.
    EXPECT_GT(inQuarter, 20);
    // Clockwise from the top to the right is the other three quarters.
    Bitmap rest(41, 41, kWhite);
    DrawContext dc2(rest);
    // The same rays in swapped order. The probe at (34,6) lies on the outline at 45 degrees, about
    // 20 * 0.707 = 14 pixels right of and above the centre (20,20), in the part that must be left
    // out.
    dc2.Arc({0, 0, 41, 41}, {20, 0}, {40, 20});
    EXPECT_NE(rest.GetPixel(0, 20), kWhite);
    EXPECT_NE(rest.GetPixel(20, 40), kWhite);
    EXPECT_EQ(rest.GetPixel(34, 6), kWhite) << "the upper right stays empty";
    // Equal rays give the whole outline.
    Bitmap closed(41, 41, kWhite);
    DrawContext dc3(closed);
    dc3.Arc({0, 0, 41, 41}, {40, 20}, {40, 20});
    // Whole bitmaps are compared, so the default brush, which filled the inside of the ellipse,
    // has to leave white pixels white.
    EXPECT_EQ(closed, full) << "the same pixels as the ellipse's outline";
}

}  // namespace
