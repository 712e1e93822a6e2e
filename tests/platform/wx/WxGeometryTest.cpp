/*
 * Converts rectangles between the program's edge form and the origin-and-size form of wx, in both
 * directions and as a round trip. Inverted rectangles are tested apart, since they don't survive
 * the round trip.
 */
#include "platform/wx/WxGeometry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::gfx::FromWxRect;
using platform::gfx::Rect;
using platform::gfx::ToWxRect;

// Our rectangle and the wx rectangle it stands for: right and bottom are exclusive in ours.
struct RectCase {
    const char* name;
    Rect ours;
    wxRect wx;
};

class WxRectConversion : public ::testing::TestWithParam<RectCase> {};

TEST_P(WxRectConversion, GoesBothWays) {
    const RectCase& c = GetParam();
    EXPECT_EQ(ToWxRect(c.ours), c.wx);
    EXPECT_EQ(FromWxRect(c.wx), c.ours);
    EXPECT_EQ(FromWxRect(ToWxRect(c.ours)), c.ours);
}

// Sizes are plain differences because right and bottom are exclusive: 798 - 2 = 796 and 418 - 2 =
// 416, with no extra 1.
INSTANTIATE_TEST_SUITE_P(
    Rects, WxRectConversion,
    ::testing::Values(RectCase{"page_area", {2, 2, 798, 418}, wxRect(2, 2, 796, 416)},
                      RectCase{"one_pixel", {5, 7, 6, 8}, wxRect(5, 7, 1, 1)},
                      RectCase{"negative_origin", {-10, -4, 0, 6}, wxRect(-10, -4, 10, 10)},
                      RectCase{"empty", {3, 4, 3, 4}, wxRect(3, 4, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WxRectConversion, InvertedRectangleBecomesAnEmptyOne) {
    // The width 4 - 10 = -6 is clamped to 0, while the origin and the valid height 20 - 10 = 10
    // stay.
    EXPECT_EQ(ToWxRect({10, 10, 4, 20}), wxRect(10, 10, 0, 10));
    EXPECT_TRUE(FromWxRect(ToWxRect({10, 10, 4, 20})).IsEmpty());
}

}  // namespace
