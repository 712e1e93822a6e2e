/*
 * Checks how the flat renderer places an image in its output and when it draws. Pan and tilt name
 * the image point at the centre of the view, and the field of view is the number of image pixels
 * that the output's width spans. The tests hand over a scene and an output bitmap, move the view,
 * and then compare the clamped values, the placement (source rectangle first, destination second),
 * the result of Render or single pixels. Render reports 1 after drawing and 0 when it had nothing
 * to do.
 */
#include "tests/viewer/RendererTestSupport.h"
#include "viewer/CFlatRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using platform::gfx::Bitmap;
using platform::gfx::Rgb;
using Placement = CFlatRenderer::Placement;

// One solid colour, so that a single pixel tells image from background.
constexpr platform::gfx::Color kImage = Rgb(0, 0, 255);

// A flat scene whose limits do not restrict the view.
std::unique_ptr<CViewerScene> FlatScene(int width, int height, float pan, float tilt, float fov) {
    auto scene = testsupport::SceneWithImage(CViewerScene::kFlat, Bitmap(width, height, kImage),
                                             "\\flat.png");
    scene->SetPan(pan);
    scene->SetTilt(tilt);
    scene->SetFov(fov);
    // Pan, tilt and fov get bounds far wider than the test images, which leaves the renderer's own
    // limits to decide.
    scene->SetMinPan(0);
    scene->SetMaxPan(100000);
    scene->SetMinTilt(0);
    scene->SetMaxTilt(100000);
    scene->SetMinFov(1);
    scene->SetMaxFov(100000);
    return scene;
}

// A renderer with its scene and output connected, the view starting at the image's centre. The
// renderer is given the address of the output member, so both must stay in place together.
struct FlatRig {
    CFlatRenderer renderer;
    Bitmap output;

    FlatRig(int imageWidth, int imageHeight, int width, int height, float fov)
        : output(width, height) {
        renderer.SetScene(
            FlatScene(imageWidth, imageHeight, imageWidth / 2.0f, imageHeight / 2.0f, fov));
        renderer.SetOutput(&output);
    }
};

TEST(FlatRenderer, SmallImageAtNaturalSizeIsCentred) {
    FlatRig rig(400, 300, 800, 600, 100000);
    // The fov of 100000 is cut to 800, the output's width, which shows one image pixel per output
    // pixel. The 400 x 300 image then leaves margins of (800 - 400) / 2 = 200 and (600 - 300) / 2
    // = 150.
    EXPECT_EQ(rig.renderer.GetHardMaxFov(), 800.0f);
    EXPECT_EQ(rig.renderer.GetFov(), 800.0f);
    EXPECT_EQ(rig.renderer.GetPlacement(), (Placement{0, 0, 400, 300, 200, 150, 400, 300}));
    ASSERT_EQ(rig.renderer.Render(), 1);
    EXPECT_EQ(rig.output.GetPixel(200, 150), kImage);
    // The last image pixel is 200 + 400 - 1 = 599 across and 150 + 300 - 1 = 449 down; the checks
    // after it step just outside.
    EXPECT_EQ(rig.output.GetPixel(599, 449), kImage);
    EXPECT_EQ(rig.output.GetPixel(199, 150), CFlatRenderer::kBackground);
    EXPECT_EQ(rig.output.GetPixel(600, 449), CFlatRenderer::kBackground);
    EXPECT_EQ(rig.output.GetPixel(200, 450), CFlatRenderer::kBackground);
}

TEST(FlatRenderer, WideImageFillsTheWidthAndForcesTheCentre) {
    FlatRig rig(2000, 500, 800, 600, 2000);
    EXPECT_EQ(rig.renderer.GetHardMaxFov(), 2000.0f);
    rig.renderer.SetPan(300);
    rig.renderer.SetTilt(10);
    // 2000 image pixels on 800 give a scale of 0.4, so the height is 500 * 0.4 = 200 with (600 -
    // 200) / 2 = 200 above it. With the whole image in view there is nowhere to pan, so 300 and 10
    // return to the centre, 1000 and 250.
    EXPECT_EQ(rig.renderer.GetPlacement(), (Placement{0, 0, 2000, 500, 0, 200, 800, 200}));
    EXPECT_EQ(rig.renderer.GetPan(), 1000.0f);
    EXPECT_EQ(rig.renderer.GetTilt(), 250.0f);
}

