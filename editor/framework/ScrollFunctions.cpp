/*
 * Turns a scroll notification into a new position and the offset the contents move by. Delta maps
 * the code to a requested change and Scroll clamps it; both public handlers forward there, so the
 * two axes follow one rule. RefitSkinScroll instead recomputes range and position after a size
 * change.
 */
#include "editor/framework/ScrollFunctions.h"

#include <algorithm>
#include <optional>

namespace {

std::optional<int> Delta(int code, int thumbPosition, int step, int position) {
    switch (code) {
        case scroll::kLineUp:
            return -step;
        case scroll::kLineDown:
            return step;
        case scroll::kPageUp:
            return -2 * step;
        case scroll::kPageDown:
            return 2 * step;
        case scroll::kThumbPosition:
        case scroll::kThumbTrack: {
            const int target = thumbPosition % 2 != 0 ? thumbPosition + 1 : thumbPosition;
            return target - position;
        }
        default:
            return std::nullopt;
    }
}

int Scroll(int code, int thumbPosition, int step, int& position, int maximum) {
    const std::optional<int> requested = Delta(code, thumbPosition, step, position);
    if (!requested) return 0;
    int delta = *requested;
    // At either end the delta is cut to the distance really travelled, so contents and bar stay
    // together: position 95, step 10 and maximum 100 end at 100 and return -5.
    if (position + delta <= 0) {
        delta = -position;
        position = 0;
    } else if (position + delta >= maximum) {
        delta = maximum - position;
        position = maximum;
    } else {
        position += delta;
    }
    return maximum > 0 ? -delta : 0;
}

}  // namespace

int HandleVScroll(int code, int thumbPosition, int step, int& position, int maximum) {
    return Scroll(code, thumbPosition, step, position, maximum);
}

int HandleHScroll(int code, int thumbPosition, int step, int& position, int maximum) {
    return Scroll(code, thumbPosition, step, position, maximum);
}

int RefitSkinScroll(int skinLength, int dialogLength, int& position, int& range) {
    constexpr int kMargin = 40;
    range = std::max(skinLength - dialogLength + kMargin, 0);
    // Kept because the result is the distance back: 30 with a new range of 21 lands on 20 and
    // returns 10.
    const int old = position;
    // A position beyond the range lands one short of it; with no range left it is the origin,
    // never a pixel before it.
    position = old > range ? std::max(range - 1, 0) : 0;
    return old - position;
}
