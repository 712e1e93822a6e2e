// The warp and pan-shift kernels eight pixels at a time. Every step is the same IEEE operation
// as in the plain kernels of PanoramaWarp.h (division, square root, conversion with truncation,
// no fused multiply-add), so the bytes are identical; only the order of independent stores
// differs, and where a pixel and its mirror meet the mirror is still written last.

#include "viewer/PanoramaWarp.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstring>

#define BV_AVX2 __attribute__((target("avx2")))

namespace viewer_detail::avx2 {

namespace {

BV_AVX2 inline __m256 Reverse(__m256 v) {
    return _mm256_permutevar8x32_ps(v, _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0));
}

BV_AVX2 inline __m256i Reverse(__m256i v) {
    return _mm256_permutevar8x32_epi32(v, _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0));
}

// The four lookup rules of ArctanLookup, lane by lane; NaN stays NaN.
BV_AVX2 inline __m256 Arctan(const float* table, __m256 r) {
    const __m256 signBit = _mm256_castsi256_ps(_mm256_set1_epi32(static_cast<int>(0x80000000u)));
    const __m256 scale = _mm256_set1_ps(kArctanScale);
    const __m256 magnitude = _mm256_andnot_ps(signBit, r);
    const __m256 negative = _mm256_cmp_ps(r, _mm256_setzero_ps(), _CMP_LT_OQ);
    const __m256 reciprocal = _mm256_cmp_ps(magnitude, _mm256_set1_ps(1.0f), _CMP_GT_OQ);
    __m256 scaled = _mm256_mul_ps(magnitude, scale);
    // Most ratios of a view lie within -1..1; divide only when a lane needs the reciprocal.
    if (_mm256_movemask_ps(reciprocal) != 0) {
        scaled = _mm256_blendv_ps(scaled, _mm256_div_ps(scale, magnitude), reciprocal);
    }
    __m256i index = _mm256_cvttps_epi32(scaled);
    index = _mm256_min_epi32(_mm256_max_epi32(index, _mm256_setzero_si256()),
                             _mm256_set1_epi32(kArctanTableSize - 1));
    const __m256 entry = _mm256_i32gather_ps(table, index, 4);
    __m256 result =
        _mm256_blendv_ps(entry, _mm256_sub_ps(_mm256_set1_ps(kHalfPi), entry), reciprocal);
    result = _mm256_xor_ps(result, _mm256_and_ps(negative, signBit));
    return _mm256_blendv_ps(result, r, _mm256_cmp_ps(r, r, _CMP_UNORD_Q));
}

BV_AVX2 inline __m256 WrapOnce8(__m256 a) {
    const __m256 twoPi = _mm256_set1_ps(kTwoPi);
    const __m256 above = _mm256_cmp_ps(a, twoPi, _CMP_GT_OQ);
    const __m256 below = _mm256_cmp_ps(a, _mm256_setzero_ps(), _CMP_LT_OQ);
    a = _mm256_blendv_ps(a, _mm256_sub_ps(a, twoPi), above);
    return _mm256_blendv_ps(a, _mm256_add_ps(a, twoPi), below);
}

struct Source8 {
    const std::uint8_t* bits;
    __m256i stride;
    __m256i widthMinusOne;
    __m256i lastRow;
    __m256i readLimit;  // the last offset at which four bytes can be read
    __m256i pairLimit;  // the last offset at which eight bytes can be read
    __m256 widthPlusOne;
    __m256 lastRowF;
};

BV_AVX2 inline Source8 MakeSource(const SourceImage& src) {
    Source8 s;
    s.bits = src.bits;
    s.stride = _mm256_set1_epi32(src.stride);
    s.widthMinusOne = _mm256_set1_epi32(src.width - 1);
    s.lastRow = _mm256_set1_epi32(src.height - 1);
    s.readLimit = _mm256_set1_epi32(static_cast<int>(src.byteSize) - 4);
    s.pairLimit = _mm256_set1_epi32(static_cast<int>(src.byteSize) - 8);
    s.widthPlusOne = _mm256_set1_ps(static_cast<float>(src.width + 1));
    s.lastRowF = _mm256_set1_ps(static_cast<float>(src.height - 1));
    return s;
}

