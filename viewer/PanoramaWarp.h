#pragma once
// The per-pixel steps shared by the cylindrical and spherical renderers: the projection of one
// output row and the fixed-point bilinear sampling of the source. Private to those renderers.

#include "viewer/ArctanTable.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace viewer_detail {

inline constexpr float kPi = 3.1415927f;
inline constexpr float kTwoPi = 6.2831855f;

struct SourceImage {
    const std::uint8_t* bits;
    const int* rowOffsets;  // row j (in memory order) starts at rowOffsets[j] = j * stride
    int width;
    int height;
    int stride;
    std::size_t byteSize;
};

// The two source rows and the vertical weight of one sample. Rows are clamped to the image: a
// position above the last row reads the last row, one below row 0 reads row 0, so a sample
// never reads outside the image nor extrapolates past its edge.
struct SampleRow {
    const std::uint8_t* here;   // row iy
    const std::uint8_t* above;  // row iy + 1, or iy at the last row
    int wy;
};

inline SampleRow PrepareRow(const SourceImage& src, float sy) {
    const float last = static_cast<float>(src.height - 1);
    if (!(sy >= 0.0f)) sy = 0.0f;  // also NaN
    if (sy > last) sy = last;
    const int iy = static_cast<int>(sy);
    const int iy1 = iy + 1 < src.height ? iy + 1 : iy;
    const int wy = static_cast<int>((sy - static_cast<float>(iy)) * 1024.0f);
    return {src.bits + src.rowOffsets[iy], src.bits + src.rowOffsets[iy1], wy};
}

// Samples column sx of the prepared rows into out[0..2]. Columns wrap around the panorama's
// seam: the column after the last is column 0, and a column index equal to the width is read
// as column 0.
inline void SampleColumn(const SourceImage& src, const SampleRow& row, float sx,
                         std::uint8_t* out) {
    if (!(sx >= 0.0f && sx < static_cast<float>(src.width + 1))) sx = 0.0f;
    int ix = static_cast<int>(sx);
    const int ix1 = ix + 1 >= src.width ? 0 : ix + 1;
    const int wx = static_cast<int>((sx - static_cast<float>(ix)) * 1024.0f);
    if (ix >= src.width) ix = 0;
    const int wxy = wx * row.wy;
    const std::uint8_t* h = row.here + 3 * ix;
    const std::uint8_t* b = row.here + 3 * ix1;
    const std::uint8_t* a = row.above + 3 * ix;
    const std::uint8_t* d = row.above + 3 * ix1;
    for (int c = 0; c < 3; ++c) {
        const int here = h[c];
        const int beside = b[c];
        const int above = a[c];
        const int diagonal = d[c];
        const int value =
            (here * (1 << 20) + (beside - here) * wx * 1024 + (above - here) * row.wy * 1024 +
             (diagonal - beside + here - above) * wxy) >>
            20;
        out[c] = static_cast<std::uint8_t>(value & 0xFF);
    }
}

// Pans no farther than this from 0 are wrapped by whole turns stepped one at a time, whose float
// roundings every stored view was made with (a remainder rounds differently). Farther ones are
// reduced by one remainder first: past about 2^26 a float no longer changes when 2 pi is taken
// from it, so the stepping alone would never end, and pans come from project files.
inline constexpr float kPanStepBound = 16.0f * kTwoPi;

// Wraps a pan into 0..2 pi; 2 pi itself stays. Returns at once for any value; an infinity or a
// NaN gives NaN, so callers refuse non-finite pans before they wrap.
float WrapPan(float pan);

// Wraps an angle once into 0..2 pi; enough for the sums the warps form.
inline float WrapOnce(float angle) {
    if (angle > kTwoPi) return angle - kTwoPi;
    if (angle < 0.0f) return angle + kTwoPi;
    return angle;
}

// What a projection writes: the frame's pixels, the source maps that a later pan shift reads,
// or both.
enum class WarpOutput { PixelsAndMaps, Pixels, Maps };

// What a full projection needs, fixed for one frame.
struct WarpFrame {
    SourceImage src;
    const float* table;
    std::uint8_t* outBits;
    int outStride;
    int width;         // W
    int halfColumns;   // n
    float halfWidth;   // cx
    float halfHeight;  // cy
    float focal;       // f
    float pan;         // P
    float sinTilt;
    float cosTilt;
    float columnScale;  // source columns per radian of azimuth
    float middleRow;    // m: the integer Hs / 2
    float* columnMap;
    float* rowMap;
    WarpOutput output;
};

// What stays fixed along one output row y (memory order, 0 = bottom).
struct RowContext {
    float d;  // depth of the row's centre ray
    float d2;
    double v;  // vertical numerator
    float twoPan;
    std::uint8_t* out;
    float* columns;
    float* rows;
    int last;  // W - 1
};

