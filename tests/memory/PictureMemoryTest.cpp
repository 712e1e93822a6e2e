// What exporting a held picture allocates: one buffer of the exported size beside the picture,
// and nothing of its size when the picture is handed over.

#include "tests/memory/CountingAllocator.h"

#include "viewer/CPicture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using platform::gfx::Bitmap;
using Bytes = std::vector<std::uint8_t>;

void PutBe(Bytes& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void Chunk(Bytes& png, const char* type, const Bytes& body) {
    PutBe(png, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    PutBe(png, Crc32(png.data() + start, png.size() - start));
}

// An 8-bit RGB or RGBA PNG of a colour ramp (alpha rising along each row), its image data
// in stored deflate blocks.
Bytes RampPng(int width, int height, bool alpha) {
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x) {
            // The casts wrap at 256, so the ramps repeat: x = 300 gives 44, and the alpha at x =
            // 37 is 259 - 256 = 3.
            raw.push_back(static_cast<std::uint8_t>(x));
            raw.push_back(static_cast<std::uint8_t>(y));
            raw.push_back(static_cast<std::uint8_t>(x + y));
            if (alpha) raw.push_back(static_cast<std::uint8_t>(x * 7));
        }
    }
    Bytes z = {0x78, 0x01};
    for (std::size_t at = 0; at < raw.size();) {
        // A stored block's length has 16 bits, so the data are split. The opaque picture of 1600 x
        // 1000 has 4,801,000 raw bytes, which makes 73 full blocks and a last one of 16,945.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        // Only the last block carries the final flag; a decoder would stop at an earlier one.
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        // The length is followed by its complement, which decoders check: 65535 is written FF FF
        // 00 00.
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    }
    // Adler-32 runs over the raw bytes, not the blocks. Reducing at each step keeps both sums
    // below 65521, so they fit the two halves of the result.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    PutBe(z, (b << 16) | a);
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    PutBe(ihdr, static_cast<std::uint32_t>(width));
    PutBe(ihdr, static_cast<std::uint32_t>(height));
    for (int v : {8, alpha ? 6 : 2, 0, 0, 0}) ihdr.push_back(static_cast<std::uint8_t>(v));
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
// The size of one decoded bitmap, the unit of the limits below. The cast comes before the
// multiplication so that the product is computed in 64 bits.
const std::uint64_t kDecoded = static_cast<std::uint64_t>(Bitmap::StrideFor(kWidth)) * kHeight;

struct Loaded {
    CPicture picture;
    explicit Loaded(bool alpha) {
        // The encoded bytes are local and are freed when the constructor ends, before a test
        // starts to measure.
        const Bytes png = RampPng(kWidth, kHeight, alpha);
        EXPECT_TRUE(picture.LoadFromBuffer(png.data(), png.size()));
    }
};

class PictureExport : public ::testing::TestWithParam<bool> {};

TEST_P(PictureExport, GetBmpDataMakesOneBufferAndKeepsThePicture) {
    Loaded loaded(GetParam());
    std::uint8_t* bits = nullptr;
    BitmapInfoHeader header;
    // Starts after the loading, so that the decoder's own buffers do not count.
    const memory_test::PeakGrowth peak;
    const std::unique_ptr<Bitmap> first = loaded.picture.GetBmpData(bits, header);
    ASSERT_TRUE(first);
    // One buffer and an eighth for small allocations; a second full copy would reach twice
    // kDecoded and fail.
    EXPECT_LT(peak.Bytes(), kDecoded + kDecoded / 8);
    ASSERT_TRUE(loaded.picture.IsLoaded());
    // The second export must equal the first, which shows that the first left the pixels alone.
    const std::unique_ptr<Bitmap> second = loaded.picture.GetBmpData(bits, header);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, *first);
}

TEST_P(PictureExport, TakeBmpDataHandsThePictureOverWithoutACopy) {
    // The expected pixels come from a picture of their own, because taking empties the one under
    // test, and the copy is made before the measurement begins.
    Loaded kept(GetParam());
    const std::unique_ptr<Bitmap> copy = kept.picture.GetBitmap();
    ASSERT_TRUE(copy);

    Loaded taken(GetParam());
    std::uint8_t* bits = nullptr;
    BitmapInfoHeader header;
    const memory_test::PeakGrowth peak;
    const std::unique_ptr<Bitmap> bitmap = taken.picture.TakeBmpData(bits, header);
    ASSERT_TRUE(bitmap);
    // A sixteenth of the bitmap leaves room for small allocations but not for a copy of the
    // pixels.
    EXPECT_LT(peak.Bytes(), kDecoded / 16);
    EXPECT_FALSE(taken.picture.IsLoaded());
    EXPECT_EQ(*bitmap, *copy);
    EXPECT_EQ(bits, bitmap->Bits());
    EXPECT_EQ(header.width, kWidth);
    EXPECT_EQ(header.height, kHeight);
    EXPECT_EQ(header.sizeImage, kDecoded);
}

TEST_P(PictureExport, ScaledExportMakesOnlyTheScaledBitmapOfAnOpaquePicture) {
    Loaded loaded(GetParam());
    std::uint8_t* bits = nullptr;
    BitmapInfoHeader header;
    const memory_test::PeakGrowth peak;
    const std::unique_ptr<Bitmap> half =
        loaded.picture.GetScaledBmpData(bits, header, kWidth / 2, kHeight / 2);
    ASSERT_TRUE(half);
    // A transparent picture is blackened in one copy first.
    const std::uint64_t flattened = GetParam() ? kDecoded : 0;
    // Half the width and height is a quarter of the pixels, and a sixteenth is slack: 5/16 of
    // kDecoded for the opaque picture, 21/16 for the transparent one.
    EXPECT_LT(peak.Bytes(), flattened + kDecoded / 4 + kDecoded / 16);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureExport, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "transparent" : "opaque"; });

}  // namespace