// Four bytes at each offset, the pixel's three in the low bytes. At the very end of the image
// there may be no fourth byte, so those lanes read one byte earlier and shift.
BV_AVX2 inline __m256i Gather(const Source8& s, __m256i offset) {
    const __m256i over = _mm256_cmpgt_epi32(offset, s.readLimit);
    const __m256i words = _mm256_i32gather_epi32(reinterpret_cast<const int*>(s.bits),
                                                 _mm256_add_epi32(offset, over), 1);
    return _mm256_srlv_epi32(words, _mm256_and_si256(over, _mm256_set1_epi32(8)));
}

// The even dwords of a and b in lane order: the low half of each of their eight qwords.
BV_AVX2 inline __m256i Evens(__m256i a, __m256i b) {
    const __m256 mixed = _mm256_shuffle_ps(_mm256_castsi256_ps(a), _mm256_castsi256_ps(b), 0x88);
    return _mm256_permute4x64_epi64(_mm256_castps_si256(mixed), 0xD8);
}

// A pixel and its right neighbour for each lane, from eight bytes read at each offset. Plain
// loads through a small buffer beat the gather instructions here.
BV_AVX2 inline void PairRow(const Source8& s, __m256i offset, __m256i& left, __m256i& right) {
    alignas(32) int offsets[8];
    alignas(32) std::uint64_t words[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(offsets), offset);
    for (int i = 0; i < 8; ++i) std::memcpy(&words[i], s.bits + offsets[i], sizeof(std::uint64_t));
    const __m256i low = _mm256_load_si256(reinterpret_cast<const __m256i*>(words));
    const __m256i high = _mm256_load_si256(reinterpret_cast<const __m256i*>(words + 4));
    left = Evens(low, high);
    right = Evens(_mm256_srli_epi64(low, 24), _mm256_srli_epi64(high, 24));
}

struct Rows8 {
    __m256i here;   // byte offset of row iy
    __m256i above;  // of row iy + 1, or iy at the last row
    __m256i wy;
};

BV_AVX2 inline Rows8 PrepareRows(const Source8& s, __m256 sy) {
    const __m256 zero = _mm256_setzero_ps();
    sy = _mm256_blendv_ps(zero, sy, _mm256_cmp_ps(sy, zero, _CMP_GE_OQ));  // also NaN
    sy = _mm256_min_ps(sy, s.lastRowF);
    const __m256i iy = _mm256_cvttps_epi32(sy);
    const __m256i iy1 = _mm256_min_epi32(_mm256_add_epi32(iy, _mm256_set1_epi32(1)), s.lastRow);
    Rows8 r;
    r.wy = _mm256_cvttps_epi32(
        _mm256_mul_ps(_mm256_sub_ps(sy, _mm256_cvtepi32_ps(iy)), _mm256_set1_ps(1024.0f)));
    r.here = _mm256_mullo_epi32(iy, s.stride);
    r.above = _mm256_mullo_epi32(iy1, s.stride);
    return r;
}

// Channel C of two pixels per lane as the 16-bit pair (left, right) in each dword.
template <int C>
BV_AVX2 inline __m256i Pairs(__m256i left, __m256i right) {
    const __m256i low =
        _mm256_setr_epi8(C, -1, -1, -1, 4 + C, -1, -1, -1, 8 + C, -1, -1, -1, 12 + C, -1, -1, -1, C,
                         -1, -1, -1, 4 + C, -1, -1, -1, 8 + C, -1, -1, -1, 12 + C, -1, -1, -1);
    const __m256i high =
        _mm256_setr_epi8(-1, -1, C, -1, -1, -1, 4 + C, -1, -1, -1, 8 + C, -1, -1, -1, 12 + C, -1,
                         -1, -1, C, -1, -1, -1, 4 + C, -1, -1, -1, 8 + C, -1, -1, -1, 12 + C, -1);
    return _mm256_or_si256(_mm256_shuffle_epi8(left, low), _mm256_shuffle_epi8(right, high));
}

