#pragma once
// A 24-bit bitmap in the layout of a Windows DIB section: BGR byte order, rows padded to four
// bytes, stored bottom-up (the first row in memory is the bottom line of the picture). The
// renderers, thumbnails and exported pictures all work on this layout.
//
// Coordinates given to the accessors are top-down (y = 0 is the top line). Not thread-safe;
// distinct bitmaps may be used from distinct threads.

#include "platform/gfx/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gfx {

class Bitmap {
public:
    // An empty bitmap (0 x 0, no pixels).
    Bitmap() = default;
    // A bitmap of the given size filled with the colour. Width or height of 0 gives an empty
    // bitmap; negative sizes are a programmer error. Throws std::bad_alloc when out of memory.
    Bitmap(int width, int height, Color fill = 0);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Size GetSize() const { return {m_width, m_height}; }
    bool IsEmpty() const { return m_width == 0 || m_height == 0; }
    // Bytes per row in memory: width * 3 rounded up to a multiple of four.
    int Stride() const { return m_stride; }
    static int StrideFor(int width) { return (width * 3 + 3) & ~3; }

    // The pixel bytes bottom-up, Stride() * Height() of them.
    std::uint8_t* Bits() { return m_bits.data(); }
    const std::uint8_t* Bits() const { return m_bits.data(); }
    std::size_t ByteSize() const { return m_bits.size(); }

    // The row of picture line y (0 = top), BGR triplets. y must lie in 0..Height()-1.
    std::uint8_t* Scanline(int y);
    const std::uint8_t* Scanline(int y) const;

    // Pixel access with bounds checks: reading outside gives 0, writing outside does nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    void Fill(Color color);

    // The pixels top-down as tightly packed RGB triplets (for PPM files and toolkit images).
    std::vector<std::uint8_t> ToTopDownRgb() const;

    friend bool operator==(const Bitmap& a, const Bitmap& b) {
        return a.m_width == b.m_width && a.m_height == b.m_height && a.m_bits == b.m_bits;
    }

private:
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    std::vector<std::uint8_t> m_bits;
};

}  // namespace platform::gfx
