// Thumbnails from a reduced decode and the area-average scaler: pictures drawn here, stored as
// baseline and progressive JPEG, BMP and PNG, go through the whole decode and through the
// reduced one, and the scaled results are held against a plain floating-point area average of
// the whole decoded picture. The whole path must agree to rounding; the reduced one within the
// small difference of averaging the decoder's reduced blocks instead of the pixels.
#include "platform/imaging/Image.h"
#include "tests/support/PictureSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

using platform::gfx::Bitmap;
using platform::gfx::Size;
using namespace platform::imaging;
using testsupport::BmpFile;
using testsupport::DrawPicture;

std::vector<std::uint8_t> ProgressiveJpeg(const Bitmap& bmp) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(bmp.Width());
    cinfo.image_height = static_cast<JDIMENSION>(bmp.Height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(bmp.Scanline(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

std::vector<std::uint8_t> PngFile(const Bitmap& bmp) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + length);
        },
        nullptr);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(bmp.Width()),
                 static_cast<png_uint_32>(bmp.Height()), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    for (int y = 0; y < bmp.Height(); ++y) {
        png_write_row(png, const_cast<png_bytep>(bmp.Scanline(y)));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

enum class Stored { BaselineJpeg, ProgressiveJpeg, Bmp, Png };

std::vector<std::uint8_t> Store(Stored stored, const Bitmap& bmp) {
    switch (stored) {
        case Stored::BaselineJpeg:
            return EncodeJpeg(bmp, 90);
        case Stored::ProgressiveJpeg:
            return ProgressiveJpeg(bmp);
        case Stored::Bmp:
            return BmpFile(bmp);
        case Stored::Png:
            return PngFile(bmp);
    }
    return {};
}

struct ThumbnailCase {
    const char* name;
    Stored stored;
    Size picture;
    Size thumbnail;
    Size decoded;  // what the reduced decode gives
};

class ThumbnailScale : public ::testing::TestWithParam<ThumbnailCase> {};

TEST_P(ThumbnailScale, BothPathsMatchThePlainAreaAverage) {
    const ThumbnailCase& c = GetParam();
    const std::vector<std::uint8_t> file =
        Store(c.stored, DrawPicture(c.picture.width, c.picture.height));
    const Bitmap whole = Decode(file).pixels;
    ASSERT_EQ(whole.GetSize(), c.picture);
    const Bitmap reference =
        testsupport::AreaAverageReference(whole, c.thumbnail.width, c.thumbnail.height);

    const Bitmap fromWhole = ScaleAreaAverage(whole, c.thumbnail);
    ASSERT_EQ(fromWhole.GetSize(), c.thumbnail);
    EXPECT_LE(testsupport::Compare(fromWhole, reference).largest, 1);

    Size asked{};
    const ReducedImage reduced = DecodeReduced(file, [&](Size picture) {
        asked = picture;
        return c.thumbnail;
    });
    EXPECT_EQ(reduced.fullSize, c.picture);
    ASSERT_EQ(reduced.image.pixels.GetSize(), c.decoded);
    if (c.stored == Stored::BaselineJpeg || c.stored == Stored::ProgressiveJpeg) {
        EXPECT_EQ(asked, c.picture);
    }
    EXPECT_EQ(reduced.reduction, c.picture.width / c.decoded.width);
    const Bitmap fromReduced = ScaleAreaAverage(reduced, c.thumbnail);
    ASSERT_EQ(fromReduced.GetSize(), c.thumbnail);
    const testsupport::Difference d = testsupport::Compare(fromReduced, reference);
    if (c.decoded == c.picture) {
        EXPECT_LE(d.largest, 1);
    } else {
        // Measured: 2 and 0.15 for the big picture, 6 and 1.0 for the wide one, where a block
        // straddles every tenth target pixel; weighting the partial last blocks as whole ones
        // gives 8 to 12 and 1.6.
        EXPECT_LE(d.largest, 7);
        EXPECT_LE(d.mean, 1.25);
    }
}

constexpr Size kBig{4096, 2048};
constexpr Size kWide{1000, 333};
constexpr Size kSmall{101, 51};

INSTANTIATE_TEST_SUITE_P(
    Pictures, ThumbnailScale,
    ::testing::Values(
        ThumbnailCase{"big_baseline_jpeg", Stored::BaselineJpeg, kBig, {100, 50}, {512, 256}},
        ThumbnailCase{"big_progressive_jpeg", Stored::ProgressiveJpeg, kBig, {100, 50}, {512, 256}},
        ThumbnailCase{"big_bmp", Stored::Bmp, kBig, {100, 50}, kBig},
        ThumbnailCase{"big_png", Stored::Png, kBig, {100, 50}, kBig},
        // 1/8 gives 125 x 42, enough for 100 x 33, but for 200 x 66 only 1/4 (250 x 84) is.
        ThumbnailCase{"wide_baseline_jpeg", Stored::BaselineJpeg, kWide, {100, 33}, {125, 42}},
        ThumbnailCase{
            "wide_baseline_jpeg_at_a_quarter", Stored::BaselineJpeg, kWide, {200, 66}, {250, 84}},
        ThumbnailCase{
            "wide_progressive_jpeg", Stored::ProgressiveJpeg, kWide, {100, 33}, {125, 42}},
        ThumbnailCase{"wide_bmp", Stored::Bmp, kWide, {100, 33}, kWide},
        ThumbnailCase{"wide_png", Stored::Png, kWide, {100, 33}, kWide},
        // Half of 101 x 51 would not cover 99 x 50: decoded whole.
        ThumbnailCase{"small_baseline_jpeg", Stored::BaselineJpeg, kSmall, {99, 50}, kSmall},
        ThumbnailCase{"small_progressive_jpeg", Stored::ProgressiveJpeg, kSmall, {99, 50}, kSmall},
        ThumbnailCase{"small_bmp", Stored::Bmp, kSmall, {99, 50}, kSmall},
        ThumbnailCase{"small_png", Stored::Png, kSmall, {99, 50}, kSmall},
        // A thumbnail larger than its picture: each target pixel is the share of the one or two
        // source pixels it covers.
        ThumbnailCase{"enlarged_bmp", Stored::Bmp, {64, 32}, {100, 50}, {64, 32}}),
    [](const auto& info) { return std::string(info.param.name); });

// Exact weights: an odd ratio in both directions keeps a flat colour flat and averages a
// checkerboard to its mean, to the unit.
TEST(ScaleAreaAverage, KeepsFlatColourAndAveragesFinePatterns) {
    const Bitmap flat(37, 23, 0x336699);
    const Bitmap scaled = ScaleAreaAverage(flat, {5, 7});
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 5; ++x) EXPECT_EQ(scaled.GetPixel(x, y), 0x336699u) << x << "," << y;
    }
    Bitmap checker(40, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) checker.SetPixel(x, y, (x + y) % 2 ? 0xFFFFFF : 0x000000);
    }
    const Bitmap grey = ScaleAreaAverage(checker, {4, 2});
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(grey.GetPixel(x, y), 0x808080u) << x << "," << y;
    }  // Over 257 rows of one target row: the 16-bit row sums must be folded before they overflow.
    const Bitmap tall = DrawPicture(3, 1500);
    const Bitmap column = ScaleAreaAverage(tall, {1, 2});
    EXPECT_LE(testsupport::Compare(column, testsupport::AreaAverageReference(tall, 1, 2)).largest,
              1);
}

// A picture that is not a JPEG under a JPEG's name still decodes, whole; damaged data fails as
// the whole decode does.
TEST(DecodeReduced, OtherContentAndDamageAreDecodesOwn) {
    const std::vector<std::uint8_t> bmp = BmpFile(DrawPicture(40, 20));
    const auto needed = [](Size) { return Size{5, 5}; };
    const ReducedImage image = DecodeReduced(bmp, needed, Format::Jpeg);
    EXPECT_EQ(image.image.pixels.GetSize(), (Size{40, 20}));
    std::vector<std::uint8_t> jpeg = EncodeJpeg(DrawPicture(64, 64), 90);
    jpeg.resize(jpeg.size() / 3);
    EXPECT_THROW(DecodeReduced(jpeg, needed), DecodeError);
}

}  // namespace
