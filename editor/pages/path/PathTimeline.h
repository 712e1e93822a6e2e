#pragma once
// Timeline arithmetic of the tour-path page. Positions are pixels in an int, but what the page
// computes from them (a widening by distance + 1000, a rescale, a paste span, the next free
// column, a page step) can leave the int range for a frame that a file put at a far time, so it
// is done in 64 bits and saturated back: a frame at the end of the range stays there instead of
// wrapping to a negative left.

#include <climits>
#include <cstdint>

namespace pathtime {

constexpr int Saturate(std::int64_t value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

constexpr int Add(int a, std::int64_t b) { return Saturate(static_cast<std::int64_t>(a) + b); }

// value's cell on a scale of `from` pixels, on a scale of `to`: (value / from) * to.
constexpr int Rescale(int value, int from, int to) {
    return Saturate(static_cast<std::int64_t>(value / from) * to);
}

}  // namespace pathtime
