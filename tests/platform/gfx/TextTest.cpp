/*
 * Checks font metrics, UTF-8 decoding and text drawing through properties that should hold for
 * whichever face gets installed, not through stored glyph pictures. Expected positions are worked
 * out from the font's own extent, ascent and descent, then compared with the ink found on a white
 * bitmap. Font, alignment and background are set on the context before the text call that uses
 * them. Tests that look for black pixels rely on the default text colour.
 */
#include "platform/gfx/DrawContext.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/FontFace.h"
#include "tests/platform/gfx/GfxTestUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform::gfx;
using gfxtest::InkBounds;

constexpr Color kWhite = 0xFFFFFF;
constexpr Color kBlack = 0x000000;
constexpr Color kYellow = Rgb(255, 255, 0);

Font TestFont(int height = 16) {
    FontDescriptor d;
    d.faceName = "System";
    d.pixelHeight = height;
    return Font(d);
}

// An unknown or empty face name has to fall back to some font file, and the line height may exceed
// the requested pixel height but not fall below it.
TEST(Font, EveryFaceNameResolvesToAnInstalledFile) {
    for (const char* name : {"System", "Arial", "No Such Face Anywhere", ""}) {
        FontDescriptor d;
        d.faceName = name;
        const Font font(d);
        EXPECT_FALSE(font.FaceFile().empty()) << name;
        EXPECT_GE(font.Height(), d.pixelHeight) << name;
    }
}

TEST(Font, ExtentGrowsWithTextAndSize) {
    const Font small = TestFont(12);
    const Font large = TestFont(24);
    EXPECT_EQ(small.TextExtent("").width, 0);
    EXPECT_EQ(small.TextExtent("").height, small.Height());
    EXPECT_GT(small.TextExtent("ab").width, small.TextExtent("a").width);
    // Holds only if the width is a plain sum of whole-pixel advances, with no kerning between the
    // b and the a in the middle.
    EXPECT_EQ(small.TextExtent("abab").width, 2 * small.TextExtent("ab").width)
        << "whole-pixel advances";
    EXPECT_GT(large.TextExtent("Brimvale").width, small.TextExtent("Brimvale").width);
}

TEST(Font, BoldIsAtLeastAsWideAsRegular) {
    FontDescriptor d;
    d.pixelHeight = 16;
    const Font regular(d);
    d.bold = true;
    const Font bold(d);
    EXPECT_GT(bold.TextExtent("Wide words").width, regular.TextExtent("Wide words").width);
}

// A valid pair such as C3 A9 becomes one character, U+00E9. A byte that can't be part of a valid
// sequence is taken alone as its own code point: E9 would need two continuation bytes, but z
// follows. C0 80 is a two-byte form of zero, so each of its bytes is kept separately.
TEST(Font, InvalidUtf8CountsAsLatin1) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9z"), std::u32string(U"a\u00E9z"));
    EXPECT_EQ(DecodeUtf8("a\xE9z"), std::u32string(U"a\u00E9z"));
    EXPECT_EQ(DecodeUtf8("\xC0\x80"), std::u32string(U"\u00C0\u0080")) << "overlong";
    EXPECT_EQ(DecodeUtf8("\xE2\x82"), std::u32string(U"\u00E2\u0082")) << "cut short";
}

