/*
 * Works out slider ranges for a flat picture and reads the integer at the start of a text.
 */
#include "editor/pages/settings/FlatSliders.h"

#include <algorithm>
#include <limits>

namespace scenes {

FlatSliderRange FlatSliderRangeFor(int imageSide, int viewerSide, int stored) {
    FlatSliderRange range;
    range.position = stored;
    // Sides under 20 would otherwise give a tick of 0.
    range.tick = std::max(1, imageSide / 20);
    if (imageSide <= viewerSide) {
        range.min = range.max = stored;
        range.fixed = true;
        return range;
    }
    // The centre stays half a viewer from both edges: picture 1000, viewer 400 gives 200 to 800.
    range.min = viewerSide / 2;
    range.max = imageSide - viewerSide / 2;
    return range;
}

int LeadingInteger(std::string_view text) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    long long value = 0;
    const long long limit = negative ? -static_cast<long long>(std::numeric_limits<int>::min())
                                     : std::numeric_limits<int>::max();
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        // Clamping at every digit keeps long digit runs from overflowing; text without leading
        // digits gives 0.
        value = std::min(limit, value * 10 + (text[at] - '0'));
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace scenes
