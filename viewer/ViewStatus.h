#pragma once
// Helpers the renderers share for reporting and placing things in whole pixels or degrees.

#include <cmath>
#include <limits>

class CViewStatusListener;

namespace viewer_detail {

// Truncation toward zero, saturating at the int range (NaN gives 0), so that far-off values
// (a hotspot almost at right angles to the view) stay defined.
inline int TruncToInt(float value) {
    if (!(value == value)) return 0;
    if (value >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// ShowView on the listener with the three values truncated toward zero.
void ReportView(CViewStatusListener* listener, float pan, float tilt, float fov);

}  // namespace viewer_detail
