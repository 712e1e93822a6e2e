#pragma once
// The slider panel's arithmetic for a flat scene: the range of the slider that moves the view
// centre along one side of the picture, and reading a position back from its label.

#include <string_view>

namespace scenes {

struct FlatSliderRange {
    int min = 0;
    int max = 0;
    int position = 0;
    int tick = 1;
    // A picture side no longer than the viewer's: the range is the stored position alone.
    bool fixed = false;
};

// The range along a picture side of imageSide pixels in a viewer side of viewerSide pixels,
// at the stored position: viewerSide / 2 to imageSide - viewerSide / 2, a tick every
// imageSide / 20 (at least 1); the stored position alone when the picture is no larger.
FlatSliderRange FlatSliderRangeFor(int imageSide, int viewerSide, int stored);

// The integer at the start of the text (an optional sign, then decimal digits), saturated to
// the int range; 0 when the text starts otherwise.
int LeadingInteger(std::string_view text);

}  // namespace scenes
