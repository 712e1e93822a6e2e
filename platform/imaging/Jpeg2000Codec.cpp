// JPEG 2000 (JP2 files and bare codestreams) through OpenJPEG, read from memory.

#include "platform/imaging/Codecs.h"

#include <cstring>
#include <memory>
#include <optional>

#include <openjpeg.h>

namespace platform::imaging::detail {

namespace {

// Turns a JPEG 2000 picture held in memory into an Image of 24-bit pixels with an optional opacity
// mask. ReadLayout first parses the size marker itself, so that limits and memory budget are
// checked before OpenJPEG sees a byte. DecodeJpeg2000 then lets the library pull the data through
// the read, skip and seek callbacks, which share one Source as their cursor. Finally each pixel is
// looked up in the decoded components, brought to 8 bits, converted from luma and chroma where
// needed, and stored.
struct Source {
    std::span<const std::uint8_t> data;
    // Stays within 0..data.size(), which the callbacks rely on when they subtract it from the size
    // without a check.
    std::size_t position = 0;
};

// Hands over what is left when less than `size` remains; only a call made at the very end returns
// -1, OpenJPEG's sign for end of stream.
OPJ_SIZE_T ReadProc(void* buffer, OPJ_SIZE_T size, void* user) {
    auto* s = static_cast<Source*>(user);
    if (s->position >= s->data.size()) return static_cast<OPJ_SIZE_T>(-1);
    const std::size_t n = std::min<std::size_t>(size, s->data.size() - s->position);
    std::memcpy(buffer, s->data.data() + s->position, n);
    s->position += n;
    return n;
}
// Moves the cursor by a signed count. A step back past the start fails and leaves the cursor
// alone, while a step forward stops at the end and returns the distance really covered.
OPJ_OFF_T SkipProc(OPJ_OFF_T count, void* user) {
    auto* s = static_cast<Source*>(user);
    if (count < 0) {
        const auto back = static_cast<std::size_t>(-count);
        if (back > s->position) return -1;
        s->position -= back;
        return count;
    }
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(count), s->data.size() - s->position);
    s->position += n;
    return static_cast<OPJ_OFF_T>(n);
}
OPJ_BOOL SeekProc(OPJ_OFF_T offset, void* user) {
    auto* s = static_cast<Source*>(user);
    // An offset equal to the size is accepted: it puts the cursor at the end, where the next read
    // reports end of stream.
    if (offset < 0 || static_cast<std::uint64_t>(offset) > s->data.size()) return OPJ_FALSE;
    s->position = static_cast<std::size_t>(offset);
    return OPJ_TRUE;
}
// Swallows the library's messages; failures are noticed through the return values of its calls
// instead.
void Quiet(const char*, void*) {}

// Maps a sample of 1 to 31 bits to 0..255; the caller must have checked that range, since the
// shifts depend on it. Signed samples are first moved up by half their range, so 8-bit -128
// becomes 0. Deeper samples lose their low bits (12-bit 4095 >> 4 = 255), shallower ones are
// stretched (4-bit 7 gives 7 * 255 / 15 = 119).
int To8Bits(int value, const opj_image_comp_t& comp) {
    if (comp.sgnd) value += 1 << (comp.prec - 1);
    const int prec = static_cast<int>(comp.prec);
    if (prec > 8)
        value >>= prec - 8;
    else if (prec < 8 && prec > 0)
        value = value * 255 / ((1 << prec) - 1);
    return std::clamp(value, 0, 255);
}

// Reads a big-endian number of up to 8 bytes. It does no bounds check, so callers compare sizes
// first.
std::uint64_t Be(std::span<const std::uint8_t> d, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | d[at + static_cast<std::size_t>(i)];
    return v;
}

// The codestream of a JP2 file: the contents of its top-level jp2c box.
std::optional<std::span<const std::uint8_t>> Codestream(std::span<const std::uint8_t> d) {
    if (d.size() >= 2 && d[0] == 0xFF && d[1] == 0x4F) return d;
    for (std::size_t at = 0; at + 8 <= d.size();) {
        std::uint64_t length = Be(d, at, 4);
        std::size_t header = 8;
        // A length of 1 means the real length follows the box type in 8 more bytes; 0 means the
        // box runs to the end of the data.
        if (length == 1) {
            if (at + 16 > d.size()) return std::nullopt;
            length = Be(d, at + 8, 8);
            header = 16;
        } else if (length == 0) {
            length = d.size() - at;
        }
        // An impossible length is taken as reaching the end: a box at 12 in 100 bytes that claims
        // 500 gets 88. Afterwards length is at least header, so the subtraction below cannot wrap
        // and every round of the loop moves forward.
        if (length < header || length > d.size() - at) length = d.size() - at;
        if (std::memcmp(d.data() + at + 4, "jp2c", 4) == 0)
            return d.subspan(at + header, static_cast<std::size_t>(length) - header);
        at += static_cast<std::size_t>(length);
    }
    return std::nullopt;
}

struct Layout {
    long long width = 0;
    long long height = 0;
    std::uint64_t components = 0;
    // What OpenJPEG will hold while decoding, besides our bitmap and mask.
    std::uint64_t libraryBytes = 0;
};

// The picture's layout from the size marker (SIZ) that must follow the start of the codestream,
// read here because OpenJPEG allocates coding parameters for every tile as it reads the header,
// before it can be asked. It keeps every sample of every component as a 32-bit value and, while
// decoding, code-block and wavelet buffers on top (measured at below half as much again), and a
// few KiB for each tile, which a header can multiply by declaring tiles of one pixel.
Layout ReadLayout(std::span<const std::uint8_t> data) {
    const auto stream = Codestream(data);
    // 4 bytes for the two markers, then the 38 fixed bytes of the segment, counted from its length
    // field.
    if (!stream || stream->size() < 4 + 38 || Be(*stream, 0, 2) != 0xFF4F ||
        Be(*stream, 2, 2) != 0xFF51) {
        Fail(Format::Jpeg2000, "damaged header");
    }
    const std::span<const std::uint8_t> siz = stream->subspan(4);
    const std::uint64_t x1 = Be(siz, 4, 4), y1 = Be(siz, 8, 4);
    const std::uint64_t x0 = Be(siz, 12, 4), y0 = Be(siz, 16, 4);
    const std::uint64_t tileW = Be(siz, 20, 4), tileH = Be(siz, 24, 4);
    const std::uint64_t tileX0 = Be(siz, 28, 4), tileY0 = Be(siz, 32, 4);
    Layout layout;
    layout.components = Be(siz, 36, 2);
    if (layout.components < 1 || layout.components > 4)
        Fail(Format::Jpeg2000, "unsupported components");
    // Three bytes per component follow the fixed part, and the loop below reads them unchecked.
    // The comparisons of origins and ends keep the unsigned subtractions from wrapping, and the
    // tile sizes become divisors.
    if (siz.size() < 38 + 3 * layout.components || x1 <= x0 || y1 <= y0 || tileW == 0 ||
        tileH == 0 || tileX0 > x0 || tileY0 > y0) {
        Fail(Format::Jpeg2000, "damaged header");
    }
    layout.width = static_cast<long long>(x1 - x0);
    layout.height = static_cast<long long>(y1 - y0);
    CheckDimensions(layout.width, layout.height);
    // A tile's index is 16 bits wide.
    constexpr std::uint64_t kMostTiles = 65535;
    // Tiles are counted from the tile origin, rounding up: x1 = 1000 with tileX0 = 0 and tileW =
    // 256 gives 1255 / 256 = 4.
    const std::uint64_t across = (x1 - tileX0 + tileW - 1) / tileW;
    const std::uint64_t down = (y1 - tileY0 + tileH - 1) / tileH;
    if (across > kMostTiles || down > kMostTiles || across * down > kMostTiles)
        Fail(Format::Jpeg2000, "too many tiles");
    std::uint64_t samples = 0;
    for (std::uint64_t c = 0; c < layout.components; ++c) {
        const std::uint64_t dx = siz[38 + 3 * c + 1], dy = siz[38 + 3 * c + 2];
        if (dx == 0 || dy == 0) Fail(Format::Jpeg2000, "damaged header");
        // Counts the multiples of dx and dy inside the picture area: x0 = 1, x1 = 101 and dx = 2
        // give 51 - 1 = 50 columns.
        samples +=
            ((x1 + dx - 1) / dx - (x0 + dx - 1) / dx) * ((y1 + dy - 1) / dy - (y0 + dy - 1) / dy);
    }
    // Four bytes for the 32-bit value and two for the working buffers on top.
    constexpr std::uint64_t kBytesPerSample = 6;
    // The tile term matters for tiny tiles: 255 by 257 one-pixel tiles with three components count
    // 65535 * 16384 = 1073725440 bytes, nearly all of kMaxDecodedBytes.
    layout.libraryBytes =
        samples * kBytesPerSample + across * down * 4096 * (layout.components + 1);
    return layout;
}

}  // namespace

