// The scene settings page's arithmetic: the view-limit groups' bounds by kind, their sliders for
// stored values and after a move, what a move previews, the combo boxes and what a description
// file's bytes read as.
#include "editor/common/SceneViewLimits.h"
#include "editor/pages/settings/SceneSettingsRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using scenes::GroupSliders;
using scenes::SliderState;
using scenes::ViewBounds;
using scenes::ViewRow;

struct BoundsCase {
    const char* name;
    int kind;
    double tiltLimit, maxFov;
    scenes::GroupBounds expected;
};

class ViewGroupBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(ViewGroupBounds, FollowTheKindAndNeverInvert) {
    const BoundsCase& c = GetParam();
    EXPECT_EQ(scenes::BoundsForKind(c.kind, c.tiltLimit, c.maxFov), c.expected);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const scenes::GroupBounds kSphere{ViewBounds{-180, 180}, ViewBounds{-90, 90}, ViewBounds{30, 150}};

INSTANTIATE_TEST_SUITE_P(
    Kinds, ViewGroupBounds,
    ::testing::Values(
        // The sphere ignores the cylinder limits, whatever they are.
        BoundsCase{"sphere", 0, 25.2, 86.6, kSphere},
        BoundsCase{"second_sphere", 4, 25.2, 86.6, kSphere},
        BoundsCase{"unknown_kind_as_sphere", 7, 25.2, 86.6, kSphere},
        BoundsCase{"cylinder_truncates",
                   1,
                   25.9,
                   86.6,
                   {ViewBounds{-180, 180}, ViewBounds{-25, 25}, ViewBounds{30, 86}}},
        BoundsCase{"second_cylinder",
                   3,
                   10.0,
                   40.0,
                   {ViewBounds{-180, 180}, ViewBounds{-10, 10}, ViewBounds{30, 40}}},
        // A viewer made small under a stored view gives a limit below 30: one value, 30.
        BoundsCase{"fov_limit_below_30",
                   1,
                   25.0,
                   21.7,
                   {ViewBounds{-180, 180}, ViewBounds{-25, 25}, ViewBounds{30, 30}}},
        BoundsCase{"fov_beyond_150_stays_below_a_half_turn",
                   1,
                   89.0,
                   400.0,
                   {ViewBounds{-180, 180}, ViewBounds{-89, 89}, ViewBounds{30, 179}}},
        BoundsCase{"limits_not_finite_are_the_spheres", 1, kNaN,
                   std::numeric_limits<double>::infinity(), kSphere}),
    [](const auto& info) { return std::string(info.param.name); });

// A 4000 x 600 cylinder in a 200 x 100 viewer: tilt -25..25, field of view 30..86.
TEST(ViewGroupBounds, ComeFromTheCylinderLimitsOfThePicture) {
    const scenes::GroupBounds bounds = scenes::BoundsForKind(
        1, scenes::CylinderTiltLimit(4000, 600), scenes::CylinderMaxFov(4000, 600, 200, 100));
    EXPECT_EQ(bounds[1], (ViewBounds{-25, 25}));
    EXPECT_EQ(bounds[2], (ViewBounds{30, 86}));
}

struct StoredCase {
    const char* name;
    ViewBounds bounds;
    float minimum, initial, maximum;
    GroupSliders expected;  // minimum, initial, maximum rows
};

class StoredViewSliders : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredViewSliders, RangeAroundTheInitialValue) {
    const StoredCase& c = GetParam();
    EXPECT_EQ(scenes::SlidersForStored(c.bounds, c.minimum, c.initial, c.maximum), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, StoredViewSliders,
    ::testing::Values(
        StoredCase{
            "full_pan",
            {-180, 180},
            -180,
            0,
            180,
            {SliderState{-180, 0, -180}, SliderState{-180, 180, 0}, SliderState{0, 180, 180}}},
        StoredCase{"values_truncate_toward_zero",
                   {-90, 90},
                   -10.7f,
                   5.9f,
                   60.2f,
                   {SliderState{-90, 5, -10}, SliderState{-90, 90, 5}, SliderState{5, 90, 60}}},
        // The stored limits lie outside the new ranges: each moves to the nearer end.
        StoredCase{
            "limits_beyond_the_initial",
            {-180, 180},
            40,
            20,
            10,
            {SliderState{-180, 20, 20}, SliderState{-180, 180, 20}, SliderState{20, 180, 20}}},
        // An initial value beyond the bounds is taken at the nearer bound first, so that no
        // range is inverted.
        StoredCase{"initial_below_the_bounds",
                   {-180, 180},
                   -190,
                   -200,
                   180,
                   {SliderState{-180, -180, -180}, SliderState{-180, 180, -180},
                    SliderState{-180, 180, 180}}},
        StoredCase{"initial_fov_above_a_small_cylinder",
                   {30, 30},
                   30,
                   90,
                   150,
                   {SliderState{30, 30, 30}, SliderState{30, 30, 30}, SliderState{30, 30, 30}}},
        StoredCase{"not_a_number_reads_0",
                   {-90, 90},
                   std::nanf(""),
                   0,
                   90,
                   {SliderState{-90, 0, 0}, SliderState{-90, 90, 0}, SliderState{0, 90, 90}}},
        StoredCase{
            "huge_values_saturate",
            {-180, 180},
            -3e30f,
            0,
            3e30f,
            {SliderState{-180, 0, -180}, SliderState{-180, 180, 0}, SliderState{0, 180, 180}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ViewSlidersAfterAMove, NarrowTheLimitsAroundTheNewInitialValue) {
    // Initial pan dragged to -100 while the minimum is -50: the minimum goes to -100.
    EXPECT_EQ(scenes::SlidersAfterMove({-180, 180}, -50, -100, 180),
              (GroupSliders{SliderState{-180, -100, -100}, SliderState{-180, 180, -100},
                            SliderState{-100, 180, 180}}));
    // The initial value moved up past the maximum: the maximum follows it.
    EXPECT_EQ(scenes::SlidersAfterMove({-90, 90}, -90, 70, 40),
              (GroupSliders{SliderState{-90, 70, -90}, SliderState{-90, 90, 70},
                            SliderState{70, 90, 70}}));
    // A moved limit keeps its new place inside the range.
    EXPECT_EQ(scenes::SlidersAfterMove({30, 150}, 45, 100, 150),
              (GroupSliders{SliderState{30, 100, 45}, SliderState{30, 150, 100},
                            SliderState{100, 150, 150}}));
}

TEST(ViewPreview, ShowsTheLimitWhoseSliderMovedElseTheInitialValue) {
    const GroupSliders sliders{SliderState{-180, 10, -40}, SliderState{-180, 180, 10},
                               SliderState{10, 180, 120}};
    EXPECT_EQ(scenes::PreviewedValue(sliders, ViewRow::Minimum), -40);
    EXPECT_EQ(scenes::PreviewedValue(sliders, ViewRow::Maximum), 120);
    EXPECT_EQ(scenes::PreviewedValue(sliders, ViewRow::Initial), 10);
    EXPECT_EQ(scenes::PreviewedValue(sliders, std::nullopt), 10) << "another group's slider";
}

TEST(SettingsCombos, SelectTheStoredValueOrNoneAndKeepItWhenNoneIsSelected) {
    EXPECT_EQ(scenes::ComboSelectionFor(0, 3), 0);
    EXPECT_EQ(scenes::ComboSelectionFor(2, 3), 2);
    EXPECT_EQ(scenes::ComboSelectionFor(3, 3), -1);
    EXPECT_EQ(scenes::ComboSelectionFor(-1, 3), -1);
    EXPECT_EQ(scenes::StoredComboValue(1, 7), 1);
    EXPECT_EQ(scenes::StoredComboValue(-1, 7), 7);
}

struct BytesCase {
    const char* name;
    std::string bytes;
    std::string text;
};

class DescriptionBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(DescriptionBytes, ReadUpToTheFirstZeroByte) {
    EXPECT_EQ(scenes::DescriptionFromBytes(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DescriptionBytes,
    ::testing::Values(
        BytesCase{"line_ends_stay", "one\r\ntwo\nthree", "one\r\ntwo\nthree"},
        BytesCase{"stops_at_zero", std::string("before\0after", 12), "before"},
        BytesCase{"zero_first", std::string("\0text", 5), ""},
        BytesCase{"utf8_as_is", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
        // Not UTF-8: Windows-1252, e-acute and the euro sign.
        BytesCase{"windows_1252", "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
        BytesCase{"windows_1252_quotes", "\x93hi\x94", "\xE2\x80\x9Chi\xE2\x80\x9D"},
        // The five bytes Windows-1252 leaves undefined read as Latin-1's control characters.
        BytesCase{"undefined_bytes_as_latin1", "\x81\x8D\x8F\x90\x9D\xFF",
                  "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D\xC3\xBF"},
        // UTF-8 is judged on the text before the zero byte only.
        BytesCase{"invalid_after_zero_ignored", std::string("\xC3\xA9\0\xE9", 4), "\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
