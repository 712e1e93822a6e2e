#pragma once
// A decoded scene image: a 24-bit bottom-up bitmap that the renderers read pixel by pixel.
// An empty image has no pixels and zero sizes. An image made for a viewer that draws it small
// also carries its reductions (CPicturePyramid), which the panorama renderers then sample from
// when the view is far smaller than the picture.

#include "platform/gfx/Bitmap.h"
#include "viewer/CPicturePyramid.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

class CDibImage {
public:
    CDibImage() = default;
    explicit CDibImage(platform::gfx::Bitmap bitmap) : m_bitmap(std::move(bitmap)) {}
    CDibImage(platform::gfx::Bitmap bitmap, std::unique_ptr<const CPicturePyramid> reductions)
        : m_bitmap(std::move(bitmap)),
          m_reductions(std::move(reductions)) {}

    int GetWidth() const { return m_bitmap.Width(); }
    int GetHeight() const { return m_bitmap.Height(); }
    // Bytes per row: ((width * 24 + 31) / 32) * 4.
    int GetStride() const { return m_bitmap.Stride(); }
    // The pixels bottom-up; null for an empty image.
    const std::uint8_t* GetBits() const { return m_bitmap.IsEmpty() ? nullptr : m_bitmap.Bits(); }
    const platform::gfx::Bitmap& GetBitmap() const { return m_bitmap; }
    // The reductions, or null for an image made without them.
    const CPicturePyramid* GetReductions() const { return m_reductions.get(); }
    // The pixel bytes held, reductions included.
    std::size_t GetByteSize() const {
        return m_bitmap.ByteSize() + (m_reductions ? m_reductions->GetByteSize() : 0);
    }

private:
    platform::gfx::Bitmap m_bitmap;
    std::unique_ptr<const CPicturePyramid> m_reductions;
};
