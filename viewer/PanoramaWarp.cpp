#include "viewer/PanoramaWarp.h"

#include <atomic>

namespace viewer_detail {

namespace {

bool CpuHasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

std::atomic<bool> s_vectorEnabled{true};

bool UseVector() { return s_vectorEnabled.load(std::memory_order_relaxed) && VectorKernelsAvailable(); }

void ShiftRowsPlain(const ShiftFrame& s, int begin, int end) {
    for (int y = begin; y < end; ++y) {
        float* columns = s.columnMap + static_cast<std::ptrdiff_t>(y) * s.width;
        const float* rows = s.rowMap + static_cast<std::ptrdiff_t>(y) * s.halfColumns;
        std::uint8_t* out = s.outBits + static_cast<std::ptrdiff_t>(y) * s.outStride;
        for (int x = 0; x < s.width; ++x) ShiftPixel(s, columns, rows, out, x);
    }
}

}  // namespace

bool VectorKernelsAvailable() {
    static const bool available = CpuHasAvx2();
    return available;
}

void SetVectorKernelsEnabled(bool enabled) { s_vectorEnabled.store(enabled, std::memory_order_relaxed); }

void WarpRows(const WarpFrame& w, int begin, int end, RowMapping mapping, float rowScale) {
    if (UseVector()) {
        avx2::WarpRows(w, begin, end, mapping, rowScale);
        return;
    }
    const float middle = w.middleRow;
    const float* table = w.table;
    for (int y = begin; y < end; ++y) {
        if (mapping == RowMapping::Tangent) {
            WarpRow(w, y, [middle, rowScale](float q) { return middle - q * rowScale; });
        } else {
            // q is minus the tangent of the elevation, so the lookup gives minus the elevation.
            WarpRow(w, y, [table, middle, rowScale](float q) { return middle - ArctanLookup(table, q) * rowScale; });
        }
    }
}

void ShiftRows(const ShiftFrame& s, int begin, int end) {
    if (UseVector()) {
        avx2::ShiftRows(s, begin, end);
        return;
    }
    ShiftRowsPlain(s, begin, end);
}

}  // namespace viewer_detail
