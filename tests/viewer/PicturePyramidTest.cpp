#include "tests/viewer/PanoramaReference.h"
#include "tests/viewer/RendererTestSupport.h"
#include "viewer/CCylinderRenderer.h"
#include "viewer/CPicturePyramid.h"
#include "viewer/CSphereRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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

constexpr float kDegree = kPi / 180.0f;

// Byte c of pixel (i, j), j in memory order.
std::uint8_t& Ref(Bitmap& bitmap, int i, int j, int c) {
    return bitmap.Bits()[j * bitmap.Stride() + 3 * i + c];
}
int At(const Bitmap& bitmap, int i, int j, int c) {
    return bitmap.Bits()[j * bitmap.Stride() + 3 * i + c];
}

TEST(PicturePyramid, EachPixelIsTheRoundedMeanOfTheTwoByTwoAboveAndOddEdgesCountTwice) {
    // 3 x 3: the last column and the last row have no partner.
    Bitmap picture(3, 3);
    const int values[3][3] = {{0, 10, 200}, {1, 31, 7}, {255, 254, 100}};  // [row][column]
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            Ref(picture, i, j, 0) = static_cast<std::uint8_t>(values[j][i]);
            Ref(picture, i, j, 1) = static_cast<std::uint8_t>(255 - values[j][i]);
            Ref(picture, i, j, 2) = 9;
        }
    }
    const Bitmap half = CPicturePyramid::Halve(picture);
    ASSERT_EQ(half.GetSize(), (Size{2, 2}));
    // The blue bytes summed over each output pixel's four; green is 255 minus blue throughout.
    struct Case {
        int i, j, sum;
    };
    const Case cases[] = {
        {0, 0, 0 + 10 + 1 + 31},
        {1, 0, 2 * 200 + 2 * 7},
        {0, 1, 2 * 255 + 2 * 254},
        {1, 1, 4 * 100},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(At(half, c.i, c.j, 0), (c.sum + 2) / 4) << c.i << "," << c.j;
        EXPECT_EQ(At(half, c.i, c.j, 1), (4 * 255 - c.sum + 2) / 4) << c.i << "," << c.j;
        EXPECT_EQ(At(half, c.i, c.j, 2), 9);
    }
}

TEST(PicturePyramid, LevelsHalveDownToTheSmallestAllowedSize) {
    struct Case {
        Size picture;
        std::vector<Size> levels;
    };
    const Case cases[] = {
        {{1024, 512}, {{512, 256}, {256, 128}, {128, 64}, {64, 32}, {32, 16}}},
        {{1025, 513}, {{513, 257}, {257, 129}, {129, 65}, {65, 33}, {33, 17}}},
        {{1024, 200}, {{512, 100}, {256, 50}, {128, 25}}},
        {{63, 40}, {{32, 20}}},
        {{62, 40}, {}},
        {{40, 20}, {}},
    };
    for (const Case& c : cases) {
        const CPicturePyramid pyramid(Bitmap(c.picture.width, c.picture.height));
        ASSERT_EQ(pyramid.GetCount(), static_cast<int>(c.levels.size()))
            << c.picture.width << " x " << c.picture.height;
        std::size_t bytes = 0;
        for (int n = 1; n <= pyramid.GetCount(); ++n) {
            const CPicturePyramid::Level& level = pyramid.GetLevel(n);
            EXPECT_EQ(level.pixels.GetSize(), c.levels[static_cast<std::size_t>(n - 1)]);
            ASSERT_EQ(level.rowOffsets.size(), static_cast<std::size_t>(level.pixels.Height()));
            EXPECT_EQ(level.rowOffsets.back(), (level.pixels.Height() - 1) * level.pixels.Stride());
            bytes += level.pixels.ByteSize();
        }
        EXPECT_EQ(pyramid.GetByteSize(), bytes);
    }
}

std::unique_ptr<CPanoramaRenderer> MakeRenderer(reference::Kind kind) {
    if (kind == reference::Kind::Cylinder) return std::make_unique<CCylinderRenderer>();
    return std::make_unique<CSphereRenderer>();
}

