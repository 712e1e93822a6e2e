#pragma once
// Pages and their controls are laid out for a main frame of 800 x 569 pixels (outer size) and
// shifted or stretched by how much the frame is larger. These helpers are that arithmetic;
// callers read the excess from the frame at each call, nothing caches it.

#include "platform/gfx/Geometry.h"

namespace shell {

constexpr int kDesignFrameWidth = 800;
constexpr int kDesignFrameHeight = 569;

struct FrameExcess {
    int width = 0;
    int height = 0;
    friend bool operator==(const FrameExcess&, const FrameExcess&) = default;
};

// The excess of an outer frame size over the design size; 0 where the frame is not larger.
FrameExcess FrameExcessFor(platform::gfx::Size outerFrame);

// Which edges a layout operation moves.
enum class Axes { Across, Down, Both };

// Moves the right edge right by the excess width (Across, Both) and the bottom edge down by
// the excess height (Down, Both): the rectangle grows with the screen.
platform::gfx::Rect StretchRectByFrameExcess(platform::gfx::Rect rect, FrameExcess excess,
                                             Axes axes);
// Moves the whole rectangle right (Across, Both) and down (Down, Both) by the excess: for
// controls anchored to the right or bottom.
platform::gfx::Rect OffsetRectByFrameExcess(platform::gfx::Rect rect, FrameExcess excess,
                                            Axes axes);

}  // namespace shell
