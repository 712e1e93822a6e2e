// The canvas routine: background colour, the picture at its own size (centred or cut off) or
// stretched, then the figures bottom to top.

#include "model/CanvasDrawing.h"

#include "model/CFigureList.h"
#include "model/figure/CElement.h"
#include "platform/fs/Path.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

namespace gfx = platform::gfx;
using gfx::Bitmap;
using gfx::Color;
using gfx::Rect;

// Differs from kBack, so a test can tell a pixel DrawCanvas left alone from one it filled with the
// background.
constexpr Color kUnpainted = 0x010203;
constexpr Color kBack = 0x405060;

std::string Fixture(const std::string& name) {
    return platform::fs::FromNative(bvtest::FixturesDir() + "/model/" + name);
}

// A figure that fills its rectangle with one colour.
class Block : public CElement {
public:
    Block(int left, int top, int width, int height, Color color) : m_color(color) {
        SetRect(left, top, width, height);
    }
    void Draw(gfx::DrawContext& dc) override { dc.FillRect(GetRect(), m_color); }

private:
    Color m_color;
};

// The rectangle of pixels that hold the colour; empty when none does.
Rect Extent(const Bitmap& bitmap, Color color) {
    // Starts inside out, with left and top at the far edges and right and bottom at 0, so the
    // first match sets all four sides. Right and bottom are exclusive: a lone match at (5, 3)
    // gives {5, 3, 6, 4}. The result is a bounding box, so other colours may lie inside it.
    Rect r{bitmap.Width(), bitmap.Height(), 0, 0};
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (bitmap.GetPixel(x, y) != color) continue;
            r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1),
                 std::max(r.bottom, y + 1)};
        }
    }
    return r.left < r.right ? r : Rect{0, 0, 0, 0};
}

class CanvasDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(picture.LoadFromFile(Fixture("pic_5x3.png")));
        // One pixel stands for the whole picture; Extent() can find the picture's edges only if
        // pixels along them have this colour. It must differ from kBack, or the background would
        // count as picture.
        pictureColor = picture.GetImage()->pixels.GetPixel(0, 0);
        ASSERT_NE(pictureColor, kBack);
    }

    Bitmap Draw(gfx::Size window, COlePicture::Stretch stretch, const CFigureList* figures,
                CanvasLayers layers = CanvasLayers::All) const {
        // Larger than the windows the picture cases use, so paint that strays to the right of a
        // window lands on a pixel that can be checked.
        Bitmap bitmap(20, 12, kUnpainted);
        gfx::DrawContext dc(bitmap);
        DrawCanvas(dc, {window, kBack, &picture, stretch, figures}, layers);
        return bitmap;
    }

    COlePicture picture;
    Color pictureColor = 0;
};

struct PictureCase {
    const char* name;
    gfx::Size window;
    COlePicture::Stretch stretch;
    Rect expected;
};

class CanvasPicture : public CanvasDrawing, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(CanvasPicture, LiesWhereTheWindowSizeAndTheStretchFlagSay) {
    const PictureCase& c = GetParam();
    const Bitmap bitmap = Draw(c.window, c.stretch, nullptr);
    EXPECT_EQ(Extent(bitmap, pictureColor), c.expected);
    // The colour fills the rest of the window and nothing outside it.
    EXPECT_EQ(bitmap.GetPixel(c.window.width, 0), kUnpainted);
    // With the picture starting right of column 0, the corner must be background. The cases at
    // column 0 skip this, since there the picture may cover the corner.
    if (c.expected.left > 0) {
        EXPECT_EQ(bitmap.GetPixel(0, 0), kBack);
    }
}

