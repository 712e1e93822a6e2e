// JPEG through libjpeg-turbo. libjpeg reports fatal errors through a callback that must not
// return; it jumps back with longjmp. Each setjmp lives in a small function whose frame holds no
// C++ object with a destructor, so the jump never skips one.

#include "platform/imaging/Codecs.h"

#include "platform/fs/FileSystem.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <jerror.h>
#include <jpeglib.h>

namespace platform::imaging {

namespace {

struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    // The decoder ran out of data before the picture was complete and made up the rest.
    bool endedEarly = false;
};

void OnFatal(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings are not worth a console line, but running out of data is: libjpeg fills the rest of
// the picture with grey and carries on, which would pass a damaged picture as a good one. Other
// warnings (extraneous bytes, a corrected marker) leave the picture whole.
void OnMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;  // trace output
    const int code = cinfo->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)
        reinterpret_cast<ErrorManager*>(cinfo->err)->endedEarly = true;
    ++cinfo->err->num_warnings;
}

void InitErrors(ErrorManager& err) {
    jpeg_std_error(&err.pub);
    err.pub.error_exit = OnFatal;
    err.pub.emit_message = OnMessage;
    err.message[0] = '\0';
    err.endedEarly = false;
}

struct Decompressor {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    bool created = false;
    ~Decompressor() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
};

bool ReadHeader(Decompressor& d, const std::uint8_t* data, std::size_t size) {
    d.cinfo.err = &d.err.pub;
    InitErrors(d.err);
    if (setjmp(d.err.jump)) return false;
    jpeg_create_decompress(&d.cinfo);
    d.created = true;
    jpeg_mem_src(&d.cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&d.cinfo, TRUE);
    const J_COLOR_SPACE space = d.cinfo.jpeg_color_space;
    if (space == JCS_CMYK || space == JCS_YCCK) {
        d.cinfo.out_color_space = JCS_CMYK;
    } else {
        // libjpeg-turbo expands greyscale too, straight into the bitmap's byte order.
        d.cinfo.out_color_space = JCS_EXT_BGR;
    }
    return true;
}

// A file with more than one scan (progressive, or one scan per component) is decoded through a
// buffer of every coefficient of the picture, which libjpeg allocates when decoding starts.
std::uint64_t CoefficientBytes(const jpeg_decompress_struct& cinfo) {
    if (!cinfo.progressive_mode && cinfo.comps_in_scan >= cinfo.num_components) return 0;
    std::uint64_t bytes = 0;
    for (int c = 0; c < cinfo.num_components; ++c) {
        const jpeg_component_info& comp = cinfo.comp_info[c];
        const auto roundUp = [](std::uint64_t v, std::uint64_t to) {
            return (v + to - 1) / to * to;
        };
        bytes += roundUp(comp.width_in_blocks, static_cast<std::uint64_t>(comp.h_samp_factor)) *
                 roundUp(comp.height_in_blocks, static_cast<std::uint64_t>(comp.v_samp_factor)) *
                 sizeof(JBLOCK);
    }
    return bytes;
}

// A single Huffman-coded scan spends at least two bits on every block (a DC code and an end of
// block or AC code), so fewer bytes than a quarter of the blocks cannot hold the picture.
bool ScanDataTooShort(const jpeg_decompress_struct& cinfo) {
    if (cinfo.progressive_mode || cinfo.arith_code || cinfo.comps_in_scan < cinfo.num_components)
        return false;
    std::uint64_t blocks = 0;
    for (int c = 0; c < cinfo.num_components; ++c) {
        blocks += static_cast<std::uint64_t>(cinfo.comp_info[c].width_in_blocks) *
                  cinfo.comp_info[c].height_in_blocks;
    }
    return static_cast<std::uint64_t>(cinfo.src->bytes_in_buffer) < blocks / 4;
}

// The output size for the scale chosen (the whole picture unless reduced).
bool CalcOutput(Decompressor& d) {
    if (setjmp(d.err.jump)) return false;
    jpeg_calc_output_dimensions(&d.cinfo);
    return true;
}

