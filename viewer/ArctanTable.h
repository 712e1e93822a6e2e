#pragma once
// The process-wide arctangent table of the panoramic renderers and its lookup. The warps call
// the lookup once or twice per projected pixel, so it stays inline; the table itself is built
// and released by CRenderer (see CRenderer.h).

namespace viewer_detail {

inline constexpr int kArctanTableSize = 100001;
// Single-precision constants the lookup is defined with.
inline constexpr float kArctanScale = 100000.0f;
inline constexpr float kHalfPi = 1.5707964f;

// Arctangent of r read from the table (entry k = atan(k / 100000)). Ratios above 1 in
// magnitude go through the reciprocal, so every index lies in 0..100000 and an infinite ratio
// gives +-pi/2. A NaN ratio gives NaN, which the samplers treat as column or row 0.
inline float ArctanLookup(const float* table, float r) {
    if (r >= 0.0f) {
        if (r <= 1.0f) return table[static_cast<int>(r * kArctanScale)];
        return kHalfPi - table[static_cast<int>(kArctanScale / r)];
    }
    if (r >= -1.0f) return -table[static_cast<int>(-r * kArctanScale)];
    if (r < -1.0f) return -kHalfPi + table[static_cast<int>(-kArctanScale / r)];
    return r;
}

}  // namespace viewer_detail
