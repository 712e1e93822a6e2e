// Crafted headers that declare large pictures over a few bytes, or pictures whose decoding would
// need more than the decoded-size limit in all, fail before the memory is taken.

#include "tests/memory/CountingAllocator.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/imaging/Image.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace platform::imaging;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint64_t kMiB = 1 << 20;

Bytes Fixture(const std::string& name) {
    const std::string path =
        platform::fs::FromNative(bvtest::FixturesDir() + "/platform/images/" + name);
    auto bytes = platform::fs::ReadFile(path);
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or(Bytes{});
}

// Appends the low bytes of v, least significant first: 154 in 4 bytes becomes 9A 00 00 00.
void PutLe(Bytes& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutBe(Bytes& out, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// Overwrites bytes in place and leaves the length as it was; at + bytes must lie within out.
void SetBe(Bytes& out, std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * (bytes - 1 - i)));
}
// Gives the offset of the first match. A missing marker fails the test but still returns, with the
// size of bytes as the offset.
std::size_t Find(const Bytes& bytes, std::initializer_list<std::uint8_t> marker) {
    const auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
    EXPECT_NE(at, bytes.end());
    return static_cast<std::size_t>(at - bytes.begin());
}

// A 24-bit bitmap header for width x height followed by 100 bytes.
Bytes BmpHeader(int width, int height) {
    Bytes b = {'B', 'M'};
    // The declared file size is true to the bytes written: 14 + 40 bytes of headers and 100 of
    // pixels. Only the picture's dimensions promise more.
    PutLe(b, 154, 4);
    PutLe(b, 0, 4);
    PutLe(b, 54, 4);
    PutLe(b, 40, 4);
    PutLe(b, static_cast<std::uint32_t>(width), 4);
    PutLe(b, static_cast<std::uint32_t>(height), 4);
    PutLe(b, 1, 2);
    PutLe(b, 24, 2);
    for (int i = 0; i < 6; ++i) PutLe(b, 0, 4);
    b.resize(b.size() + 100, 0x55);
    return b;
}

// Bitwise CRC-32 as PNG uses it. 0u - (crc & 1u) is all ones when the low bit is set and zero
// otherwise, so the polynomial is applied without a branch.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PngChunk(Bytes& out, const char* type, const Bytes& body) {
    // The length counts the body alone, while the checksum covers the type and the body, which is
    // why start is taken after the length is written.
    PutBe(out, static_cast<std::uint32_t>(body.size()), 4);
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    PutBe(out, Crc32(out.data() + start, out.size() - start), 4);
}

// An 8-bit PNG (colour type 2 RGB or 6 RGBA) of the size whose image data are one stored
// deflate block of a few zero bytes.
Bytes PngHeader(std::uint32_t width, std::uint32_t height, std::uint8_t colourType) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    PutBe(ihdr, width, 4);
    PutBe(ihdr, height, 4);
    for (std::uint8_t v :
         {std::uint8_t{8}, colourType, std::uint8_t{0}, std::uint8_t{0}, std::uint8_t{0}})
        ihdr.push_back(v);
    PngChunk(png, "IHDR", ihdr);
    // zlib header, a final stored block of 16 zero bytes, Adler-32 of them.
    Bytes idat = {0x78, 0x01, 0x01, 0x10, 0x00, 0xEF, 0xFF};
    idat.resize(idat.size() + 16, 0);
    // Adler-32 of 16 zero bytes: the low sum stays 1 and the high sum grows by 1 a byte to 16,
    // giving 0x0010 and 0x0001. The stream is thus valid in itself and merely too short for the
    // picture.
    PutBe(idat, 0x00100001, 4);
    PngChunk(png, "IDAT", idat);
    PngChunk(png, "IEND", {});
    return png;
}

