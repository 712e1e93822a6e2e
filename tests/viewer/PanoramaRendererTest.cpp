#include "tests/viewer/PanoramaReference.h"
#include "tests/viewer/RendererTestSupport.h"
#include "viewer/CCylinderRenderer.h"
#include "viewer/CPicturePyramid.h"
#include "viewer/CSphereRenderer.h"
#include "viewer/PanoramaWarp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::gfx::Bitmap;
using platform::gfx::Size;
using reference::kPi;
using reference::kTwoPi;
using testsupport::SceneWithImage;

constexpr float kDegree = kPi / 180.0f;

std::unique_ptr<CPanoramaRenderer> MakeRenderer(reference::Kind kind) {
    if (kind == reference::Kind::Cylinder) return std::make_unique<CCylinderRenderer>();
    return std::make_unique<CSphereRenderer>();
}

int SceneKindOf(reference::Kind kind) {
    return kind == reference::Kind::Cylinder ? CViewerScene::kCylindrical
                                             : CViewerScene::kSpherical;
}

// A renderer showing a coordinate image at a view, drawn once.
struct Rig {
    std::unique_ptr<CPanoramaRenderer> renderer;
    Bitmap source;
    Bitmap output;

    Rig(reference::Kind kind, int ws, int hs, int w, int h)
        : renderer(MakeRenderer(kind)),
          source(reference::CoordinateImage(ws, hs)),
          output(w, h) {
        renderer->SetScene(SceneWithImage(SceneKindOf(kind), source));
        renderer->SetOutput(&output);
    }
    // The same for a picture of the test's own, with its reductions or without.
    Rig(reference::Kind kind, Bitmap picture, int w, int h, bool reduced)
        : renderer(MakeRenderer(kind)),
          source(std::move(picture)),
          output(w, h) {
        renderer->SetScene(reduced ? testsupport::SceneWithReducedImage(SceneKindOf(kind), source)
                                   : SceneWithImage(SceneKindOf(kind), source));
        renderer->SetOutput(&output);
    }

    const CPicturePyramid& Reductions() const {
        return *renderer->GetScene()->GetImage()->GetReductions();
    }

    int Show(float pan, float tilt, float fov) {
        renderer->SetPan(pan);
        renderer->SetTilt(tilt);
        renderer->SetFov(fov);
        renderer->Invalidate();
        return renderer->Render();
    }
};

struct WarpCase {
    const char* name;
    reference::Kind kind;
    int sourceWidth;
    int sourceHeight;
    int width;
    int height;
    float pan;
    float tilt;
    float fov;
};

std::string WarpCaseName(const ::testing::TestParamInfo<WarpCase>& info) { return info.param.name; }

const WarpCase kWarpCases[] = {
    {"sphere_centre", reference::Kind::Sphere, 256, 128, 64, 48, kPi, 0.0f, 90 * kDegree},
    {"sphere_near_seam_tilted_up", reference::Kind::Sphere, 256, 128, 64, 48, 0.3f, 0.5f,
     60 * kDegree},
    {"sphere_tilted_down_wide", reference::Kind::Sphere, 256, 128, 64, 48, 5.9f, -1.2f,
     100 * kDegree},
    {"sphere_zenith_past_the_pole", reference::Kind::Sphere, 256, 128, 64, 48, 2.0f, kPi / 2,
     120 * kDegree},
    {"sphere_odd_output", reference::Kind::Sphere, 256, 128, 63, 47, 4.0f, 0.2f, 75 * kDegree},
    {"partial_sphere", reference::Kind::Sphere, 256, 64, 64, 48, 1.0f, 0.1f, 50 * kDegree},
    {"cylinder_centre", reference::Kind::Cylinder, 256, 64, 64, 48, kPi, 0.0f, 60 * kDegree},
    {"cylinder_tilted_odd_output", reference::Kind::Cylinder, 256, 96, 65, 49, 6.1f, 0.3f,
     70 * kDegree},
    {"cylinder_at_seam", reference::Kind::Cylinder, 256, 64, 64, 48, 0.0f, -0.2f, 40 * kDegree},
    {"sphere_wide_odd_output", reference::Kind::Sphere, 256, 128, 203, 61, 3.5f, -0.4f,
     110 * kDegree},
    {"sphere_padded_source_rows", reference::Kind::Sphere, 250, 125, 97, 40, 0.1f, 0.9f,
     70 * kDegree},
};

class WarpMatchesModel : public ::testing::TestWithParam<WarpCase> {};

