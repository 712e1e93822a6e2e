/*
 * Truncates stored view values, clamps them into a group's bounds and lets the initial slider set
 * the ranges of the other two. SlidersForStored converts the floats and then takes the same path
 * as a moved slider, SlidersAfterMove, so showing a scene and editing it obey one rule. No
 * function keeps state between calls; the combo and description helpers stand apart from the
 * sliders.
 */
#include "editor/pages/settings/SceneSettingsRules.h"

#include "editor/common/SceneViewLimits.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace scenes {

namespace {

// A cylinder's horizontal view may pass the sphere's 150, never a half turn.
constexpr int kCylinderFovCeiling = 179;

// The range tests come before the cast because converting a double outside int's range is
// undefined. Infinity takes the fallback as NaN does, not an end of the range.
int Truncated(double value, int fallback) {
    if (!std::isfinite(value)) {
        return fallback;
    }
    if (value >= std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value <= std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

SliderState Within(int min, int max, int position) {
    return {min, max, std::clamp(position, min, max)};
}

// Windows-1252's characters for 0x80 to 0x9F; 0 marks the five bytes it leaves undefined.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

GroupBounds BoundsForKind(int kind, double cylinderTiltLimit, double cylinderMaxFov) {
    GroupBounds bounds{ViewBounds{kMinPan, kMaxPan}, ViewBounds{kMinTilt, kMaxTilt},
                       ViewBounds{kMinFov, kMaxFov}};
    if (kind == 1 || kind == 3) {
        // A limit of 45.9 gives -45..45; a negative one is raised to 0 and leaves the single value
        // 0.
        const int t = std::clamp(Truncated(cylinderTiltLimit, kMaxTilt), 0, kMaxTilt);
        bounds[1] = {-t, t};
        const int f = std::clamp(Truncated(cylinderMaxFov, kMaxFov), kMinFov, kCylinderFovCeiling);
        bounds[2] = {kMinFov, f};
    }
    return bounds;
}

int WholeDegrees(float value) { return Truncated(value, 0); }

GroupSliders SlidersForStored(const ViewBounds& bounds, float minimum, float initial,
                              float maximum) {
    const int i = std::clamp(WholeDegrees(initial), bounds.lo, bounds.hi);
    return SlidersAfterMove(bounds, WholeDegrees(minimum), i, WholeDegrees(maximum));
}

GroupSliders SlidersAfterMove(const ViewBounds& bounds, int minimum, int initial, int maximum) {
    // Placed first because its position ends the other two ranges. Bounds -90..90 with positions
    // -100, 20 and 10 give -90, 20 and 20: the maximum is pushed up to the initial value.
    const SliderState middle = Within(bounds.lo, bounds.hi, initial);
    return {Within(bounds.lo, middle.position, minimum), middle,
            Within(middle.position, bounds.hi, maximum)};
}

int PreviewedValue(const GroupSliders& sliders, std::optional<ViewRow> movedRow) {
    if (movedRow == ViewRow::Minimum) {
        return sliders[0].position;
    }
    if (movedRow == ViewRow::Maximum) {
        return sliders[2].position;
    }
    return sliders[1].position;
}

int ComboSelectionFor(int value, int count) { return value >= 0 && value < count ? value : -1; }

int StoredComboValue(int selection, int stored) { return selection >= 0 ? selection : stored; }

std::string DescriptionFromBytes(std::string_view bytes) {
    // Without a zero byte find gives npos, and substr then takes the whole text.
    const std::string_view text = bytes.substr(0, bytes.find('\0'));
    if (platform::text::IsValidUtf8(text)) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        char32_t code = byte;
        // 0x80 becomes 0x20AC, while 0x81 has a 0 in the table and keeps its own value, as do
        // bytes below 0x80 and from 0xA0 up.
        if (byte >= 0x80 && byte < 0xA0 && kWindows1252High[byte - 0x80] != 0) {
            code = kWindows1252High[byte - 0x80];
        }
        platform::text::AppendUtf8(out, code);
    }
    return out;
}

}  // namespace scenes
