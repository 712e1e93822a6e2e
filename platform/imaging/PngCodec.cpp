// PNG through libpng's simplified reader, which handles every bit depth, palette, tRNS and
// gamma case and reports errors without jumping into our code.

#include "platform/imaging/Codecs.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <png.h>

namespace platform::imaging::detail {

namespace {

std::uint32_t Be32(std::span<const std::uint8_t> d, std::size_t at) {
    return (static_cast<std::uint32_t>(d[at]) << 24) | (d[at + 1] << 16) | (d[at + 2] << 8) |
           d[at + 3];
}

// Deflate spends at least two bits on 258 bytes, so compressed data expand at most 1032 times:
// image data (IDAT) too short for the pixels the header declares cannot decode.
bool ImageDataTooShort(std::span<const std::uint8_t> d) {
    constexpr std::size_t kIhdrAt = 8;
    if (d.size() < kIhdrAt + 8 + 13 || std::memcmp(d.data() + kIhdrAt + 4, "IHDR", 4) != 0)
        return false;  // libpng says what is wrong
    const std::uint64_t width = Be32(d, kIhdrAt + 8);
    const std::uint64_t height = Be32(d, kIhdrAt + 12);
    const unsigned depth = d[kIhdrAt + 16];
    const unsigned colourType = d[kIhdrAt + 17];
    const unsigned channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    const std::uint64_t pixelBytes = width * height * channels * depth / 8;
    std::uint64_t compressed = 0;
    for (std::size_t at = kIhdrAt; at + 8 <= d.size();) {
        const std::uint64_t length = Be32(d, at);
        const std::uint64_t present = std::min<std::uint64_t>(length, d.size() - at - 8);
        if (std::memcmp(d.data() + at + 4, "IDAT", 4) == 0) compressed += present;
        if (std::memcmp(d.data() + at + 4, "IEND", 4) == 0) break;
        if (length > d.size() - at - 8) break;
        at += 12 + static_cast<std::size_t>(length);
    }
    return pixelBytes / 1032 > compressed + 64;
}

}  // namespace

Image DecodePng(std::span<const std::uint8_t> data) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    std::unique_ptr<png_image, decltype(&png_image_free)> guard(&png, &png_image_free);
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) {
        Fail(Format::Png, png.message);
    }
    CheckDimensions(png.width, png.height);
    const bool hasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    // A picture with transparency is read through a BGRA copy before it is split.
    CheckDecodeBudget(BitmapBytes(png.width, png.height) +
                      (hasAlpha ? 5 * MaskBytes(png.width, png.height) : 0));
    if (ImageDataTooShort(data)) Fail(Format::Png, "picture data cut short");
    Image image;
    image.format = Format::Png;
    image.greyscale = (png.format & PNG_FORMAT_FLAG_COLOR) == 0;
    const int width = static_cast<int>(png.width);
    const int height = static_cast<int>(png.height);
    image.pixels = gfx::Bitmap(width, height);
    if (!hasAlpha) {
        png.format = PNG_FORMAT_BGR;
        // A negative stride stores the rows bottom-up, as the bitmap keeps them.
        if (!png_image_finish_read(&png, nullptr, image.pixels.Bits(), -image.pixels.Stride(),
                                   nullptr)) {
            Fail(Format::Png, png.message);
        }
        return image;
    }
    png.format = PNG_FORMAT_BGRA;
    std::vector<std::uint8_t> bgra(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bgra.data(), 0, nullptr)) {
        Fail(Format::Png, png.message);
    }
    image.alpha = gfx::AlphaMask(width, height);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = bgra.data() + static_cast<std::size_t>(y) * width * 4;
        std::uint8_t* dst = image.pixels.Scanline(y);
        std::uint8_t* alpha = image.alpha.Row(y);
        for (int x = 0; x < width; ++x, src += 4, dst += 3) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            alpha[x] = src[3];
        }
    }
    if (image.alpha.IsOpaque()) image.alpha = gfx::AlphaMask();
    return image;
}

}  // namespace platform::imaging::detail