// Every output pixel against the model, within one unit per byte.
TEST_P(WarpMatchesModel, EveryPixelWithinOneUnit) {
    const WarpCase& c = GetParam();
    Rig rig(c.kind, c.sourceWidth, c.sourceHeight, c.width, c.height);
    ASSERT_EQ(rig.Show(c.pan, c.tilt, c.fov), 1);
    const reference::View view{
        c.kind,   c.sourceWidth,          c.sourceHeight,          c.width,
        c.height, rig.renderer->GetPan(), rig.renderer->GetTilt(), rig.renderer->GetFov()};
    const reference::Setup setup = reference::MakeSetup(view);
    int mismatches = 0;
    std::ostringstream first;
    for (int y = 0; y < c.height; ++y) {
        const std::uint8_t* row = rig.output.Bits() + y * rig.output.Stride();
        for (int x = 0; x < c.width; ++x) {
            std::uint8_t expected[3];
            reference::Sample(rig.source, reference::Project(view, setup, x, y), expected);
            for (int b = 0; b < 3; ++b) {
                if (std::abs(row[3 * x + b] - expected[b]) <= 1) continue;
                if (mismatches++ == 0) {
                    first << "x " << x << " row " << y << " byte " << b << ": "
                          << int(row[3 * x + b]) << " vs " << int(expected[b]);
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << first.str();
}

// The sampled position against the viewing geometry itself (ray azimuth and elevation in double
// precision), decoded from the coordinate image: the warp looks where it should.
TEST_P(WarpMatchesModel, SampledPositionFollowsTheViewGeometry) {
    const WarpCase& c = GetParam();
    Rig rig(c.kind, c.sourceWidth, c.sourceHeight, c.width, c.height);
    ASSERT_EQ(rig.Show(c.pan, c.tilt, c.fov), 1);
    const double pan = rig.renderer->GetPan();
    const double tilt = rig.renderer->GetTilt();
    const double fov = rig.renderer->GetFov();
    const double cx = c.width / 2.0;
    const double cy = c.height / 2.0;
    const double f = cx / std::tan(fov / 2);
    const double ws = c.sourceWidth;
    const double hs = c.sourceHeight;
    double rowScale = ws / (2 * M_PI);
    if (c.kind == reference::Kind::Sphere) rowScale = (hs - 1) / std::min(M_PI, 2 * M_PI * hs / ws);
    int checked = 0;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            // The right half mirrors the left about the centre column.
            const int partner = c.width - 1 - x;
            const double u = x < partner ? x - cx : -(partner - cx);
            const double d = f * std::cos(tilt) + (cy - y) * std::sin(tilt);
            const double up = f * std::sin(tilt) + (y - cy) * std::cos(tilt);
            double azimuth = std::fmod(pan + std::atan2(u, d) + 4 * M_PI, 2 * M_PI);
            const double elevation = std::atan2(up, std::hypot(u, d));
            const double sx = azimuth * ws / (2 * M_PI);
            double sy = c.kind == reference::Kind::Sphere
                            ? std::floor(hs / 2) + elevation * rowScale
                            : std::floor(hs / 2) + std::tan(elevation) * rowScale;
            sy = std::clamp(sy, 0.0, hs - 1);
            const std::uint8_t* p = rig.output.Bits() + y * rig.output.Stride() + 3 * x;
            if (sx > 1.0 && sx < ws - 1.5) {  // blue blends across the seam
                EXPECT_NEAR(p[0], sx, 1.5) << "column at x " << x << " row " << y;
                ++checked;
            }
            EXPECT_NEAR(p[1], sy, 1.5) << "row at x " << x << " row " << y;
        }
    }
    EXPECT_GT(checked, c.width * c.height / 2);
}

// Splitting the rows over threads gives the same bytes, for full projections and pan shifts.
TEST_P(WarpMatchesModel, RowThreadsGiveTheSameFrame) {
    const WarpCase& c = GetParam();
    Rig single(c.kind, c.sourceWidth, c.sourceHeight, c.width, c.height);
    Rig split(c.kind, c.sourceWidth, c.sourceHeight, c.width, c.height);
    split.renderer->SetRowThreads(3);
    single.Show(c.pan, c.tilt, c.fov);
    split.Show(c.pan, c.tilt, c.fov);
    EXPECT_EQ(single.output, split.output);
    single.renderer->SetPan(c.pan + 0.7f);
    split.renderer->SetPan(c.pan + 0.7f);
    EXPECT_EQ(single.renderer->Render(), 1);
    EXPECT_EQ(split.renderer->Render(), 1);
    EXPECT_EQ(single.output, split.output);
}

// Each set of vector kernels gives exactly the bytes of the plain ones, projections and shifts
// alike.
TEST_P(WarpMatchesModel, VectorKernelsGiveThePlainBytes) {
    using viewer_detail::Kernels;
    const WarpCase& c = GetParam();
    auto frames = [&](Kernels kernels) {
        viewer_detail::SetKernels(kernels);
        Rig rig(c.kind, c.sourceWidth, c.sourceHeight, c.width, c.height);
        rig.Show(c.pan, c.tilt, c.fov);
        const Bitmap projected = rig.output;
        rig.renderer->SetPan(c.pan - 2.1f);
        rig.renderer->Render();
        viewer_detail::SetKernels(viewer_detail::AvailableKernels());
        return std::make_pair(projected, rig.output);
    };
    const auto plain = frames(Kernels::Plain);
    for (Kernels kernels : {Kernels::Avx2, Kernels::Avx512}) {
        if (static_cast<int>(kernels) > static_cast<int>(viewer_detail::AvailableKernels()))
            continue;
        const auto vector = frames(kernels);
        EXPECT_EQ(vector.first, plain.first) << "projection, kernels " << static_cast<int>(kernels);
        EXPECT_EQ(vector.second, plain.second)
            << "pan shift, kernels " << static_cast<int>(kernels);
    }
}

INSTANTIATE_TEST_SUITE_P(Views, WarpMatchesModel, ::testing::ValuesIn(kWarpCases), WarpCaseName);

// A pan-only change re-samples the stored source positions shifted by the pan change; a second
// one moves the positions the first one stored.
TEST(ShiftPan, ResamplesStoredPositionsShiftedByThePanChange) {
    for (reference::Kind kind : {reference::Kind::Sphere, reference::Kind::Cylinder}) {
        Rig rig(kind, 256, 64, 64, 48);
        ASSERT_EQ(rig.Show(1.0f, 0.1f, 60 * kDegree), 1);
        const reference::View before{kind,
                                     256,
                                     64,
                                     64,
                                     48,
                                     rig.renderer->GetPan(),
                                     rig.renderer->GetTilt(),
                                     rig.renderer->GetFov()};
        const reference::Setup setup = reference::MakeSetup(before);
        std::vector<reference::Position> positions;
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x)
                positions.push_back(reference::Project(before, setup, x, y));
        }
        float pan = 1.0f;
        for (float next : {5.5f, 0.2f}) {
            rig.renderer->SetPan(next);
            ASSERT_EQ(rig.renderer->Render(), 1);
            float change = next - pan;
            if (change < 0.0f) change += kTwoPi;
            pan = next;
            const float dx = 256.0f * change / kTwoPi;
            int mismatches = 0;
            for (int y = 0; y < 48; ++y) {
                for (int x = 0; x < 64; ++x) {
                    reference::Position& p = positions[static_cast<std::size_t>(y * 64 + x)];
                    p.sx += dx;
                    if (p.sx >= 256.0f) p.sx -= 256.0f;
                    std::uint8_t expected[3];
                    reference::Sample(rig.source, p, expected);
                    const std::uint8_t* got = rig.output.Bits() + y * rig.output.Stride() + 3 * x;
                    for (int b = 0; b < 3; ++b) mismatches += std::abs(got[b] - expected[b]) > 1;
                }
            }
            EXPECT_EQ(mismatches, 0) << "after the shift to " << next;
        }
    }
}

