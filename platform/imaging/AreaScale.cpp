// Area-average resampling with exact integer weights. In units of 1/(target side), source pixel
// j spans [j * t, (j + 1) * t) and target pixel i spans [i * s, (i + 1) * s), so every overlap is
// a whole number and each target pixel's weights add up to s on each axis. Rows are summed into
// one accumulator row in source order (additions over contiguous bytes, which the compiler
// vectorises), and only the target's rows go through the horizontal pass; the whole source is
// read once. The sums stay exact: a column sum is at most 255 * source height, and the
// horizontal sums are 64-bit.

#include "platform/imaging/Image.h"

#include "platform/Assert.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform::imaging {

namespace {

// For each target position: the first source index, how many follow and their weights.
struct AreaTaps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> offset;
    std::vector<std::uint32_t> weights;
};

// `extent` is the picture's side in its own pixels and each source pixel stands for `block` of
// them, the last one for what remains (a reduced decode); extent = source and block = 1 for a
// whole picture. The weights of each target position add up to `extent`.
AreaTaps MakeAreaTaps(int source, int target, int extent, int block) {
    AreaTaps taps;
    taps.first.resize(static_cast<std::size_t>(target));
    taps.count.resize(static_cast<std::size_t>(target));
    taps.offset.resize(static_cast<std::size_t>(target));
    const std::int64_t e = extent;
    const std::int64_t t = target;
    const std::int64_t unit = static_cast<std::int64_t>(block) * t;  // one source pixel
    for (std::int64_t i = 0; i < t; ++i) {
        const std::int64_t begin = i * e;
        const std::int64_t end = begin + e;
        const std::int64_t firstSource = begin / unit;
        const std::int64_t lastSource = std::min<std::int64_t>((end - 1) / unit, source - 1);
        taps.first[static_cast<std::size_t>(i)] = static_cast<int>(firstSource);
        taps.count[static_cast<std::size_t>(i)] = static_cast<int>(lastSource - firstSource + 1);
        taps.offset[static_cast<std::size_t>(i)] = static_cast<int>(taps.weights.size());
        for (std::int64_t j = firstSource; j <= lastSource; ++j) {
            const std::int64_t overlap = std::min(end, (j + 1) * unit) - std::max(begin, j * unit);
            taps.weights.push_back(static_cast<std::uint32_t>(overlap));
        }
    }
    return taps;
}

// Kept out of line and over plain pointers so that the loops are vectorised on their own, and
// built twice on x86-64, for the baseline and for AVX2, the processor choosing at load time.
// The loader runs the clones' resolvers before ThreadSanitizer's runtime is up, which crashes,
// so a thread-sanitized build takes the baseline loops only.
#if defined(__SANITIZE_THREAD__)
#define BV_NO_VECTOR_CLONES 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define BV_NO_VECTOR_CLONES 1
#endif
#endif
#if defined(__x86_64__) && defined(__GNUC__) && !defined(BV_NO_VECTOR_CLONES)
#define BV_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define BV_VECTOR_CLONES
#endif

BV_VECTOR_CLONES void AddWeightedRow(std::uint32_t* __restrict acc,
                                     const std::uint8_t* __restrict row, std::uint32_t weight,
                                     std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) acc[i] += weight * row[i];
}

// The rows a target row covers whole are summed without weight in 16 bits, eight lanes to a
// 32-bit multiply's four, and folded into the weighted sums every kPlainRows rows.
constexpr int kPlainRows = 257;  // 257 * 255 fits in 16 bits

BV_VECTOR_CLONES void AddRow(std::uint16_t* __restrict sum, const std::uint8_t* __restrict row,
                             std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) sum[i] = static_cast<std::uint16_t>(sum[i] + row[i]);
}

// Four rows at a time, which reads and writes the sums a quarter as often.
BV_VECTOR_CLONES void AddFourRows(std::uint16_t* __restrict sum, const std::uint8_t* __restrict a,
                                  const std::uint8_t* __restrict b,
                                  const std::uint8_t* __restrict c,
                                  const std::uint8_t* __restrict d, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        sum[i] = static_cast<std::uint16_t>(sum[i] + a[i] + b[i] + c[i] + d[i]);
    }
}

// Eight rows at a time: half the traffic on the sums again, for the tall bands of a large
// reduction.
BV_VECTOR_CLONES void AddEightRows(std::uint16_t* __restrict sum,
                                   const std::uint8_t* const* __restrict rows, std::size_t n) {
    const std::uint8_t* __restrict a = rows[0];
    const std::uint8_t* __restrict b = rows[1];
    const std::uint8_t* __restrict c = rows[2];
    const std::uint8_t* __restrict d = rows[3];
    const std::uint8_t* __restrict e = rows[4];
    const std::uint8_t* __restrict f = rows[5];
    const std::uint8_t* __restrict g = rows[6];
    const std::uint8_t* __restrict h = rows[7];
    for (std::size_t i = 0; i < n; ++i) {
        sum[i] = static_cast<std::uint16_t>(sum[i] + a[i] + b[i] + c[i] + d[i] + e[i] + f[i] +
                                            g[i] + h[i]);
    }
}

