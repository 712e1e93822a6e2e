#pragma once
// A decoded scene image: a 24-bit bottom-up bitmap that the renderers read pixel by pixel.
// An empty image has no pixels and zero sizes.

#include "platform/gfx/Bitmap.h"

#include <cstdint>
#include <utility>

class CDibImage {
public:
    CDibImage() = default;
    explicit CDibImage(platform::gfx::Bitmap bitmap) : m_bitmap(std::move(bitmap)) {}

    int GetWidth() const { return m_bitmap.Width(); }
    int GetHeight() const { return m_bitmap.Height(); }
    // Bytes per row: ((width * 24 + 31) / 32) * 4.
    int GetStride() const { return m_bitmap.Stride(); }
    // The pixels bottom-up; null for an empty image.
    const std::uint8_t* GetBits() const { return m_bitmap.IsEmpty() ? nullptr : m_bitmap.Bits(); }
    const platform::gfx::Bitmap& GetBitmap() const { return m_bitmap; }

private:
    platform::gfx::Bitmap m_bitmap;
};