// Starts decoding: a file of several scans is read whole here.
bool Start(Decompressor& d) {
    if (setjmp(d.err.jump)) return false;
    jpeg_start_decompress(&d.cinfo);
    return true;
}

// Adobe writes CMYK inverted; the product of each ink with black gives the colour.
void CmykRowToBgr(const std::uint8_t* cmyk, std::uint8_t* bgr, int width) {
    for (int x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const int k = cmyk[3];
        bgr[0] = static_cast<std::uint8_t>((cmyk[2] * k + 127) / 255);
        bgr[1] = static_cast<std::uint8_t>((cmyk[1] * k + 127) / 255);
        bgr[2] = static_cast<std::uint8_t>((cmyk[0] * k + 127) / 255);
    }
}

// Reads every row into the bitmap (top-down rows into its bottom-up memory), stopping as soon as
// the data run out. cmykRow is scratch for one CMYK row when the output is CMYK.
bool ReadPixels(Decompressor& d, gfx::Bitmap& bitmap, std::uint8_t* cmykRow) {
    if (setjmp(d.err.jump)) return false;
    const int height = static_cast<int>(d.cinfo.output_height);
    const int width = static_cast<int>(d.cinfo.output_width);
    JSAMPROW rows[16];
    while (static_cast<int>(d.cinfo.output_scanline) < height) {
        const int first = static_cast<int>(d.cinfo.output_scanline);
        if (cmykRow) {
            rows[0] = cmykRow;
            jpeg_read_scanlines(&d.cinfo, rows, 1);
            CmykRowToBgr(cmykRow, bitmap.Scanline(first), width);
        } else {
            const int count = std::min(16, height - first);
            for (int i = 0; i < count; ++i) rows[i] = bitmap.Scanline(first + i);
            jpeg_read_scanlines(&d.cinfo, rows, static_cast<JDIMENSION>(count));
        }
        if (d.err.endedEarly) return true;
    }
    // Every row came from real data; a missing end marker noticed here harms no pixel.
    jpeg_finish_decompress(&d.cinfo);
    d.err.endedEarly = false;
    return true;
}

struct Compressor {
    jpeg_compress_struct cinfo;
    ErrorManager err;
    bool created = false;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    ~Compressor() {
        if (created) jpeg_destroy_compress(&cinfo);
        std::free(buffer);
    }
};

bool Compress(Compressor& c, const gfx::Bitmap& bitmap, int quality, bool grey,
              std::uint8_t* greyRow) {
    c.cinfo.err = &c.err.pub;
    InitErrors(c.err);
    if (setjmp(c.err.jump)) return false;
    jpeg_create_compress(&c.cinfo);
    c.created = true;
    jpeg_mem_dest(&c.cinfo, &c.buffer, &c.size);
    c.cinfo.image_width = static_cast<JDIMENSION>(bitmap.Width());
    c.cinfo.image_height = static_cast<JDIMENSION>(bitmap.Height());
    c.cinfo.input_components = grey ? 1 : 3;
    c.cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_set_defaults(&c.cinfo);
    jpeg_set_quality(&c.cinfo, quality, TRUE);  // baseline tables
    jpeg_start_compress(&c.cinfo, TRUE);
    while (c.cinfo.next_scanline < c.cinfo.image_height) {
        const int y = static_cast<int>(c.cinfo.next_scanline);
        const std::uint8_t* src = bitmap.Scanline(y);
        JSAMPROW row;
        if (grey) {
            for (int x = 0; x < bitmap.Width(); ++x) greyRow[x] = src[x * 3 + 1];
            row = greyRow;
        } else {
            row = const_cast<JSAMPROW>(src);
        }
        jpeg_write_scanlines(&c.cinfo, &row, 1);
    }
    jpeg_finish_compress(&c.cinfo);
    return true;
}

}  // namespace

