// TIFF through libtiff, read from memory with its RGBA interface (every photometric and
// compression libtiff knows). libtiff's messages go nowhere; failures come back as results.

#include "platform/imaging/Codecs.h"

#include <cstring>
#include <memory>
#include <mutex>

#include <tiffio.h>

namespace platform::imaging::detail {

namespace {

struct Source {
    std::span<const std::uint8_t> data;
    toff_t position = 0;
};

tmsize_t ReadProc(thandle_t h, void* buf, tmsize_t size) {
    auto* s = static_cast<Source*>(h);
    if (size <= 0 || s->position >= s->data.size()) return 0;
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(size), s->data.size() - s->position);
    std::memcpy(buf, s->data.data() + s->position, n);
    s->position += n;
    return static_cast<tmsize_t>(n);
}
tmsize_t WriteProc(thandle_t, void*, tmsize_t) { return 0; }
toff_t SeekProc(thandle_t h, toff_t offset, int whence) {
    auto* s = static_cast<Source*>(h);
    toff_t base = 0;
    if (whence == SEEK_CUR) base = s->position;
    if (whence == SEEK_END) base = s->data.size();
    s->position = base + offset;
    return s->position;
}
int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t h) { return static_cast<Source*>(h)->data.size(); }
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

void Silence() {
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

}  // namespace

Image DecodeTiff(std::span<const std::uint8_t> data) {
    Silence();
    Source source{data, 0};
    std::unique_ptr<TIFF, decltype(&TIFFClose)> tif(
        TIFFClientOpen("memory", "rm", &source, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                       MapProc, UnmapProc),
        &TIFFClose);
    if (!tif) Fail(Format::Tiff, "not a readable TIFF file");
    std::uint32_t width = 0, height = 0;
    TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height);
    CheckDimensions(width, height);
    char message[1024] = "";
    if (!TIFFRGBAImageOK(tif.get(), message)) Fail(Format::Tiff, message);
    std::uint16_t photometric = PHOTOMETRIC_RGB, samples = 1, extraCount = 0;
    std::uint16_t* extra = nullptr;
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_EXTRASAMPLES, &extraCount, &extra);

    std::vector<std::uint32_t> raster(static_cast<std::size_t>(width) * height);
    if (!TIFFReadRGBAImageOriented(tif.get(), width, height, raster.data(), ORIENTATION_TOPLEFT,
                                   0)) {
        Fail(Format::Tiff, "damaged pixel data");
    }
    Image image;
    image.format = Format::Tiff;
    image.greyscale =
        photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
    image.pixels = gfx::Bitmap(static_cast<int>(width), static_cast<int>(height));
    const bool hasAlpha = extraCount > 0;
    if (hasAlpha) image.alpha = gfx::AlphaMask(static_cast<int>(width), static_cast<int>(height));
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* row = image.pixels.Scanline(static_cast<int>(y));
        const std::uint32_t* src = raster.data() + static_cast<std::size_t>(y) * width;
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t p = src[x];
            row[x * 3] = static_cast<std::uint8_t>(TIFFGetB(p));
            row[x * 3 + 1] = static_cast<std::uint8_t>(TIFFGetG(p));
            row[x * 3 + 2] = static_cast<std::uint8_t>(TIFFGetR(p));
            if (hasAlpha)
                image.alpha.Set(static_cast<int>(x), static_cast<int>(y),
                                static_cast<std::uint8_t>(TIFFGetA(p)));
        }
    }
    if (hasAlpha && image.alpha.IsOpaque()) image.alpha = gfx::AlphaMask();
    return image;
}

}  // namespace platform::imaging::detail
