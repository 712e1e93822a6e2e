// JPEG 2000 (JP2 files and bare codestreams) through OpenJPEG, read from memory.

#include "platform/imaging/Codecs.h"

#include <cstring>
#include <memory>

#include <openjpeg.h>

namespace platform::imaging::detail {

namespace {

struct Source {
    std::span<const std::uint8_t> data;
    std::size_t position = 0;
};

OPJ_SIZE_T ReadProc(void* buffer, OPJ_SIZE_T size, void* user) {
    auto* s = static_cast<Source*>(user);
    if (s->position >= s->data.size()) return static_cast<OPJ_SIZE_T>(-1);
    const std::size_t n = std::min<std::size_t>(size, s->data.size() - s->position);
    std::memcpy(buffer, s->data.data() + s->position, n);
    s->position += n;
    return n;
}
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
    if (offset < 0 || static_cast<std::uint64_t>(offset) > s->data.size()) return OPJ_FALSE;
    s->position = static_cast<std::size_t>(offset);
    return OPJ_TRUE;
}
void Quiet(const char*, void*) {}

int To8Bits(int value, const opj_image_comp_t& comp) {
    if (comp.sgnd) value += 1 << (comp.prec - 1);
    const int prec = static_cast<int>(comp.prec);
    if (prec > 8)
        value >>= prec - 8;
    else if (prec < 8 && prec > 0)
        value = value * 255 / ((1 << prec) - 1);
    return std::clamp(value, 0, 255);
}

}  // namespace

Image DecodeJpeg2000(std::span<const std::uint8_t> data) {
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
        if (raw) opj_image_destroy(raw);
        Fail(Format::Jpeg2000, "damaged header");
    }
    std::unique_ptr<opj_image_t, decltype(&opj_image_destroy)> img(raw, &opj_image_destroy);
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
        if (!comp.data || comp.dx == 0 || comp.dy == 0 || comp.prec == 0 || comp.prec > 31) {
            Fail(Format::Jpeg2000, "damaged component");
        }
    }
    const bool grey = img->numcomps < 3;
    const int alphaIndex =
        (img->numcomps == 2 || img->numcomps == 4) ? static_cast<int>(img->numcomps) - 1 : -1;
    const bool ycc = img->color_space == OPJ_CLRSPC_SYCC && !grey;

    Image image;
    image.format = Format::Jpeg2000;
    image.greyscale = grey;
    image.pixels = gfx::Bitmap(width, height);
    if (alphaIndex >= 0) image.alpha = gfx::AlphaMask(width, height);
    auto sample = [&](int c, int x, int y) {
        const opj_image_comp_t& comp = img->comps[c];
        // Components may be subsampled; each image pixel takes the sample that covers it.
        long long cx = (static_cast<long long>(img->x0) + x + comp.dx - 1) / comp.dx - comp.x0;
        long long cy = (static_cast<long long>(img->y0) + y + comp.dy - 1) / comp.dy - comp.y0;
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
    if (alphaIndex >= 0 && image.alpha.IsOpaque()) image.alpha = gfx::AlphaMask();
    return image;
}

}  // namespace platform::imaging::detail