// The picture is 5 by 3. In a 15 by 9 window it starts at (15 - 5) / 2 = 5 and (9 - 3) / 2 = 3; in
// a 10 by 6 window 5 / 2 and 3 / 2 drop their halves and give (2, 1).
INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasPicture,
    ::testing::Values(
        // A smaller picture moves in by half the difference, rounded toward zero.
        PictureCase{"centred_when_smaller", {15, 9}, COlePicture::Stretch::No, {5, 3, 10, 6}},
        PictureCase{"odd_difference_rounds_down", {10, 6}, COlePicture::Stretch::No, {2, 1, 7, 4}},
        // Larger on both axes: 1:1 from the top-left corner, cut off by the window.
        PictureCase{"cut_off_when_larger", {4, 2}, COlePicture::Stretch::No, {0, 0, 4, 2}},
        // Larger on one axis only: centred on the other.
        PictureCase{"narrow_window", {3, 9}, COlePicture::Stretch::No, {0, 3, 3, 6}},
        PictureCase{
            "stretched_covers_the_window", {15, 9}, COlePicture::Stretch::Yes, {0, 0, 15, 9}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CanvasDrawing, FiguresPaintBottomToTopOverTheBackground) {
    CFigureList figures;
    figures.Add(std::make_unique<Block>(2, 2, 6, 6, 0x0000FF));
    figures.Add(std::make_unique<Block>(5, 5, 6, 6, 0x00FF00));
    // In this window the picture covers (5, 4) to (10, 7), so (6, 6) lies under both figures and
    // over the picture, while (3, 3) lies in the first figure alone.
    const Bitmap bitmap = Draw({16, 12}, COlePicture::Stretch::No, &figures);
    EXPECT_EQ(bitmap.GetPixel(3, 3), 0x0000FFu);
    EXPECT_EQ(bitmap.GetPixel(6, 6), 0x00FF00u);  // the upper figure wins where they overlap
    EXPECT_EQ(bitmap.GetPixel(15, 0), kBack);
}

TEST_F(CanvasDrawing, LayersDrawOnTheirOwn) {
    CFigureList figures;
    figures.Add(std::make_unique<Block>(0, 0, 2, 2, 0x0000FF));
    const Bitmap background =
        Draw({15, 9}, COlePicture::Stretch::No, &figures, CanvasLayers::Background);
    EXPECT_EQ(background.GetPixel(0, 0), kBack);
    EXPECT_EQ(Extent(background, pictureColor), (Rect{5, 3, 10, 6}));

    const Bitmap onlyFigures =
        Draw({15, 9}, COlePicture::Stretch::No, &figures, CanvasLayers::Figures);
    EXPECT_EQ(onlyFigures.GetPixel(0, 0), 0x0000FFu);
    // (7, 4) is inside the centred picture, so finding it unpainted shows that neither the colour
    // nor the picture was drawn there.
    EXPECT_EQ(onlyFigures.GetPixel(7, 4), kUnpainted);
}

TEST_F(CanvasDrawing, AWindowWithoutAreaDrawsNothing) {
    CFigureList figures;
    figures.Add(std::make_unique<Block>(0, 0, 4, 4, 0x0000FF));
    for (gfx::Size window : {gfx::Size{0, 9}, gfx::Size{15, 0}, gfx::Size{-3, 9}}) {
        const Bitmap bitmap = Draw(window, COlePicture::Stretch::Yes, &figures);
        EXPECT_EQ(Extent(bitmap, kUnpainted), (Rect{0, 0, 20, 12}))
            << window.width << "x" << window.height;
    }
}

TEST_F(CanvasDrawing, AnEmptyHolderDrawsOnlyTheColour) {
    COlePicture none;
    Bitmap bitmap(6, 4, kUnpainted);
    gfx::DrawContext dc(bitmap);
    // Neither a holder that never loaded a file nor a null figure list stops the colour from
    // filling the window.
    DrawCanvas(dc, {{6, 4}, kBack, &none, COlePicture::Stretch::Yes, nullptr});
    EXPECT_EQ(Extent(bitmap, kBack), (Rect{0, 0, 6, 4}));
}

}  // namespace