struct AnchorCase {
    const char* name;
    unsigned align;
    // Where the text's cell must lie, relative to the anchor at (100, 40), as a function of
    // the measured extent w x h and the ascent a.
    int (*left)(int w);
    int (*top)(int h, int a);
};
class TextAnchors : public ::testing::TestWithParam<AnchorCase> {};
// The opaque background paints the whole cell yellow, so the bounds of all non-white pixels are
// the cell itself. The transparent second pass leaves only glyph ink, and an intersection equal to
// the ink proves that none of it sticks out.
TEST_P(TextAnchors, CellLiesWhereTheAlignmentPutsIt) {
    const AnchorCase& c = GetParam();
    Bitmap bmp(200, 80, kWhite);
    DrawContext dc(bmp);
    const Font font = TestFont();
    dc.SetFont(font);
    dc.SetTextAlign(c.align);
    dc.SetBackgroundMode(BackgroundMode::Opaque);
    dc.SetBackgroundColor(kYellow);
    dc.TextOut({100, 40}, "Hello");
    const Size extent = dc.GetTextExtent("Hello");
    const Rect cell{100 + c.left(extent.width), 40 + c.top(extent.height, font.Ascent()), 0, 0};
    const Rect expected{cell.left, cell.top, cell.left + extent.width, cell.top + extent.height};
    EXPECT_EQ(InkBounds(bmp, kWhite), expected);
    // The ink of the glyphs stays inside the cell too.
    Bitmap plain(200, 80, kWhite);
    DrawContext dc2(plain);
    dc2.SetFont(font);
    dc2.SetTextAlign(c.align);
    dc2.SetBackgroundMode(BackgroundMode::Transparent);
    dc2.TextOut({100, 40}, "Hello");
    const Rect ink = InkBounds(plain, kWhite);
    EXPECT_FALSE(ink.IsEmpty());
    EXPECT_EQ(ink.Intersect(expected), ink);
}
// Flags left out mean left and top, as right_top shows. Centring halves the width rounding down: a
// width of 35 starts at 100 - 17 = 83, with the odd pixel on the right.
INSTANTIATE_TEST_SUITE_P(
    Align, TextAnchors,
    ::testing::Values(AnchorCase{"left_top", text_align::kLeft | text_align::kTop,
                                 [](int) { return 0; }, [](int, int) { return 0; }},
                      AnchorCase{"right_top", text_align::kRight, [](int w) { return -w; },
                                 [](int, int) { return 0; }},
                      AnchorCase{"centre_top", text_align::kCenter, [](int w) { return -(w / 2); },
                                 [](int, int) { return 0; }},
                      AnchorCase{"left_baseline", text_align::kBaseline, [](int) { return 0; },
                                 [](int, int a) { return -a; }},
                      AnchorCase{"left_bottom", text_align::kBottom, [](int) { return 0; },
                                 [](int h, int) { return -h; }},
                      AnchorCase{"right_bottom", text_align::kRight | text_align::kBottom,
                                 [](int w) { return -w; }, [](int h, int) { return -h; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Text, SameTextGivesTheSamePixelsAndIsBlended) {
    Bitmap a(120, 30, kWhite);
    Bitmap b(120, 30, kWhite);
    for (Bitmap* bmp : {&a, &b}) {
        DrawContext dc(*bmp);
        dc.SetFont(TestFont(18));
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        dc.TextOut({3, 3}, "Quartz 42");
    }
    EXPECT_EQ(a, b);
    bool partial = false;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const Color c = a.GetPixel(x, y);
            if (c != kWhite && c != kBlack) partial = true;
        }
    }
    EXPECT_TRUE(partial) << "edges are blended, not aliased";
}

TEST(Text, ClippedTextStaysInsideItsRectangle) {
    Bitmap bmp(100, 30, kWhite);
    DrawContext dc(bmp);
    dc.SetFont(TestFont(20));
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    const Rect box{10, 5, 30, 25};
    // The text starts 5 pixels left of the box, so its left edge must be cut. The check for some
    // ink keeps a clip that drops everything from passing.
    dc.ExtTextOut({5, 5}, text_out::kClipped, box, "WWWWWW");
    const Rect ink = InkBounds(bmp, kWhite);
    EXPECT_FALSE(ink.IsEmpty());
    EXPECT_EQ(ink.Intersect(box), ink);
}

TEST(Text, OpaqueOptionFillsTheWholeRectangle) {
    Bitmap bmp(60, 30, kWhite);
    DrawContext dc(bmp);
    dc.SetBackgroundColor(kYellow);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    // The option fills the rectangle even though the background mode is transparent. Its last
    // pixel is (49,27), since right and bottom are exclusive.
    dc.ExtTextOut({2, 2}, text_out::kOpaque | text_out::kClipped, {0, 0, 50, 28}, "ab");
    EXPECT_EQ(bmp.GetPixel(49, 27), kYellow);
    EXPECT_EQ(bmp.GetPixel(50, 27), kWhite);
}

TEST(Text, UnderlineDrawsBelowTheBaselineAcrossTheText) {
    FontDescriptor d;
    d.pixelHeight = 20;
    d.underline = true;
    const Font font(d);
    Bitmap bmp(100, 40, kWhite);
    DrawContext dc(bmp);
    dc.SetFont(font);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetTextAlign(text_align::kBaseline);
    // Full stops have too little ink to form a black run across the whole text width, so such a
    // run below the baseline at y = 25 must be the underline. It may lie on any row down to 25
    // plus the descent.
    dc.TextOut({10, 25}, "..");
    const int width = font.TextExtent("..").width;
    bool found = false;
    for (int y = 26; y < 25 + font.Descent() + 1 && !found; ++y) {
        int run = 0;
        for (int x = 10; x < 10 + width; ++x) run += bmp.GetPixel(x, y) == kBlack ? 1 : 0;
        found = run == width;
    }
    EXPECT_TRUE(found);
}

}  // namespace