namespace detail {

Image DecodeJpeg(std::span<const std::uint8_t> data, const SizeNeeded* needed,
                 gfx::Size* fullSize) {
    auto d = std::make_unique<Decompressor>();
    if (!ReadHeader(*d, data.data(), data.size())) Fail(Format::Jpeg, d->err.message);
    CheckDimensions(d->cinfo.image_width, d->cinfo.image_height);
    const gfx::Size full{static_cast<int>(d->cinfo.image_width),
                         static_cast<int>(d->cinfo.image_height)};
    if (fullSize != nullptr) *fullSize = full;
    if (needed != nullptr) {
        // The decoder's reduced inverse transforms give each side divided by 2, 4 or 8 and
        // rounded up; the largest reduction that still covers what is needed.
        const gfx::Size wanted = (*needed)(full);
        for (const unsigned denominator : {8u, 4u, 2u}) {
            const auto reduced = [&](int side) {
                return (static_cast<long long>(side) + denominator - 1) / denominator;
            };
            if (reduced(full.width) >= wanted.width && reduced(full.height) >= wanted.height) {
                d->cinfo.scale_num = 1;
                d->cinfo.scale_denom = denominator;
                break;
            }
        }
    }
    if (!CalcOutput(*d)) Fail(Format::Jpeg, d->err.message);
    const bool cmyk = d->cinfo.out_color_space == JCS_CMYK;
    const std::uint64_t bitmapBytes = BitmapBytes(d->cinfo.output_width, d->cinfo.output_height);
    CheckDecodeBudget(bitmapBytes + CoefficientBytes(d->cinfo));
    if (ScanDataTooShort(d->cinfo)) Fail(Format::Jpeg, "picture data cut short");
    // libjpeg's own buffers share what the bitmap leaves of the budget; past it, it asks for a
    // backing store, which this build does not have, and fails.
    d->cinfo.mem->max_memory_to_use = static_cast<long>(kMaxDecodedBytes - bitmapBytes);
    if (!Start(*d)) {
        if (d->err.pub.msg_code == JERR_NO_BACKING_STORE) {
            throw DecodeError(DecodeFailure::TooLarge, "JPEG: picture needs too much memory");
        }
        Fail(Format::Jpeg, d->err.message);
    }
    if (d->err.endedEarly) Fail(Format::Jpeg, "picture data cut short");

    Image image;
    image.format = Format::Jpeg;
    image.greyscale = d->cinfo.jpeg_color_space == JCS_GRAYSCALE;
    image.pixels = gfx::Bitmap(static_cast<int>(d->cinfo.output_width),
                               static_cast<int>(d->cinfo.output_height));
    std::vector<std::uint8_t> cmykRow;
    if (cmyk) cmykRow.resize(static_cast<std::size_t>(d->cinfo.output_width) * 4);
    if (!ReadPixels(*d, image.pixels, cmykRow.empty() ? nullptr : cmykRow.data())) {
        Fail(Format::Jpeg, d->err.message);
    }
    if (d->err.endedEarly) Fail(Format::Jpeg, "picture data cut short");
    return image;
}

}  // namespace detail

std::vector<std::uint8_t> EncodeJpeg(const gfx::Bitmap& bitmap, int quality, JpegColor color) {
    BV_ASSERT(!bitmap.IsEmpty(), "cannot encode an empty bitmap");
    quality = std::clamp(quality, 0, 100);
    const bool grey = color == JpegColor::Greyscale;
    std::vector<std::uint8_t> greyRow(grey ? static_cast<std::size_t>(bitmap.Width()) : 0);
    auto c = std::make_unique<Compressor>();
    if (!Compress(*c, bitmap, quality, grey, greyRow.data())) {
        // Encoding our own bitmap fails only when memory runs out.
        throw std::bad_alloc();
    }
    return std::vector<std::uint8_t>(c->buffer, c->buffer + c->size);
}

void WriteJpegFile(std::string_view path, const gfx::Bitmap& bitmap, int quality, JpegColor color) {
    const std::vector<std::uint8_t> bytes = EncodeJpeg(bitmap, quality, color);
    fs::WriteFileAtomic(path, bytes.data(), bytes.size());
}

}  // namespace platform::imaging