// A little-endian RGB TIFF of the size in one strip of rowsPerStrip rows holding 64 bytes.
Bytes TiffHeader(std::uint32_t width, std::uint32_t height, std::uint32_t compression,
                 std::uint32_t rowsPerStrip) {
    Bytes t = {'I', 'I', 42, 0};
    // The directory starts at offset 72, behind the 8-byte header and the 64 bytes of strip data.
    PutLe(t, 8 + 64, 4);
    t.resize(8 + 64, 0);
    struct Entry {
        std::uint16_t tag, type;
        std::uint32_t count, value;
    };
    // Three 16-bit sample depths do not fit an entry's 4-byte value, so the entry holds their
    // offset: 72 + 2 for the count + 120 for ten entries + 4 for the next-directory offset = 198.
    // Adding an entry means changing the 10 here and in the count written below.
    const std::uint32_t bitsAt = 8 + 64 + 2 + 10 * 12 + 4;
    const Entry entries[] = {
        {256, 4, 1, width}, {257, 4, 1, height}, {258, 3, 3, bitsAt}, {259, 3, 1, compression},
        {262, 3, 1, 2},     {273, 4, 1, 8},      {277, 3, 1, 3},      {278, 4, 1, rowsPerStrip},
        {279, 4, 1, 64},    {284, 3, 1, 1}};
    PutLe(t, 10, 2);
    for (const Entry& e : entries) {
        PutLe(t, e.tag, 2);
        PutLe(t, e.type, 2);
        PutLe(t, e.count, 4);
        // One-value 16-bit entries can be written as 32 bits too, because in little-endian order
        // their value comes first and zeros fill the rest.
        PutLe(t, e.value, 4);
    }
    PutLe(t, 0, 4);
    for (int i = 0; i < 3; ++i) PutLe(t, 8, 2);
    return t;
}

// A GIF whose logical screen and single frame have the sizes, with two colours, an optional
// transparent colour and a few bytes of picture data.
Bytes GifHeader(int screenW, int screenH, int frameW, int frameH, bool transparent) {
    Bytes g = {'G', 'I', 'F', '8', '9', 'a'};
    PutLe(g, static_cast<std::uint32_t>(screenW), 2);
    PutLe(g, static_cast<std::uint32_t>(screenH), 2);
    for (std::uint8_t v : {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF}) g.push_back(v);
    // The extension applies to the frame after it, so it has to be written before the frame's
    // descriptor.
    if (transparent) {
        for (std::uint8_t v : {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00}) g.push_back(v);
    }
    g.push_back(',');
    PutLe(g, 0, 2);
    PutLe(g, 0, 2);
    PutLe(g, static_cast<std::uint32_t>(frameW), 2);
    PutLe(g, static_cast<std::uint32_t>(frameH), 2);
    g.push_back(0);
    g.push_back(2);  // LZW minimum code size
    for (std::uint8_t v : {0x08, 0x84, 0x8F, 0xA9, 0xCB, 0xED, 0x0F, 0x63, 0x2B, 0x00})
        g.push_back(v);
    g.push_back(0);
    g.push_back(';');
    return g;
}

// Patches the first baseline (FF C0) or progressive (FF C2) frame header found by a plain byte
// scan. Height comes before width there, at offsets 5 and 7, after the marker, a 2-byte length and
// the sample precision.
Bytes JpegWithSize(const char* file, std::uint16_t width, std::uint16_t height) {
    Bytes jpeg = Fixture(file);
    std::size_t sof = jpeg.size();
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            sof = i;
            break;
        }
    }
    EXPECT_LT(sof + 9, jpeg.size());
    SetBe(jpeg, sof + 5, height, 2);
    SetBe(jpeg, sof + 7, width, 2);
    return jpeg;
}

// The codestream fixture with its picture and its one tile made width x height.
Bytes J2kWithSize(std::uint32_t width, std::uint32_t height) {
    Bytes j2k = Fixture("j2k.j2k");
    // The size segment holds the picture's extent at 6 and 10, its origin at 14 and 18, the tile's
    // extent at 22 and 26 and the tile's origin at 30 and 34. Zero origins with equal extents make
    // exactly one tile.
    const std::size_t siz = Find(j2k, {0xFF, 0x51});
    SetBe(j2k, siz + 6, width, 4);
    SetBe(j2k, siz + 10, height, 4);
    SetBe(j2k, siz + 14, 0, 4);
    SetBe(j2k, siz + 18, 0, 4);
    SetBe(j2k, siz + 22, width, 4);
    SetBe(j2k, siz + 26, height, 4);
    SetBe(j2k, siz + 30, 0, 4);
    SetBe(j2k, siz + 34, 0, 4);
    return j2k;
}

