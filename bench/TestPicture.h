#pragma once
// A photograph-like test picture for the imaging benchmarks: smooth gradients with fine
// deterministic noise, so that encoders and decoders meet realistic, repeatable content.

#include "platform/imaging/Image.h"

#include <algorithm>
#include <cstdint>

namespace benchpictures {

inline platform::gfx::Bitmap TestPicture(int width, int height) {
    platform::gfx::Bitmap bmp(width, height);
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bmp.Scanline(y);
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = static_cast<int>(seed >> 28) - 8;
            row[x * 3] = static_cast<std::uint8_t>(std::clamp((x * 255) / width + noise, 0, 255));
            row[x * 3 + 1] =
                static_cast<std::uint8_t>(std::clamp((y * 255) / height + noise, 0, 255));
            row[x * 3 + 2] =
                static_cast<std::uint8_t>(std::clamp(((x + y) / 16) % 256 + noise, 0, 255));
        }
    }
    return bmp;
}

}  // namespace benchpictures
