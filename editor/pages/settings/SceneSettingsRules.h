#pragma once
// The scene settings page's arithmetic without a window: the bounds of the three view-limit
// groups by panorama kind, the ranges and positions of their nine sliders when a scene is shown
// and after a slider moved, which value a slider's move previews, the combo boxes' selections
// and what a description file's bytes read as.

#include <array>
#include <optional>
#include <string>
#include <string_view>

class CScene;

namespace scenes {

// The three view-limit groups, in the page's order.
enum class ViewGroup { Pan = 0, Tilt = 1, Fov = 2 };
// The three rows of a group.
enum class ViewRow { Minimum = 0, Initial = 1, Maximum = 2 };

struct ViewBounds {
    int lo = 0;
    int hi = 0;
    friend bool operator==(const ViewBounds&, const ViewBounds&) = default;
};

// Pan, tilt and field of view, in that order.
using GroupBounds = std::array<ViewBounds, 3>;

// The bounds of a scene of the kind: the sphere's -180..180, -90..90 and 30..150; a cylinder
// (kinds 1 and 3) has -t..t and 30..f with the limits truncated toward zero. A field-of-view
// limit below 30 gives 30..30 and a tilt limit above 90 gives 90, so no range is inverted; a
// limit that is not finite counts as the sphere's.
GroupBounds BoundsForKind(int kind, double cylinderTiltLimit, double cylinderMaxFov);

// One slider: its range and its position inside it. A range of one value (min == max) holds
// its position.
struct SliderState {
    int min = 0;
    int max = 0;
    int position = 0;
    friend bool operator==(const SliderState&, const SliderState&) = default;
};

// Minimum, initial and maximum rows.
using GroupSliders = std::array<SliderState, 3>;

// A stored view value as a whole number: truncated toward zero, saturated to the int range; 0
// for NaN.
int WholeDegrees(float value);

// The sliders of a group for the stored values: the initial value is first taken into the
// bounds (the nearer bound when outside), then the minimum slider ranges lo..initial, the
// initial one lo..hi and the maximum one initial..hi, each position moved to the nearer end
// of its range when outside it.
GroupSliders SlidersForStored(const ViewBounds& bounds, float minimum, float initial,
                              float maximum);
// The sliders of a group after one of them moved to the positions given: the initial slider
// keeps its range, the minimum one ranges lo..initial and the maximum one initial..hi, the
// positions moved into the new ranges.
GroupSliders SlidersAfterMove(const ViewBounds& bounds, int minimum, int initial, int maximum);

// The group's value a preview shows: the minimum when the group's minimum slider moved, the
// maximum when its maximum slider moved, the initial value otherwise (movedRow empty: the
// slider that moved is of another group).
int PreviewedValue(const GroupSliders& sliders, std::optional<ViewRow> movedRow);

// The item a combo box of count items selects for a stored value; -1 (none) for a value with
// no item.
int ComboSelectionFor(int value, int count);
// What storing a combo's selection gives: the selection, or the stored value when nothing is
// selected.
int StoredComboValue(int selection, int stored);

// The description a text file's bytes give: the bytes up to the first zero byte, as they are
// when they are UTF-8, else read as Windows-1252 with its five undefined bytes taken as
// Latin-1. Line ends stay as they are.
std::string DescriptionFromBytes(std::string_view bytes);

}  // namespace scenes
