/*
 * Computes hotspot centres and whole-degree view values for the viewer records.
 */
#include "core/ViewerRecords.h"

#include <cmath>
#include <limits>

std::unique_ptr<CViewerHotspotInfo> CViewerHotspotInfo::FromBounds(int left, int top, int width,
                                                                   int height, std::string label) {
    auto info = std::make_unique<CViewerHotspotInfo>();
    // Left 10 and width 5 give 12, since 5 / 2 is 2.
    info->x = left + width / 2;
    info->y = top + height / 2;
    info->label = std::move(label);
    return info;
}

int CViewerSceneInfo::ToDegrees(float value) {
    // Saved files are untrusted: a value outside int's range saturates instead of overflowing.
    if (std::isnan(value)) return 0;
    // As a float this literal rounds to 2147483648, one past int's maximum, so equality must
    // saturate too.
    if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
