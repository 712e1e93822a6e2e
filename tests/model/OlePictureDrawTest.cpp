/*
 * Draws COlePicture holders into small bitmaps and compares the result with known pixels. A holder
 * gets its content from a file, a built-in resource or a plain colour, and Draw or DrawPart then
 * paints it through a DrawContext bound to the bitmap. The fixture first makes the English library
 * current, since the default-image text and the built-in pictures come from it. Position checks
 * rest on a grid picture whose pixels encode their own coordinates, so one pixel read tells which
 * source pixel landed there.
 */
#include "model/COlePicture.h"

#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::gfx::Bitmap;
using platform::gfx::Color;
using platform::gfx::DrawContext;
using platform::gfx::Rect;
using platform::gfx::Rgb;

// Grid pixels have blue 77 and this has blue 7, so a background pixel can't be mistaken for a
// picture pixel.
constexpr Color kBack = Rgb(9, 8, 7);
constexpr Color kGreen = 0x00FF00;

std::string Image(const std::string& name) {
    return platform::fs::FromNative(bvtest::FixturesDir() + "/platform/images/" + name);
}

// The grid fixture's pixel (x, y) is (x, y, 77).
Color Grid(int x, int y) { return Rgb(x, y, 77); }

// The English library as the current resource module, for the default-image text and the
// built-in pictures.
class COlePictureDraw : public ::testing::Test {
protected:
    // The earlier library is kept before it is replaced, because TearDown has to put it back.
    // GoogleTest runs TearDown even when the assertion here fails, so the swap is undone then too.
    void SetUp() override {
        m_previous = platform::resources::CurrentResourceLibrary();
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
        // Must follow the switch above: the text is read from whichever library is current.
        m_default = platform::resources::LoadString(res::kStrDefaultImage);
        ASSERT_FALSE(m_default.empty());
    }
    void TearDown() override { platform::resources::SetCurrentResourceLibrary(m_previous); }

    // Shared ownership keeps the earlier library alive while another one is current.
    std::shared_ptr<const platform::resources::ResourceLibrary> m_previous;
    std::string m_default;
};

// A holder that has loaded nothing reports false from both drawing calls, has width 0 and leaves
// the bitmap as it was.
TEST_F(COlePictureDraw, FreshHolderDrawsNothing) {
    COlePicture picture;
    Bitmap bmp(10, 10, kBack);
    DrawContext dc(bmp);
    EXPECT_FALSE(picture.IsValid());
    EXPECT_FALSE(picture.Draw(dc, {0, 0, 10, 10}, 0, 0, COlePicture::Stretch::Yes));
    EXPECT_FALSE(picture.DrawPart(dc, {0, 0, 10, 10}, 0, 0, 0, 0));
    EXPECT_EQ(bmp, Bitmap(10, 10, kBack));
    EXPECT_EQ(picture.GetWidth(), 0);
}

// One way of drawing a holder in colour mode. When part is true DrawPart is called and stretch is
// not used.
struct ColourCase {
    const char* name;
    int offsetX;
    int offsetY;
    COlePicture::Stretch stretch;
    bool part;
};
class COlePictureColour : public COlePictureDraw,
                          public ::testing::WithParamInterface<ColourCase> {};
