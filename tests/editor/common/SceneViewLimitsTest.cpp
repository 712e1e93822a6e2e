/*
 * Checks the view a scene gets by default for its kind: pan, tilt and field of view with their
 * limits, plus speed and viewer option. Each table row first fills a scene with other values,
 * derives the cylinder limits from picture and viewer sizes, and passes them with the flat
 * picture's sizes to the function under test. The scene is then read back and compared value by
 * value. A separate test hands in limits that cannot be used and expects the sphere's values
 * instead.
 */
#include "editor/common/SceneViewLimits.h"

#include "project/CScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The order of these nine floats is a contract: Read fills them by position, the table's braces do
// the same, and the test compares them by index. A field moved here has to move in Read and in the
// table rows too.
struct Limits {
    float minPan, initialPan, maxPan;
    float minTilt, initialTilt, maxTilt;
    float minFov, initialFov, maxFov;
};

Limits Read(const CScene& s) {
    return {s.GetMinPan(),  s.GetInitialPan(),  s.GetMaxPan(),
            s.GetMinTilt(), s.GetInitialTilt(), s.GetMaxTilt(),
            s.GetMinFov(),  s.GetInitialFov(),  s.GetMaxFov()};
}

// A scene whose view values all differ from every kind's defaults, so that a value a default
// forgets to set shows.
void Scramble(CScene& s) {
    s.SetMinPan(-7), s.SetInitialPan(3), s.SetMaxPan(9);
    s.SetMinTilt(-8), s.SetInitialTilt(2), s.SetMaxTilt(11);
    s.SetMinFov(40), s.SetInitialFov(55), s.SetMaxFov(77);
    s.SetViewerOption(1);
    s.SetSpeed(-5);
}

struct DefaultsCase {
    const char* name;
    // Kinds 0 and 4 expect the sphere's view, 1 and 3 the cylinder's and 2 the flat picture's; 7
    // stands for a kind with no view of its own.
    int kind;
    int imageWidth, imageHeight;    // the picture
    int viewerWidth, viewerHeight;  // the published viewer (cylinders)
    int areaWidth;                  // the viewer area (flat pictures)
    Limits expected;
    int speed;
    int viewerOption;
};

class DefaultViewLimits : public ::testing::TestWithParam<DefaultsCase> {};

