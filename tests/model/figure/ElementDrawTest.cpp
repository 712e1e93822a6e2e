/*
 * Checks the drawing routines that CElement offers its subclasses: text, fills, frames and
 * pictures. A small subclass opens them to the tests, which draw into bitmaps and compare single
 * pixels or the bounding box of everything that differs from the background. Picture tests use a
 * BMP built in memory whose pixels encode their coordinates, so the visible part can be read back.
 * The last test runs the routines under an unusual draw state and demands that they restore it.
 */
#include "model/figure/CElement.h"

#include "model/figure/CDrawingTools.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace gfx = platform::gfx;
using gfx::Bitmap;
using gfx::Color;
using gfx::DrawContext;
using gfx::Rect;
using gfx::Rgb;

// Differs from white, black, red and each grid pixel, whose blue is 77, so anything painted over
// it shows up as ink.
constexpr Color kBack = Rgb(9, 8, 7);
constexpr Color kWhite = 0xFFFFFF;
constexpr Color kBlack = 0x000000;
constexpr Color kRed = 0x0000FF;

// An element that lets the test call its drawing routines.
class Canvas : public CElement {
public:
    // Takes a size, not a right and bottom edge: (10, 10, 100, 30) covers x 10 to 109 and y 10 to
    // 39.
    Canvas(int left, int top, int width, int height) { SetRect(left, top, width, height); }
    using CElement::DrawBorder;
    using CElement::DrawFrameRect;
    using CElement::DrawPicture;
    using CElement::DrawPictureCentered;
    using CElement::DrawPictureCenteredIn;
    using CElement::DrawPictureInside;
    using CElement::DrawText;
    using CElement::FillBounds;
    using CElement::FillInside;
};

// The columns and rows that hold a pixel other than the background; empty when none.
struct Ink {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool any = false;
};

// Scans the whole bitmap and grows a box around the pixels that aren't the background.
Ink FindInk(const Bitmap& bmp, Color background) {
    // The box starts inside out, so the first ink pixel sets all four edges through min and max.
    // Without ink it stays inside out, so callers that may meet a blank bitmap should look at the
    // any flag first.
    Ink ink{bmp.Width(), bmp.Height(), 0, 0, false};
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            if (bmp.GetPixel(x, y) == background) continue;
            ink.any = true;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            // One past the pixel, because right and bottom are exclusive: ink in column 7 alone
            // gives left 7 and right 8.
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
        }
    }
    return ink;
}

struct AnchorCase {
    const char* name;
    unsigned align;
    int anchorX;  // where the routine should anchor the text for the element (10, 10, 100, 30)
};

class DrawTextAnchor : public ::testing::TestWithParam<AnchorCase> {};

// For x 10 to 110 the anchors are 10 + 2 = 12 on the left, 110 - 2 = 108 on the right and 10 + 100
// / 2 = 60 in the centre. The expected bitmap is drawn directly with the same font and clip, and
// the two must match pixel for pixel.
TEST_P(DrawTextAnchor, AnchorsTwoPixelsInsideOrCentredAndCentresVertically) {
    const AnchorCase& c = GetParam();
    const Canvas element(10, 10, 100, 30);
    const std::string text = "Hug";
    Bitmap drawn(120, 50, kWhite);
    DrawContext dc(drawn);
    element.DrawText(dc, c.align, kRed, text, std::nullopt);

    // The same text put where the routine should have put it, with the layer's own measure.
    Bitmap expected(120, 50, kWhite);
    DrawContext ref(expected);
    // The font DrawText is expected to use when it is given none.
    ref.SetFont(CDrawingTools::Instance().GetFont());
    ref.SetTextColor(kRed);
    ref.SetTextAlign(c.align);
    ref.SetBackgroundMode(gfx::BackgroundMode::Transparent);
    const gfx::Size extent = ref.GetTextExtent(text);
    // Half the text height above the element's middle, in whole pixels: a height of 16 would give
    // 25 - 8 = 17.
    const int y = 10 + 30 / 2 - extent.height / 2;
    ref.ExtTextOut({c.anchorX, y}, gfx::text_out::kClipped, {10, 10, 110, 40}, text);
    EXPECT_EQ(drawn, expected);

    // Two blank bitmaps would also be equal, so the ink is checked on its own: there must be some,
    // and it must lie within the text's cell.
    const Ink ink = FindInk(drawn, kWhite);
    ASSERT_TRUE(ink.any);
    // The anchor is the cell's left edge, right edge or middle depending on the alignment, so it
    // is turned into the left edge first.
    int cellLeft = c.anchorX;
    if (c.align == gfx::text_align::kRight) cellLeft -= extent.width;
    if (c.align == gfx::text_align::kCenter) cellLeft -= extent.width / 2;
    EXPECT_GE(ink.left, cellLeft);
    EXPECT_LE(ink.right, cellLeft + extent.width);
    EXPECT_GE(ink.top, y);
    EXPECT_LE(ink.bottom, y + extent.height);
}