// After the output changed size there are no positions to move: a pan-only change projects the
// view in full.
TEST(ShiftPan, AfterAnOutputResizeProjectsInFull) {
    Rig rig(reference::Kind::Sphere, 256, 128, 64, 48);
    ASSERT_EQ(rig.Show(2.0f, 0.0f, 70 * kDegree), 1);
    Bitmap resized(40, 30);
    rig.renderer->SetOutput(&resized);
    rig.renderer->SetFov(70 * kDegree);  // the same view, so only the pan changes below
    rig.renderer->Render();
    rig.renderer->SetPan(3.0f);
    ASSERT_EQ(rig.renderer->Render(), 1);
    Rig fresh(reference::Kind::Sphere, 256, 128, 40, 30);
    ASSERT_EQ(fresh.Show(3.0f, rig.renderer->GetTilt(), rig.renderer->GetFov()), 1);
    EXPECT_EQ(resized, fresh.output);
}

TEST(Render, ReturnsFramesDrawn) {
    for (reference::Kind kind : {reference::Kind::Sphere, reference::Kind::Cylinder}) {
        Rig rig(kind, 256, 128, 32, 24);
        EXPECT_EQ(rig.renderer->Render(), 1) << "first render projects";
        const Bitmap first = rig.output;
        EXPECT_EQ(rig.renderer->Render(), 0) << "nothing changed";
        rig.renderer->SetPan(rig.renderer->GetPan() + 0.2f);
        EXPECT_EQ(rig.renderer->Render(), 1) << "pan only";
        EXPECT_NE(rig.output, first);
        EXPECT_EQ(rig.renderer->Render(), 0);
        rig.renderer->SetTilt(rig.renderer->GetTilt() + 0.1f);
        EXPECT_EQ(rig.renderer->Render(), 1) << "tilt";
        rig.renderer->Invalidate();
        EXPECT_EQ(rig.renderer->Render(), 1) << "invalidated";
        EXPECT_EQ(rig.renderer->RenderFull(), 1);
    }
}

TEST(Render, WithoutImageOrOutputDrawsNothing) {
    CSphereRenderer renderer;
    Bitmap output(16, 12, platform::gfx::Rgb(1, 2, 3));
    auto scene = std::make_unique<CViewerScene>();  // no image and an empty path: nothing loads
    renderer.SetScene(std::move(scene));
    renderer.SetOutput(&output);
    renderer.Invalidate();
    EXPECT_EQ(renderer.Render(), 0);
    EXPECT_EQ(renderer.RenderFull(), 1);
    EXPECT_EQ(output, Bitmap(16, 12, platform::gfx::Rgb(1, 2, 3)));

    CCylinderRenderer noOutput;
    noOutput.SetScene(
        SceneWithImage(CViewerScene::kCylindrical, reference::CoordinateImage(64, 16)));
    noOutput.SetOutput(nullptr);
    noOutput.Invalidate();
    EXPECT_EQ(noOutput.Render(), 0);
}

// Besides the source image and the output, the maps take at most two output-sized buffers.
TEST(Render, MapsFitInTwoOutputBuffers) {
    for (const auto& size : {std::pair{800, 600}, std::pair{801, 601}, std::pair{3, 2}}) {
        CSphereRenderer renderer;
        Bitmap output(size.first, size.second);
        renderer.SetScene(SceneWithImage(CViewerScene::kSpherical, Bitmap(64, 32)));
        renderer.SetOutput(&output);
        EXPECT_GT(renderer.GetBufferBytes(), 0u);
        EXPECT_LE(renderer.GetBufferBytes(), 2 * output.ByteSize())
            << size.first << " x " << size.second;
    }
}

// Mirror property: column W-1-x samples the same source row as column x, at azimuth 2P - a.
TEST(Warp, RightHalfMirrorsLeftHalf) {
    Rig rig(reference::Kind::Sphere, 256, 128, 40, 30);
    const float pan = kPi;
    rig.Show(pan, 0.3f, 80 * kDegree);
    for (int y = 0; y < 30; ++y) {
        const std::uint8_t* row = rig.output.Bits() + y * rig.output.Stride();
        for (int x = 0; x < 20; ++x) {
            const std::uint8_t* left = row + 3 * x;
            const std::uint8_t* right = row + 3 * (39 - x);
            EXPECT_EQ(left[1], right[1]) << "same source row at x " << x;
            // Columns either side of the centre column 128 add up to twice it.
            EXPECT_NEAR(left[0] + right[0], 256, 2) << "mirrored azimuth at x " << x;
        }
    }
}

// The bottom row of the image is never blended into its top row: looking at the zenith of a
// uniform sphere whose bottom row alone is black shows only the uniform colour.
TEST(Warp, ZenithNeverReadsTheBottomRow) {
    Bitmap source(256, 128, platform::gfx::Rgb(200, 150, 100));
    for (int i = 0; i < 256; ++i) source.SetPixel(i, 127, 0);  // memory row 0
    CSphereRenderer renderer;
    Bitmap output(48, 36);
    renderer.SetScene(SceneWithImage(CViewerScene::kSpherical, source));
    renderer.SetOutput(&output);
    renderer.SetFov(90 * kDegree);
    renderer.SetTilt(kPi / 2);
    renderer.Invalidate();
    ASSERT_EQ(renderer.Render(), 1);
    EXPECT_EQ(output, Bitmap(48, 36, platform::gfx::Rgb(200, 150, 100)));
}

struct PanCase {
    const char* name;
    float pan;
    float expected;
};

class PanWrapping : public ::testing::TestWithParam<PanCase> {};