struct FlatPanCase {
    const char* name;
    float pan;
    float tilt;
    float expectedPan;
    float expectedTilt;
};

class FlatZoomedIn : public ::testing::TestWithParam<FlatPanCase> {};

TEST_P(FlatZoomedIn, PanAndTiltStayInsideTheImage) {
    const FlatPanCase& c = GetParam();
    // A fov of 200 on 800 pixels magnifies four times, so 200 x 150 image pixels are visible. Half
    // of that must fit on each side of the centre, which keeps pan within 100 to 1900 and tilt
    // within 75 to 425.
    FlatRig rig(2000, 500, 800, 600, 200);
    rig.renderer.SetPan(c.pan);
    rig.renderer.SetTilt(c.tilt);
    EXPECT_EQ(rig.renderer.GetPan(), c.expectedPan);
    EXPECT_EQ(rig.renderer.GetTilt(), c.expectedTilt);
    const Placement& p = rig.renderer.GetPlacement();
    EXPECT_EQ(p.sourceWidth, 200);
    EXPECT_EQ(p.sourceHeight, 150);
    EXPECT_EQ(p.sourceX, static_cast<int>(c.expectedPan) - 100);
    EXPECT_EQ(p.sourceY, static_cast<int>(c.expectedTilt) - 75);
    // The source fields were checked above, so they are zeroed here to compare the destination
    // alone: the full output.
    EXPECT_EQ((Placement{0, 0, 0, 0, p.destX, p.destY, p.destWidth, p.destHeight}),
              (Placement{0, 0, 0, 0, 0, 0, 800, 600}));
}

