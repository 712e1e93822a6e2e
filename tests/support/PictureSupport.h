#pragma once
// What the thumbnail tests share: the plain area average they measure against (every target
// pixel the mean of the source area it covers, in floating point, one axis after the other, as
// an area average is separable; written for clarity, not speed), a comparison of two bitmaps of
// one size, a drawn photograph-like picture and a bitmap as a BMP file.

#include "platform/gfx/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace testsupport {

// The source weights of each target position along one axis: [target][source], sparse.
inline std::vector<std::vector<std::pair<int, double>>> AreaWeights(int source, int target) {
    std::vector<std::vector<std::pair<int, double>>> weights(static_cast<std::size_t>(target));
    const double scale = static_cast<double>(source) / target;
    for (int i = 0; i < target; ++i) {
        const double begin = i * scale;
        const double end = (i + 1) * scale;
        for (int j = static_cast<int>(std::floor(begin)); j < source && j < end; ++j) {
            const double overlap = std::min<double>(end, j + 1) - std::max<double>(begin, j);
            if (overlap > 0) weights[static_cast<std::size_t>(i)].emplace_back(j, overlap / scale);
        }
    }
    return weights;
}

inline platform::gfx::Bitmap AreaAverageReference(const platform::gfx::Bitmap& source, int width,
                                                  int height) {
    const int sw = source.Width();
    const int sh = source.Height();
    const auto across = AreaWeights(sw, width);
    const auto down = AreaWeights(sh, height);
    // Rows first: each source row reduced to the target width.
    std::vector<double> rows(static_cast<std::size_t>(sh) * width * 3);
    for (int y = 0; y < sh; ++y) {
        const std::uint8_t* row = source.Scanline(y);
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                double sum = 0;
                for (const auto& [j, w] : across[static_cast<std::size_t>(x)])
                    sum += w * row[j * 3 + c];
                rows[(static_cast<std::size_t>(y) * width + x) * 3 + c] = sum;
            }
        }
    }
    platform::gfx::Bitmap out(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* dst = out.Scanline(y);
        for (int x = 0; x < width * 3; ++x) {
            double sum = 0;
            for (const auto& [j, w] : down[static_cast<std::size_t>(y)]) {
                sum += w * rows[static_cast<std::size_t>(j) * width * 3 + x];
            }
            dst[x] = static_cast<std::uint8_t>(std::clamp(std::lround(sum), 0L, 255L));
        }
    }
    return out;
}

struct Difference {
    int largest = 0;  // the largest difference of one channel of one pixel
    double mean = 0;  // the mean over every channel of every pixel
};

// Both bitmaps must have one size.
inline Difference Compare(const platform::gfx::Bitmap& a, const platform::gfx::Bitmap& b) {
    Difference d;
    long long total = 0;
    for (int y = 0; y < a.Height(); ++y) {
        const std::uint8_t* ra = a.Scanline(y);
        const std::uint8_t* rb = b.Scanline(y);
        for (int x = 0; x < a.Width() * 3; ++x) {
            const int diff = std::abs(ra[x] - rb[x]);
            d.largest = std::max(d.largest, diff);
            total += diff;
        }
    }
    d.mean = static_cast<double>(total) / (static_cast<double>(a.Width()) * a.Height() * 3);
    return d;
}

// Gradients, bands of a few periods and fine noise: content on every scale, as a photograph has.
inline platform::gfx::Bitmap DrawPicture(int width, int height) {
    platform::gfx::Bitmap bmp(width, height);
    std::uint32_t seed = 987654321u;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = bmp.Scanline(y);
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = static_cast<int>(seed >> 27) - 16;
            const double band = 40.0 * std::sin(x * 0.11) * std::cos(y * 0.07);
            const int values[3] = {x * 200 / width + 20, y * 200 / height + 20,
                                   128 + static_cast<int>(band)};
            for (int c = 0; c < 3; ++c) {
                row[x * 3 + c] = static_cast<std::uint8_t>(std::clamp(values[c] + noise, 0, 255));
            }
        }
    }
    return bmp;
}

// Our bitmap's memory is a bottom-up 24-bit BMP's pixel array already.
inline std::vector<std::uint8_t> BmpFile(const platform::gfx::Bitmap& bmp) {
    std::vector<std::uint8_t> out = {'B', 'M'};
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    put(static_cast<std::uint32_t>(54 + bmp.ByteSize()), 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(bmp.Width()), 4);
    put(static_cast<std::uint32_t>(bmp.Height()), 4);
    put(1, 2);
    put(24, 2);
    for (int i = 0; i < 6; ++i) put(0, 4);
    out.insert(out.end(), bmp.Bits(), bmp.Bits() + bmp.ByteSize());
    return out;
}

}  // namespace testsupport