TEST_P(PanWrapping, WrapsIntoFullTurnBeforeClamping) {
    CSphereRenderer renderer;
    Bitmap output(16, 8);
    renderer.SetScene(SceneWithImage(CViewerScene::kSpherical, reference::CoordinateImage(64, 32)));
    renderer.SetOutput(&output);
    renderer.SetPan(GetParam().pan);
    EXPECT_EQ(renderer.GetPan(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Pans, PanWrapping,
                         ::testing::Values(PanCase{"negative", -0.5f, -0.5f + kTwoPi},
                                           PanCase{"past_full_turn", 7.0f, 7.0f - kTwoPi},
                                           PanCase{"full_turn_stays", kTwoPi, kTwoPi},
                                           PanCase{"two_turns_below", -7.0f,
                                                   -7.0f + kTwoPi + kTwoPi}),
                         [](const auto& info) { return std::string(info.param.name); });

// The wrapping as the viewer has always done it, whole turns stepped one at a time: the reference
// for pans within the bound. Called only with values on which it ends.
float SteppedWrap(float pan) {
    while (pan > kTwoPi) pan -= kTwoPi;
    while (pan < 0.0f) pan += kTwoPi;
    return pan;
}

// The wrapped value in exact arithmetic (a float's remainder by a float is exact in double).
double ExactWrap(float pan) {
    double wrapped = std::fmod(static_cast<double>(pan), static_cast<double>(kTwoPi));
    if (wrapped < 0.0) wrapped += static_cast<double>(kTwoPi);
    return wrapped;
}

// How far apart two angles are on the circle, so that 0 and 2 pi count as one direction.
double AngleBetween(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, static_cast<double>(kTwoPi) - d);
}

using viewer_detail::kPanStepBound;

struct WrapCase {
    const char* name;
    float pan;
};

std::string WrapCaseName(const ::testing::TestParamInfo<WrapCase>& info) { return info.param.name; }

class PanWithinTheBound : public ::testing::TestWithParam<WrapCase> {};

TEST_P(PanWithinTheBound, WrapsAsTheSteppedLoop) {
    const float pan = GetParam().pan;
    EXPECT_EQ(viewer_detail::WrapPan(pan), SteppedWrap(pan)) << pan;
}

INSTANTIATE_TEST_SUITE_P(
    Pans, PanWithinTheBound,
    ::testing::Values(WrapCase{"zero", 0.0f}, WrapCase{"negative_zero", -0.0f},
                      WrapCase{"just_below_zero", -1e-7f}, WrapCase{"full_turn", kTwoPi},
                      WrapCase{"just_past_full_turn", std::nextafter(kTwoPi, 10.0f)},
                      WrapCase{"seven", 7.0f}, WrapCase{"minus_seven", -7.0f},
                      WrapCase{"three_turns_and_a_bit", 3 * kTwoPi + 0.1f},
                      WrapCase{"path_pan_up_past_a_turn", (360.0f + 170.0f) * kDegree + kPi},
                      WrapCase{"minus_hundred", -100.0f}, WrapCase{"hundred", 100.0f},
                      WrapCase{"just_below_bound", std::nextafter(kPanStepBound, 0.0f)},
                      WrapCase{"at_bound", kPanStepBound},
                      WrapCase{"at_minus_bound", -kPanStepBound},
                      WrapCase{"just_above_minus_bound", std::nextafter(-kPanStepBound, 0.0f)}),
    WrapCaseName);

TEST(PanWithinTheBound, EverySampleWrapsAsTheSteppedLoop) {
    // Steps of 1/1000 radian from one side of the bound to the other, so that every turn and
    // both signs are covered with values that round on every step.
    int mismatches = 0;
    float first = 0.0f;
    for (int i = -100530; i <= 100530; ++i) {
        const float pan = static_cast<float>(i) * 0.001f;
        ASSERT_LE(std::fabs(pan), kPanStepBound);
        if (viewer_detail::WrapPan(pan) == SteppedWrap(pan)) continue;
        if (mismatches++ == 0) first = pan;
    }
    EXPECT_EQ(mismatches, 0) << "first at " << first;
}

class PanBeyondTheBound : public ::testing::TestWithParam<WrapCase> {};

TEST_P(PanBeyondTheBound, ReturnsTheRemainderInRange) {
    const float pan = GetParam().pan;
    const float wrapped = viewer_detail::WrapPan(pan);
    EXPECT_GE(wrapped, 0.0f);
    EXPECT_LE(wrapped, kTwoPi);
    EXPECT_NEAR(wrapped, ExactWrap(pan), 1e-6) << pan;
}

INSTANTIATE_TEST_SUITE_P(
    Pans, PanBeyondTheBound,
    ::testing::Values(WrapCase{"just_above_bound", std::nextafter(kPanStepBound, 1e9f)},
                      WrapCase{"just_below_minus_bound", std::nextafter(-kPanStepBound, -1e9f)},
                      WrapCase{"seventeen_turns_and_a_quarter", 17.25f * kTwoPi},
                      WrapCase{"ten_thousand", 1e4f},
                      // From here on taking 2 pi away no longer changes the float.
                      WrapCase{"two_to_the_27", 134217728.0f}, WrapCase{"ten_to_the_10", 1e10f},
                      WrapCase{"minus_ten_to_the_10", -1e10f},
                      WrapCase{"three_point_four_e38", 3.4e38f},
                      WrapCase{"minus_three_point_four_e38", -3.4e38f},
                      WrapCase{"largest_float", std::numeric_limits<float>::max()}),
    WrapCaseName);

TEST(PanAtTheBound, NoJumpWhereTheRemainderTakesOver) {
    float pan = kPanStepBound;
    for (int step = 0; step < 64; ++step) {
        pan = std::nextafter(pan, 1e9f);
        for (const float value : {pan, -pan}) {
            EXPECT_LT(AngleBetween(viewer_detail::WrapPan(value), SteppedWrap(value)), 1e-4)
                << value;
        }
    }
}

TEST(PanWrapping, HugePansAndRangesReturnInRange) {
    for (const float pan : {1e10f, -1e10f, 3.4e38f, -3.4e38f}) {
        CSphereRenderer renderer;
        Bitmap output(16, 8);
        renderer.SetScene(
            SceneWithImage(CViewerScene::kSpherical, reference::CoordinateImage(64, 32)));
        renderer.SetOutput(&output);
        renderer.SetPan(pan);
        EXPECT_NEAR(renderer.GetPan(), ExactWrap(pan), 1e-6) << pan;

        renderer.SetMinPan(-pan);
        renderer.SetMaxPan(pan);
        const double low = std::min(ExactWrap(pan), ExactWrap(-pan));
        const double high = std::max(ExactWrap(pan), ExactWrap(-pan));
        EXPECT_NEAR(renderer.GetMinPanLimit(), low, 1e-6) << pan;
        EXPECT_NEAR(renderer.GetMaxPanLimit(), high, 1e-6) << pan;
    }
}

TEST(PanWrapping, NonFinitePansAndRangesAreIgnored) {
    CSphereRenderer renderer;
    Bitmap output(16, 8);
    renderer.SetScene(SceneWithImage(CViewerScene::kSpherical, reference::CoordinateImage(64, 32)));
    renderer.SetOutput(&output);
    renderer.SetMinPan(1.0f);
    renderer.SetMaxPan(5.0f);
    renderer.SetPan(2.0f);
    const float infinity = std::numeric_limits<float>::infinity();
    for (const float pan : {infinity, -infinity, std::numeric_limits<float>::quiet_NaN()}) {
        renderer.SetPan(pan);
        renderer.SetMinPan(pan);
        renderer.SetMaxPan(pan);
        EXPECT_EQ(renderer.GetPan(), 2.0f) << pan;
        EXPECT_EQ(renderer.GetMinPanLimit(), 1.0f) << pan;
        EXPECT_EQ(renderer.GetMaxPanLimit(), 5.0f) << pan;
    }
}

struct PanLimitCase {
    const char* name;
    float minDegrees;
    float maxDegrees;
    float pan;       // radians asked
    float expected;  // radians held
};

class PanLimits : public ::testing::TestWithParam<PanLimitCase> {};

TEST_P(PanLimits, ClampToTheRangeInForce) {
    const PanLimitCase& c = GetParam();
    auto scene = SceneWithImage(CViewerScene::kCylindrical, reference::CoordinateImage(64, 16));
    scene->SetMinPan(c.minDegrees);
    scene->SetMaxPan(c.maxDegrees);
    CCylinderRenderer renderer;
    Bitmap output(16, 8);
    renderer.SetScene(std::move(scene));
    renderer.SetOutput(&output);
    EXPECT_FLOAT_EQ(renderer.GetMinPanLimit(), kPi / 2);
    EXPECT_FLOAT_EQ(renderer.GetMaxPanLimit(), 3 * kPi / 2);
    renderer.SetPan(c.pan);
    EXPECT_FLOAT_EQ(renderer.GetPan(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Limits, PanLimits,
                         ::testing::Values(PanLimitCase{"inside", -90, 90, 2.0f, 2.0f},
                                           PanLimitCase{"above_max", -90, 90, 5.0f, 3 * kPi / 2},
                                           PanLimitCase{"below_min", -90, 90, 0.5f, kPi / 2},
                                           PanLimitCase{"swapped_limits", 90, -90, 5.0f,
                                                        3 * kPi / 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PanLimits, SwappedSceneLimitsGiveTheSameRange) {
    auto make = [](float minDegrees, float maxDegrees) {
        auto scene = SceneWithImage(CViewerScene::kSpherical, reference::CoordinateImage(64, 32));
        scene->SetMinPan(minDegrees);
        scene->SetMaxPan(maxDegrees);
        auto renderer = std::make_unique<CSphereRenderer>();
        renderer->SetScene(std::move(scene));
        return renderer;
    };
    auto straight = make(-90, 90);
    auto swapped = make(90, -90);
    EXPECT_EQ(straight->GetMinPanLimit(), swapped->GetMinPanLimit());
    EXPECT_EQ(straight->GetMaxPanLimit(), swapped->GetMaxPanLimit());
}

// The cylinder keeps the view inside the image's height; changing the fov re-applies this.
TEST(CylinderLimits, TiltStopsAtTheImageEdge) {
    CCylinderRenderer renderer;
    Bitmap output(64, 48);
    renderer.SetScene(
        SceneWithImage(CViewerScene::kCylindrical, reference::CoordinateImage(256, 64)));
    renderer.SetOutput(&output);
    const float hardMax = static_cast<float>(std::atan(64.0 * M_PI / 256.0));
    EXPECT_EQ(renderer.GetHardMaxTilt(), hardMax);
    renderer.SetFov(40 * kDegree);
    const auto halfVertical = [&] {
        return static_cast<float>(std::atan(std::tan(renderer.GetFov() / 2.0) * 48 / 64));
    };
    renderer.SetTilt(1.0f);
    EXPECT_NEAR(renderer.GetTilt() + halfVertical(), hardMax, 1e-6);
    renderer.SetTilt(-1.0f);
    EXPECT_NEAR(renderer.GetTilt() - halfVertical(), -hardMax, 1e-6);
    renderer.SetTilt(1.0f);
    const float before = renderer.GetTilt();
    renderer.SetFov(60 * kDegree);
    EXPECT_LT(renderer.GetTilt(), before);
    EXPECT_NEAR(renderer.GetTilt() + halfVertical(), hardMax, 1e-6);
    // A fov whose vertical extent exceeds the image is reduced to the full height.
    renderer.SetFov(kPi);
    EXPECT_NEAR(renderer.GetFov(), 2 * std::atan(std::tan(hardMax) * 64.0 / 48.0), 1e-6);
    EXPECT_NEAR(renderer.GetTilt(), 0.0f, 1e-6);
    // The top row of the centre column is then the image's top row.
    renderer.Invalidate();
    ASSERT_EQ(renderer.Render(), 1);
    EXPECT_NEAR(output.GetPixel(32, 0) >> 8 & 0xFF, 63, 1);
    EXPECT_NEAR(output.GetPixel(32, 47) >> 8 & 0xFF, 0, 1);
}

// A tall panorama shown after a wide one can zoom out fully: the fov limit follows the scene.
TEST(CylinderLimits, HardMaxFovFollowsEachScene) {
    Bitmap output(64, 48);
    CCylinderRenderer reused;
    reused.SetScene(SceneWithImage(CViewerScene::kCylindrical, reference::CoordinateImage(256, 16),
                                   "\\wide.jpg"));
    reused.SetOutput(&output);
    reused.SetScene(SceneWithImage(CViewerScene::kCylindrical, reference::CoordinateImage(128, 128),
                                   "\\tall.jpg"));
    reused.SetOutput(&output);
    CCylinderRenderer fresh;
    fresh.SetScene(SceneWithImage(CViewerScene::kCylindrical, reference::CoordinateImage(128, 128),
                                  "\\tall.jpg"));
    fresh.SetOutput(&output);
    EXPECT_EQ(reused.GetHardMaxFov(), fresh.GetHardMaxFov());
    reused.SetFov(kPi);
    fresh.SetFov(kPi);
    EXPECT_EQ(reused.GetFov(), fresh.GetFov());
    EXPECT_GT(reused.GetFov(), 90 * kDegree);
}

struct SphereExtentCase {
    const char* name;
    int width;
    int height;
    float verticalExtent;
    bool full;
};

class SphereExtent : public ::testing::TestWithParam<SphereExtentCase> {};

TEST_P(SphereExtent, FromTheImageShape) {
    const SphereExtentCase& c = GetParam();
    CSphereRenderer renderer;
    Bitmap output(40, 30);
    renderer.SetScene(SceneWithImage(CViewerScene::kSpherical, Bitmap(c.width, c.height)));
    renderer.SetOutput(&output);
    EXPECT_FLOAT_EQ(renderer.GetVerticalExtent(), c.verticalExtent);
    EXPECT_EQ(renderer.IsFullSphere(), c.full);
    EXPECT_FLOAT_EQ(renderer.GetHardMaxTilt(), c.verticalExtent / 2);
    EXPECT_FLOAT_EQ(renderer.GetHardMaxFov(), c.verticalExtent);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SphereExtent,
    ::testing::Values(SphereExtentCase{"two_to_one", 400, 200, kPi, true},
                      SphereExtentCase{"four_to_one", 400, 100, kPi / 2, false},
                      SphereExtentCase{"square_is_capped", 100, 100, kPi, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SphereLimits, FullSphereTiltsToThePole) {
    CSphereRenderer renderer;
    Bitmap output(40, 30);
    renderer.SetScene(SceneWithImage(CViewerScene::kSpherical, Bitmap(400, 200)));
    renderer.SetOutput(&output);
    renderer.SetFov(100 * kDegree);
    renderer.SetTilt(kPi / 2);
    EXPECT_FLOAT_EQ(renderer.GetTilt(), kPi / 2);
}

TEST(SphereLimits, PartialSphereKeepsTheViewInside) {
    CSphereRenderer renderer;
    Bitmap output(40, 30);
    renderer.SetScene(SceneWithImage(CViewerScene::kSpherical, Bitmap(400, 100)));
    renderer.SetOutput(&output);
    renderer.SetFov(60 * kDegree);
    renderer.SetTilt(1.0f);
    const double halfVertical = std::atan(std::tan(renderer.GetFov() / 2.0) * 30 / 40);
    EXPECT_NEAR(renderer.GetTilt() + halfVertical, kPi / 4, 1e-6);
    // Zooming out stops at the vertical extent, and the tilt is re-applied for the new view.
    renderer.SetFov(kPi);
    EXPECT_FLOAT_EQ(renderer.GetFov(), kPi / 2);
    const double wider = std::atan(std::tan(renderer.GetFov() / 2.0) * 30 / 40);
    EXPECT_NEAR(renderer.GetTilt() + wider, kPi / 4, 1e-6);
}

TEST(SphereLimits, FovClampedToTenDegreesAtLeast) {
    CSphereRenderer renderer;
    Bitmap output(40, 30);
    renderer.SetScene(SceneWithImage(CViewerScene::kSpherical, Bitmap(400, 200)));
    renderer.SetOutput(&output);
    renderer.SetFov(0.01f);
    EXPECT_EQ(renderer.GetFov(), 0.17453294f);
}

TEST(Hotspots, InFrontLandAtTheirPlaceAndBehindOffTheBitmap) {
    for (reference::Kind kind : {reference::Kind::Sphere, reference::Kind::Cylinder}) {
        auto scene =
            SceneWithImage(SceneKindOf(kind), Bitmap(256, 128, platform::gfx::Rgb(0, 0, 255)));
        scene->SetHotspots({{128, 64, "ahead"}, {0, 64, "behind"}});
        auto renderer = MakeRenderer(kind);
        Bitmap output(64, 48);
        renderer->SetScene(std::move(scene));
        renderer->SetOutput(&output);
        renderer->SetPan(kPi);
        renderer->SetTilt(0.0f);
        renderer->SetFov(60 * kDegree);
        ASSERT_EQ(renderer->Render(), 1);
        ASSERT_EQ(renderer->GetHotspotPositions().size(), 2u);
        EXPECT_EQ(renderer->GetHotspotPositions()[0], (platform::gfx::Point{32, 24}));
        EXPECT_EQ(renderer->GetHotspotPositions()[1], (platform::gfx::Point{74, 58}));
        // The mark of the hotspot ahead: red outline on the circle, white inside.
        EXPECT_EQ(output.GetPixel(32 - 10, 24), platform::gfx::Rgb(255, 0, 0));
        EXPECT_EQ(output.GetPixel(32, 24), platform::gfx::Rgb(255, 255, 255));
    }
}

// Byte c of pixel (i, j), j in memory order.
std::uint8_t& Ref(Bitmap& bitmap, int i, int j, int c) {
    return bitmap.Bits()[j * bitmap.Stride() + 3 * i + c];
}
int At(const Bitmap& bitmap, int i, int j, int c) {
    return bitmap.Bits()[j * bitmap.Stride() + 3 * i + c];
}

// A picture without edges, so that a sample a hair away from another reads nearly the same:
// blue and red go round with the azimuth, green climbs with the row.
Bitmap SmoothPanorama(int width, int height) {
    Bitmap picture(width, height);
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const double a = kTwoPi * i / width;
            Ref(picture, i, j, 0) = static_cast<std::uint8_t>(128 + 100 * std::sin(a));
            Ref(picture, i, j, 1) = static_cast<std::uint8_t>(20 + 200.0 * j / height);
            Ref(picture, i, j, 2) = static_cast<std::uint8_t>(128 + 100 * std::cos(2 * a));
        }
    }
    return picture;
}

struct LevelCase {
    const char* name;
    reference::Kind kind;
    Size picture;
    Size output;
    float fovDegrees;
    int level;
};

// Sphere 1024 x 512: 163 columns and 163 rows a radian. Cylinder 1024 x 256: 163 of each. The
// spread is that of the view's side edges: R f / (f^2 + x^2) columns an output pixel, x half the
// width, fewer than the rows there.
const LevelCase kLevelCases[] = {
    // f = 16.5: 4.9 source columns an output pixel at the sides (9.9 at the centre), 1.2 on
    // level 2.
    {"thumbnail", reference::Kind::Sphere, {1024, 512}, {33, 33}, 90, 2},
    // f = 61.6: 2.5, so level 1.
    {"zoomed_thumbnail", reference::Kind::Sphere, {1024, 512}, {33, 33}, 30, 1},
    // f = 160: half a pixel already.
    {"window", reference::Kind::Sphere, {1024, 512}, {320, 240}, 90, 0},
    // f = 28.6: 4.3, so level 2.
    {"cylinder_thumbnail", reference::Kind::Cylinder, {1024, 256}, {33, 33}, 60, 2},
    // f = 0.58: 71, would ask for level 6 of a picture with five.
    {"deepest_held", reference::Kind::Sphere, {1024, 512}, {2, 2}, 120, 5},
};

class ReducedSampling : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ReducedSampling, TakesTheSmallestReductionWithAPixelForEachOutputPixelAtTheSides) {
    const LevelCase& c = GetParam();
    const Bitmap picture(c.picture.width, c.picture.height);
    Rig rig(c.kind, picture, c.output.width, c.output.height, true);
    ASSERT_EQ(rig.Show(kPi, 0.0f, c.fovDegrees * kDegree), 1);
    EXPECT_EQ(rig.renderer->GetSampledLevel(), c.level);
    Rig plain(c.kind, picture, c.output.width, c.output.height, false);
    ASSERT_EQ(plain.Show(kPi, 0.0f, c.fovDegrees * kDegree), 1);
    EXPECT_EQ(plain.renderer->GetSampledLevel(), 0);
}

INSTANTIATE_TEST_SUITE_P(Views, ReducedSampling, ::testing::ValuesIn(kLevelCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ModelCase {
    const char* name;
    reference::Kind kind;
    int sourceWidth;
    int sourceHeight;
    float pan;
    float tilt;
    float fovDegrees;
    int level;
};

// 33 x 33 views of the smooth picture above.
const ModelCase kModelCases[] = {
    {"sphere_level_1", reference::Kind::Sphere, 512, 256, 2.0f, 0.3f, 90, 1},
    {"sphere_level_2_across_the_seam", reference::Kind::Sphere, 1024, 512, 0.1f, -0.6f, 120, 2},
    {"odd_sphere", reference::Kind::Sphere, 1003, 501, 4.0f, 0.0f, 120, 2},
    {"cylinder_level_1", reference::Kind::Cylinder, 512, 128, 5.0f, 0.1f, 60, 1},
};

// The position the picture's warp samples, moved onto the reduction: pixel centres match.
reference::Position OnReduction(reference::Position p, const Bitmap& picture, const Bitmap& level) {
    const float columns = static_cast<float>(level.Width()) / static_cast<float>(picture.Width());
    const float rows = static_cast<float>(level.Height()) / static_cast<float>(picture.Height());
    float sx = (p.sx + 0.5f) * columns - 0.5f;
    if (sx < 0.0f) sx += static_cast<float>(level.Width());
    return {sx, (p.sy + 0.5f) * rows - 0.5f};
}

// Counts the bytes farther than `tolerance` from the model sampled on that level, after the
// view `pan`; describes the first.
int Mismatches(const Rig& rig, const ModelCase& c, float pan, int tolerance, std::string& first) {
    const reference::View view{c.kind,
                               c.sourceWidth,
                               c.sourceHeight,
                               rig.output.Width(),
                               rig.output.Height(),
                               pan,
                               rig.renderer->GetTilt(),
                               rig.renderer->GetFov()};
    const reference::Setup setup = reference::MakeSetup(view);
    const Bitmap& level = rig.Reductions().GetLevel(c.level).pixels;
    int mismatches = 0;
    for (int y = 0; y < rig.output.Height(); ++y) {
        for (int x = 0; x < rig.output.Width(); ++x) {
            std::uint8_t expected[3];
            reference::Sample(level,
                              OnReduction(reference::Project(view, setup, x, y), rig.source, level),
                              expected);
            for (int b = 0; b < 3; ++b) {
                const int got = At(rig.output, x, y, b);
                if (std::abs(got - expected[b]) <= tolerance) continue;
                if (mismatches++ == 0) {
                    std::ostringstream text;
                    text << "x " << x << " row " << y << " byte " << b << ": " << got << " vs "
                         << int(expected[b]);
                    first = text.str();
                }
            }
        }
    }
    return mismatches;
}

class ReducedWarp : public ::testing::TestWithParam<ModelCase> {};

// Every pixel is the picture's projection sampled on the reduction at the matching place, and a
// pan-only change moves the positions by the reduction's own columns.
TEST_P(ReducedWarp, SamplesTheReductionWhereThePictureWouldBeSampled) {
    const ModelCase& c = GetParam();
    Rig rig(c.kind, SmoothPanorama(c.sourceWidth, c.sourceHeight), 33, 33, true);
    ASSERT_EQ(rig.Show(c.pan, c.tilt, c.fovDegrees * kDegree), 1);
    ASSERT_EQ(rig.renderer->GetSampledLevel(), c.level);
    std::string first;
    EXPECT_EQ(Mismatches(rig, c, rig.renderer->GetPan(), 1, first), 0) << first;

    const float shifted = c.pan + 1.3f;
    rig.renderer->SetPan(shifted);
    ASSERT_EQ(rig.renderer->Render(), 1);
    EXPECT_EQ(Mismatches(rig, c, rig.renderer->GetPan(), 2, first), 0)
        << "after the pan shift: " << first;
}

INSTANTIATE_TEST_SUITE_P(Views, ReducedWarp, ::testing::ValuesIn(kModelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture whose detail runs across the columns at periods of 16 to 120 source pixels and
// changes slowly down the rows: a thumbnail resolves it at a wide view's sides, where a
// reduction chosen for the centre would blur it, and aliases little of it anywhere.
Bitmap DetailedPanorama(int width, int height) {
    constexpr int kWaves = 6;
    const double periods[kWaves] = {16.0, 24.0, 36.0, 54.0, 80.0, 120.0};
    // Each wave is a product of a column and a row term, tabled once per channel.
    std::vector<double> across(static_cast<std::size_t>(width) * 3 * kWaves);
    std::vector<double> down(static_cast<std::size_t>(height) * 3 * kWaves);
    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < kWaves; ++k) {
            const std::size_t wave = static_cast<std::size_t>(c * kWaves + k);
            for (int i = 0; i < width; ++i)
                across[wave * width + i] =
                    20 * std::sin(kTwoPi * (i / periods[k] + (c + 1) * 0.37 * k));
            for (int j = 0; j < height; ++j)
                down[wave * height + j] =
                    std::cos(kTwoPi * (j / (periods[k] * (8.0 + 2.0 * c)) + 0.21 * k));
        }
    }
    Bitmap picture(width, height);
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            for (int c = 0; c < 3; ++c) {
                double value = 128;
                for (int k = 0; k < kWaves; ++k) {
                    const std::size_t wave = static_cast<std::size_t>(c * kWaves + k);
                    value += across[wave * width + i] * down[wave * height + j];
                }
                Ref(picture, i, j, c) = static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0));
            }
        }
    }
    return picture;
}

// The view as it truly looks: drawn from the picture at four times the size and averaged over
// each output pixel's 4 x 4 samples.
Bitmap TrueView(reference::Kind kind, const Bitmap& picture, Size output, float tilt, float fov) {
    constexpr int kFactor = 4;
    Rig fine(kind, picture, output.width * kFactor, output.height * kFactor, false);
    EXPECT_EQ(fine.Show(1.0f, tilt, fov), 1);
    Bitmap view(output.width, output.height);
    for (int y = 0; y < output.height; ++y) {
        for (int x = 0; x < output.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < kFactor; ++dy) {
                    for (int dx = 0; dx < kFactor; ++dx)
                        sum += At(fine.output, x * kFactor + dx, y * kFactor + dy, c);
                }
                Ref(view, x, y, c) = static_cast<std::uint8_t>((sum + 8) / 16);
            }
        }
    }
    return view;
}