// The bilinear value of channel C. The sum is the sampling rule's own integer,
//   here * 2^20 + (beside - here) * wx * 2^10 + (above - here) * wy * 2^10
//        + (diagonal - beside + here - above) * wx * wy,
// regrouped as ((here, beside) . (1024 - wx, wx)) * (1024 - wy) + ((above, diagonal) . (1024 - wx,
// wx)) * wy, so the first stage is one multiply-add of 16-bit pairs.
template <int C>
BV_AVX2 inline __m256i Channel(__m256i h, __m256i b, __m256i a, __m256i g, __m256i columnWeights,
                               __m256i wyInverse, __m256i wy) {
    const __m256i top = _mm256_madd_epi16(Pairs<C>(h, b), columnWeights);
    const __m256i bottom = _mm256_madd_epi16(Pairs<C>(a, g), columnWeights);
    const __m256i value =
        _mm256_add_epi32(_mm256_mullo_epi32(top, wyInverse), _mm256_mullo_epi32(bottom, wy));
    return _mm256_and_si256(_mm256_srai_epi32(value, 20), _mm256_set1_epi32(0xFF));
}

// Eight samples as BGR in the low three bytes of each lane.
BV_AVX2 inline __m256i Sample(const Source8& s, const Rows8& rows, __m256 sx) {
    const __m256 zero = _mm256_setzero_ps();
    const __m256 inside = _mm256_and_ps(_mm256_cmp_ps(sx, zero, _CMP_GE_OQ),
                                        _mm256_cmp_ps(sx, s.widthPlusOne, _CMP_LT_OQ));
    sx = _mm256_blendv_ps(zero, sx, inside);
    __m256i ix = _mm256_cvttps_epi32(sx);
    const __m256i one = _mm256_set1_epi32(1);
    __m256i ix1 = _mm256_add_epi32(ix, one);
    ix1 = _mm256_andnot_si256(_mm256_cmpgt_epi32(ix1, s.widthMinusOne),
                              ix1);  // past the seam: column 0
    const __m256i wx = _mm256_cvttps_epi32(
        _mm256_mul_ps(_mm256_sub_ps(sx, _mm256_cvtepi32_ps(ix)), _mm256_set1_ps(1024.0f)));
    ix = _mm256_andnot_si256(_mm256_cmpgt_epi32(ix, s.widthMinusOne), ix);
    const __m256i three = _mm256_set1_epi32(3);
    const __m256i c0 = _mm256_mullo_epi32(ix, three);
    const __m256i hereOffset = _mm256_add_epi32(rows.here, c0);
    const __m256i aboveOffset = _mm256_add_epi32(rows.above, c0);
    __m256i h, b, a, g;
    // Usually a pixel's right neighbour is the next three bytes, so one eight-byte read gives
    // both; at the seam (the neighbour is column 0) and at the image's last bytes each of the
    // four pixels is read by itself.
    const __m256i seam = _mm256_cmpgt_epi32(_mm256_add_epi32(ix, one), s.widthMinusOne);
    const __m256i late = _mm256_cmpgt_epi32(aboveOffset, s.pairLimit);
    if (_mm256_testz_si256(_mm256_or_si256(seam, late), _mm256_or_si256(seam, late))) {
        PairRow(s, hereOffset, h, b);
        PairRow(s, aboveOffset, a, g);
    } else {
        const __m256i c1 = _mm256_mullo_epi32(ix1, three);
        h = Gather(s, hereOffset);
        b = Gather(s, _mm256_add_epi32(rows.here, c1));
        a = Gather(s, aboveOffset);
        g = Gather(s, _mm256_add_epi32(rows.above, c1));
    }
    const __m256i full = _mm256_set1_epi32(1024);
    const __m256i columnWeights =
        _mm256_or_si256(_mm256_sub_epi32(full, wx), _mm256_slli_epi32(wx, 16));
    const __m256i wyInverse = _mm256_sub_epi32(full, rows.wy);
    const __m256i blue = Channel<0>(h, b, a, g, columnWeights, wyInverse, rows.wy);
    const __m256i green = Channel<1>(h, b, a, g, columnWeights, wyInverse, rows.wy);
    const __m256i red = Channel<2>(h, b, a, g, columnWeights, wyInverse, rows.wy);
    return _mm256_or_si256(
        blue, _mm256_or_si256(_mm256_slli_epi32(green, 8), _mm256_slli_epi32(red, 16)));
}

// Writes eight BGR pixels (24 bytes) at out.
BV_AVX2 inline void Store(std::uint8_t* out, __m256i pixels) {
    const __m256i pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0,
                                          1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    // Twelve bytes at the bottom of each half, then the halves joined into 24 bytes.
    const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(pixels, pack),
                                                       _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 7, 7));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 16), _mm256_extracti128_si256(packed, 1));
}

