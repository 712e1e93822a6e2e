// Shapes far larger than the bitmap, and lines that start or end far outside it: the result must
// be what walking the whole shape would give, and the work must follow the pixels that can be
// touched (VisitCount), not the shape's size.

#include "platform/gfx/DrawContext.h"
#include "tests/platform/gfx/GfxTestUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace platform::gfx;
using gfxtest::CountPixels;

constexpr Color kWhite = 0xFFFFFF;
constexpr Color kBlack = 0x000000;
constexpr Color kRed = Rgb(255, 0, 0);
constexpr int kBig = 1 << 30;

// The plain Bresenham walk every line must match, end point left out.
std::vector<std::pair<long long, long long>> WalkLine(Point from, Point to) {
    std::vector<std::pair<long long, long long>> points;
    const long long dx = std::llabs(static_cast<long long>(to.x) - from.x);
    const long long dy = -std::llabs(static_cast<long long>(to.y) - from.y);
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    long long err = dx + dy;
    long long x = from.x;
    long long y = from.y;
    while (x != to.x || y != to.y) {
        points.emplace_back(x, y);
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return points;
}

// What a line of the given pen should leave on a black bitmap drawn in XOR mode: the union of
// the square stamps (or the on-dots), each pixel once.
Bitmap ExpectedLine(int w, int h, Point origin, Point from, Point to, int penWidth, bool dotted) {
    Bitmap bmp(w, h, kBlack);
    std::set<std::pair<long long, long long>> covered;
    const auto points = WalkLine(from, to);
    const int half = penWidth / 2;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto [px, py] = points[i];
        if (penWidth <= 1) {
            if (!dotted || i % 6 < 3) covered.insert({px + origin.x, py + origin.y});
            continue;
        }
        for (int yy = 0; yy < penWidth; ++yy) {
            for (int xx = 0; xx < penWidth; ++xx) {
                covered.insert({px - half + xx + origin.x, py - half + yy + origin.y});
            }
        }
    }
    for (const auto& [x, y] : covered) {
        if (x >= 0 && x < w && y >= 0 && y < h) {
            bmp.SetPixel(static_cast<int>(x), static_cast<int>(y), kWhite);
        }
    }
    return bmp;
}

bool SameBitmap(const Bitmap& a, const Bitmap& b) {
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
        }
    }
    return true;
}

// Seeded, so a failure repeats: lines of every slope and direction, many crossing the bitmap
// from well outside it, with wide and dotted pens and a shifted origin.
TEST(DrawBounds, LinesMatchThePlainWalkWhereverTheyStart) {
    std::mt19937 rng(20261215);
    std::uniform_int_distribution<int> coord(-60, 80);
    std::uniform_int_distribution<int> width(1, 5);
    for (int i = 0; i < 600; ++i) {
        const Point from{coord(rng), coord(rng)};
        const Point to{coord(rng), coord(rng)};
        const Point origin{i % 3 - 1, i % 5 - 2};
        const int penWidth = width(rng);
        const bool dotted = penWidth == 1 && i % 2 == 0;
        Bitmap bmp(21, 17, kBlack);
        DrawContext dc(bmp);
        dc.SetOrigin(origin);
        dc.SetDrawMode(DrawMode::Xor);
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        dc.SetPen({kWhite, penWidth, dotted ? PenStyle::Dot : PenStyle::Solid});
        dc.MoveTo(from);
        dc.LineTo(to);
        EXPECT_TRUE(SameBitmap(bmp, ExpectedLine(21, 17, origin, from, to, penWidth, dotted)))
            << "line (" << from.x << "," << from.y << ")-(" << to.x << "," << to.y << ") width "
            << penWidth << (dotted ? " dotted" : "");
    }
}

TEST(DrawBounds, DotPatternCountsTheDotsOutsideTheClip) {
    // Six dots run off the left edge before the line comes in, so it enters on an "on" run.
    Bitmap bmp(12, 1, kBlack);
    DrawContext dc(bmp);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetPen({kWhite, 1, PenStyle::Dot});
    dc.MoveTo({-6, 0});
    dc.LineTo({12, 0});
    dc.LineTo({-kBig, 0});  // back over the row: the phase carries on from 18 dots
    Bitmap expected(12, 1, kBlack);
    for (int x = 0; x < 12; ++x) {
        const bool first = (x + 6) % 6 < 3;
        const bool second = (18 + (12 - x)) % 6 < 3;
        // The second line starts at x = 12 (not drawn) and its k-th dot is at x = 12 - k.
        expected.SetPixel(x, 0, (first || second) ? kWhite : kBlack);
    }
    EXPECT_TRUE(SameBitmap(bmp, expected));
}

struct HugeCase {
    const char* name;
    std::function<void(DrawContext&)> draw;
    // What the 40 x 30 white bitmap holds afterwards: pixels of kRed, and of kBlack.
    int red;
    int black;
};

class HugeShapes : public ::testing::TestWithParam<HugeCase> {};

