/*
 * Tests scaling of bitmaps and JPEG encoding by properties of the result instead of stored
 * reference pictures. Sources are drawn in memory, passed through Scale or EncodeJpeg, and
 * compared by size, exact equality or MeanError. Encoded bytes are decoded again with Decode, so
 * the JPEG checks depend on the decoder as well.
 */
#include "platform/imaging/Image.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using namespace platform::imaging;
using platform::gfx::Bitmap;
using platform::gfx::Color;
using platform::gfx::Rgb;

// Red rises from 0 to 255 across the width and green down the height, with blue constant. Both
// sides must be at least 2, since w - 1 and h - 1 are divisors.
Bitmap Gradient(int w, int h) {
    Bitmap b(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, Rgb(x * 255 / (w - 1), y * 255 / (h - 1), 128));
    }
    return b;
}

// Mean absolute difference per channel byte. The loops use the size of a for both bitmaps, so b
// must be at least as large. Going row by row over Width() * 3 bytes keeps any row padding out of
// the sum.
double MeanError(const Bitmap& a, const Bitmap& b) {
    double sum = 0;
    for (int y = 0; y < a.Height(); ++y) {
        const std::uint8_t* pa = a.Scanline(y);
        const std::uint8_t* pb = b.Scanline(y);
        for (int i = 0; i < a.Width() * 3; ++i) sum += std::abs(pa[i] - pb[i]);
    }
    return sum / (a.Width() * a.Height() * 3.0);
}

TEST(Scale, FlatColourStaysFlat) {
    const Bitmap src(37, 23, Rgb(10, 200, 99));
    // Covers shrinking, enlarging, changing one side only, and a single pixel. Weights that did
    // not add up to one would shift the flat colour.
    for (platform::gfx::Size size : {platform::gfx::Size{5, 3}, {100, 80}, {37, 1}, {1, 1}}) {
        const Bitmap out = Scale(src, size);
        ASSERT_EQ(out.GetSize(), size);
        EXPECT_EQ(out, Bitmap(size.width, size.height, Rgb(10, 200, 99)));
    }
}

TEST(Scale, ShrinkingAveragesInsteadOfPickingPixels) {
    // A one-pixel checkerboard shrunk by four must come out mid-grey, not black or white.
    Bitmap src(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) src.SetPixel(x, y, (x + y) % 2 ? 0xFFFFFF : 0);
    }
    const Bitmap out = Scale(src, {16, 16});
    // The outermost pixels are left out, as a filter may weigh them differently at the border.
    for (int y = 1; y < 15; ++y) {
        for (int x = 1; x < 15; ++x) EXPECT_NEAR(platform::gfx::RedOf(out.GetPixel(x, y)), 128, 8);
    }
}

TEST(Scale, EnlargingInterpolatesBetweenNeighbours) {
    Bitmap src(2, 1);
    src.SetPixel(0, 0, Rgb(0, 0, 0));
    src.SetPixel(1, 0, Rgb(200, 200, 200));
    const Bitmap out = Scale(src, {8, 1});
    // Starts below any channel value, so the first pixel passes with 0.
    int previous = -1;
    for (int x = 0; x < 8; ++x) {
        const int v = platform::gfx::RedOf(out.GetPixel(x, 0));
        EXPECT_GE(v, previous) << "monotonic at " << x;
        previous = v;
    }
    EXPECT_EQ(platform::gfx::RedOf(out.GetPixel(0, 0)), 0);
    EXPECT_EQ(platform::gfx::RedOf(out.GetPixel(7, 0)), 200);
    // With linear interpolation between pixel centres, x = 4 lies at 4.5 * 2 / 8 - 0.5 = 0.625 of
    // the way, about 125, inside these bounds.
    EXPECT_GT(platform::gfx::RedOf(out.GetPixel(4, 0)), 60);
    EXPECT_LT(platform::gfx::RedOf(out.GetPixel(4, 0)), 140);
}

TEST(Scale, GradientSurvivesARoundTrip) {
    const Bitmap src = Gradient(64, 48);
    const Bitmap back = Scale(Scale(src, {160, 120}), {64, 48});
    EXPECT_LT(MeanError(src, back), 1.5);
}

TEST(JpegEncode, RoundTripQualityOrdersTheError) {
    const Bitmap src = Gradient(40, 30);
    const Image high = Decode(EncodeJpeg(src, 95));
    const Image low = Decode(EncodeJpeg(src, 10));
    ASSERT_EQ(high.pixels.GetSize(), src.GetSize());
    ASSERT_EQ(low.pixels.GetSize(), src.GetSize());
    EXPECT_EQ(high.format, Format::Jpeg);
    EXPECT_FALSE(high.greyscale);
    const double highError = MeanError(src, high.pixels);
    const double lowError = MeanError(src, low.pixels);
    EXPECT_LT(highError, 2.5);
    EXPECT_GT(lowError, highError);
    EXPECT_LT(lowError, 20.0);
    EXPECT_LT(EncodeJpeg(src, 10).size(), EncodeJpeg(src, 95).size());
}

// Compares whole files byte for byte, which works because the same picture and quality give the
// same bytes.
TEST(JpegEncode, QualityOutsideTheScaleIsClamped) {
    const Bitmap src = Gradient(16, 16);
    EXPECT_EQ(EncodeJpeg(src, 150), EncodeJpeg(src, 100));
    EXPECT_EQ(EncodeJpeg(src, -4), EncodeJpeg(src, 0));
}

// The frame header says how the file was coded: FF C0 is baseline, FF C2 progressive.
bool HasMarker(const std::vector<std::uint8_t>& jpeg, std::uint8_t marker) {
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return true;
    }
    return false;
}

TEST(JpegEncode, EveryQualityWritesABaselineFile) {
    const Bitmap src = Gradient(24, 16);
    // The low qualities matter most: they scale quantisation entries past 255, which a baseline
    // file cannot hold, so the entries have to be limited.
    for (int quality : {0, 1, 50, 100}) {
        const std::vector<std::uint8_t> jpeg = EncodeJpeg(src, quality);
        EXPECT_TRUE(HasMarker(jpeg, 0xC0)) << quality;
        EXPECT_FALSE(HasMarker(jpeg, 0xC2)) << quality;
        EXPECT_EQ(Decode(jpeg).pixels.GetSize(), src.GetSize()) << quality;
    }
}

TEST(JpegEncode, GreyscaleWritesOneChannel) {
    Bitmap src(16, 8);
    // Equal channels from 0 to 240 lose nothing when colour is dropped, so the error measured is
    // that of the coding.
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 8; ++y) src.SetPixel(x, y, Rgb(x * 16, x * 16, x * 16));
    }
    const std::vector<std::uint8_t> bytes = EncodeJpeg(src, 90, JpegColor::Greyscale);
    const Image image = Decode(bytes);
    EXPECT_TRUE(image.greyscale);
    EXPECT_LT(MeanError(src, image.pixels), 3.0);
}

TEST(JpegEncode, WritesTheFile) {
    const std::string folder = platform::fs::MakeTempFolder("bv_jpeg");
    const std::string path = folder + "\\out.jpg";
    WriteJpegFile(path, Gradient(20, 10), 75);
    const auto bytes = platform::fs::ReadFile(path);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(Decode(*bytes).pixels.GetSize(), (platform::gfx::Size{20, 10}));
    platform::fs::RemoveTree(folder);
}

}  // namespace
