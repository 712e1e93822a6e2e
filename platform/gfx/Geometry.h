#pragma once
// Plain geometry values with Windows semantics: a Rect's right and bottom edges are exclusive,
// and a rectangle whose right <= left or bottom <= top is empty.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace platform::gfx {

// A coordinate worked out in 64 bits, held to the int range. Positions and sizes come from
// files: a control may stand at 2147483647, where its right edge, its centre or the origin of
// its text does not fit an int. Every rectangle edge and text origin drawn from a control's
// geometry goes through here.
constexpr int ClampCoordinate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return ClampCoordinate(std::int64_t{right} - left); }
    int Height() const { return ClampCoordinate(std::int64_t{bottom} - top); }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(Point p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    Rect Offset(int dx, int dy) const {
        return {ClampCoordinate(std::int64_t{left} + dx), ClampCoordinate(std::int64_t{top} + dy),
                ClampCoordinate(std::int64_t{right} + dx),
                ClampCoordinate(std::int64_t{bottom} + dy)};
    }
    // Each edge moved inwards by d (outwards for a negative d).
    Rect Inset(int d) const {
        return {ClampCoordinate(std::int64_t{left} + d), ClampCoordinate(std::int64_t{top} + d),
                ClampCoordinate(std::int64_t{right} - d),
                ClampCoordinate(std::int64_t{bottom} - d)};
    }
    // The common part of two rectangles; empty (all zero) when they do not overlap.
    Rect Intersect(const Rect& o) const {
        Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
               std::min(bottom, o.bottom)};
        return r.IsEmpty() ? Rect{} : r;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A Windows COLORREF: 0x00BBGGRR.
using Color = std::uint32_t;

constexpr Color Rgb(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

}  // namespace platform::gfx
