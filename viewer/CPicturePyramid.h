#pragma once
// Copies of a scene picture reduced by halves, for a viewer that draws the picture at a small
// fraction of its size. Sampled at one point per output pixel, a panorama forty times wider than
// what the view gives it aliases into noise, and every sample reads memory of its own: a row of
// thumbnails alternating a few large pictures spends its time waiting on memory. A copy about
// the view's own resolution is both what the view should show and small enough to stay near
// the processor.
//
// Level n halves level n - 1 each way, rounding up; each of its pixels is the mean of the 2 x 2
// below it, an odd last column or row taking its own pixels twice. Rows are kept in the
// picture's memory order (bottom-up), so a row index means the same line at every level. Level
// 0 is the picture itself and is not held here. Immutable once made, so threads may share it.

#include "platform/gfx/Bitmap.h"

#include <cstddef>
#include <vector>

class CPicturePyramid {
public:
    // No level is made narrower than this many columns or lower than half of it.
    static constexpr int kMinWidth = 32;

    struct Level {
        platform::gfx::Bitmap pixels;
        std::vector<int> rowOffsets;  // row j (memory order) starts at rowOffsets[j]
    };

    // Every level down to the smallest within kMinWidth; none for a picture already that
    // small. Throws std::bad_alloc when memory runs out.
    explicit CPicturePyramid(const platform::gfx::Bitmap& picture);

    // The levels held: 1 .. GetCount().
    int GetCount() const { return static_cast<int>(m_levels.size()); }
    // Level n, 1 <= n <= GetCount().
    const Level& GetLevel(int n) const { return m_levels[static_cast<std::size_t>(n - 1)]; }
    // The pixel bytes of every level.
    std::size_t GetByteSize() const;

    // The picture halved once, as every level is made from the one above it.
    static platform::gfx::Bitmap Halve(const platform::gfx::Bitmap& picture);

private:
    std::vector<Level> m_levels;
};
