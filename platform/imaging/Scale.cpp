// Separable resampling with a triangle (bilinear) filter whose support widens with the
// reduction factor, so that shrinking averages every source pixel it covers. Weights are fixed
// point, which keeps results identical from run to run.

#include "platform/imaging/Image.h"

#include <algorithm>
#include <cmath>

namespace platform::imaging {

namespace {

// Fourteen fraction bits keep the sums inside an int: a channel of 255 under the full weight of
// 16384 comes to 4,177,920.
constexpr int kShift = 14;
constexpr int kOne = 1 << kShift;

// For each output position: the first source index and its weights (summing to kOne).
struct Taps {
    // One entry per output position. The source indices are whole pixels, so callers multiply by
    // three to reach a byte in a row.
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> weights;  // count[i] entries from offset[i]
    std::vector<int> offset;
};

// Reducing 4 pixels to 2 gives scale 2 and support 2. Output 0 is centred at 1.0, so pixels 0 to 3
// get raw weights 0.75, 0.75, 0.25 and 0; the last is trimmed, leaving three taps that start at 0.
Taps MakeTaps(int source, int target) {
    Taps t;
    t.first.resize(target);
    t.count.resize(target);
    t.offset.resize(target);
    const double scale = static_cast<double>(source) / target;
    // The lower bound of one source pixel makes enlarging interpolate between neighbours instead
    // of leaving gaps between narrow triangles.
    const double support = std::max(1.0, scale);
    std::vector<double> w;
    for (int i = 0; i < target; ++i) {
        const double centre = (i + 0.5) * scale;
        const int lo = std::max(0, static_cast<int>(std::floor(centre - support)));
        const int hi = std::min(source - 1, static_cast<int>(std::ceil(centre + support)));
        w.clear();
        double total = 0;
        for (int j = lo; j <= hi; ++j) {
            const double v = std::max(0.0, 1.0 - std::abs(j + 0.5 - centre) / support);
            w.push_back(v);
            // Dividing by this total later makes up for the part of the triangle cut off at the
            // picture's edges, which would otherwise come out darker.
            total += v;
        }
        int first = lo;
        if (total <= 0) {  // cannot happen with support >= 1, kept for safety
            w.assign(1, 1.0);
            total = 1;
            first = std::clamp(static_cast<int>(centre), 0, source - 1);
        }
        // Trim zero weights at both ends, then quantise so the sum is exactly kOne.
        std::size_t b = 0, e = w.size();
        while (b + 1 < e && w[b] == 0) ++b;
        while (e - 1 > b && w[e - 1] == 0) --e;
        t.first[i] = first + static_cast<int>(b);
        t.count[i] = static_cast<int>(e - b);
        t.offset[i] = static_cast<int>(t.weights.size());
        int sum = 0;
        // Index of the first weight about to be pushed. It is valid at the first comparison below
        // because trimming leaves at least one tap.
        int largest = static_cast<int>(t.weights.size());
        for (std::size_t k = b; k < e; ++k) {
            const int q = static_cast<int>(std::lround(w[k] / total * kOne));
            t.weights.push_back(q);
            sum += q;
            if (q > t.weights[largest]) largest = static_cast<int>(t.weights.size()) - 1;
        }
        // Rounding may miss kOne by a little, and the heaviest tap hides the difference best. In
        // the 4 to 2 case 7022 + 7022 + 2341 is 16385, so the first weight drops to 7021 and flat
        // areas keep their exact value.
        t.weights[largest] += kOne - sum;
    }
    return t;
}

std::uint8_t Round8(long long v) {
    // Adding half of kOne before the shift rounds to nearest instead of down.
    return static_cast<std::uint8_t>(std::clamp<long long>((v + kOne / 2) >> kShift, 0, 255));
}

}  // namespace

gfx::Bitmap Scale(const gfx::Bitmap& source, gfx::Size size) {
    BV_ASSERT(size.width >= 1 && size.height >= 1, "scaled size must be at least 1 x 1");
    BV_ASSERT(!source.IsEmpty(), "cannot scale an empty bitmap");
    if (size == source.GetSize()) return source;
    gfx::Bitmap out(size.width, size.height);
    ScaleInto(source, out);
    return out;
}

// The size of out chooses the scale. Each output row is built by blending source rows into one row
// of source width, then resampling that row sideways, so no intermediate picture is needed.
void ScaleInto(const gfx::Bitmap& source, gfx::Bitmap& out) {
    BV_ASSERT(!out.IsEmpty(), "cannot scale into an empty bitmap");
    BV_ASSERT(!source.IsEmpty(), "cannot scale an empty bitmap");
    const gfx::Size size = out.GetSize();
    if (size == source.GetSize()) {
        std::copy(source.Bits(), source.Bits() + source.ByteSize(), out.Bits());
        return;
    }
    const int sw = source.Width();
    const Taps vertical = MakeTaps(source.Height(), size.height);
    const Taps horizontal = MakeTaps(sw, size.width);
    std::vector<int> acc(static_cast<std::size_t>(sw) * 3);
    std::vector<std::uint8_t> column(static_cast<std::size_t>(sw) * 3);
    for (int y = 0; y < size.height; ++y) {
        std::fill(acc.begin(), acc.end(), 0);
        for (int k = 0; k < vertical.count[y]; ++k) {
            const int weight = vertical.weights[vertical.offset[y] + k];
            const std::uint8_t* row = source.Scanline(vertical.first[y] + k);
            for (int i = 0; i < sw * 3; ++i) acc[i] += row[i] * weight;
        }
        // The blended row is rounded to bytes here, before the horizontal pass rounds a second
        // time.
        for (int i = 0; i < sw * 3; ++i) column[i] = Round8(acc[i]);
        std::uint8_t* dst = out.Scanline(y);
        for (int x = 0; x < size.width; ++x) {
            long long b = 0, g = 0, r = 0;
            const std::uint8_t* src = column.data() + horizontal.first[x] * 3;
            const int* w = horizontal.weights.data() + horizontal.offset[x];
            for (int k = 0; k < horizontal.count[x]; ++k, src += 3) {
                b += src[0] * w[k];
                g += src[1] * w[k];
                r += src[2] * w[k];
            }
            dst[x * 3] = Round8(b);
            dst[x * 3 + 1] = Round8(g);
            dst[x * 3 + 2] = Round8(r);
        }
    }
}

}  // namespace platform::imaging
