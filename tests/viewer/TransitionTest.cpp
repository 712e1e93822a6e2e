/*
 * Checks two ways of passing from one picture to the next, a byte-wise fade and ten widening
 * strips, and the functions that act on the currently selected transition. A transition is first
 * given its frames, target and size; Blend with a percentage then writes the target. The fade is
 * held to exact integer results, the strips first to rectangles and then to drawn pixels. The last
 * test uses a counter in place of drawing to follow the calls from one selection to the next.
 */
#include "platform/gfx/Bitmap.h"
#include "viewer/CFadeTransition.h"
#include "viewer/CStripTransition.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::gfx::Bitmap;
using platform::gfx::Rect;
using platform::gfx::Rgb;

// Grey levels of the two frames and of the result at the given percentage. The expected values fit
// from - ((from - to) * w >> 10), where w is percent * 1024 / 100 cut to an integer.
struct FadeCase {
    const char* name;
    int percent;
    int from;
    int to;
    int expected;
};

class FadeBytes : public ::testing::TestWithParam<FadeCase> {};

// Every pixel byte of a 5 x 3 frame (rows with filler bytes) blends alike.
TEST_P(FadeBytes, BlendEveryPixelByte) {
    const FadeCase& c = GetParam();
    Bitmap from(5, 3, Rgb(c.from, c.from, c.from));
    Bitmap to(5, 3, Rgb(c.to, c.to, c.to));
    Bitmap target(5, 3);
    CFadeTransition fade;
    fade.SetFrames(&from, &to);
    fade.SetTarget(&target);
    fade.SetSize(5, 3);
    fade.Blend(c.percent);
    EXPECT_EQ(target, Bitmap(5, 3, Rgb(c.expected, c.expected, c.expected)));
}