BV_AVX2 inline __m256 SourceRows(const float* table, RowMapping mapping, __m256 q, __m256 middle,
                                 __m256 scale) {
    const __m256 lift = mapping == RowMapping::Tangent ? q : Arctan(table, q);
    return _mm256_sub_ps(middle, _mm256_mul_ps(lift, scale));
}

}  // namespace

namespace {

// Output is visited in tiles of kBandRows rows by kBlockColumns columns (and their mirrors), so
// the source pixels one tile reads lie close together: a whole output row would sweep a curve
// across a hundred source rows and as many memory pages.
constexpr int kBandRows = 8;
constexpr int kBlockColumns = 64;

struct WarpConstants {
    __m256 halfWidth;
    __m256 pan;
    __m256 columnScale;
    __m256 middle;
    __m256 scale;
    __m256i lanes;
};

BV_AVX2 inline void WarpEight(const WarpFrame& w, const Source8& source, const WarpConstants& k,
                              RowMapping mapping, const RowContext& r, int x) {
    const __m256 d = _mm256_set1_ps(r.d);
    const __m256 u = _mm256_sub_ps(
        _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x), k.lanes)), k.halfWidth);
    __m256 alpha = _mm256_add_ps(Arctan(w.table, _mm256_div_ps(u, d)), k.pan);
    if (r.d < 0.0f) alpha = _mm256_add_ps(alpha, _mm256_set1_ps(kPi));
    alpha = WrapOnce8(alpha);
    const __m256 radial = _mm256_add_ps(_mm256_mul_ps(u, u), _mm256_set1_ps(r.d2));
    const __m256d v = _mm256_set1_pd(r.v);
    const __m128 qLow = _mm256_cvtpd_ps(
        _mm256_div_pd(v, _mm256_sqrt_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(radial)))));
    const __m128 qHigh = _mm256_cvtpd_ps(
        _mm256_div_pd(v, _mm256_sqrt_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(radial, 1)))));
    const __m256 q = _mm256_set_m128(qHigh, qLow);
    const __m256 mirror = WrapOnce8(_mm256_sub_ps(_mm256_set1_ps(r.twoPan), alpha));
    const __m256 sy = SourceRows(w.table, mapping, q, k.middle, k.scale);
    const __m256 sxL = _mm256_mul_ps(alpha, k.columnScale);
    const __m256 sxR = _mm256_mul_ps(mirror, k.columnScale);
    const int right = r.last - x - 7;
    if (w.output != WarpOutput::Pixels) {
        _mm256_storeu_ps(r.columns + x, sxL);
        _mm256_storeu_ps(r.columns + right, Reverse(sxR));
        _mm256_storeu_ps(r.rows + x, sy);
    }
    if (w.output == WarpOutput::Maps) return;
    const Rows8 rows = PrepareRows(source, sy);
    Store(r.out + 3 * x, Sample(source, rows, sxL));
    Store(r.out + 3 * right, Reverse(Sample(source, rows, sxR)));
}

}  // namespace

BV_AVX2 void WarpRows(const WarpFrame& w, int begin, int end, RowMapping mapping, float rowScale) {
    const Source8 source = MakeSource(w.src);
    WarpConstants k;
    k.halfWidth = _mm256_set1_ps(w.halfWidth);
    k.pan = _mm256_set1_ps(w.pan);
    k.columnScale = _mm256_set1_ps(w.columnScale);
    k.middle = _mm256_set1_ps(w.middleRow);
    k.scale = _mm256_set1_ps(rowScale);
    k.lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const float* table = w.table;
    auto scalarRow = [&](float q) {
        return mapping == RowMapping::Tangent ? w.middleRow - q * rowScale
                                              : w.middleRow - ArctanLookup(table, q) * rowScale;
    };
    const int vectorColumns = w.halfColumns / 8 * 8;
    RowContext band[kBandRows];
    for (int y0 = begin; y0 < end; y0 += kBandRows) {
        const int rows = end - y0 < kBandRows ? end - y0 : kBandRows;
        for (int i = 0; i < rows; ++i) band[i] = BeginRow(w, y0 + i);
        for (int x0 = 0; x0 < vectorColumns; x0 += kBlockColumns) {
            const int x1 = x0 + kBlockColumns < vectorColumns ? x0 + kBlockColumns : vectorColumns;
            for (int i = 0; i < rows; ++i) {
                for (int x = x0; x < x1; x += 8) WarpEight(w, source, k, mapping, band[i], x);
            }
        }
        for (int i = 0; i < rows; ++i) {
            for (int x = vectorColumns; x < w.halfColumns; ++x) WarpPixel(w, band[i], x, scalarRow);
        }
    }
}

