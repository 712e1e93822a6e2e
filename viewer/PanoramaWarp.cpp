/*
 * Projects panorama rows and re-samples them after a pan change, handing each row range to the
 * AVX-512, AVX2 or plain kernels. The choice sits in one process-wide atomic, set at start-up to
 * the best the processor supports and read once per call. WarpRows can fill the column and row
 * maps that ShiftRows later reads.
 */
#include "viewer/PanoramaWarp.h"

#include <atomic>
#include <cmath>

namespace viewer_detail {

namespace {

Kernels DetectKernels() {
#if defined(__x86_64__) || defined(__i386__)
    // Needed before the feature queries, since s_kernels may run this during static
    // initialisation.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl")) {
        return Kernels::Avx512;
    }
    if (__builtin_cpu_supports("avx2")) return Kernels::Avx2;
#endif
    return Kernels::Plain;
}

std::atomic<Kernels> s_kernels{AvailableKernels()};

// Each pixel's stored source column is moved in place, so a row must be shifted exactly once per
// pan change.
void ShiftRowsPlain(const ShiftFrame& s, int begin, int end) {
    for (int y = begin; y < end; ++y) {
        float* columns = s.columnMap + static_cast<std::ptrdiff_t>(y) * s.width;
        const float* rows = s.rowMap + static_cast<std::ptrdiff_t>(y) * s.halfColumns;
        std::uint8_t* out = s.outBits + static_cast<std::ptrdiff_t>(y) * s.outStride;
        for (int x = 0; x < s.width; ++x) ShiftPixel(s, columns, rows, out, x);
    }
}

}  // namespace

float WrapPan(float pan) {
    // Negated so that NaN also enters; both loops compare false on NaN and end. A pan of -1 skips
    // this and becomes about 5.283.
    if (!(std::fabs(pan) <= kPanStepBound)) pan = std::fmod(pan, kTwoPi);
    while (pan > kTwoPi) pan -= kTwoPi;
    while (pan < 0.0f) pan += kTwoPi;
    return pan;
}

Kernels AvailableKernels() {
    static const Kernels available = DetectKernels();
    return available;
}

void SetKernels(Kernels kernels) {
    // Relies on the enumerators rising from Plain to Avx512: asking for Avx512 where Avx2 is the
    // best stores Avx2.
    s_kernels.store(static_cast<int>(kernels) < static_cast<int>(AvailableKernels())
                        ? kernels
                        : AvailableKernels(),
                    std::memory_order_relaxed);
}

void WarpRows(const WarpFrame& w, int begin, int end, RowMapping mapping, float rowScale) {
    switch (s_kernels.load(std::memory_order_relaxed)) {
        case Kernels::Avx512:
            avx512::WarpRows(w, begin, end, mapping, rowScale);
            return;
        case Kernels::Avx2:
            avx2::WarpRows(w, begin, end, mapping, rowScale);
            return;
        case Kernels::Plain:
            break;
    }
    const float middle = w.middleRow;
    const float* table = w.table;
    for (int y = begin; y < end; ++y) {
        if (mapping == RowMapping::Tangent) {
            // With middle 100, rowScale 50 and q -0.5, the source row is 125.
            WarpRow(w, y, [middle, rowScale](float q) { return middle - q * rowScale; });
        } else {
            // q is minus the tangent of the elevation, so the lookup gives minus the elevation.
            WarpRow(w, y, [table, middle, rowScale](float q) {
                return middle - ArctanLookup(table, q) * rowScale;
            });
        }
    }
}

void ShiftRows(const ShiftFrame& s, int begin, int end) {
    switch (s_kernels.load(std::memory_order_relaxed)) {
        case Kernels::Avx512:
            avx512::ShiftRows(s, begin, end);
            return;
        case Kernels::Avx2:
            avx2::ShiftRows(s, begin, end);
            return;
        case Kernels::Plain:
            break;
    }
    ShiftRowsPlain(s, begin, end);
}

}  // namespace viewer_detail
