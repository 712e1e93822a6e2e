/*
 * Draws the marks in list order, so a later one covers an earlier one where they overlap.
 * Positions come from the caller and are paired with hotspots by index; the bitmap is changed in
 * place.
 */
#include "viewer/HotspotMarks.h"

#include "platform/gfx/DrawContext.h"

#include <algorithm>
#include <cstddef>

namespace viewer_detail {

namespace {

// Clamps instead of truncating: 40000 becomes 32767, where a cut to 16 bits would give -25536.
int To16Bit(int value) { return std::clamp(value, -32768, 32767); }

}  // namespace

void DrawHotspotMarks(platform::gfx::Bitmap& output,
                      const std::vector<CViewerScene::Hotspot>& hotspots,
                      const std::vector<platform::gfx::Point>& positions) {
    if (output.IsEmpty()) return;
    platform::gfx::DrawContext dc(output);
    dc.SetPen({platform::gfx::Rgb(255, 0, 0), 1, platform::gfx::PenStyle::Solid});
    // The shorter list sets the count, so hotspots without a position are skipped.
    const std::size_t count = std::min(hotspots.size(), positions.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int column = positions[i].x;
        const int row = positions[i].y;
        dc.Ellipse(
            {To16Bit(column - 10), To16Bit(row - 10), To16Bit(column + 10), To16Bit(row + 10)});
        dc.TextOut({To16Bit(column - 10), To16Bit(row + 15)}, hotspots[i].text);
    }
}

}  // namespace viewer_detail