int SceneKindOf(reference::Kind kind) {
    return kind == reference::Kind::Cylinder ? CViewerScene::kCylindrical
                                             : CViewerScene::kSpherical;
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

// A renderer drawing a picture that carries its reductions.
struct ReducedRig {
    std::unique_ptr<CPanoramaRenderer> renderer;
    CPicturePyramid reductions;
    Bitmap output;

    ReducedRig(reference::Kind kind, const Bitmap& picture, int w, int h, bool reduced = true)
        : renderer(MakeRenderer(kind)), reductions(picture), output(w, h) {
        renderer->SetScene(reduced ? testsupport::SceneWithReducedImage(SceneKindOf(kind), picture)
                                   : testsupport::SceneWithImage(SceneKindOf(kind), picture));
        renderer->SetOutput(&output);
    }

    void Show(float pan, float tilt, float fov) {
        renderer->SetPan(pan);
        renderer->SetTilt(tilt);
        renderer->SetFov(fov);
        renderer->Invalidate();
        ASSERT_EQ(renderer->Render(), 1);
    }
};

struct LevelCase {
    const char* name;
    reference::Kind kind;
    Size picture;
    Size output;
    float fovDegrees;
    int level;
};

// Sphere 1024 x 512: 163 columns and 163 rows a radian. Cylinder 1024 x 256: 163 of each.
const LevelCase kLevelCases[] = {
    // f = 16.5: 9.9 source pixels an output pixel, 1.2 on level 3.
    {"thumbnail", reference::Kind::Sphere, {1024, 512}, {33, 33}, 90, 3},
    // f = 61.6: 2.6, so level 1.
    {"zoomed_thumbnail", reference::Kind::Sphere, {1024, 512}, {33, 33}, 30, 1},
    // f = 160: about one pixel already.
    {"window", reference::Kind::Sphere, {1024, 512}, {320, 240}, 90, 0},
    // f = 28.6: 5.7, so level 2.
    {"cylinder_thumbnail", reference::Kind::Cylinder, {1024, 256}, {33, 33}, 60, 2},
    // Would ask for level 6 of a picture with five.
    {"deepest_held", reference::Kind::Sphere, {1024, 512}, {4, 4}, 120, 5},
};

class ReducedSampling : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ReducedSampling, TakesTheSmallestReductionWithAPixelForEachOutputPixelAtTheCentre) {
    const LevelCase& c = GetParam();
    const Bitmap picture(c.picture.width, c.picture.height);
    ReducedRig rig(c.kind, picture, c.output.width, c.output.height);
    rig.Show(kPi, 0.0f, c.fovDegrees * kDegree);
    EXPECT_EQ(rig.renderer->GetSampledLevel(), c.level);
    ReducedRig plain(c.kind, picture, c.output.width, c.output.height, false);
    plain.Show(kPi, 0.0f, c.fovDegrees * kDegree);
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
    {"sphere_level_1", reference::Kind::Sphere, 256, 128, 2.0f, 0.3f, 90, 1},
    {"sphere_level_2_across_the_seam", reference::Kind::Sphere, 256, 128, 0.1f, -0.6f, 120, 2},
    {"odd_sphere", reference::Kind::Sphere, 251, 125, 4.0f, 0.0f, 120, 2},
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
int Mismatches(const ReducedRig& rig, const Bitmap& picture, const ModelCase& c, float pan,
               int tolerance, std::string& first) {
    const reference::View view{c.kind,
                               c.sourceWidth,
                               c.sourceHeight,
                               rig.output.Width(),
                               rig.output.Height(),
                               pan,
                               rig.renderer->GetTilt(),
                               rig.renderer->GetFov()};
    const reference::Setup setup = reference::MakeSetup(view);
    const Bitmap& level = rig.reductions.GetLevel(c.level).pixels;
    int mismatches = 0;
    for (int y = 0; y < rig.output.Height(); ++y) {
        for (int x = 0; x < rig.output.Width(); ++x) {
            std::uint8_t expected[3];
            reference::Sample(level, OnReduction(reference::Project(view, setup, x, y), picture, level),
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
    const Bitmap picture = SmoothPanorama(c.sourceWidth, c.sourceHeight);
    ReducedRig rig(c.kind, picture, 33, 33);
    rig.Show(c.pan, c.tilt, c.fovDegrees * kDegree);
    ASSERT_EQ(rig.renderer->GetSampledLevel(), c.level);
    std::string first;
    EXPECT_EQ(Mismatches(rig, picture, c, rig.renderer->GetPan(), 1, first), 0) << first;

    const float shifted = c.pan + 1.3f;
    rig.renderer->SetPan(shifted);
    ASSERT_EQ(rig.renderer->Render(), 1);
    EXPECT_EQ(Mismatches(rig, picture, c, rig.renderer->GetPan(), 2, first), 0)
        << "after the pan shift: " << first;
}

INSTANTIATE_TEST_SUITE_P(Views, ReducedWarp, ::testing::ValuesIn(kModelCases),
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
        ReducedRig rig(reference::Kind::Sphere, stripes, 33, 33, reduced);
        rig.Show(1.0f, 0.2f, 90 * kDegree);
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
