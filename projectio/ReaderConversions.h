#pragma once
// Conversions the project reader's part loaders share: file values are untrusted, so every
// narrowing saturates instead of overflowing.

#include <cmath>
#include <cstdint>
#include <limits>

namespace projectio::detail {

// A 64-bit result clamped to the int range.
inline int SaturateToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// A float truncated toward zero, saturated to the int range; NaN gives 0.
inline int TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The product of two ints, saturated.
inline int SaturatedProduct(int a, int b) {
    return SaturateToInt(static_cast<std::int64_t>(a) * static_cast<std::int64_t>(b));
}

}  // namespace projectio::detail