namespace {

BV_AVX2 inline void ShiftEight(const Source8& source, const ShiftFrame& s, float* columns,
                               __m256 sy, std::uint8_t* out, int x) {
    const __m256 width = _mm256_set1_ps(static_cast<float>(s.src.width));
    __m256 sx = _mm256_add_ps(_mm256_loadu_ps(columns + x), _mm256_set1_ps(s.dx));
    const __m256 above = _mm256_cmp_ps(sx, width, _CMP_GE_OQ);
    const __m256 below = _mm256_cmp_ps(sx, _mm256_setzero_ps(), _CMP_LT_OQ);
    sx = _mm256_blendv_ps(sx, _mm256_sub_ps(sx, width), above);
    sx = _mm256_blendv_ps(sx, _mm256_add_ps(sx, width), below);
    _mm256_storeu_ps(columns + x, sx);
    Store(out + 3 * x, Sample(source, PrepareRows(source, sy), sx));
}

}  // namespace

BV_AVX2 void ShiftRows(const ShiftFrame& s, int begin, int end) {
    const Source8 source = MakeSource(s.src);
    const int last = s.width - 1;
    // Left half: its own source rows; right half: the rows of the mirrored columns. The right
    // half starts at the first column past the left half and runs in whole groups of eight from
    // there; what is left over at either end goes pixel by pixel.
    const int leftVector = s.halfColumns / 8 * 8;
    const int rightVector = s.halfColumns + (s.width - s.halfColumns) / 8 * 8;
    for (int y0 = begin; y0 < end; y0 += kBandRows) {
        const int y1 = end - y0 < kBandRows ? end : y0 + kBandRows;
        for (int x0 = 0; x0 < leftVector; x0 += kBlockColumns) {
            const int x1 = x0 + kBlockColumns < leftVector ? x0 + kBlockColumns : leftVector;
            for (int y = y0; y < y1; ++y) {
                float* columns = s.columnMap + static_cast<std::ptrdiff_t>(y) * s.width;
                const float* rows = s.rowMap + static_cast<std::ptrdiff_t>(y) * s.halfColumns;
                std::uint8_t* out = s.outBits + static_cast<std::ptrdiff_t>(y) * s.outStride;
                for (int x = x0; x < x1; x += 8)
                    ShiftEight(source, s, columns, _mm256_loadu_ps(rows + x), out, x);
            }
        }
        for (int x0 = s.halfColumns; x0 < rightVector; x0 += kBlockColumns) {
            const int x1 = x0 + kBlockColumns < rightVector ? x0 + kBlockColumns : rightVector;
            for (int y = y0; y < y1; ++y) {
                float* columns = s.columnMap + static_cast<std::ptrdiff_t>(y) * s.width;
                const float* rows = s.rowMap + static_cast<std::ptrdiff_t>(y) * s.halfColumns;
                std::uint8_t* out = s.outBits + static_cast<std::ptrdiff_t>(y) * s.outStride;
                for (int x = x0; x < x1; x += 8) {
                    ShiftEight(source, s, columns, Reverse(_mm256_loadu_ps(rows + last - x - 7)),
                               out, x);
                }
            }
        }
        for (int y = y0; y < y1; ++y) {
            float* columns = s.columnMap + static_cast<std::ptrdiff_t>(y) * s.width;
            const float* rows = s.rowMap + static_cast<std::ptrdiff_t>(y) * s.halfColumns;
            std::uint8_t* out = s.outBits + static_cast<std::ptrdiff_t>(y) * s.outStride;
            for (int x = leftVector; x < s.halfColumns; ++x) ShiftPixel(s, columns, rows, out, x);
            for (int x = rightVector; x < s.width; ++x) ShiftPixel(s, columns, rows, out, x);
        }
    }
}

}  // namespace viewer_detail::avx2

#else

namespace viewer_detail::avx2 {

void WarpRows(const WarpFrame&, int, int, RowMapping, float) {}
void ShiftRows(const ShiftFrame&, int, int) {}

}  // namespace viewer_detail::avx2

#endif
