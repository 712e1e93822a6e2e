// The warp and pan-shift kernels sixteen pixels at a time, for processors with AVX-512. The
// same IEEE operations as the plain kernels of PanoramaWarp.h, lane by lane, so the bytes are
// identical; the last group of a row runs with masked loads and stores instead of a tail loop.

#include "viewer/PanoramaWarp.h"

#if defined(__x86_64__) || defined(__i386__)

// GCC 12's AVX-512 intrinsics start from registers they leave undefined on purpose (`__Y = __Y`),
// which its flow analysis reports as uninitialized (at -O2) or maybe uninitialized wherever they
// are inlined. The pragmas hold for the header's own lines only, so our code keeps both warnings.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <cstdint>
#include <cstring>

#define BV_AVX512 __attribute__((target("avx512f,avx512bw,avx512dq,avx512vl")))

namespace viewer_detail::avx512 {

namespace {

constexpr int kLanes = 16;
// Tiles as in the AVX2 kernels: a band of rows by a block of columns keeps the source pixels
// one tile reads close together.
constexpr int kBandRows = 8;
constexpr int kBlockColumns = 64;

BV_AVX512 inline __m512i ReverseIndex() {
    return _mm512_setr_epi32(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
}
BV_AVX512 inline __m512 Reverse(__m512 v) { return _mm512_permutexvar_ps(ReverseIndex(), v); }
BV_AVX512 inline __m512i Reverse(__m512i v) { return _mm512_permutexvar_epi32(ReverseIndex(), v); }

// Lanes 0..count-1.
inline __mmask16 FirstLanes(int count) {
    return count >= kLanes ? static_cast<__mmask16>(0xFFFF)
                           : static_cast<__mmask16>((1u << count) - 1);
}

// The four lookup rules of ArctanLookup, lane by lane; NaN stays NaN.
BV_AVX512 inline __m512 Arctan(const float* table, __m512 r) {
    const __m512 scale = _mm512_set1_ps(kArctanScale);
    const __m512 magnitude = _mm512_abs_ps(r);
    const __mmask16 negative = _mm512_cmp_ps_mask(r, _mm512_setzero_ps(), _CMP_LT_OQ);
    const __mmask16 reciprocal = _mm512_cmp_ps_mask(magnitude, _mm512_set1_ps(1.0f), _CMP_GT_OQ);
    __m512 scaled = _mm512_mul_ps(magnitude, scale);
    if (reciprocal != 0) scaled = _mm512_mask_div_ps(scaled, reciprocal, scale, magnitude);
    __m512i index = _mm512_cvttps_epi32(scaled);
    index = _mm512_min_epi32(_mm512_max_epi32(index, _mm512_setzero_si512()),
                             _mm512_set1_epi32(kArctanTableSize - 1));
    const __m512 entry = _mm512_i32gather_ps(index, table, 4);
    __m512 result = _mm512_mask_sub_ps(entry, reciprocal, _mm512_set1_ps(kHalfPi), entry);
    result = _mm512_mask_xor_ps(result, negative, result, _mm512_set1_ps(-0.0f));
    return _mm512_mask_mov_ps(result, _mm512_cmp_ps_mask(r, r, _CMP_UNORD_Q), r);
}

BV_AVX512 inline __m512 WrapOnce16(__m512 a) {
    const __m512 twoPi = _mm512_set1_ps(kTwoPi);
    const __mmask16 above = _mm512_cmp_ps_mask(a, twoPi, _CMP_GT_OQ);
    const __mmask16 below = _mm512_cmp_ps_mask(a, _mm512_setzero_ps(), _CMP_LT_OQ);
    a = _mm512_mask_sub_ps(a, above, a, twoPi);
    return _mm512_mask_add_ps(a, below, a, twoPi);
}

struct Source16 {
    const std::uint8_t* bits;
    __m512i stride;
    __m512i widthMinusOne;
    __m512i lastRow;
    __m512i readLimit;  // the last offset at which four bytes can be read
    __m512i pairLimit;  // the last offset at which eight bytes can be read
    __m512 widthPlusOne;
    __m512 lastRowF;
};

BV_AVX512 inline Source16 MakeSource(const SourceImage& src) {
    Source16 s;
    s.bits = src.bits;
    s.stride = _mm512_set1_epi32(src.stride);
    s.widthMinusOne = _mm512_set1_epi32(src.width - 1);
    s.lastRow = _mm512_set1_epi32(src.height - 1);
    s.readLimit = _mm512_set1_epi32(static_cast<int>(src.byteSize) - 4);
    s.pairLimit = _mm512_set1_epi32(static_cast<int>(src.byteSize) - 8);
    s.widthPlusOne = _mm512_set1_ps(static_cast<float>(src.width + 1));
    s.lastRowF = _mm512_set1_ps(static_cast<float>(src.height - 1));
    return s;
}

// Four bytes at each offset, the pixel's three in the low bytes; at the image's very end a lane
// reads one byte earlier and shifts.
BV_AVX512 inline __m512i Gather(const Source16& s, __m512i offset) {
    const __mmask16 over = _mm512_cmpgt_epi32_mask(offset, s.readLimit);
    const __m512i at = _mm512_mask_sub_epi32(offset, over, offset, _mm512_set1_epi32(1));
    const __m512i words = _mm512_i32gather_epi32(at, s.bits, 1);
    return _mm512_srlv_epi32(words, _mm512_maskz_mov_epi32(over, _mm512_set1_epi32(8)));
}

// A pixel and its right neighbour for each lane, from eight bytes read at each offset. Plain
// loads through a small buffer beat the gather instructions here by about a third.
BV_AVX512 inline void PairRow(const Source16& s, __m512i offset, __m512i& left, __m512i& right) {
    alignas(64) int offsets[kLanes];
    alignas(64) std::uint64_t words[kLanes];
    _mm512_store_si512(offsets, offset);
    for (int i = 0; i < kLanes; ++i)
        std::memcpy(&words[i], s.bits + offsets[i], sizeof(std::uint64_t));
    const __m512i low = _mm512_load_si512(words);
    const __m512i high = _mm512_load_si512(words + 8);
    const __m512i evens =
        _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
    left = _mm512_permutex2var_epi32(low, evens, high);
    right =
        _mm512_permutex2var_epi32(_mm512_srli_epi64(low, 24), evens, _mm512_srli_epi64(high, 24));
}

struct Rows16 {
    __m512i here;   // byte offset of row iy
    __m512i above;  // of row iy + 1, or iy at the last row
    __m512i wy;
};

BV_AVX512 inline Rows16 PrepareRows(const Source16& s, __m512 sy) {
    const __m512 zero = _mm512_setzero_ps();
    sy = _mm512_mask_mov_ps(zero, _mm512_cmp_ps_mask(sy, zero, _CMP_GE_OQ), sy);  // also NaN
    sy = _mm512_min_ps(sy, s.lastRowF);
    const __m512i iy = _mm512_cvttps_epi32(sy);
    const __m512i iy1 = _mm512_min_epi32(_mm512_add_epi32(iy, _mm512_set1_epi32(1)), s.lastRow);
    Rows16 r;
    r.wy = _mm512_cvttps_epi32(
        _mm512_mul_ps(_mm512_sub_ps(sy, _mm512_cvtepi32_ps(iy)), _mm512_set1_ps(1024.0f)));
    r.here = _mm512_mullo_epi32(iy, s.stride);
    r.above = _mm512_mullo_epi32(iy1, s.stride);
    return r;
}

// Channel C of two pixels per lane as the 16-bit pair (left, right) in each dword.
template <int C>
BV_AVX512 inline __m512i Pairs(__m512i left, __m512i right) {
    const __m512i low = _mm512_broadcast_i32x4(
        _mm_setr_epi8(C, -1, -1, -1, 4 + C, -1, -1, -1, 8 + C, -1, -1, -1, 12 + C, -1, -1, -1));
    const __m512i high = _mm512_broadcast_i32x4(
        _mm_setr_epi8(-1, -1, C, -1, -1, -1, 4 + C, -1, -1, -1, 8 + C, -1, -1, -1, 12 + C, -1));
    return _mm512_or_si512(_mm512_shuffle_epi8(left, low), _mm512_shuffle_epi8(right, high));
}

// The bilinear value of channel C, the same integer regrouping as the AVX2 kernels use.
template <int C>
BV_AVX512 inline __m512i Channel(__m512i h, __m512i b, __m512i a, __m512i g, __m512i columnWeights,
                                 __m512i wyInverse, __m512i wy) {
    const __m512i top = _mm512_madd_epi16(Pairs<C>(h, b), columnWeights);
    const __m512i bottom = _mm512_madd_epi16(Pairs<C>(a, g), columnWeights);
    const __m512i value =
        _mm512_add_epi32(_mm512_mullo_epi32(top, wyInverse), _mm512_mullo_epi32(bottom, wy));
    return _mm512_and_si512(_mm512_srai_epi32(value, 20), _mm512_set1_epi32(0xFF));
}

// Sixteen samples as BGR in the low three bytes of each lane.
BV_AVX512 inline __m512i Sample(const Source16& s, const Rows16& rows, __m512 sx) {
    const __m512 zero = _mm512_setzero_ps();
    const __mmask16 inside = _mm512_cmp_ps_mask(sx, zero, _CMP_GE_OQ) &
                             _mm512_cmp_ps_mask(sx, s.widthPlusOne, _CMP_LT_OQ);
    sx = _mm512_maskz_mov_ps(inside, sx);
    __m512i ix = _mm512_cvttps_epi32(sx);
    const __m512i one = _mm512_set1_epi32(1);
    const __m512i next = _mm512_add_epi32(ix, one);
    const __mmask16 seam = _mm512_cmpgt_epi32_mask(next, s.widthMinusOne);
    const __m512i ix1 =
        _mm512_maskz_mov_epi32(static_cast<__mmask16>(~seam), next);  // past the seam: column 0
    const __m512i wx = _mm512_cvttps_epi32(
        _mm512_mul_ps(_mm512_sub_ps(sx, _mm512_cvtepi32_ps(ix)), _mm512_set1_ps(1024.0f)));
    ix = _mm512_maskz_mov_epi32(
        static_cast<__mmask16>(~_mm512_cmpgt_epi32_mask(ix, s.widthMinusOne)), ix);
    const __m512i three = _mm512_set1_epi32(3);
    const __m512i c0 = _mm512_mullo_epi32(ix, three);
    const __m512i hereOffset = _mm512_add_epi32(rows.here, c0);
    const __m512i aboveOffset = _mm512_add_epi32(rows.above, c0);
    __m512i h, b, a, g;
    const __mmask16 late = _mm512_cmpgt_epi32_mask(aboveOffset, s.pairLimit);
    if ((seam | late) == 0) {
        PairRow(s, hereOffset, h, b);
        PairRow(s, aboveOffset, a, g);
    } else {
        const __m512i c1 = _mm512_mullo_epi32(ix1, three);
        h = Gather(s, hereOffset);
        b = Gather(s, _mm512_add_epi32(rows.here, c1));
        a = Gather(s, aboveOffset);
        g = Gather(s, _mm512_add_epi32(rows.above, c1));
    }
    const __m512i full = _mm512_set1_epi32(1024);
    const __m512i columnWeights =
        _mm512_or_si512(_mm512_sub_epi32(full, wx), _mm512_slli_epi32(wx, 16));
    const __m512i wyInverse = _mm512_sub_epi32(full, rows.wy);
    const __m512i blue = Channel<0>(h, b, a, g, columnWeights, wyInverse, rows.wy);
    const __m512i green = Channel<1>(h, b, a, g, columnWeights, wyInverse, rows.wy);
    const __m512i red = Channel<2>(h, b, a, g, columnWeights, wyInverse, rows.wy);
    return _mm512_or_si512(
        blue, _mm512_or_si512(_mm512_slli_epi32(green, 8), _mm512_slli_epi32(red, 16)));
}

// Writes the BGR pixels of lanes first .. first + count - 1 at out + 3 * lane.
BV_AVX512 inline void Store(std::uint8_t* out, __m512i pixels, int first, int count) {
    const __m512i pack = _mm512_broadcast_i32x4(
        _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
    const __m512i packed = _mm512_permutexvar_epi32(
        _mm512_setr_epi32(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 15, 15, 15, 15),
        _mm512_shuffle_epi8(pixels, pack));
    const std::uint64_t bytes = ((std::uint64_t{1} << (3 * count)) - 1)
                                << (3 * first);  // count <= 16
    _mm512_mask_storeu_epi8(out, bytes, packed);
}

BV_AVX512 inline __m512 SourceRows(const float* table, RowMapping mapping, __m512 q, __m512 middle,
                                   __m512 scale) {
    const __m512 lift = mapping == RowMapping::Tangent ? q : Arctan(table, q);
    return _mm512_sub_ps(middle, _mm512_mul_ps(lift, scale));
}

struct WarpConstants {
    __m512 halfWidth;
    __m512 pan;
    __m512 columnScale;
    __m512 middle;
    __m512 scale;
    __m512i lanes;
};

// Columns x .. x + count - 1 of a row and their mirrors.
BV_AVX512 inline void WarpGroup(const WarpFrame& w, const Source16& source, const WarpConstants& k,
                                RowMapping mapping, const RowContext& r, int x, int count) {
    const __m512 d = _mm512_set1_ps(r.d);
    const __m512 u = _mm512_sub_ps(
        _mm512_cvtepi32_ps(_mm512_add_epi32(_mm512_set1_epi32(x), k.lanes)), k.halfWidth);
    __m512 alpha = _mm512_add_ps(Arctan(w.table, _mm512_div_ps(u, d)), k.pan);
    if (r.d < 0.0f) alpha = _mm512_add_ps(alpha, _mm512_set1_ps(kPi));
    alpha = WrapOnce16(alpha);
    const __m512 radial = _mm512_add_ps(_mm512_mul_ps(u, u), _mm512_set1_ps(r.d2));
    const __m512d v = _mm512_set1_pd(r.v);
    const __m256 qLow = _mm512_cvtpd_ps(
        _mm512_div_pd(v, _mm512_sqrt_pd(_mm512_cvtps_pd(_mm512_castps512_ps256(radial)))));
    const __m256 qHigh = _mm512_cvtpd_ps(
        _mm512_div_pd(v, _mm512_sqrt_pd(_mm512_cvtps_pd(_mm512_extractf32x8_ps(radial, 1)))));
    const __m512 q = _mm512_insertf32x8(_mm512_castps256_ps512(qLow), qHigh, 1);
    const __m512 mirror = WrapOnce16(_mm512_sub_ps(_mm512_set1_ps(r.twoPan), alpha));
    const __m512 sy = SourceRows(w.table, mapping, q, k.middle, k.scale);
    const __m512 sxL = _mm512_mul_ps(alpha, k.columnScale);
    const __m512 sxR = _mm512_mul_ps(mirror, k.columnScale);
    const __mmask16 left = FirstLanes(count);
    // After reversing, the valid mirrored lanes are the top `count` ones.
    const __mmask16 right = static_cast<__mmask16>(left << (kLanes - count));
    const int rightStart = r.last - x - (kLanes - 1);
    if (w.output != WarpOutput::Pixels) {
        _mm512_mask_storeu_ps(r.columns + x, left, sxL);
        _mm512_mask_storeu_ps(r.columns + rightStart, right, Reverse(sxR));
        _mm512_mask_storeu_ps(r.rows + x, left, sy);
    }
    if (w.output == WarpOutput::Maps) return;
    const Rows16 rows = PrepareRows(source, sy);
    Store(r.out + 3 * x, Sample(source, rows, sxL), 0, count);
    Store(r.out + 3 * rightStart, Reverse(Sample(source, rows, sxR)), kLanes - count, count);
}

// Columns x .. x + count - 1 of a shifted row, whose source rows are `sy`.
BV_AVX512 inline void ShiftGroup(const Source16& source, const ShiftFrame& s, float* columns,
                                 __m512 sy, std::uint8_t* out, int x, int count) {
    const __mmask16 lanes = FirstLanes(count);
    const __m512 width = _mm512_set1_ps(static_cast<float>(s.src.width));
    __m512 sx = _mm512_add_ps(_mm512_maskz_loadu_ps(lanes, columns + x), _mm512_set1_ps(s.dx));
    const __mmask16 above = _mm512_cmp_ps_mask(sx, width, _CMP_GE_OQ);
    const __mmask16 below = _mm512_cmp_ps_mask(sx, _mm512_setzero_ps(), _CMP_LT_OQ);
    sx = _mm512_mask_sub_ps(sx, above, sx, width);
    sx = _mm512_mask_add_ps(sx, below, sx, width);
    _mm512_mask_storeu_ps(columns + x, lanes, sx);
    Store(out + 3 * x, Sample(source, PrepareRows(source, sy), sx), 0, count);
}

}  // namespace

BV_AVX512 void WarpRows(const WarpFrame& w, int begin, int end, RowMapping mapping,
                        float rowScale) {
    const Source16 source = MakeSource(w.src);
    WarpConstants k;
    k.halfWidth = _mm512_set1_ps(w.halfWidth);
    k.pan = _mm512_set1_ps(w.pan);
    k.columnScale = _mm512_set1_ps(w.columnScale);
    k.middle = _mm512_set1_ps(w.middleRow);
    k.scale = _mm512_set1_ps(rowScale);
    k.lanes = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    RowContext band[kBandRows];
    for (int y0 = begin; y0 < end; y0 += kBandRows) {
        const int rows = end - y0 < kBandRows ? end - y0 : kBandRows;
        for (int i = 0; i < rows; ++i) band[i] = BeginRow(w, y0 + i);
        for (int x0 = 0; x0 < w.halfColumns; x0 += kBlockColumns) {
            const int x1 = x0 + kBlockColumns < w.halfColumns ? x0 + kBlockColumns : w.halfColumns;
            for (int i = 0; i < rows; ++i) {
                for (int x = x0; x < x1; x += kLanes) {
                    WarpGroup(w, source, k, mapping, band[i], x, x1 - x < kLanes ? x1 - x : kLanes);
                }
            }
        }
    }
}

BV_AVX512 void ShiftRows(const ShiftFrame& s, int begin, int end) {
    const Source16 source = MakeSource(s.src);
    const int last = s.width - 1;
    for (int y0 = begin; y0 < end; y0 += kBandRows) {
        const int y1 = end - y0 < kBandRows ? end : y0 + kBandRows;
        // Left half: its own source rows.
        for (int x0 = 0; x0 < s.halfColumns; x0 += kBlockColumns) {
            const int x1 = x0 + kBlockColumns < s.halfColumns ? x0 + kBlockColumns : s.halfColumns;
            for (int y = y0; y < y1; ++y) {
                float* columns = s.columnMap + static_cast<std::ptrdiff_t>(y) * s.width;
                const float* rows = s.rowMap + static_cast<std::ptrdiff_t>(y) * s.halfColumns;
                std::uint8_t* out = s.outBits + static_cast<std::ptrdiff_t>(y) * s.outStride;
                for (int x = x0; x < x1; x += kLanes) {
                    const int count = x1 - x < kLanes ? x1 - x : kLanes;
                    ShiftGroup(source, s, columns,
                               _mm512_maskz_loadu_ps(FirstLanes(count), rows + x), out, x, count);
                }
            }
        }
        // Right half: the source rows of the mirrored columns, read backwards.
        for (int x0 = s.halfColumns; x0 < s.width; x0 += kBlockColumns) {
            const int x1 = x0 + kBlockColumns < s.width ? x0 + kBlockColumns : s.width;
            for (int y = y0; y < y1; ++y) {
                float* columns = s.columnMap + static_cast<std::ptrdiff_t>(y) * s.width;
                const float* rows = s.rowMap + static_cast<std::ptrdiff_t>(y) * s.halfColumns;
                std::uint8_t* out = s.outBits + static_cast<std::ptrdiff_t>(y) * s.outStride;
                for (int x = x0; x < x1; x += kLanes) {
                    const int count = x1 - x < kLanes ? x1 - x : kLanes;
                    // Lane i is column x + i, whose source row is rows[last - x - i].
                    const __mmask16 mirrored =
                        static_cast<__mmask16>(FirstLanes(count) << (kLanes - count));
                    const __m512 sy =
                        Reverse(_mm512_maskz_loadu_ps(mirrored, rows + last - x - (kLanes - 1)));
                    ShiftGroup(source, s, columns, sy, out, x, count);
                }
            }
        }
    }
}

}  // namespace viewer_detail::avx512

#else

namespace viewer_detail::avx512 {

void WarpRows(const WarpFrame&, int, int, RowMapping, float) {}
void ShiftRows(const ShiftFrame&, int, int) {}

}  // namespace viewer_detail::avx512

#endif
