/*
 * Checks how the tour grid turns times and rows into pixels and back, and how the zoom settings
 * scale it. ApplyZoomSetting changes the program-wide g_TimeStep and g_RowHeight, so a test
 * applies its setting before it asks for positions, and the fixture restores setting 1 afterwards.
 */
#include "model/tourpath/GridGeometry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Puts the start values back, since the grid's scale is program-wide.
class GridGeometry : public ::testing::Test {
protected:
    // StartsAtTheFirstZoomSetting applies no setting itself, so it would fail after a test that
    // left setting 2 or 3 behind.
    void TearDown() override { tourpath::ApplyZoomSetting(1); }
};

TEST_F(GridGeometry, StartsAtTheFirstZoomSetting) {
    EXPECT_EQ(g_TimeStep, 10);
    EXPECT_EQ(g_RowHeight, 20);
}

struct ZoomCase {
    int setting;
    tourpath::GridZoom zoom;
};

class GridZoomSetting : public GridGeometry, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(GridZoomSetting, SetsTimeStepAndRowHeightTogether) {
    const ZoomCase& c = GetParam();
    // Settings 2 and 4 share 40 and 40 and differ just in the third value, which the two globals
    // cannot show.
    EXPECT_EQ(tourpath::ApplyZoomSetting(c.setting), c.zoom);
    EXPECT_EQ(g_TimeStep, c.zoom.timeStep);
    EXPECT_EQ(g_RowHeight, c.zoom.rowHeight);
}

INSTANTIATE_TEST_SUITE_P(Settings, GridZoomSetting,
                         ::testing::Values(ZoomCase{1, {10, 20, false}},
                                           ZoomCase{2, {40, 40, false}},
                                           ZoomCase{3, {20, 40, false}},
                                           ZoomCase{4, {40, 40, true}}),
                         [](const auto& info) { return std::to_string(info.param.setting); });

TEST_F(GridGeometry, FramesStandAtTheirTimeAndTimesFollowFromTheLeftEdge) {
    tourpath::ApplyZoomSetting(1);
    // Times count from 1: x 40 gives 40 / 10 + 1 = 5.
    EXPECT_EQ(tourpath::FrameLeft(1), 0);
    EXPECT_EQ(tourpath::TimeAt(40), 5);
    EXPECT_EQ(tourpath::TimeAt(49), 5);  // integer division
    EXPECT_EQ(tourpath::TimeAt(50), 6);
    tourpath::ApplyZoomSetting(2);
    EXPECT_EQ(tourpath::FrameLeft(5), 160);
    EXPECT_EQ(tourpath::TimeAt(tourpath::FrameLeft(5)), 5);
}

TEST_F(GridGeometry, RowsStackByTheRowHeight) {
    tourpath::ApplyZoomSetting(3);
    // Rows count from 0, so row 3 starts at 3 * 40.
    EXPECT_EQ(tourpath::RowTop(3), 120);
    EXPECT_EQ(g_RowHeight, 40);
    EXPECT_EQ(tourpath::RowTop(0), 0);
}

TEST(GridGeometryDeathTest, ThereAreFourSettings) {
    // 0 and 5 lie just outside the valid range.
    EXPECT_DEATH(tourpath::ZoomSetting(0), "zoom");
    EXPECT_DEATH(tourpath::ZoomSetting(5), "zoom");
}

}  // namespace
