/*
 * Keeps the pixels in a bottom-up, padded BGR buffer while callers count lines from the top.
 * Scanline turns a picture line into a memory row, and the pixel accessors, Fill and the RGB
 * export go through it, so the flip is done in one place. A bitmap without pixels has width,
 * height and stride all at zero.
 */
#include "platform/gfx/Bitmap.h"

#include "platform/Assert.h"

namespace platform::gfx {

Bitmap::Bitmap(int width, int height, Color fill) {
    BV_ASSERT(width >= 0 && height >= 0, "bitmap size must not be negative");
    // A size such as 5 x 0 leaves the width at 0 too, so it compares equal to a default bitmap.
    if (width == 0 || height == 0) return;
    m_width = width;
    m_height = height;
    m_stride = StrideFor(width);
    m_bits.assign(static_cast<std::size_t>(m_stride) * static_cast<std::size_t>(height), 0);
    if (fill != 0) Fill(fill);
}

std::uint8_t* Bitmap::Scanline(int y) {
    BV_ASSERT(y >= 0 && y < m_height, "scanline outside the bitmap");
    return m_bits.data() +
           static_cast<std::size_t>(m_height - 1 - y) * static_cast<std::size_t>(m_stride);
}

const std::uint8_t* Bitmap::Scanline(int y) const {
    BV_ASSERT(y >= 0 && y < m_height, "scanline outside the bitmap");
    return m_bits.data() +
           static_cast<std::size_t>(m_height - 1 - y) * static_cast<std::size_t>(m_stride);
}

Color Bitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    const std::uint8_t* p = Scanline(y) + x * 3;
    return Rgb(p[2], p[1], p[0]);
}

void Bitmap::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    std::uint8_t* p = Scanline(y) + x * 3;
    p[0] = static_cast<std::uint8_t>(BlueOf(color));
    p[1] = static_cast<std::uint8_t>(GreenOf(color));
    p[2] = static_cast<std::uint8_t>(RedOf(color));
}

void Bitmap::Fill(Color color) {
    if (IsEmpty()) return;
    std::uint8_t* row = Scanline(m_height - 1);  // first row in memory
    for (int x = 0; x < m_width; ++x) {
        row[x * 3] = static_cast<std::uint8_t>(BlueOf(color));
        row[x * 3 + 1] = static_cast<std::uint8_t>(GreenOf(color));
        row[x * 3 + 2] = static_cast<std::uint8_t>(RedOf(color));
    }
    // The last line is the source and is left out. Whole strides are copied, padding included,
    // because operator== compares the padding bytes too.
    for (int y = 0; y < m_height - 1; ++y) {
        std::copy(row, row + m_stride, Scanline(y));
    }
}

std::vector<std::uint8_t> Bitmap::ToTopDownRgb() const {
    std::vector<std::uint8_t> out;
    out.reserve(static_cast<std::size_t>(m_width) * m_height * 3);
    for (int y = 0; y < m_height; ++y) {
        const std::uint8_t* p = Scanline(y);
        for (int x = 0; x < m_width; ++x, p += 3) {
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
        }
    }
    return out;
}

}  // namespace platform::gfx