TEST_P(DefaultViewLimits, GiveTheKindsView) {
    const DefaultsCase& c = GetParam();
    CScene scene;
    Scramble(scene);
    scenes::ViewDefaultsInput input;
    // The cylinder limits are worked out for every row, also for spheres and flat pictures. The
    // 4000 x 2000 sphere would get a tilt of 57.52 from them, so its expected 90 also shows that
    // they are ignored for that kind.
    input.cylinderTiltLimit = scenes::CylinderTiltLimit(c.imageWidth, c.imageHeight);
    input.cylinderMaxFov =
        scenes::CylinderMaxFov(c.imageWidth, c.imageHeight, c.viewerWidth, c.viewerHeight);
    input.imageWidth = c.imageWidth;
    input.imageHeight = c.imageHeight;
    input.viewerAreaWidth = c.areaWidth;
    scenes::SetDefaultViewLimits(scene, c.kind, input);

    const Limits got = Read(scene);
    const float* g = &got.minPan;
    const float* e = &c.expected.minPan;
    // Indexes 0 to 2 are pan, 3 to 5 tilt and 6 to 8 field of view, which is how to read the
    // number in a failure message.
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(std::isfinite(g[i])) << i;
        // The tolerance covers expected values written with one or two decimals, such as 86.6 for
        // a computed 86.61.
        EXPECT_NEAR(g[i], e[i], 0.05) << "value " << i;
    }
    // Matters where the computed maximum falls below the fixed minimum: the 8000 x 10 cylinder in
    // a 100 x 400 viewer works out at about 0.11 degrees, and the maximum has to be raised to 30.
    EXPECT_LE(got.minFov, got.maxFov);
    // The kind is stored even when it is unknown: kind 7 keeps the scrambled view but still
    // becomes the scene's kind, and its speed is set to 20.
    EXPECT_EQ(scene.GetKind(), c.kind);
    EXPECT_EQ(scene.GetSpeed(), c.speed);
    EXPECT_EQ(scene.GetViewerOption(), c.viewerOption);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DefaultViewLimits,
    ::testing::Values(
        DefaultsCase{"sphere",
                     0,
                     4000,
                     2000,
                     200,
                     100,
                     400,
                     {-180, 0, 180, -90, 0, 90, 30, 100, 150},
                     20,
                     1},
        DefaultsCase{"sphere_kind_4",
                     4,
                     4000,
                     2000,
                     200,
                     100,
                     400,
                     {-180, 0, 180, -90, 0, 90, 30, 100, 150},
                     20,
                     1},
        // atan(600 pi / 4000) is 25.2 degrees; the 2:1 viewer sees the height at 86.6.
        DefaultsCase{"cylinder_4000x600_viewer_200x100",
                     1,
                     4000,
                     600,
                     200,
                     100,
                     400,
                     {-180, 0, 180, -25.23f, 0, 25.23f, 30, 86.6f, 86.6f},
                     20,
                     1},
        DefaultsCase{"cylinder_kind_3_keeps_fov_100_below_a_wide_maximum",
                     3,
                     4000,
                     2000,
                     400,
                     100,
                     400,
                     {-180, 0, 180, -57.52f, 0, 57.52f, 30, 100, 161.91f},
                     20,
                     1},
        DefaultsCase{"flat_1000x500_area_400",
                     2,
                     1000,
                     500,
                     200,
                     100,
                     400,
                     {0, 500, 1000, 0, 250, 500, 1, 400, 10000},
                     0,
                     0},
        DefaultsCase{"flat_odd_size_halves_truncate",
                     2,
                     1001,
                     501,
                     200,
                     100,
                     400,
                     {0, 500, 1001, 0, 250, 501, 1, 400, 10000},
                     0,
                     0},
        DefaultsCase{"flat_without_viewer_area_keeps_fov_1",
                     2,
                     1000,
                     500,
                     200,
                     100,
                     0,
                     {0, 500, 1000, 0, 250, 500, 1, 1, 10000},
                     0,
                     0},
        DefaultsCase{"cylinder_side_0_is_spherical",
                     1,
                     0,
                     600,
                     200,
                     100,
                     400,
                     {-180, 0, 180, -90, 0, 90, 30, 100, 150},
                     20,
                     1},
        DefaultsCase{"cylinder_viewer_height_0_is_spherical_fov",
                     1,
                     4000,
                     600,
                     200,
                     0,
                     400,
                     {-180, 0, 180, -25.23f, 0, 25.23f, 30, 100, 150},
                     20,
                     1},
        DefaultsCase{"very_wide_cylinder_keeps_the_minimum_fov",
                     1,
                     8000,
                     10,
                     100,
                     400,
                     400,
                     {-180, 0, 180, -0.22f, 0, 0.22f, 30, 30, 30},
                     20,
                     1},
        DefaultsCase{"unknown_kind_7_keeps_its_view",
                     7,
                     4000,
                     600,
                     200,
                     100,
                     400,
                     {-7, 3, 9, -8, 2, 11, 40, 55, 77},
                     20,
                     1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultViewLimits, LimitsFromOutsideThatAreNotNumbersGiveTheSpheres) {
    // 1e9 is finite and positive, so a test for NaN, infinity and sign alone would let it through;
    // it has to be turned down for its range.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(), -5.0, 0.0, 1e9}) {
        CScene scene;
        scenes::ViewDefaultsInput input;
        input.cylinderTiltLimit = bad;
        input.cylinderMaxFov = bad;
        scenes::SetDefaultViewLimits(scene, 1, input);
        EXPECT_EQ(scene.GetMaxTilt(), 90) << bad;
        EXPECT_EQ(scene.GetMinTilt(), -90) << bad;
        EXPECT_EQ(scene.GetMaxFov(), 150) << bad;
        EXPECT_EQ(scene.GetInitialFov(), 100) << bad;
    }
}

}  // namespace
