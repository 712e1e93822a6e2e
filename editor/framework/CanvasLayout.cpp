/*
 * Works out, from sizes alone, where the canvas window goes and how far the dialog scrolls. Both
 * layouts centre through Place; the fitted one first shrinks the picture by FitScale, while the
 * actual-size one takes its ranges from ScrollRanges. Nothing is kept between calls.
 */
#include "editor/framework/CanvasLayout.h"

#include <algorithm>

namespace canvaslayout {

namespace {

bool HasArea(platform::gfx::Size size) { return size.width != 0 && size.height != 0; }

// The offset that centres a length inside the room, 0 when it does not fit.
int Centre(int room, int length) { return length < room ? (room - length) / 2 : 0; }

platform::gfx::Rect Place(platform::gfx::Size dialog, int width, int height) {
    const int x = Centre(dialog.width, width);
    const int y = Centre(dialog.height, height);
    return {x, y, x + width, y + height};
}

}  // namespace

float FitScale(platform::gfx::Size dialog, platform::gfx::Size picture) {
    if (!HasArea(dialog) || !HasArea(picture)) return 1.0f;
    const float sx = static_cast<float>(dialog.width) / static_cast<float>(picture.width);
    const float sy = static_cast<float>(dialog.height) / static_cast<float>(picture.height);
    const float scale = sy < sx ? sy : sx;
    return std::min(scale, 1.0f);
}

Layout FitToWindow(platform::gfx::Size dialog, platform::gfx::Size picture) {
    Layout layout;
    // No scrolling, even in a dialog smaller than the margin.
    layout.scrollRange = platform::gfx::Size{0, 0};
    if (!HasArea(picture)) return layout;
    // A 1000x600 picture in a 500x400 dialog has ratios 0.5 and 0.67, so it becomes 500x300 and
    // sits at (0, 50).
    const float scale = FitScale(dialog, picture);
    const int width = static_cast<int>(static_cast<float>(picture.width) * scale);
    const int height = static_cast<int>(static_cast<float>(picture.height) * scale);
    layout.window = Place(dialog, width, height);
    return layout;
}

Layout ActualSize(platform::gfx::Size dialog, platform::gfx::Size picture) {
    Layout layout;
    if (!HasArea(picture)) return layout;
    layout.window = Place(dialog, picture.width, picture.height);
    layout.scrollRange = ScrollRanges(picture, dialog);
    return layout;
}

platform::gfx::Size ScrollRanges(platform::gfx::Size content, platform::gfx::Size dialog) {
    // The margin counts even for content that fits: a length of 490 in a dialog of 500 still
    // scrolls by 10.
    return {std::max(content.width - dialog.width + kScrollMargin, 0),
            std::max(content.height - dialog.height + kScrollMargin, 0)};
}

}  // namespace canvaslayout