// At 1 percent w is 10: 255 down to 0 gives 255 - (2550 >> 10) = 253, but 0 up to 255 gives 0 -
// (-2550 >> 10) = 3, as shifting a negative value rounds down. A division in place of the shift
// would give 2.
INSTANTIATE_TEST_SUITE_P(
    Percentages, FadeBytes,
    ::testing::Values(FadeCase{"zero_is_the_old_frame", 0, 77, 200, 77},
                      FadeCase{"full_is_the_new_frame", 100, 77, 200, 200},
                      FadeCase{"one_down", 1, 255, 0, 253},
                      FadeCase{"one_up_rounds_toward_minus_infinity", 1, 0, 255, 3},
                      FadeCase{"third_up", 33, 0, 255, 84}, FadeCase{"third_down", 33, 255, 0, 172},
                      FadeCase{"half_up", 50, 0, 255, 128}, FadeCase{"half_down", 50, 255, 0, 128},
                      FadeCase{"half_between", 50, 100, 200, 150}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fade, LeavesRowFillerBytesAlone) {
    Bitmap from(5, 2, Rgb(10, 20, 30));
    Bitmap to(5, 2, Rgb(200, 100, 50));
    Bitmap target(5, 2);
    // Rows of 5 pixels are 15 bytes padded to 16; mark the filler bytes.
    target.Bits()[15] = 0xAB;
    target.Bits()[31] = 0xCD;
    CFadeTransition fade;
    fade.SetFrames(&from, &to);
    fade.SetTarget(&target);
    fade.SetSize(5, 2);
    fade.Blend(40);
    EXPECT_EQ(target.Bits()[15], 0xAB);
    EXPECT_EQ(target.Bits()[31], 0xCD);
    // 40 percent gives the weight 409, so the pixel comes to (86, 52, 38). It is the last of its
    // row, right beside a filler byte.
    EXPECT_EQ(target.GetPixel(4, 1),
              Rgb(10 - ((10 - 200) * 409 >> 10), 20 - ((20 - 100) * 409 >> 10),
                  30 - ((30 - 50) * 409 >> 10)));
}

TEST(Fade, MixedPixelsTakeTheirOwnBytes) {
    Bitmap from(2, 1);
    Bitmap to(2, 1);
    from.SetPixel(0, 0, Rgb(0, 255, 100));
    to.SetPixel(0, 0, Rgb(255, 0, 200));
    from.SetPixel(1, 0, Rgb(9, 9, 9));
    to.SetPixel(1, 0, Rgb(9, 9, 9));
    Bitmap target(2, 1);
    CFadeTransition fade;
    fade.SetFrames(&from, &to);
    fade.SetTarget(&target);
    fade.SetSize(2, 1);
    fade.Blend(50);
    EXPECT_EQ(target.GetPixel(0, 0), Rgb(128, 128, 150));
    EXPECT_EQ(target.GetPixel(1, 0), Rgb(9, 9, 9));
}

// Rectangles are left, top, right, bottom, with the right and bottom edges outside: {10, 0, 31,
// 30} is 21 pixels wide.
struct StripCase {
    const char* name;
    int width;
    int percent;
    int strip;
    Rect source;
    Rect dest;
};

class StripRects : public ::testing::TestWithParam<StripCase> {};

TEST_P(StripRects, SqueezedAndCentredInTheirPlace) {
    const StripCase& c = GetParam();
    const auto strips = CStripTransition::StripsFor(c.width, 30, c.percent);
    EXPECT_EQ(strips[static_cast<std::size_t>(c.strip)].source, c.source);
    EXPECT_EQ(strips[static_cast<std::size_t>(c.strip)].dest, c.dest);
}

// A 400 pixel frame has strips of 40; at 50 percent a strip shrinks to 20, is centred at 10 to 30
// and gets one more column, ending at 31. At width 403 the strips are still 40 wide, but their
// left edges round from multiples of 40.3: strip 1 would end at 80, while 80.6 puts the next one
// at 81. The extra column fills that gap.
INSTANTIATE_TEST_SUITE_P(
    Strips, StripRects,
    ::testing::Values(
        StripCase{"half_first", 400, 50, 0, {0, 0, 40, 30}, {10, 0, 31, 30}},
        StripCase{"half_fourth", 400, 50, 3, {120, 0, 160, 30}, {130, 0, 151, 30}},
        StripCase{"zero_is_one_pixel", 400, 0, 2, {80, 0, 120, 30}, {100, 0, 101, 30}},
        StripCase{"full_is_one_wider", 400, 100, 9, {360, 0, 400, 30}, {360, 0, 401, 30}},
        StripCase{"odd_width_rounds_each", 403, 100, 9, {363, 0, 403, 30}, {363, 0, 404, 30}},
        StripCase{"odd_width_second", 403, 100, 1, {40, 0, 80, 30}, {40, 0, 81, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

// The transition is given the addresses of the bitmaps beside it, so an instance has to stay where
// it was built; a copy's strips would still refer to the first one's frames.
struct StripFrames {
    Bitmap from;
    Bitmap to;
    Bitmap target;
    CStripTransition strips;

    explicit StripFrames(int width)
        : from(width, 6, Rgb(255, 0, 0)),
          to(width, 6, Rgb(0, 0, 255)),
          target(width, 6) {
        strips.SetFrames(&from, &to);
        strips.SetTarget(&target);
        strips.SetSize(width, 6);
    }
};

// Looks at row 3 only, which is enough because strips span the full height; the bitmap needs at
// least four rows.
int CountColumnsOf(const Bitmap& bitmap, platform::gfx::Color color) {
    int columns = 0;
    for (int x = 0; x < bitmap.Width(); ++x) columns += bitmap.GetPixel(x, 3) == color;
    return columns;
}

// 400 divides evenly into ten strips, 403 and 57 do not, so both the rounding gaps and the last
// strip's column past the right edge come into play.
TEST(Strips, FullPercentCoversTheWholeWidth) {
    for (int width : {400, 403, 57}) {
        StripFrames frames(width);
        frames.strips.Blend(100);
        EXPECT_EQ(frames.target, Bitmap(width, 6, Rgb(0, 0, 255))) << "width " << width;
    }
}

TEST(Strips, HalfShowsOldFrameBetweenStrips) {
    StripFrames frames(400);
    frames.strips.Blend(50);
    EXPECT_EQ(CountColumnsOf(frames.target, Rgb(0, 0, 255)), 10 * 21);
    EXPECT_EQ(frames.target.GetPixel(9, 3), Rgb(255, 0, 0));
    EXPECT_EQ(frames.target.GetPixel(10, 3), Rgb(0, 0, 255));
    EXPECT_EQ(frames.target.GetPixel(30, 3), Rgb(0, 0, 255));
    EXPECT_EQ(frames.target.GetPixel(31, 3), Rgb(255, 0, 0));
    const Bitmap once = frames.target;
    // The target already holds strips here, so a second pass must not build on what the first one
    // drew.
    frames.strips.Blend(50);
    EXPECT_EQ(frames.target, once) << "the same percentage gives the same frame";
}

TEST(Strips, SqueezeTakesTheWholeStripOfTheNewFrame) {
    // The new frame's strip 0 has a distinct left and right half; squeezed to 21 pixels both
    // halves still show.
    Bitmap from(400, 2, Rgb(255, 0, 0));
    Bitmap to(400, 2, Rgb(0, 0, 255));
    for (int x = 20; x < 40; ++x) {
        to.SetPixel(x, 0, Rgb(0, 255, 0));
        to.SetPixel(x, 1, Rgb(0, 255, 0));
    }
    Bitmap target(400, 2);
    CStripTransition strips;
    strips.SetFrames(&from, &to);
    strips.SetTarget(&target);
    strips.SetSize(400, 2);
    strips.Blend(50);
    EXPECT_EQ(target.GetPixel(11, 0), Rgb(0, 0, 255));
    EXPECT_EQ(target.GetPixel(29, 0), Rgb(0, 255, 0));
}

TEST(Strips, WithoutTargetFrameLeavesTargetUnchanged) {
    Bitmap from(10, 2, Rgb(255, 0, 0));
    Bitmap to(10, 2, Rgb(0, 0, 255));
    Bitmap target(10, 2, Rgb(1, 2, 3));
    CStripTransition strips;
    strips.SetFrames(&from, &to);
    strips.SetSize(10, 2);
    strips.Blend(100);  // no target given yet
    strips.SetTarget(nullptr);
    strips.Blend(100);
    EXPECT_EQ(target, Bitmap(10, 2, Rgb(1, 2, 3)));
}

// Accepts null frames and targets because it only counts calls; lastPercent starts at -1 so that
// even a Blend(0) would show.
class CountingTransition final : public CTransition {
public:
    void SetFrames(const Bitmap*, const Bitmap*) override { ++frames; }
    void SetTarget(Bitmap*) override { ++targets; }
    void SetSize(int, int) override { ++sizes; }
    void Blend(int percent) override { lastPercent = percent; }
    void Finish() override { ++finished; }
    int frames = 0, targets = 0, sizes = 0, lastPercent = -1, finished = 0;
};

TEST(CurrentTransition, SelectingFinishesThePreviousOne) {
    CountingTransition first;
    CountingTransition second;
    SelectTransition(&first);
    TransitionSetFrames(nullptr, nullptr);
    TransitionSetTarget(nullptr);
    TransitionSetSize(4, 4);
    TransitionBlend(70);
    EXPECT_EQ(first.frames + first.targets + first.sizes, 3);
    EXPECT_EQ(first.lastPercent, 70);
    EXPECT_EQ(first.finished, 0) << "stays selected after its loop";
    SelectTransition(&second);
    EXPECT_EQ(first.finished, 1);
    TransitionBlend(10);
    EXPECT_EQ(second.lastPercent, 10);
    EXPECT_EQ(first.lastPercent, 70);
    // Both transitions are locals, so the selection has to be dropped before they go out of scope;
    // releasing also calls Finish on the selected one.
    ReleaseTransition();
    EXPECT_EQ(second.finished, 1);
    EXPECT_EQ(CurrentTransition(), nullptr);
    TransitionBlend(99);  // nothing selected: nothing happens
    EXPECT_EQ(second.lastPercent, 10);
}

}  // namespace
