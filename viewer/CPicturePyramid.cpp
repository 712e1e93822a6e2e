/*
 * Builds a chain of ever smaller copies of a picture, each averaged from the one before it. The
 * constructor calls Halve until the next level would be too small, and stores with each level a
 * table of row offsets. The source picture is only read during construction, and no pointer to it
 * is kept.
 */
#include "viewer/CPicturePyramid.h"

#include <cstdint>

namespace {

// Whether a picture of this size still has a level below it.
bool Halvable(int width, int height) {
    // Tests the size the next level would have, rounded up as in Halve: 63 x 31 gives 32 x 16 and
    // passes, while 62 columns give 31 and stop the chain.
    return (width + 1) / 2 >= CPicturePyramid::kMinWidth &&
           (height + 1) / 2 >= CPicturePyramid::kMinWidth / 2;
}

}  // namespace

CPicturePyramid::CPicturePyramid(const platform::gfx::Bitmap& picture) {
    const platform::gfx::Bitmap* above = &picture;
    while (Halvable(above->Width(), above->Height())) {
        Level level;
        level.pixels = Halve(*above);
        level.rowOffsets.resize(static_cast<std::size_t>(level.pixels.Height()));
        for (int j = 0; j < level.pixels.Height(); ++j) {
            level.rowOffsets[static_cast<std::size_t>(j)] = j * level.pixels.Stride();
        }
        m_levels.push_back(std::move(level));
        // Taken again after every push_back, which may move the levels to new storage and leave
        // the old pointer dangling.
        above = &m_levels.back().pixels;
    }
}

std::size_t CPicturePyramid::GetByteSize() const {
    std::size_t bytes = 0;
    for (const Level& level : m_levels) bytes += level.pixels.ByteSize();
    return bytes;
}

platform::gfx::Bitmap CPicturePyramid::Halve(const platform::gfx::Bitmap& picture) {
    const int width = picture.Width();
    const int height = picture.Height();
    platform::gfx::Bitmap half((width + 1) / 2, (height + 1) / 2);
    if (half.IsEmpty()) return half;
    const std::uint8_t* bits = picture.Bits();
    const int stride = picture.Stride();
    // Whole pairs of columns first; an odd last column is its own pair.
    const int pairs = width / 2;
    for (int j = 0; j < half.Height(); ++j) {
        const std::uint8_t* low = bits + static_cast<std::ptrdiff_t>(2 * j) * stride;
        // With an odd height the last row has no partner and is paired with itself, which avoids
        // reading past the picture.
        const std::uint8_t* high = 2 * j + 1 < height ? low + stride : low;
        std::uint8_t* out = half.Bits() + static_cast<std::ptrdiff_t>(j) * half.Stride();
        for (int i = 0; i < pairs; ++i) {
            for (int c = 0; c < 3; ++c) {
                const int sum =
                    low[6 * i + c] + low[6 * i + 3 + c] + high[6 * i + c] + high[6 * i + 3 + c];
                // Adding 2 before the shift rounds to nearest, halves up: samples 1, 2, 3 and 4
                // sum to 10, and 12 >> 2 gives 3.
                out[3 * i + c] = static_cast<std::uint8_t>((sum + 2) >> 2);
            }
        }
        if (width % 2 != 0) {
            const int i = pairs;
            for (int c = 0; c < 3; ++c) {
                // The last column counts twice, so the sum still has four samples and the same
                // rounding applies.
                const int sum = 2 * (low[6 * i + c] + high[6 * i + c]);
                out[3 * i + c] = static_cast<std::uint8_t>((sum + 2) >> 2);
            }
        }
    }
    return half;
}