TEST_P(HugeShapes, WorkFollowsThePixelsThatCanBeTouched) {
    const HugeCase& c = GetParam();
    Bitmap bmp(40, 30, kWhite);
    DrawContext dc(bmp);
    dc.SetPen({kBlack, 1, PenStyle::Solid});
    dc.SetBrush({kRed, BrushStyle::Solid});
    c.draw(dc);
    EXPECT_EQ(CountPixels(bmp, kRed), c.red);
    EXPECT_EQ(CountPixels(bmp, kBlack), c.black);
    // A few visits per pixel and per row at the most, however large the shape.
    EXPECT_LE(dc.VisitCount(), 4u * 40 * 30 + 8 * 30 + 64);
}

INSTANTIATE_TEST_SUITE_P(
    DrawContext, HugeShapes,
    ::testing::Values(
        HugeCase{"fill_rect_over_the_int_range",
                 [](DrawContext& dc) {
                     dc.FillRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kRed);
                 },
                 1200, 0},
        HugeCase{"fill_rect_of_four_billion_rows_beside_the_bitmap",
                 [](DrawContext& dc) {
                     dc.FillRect({50, INT_MIN, 60, INT_MAX}, kRed);
                 },
                 0, 0},
        HugeCase{"ellipse_around_the_bitmap",
                 [](DrawContext& dc) {
                     dc.Ellipse({-kBig, -kBig, kBig, kBig});
                 },
                 1200, 0},
        HugeCase{"ellipse_far_away",
                 [](DrawContext& dc) {
                     dc.Ellipse({kBig, kBig, INT_MAX, INT_MAX});
                 },
                 0, 0},
        HugeCase{"rectangle_outline_crossing_the_bitmap",
                 [](DrawContext& dc) {
                     dc.SetBrush({kRed, BrushStyle::Hollow});
                     dc.Rectangle({-kBig, 10, kBig, kBig});  // only its top line shows
                 },
                 0, 40},
        HugeCase{"rectangle_with_a_huge_pen",
                 [](DrawContext& dc) {
                     dc.SetPen({kBlack, INT_MAX, PenStyle::Solid});
                     dc.Rectangle({0, 0, 10, 10});
                 },
                 0, 1200},
        HugeCase{"line_to_far_right",
                 [](DrawContext& dc) {
                     dc.MoveTo({0, 0});
                     dc.LineTo({200000000, 1});  // stays on row 0 across the bitmap
                 },
                 0, 40},
        HugeCase{"line_between_far_points",
                 [](DrawContext& dc) {
                     dc.MoveTo({-kBig, 5});
                     dc.LineTo({kBig, 5});
                 },
                 0, 40},
        HugeCase{"wide_line_between_far_points",
                 [](DrawContext& dc) {
                     dc.SetPen({kBlack, 3, PenStyle::Solid});
                     dc.MoveTo({INT_MIN, 5});
                     dc.LineTo({INT_MAX, 5});
                 },
                 0, 120},
        HugeCase{"diagonal_line_with_a_huge_pen",
                 [](DrawContext& dc) {
                     dc.SetPen({kBlack, kBig, PenStyle::Solid});
                     dc.MoveTo({-kBig, -kBig});
                     dc.LineTo({kBig, kBig});
                 },
                 0, 1200},
        HugeCase{"far_origin",
                 [](DrawContext& dc) {
                     dc.SetOrigin({INT_MAX, INT_MIN});
                     dc.FillRect({INT_MIN, 0, 0, INT_MAX}, kRed);
                     dc.Ellipse({INT_MIN, 0, 0, INT_MAX});
                     dc.MoveTo({INT_MIN, INT_MAX});
                     dc.LineTo({0, 0});
                 },
                 0, 0},
        HugeCase{"text_far_away",
                 [](DrawContext& dc) {
                     dc.SetBackgroundMode(BackgroundMode::Opaque);
                     dc.SetBackgroundColor(kRed);
                     dc.TextOut({INT_MAX - 5, INT_MAX - 5}, "Far away");
                     dc.SetTextAlign(text_align::kRight);
                     dc.TextOut({INT_MIN, INT_MIN}, "Far away");
                 },
                 0, 0},
        HugeCase{
            "blits_far_away",
            [](DrawContext& dc) {
                Bitmap src(8, 8, kRed);
                dc.BitBlt({INT_MAX, INT_MIN}, src, {0, 0, 8, 8});
                dc.BitBlt({-4, -4}, src, {-4, -4, INT_MAX, INT_MAX});  // the part inside the source
                dc.StretchBlt({INT_MAX - 2, 0, INT_MAX, 10}, src, {0, 0, 8, 8});
            },
            64, 0},
        HugeCase{"stretch_over_the_int_range",
                 [](DrawContext& dc) {
                     Bitmap src(2, 2, kRed);
                     dc.StretchBlt({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, src, {0, 0, 2, 2});
                 },
                 1200, 0},
        HugeCase{"clip_from_a_huge_rectangle",
                 [](DrawContext& dc) {
                     dc.SetOrigin({-10, 0});
                     dc.SetClip({INT_MIN, INT_MIN, INT_MAX, 10});
                     dc.FillRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX}, kRed);
                 },
                 400, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