INSTANTIATE_TEST_SUITE_P(Alignments, DrawTextAnchor,
                         ::testing::Values(AnchorCase{"left", gfx::text_align::kLeft, 12},
                                           AnchorCase{"right", gfx::text_align::kRight, 108},
                                           AnchorCase{"centre", gfx::text_align::kCenter, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// The element covers x 20 to 43 and y 10 to 25. The long text would overrun it in a different
// direction for each alignment, and none of it may show outside.
TEST(DrawText, TextWiderThanTheElementIsCutAtItsEdges) {
    const Canvas element(20, 10, 24, 16);
    Bitmap bmp(80, 40, kWhite);
    DrawContext dc(bmp);
    for (unsigned align :
         {gfx::text_align::kLeft, gfx::text_align::kRight, gfx::text_align::kCenter}) {
        // Ink from the previous alignment would otherwise be counted again.
        bmp.Fill(kWhite);
        element.DrawText(dc, align, std::nullopt, "WWWWWWWWWWWW", std::nullopt);
        const Ink ink = FindInk(bmp, kWhite);
        ASSERT_TRUE(ink.any) << align;
        EXPECT_GE(ink.left, 20) << align;
        EXPECT_LE(ink.right, 44) << align;
        EXPECT_GE(ink.top, 10) << align;
        EXPECT_LE(ink.bottom, 26) << align;
    }
    // The default text colour is black: the darkest ink is black.
    bool black = false;
    // Smoothed glyph edges may be grey, so one fully black pixel is enough. The bitmap still holds
    // the centred text, drawn last.
    for (int y = 10; y < 26; ++y)
        for (int x = 20; x < 44; ++x) black = black || bmp.GetPixel(x, y) == kBlack;
    EXPECT_TRUE(black);
}

// The element covers x 2 to 7 and y 2 to 6, so (7, 6) is its last pixel while (8, 6) and (7, 7)
// lie just outside.
TEST(ElementFill, DefaultsAreAWhiteFillAndABlackFrame) {
    const Canvas element(2, 2, 6, 5);
    Bitmap bmp(10, 10, kBack);
    DrawContext dc(bmp);
    element.FillBounds(dc, std::nullopt);
    EXPECT_EQ(FindInk(bmp, kBack).left, 2);
    EXPECT_EQ(bmp.GetPixel(2, 2), kWhite);
    EXPECT_EQ(bmp.GetPixel(7, 6), kWhite);
    EXPECT_EQ(bmp.GetPixel(8, 6), kBack);
    EXPECT_EQ(bmp.GetPixel(7, 7), kBack);

    bmp.Fill(kBack);
    element.DrawBorder(dc, std::nullopt);
    EXPECT_EQ(bmp.GetPixel(2, 2), kBlack);
    EXPECT_EQ(bmp.GetPixel(7, 6), kBlack);
    EXPECT_EQ(bmp.GetPixel(4, 4), kBack);  // the inside is not painted
    EXPECT_EQ(bmp.GetPixel(8, 4), kBack);

    bmp.Fill(kBack);
    // This routine frames the rectangle it is given, not the element's bounds. A 3 x 3 frame
    // leaves only (1, 1) unpainted.
    element.DrawFrameRect(dc, kRed, {0, 0, 3, 3});
    EXPECT_EQ(bmp.GetPixel(0, 0), kRed);
    EXPECT_EQ(bmp.GetPixel(2, 2), kRed);
    EXPECT_EQ(bmp.GetPixel(1, 1), kBack);
}

// The bounds 2, 2, 8, 7 shrink by one pixel on each side to 3, 3, 7, 6.
TEST(ElementFill, FillInsideLeavesAOnePixelRing) {
    const Canvas element(2, 2, 6, 5);
    Bitmap bmp(10, 10, kBack);
    DrawContext dc(bmp);
    element.FillInside(dc, kRed);
    const Ink ink = FindInk(bmp, kBack);
    EXPECT_EQ(ink.left, 3);
    EXPECT_EQ(ink.top, 3);
    EXPECT_EQ(ink.right, 7);
    EXPECT_EQ(ink.bottom, 6);
    EXPECT_EQ(bmp.GetPixel(4, 4), kRed);
}

// A 24-bit bottom-up BMP whose pixel (x, y) is (x, y, 77).
std::vector<std::uint8_t> GridBmp(int width, int height) {
    // BMP rows are padded to a multiple of 4 bytes: 81 pixels take 243 bytes and are stored in
    // 244.
    const int stride = (width * 3 + 3) & ~3;
    // The pixels follow a 14-byte file header and a 40-byte info header, 54 bytes together.
    const std::uint32_t size = 54 + static_cast<std::uint32_t>(stride * height);
    std::vector<std::uint8_t> bytes(size, 0);
    // BMP header numbers are little-endian, so the lowest byte is written first whatever the
    // host's byte order.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    // File size, offset of the pixels, info header size, width and height. The positive height
    // marks the rows as bottom-up, and header bytes not written stay 0, which means uncompressed.
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    // One colour plane and 24 bits per pixel.
    bytes[26] = 1;
    bytes[28] = 24;
    for (int y = 0; y < height; ++y) {
        // The top picture row is stored last: with height 50, y = 0 goes to stored row 49.
        std::uint8_t* row = &bytes[54 + static_cast<std::size_t>((height - 1 - y) * stride)];
        for (int x = 0; x < width; ++x) {
            row[3 * x] = 77;                                // blue
            // Coordinates are cut to one byte, so they are unique only up to 255. The sizes used
            // here go no higher than 100.
            row[3 * x + 1] = static_cast<std::uint8_t>(y);  // green
            row[3 * x + 2] = static_cast<std::uint8_t>(x);  // red
        }
    }
    return bytes;
}

// The destination is counted from the element's corner. The source is the picture pixel that
// should appear there.
struct CentreCase {
    const char* name;
    int pictureWidth, pictureHeight;
    int destX, destY;
    int sourceX, sourceY;
};

class DrawPictureCentered : public ::testing::TestWithParam<CentreCase> {};

// Each axis is handled by itself. A 100 x 50 picture in 80 x 80 starts at source x (100 - 80) / 2
// = 10 and is moved down by (80 - 50) / 2 = 15. Halves round down: height 21 gives 29, and an
// 81-pixel side starts at source 0.
TEST_P(DrawPictureCentered, MovesASmallerPictureInAndShowsTheMiddleOfALargerOne) {
    const CentreCase& c = GetParam();
    COlePicture picture;
    ASSERT_TRUE(picture.LoadFromBytes(GridBmp(c.pictureWidth, c.pictureHeight)));
    const Canvas element(5, 5, 80, 80);
    Bitmap bmp(90, 90, kBack);
    DrawContext dc(bmp);
    element.DrawPictureCentered(dc, picture);
    const int x0 = 5 + c.destX;
    const int y0 = 5 + c.destY;
    EXPECT_EQ(bmp.GetPixel(x0, y0), Rgb(c.sourceX, c.sourceY, 77));
    // A second pixel shows that the picture is drawn one to one, not scaled.
    EXPECT_EQ(bmp.GetPixel(x0 + 3, y0 + 2), Rgb(c.sourceX + 3, c.sourceY + 2, 77));
    const Ink ink = FindInk(bmp, kBack);
    EXPECT_EQ(ink.left, x0);
    EXPECT_EQ(ink.top, y0);
    // The element ends at 5 + 80 = 85. The wide picture would reach 5 + 100 - 10 = 95 and is cut
    // there, while the small one ends by itself at 35 + 20 = 55.
    EXPECT_EQ(ink.right, std::min(x0 + c.pictureWidth - c.sourceX, 85));
    EXPECT_EQ(ink.bottom, std::min(y0 + c.pictureHeight - c.sourceY, 85));
}

INSTANTIATE_TEST_SUITE_P(In80x80, DrawPictureCentered,
                         ::testing::Values(CentreCase{"wide", 100, 50, 0, 15, 10, 0},
                                           CentreCase{"tall", 50, 100, 15, 0, 0, 10},
                                           CentreCase{"small", 20, 21, 30, 29, 0, 0},
                                           CentreCase{"one_larger", 81, 81, 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Painting a holder without a picture must be harmless in the stretched, inside and centred
// routines alike.
TEST(DrawPicture, AnEmptyHolderDrawsNothing) {
    const COlePicture picture;
    const Canvas element(1, 1, 8, 8);
    Bitmap bmp(10, 10, kBack);
    DrawContext dc(bmp);
    element.DrawPicture(dc, picture, COlePicture::Stretch::Yes);
    element.DrawPictureInside(dc, picture, COlePicture::Stretch::No);
    element.DrawPictureCentered(dc, picture);
    EXPECT_EQ(bmp, Bitmap(10, 10, kBack));
}

// Every field the draw context saves.
void ExpectSameState(const gfx::DrawState& a, const gfx::DrawState& b, const char* routine) {
    // Fields are compared one by one so that a failure shows which one changed, and the routine's
    // name shows where.
    EXPECT_EQ(a.pen, b.pen) << routine;
    EXPECT_EQ(a.brush, b.brush) << routine;
    EXPECT_EQ(a.font.Descriptor(), b.font.Descriptor()) << routine;
    EXPECT_EQ(a.textColor, b.textColor) << routine;
    EXPECT_EQ(a.backgroundColor, b.backgroundColor) << routine;
    EXPECT_EQ(a.backgroundMode, b.backgroundMode) << routine;
    EXPECT_EQ(a.drawMode, b.drawMode) << routine;
    EXPECT_EQ(a.textAlign, b.textAlign) << routine;
    EXPECT_EQ(a.origin, b.origin) << routine;
    EXPECT_EQ(a.clip, b.clip) << routine;
    EXPECT_EQ(a.position, b.position) << routine;
}

// Callers draw several things through one context, so a pen, clip or text mode left behind would
// alter whatever is drawn next.
TEST(ElementDrawing, EveryRoutineLeavesTheDrawStateAsItFoundIt) {
    COlePicture picture;
    ASSERT_TRUE(picture.LoadFromBytes(GridBmp(12, 7)));
    // An unusual font, passed to DrawText so that a font left selected would differ from the
    // context's own.
    gfx::FontDescriptor odd;
    odd.pixelHeight = 9;
    odd.italic = true;
    const gfx::Font font(odd);
    const Canvas element(3, 4, 30, 20);
    // Each routine is wrapped in the same signature with a name for the messages. The lambdas
    // refer to the locals above, which live until the test ends.
    const std::vector<std::pair<const char*, std::function<void(DrawContext&)>>> routines = {
        {"DrawText", [&](DrawContext& dc) { element.DrawText(dc, 2, kRed, "Ab", font); }},
        {"DrawTextDefaults",
         [&](DrawContext& dc) { element.DrawText(dc, 6, std::nullopt, "Ab", std::nullopt); }},
        {"DrawBorder", [&](DrawContext& dc) { element.DrawBorder(dc, kRed); }},
        {"DrawFrameRect",
         [&](DrawContext& dc) {
             element.DrawFrameRect(dc, {}, {1, 1, 5, 5});
         }},
        {"FillBounds", [&](DrawContext& dc) { element.FillBounds(dc, kRed); }},
        {"FillInside", [&](DrawContext& dc) { element.FillInside(dc, std::nullopt); }},
        {"DrawPicture",
         [&](DrawContext& dc) { element.DrawPicture(dc, picture, COlePicture::Stretch::Yes); }},
        {"DrawPictureInside",
         [&](DrawContext& dc) {
             element.DrawPictureInside(dc, picture, COlePicture::Stretch::No);
         }},
        {"DrawPictureCentered", [&](DrawContext& dc) { element.DrawPictureCentered(dc, picture); }},
    };
    for (const auto& [name, draw] : routines) {
        // A new bitmap and context for each routine, so a state left changed by one can't affect
        // the next.
        Bitmap bmp(50, 40, kBack);
        DrawContext dc(bmp);
        // The state is set to uncommon values before drawing. A routine that resets to defaults
        // instead of restoring what it found is then caught.
        dc.SetPen({Rgb(1, 2, 3), 3, gfx::PenStyle::Dot});
        dc.SetBrush({Rgb(4, 5, 6), gfx::BrushStyle::Solid});
        dc.SetTextColor(Rgb(7, 8, 9));
        dc.SetBackgroundColor(Rgb(10, 11, 12));
        dc.SetBackgroundMode(gfx::BackgroundMode::Opaque);
        dc.SetDrawMode(gfx::DrawMode::Invert);
        dc.SetTextAlign(gfx::text_align::kBaseline);
        dc.SetOrigin({1, 2});
        dc.SetClip({0, 0, 40, 30});
        dc.MoveTo({5, 6});
        // Taken after the whole setup, so it is exactly what the routine must hand back.
        const gfx::DrawState before = dc.SaveState();
        draw(dc);
        ExpectSameState(dc.SaveState(), before, name);
        // A routine that returned early would keep the state without effort, so it must also have
        // painted something.
        EXPECT_NE(bmp, Bitmap(50, 40, kBack)) << name << " drew nothing";
    }
}

}  // namespace