inline RowContext BeginRow(const WarpFrame& w, int y) {
    const float fy = static_cast<float>(y);
    RowContext r{};
    r.d = w.focal * w.cosTilt + (w.halfHeight - fy) * w.sinTilt;
    r.d2 = r.d * r.d;
    r.v = static_cast<double>(w.halfHeight - fy) * static_cast<double>(w.cosTilt) -
          static_cast<double>(w.focal) * static_cast<double>(w.sinTilt);
    r.twoPan = 2.0f * w.pan;
    r.out = w.outBits + static_cast<std::ptrdiff_t>(y) * w.outStride;
    r.columns = w.columnMap + static_cast<std::ptrdiff_t>(y) * w.width;
    r.rows = w.rowMap + static_cast<std::ptrdiff_t>(y) * w.halfColumns;
    r.last = w.width - 1;
    return r;
}

// Projects output column x of the row and its mirror W - 1 - x (written last, so the middle
// column of an odd width shows the mirrored sample). `sourceRow(q)` turns q, minus the tangent
// of the pixel's elevation, into the source row.
template <class SourceRow>
inline void WarpPixel(const WarpFrame& w, const RowContext& r, int x, SourceRow sourceRow) {
    const float u = static_cast<float>(x) - w.halfWidth;
    const float ratio = u / r.d;
    float alpha = ArctanLookup(w.table, ratio) + w.pan;
    if (r.d < 0.0f) alpha += kPi;
    alpha = WrapOnce(alpha);
    const float q = static_cast<float>(r.v / std::sqrt(static_cast<double>(u * u + r.d2)));
    const float mirror = WrapOnce(r.twoPan - alpha);
    const float sy = sourceRow(q);
    const float sxL = alpha * w.columnScale;
    const float sxR = mirror * w.columnScale;
    if (w.output != WarpOutput::Pixels) {
        r.columns[x] = sxL;
        r.columns[r.last - x] = sxR;
        r.rows[x] = sy;
    }
    if (w.output == WarpOutput::Maps) return;
    const SampleRow row = PrepareRow(w.src, sy);
    SampleColumn(w.src, row, sxL, r.out + 3 * x);
    SampleColumn(w.src, row, sxR, r.out + 3 * (r.last - x));
}

template <class SourceRow>
inline void WarpRow(const WarpFrame& w, int y, SourceRow sourceRow) {
    const RowContext r = BeginRow(w, y);
    for (int x = 0; x < w.halfColumns; ++x) WarpPixel(w, r, x, sourceRow);
}

// How a warp turns q into a source row: the cylinder scales the tangent, the sphere takes its
// arctangent first.
enum class RowMapping { Tangent, Angle };

// Projects rows [begin, end), choosing the vector kernels when they can run. `rowScale` is R
// for the tangent mapping and Rv for the angle mapping.
void WarpRows(const WarpFrame& w, int begin, int end, RowMapping mapping, float rowScale);

// Re-samples rows [begin, end) after a pan change of dx source columns: every stored source
// column moves by dx (wrapped once into the image) and is sampled again at its stored row.
struct ShiftFrame {
    SourceImage src;
    std::uint8_t* outBits;
    int outStride;
    int width;
    int halfColumns;
    float* columnMap;
    const float* rowMap;
    float dx;
};
void ShiftRows(const ShiftFrame& s, int begin, int end);

// One pixel x of a shifted row; `columns`, `rows` and `out` are that row's maps and pixels.
inline void ShiftPixel(const ShiftFrame& s, float* columns, const float* rows, std::uint8_t* out,
                       int x) {
    const float width = static_cast<float>(s.src.width);
    float sx = columns[x] + s.dx;
    if (sx >= width) {
        sx -= width;
    } else if (sx < 0.0f) {
        sx += width;
    }
    columns[x] = sx;
    // A pixel and its mirror share one source row.
    const int last = s.width - 1;
    const float sy = rows[x < last - x ? x : last - x];
    SampleColumn(s.src, PrepareRow(s.src, sy), sx, out + 3 * x);
}

// Which kernels run. The vector kernels give the same bytes as the plain ones; tests choose
// each in turn to compare them.
enum class Kernels { Plain, Avx2, Avx512 };
// The best kernels this processor can run.
Kernels AvailableKernels();
// Runs `kernels` from now on, or the best available below them.
void SetKernels(Kernels kernels);

namespace avx2 {
void WarpRows(const WarpFrame& w, int begin, int end, RowMapping mapping, float rowScale);
void ShiftRows(const ShiftFrame& s, int begin, int end);
}  // namespace avx2

namespace avx512 {
void WarpRows(const WarpFrame& w, int begin, int end, RowMapping mapping, float rowScale);
void ShiftRows(const ShiftFrame& s, int begin, int end);
}  // namespace avx512

}  // namespace viewer_detail
