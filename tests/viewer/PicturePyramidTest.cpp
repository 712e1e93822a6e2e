/*
 * Checks how a picture is reduced by halves: one test works out the bytes of a single halving by
 * hand, the other follows a pyramid's levels down to where they stop and checks their row offsets
 * and byte count.
 */
#include "viewer/CPicturePyramid.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using platform::gfx::Bitmap;
using platform::gfx::Size;

// Byte c of pixel (i, j), j in memory order.
std::uint8_t& Ref(Bitmap& bitmap, int i, int j, int c) {
    // Rows may be padded, so a row is found by the stride and not by 3 * width.
    return bitmap.Bits()[j * bitmap.Stride() + 3 * i + c];
}
int At(const Bitmap& bitmap, int i, int j, int c) {
    return bitmap.Bits()[j * bitmap.Stride() + 3 * i + c];
}

TEST(PicturePyramid, EachPixelIsTheRoundedMeanOfTheTwoByTwoAboveAndOddEdgesCountTwice) {
    // 3 x 3: the last column and the last row have no partner.
    Bitmap picture(3, 3);
    const int values[3][3] = {{0, 10, 200}, {1, 31, 7}, {255, 254, 100}};  // [row][column]
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            Ref(picture, i, j, 0) = static_cast<std::uint8_t>(values[j][i]);
            Ref(picture, i, j, 1) = static_cast<std::uint8_t>(255 - values[j][i]);
            Ref(picture, i, j, 2) = 9;
        }
    }
    const Bitmap half = CPicturePyramid::Halve(picture);
    ASSERT_EQ(half.GetSize(), (Size{2, 2}));
    // The blue bytes summed over each output pixel's four; green is 255 minus blue throughout.
    struct Case {
        int i, j, sum;
    };
    // The first sum is 42, a mean of 10.5 that rounds up to 11. Its green sum is 1020 - 42 = 978,
    // which also rounds up, to 245, so green must be averaged from its own bytes and not taken as
    // 255 minus the blue result.
    const Case cases[] = {
        {0, 0, 0 + 10 + 1 + 31},
        {1, 0, 2 * 200 + 2 * 7},
        {0, 1, 2 * 255 + 2 * 254},
        {1, 1, 4 * 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(At(half, c.i, c.j, 0), (c.sum + 2) / 4) << c.i << "," << c.j;
        EXPECT_EQ(At(half, c.i, c.j, 1), (4 * 255 - c.sum + 2) / 4) << c.i << "," << c.j;
        EXPECT_EQ(At(half, c.i, c.j, 2), 9);
    }
}

TEST(PicturePyramid, LevelsHalveDownToTheSmallestAllowedSize) {
    struct Case {
        Size picture;
        std::vector<Size> levels;
    };
    // Sides halve rounding up. A level of 32 x 16 is still kept, but a width of 31 or a height of
    // 13 is too small: 63 x 40 gives 32 x 20, 62 x 40 gives nothing, and 1024 x 200 stops before
    // 64 x 13.
    const Case cases[] = {
        {{1024, 512}, {{512, 256}, {256, 128}, {128, 64}, {64, 32}, {32, 16}}},
        {{1025, 513}, {{513, 257}, {257, 129}, {129, 65}, {65, 33}, {33, 17}}},
        {{1024, 200}, {{512, 100}, {256, 50}, {128, 25}}},
        {{63, 40}, {{32, 20}}},
        {{62, 40}, {}},
        {{40, 20}, {}},
    };
    for (const Case& c : cases) {
        const CPicturePyramid pyramid(Bitmap(c.picture.width, c.picture.height));
        ASSERT_EQ(pyramid.GetCount(), static_cast<int>(c.levels.size()))
            << c.picture.width << " x " << c.picture.height;
        std::size_t bytes = 0;
        for (int n = 1; n <= pyramid.GetCount(); ++n) {
            const CPicturePyramid::Level& level = pyramid.GetLevel(n);
            EXPECT_EQ(level.pixels.GetSize(), c.levels[static_cast<std::size_t>(n - 1)]);
            ASSERT_EQ(level.rowOffsets.size(), static_cast<std::size_t>(level.pixels.Height()));
            EXPECT_EQ(level.rowOffsets.back(), (level.pixels.Height() - 1) * level.pixels.Stride());
            bytes += level.pixels.ByteSize();
        }
        EXPECT_EQ(pyramid.GetByteSize(), bytes);
    }
}

}  // namespace
