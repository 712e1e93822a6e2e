// TIFF through libtiff, read from memory with its RGBA interface (every photometric and
// compression libtiff knows). libtiff's messages go nowhere; failures come back as results.

#include "platform/imaging/Codecs.h"

#include <algorithm>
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
// The bytes are already in memory, so libtiff may read them as a mapped file (which it only
// reads) instead of copying each strip; its copying path also refuses uncompressed tiles whose
// size is not a multiple of its 1 KiB buffer steps.
int MapProc(thandle_t h, void** base, toff_t* size) {
    auto* s = static_cast<Source*>(h);
    *base = const_cast<std::uint8_t*>(s->data.data());
    *size = s->data.size();
    return 1;
}
void UnmapProc(thandle_t, void*, toff_t) {}

void Silence() {
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

}  // namespace

// Rows are read through the RGBA interface a band at a time, a strip or a row of tiles, so that
// besides the bitmap only one band of RGBA values and libtiff's buffer for one strip or tile
// exist at once.
Image DecodeTiff(std::span<const std::uint8_t> data) {
    Silence();
    Source source{data, 0};
    std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                             &TIFFOpenOptionsFree);
    if (!options) throw std::bad_alloc();
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), static_cast<tmsize_t>(kMaxDecodedBytes));
    std::unique_ptr<TIFF, decltype(&TIFFClose)> tif(
        TIFFClientOpenExt("memory", "r", &source, ReadProc, WriteProc, SeekProc, CloseProc,
                          SizeProc, MapProc, UnmapProc, options.get()),
        &TIFFClose);
    if (!tif) Fail(Format::Tiff, "not a readable TIFF file");
    std::uint32_t width = 0, height = 0;
    TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height);
    CheckDimensions(width, height);
    char message[1024] = "";
    if (!TIFFRGBAImageOK(tif.get(), message)) Fail(Format::Tiff, message);
    std::uint16_t photometric = PHOTOMETRIC_RGB, samples = 1, extraCount = 0;
    std::uint16_t planar = PLANARCONFIG_CONTIG, compression = COMPRESSION_NONE;
    std::uint16_t* extra = nullptr;
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_COMPRESSION, &compression);
    const bool hasAlpha = extraCount > 0;
    const bool tiled = TIFFIsTiled(tif.get()) != 0;
    std::uint32_t bandRows = 0;
    TIFFGetFieldDefaulted(tif.get(), tiled ? TIFFTAG_TILELENGTH : TIFFTAG_ROWSPERSTRIP, &bandRows);
    bandRows = std::clamp<std::uint32_t>(bandRows, 1, height);
    const std::uint64_t planes = planar == PLANARCONFIG_SEPARATE ? samples : 1;
    const std::uint64_t pieceBytes =
        (tiled ? TIFFTileSize64(tif.get()) : TIFFStripSize64(tif.get())) * planes;
    const std::uint64_t bandBytes = static_cast<std::uint64_t>(width) * bandRows * 4;
    CheckDecodeBudget(BitmapBytes(width, height) + (hasAlpha ? MaskBytes(width, height) : 0) +
                      bandBytes + pieceBytes);
    if (compression == COMPRESSION_NONE) {
        const std::uint64_t stored = tiled
                                         ? TIFFTileSize64(tif.get()) * TIFFNumberOfTiles(tif.get())
                                         : TIFFScanlineSize64(tif.get()) * height * planes;
        if (data.size() < stored) Fail(Format::Tiff, "picture data cut short");
    }

    TIFFRGBAImage rgba{};
    // Stopping at the first damaged strip or tile: one that does not read is a damaged picture.
    if (!TIFFRGBAImageBegin(&rgba, tif.get(), 1, message)) Fail(Format::Tiff, message);
    std::unique_ptr<TIFFRGBAImage, decltype(&TIFFRGBAImageEnd)> rgbaGuard(&rgba, &TIFFRGBAImageEnd);
    // libtiff flips sideways for us; the band's rows stay in stored order and are placed here.
    const std::uint16_t o = rgba.orientation;
    const bool bottomUp = o == ORIENTATION_BOTLEFT || o == ORIENTATION_BOTRIGHT ||
                          o == ORIENTATION_LEFTBOT || o == ORIENTATION_RIGHTBOT;
    rgba.req_orientation = bottomUp ? ORIENTATION_BOTLEFT : ORIENTATION_TOPLEFT;

    std::vector<std::uint32_t> band(static_cast<std::size_t>(width) * bandRows);
    Image image;
    image.format = Format::Tiff;
    image.greyscale =
        photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
    for (std::uint32_t first = 0; first < height; first += bandRows) {
        const std::uint32_t rows = std::min(bandRows, height - first);
        rgba.row_offset = static_cast<int>(first);
        rgba.col_offset = 0;
        if (!TIFFRGBAImageGet(&rgba, band.data(), width, rows))
            Fail(Format::Tiff, "damaged pixel data");
        // Made once the first band has decoded, so a file whose data are missing costs little.
        if (first == 0) {
            image.pixels = gfx::Bitmap(static_cast<int>(width), static_cast<int>(height));
            if (hasAlpha)
                image.alpha = gfx::AlphaMask(static_cast<int>(width), static_cast<int>(height));
        }
        for (std::uint32_t r = 0; r < rows; ++r) {
            const std::uint32_t stored = first + r;
            const int y = static_cast<int>(bottomUp ? height - 1 - stored : stored);
            std::uint8_t* row = image.pixels.Scanline(y);
            std::uint8_t* alpha = hasAlpha ? image.alpha.Row(y) : nullptr;
            const std::uint32_t* src = band.data() + static_cast<std::size_t>(r) * width;
            for (std::uint32_t x = 0; x < width; ++x) {
                const std::uint32_t p = src[x];
                row[x * 3] = static_cast<std::uint8_t>(TIFFGetB(p));
                row[x * 3 + 1] = static_cast<std::uint8_t>(TIFFGetG(p));
                row[x * 3 + 2] = static_cast<std::uint8_t>(TIFFGetR(p));
                if (alpha) alpha[x] = static_cast<std::uint8_t>(TIFFGetA(p));
            }
        }
    }
    if (hasAlpha && image.alpha.IsOpaque()) image.alpha = gfx::AlphaMask();
    return image;
}

}  // namespace platform::imaging::detail
