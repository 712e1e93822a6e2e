/*
 * Measures how far the main frame exceeds the design size and applies that excess to rectangles
 * passed by value, so the caller's layout constants stay unchanged. A 1024 x 768 frame gives an
 * excess of 224 and 199.
 */
#include "editor/common/FrameExcess.h"

namespace shell {

namespace {

// A smaller frame counts as 0, so layouts never shrink or move left or up.
int ExcessOver(int size, int design) { return size > design ? size - design : 0; }
bool Across(Axes axes) { return axes == Axes::Across || axes == Axes::Both; }
bool Down(Axes axes) { return axes == Axes::Down || axes == Axes::Both; }

}  // namespace

FrameExcess FrameExcessFor(platform::gfx::Size outerFrame) {
    return {ExcessOver(outerFrame.width, kDesignFrameWidth),
            ExcessOver(outerFrame.height, kDesignFrameHeight)};
}

platform::gfx::Rect StretchRectByFrameExcess(platform::gfx::Rect rect, FrameExcess excess,
                                             Axes axes) {
    // Left and top stay put: with an excess of 224, edges 0 and 780 become 0 and 1004.
    if (Across(axes)) {
        rect.right += excess.width;
    }
    if (Down(axes)) {
        rect.bottom += excess.height;
    }
    return rect;
}

platform::gfx::Rect OffsetRectByFrameExcess(platform::gfx::Rect rect, FrameExcess excess,
                                            Axes axes) {
    return rect.Offset(Across(axes) ? excess.width : 0, Down(axes) ? excess.height : 0);
}

}  // namespace shell
