// PNG through libpng's simplified reader, which handles every bit depth, palette, tRNS and
// gamma case and reports errors without jumping into our code.

#include "platform/imaging/Codecs.h"

#include <memory>

#include <png.h>

namespace platform::imaging::detail {

Image DecodePng(std::span<const std::uint8_t> data) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    std::unique_ptr<png_image, decltype(&png_image_free)> guard(&png, &png_image_free);
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) {
        Fail(Format::Png, png.message);
    }
    CheckDimensions(png.width, png.height);
    Image image;
    image.format = Format::Png;
    image.greyscale = (png.format & PNG_FORMAT_FLAG_COLOR) == 0;
    const int width = static_cast<int>(png.width);
    const int height = static_cast<int>(png.height);
    image.pixels = gfx::Bitmap(width, height);
    if ((png.format & PNG_FORMAT_FLAG_ALPHA) == 0) {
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
