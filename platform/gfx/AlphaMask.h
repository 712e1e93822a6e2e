#pragma once
// The opacity of each pixel of a picture (0 transparent .. 255 opaque), top-down, one byte per
// pixel. Decoders give one for pictures with transparency; an empty mask means fully opaque.

#include "platform/Assert.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gfx {

class AlphaMask {
public:
    AlphaMask() = default;
    AlphaMask(int width, int height, std::uint8_t fill = 255)
        : m_width(width),
          m_height(height),
          m_values(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {
        BV_ASSERT(width >= 0 && height >= 0, "mask size must not be negative");
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsEmpty() const { return m_values.empty(); }

    // x and y must lie inside the mask.
    std::uint8_t At(int x, int y) const { return m_values[Index(x, y)]; }
    void Set(int x, int y, std::uint8_t value) { m_values[Index(x, y)] = value; }
    std::uint8_t* Row(int y) { return m_values.data() + Index(0, y); }
    const std::uint8_t* Row(int y) const { return m_values.data() + Index(0, y); }

    // True when every value is 255 (the mask could be dropped).
    bool IsOpaque() const {
        for (std::uint8_t v : m_values) {
            if (v != 255) return false;
        }
        return true;
    }

    friend bool operator==(const AlphaMask&, const AlphaMask&) = default;

private:
    std::size_t Index(int x, int y) const {
        BV_ASSERT(x >= 0 && y >= 0 && x < m_width && y < m_height, "mask access outside");
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
               static_cast<std::size_t>(x);
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_values;
};

}  // namespace platform::gfx