Image DecodeJpeg2000(std::span<const std::uint8_t> data) {
    const Layout layout = ReadLayout(data);
    // An even component count means that the last one is opacity, the same rule as for alphaIndex
    // below.
    const bool hasMask = layout.components == 2 || layout.components == 4;
    CheckDecodeBudget(layout.libraryBytes + BitmapBytes(layout.width, layout.height) +
                      (hasMask ? MaskBytes(layout.width, layout.height) : 0));

    const bool codestream = data.size() >= 4 && data[0] == 0xFF && data[1] == 0x4F;
    std::unique_ptr<opj_codec_t, decltype(&opj_destroy_codec)> codec(
        opj_create_decompress(codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2), &opj_destroy_codec);
    if (!codec) throw std::bad_alloc();
    opj_set_error_handler(codec.get(), Quiet, nullptr);
    opj_set_warning_handler(codec.get(), Quiet, nullptr);
    opj_set_info_handler(codec.get(), Quiet, nullptr);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!opj_setup_decoder(codec.get(), &parameters))
        Fail(Format::Jpeg2000, "decoder set-up failed");

    // Declared before the stream, which keeps only its address, so that it is destroyed after it.
    // The null passed with it below means that the stream does not try to free it.
    Source source{data, 0};
    std::unique_ptr<opj_stream_t, decltype(&opj_stream_destroy)> stream(
        opj_stream_default_create(OPJ_TRUE), &opj_stream_destroy);
    if (!stream) throw std::bad_alloc();
    opj_stream_set_user_data(stream.get(), &source, nullptr);
    opj_stream_set_user_data_length(stream.get(), data.size());
    opj_stream_set_read_function(stream.get(), ReadProc);
    opj_stream_set_skip_function(stream.get(), SkipProc);
    opj_stream_set_seek_function(stream.get(), SeekProc);

    opj_image_t* raw = nullptr;
    if (!opj_read_header(stream.get(), codec.get(), &raw)) {
        // A failed header read may still have handed out an image, which no smart pointer owns
        // yet.
        if (raw) opj_image_destroy(raw);
        Fail(Format::Jpeg2000, "damaged header");
    }
    std::unique_ptr<opj_image_t, decltype(&opj_image_destroy)> img(raw, &opj_image_destroy);
    // The size is checked again as the library understood it, because the bitmap is made from
    // these values. Widening first keeps the unsigned subtraction from wrapping.
    CheckDimensions(static_cast<long long>(img->x1) - img->x0,
                    static_cast<long long>(img->y1) - img->y0);
    if (img->numcomps < 1 || img->numcomps > 4) Fail(Format::Jpeg2000, "unsupported components");
    if (!opj_decode(codec.get(), stream.get(), img.get()) ||
        !opj_end_decompress(codec.get(), stream.get())) {
        Fail(Format::Jpeg2000, "damaged pixel data");
    }
    const int width = static_cast<int>(img->x1 - img->x0);
    const int height = static_cast<int>(img->y1 - img->y0);
    for (OPJ_UINT32 c = 0; c < img->numcomps; ++c) {
        const opj_image_comp_t& comp = img->comps[c];
        // Everything the sampling below depends on: data to read, steps that are divisors, and a
        // depth that To8Bits can shift by.
        if (!comp.data || comp.dx == 0 || comp.dy == 0 || comp.prec == 0 || comp.prec > 31) {
            Fail(Format::Jpeg2000, "damaged component");
        }
    }
    const bool grey = img->numcomps < 3;
    // Two components give index 1, four give index 3; -1 stands for no opacity.
    const int alphaIndex =
        (img->numcomps == 2 || img->numcomps == 4) ? static_cast<int>(img->numcomps) - 1 : -1;
    // A bare codestream names no colour space; three components with subsampled chroma can
    // only be luma and chroma.
    const bool unnamed =
        img->color_space == OPJ_CLRSPC_UNKNOWN || img->color_space == OPJ_CLRSPC_UNSPECIFIED;
    const bool subsampledChroma = img->numcomps >= 3 && img->comps[0].dx == 1 &&
                                  img->comps[0].dy == 1 &&
                                  (img->comps[1].dx > 1 || img->comps[1].dy > 1 ||
                                   img->comps[2].dx > 1 || img->comps[2].dy > 1);
    // A file that names sYCC is converted whether subsampled or not; one that names another space
    // is left as it is, even with subsampled components.
    const bool ycc =
        !grey && (img->color_space == OPJ_CLRSPC_SYCC || (unnamed && subsampledChroma));

    Image image;
    image.format = Format::Jpeg2000;
    image.greyscale = grey;
    image.pixels = gfx::Bitmap(width, height);
    if (alphaIndex >= 0) image.alpha = gfx::AlphaMask(width, height);
    // Returns component c at a pixel of the picture, as 0..255.
    auto sample = [&](int c, int x, int y) {
        const opj_image_comp_t& comp = img->comps[c];
        // Components may be subsampled: sample i lies at (comp.x0 + i) * dx on the reference
        // grid and covers the dx grid points from there, so a pixel takes the last sample at
        // or before it (the first sample for pixels before that one).
        long long cx = (static_cast<long long>(img->x0) + x) / comp.dx - comp.x0;
        long long cy = (static_cast<long long>(img->y0) + y) / comp.dy - comp.y0;
        // With img->x0 = 1, dx = 2 and comp.x0 = 1, pixel 0 gives 1 / 2 - 1 = -1 and is clamped to
        // sample 0, while pixel 3 gives 4 / 2 - 1 = 1.
        cx = std::clamp<long long>(cx, 0, static_cast<long long>(comp.w) - 1);
        cy = std::clamp<long long>(cy, 0, static_cast<long long>(comp.h) - 1);
        return To8Bits(comp.data[cy * comp.w + cx], comp);
    };
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = image.pixels.Scanline(y);
        for (int x = 0; x < width; ++x) {
            int r, g, b;
            if (grey) {
                r = g = b = sample(0, x, y);
            } else {
                r = sample(0, x, y);
                g = sample(1, x, y);
                b = sample(2, x, y);
                if (ycc) {
                    // Copies are taken first because r, g and b are overwritten one by one. Chroma
                    // is centred on 128: luma 100, cb 128 and cr 228 give red 240, green 29 and
                    // blue 100.
                    const double yy = r, cb = g - 128.0, cr = b - 128.0;
                    r = std::clamp(static_cast<int>(yy + 1.402 * cr + 0.5), 0, 255);
                    g = std::clamp(static_cast<int>(yy - 0.344136 * cb - 0.714136 * cr + 0.5), 0,
                                   255);
                    b = std::clamp(static_cast<int>(yy + 1.772 * cb + 0.5), 0, 255);
                }
            }
            row[x * 3] = static_cast<std::uint8_t>(b);
            row[x * 3 + 1] = static_cast<std::uint8_t>(g);
            row[x * 3 + 2] = static_cast<std::uint8_t>(r);
            if (alphaIndex >= 0)
                image.alpha.Set(x, y, static_cast<std::uint8_t>(sample(alphaIndex, x, y)));
        }
    }
    // Whether the mask is needed is known only once every pixel has been set.
    if (alphaIndex >= 0 && image.alpha.IsOpaque()) image.alpha = gfx::AlphaMask();
    return image;
}

}  // namespace platform::imaging::detail
