#pragma once
// An independent model of the panoramic warps, written from the warp rules for the tests: it
// computes each output pixel on its own (no mirrored half rows, no stored maps), samples with
// its own bilinear rule, and builds its own arctangent table. The renderers' frames must match
// it byte for byte within one unit.

#include "platform/gfx/Bitmap.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace reference {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kHalfPi = 1.5707964f;

inline const std::vector<float>& Table() {
    static const std::vector<float> table = [] {
        std::vector<float> t(100001);
        double x = 0.0;
        for (float& entry : t) {
            entry = static_cast<float>(std::atan(x));
            x += 0.00001;
        }
        return t;
    }();
    return table;
}

// The four lookup rules, each written out.
inline float Atan(float r) {
    const std::vector<float>& t = Table();
    if (r >= 0.0f && r <= 1.0f) return t[static_cast<std::size_t>(static_cast<int>(r * 100000.0f))];
    if (r > 1.0f) return kHalfPi - t[static_cast<std::size_t>(static_cast<int>(100000.0f / r))];
    if (r < 0.0f && r >= -1.0f)
        return -t[static_cast<std::size_t>(static_cast<int>(-r * 100000.0f))];
    return -kHalfPi + t[static_cast<std::size_t>(static_cast<int>(-100000.0f / r))];
}

inline float Wrap(float a) {
    if (a > kTwoPi) return a - kTwoPi;
    if (a < 0.0f) return a + kTwoPi;
    return a;
}

// Source position (column, row in memory order) of a sample.
struct Position {
    float sx;
    float sy;
};

enum class Kind { Cylinder, Sphere };

struct View {
    Kind kind;
    int sourceWidth;
    int sourceHeight;
    int width;
    int height;
    float pan;
    float tilt;
    float fov;
};

// What the warp needs from a view, derived as the renderers' set-up does.
struct Setup {
    float cx, cy, f, s, c, m, columnScale, rowScale;
};

inline Setup MakeSetup(const View& v) {
    Setup k{};
    k.cx = static_cast<float>(v.width) / 2.0f;
    k.cy = static_cast<float>(v.height) / 2.0f;
    k.f =
        static_cast<float>(static_cast<double>(k.cx) / std::tan(static_cast<double>(v.fov / 2.0f)));
    k.s = static_cast<float>(std::sin(static_cast<double>(v.tilt)));
    k.c = static_cast<float>(std::cos(static_cast<double>(v.tilt)));
    k.m = static_cast<float>(v.sourceHeight / 2);
    k.columnScale = static_cast<float>(v.sourceWidth) / kTwoPi;
    if (v.kind == Kind::Cylinder) {
        k.rowScale = k.columnScale;
    } else {
        float extent =
            kTwoPi * static_cast<float>(v.sourceHeight) / static_cast<float>(v.sourceWidth);
        if (extent > kPi) extent = kPi;
        k.rowScale = static_cast<float>(v.sourceHeight - 1) / extent;
    }
    return k;
}

// Output column x, output row y in memory order (0 = bottom).
inline Position Project(const View& v, const Setup& k, int x, int y) {
    const int partner = v.width - 1 - x;
    const bool mirrored = x >= partner;  // the right half, and the middle column of an odd width
    const int left = mirrored ? partner : x;
    const float u = static_cast<float>(left) - k.cx;
    const float d = k.f * k.c + (k.cy - static_cast<float>(y)) * k.s;
    const double vertical =
        static_cast<double>(k.cy - static_cast<float>(y)) * k.c - static_cast<double>(k.f) * k.s;
    float azimuth = Atan(u / d) + v.pan;
    if (d < 0.0f) azimuth += kPi;
    azimuth = Wrap(azimuth);
    if (mirrored) azimuth = Wrap(2.0f * v.pan - azimuth);
    const float q = static_cast<float>(vertical / std::sqrt(static_cast<double>(u * u + d * d)));
    const float sy = v.kind == Kind::Cylinder ? k.m - q * k.rowScale : k.m - Atan(q) * k.rowScale;
    return {azimuth * k.columnScale, sy};
}

// Bilinear sample with 10-bit weights; columns wrap at the seam, rows stay inside the image.
inline void Sample(const platform::gfx::Bitmap& src, Position p, std::uint8_t out[3]) {
    const int ws = src.Width();
    const int hs = src.Height();
    float sy = p.sy;
    if (sy < 0.0f) sy = 0.0f;
    if (sy > static_cast<float>(hs - 1)) sy = static_cast<float>(hs - 1);
    const int iy = static_cast<int>(sy);
    const int iy1 = iy + 1 >= hs ? hs - 1 : iy + 1;
    const int wy = static_cast<int>((sy - static_cast<float>(iy)) * 1024.0f);
    const int ix = static_cast<int>(p.sx);
    const int wx = static_cast<int>((p.sx - static_cast<float>(ix)) * 1024.0f);
    const int col0 = ix >= ws ? 0 : ix;
    const int col1 = ix + 1 >= ws ? 0 : ix + 1;
    const std::uint8_t* bits = src.Bits();
    auto at = [&](int i, int j, int c) {
        return static_cast<int>(bits[j * src.Stride() + 3 * i + c]);
    };
    for (int c = 0; c < 3; ++c) {
        const int h = at(col0, iy, c);
        const int b = at(col1, iy, c);
        const int a = at(col0, iy1, c);
        const int g = at(col1, iy1, c);
        const int value =
            (h * 1048576 + (b - h) * wx * 1024 + (a - h) * wy * 1024 + (g - b + h - a) * wx * wy) >>
            20;
        out[c] = static_cast<std::uint8_t>(value & 0xFF);
    }
}

// A source whose pixels tell where they are: blue = column, green = memory row, red = 90.
// Width and height at most 256.
inline platform::gfx::Bitmap CoordinateImage(int width, int height) {
    platform::gfx::Bitmap image(width, height);
    for (int j = 0; j < height; ++j) {
        std::uint8_t* row = image.Bits() + j * image.Stride();
        for (int i = 0; i < width; ++i) {
            row[3 * i] = static_cast<std::uint8_t>(i);
            row[3 * i + 1] = static_cast<std::uint8_t>(j);
            row[3 * i + 2] = 90;
        }
    }
    return image;
}

}  // namespace reference