// The peak signal-to-noise ratio of a against b over the columns [from, to).
double Psnr(const Bitmap& a, const Bitmap& b, int from, int to) {
    double squares = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = from; x < to; ++x) {
            for (int c = 0; c < 3; ++c) {
                const double d = At(a, x, y, c) - At(b, x, y, c);
                squares += d * d;
            }
        }
    }
    const double mean = squares / (3.0 * (to - from) * a.Height());
    return mean > 0 ? 10 * std::log10(255.0 * 255.0 / mean) : 99.0;
}

struct SharpnessCase {
    const char* name;
    reference::Kind kind;
    Size picture;
    Size output;
    float tilt;
    float fovDegrees;
};

const SharpnessCase kSharpnessCases[] = {
    {"sphere_45", reference::Kind::Sphere, {2048, 1024}, {96, 72}, 0.0f, 45},
    {"sphere_90", reference::Kind::Sphere, {2048, 1024}, {96, 72}, 0.2f, 90},
    {"sphere_120", reference::Kind::Sphere, {2048, 1024}, {96, 72}, -0.2f, 120},
    {"cylinder_45", reference::Kind::Cylinder, {2048, 512}, {96, 72}, 0.0f, 45},
    {"cylinder_90", reference::Kind::Cylinder, {2048, 512}, {96, 72}, 0.0f, 90},
    {"cylinder_120", reference::Kind::Cylinder, {2048, 512}, {96, 48}, 0.0f, 120},
};

