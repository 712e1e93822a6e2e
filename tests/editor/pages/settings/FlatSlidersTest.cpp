/*
 * Checks the arithmetic behind the sliders of a flat picture and the reading of a number from the
 * start of a text, each with a table of cases. A range comes from the picture's side, the viewer's
 * side and the stored centre of the view. Both functions work on plain values, so no window or
 * fixture state is needed.
 */
#include "editor/pages/settings/FlatSliders.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// With a picture of 1000 and a viewer of 400 the centre may run from 400 / 2 = 200 to 1000 - 200 =
// 800, with a tick of 1000 / 20 = 50. A tick is at least 1, as the side of 8 shows.
struct RangeCase {
    const char* name;
    int image, viewer, stored;
    scenes::FlatSliderRange expected;
};

class FlatSliderRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(FlatSliderRanges, KeepTheViewInsideThePicture) {
    const RangeCase& c = GetParam();
    const scenes::FlatSliderRange got = scenes::FlatSliderRangeFor(c.image, c.viewer, c.stored);
    EXPECT_EQ(got.min, c.expected.min);
    EXPECT_EQ(got.max, c.expected.max);
    EXPECT_EQ(got.position, c.expected.position);
    EXPECT_EQ(got.tick, c.expected.tick);
    EXPECT_EQ(got.fixed, c.expected.fixed);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, FlatSliderRanges,
    ::testing::Values(
        RangeCase{"wider_than_viewer", 1000, 400, 500, {200, 800, 500, 50, false}},
        RangeCase{"as_wide_as_viewer_holds_its_position", 400, 400, 123, {123, 123, 123, 20, true}},
        RangeCase{"narrower_holds_its_position", 8, 400, 4, {4, 4, 4, 1, true}},
        RangeCase{"odd_viewer_halves_truncate", 1001, 401, 500, {200, 801, 500, 50, false}}),
    [](const auto& info) { return std::string(info.param.name); });

struct TextCase {
    const char* name;
    const char* text;
    int value;
};

class LeadingIntegers : public ::testing::TestWithParam<TextCase> {};

// Reading stops at the first character that does not fit, a leading blank included, and a number
// too large for an int ends at the nearest limit.
TEST_P(LeadingIntegers, ReadTheDigitsAtTheStart) {
    EXPECT_EQ(scenes::LeadingInteger(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LeadingIntegers,
    ::testing::Values(TextCase{"plain", "512", 512}, TextCase{"negative", "-17", -17},
                      TextCase{"plus", "+8", 8}, TextCase{"trailing_text", "40px", 40},
                      TextCase{"empty", "", 0}, TextCase{"no_digits", "abc", 0},
                      TextCase{"sign_only", "-", 0}, TextCase{"leading_blank", " 5", 0},
                      TextCase{"saturates_up", "99999999999999999999", 2147483647},
                      TextCase{"saturates_down", "-99999999999999999999", -2147483647 - 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