// make is a function so that the bytes are built, and fixtures read, when the test runs and not
// when the cases are registered.
struct CraftedCase {
    const char* name;
    std::function<Bytes()> make;
    DecodeFailure failure;
};

class DecodeCrafted : public ::testing::TestWithParam<CraftedCase> {};

// Each fails before anything near the declared size is allocated; 16 MiB is far below every
// bitmap they declare (hundreds of MiB at least).
TEST_P(DecodeCrafted, FailsBeforeTakingTheMemory) {
    // Built before the measurement starts, so that neither the crafted bytes nor a fixture's
    // reading counts towards the peak.
    const Bytes bytes = GetParam().make();
    ASSERT_LT(bytes.size(), 16 * 1024u);
    const memory_test::PeakGrowth peak;
    try {
        Decode(bytes);
        ADD_FAILURE() << "decoded";
    } catch (const DecodeError& e) {
        EXPECT_EQ(e.Failure(), GetParam().failure) << e.what();
    }
    // Checked after the exception has unwound. Since the peak is kept, a large buffer that was
    // taken and freed again on failure is still caught.
    EXPECT_LT(peak.Bytes(), 16 * kMiB);
}

// At 18000 x 19000 a picture of three bytes a pixel needs 1,026,000,000 bytes, and 16384 x 16384
// with alpha needs 1 GiB. The two TIFF cases differ only in compression: uncompressed, the strip
// would have to hold all those bytes and has 64, so the file is corrupt; compressed, the case
// expects the size to be refused. In the last GIF case the frame is just 4 x 4, so it is the
// canvas that must be measured.
INSTANTIATE_TEST_SUITE_P(
    Headers, DecodeCrafted,
    ::testing::Values(
        CraftedCase{"bmp_rows_missing", [] { return BmpHeader(18000, 19000); },
                    DecodeFailure::Corrupt},
        CraftedCase{"png_image_data_too_short", [] { return PngHeader(18000, 19000, 2); },
                    DecodeFailure::Corrupt},
        CraftedCase{"png_with_alpha_over_the_limit", [] { return PngHeader(16384, 16384, 6); },
                    DecodeFailure::TooLarge},
        CraftedCase{"tiff_uncompressed_rows_missing",
                    [] { return TiffHeader(18000, 19000, 1, 19000); }, DecodeFailure::Corrupt},
        CraftedCase{"tiff_one_strip_over_the_limit",
                    [] { return TiffHeader(18000, 19000, 5, 19000); }, DecodeFailure::TooLarge},
        CraftedCase{"jpeg_baseline_scan_too_short",
                    [] { return JpegWithSize("jpeg.jpg", 18000, 19000); }, DecodeFailure::Corrupt},
        CraftedCase{"jpeg_progressive_coefficients_over_the_limit",
                    [] { return JpegWithSize("jpeg_progressive.jpg", 11930, 30000); },
                    DecodeFailure::TooLarge},
        CraftedCase{"jpeg2000_over_the_limit", [] { return J2kWithSize(18000, 19000); },
                    DecodeFailure::TooLarge},
        CraftedCase{"jpeg2000_more_tiles_than_a_tile_index_counts",
                    [] {
                        // Tiles of 1 x 1 over 300 x 300 make 90000 tiles, more than a 16-bit tile
                        // index can number, although the picture itself is small.
                        Bytes j2k = J2kWithSize(300, 300);
                        const std::size_t siz = Find(j2k, {0xFF, 0x51});
                        SetBe(j2k, siz + 22, 1, 4);
                        SetBe(j2k, siz + 26, 1, 4);
                        return j2k;
                    },
                    DecodeFailure::Corrupt},
        CraftedCase{"gif_frame_data_too_short",
                    [] { return GifHeader(18000, 19000, 18000, 19000, false); },
                    DecodeFailure::Corrupt},
        CraftedCase{"gif_transparent_canvas_over_the_limit",
                    [] { return GifHeader(18000, 19000, 4, 4, true); }, DecodeFailure::TooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