// In colour mode neither offset, stretch nor source position counts. With offset (5, 3) a picture
// would start at (7, 5), but the colour still starts at the rectangle's own corner (2, 2).
TEST_P(COlePictureColour, FillsTheWholeRectangleWhateverTheArguments) {
    const ColourCase& c = GetParam();
    COlePicture picture;
    ASSERT_TRUE(picture.LoadFileOrColor(m_default, kGreen));
    EXPECT_TRUE(picture.IsValid());
    Bitmap bmp(12, 10, kBack);
    DrawContext dc(bmp);
    const bool drawn = c.part ? picture.DrawPart(dc, {2, 2, 8, 7}, c.offsetX, c.offsetY, 3, 3)
                              : picture.Draw(dc, {2, 2, 8, 7}, c.offsetX, c.offsetY, c.stretch);
    EXPECT_TRUE(drawn);
    // Each pixel is checked, so paint outside the rectangle fails as well as a gap inside it.
    // Right and bottom are exclusive: x runs 2 to 7 and y 2 to 6, which makes 30 green pixels.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool inside = x >= 2 && x < 8 && y >= 2 && y < 7;
            EXPECT_EQ(bmp.GetPixel(x, y), inside ? kGreen : kBack) << x << "," << y;
        }
    }
}
INSTANTIATE_TEST_SUITE_P(
    Modes, COlePictureColour,
    ::testing::Values(ColourCase{"plain", 0, 0, COlePicture::Stretch::No, false},
                      ColourCase{"offset", 5, 3, COlePicture::Stretch::No, false},
                      ColourCase{"stretched", 5, 3, COlePicture::Stretch::Yes, false},
                      ColourCase{"part", 4, 4, COlePicture::Stretch::No, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Without stretch the rectangle sets how much of the picture shows and the offset moves that
// piece. A 50 x 50 rectangle at offset (10, 5) covers x 10 to 59 and y 5 to 54, so (10, 5) shows
// source (0, 0) and (59, 54) shows (49, 49).
TEST_F(COlePictureDraw, OneToOneDrawingIsCroppedAndMovedByTheOffset) {
    COlePicture picture;
    ASSERT_TRUE(picture.LoadFromFile(Image("grid_200x100.png")));
    EXPECT_EQ(picture.GetWidth(), 200);
    EXPECT_EQ(picture.GetHeight(), 100);
    Bitmap bmp(80, 80, kBack);
    DrawContext dc(bmp);
    EXPECT_TRUE(picture.Draw(dc, {0, 0, 50, 50}, 10, 5, COlePicture::Stretch::No));
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            const bool covered = x >= 10 && x < 60 && y >= 5 && y < 55;
            EXPECT_EQ(bmp.GetPixel(x, y), covered ? Grid(x - 10, y - 5) : kBack) << x << "," << y;
        }
    }
}

// Stretching ignores the offset: (33, 44) is passed, yet the picture starts at (0, 0). It is
// halved both ways, so destination pixel x has its centre at source 2 * (x + 0.5) = 2x + 1.
TEST_F(COlePictureDraw, StretchFillsTheRectangleWithTheWholePicture) {
    COlePicture picture;
    ASSERT_TRUE(picture.LoadFromFile(Image("grid_200x100.png")));
    Bitmap bmp(100, 50, kBack);
    DrawContext dc(bmp);
    EXPECT_TRUE(picture.Draw(dc, {0, 0, 100, 50}, 33, 44, COlePicture::Stretch::Yes));
    // Each destination pixel shows the source pixel under its centre.
    for (int y = 0; y < 50; y += 7) {
        for (int x = 0; x < 100; x += 9)
            EXPECT_EQ(bmp.GetPixel(x, y), Grid(2 * x + 1, 2 * y + 1)) << x << "," << y;
    }
    EXPECT_EQ(bmp.GetPixel(99, 49), Grid(199, 99));
}

// In pan mode the offset picks the source pixel shown at the rectangle's corner instead of moving
// the destination. Source x is x - 5 + 30, so x = 100 shows 125 and the last column, 199, lands on
// x = 174. The mode is set before loading and outlasts the load, and Stretch::Yes has no effect.
TEST_F(COlePictureDraw, PanModeScrollsTheWholePictureAndDrawPartDoesNothing) {
    COlePicture picture;
    picture.SetPanMode();
    ASSERT_TRUE(picture.LoadFromFile(Image("grid_200x100.png")));
    Bitmap bmp(220, 120, kBack);
    DrawContext dc(bmp);
    EXPECT_TRUE(picture.Draw(dc, {5, 5, 65, 45}, 30, 20, COlePicture::Stretch::Yes));
    EXPECT_EQ(bmp.GetPixel(5, 5), Grid(30, 20));
    EXPECT_EQ(bmp.GetPixel(100, 60), Grid(125, 75)) << "not cut to the rectangle";
    EXPECT_EQ(bmp.GetPixel(174, 84), Grid(199, 99));
    EXPECT_EQ(bmp.GetPixel(175, 84), kBack) << "past the picture's right edge";
    EXPECT_EQ(bmp.GetPixel(4, 5), kBack);

    // DrawPart reports true here although it paints nothing, so its result doesn't prove that
    // pixels changed.
    Bitmap other(50, 50, kBack);
    DrawContext dc2(other);
    EXPECT_TRUE(picture.DrawPart(dc2, {0, 0, 50, 50}, 0, 0, 0, 0));
    EXPECT_EQ(other, Bitmap(50, 50, kBack));
}

// The piece is 20 x 10, put at (5, 6) and read from source (100, 50). Its last pixel is (5 + 19, 6
// + 9) = (24, 15), showing (119, 59).
TEST_F(COlePictureDraw, DrawPartShowsThePictureFromTheSourcePixel) {
    COlePicture picture;
    ASSERT_TRUE(picture.LoadFromFile(Image("grid_200x100.png")));
    Bitmap bmp(40, 30, kBack);
    DrawContext dc(bmp);
    EXPECT_TRUE(picture.DrawPart(dc, {0, 0, 20, 10}, 5, 6, 100, 50));
    EXPECT_EQ(bmp.GetPixel(5, 6), Grid(100, 50));
    EXPECT_EQ(bmp.GetPixel(24, 15), Grid(119, 59));
    EXPECT_EQ(bmp.GetPixel(25, 15), kBack);
    EXPECT_EQ(bmp.GetPixel(4, 6), kBack);
}

// Transparent pixels keep what the bitmap held. The black pixel at (4, 0) is still painted, so
// only the transparent colour is left out.
TEST_F(COlePictureDraw, TransparentGifLetsTheBackgroundThrough) {
    COlePicture picture;
    ASSERT_TRUE(picture.LoadFromFile(Image("gif_transparent.gif")));
    Bitmap bmp(5, 3, kBack);
    DrawContext dc(bmp);
    EXPECT_TRUE(picture.Draw(dc, {0, 0, 5, 3}, 0, 0, COlePicture::Stretch::No));
    EXPECT_EQ(bmp.GetPixel(3, 0), kBack) << "white is the transparent colour";
    EXPECT_EQ(bmp.GetPixel(2, 2), kBack);
    EXPECT_EQ(bmp.GetPixel(0, 0), Rgb(255, 0, 0));
    EXPECT_EQ(bmp.GetPixel(4, 0), Rgb(0, 0, 0));
}

TEST_F(COlePictureDraw, DefaultTextLoadsTheBuiltInGif) {
    COlePicture picture;
    ASSERT_TRUE(picture.LoadFileOrResource(m_default, res::kComboDropDownGif));
    EXPECT_FALSE(picture.IsColorMode());
    EXPECT_EQ(picture.GetWidth(), 16);
    EXPECT_EQ(picture.GetHeight(), 16);
    COlePicture missing;
    // No picture is stored under this id, so the default text leads to a failed load and an
    // invalid holder.
    constexpr unsigned kNoSuchPicture = 1;
    EXPECT_FALSE(missing.LoadFileOrResource(m_default, kNoSuchPicture));
    EXPECT_FALSE(missing.IsValid());
}

// The holder is put back into colour mode before each load, so every check concerns the load just
// before it. The last load fails, and even that clears the colour.
TEST_F(COlePictureDraw, EveryLoadLeavesColourMode) {
    COlePicture picture;
    ASSERT_TRUE(picture.LoadFileOrColor(m_default, kGreen));
    ASSERT_TRUE(picture.LoadFromFile(Image("grid_200x100.png")));
    EXPECT_FALSE(picture.IsColorMode());
    Bitmap bmp(4, 4, kBack);
    DrawContext dc(bmp);
    picture.Draw(dc, {0, 0, 4, 4}, 0, 0, COlePicture::Stretch::No);
    // A holder still in colour mode would have painted this pixel green.
    EXPECT_EQ(bmp.GetPixel(3, 3), Grid(3, 3));

    ASSERT_TRUE(picture.LoadFileOrColor(m_default, kGreen));
    ASSERT_TRUE(picture.LoadFromResource(res::kCompassGif, "GIF"));
    EXPECT_FALSE(picture.IsColorMode());

    ASSERT_TRUE(picture.LoadFileOrColor(m_default, kGreen));
    EXPECT_FALSE(picture.LoadFromFile(Image("not_an_image.txt")));
    EXPECT_FALSE(picture.IsValid()) << "a failed load leaves neither a picture nor the colour";
}

TEST_F(COlePictureDraw, EveryBuiltInPictureLoads) {
    for (unsigned id : {res::kComboDropDownGif,        res::kPropertyEditorButtonGif,
                        res::kDefaultPathMarkGif,      res::kDefaultPathMarkSelectedGif,
                        res::kPlaceholderThumbnailGif, res::kScrollUpGif,
                        res::kScrollLeftGif,           res::kScrollRightGif,
                        res::kScrollDownGif,           res::kPopupCloseGif,
                        res::kLoadingWaitGif,          res::kCompassGif,
                        res::kSlideshowMarkGif,        res::kSlideshowMarkSelectedGif,
                        res::kPublishFrame1Gif,        res::kPublishFrame2Gif,
                        res::kPublishFrame3Gif,        res::kPublishFrame4Gif,
                        res::kPublishFrame5Gif,        res::kPublishFrame6Gif,
                        res::kPublishFrame7Gif,        res::kPublishFrame8Gif,
                        res::kPublishFrame9Gif}) {
        // A new holder for each id means the width can only come from that id's picture. The
        // checks don't stop the loop, so one run names all the ids that fail.
        COlePicture picture;
        EXPECT_TRUE(picture.LoadFromResource(id, "GIF")) << id;
        EXPECT_GT(picture.GetWidth(), 0) << id;
    }
}

}  // namespace
