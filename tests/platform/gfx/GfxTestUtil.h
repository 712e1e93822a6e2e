#pragma once
// Small helpers for pixel probes in the gfx and imaging tests.

#include "platform/gfx/Bitmap.h"

namespace gfxtest {

inline int CountPixels(const platform::gfx::Bitmap& bmp, platform::gfx::Color color) {
    int n = 0;
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) n += bmp.GetPixel(x, y) == color ? 1 : 0;
    }
    return n;
}

// The smallest rectangle holding every pixel that differs from the colour; empty when none.
inline platform::gfx::Rect InkBounds(const platform::gfx::Bitmap& bmp,
                                     platform::gfx::Color background) {
    platform::gfx::Rect r{bmp.Width(), bmp.Height(), 0, 0};
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            if (bmp.GetPixel(x, y) == background) continue;
            r.left = std::min(r.left, x);
            r.top = std::min(r.top, y);
            r.right = std::max(r.right, x + 1);
            r.bottom = std::max(r.bottom, y + 1);
        }
    }
    return r.IsEmpty() ? platform::gfx::Rect{} : r;
}

}  // namespace gfxtest
