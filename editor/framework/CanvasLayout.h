#pragma once
// The rules of the zoomable canvas dialog, without its window: the fit scale, where the canvas
// window goes in the fitted and the actual-size layout, and the scroll ranges. Sizes are in
// pixels; the dialog's size is its window's.

#include "platform/gfx/Geometry.h"

#include <optional>

namespace canvaslayout {

// Scroll ranges leave this margin past the content.
constexpr int kScrollMargin = 20;

// Where the canvas window goes and how far the dialog scrolls. Nothing when the picture has no
// size: the canvas window stays where it is (and at actual size the ranges stay as they were).
struct Layout {
    std::optional<platform::gfx::Rect> window;
    std::optional<platform::gfx::Size> scrollRange;
};

// The smaller of dialog / picture per axis (the horizontal one when equal), in single
// precision, never above 1 (a small picture is not enlarged). 1 when the dialog or the picture
// has a zero width or height, so that nothing is scaled by 0 or by infinity.
float FitScale(platform::gfx::Size dialog, platform::gfx::Size picture);
// The picture scaled by the fit scale (sizes truncated), centred where it is smaller than the
// dialog (halves toward zero); no scrolling.
Layout FitToWindow(platform::gfx::Size dialog, platform::gfx::Size picture);
// The picture at its own size, centred where it is smaller than the dialog, else from the
// top-left corner; the dialog scrolls over the rest.
Layout ActualSize(platform::gfx::Size dialog, platform::gfx::Size picture);
// Content minus dialog plus the margin, at least 0, per axis.
platform::gfx::Size ScrollRanges(platform::gfx::Size content, platform::gfx::Size dialog);

}  // namespace canvaslayout