class ReducedSharpness : public ::testing::TestWithParam<SharpnessCase> {};

// Drawn from the reductions, a view is nowhere worse than drawn from the picture itself: its
// distance from the true view is no larger, its sides included.
TEST_P(ReducedSharpness, NoViewIsWorseThanDrawnFromThePicture) {
    const SharpnessCase& c = GetParam();
    const Bitmap picture = DetailedPanorama(c.picture.width, c.picture.height);
    const float fov = c.fovDegrees * kDegree;
    Rig reduced(c.kind, picture, c.output.width, c.output.height, true);
    ASSERT_EQ(reduced.Show(1.0f, c.tilt, fov), 1);
    Rig plain(c.kind, picture, c.output.width, c.output.height, false);
    ASSERT_EQ(plain.Show(1.0f, c.tilt, fov), 1);
    ASSERT_EQ(reduced.renderer->GetFov(), plain.renderer->GetFov());
    const Bitmap truth = TrueView(c.kind, picture, c.output, c.tilt, plain.renderer->GetFov());
    // The whole view, then its sides alone (a sixth of the width each), where a reduction
    // chosen for the centre would be too coarse.
    const int width = c.output.width;
    for (const auto& [from, to] :
         {std::pair{0, width}, std::pair{0, width / 6}, std::pair{width - width / 6, width}}) {
        const double fromReductions = Psnr(reduced.output, truth, from, to);
        const double fromPicture = Psnr(plain.output, truth, from, to);
        EXPECT_GE(fromReductions, fromPicture)
            << "columns " << from << " to " << to << ", level "
            << reduced.renderer->GetSampledLevel() << ": " << fromReductions << " dB against "
            << fromPicture << " dB";
    }
}

