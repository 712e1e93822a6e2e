// The marks hotspots draw without a picture, and the picture drawn centred when they have one.

#include "model/hotspot/CCompass.h"
#include "model/hotspot/CMapHotspot.h"
#include "model/hotspot/CSceneHotspot.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "tests/model/hotspot/HotspotTestSupport.h"

#include <string>

namespace {

using namespace hotspottest;
namespace gfx = platform::gfx;
using gfx::Bitmap;
using gfx::Color;
using gfx::DrawContext;
using gfx::Rgb;

constexpr Color kBack = Rgb(9, 8, 7);
constexpr Color kRed = 0x0000FF;
constexpr Color kBlue = 0xFF0000;
constexpr Color kGreen = 0x00FF00;

// The pixels of one row, from x0 to x1 exclusive, each 'x' for the colour and '.' for the
// background.
std::string RowProfile(const Bitmap& bmp, int y, int x0, int x1, Color color) {
    std::string profile;
    for (int x = x0; x < x1; ++x) {
        const Color pixel = bmp.GetPixel(x, y);
        profile += pixel == color ? 'x' : pixel == kBack ? '.' : '?';
    }
    return profile;
}

// The box holding every pixel that is not the background; right and bottom exclusive.
gfx::Rect Ink(const Bitmap& bmp) {
    gfx::Rect ink{bmp.Width(), bmp.Height(), 0, 0};
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            if (bmp.GetPixel(x, y) == kBack) continue;
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                   std::max(ink.bottom, y + 1)};
        }
    }
    return ink;
}

class HotspotDraw : public HotspotTest {};

TEST_F(HotspotDraw, SceneMarkIsADiscInARingInTheHotspotColour) {
    CSceneImageHotspot hotspot;
    hotspot.SetRect(1, 1, 22, 22);
    Bitmap bmp(30, 30, kBack);
    DrawContext dc(bmp);
    hotspot.Draw(dc);
    // Ring (2, 2)-(21, 21) around the disc (4, 4)-(19, 19): through the middle row, the ring's
    // pixel, a gap, the disc, a gap, the ring's pixel.
    EXPECT_EQ(RowProfile(bmp, 11, 0, 24, kRed), "..x.xxxxxxxxxxxxxxx.x...");
    EXPECT_EQ(Ink(bmp), (gfx::Rect{2, 2, 21, 21}));
    // The ring is hollow: inside it, above the disc, the background shows.
    EXPECT_EQ(bmp.GetPixel(11, 3), kBack);
    EXPECT_EQ(bmp.GetPixel(11, 4), kRed);
}

TEST_F(HotspotDraw, SmallSceneMarkIsNotClippedToTheBounds) {
    CSceneSoundHotspot hotspot;
    hotspot.SetRect(1, 1, 10, 10);
    hotspot.SetColor(kGreen);
    Bitmap bmp(40, 40, kBack);
    DrawContext dc(bmp);
    dc.SetOrigin({10, 10});  // logical (-10, -10) is the bitmap's corner
    hotspot.Draw(dc);
    // Disc (-1, -1)-(14, 14) and ring (-3, -3)-(16, 16), in logical pixels.
    EXPECT_EQ(Ink(bmp), (gfx::Rect{-3 + 10, -3 + 10, 16 + 10, 16 + 10}));
    EXPECT_EQ(bmp.GetPixel(-1 + 10, 6 + 10), kGreen);
    EXPECT_EQ(bmp.GetPixel(13 + 10, 6 + 10), kGreen);
}

TEST_F(HotspotDraw, MapMarkIsATwoPixelBlueOutlineWhateverTheColour) {
    CMapTourHotspot hotspot;
    hotspot.SetRect(1, 1, 22, 22);
    hotspot.SetColor(kGreen);
    Bitmap bmp(30, 30, kBack);
    DrawContext dc(bmp);
    hotspot.Draw(dc);
    // The rectangle (1, 1)-(23, 23) with the 2-pixel pen centred on its outline.
    EXPECT_EQ(RowProfile(bmp, 11, 0, 25, kBlue), "xx...................xx..");
    EXPECT_EQ(RowProfile(bmp, 1, 0, 25, kBlue), "xxxxxxxxxxxxxxxxxxxxxxx..");
    EXPECT_EQ(Ink(bmp), (gfx::Rect{0, 0, 23, 23}));
}

struct PictureCase {
    const char* name;
    std::function<std::unique_ptr<CHotspotElement>()> make;
};

class HotspotPicture : public HotspotTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(HotspotPicture, ALargerPictureShowsOnlyItsCentreInPlaceOfTheMark) {
    const std::unique_ptr<CHotspotElement> hotspot = GetParam().make();
    hotspot->SetRect(1, 1, 22, 22);
    hotspot->SetImagePath(FixturePath("grid_40x30.bmp"));
    hotspot->LoadPicture();
    Bitmap bmp(30, 30, kBack);
    DrawContext dc(bmp);
    hotspot->Draw(dc);
    // The grid's pixel (x, y) is (6x, 8y, 77); its central 22 x 22 starts at (9, 4).
    for (int dy : {0, 11, 21}) {
        for (int dx : {0, 11, 21})
            EXPECT_EQ(bmp.GetPixel(1 + dx, 1 + dy), Rgb((9 + dx) * 6, (4 + dy) * 8, 77))
                << dx << "," << dy;
    }
    EXPECT_EQ(Ink(bmp), (gfx::Rect{1, 1, 23, 23}));
}

INSTANTIATE_TEST_SUITE_P(
    Bases, HotspotPicture,
    ::testing::Values(PictureCase{"scene", [] { return std::make_unique<CSceneUrlHotspot>(); }},
                      PictureCase{"map", [] { return std::make_unique<CMapImageHotspot>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HotspotDraw, APictureThatDoesNotLoadLeavesTheMark) {
    CSceneTourHotspot hotspot;
    hotspot.SetRect(1, 1, 22, 22);
    hotspot.SetImagePath(FixturePath("missing.png"));
    hotspot.LoadPicture();
    Bitmap bmp(30, 30, kBack);
    DrawContext dc(bmp);
    hotspot.Draw(dc);
    EXPECT_EQ(Ink(bmp), (gfx::Rect{2, 2, 21, 21}));
}

TEST_F(HotspotDraw, CompassDrawsItsPictureStretchedAndNothingWithoutOne) {
    CCompass compass;
    compass.SetCompassImage(FixturePath("pic_64x48.bmp"));
    compass.LoadPicture();
    compass.SetRect(2, 3, 10, 6);  // as a reader places it: the stored size
    Bitmap bmp(20, 20, kBack);
    DrawContext dc(bmp);
    compass.Draw(dc);
    EXPECT_EQ(Ink(bmp), (gfx::Rect{2, 3, 12, 9}));
    EXPECT_EQ(bmp.GetPixel(2, 3), Rgb(0x33, 0x66, 0xCC));

    CCompass none;
    none.SetCompassImage(FixturePath("missing.png"));
    none.LoadPicture();
    none.SetRect(2, 3, 10, 6);
    Bitmap empty(20, 20, kBack);
    DrawContext emptyDc(empty);
    none.Draw(emptyDc);
    EXPECT_EQ(empty, Bitmap(20, 20, kBack));
}

}  // namespace