INSTANTIATE_TEST_SUITE_P(Pans, FlatZoomedIn,
                         ::testing::Values(FlatPanCase{"inside", 700, 300, 700, 300},
                                           FlatPanCase{"left_edge", 20, 300, 100, 300},
                                           FlatPanCase{"right_edge", 1990, 300, 1900, 300},
                                           FlatPanCase{"top_edge", 700, 5, 700, 75},
                                           FlatPanCase{"bottom_edge", 700, 490, 700, 425}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlatRenderer, LimitsAndFovRules) {
    FlatRig rig(2000, 500, 800, 600, 200);
    EXPECT_EQ(rig.renderer.GetHardMinFov(), 88.0f);
    // The fraction is dropped before use, so 250.7 becomes 250; values beyond the hard limits are
    // moved to the nearer one.
    rig.renderer.SetFov(250.7f);
    EXPECT_EQ(rig.renderer.GetFov(), 250.0f);
    rig.renderer.SetFov(10);
    EXPECT_EQ(rig.renderer.GetFov(), 88.0f);
    rig.renderer.SetFov(5000);
    EXPECT_EQ(rig.renderer.GetFov(), 2000.0f);
}

// The flat scene's pan limits get pi added like a panorama's, so a minimum of 0 pixels holds at
// 3; that is how the viewer has always behaved.
TEST(FlatRenderer, PanLimitsCarryTheSceneOffset) {
    auto scene = FlatScene(2000, 500, 1000, 250, 200);
    scene->SetMinPan(0);
    scene->SetMaxPan(1500);
    CFlatRenderer renderer;
    Bitmap output(80, 60);
    renderer.SetScene(std::move(scene));
    renderer.SetOutput(&output);
    // Pi is added to both limits and the fraction falls away: 0 + 3.14 reads 3 and 1500 + 3.14
    // reads 1503.
    EXPECT_EQ(renderer.GetMinPanLimit(), 3);
    EXPECT_EQ(renderer.GetMaxPanLimit(), 1503);
    renderer.SetPanRange(100, 3000);  // swapped and cut to the image
    EXPECT_EQ(renderer.GetMinPanLimit(), 100);
    EXPECT_EQ(renderer.GetMaxPanLimit(), 2000);
}

TEST(FlatRenderer, RendersOnWholePixelChanges) {
    FlatRig rig(2000, 500, 80, 60, 200);
    EXPECT_EQ(rig.renderer.Render(), 1);
    // Nothing changed since the last drawing, so the output is left alone.
    EXPECT_EQ(rig.renderer.Render(), 0);
    rig.renderer.SetPan(rig.renderer.GetPan() + 0.5f);
    EXPECT_EQ(rig.renderer.Render(), 0) << "half a pixel";
    // The second half step makes a whole pixel with the first, so the shift is measured from the
    // last drawn position and not from the last call.
    rig.renderer.SetPan(rig.renderer.GetPan() + 0.5f);
    EXPECT_EQ(rig.renderer.Render(), 1) << "a whole pixel since the last drawing";
    rig.renderer.SetFov(201);
    EXPECT_EQ(rig.renderer.Render(), 1);
    rig.renderer.Invalidate();
    EXPECT_EQ(rig.renderer.Render(), 1);
    // After a release even an invalidated view is not drawn by Render, whereas RenderFull still
    // succeeds.
    rig.renderer.ReleaseResources();
    rig.renderer.Invalidate();
    EXPECT_EQ(rig.renderer.Render(), 0);
    EXPECT_EQ(rig.renderer.RenderFull(), 1);
}

TEST(FlatRenderer, HotspotsFollowThePlacement) {
    auto scene = FlatScene(400, 300, 200, 150, 100000);
    scene->SetHotspots({{10, 20, "door"}});
    CFlatRenderer renderer;
    Bitmap output(800, 600);
    renderer.SetScene(std::move(scene));
    renderer.SetOutput(&output);
    ASSERT_EQ(renderer.Render(), 1);
    ASSERT_EQ(renderer.GetHotspotPositions().size(), 1u);
    // At natural size the image starts at (200, 150), so the hotspot at (10, 20) lands on (210,
    // 170). The pixel checked next lies ten to the left of that point.
    EXPECT_EQ(renderer.GetHotspotPositions()[0], (platform::gfx::Point{210, 170}));
    EXPECT_EQ(output.GetPixel(200, 170), Rgb(255, 0, 0)) << "the mark's outline";
}

// A zero field of view (a tiny viewer whose least fov is 0) draws nothing instead of dividing
// by zero.
TEST(FlatRenderer, ZeroFovDrawsNothing) {
    auto scene = FlatScene(400, 300, 200, 150, 0);
    scene->SetMinFov(0);
    CFlatRenderer renderer;
    // Filled with a colour that is neither image nor background, so that any drawing, even a plain
    // clear, would show.
    Bitmap output(8, 6, Rgb(1, 2, 3));
    renderer.SetScene(std::move(scene));
    renderer.SetOutput(&output);
    EXPECT_EQ(renderer.GetFov(), 0.0f);
    EXPECT_EQ(renderer.Render(), 0);
    // RenderFull reports 1 here although the bitmap stays as it was, so its result does not prove
    // that pixels changed.
    EXPECT_EQ(renderer.RenderFull(), 1);
    EXPECT_EQ(output, Bitmap(8, 6, Rgb(1, 2, 3)));
}

TEST(FlatRenderer, EmptyOutputDrawsNothing) {
    CFlatRenderer renderer;
    // A default bitmap has no area; the null output further down must be tolerated just the same.
    Bitmap output;
    renderer.SetScene(FlatScene(400, 300, 200, 150, 300));
    renderer.SetOutput(&output);
    EXPECT_EQ(renderer.Render(), 0);
    renderer.SetOutput(nullptr);
    EXPECT_EQ(renderer.Render(), 0);
}

// Viewer and image sizes with the fov expected at the start. Option 0 fits the whole image, option
// 1 shows it at natural size.
struct FitCase {
    const char* name;
    int viewerWidth;
    int viewerHeight;
    int imageWidth;
    int imageHeight;
    int option;
    float expected;
};

class FlatFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(FlatFit, ChoosesTheInitialFov) {
    const FitCase& c = GetParam();
    EXPECT_EQ(
        CFlatRenderer::FitFov(c.viewerWidth, c.viewerHeight, c.imageWidth, c.imageHeight, c.option),
        c.expected);
}

// The tall 300 x 600 image fills the height at scale 1, so 800 image pixels span the width. The
// 400 x 300 one needs 300 * 800 / 600 = 400. A height of zero on either side gives 0 rather than a
// division by zero.
INSTANTIATE_TEST_SUITE_P(
    Fits, FlatFit,
    ::testing::Values(FitCase{"wide_image_whole_width", 800, 600, 2000, 500, 0, 2000},
                      FitCase{"tall_image_whole_height", 800, 600, 300, 600, 0, 800},
                      FitCase{"same_aspect_whole_height", 800, 600, 400, 300, 0, 400},
                      FitCase{"one_to_one", 800, 600, 2000, 500, 1, 800},
                      FitCase{"zero_viewer_height", 800, 0, 2000, 500, 0, 0},
                      FitCase{"zero_image_height", 800, 600, 2000, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