INSTANTIATE_TEST_SUITE_P(Views, ReducedSharpness, ::testing::ValuesIn(kSharpnessCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the reductions are for: fine detail far below a thumbnail's pixel shows as its mean,
// where single samples of the picture scatter between the extremes.
TEST(ReducedWarp, DetailFinerThanAnOutputPixelShowsAsItsMean) {
    Bitmap stripes(1024, 512);
    for (int j = 0; j < 512; ++j) {
        for (int i = 0; i < 1024; ++i) {
            const std::uint8_t value = (i + j) % 2 == 0 ? 0 : 255;
            for (int c = 0; c < 3; ++c) Ref(stripes, i, j, c) = value;
        }
    }
    auto spread = [&](bool reduced) {
        Rig rig(reference::Kind::Sphere, stripes, 33, 33, reduced);
        EXPECT_EQ(rig.Show(1.0f, 0.2f, 90 * kDegree), 1);
        int lowest = 255;
        int highest = 0;
        for (int y = 0; y < 33; ++y) {
            for (int x = 0; x < 33; ++x) {
                lowest = std::min(lowest, At(rig.output, x, y, 1));
                highest = std::max(highest, At(rig.output, x, y, 1));
            }
        }
        return std::make_pair(lowest, highest);
    };
    const auto reduced = spread(true);
    EXPECT_GE(reduced.first, 120);
    EXPECT_LE(reduced.second, 135);
    const auto single = spread(false);
    EXPECT_GT(single.second - single.first, 100);
}

}  // namespace