BV_VECTOR_CLONES void FoldRows(std::uint32_t* __restrict acc, std::uint16_t* __restrict sum,
                               std::uint32_t weight, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        acc[i] += weight * sum[i];
        sum[i] = 0;
    }
}

gfx::Bitmap Average(const gfx::Bitmap& source, gfx::Size size, gfx::Size extent, int block) {
    BV_ASSERT(size.width >= 1 && size.height >= 1, "scaled size must be at least 1 x 1");
    BV_ASSERT(!source.IsEmpty(), "cannot scale an empty bitmap");
    const int sw = source.Width();
    const int sh = source.Height();
    BV_ASSERT(block >= 1 && (static_cast<long long>(sw) - 1) * block < extent.width &&
                  static_cast<long long>(sw) * block >= extent.width &&
                  (static_cast<long long>(sh) - 1) * block < extent.height &&
                  static_cast<long long>(sh) * block >= extent.height,
              "the reduced pixels do not cover the picture");
    const AreaTaps vertical = MakeAreaTaps(sh, size.height, extent.height, block);
    const AreaTaps horizontal = MakeAreaTaps(sw, size.width, extent.width, block);
    const std::size_t rowValues = static_cast<std::size_t>(sw) * 3;
    const std::uint64_t total =
        static_cast<std::uint64_t>(extent.width) * static_cast<std::uint64_t>(extent.height);
    // A source row that lies wholly inside a target row has this weight.
    const std::uint32_t wholeRow =
        static_cast<std::uint32_t>(block) * static_cast<std::uint32_t>(size.height);
    std::vector<std::uint32_t> acc(rowValues);
    std::vector<std::uint16_t> plain(rowValues);
    gfx::Bitmap out(size.width, size.height);
    for (int y = 0; y < size.height; ++y) {
        std::fill(acc.begin(), acc.end(), 0u);
        const std::size_t yi = static_cast<std::size_t>(y);
        int plainRows = 0;
        const int count = vertical.count[yi];
        const std::uint32_t* weights = vertical.weights.data() + vertical.offset[yi];
        for (int k = 0; k < count;) {
            const int y0 = vertical.first[yi] + k;
            if (weights[k] != wholeRow) {
                AddWeightedRow(acc.data(), source.Scanline(y0), weights[k], rowValues);
                ++k;
                continue;
            }
            if (k + 8 <= count && weights[k + 7] == wholeRow && plainRows + 8 <= kPlainRows) {
                const std::uint8_t* rows[8];
                for (int r = 0; r < 8; ++r) rows[r] = source.Scanline(y0 + r);
                AddEightRows(plain.data(), rows, rowValues);
                plainRows += 8;
                k += 8;
            } else if (k + 4 <= count && weights[k + 3] == wholeRow &&
                       plainRows + 4 <= kPlainRows) {
                AddFourRows(plain.data(), source.Scanline(y0), source.Scanline(y0 + 1),
                            source.Scanline(y0 + 2), source.Scanline(y0 + 3), rowValues);
                plainRows += 4;
                k += 4;
            } else {
                AddRow(plain.data(), source.Scanline(y0), rowValues);
                ++plainRows;
                ++k;
            }
            if (plainRows + 4 > kPlainRows) {
                FoldRows(acc.data(), plain.data(), wholeRow, rowValues);
                plainRows = 0;
            }
        }
        if (plainRows > 0) FoldRows(acc.data(), plain.data(), wholeRow, rowValues);
        std::uint8_t* dst = out.Scanline(y);
        for (int x = 0; x < size.width; ++x) {
            const std::size_t xi = static_cast<std::size_t>(x);
            const std::uint32_t* column =
                acc.data() + static_cast<std::size_t>(horizontal.first[xi]) * 3;
            const std::uint32_t* w = horizontal.weights.data() + horizontal.offset[xi];
            std::uint64_t b = 0, g = 0, r = 0;
            for (int k = 0; k < horizontal.count[xi]; ++k, column += 3) {
                b += static_cast<std::uint64_t>(column[0]) * w[k];
                g += static_cast<std::uint64_t>(column[1]) * w[k];
                r += static_cast<std::uint64_t>(column[2]) * w[k];
            }
            dst[x * 3] = static_cast<std::uint8_t>((b + total / 2) / total);
            dst[x * 3 + 1] = static_cast<std::uint8_t>((g + total / 2) / total);
            dst[x * 3 + 2] = static_cast<std::uint8_t>((r + total / 2) / total);
        }
    }
    return out;
}

}  // namespace

gfx::Bitmap ScaleAreaAverage(const gfx::Bitmap& source, gfx::Size size) {
    if (size == source.GetSize()) return source;
    return Average(source, size, source.GetSize(), 1);
}

gfx::Bitmap ScaleAreaAverage(const ReducedImage& picture, gfx::Size size) {
    if (picture.reduction == 1) return ScaleAreaAverage(picture.image.pixels, size);
    return Average(picture.image.pixels, size, picture.fullSize, picture.reduction);
}

}  // namespace platform::imaging
