/*
 * Drives an image preview pane through a scripted surface and checks which part of the picture it
 * shows as the mouse drags it. Make creates the pane, records the offsets its callback reports and
 * loads a picture; the tests then send mouse events and compare the reports, the pane's own offset
 * and pixels of the last frame. The grid pictures carry coordinates in their colours, so a single
 * pixel is enough to prove an offset. Tests that use the surface pointer must call Make first,
 * because it is null until then.
 */
#include "viewer/CImagePreviewPane.h"

#include "platform/fs/Path.h"
#include "platform/gfx/Bitmap.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using platform::gfx::Point;
using platform::gfx::Rgb;

// Every pixel of the 1000 x 800 grid says where it is.
platform::gfx::Color GridAt(int x, int y) {
    // Blue holds both high parts: x / 256 is at most 3 on this grid, so it never reaches the 16
    // that one step of y / 256 adds. Pixel (700, 600) gives (188, 88, 2 + 16 * 2 = 34).
    return Rgb(x % 256, y % 256, x / 256 + 16 * (y / 256));
}

const std::string kLarge =
    platform::fs::FromNative(bvtest::FixturesDir() + "/viewer/grid_1000x800.png");
// 200 x 100, pixel (x, y) = (x, y, 77).
const std::string kSmall =
    platform::fs::FromNative(bvtest::FixturesDir() + "/platform/images/grid_200x100.png");

class PaneTest : public ::testing::Test {
protected:
    // A 300 x 200 pane showing the picture; the callback's offsets are kept.
    void Make(const std::string& picture) {
        // The rectangle is left, top, right, bottom: 340 - 40 by 230 - 30 gives 300 x 200. A
        // failed ASSERT here returns from Make alone, and the calling test runs on.
        ASSERT_TRUE(pane.Create(nullptr, {40, 30, 340, 230}));
        surface = surfaces.Last();
        pane.SetOffsetCallback([this](int x, int y) { reported.push_back({x, y}); });
        pane.LoadImage(picture);
        ASSERT_TRUE(pane.GetPicture().IsValid()) << picture;
    }

    // Members are destroyed in reverse order, so the pane goes before the surface services it was
    // created on.
    platform::ui::ScriptedSurfaces surfaces;
    platform::ui::ScopedSurfaceServices install{surfaces};
    CImagePreviewPane pane;
    platform::ui::ScriptedSurface* surface = nullptr;
    std::vector<Point> reported;
};

struct DragCase {
    const char* name;
    bool largePicture;
    Point press;
    std::vector<Point> moves;
    // Needs one entry per move, because the test compares the whole list of reports with it.
    std::vector<Point> offsets;  // reported after each move; the last is where the pane stays
};

class PaneDrag : public PaneTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PaneDrag, MovesTheOffsetWithTheMouseWithinThePicture) {
    const DragCase& c = GetParam();
    Make(c.largePicture ? kLarge : kSmall);
    surface->PressLeft(c.press.x, c.press.y);
    for (const Point& move : c.moves) surface->MoveMouse(move.x, move.y, platform::ui::kMkLButton);
    surface->ReleaseLeft(c.moves.back().x, c.moves.back().y);
    // Comparing the whole sequence also catches an extra report from the press or the release.
    EXPECT_EQ(reported, c.offsets);
    const Point offset = c.offsets.back();
    EXPECT_EQ((Point{pane.GetOffsetX(), pane.GetOffsetY()}), offset);

    // The frame shows the picture from the offset: its corners, and for the small picture the
    // background beyond it.
    const platform::gfx::Bitmap& frame = surface->LastFrame();
    ASSERT_EQ(frame.GetSize(), (platform::gfx::Size{300, 200}));
    if (c.largePicture) {
        EXPECT_EQ(frame.GetPixel(0, 0), GridAt(offset.x, offset.y));
        EXPECT_EQ(frame.GetPixel(299, 199), GridAt(offset.x + 299, offset.y + 199));
    } else {
        EXPECT_EQ(frame.GetPixel(0, 0), Rgb(0, 0, 77));
        EXPECT_EQ(frame.GetPixel(199, 99), Rgb(199, 99, 77));
        EXPECT_EQ(frame.GetPixel(200, 50), CImagePreviewPane::kBackground);
        EXPECT_EQ(frame.GetPixel(100, 100), CImagePreviewPane::kBackground);
    }
}

// The offset grows by as much as the mouse goes left or up, and its limit is picture less pane:
// 1000 - 300 = 700 and 800 - 200 = 600. In never_below_zero the move to (160, 130) would give
// (-60, -30) and is held at 0; the next move, to (150, 100), counts from (160, 130) and gives (10,
// 30).
INSTANTIATE_TEST_SUITE_P(
    Rows, PaneDrag,
    ::testing::Values(
        DragCase{"fifty_left_adds_fifty", true, {200, 100}, {{150, 100}}, {{50, 0}}},
        DragCase{"each_move_adds_its_step",
                 true,
                 {200, 100},
                 {{150, 100}, {150, 70}, {120, 60}},
                 {{50, 0}, {50, 30}, {80, 40}}},
        DragCase{"held_at_the_far_corner", true, {250, 150}, {{-1000, -1000}}, {{700, 600}}},
        // The clamp leaves the drag start where the mouse is, so moving back pans at once.
        DragCase{"back_from_the_corner_at_once",
                 true,
                 {250, 150},
                 {{-1000, -1000}, {-990, -995}},
                 {{700, 600}, {690, 595}}},
        DragCase{
            "never_below_zero", true, {100, 100}, {{160, 130}, {150, 100}}, {{0, 0}, {10, 30}}},
        DragCase{"smaller_picture_stays_at_zero",
                 false,
                 {250, 150},
                 {{10, 10}, {290, 190}},
                 {{0, 0}, {0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaneTest, OnlyADragMovesThePicture) {
    Make(kLarge);
    // Moving without a press, and after the release, leaves the offset.
    surface->MoveMouse(10, 10, platform::ui::kMkLButton);
    // The move above carries the button flag but follows no press, so it must not count. The one
    // report expected below is 200 - 180 = 20.
    surface->PressLeft(200, 100);
    EXPECT_TRUE(pane.IsDragging());
    EXPECT_TRUE(surface->HasCapture());
    surface->MoveMouse(180, 100, platform::ui::kMkLButton);
    surface->ReleaseLeft(180, 100);
    EXPECT_FALSE(pane.IsDragging());
    EXPECT_FALSE(surface->HasCapture());
    surface->MoveMouse(0, 0, platform::ui::kMkLButton);
    EXPECT_EQ(reported, (std::vector<Point>{{20, 0}}));
    EXPECT_EQ(pane.GetOffsetX(), 20);
}

TEST_F(PaneTest, SetOffsetShowsThePictureFromThereWithoutReporting) {
    Make(kLarge);
    const int presents = surface->PresentCount();
    pane.SetOffset(321, 123);
    EXPECT_GT(surface->PresentCount(), presents);
    EXPECT_EQ(surface->LastFrame().GetPixel(0, 0), GridAt(321, 123));
    EXPECT_TRUE(reported.empty());
    // A drag goes on from the offset set.
    surface->PressLeft(100, 100);
    // One pixel to the left adds one to the offset that was set: 321 + 1 = 322.
    surface->MoveMouse(99, 100, platform::ui::kMkLButton);
    EXPECT_EQ(reported, (std::vector<Point>{{322, 123}}));
}

TEST_F(PaneTest, APictureThatDoesNotLoadLeavesThePaneBlank) {
    Make(kLarge);
    pane.LoadImage(platform::fs::FromNative(bvtest::FixturesDir() + "/viewer/not_an_image.jpg"));
    const platform::gfx::Bitmap& frame = surface->LastFrame();
    EXPECT_EQ(frame, platform::gfx::Bitmap(300, 200, CImagePreviewPane::kBackground));
    // Nothing to pan.
    surface->PressLeft(200, 100);
    surface->MoveMouse(100, 50, platform::ui::kMkLButton);
    // The drag still reports, but without a picture the offset is held at zero.
    EXPECT_EQ(reported, (std::vector<Point>{{0, 0}}));
}

TEST_F(PaneTest, ResizingUsesTheNewSizeForTheLimits) {
    Make(kLarge);
    pane.SetRect({0, 0, 600, 500});
    EXPECT_EQ(surface->LastFrame().GetSize(), (platform::gfx::Size{600, 500}));
    surface->PressLeft(300, 300);
    // Far beyond the limits, which now follow from the new size: 1000 - 600 = 400 and 800 - 500 =
    // 300. With the old size they would be 700 and 600.
    surface->MoveMouse(-2000, -2000, platform::ui::kMkLButton);
    EXPECT_EQ(reported, (std::vector<Point>{{400, 300}}));
}

TEST_F(PaneTest, NoSurfaceNoPane) {
    surfaces.FailNextCreate();
    EXPECT_FALSE(pane.Create(nullptr, {0, 0, 300, 200}));
    EXPECT_EQ(pane.GetSurface(), nullptr);
    // Both calls run on a pane whose Create failed, and neither may bring a surface into being.
    pane.LoadImage(kLarge);
    pane.SetOffset(5, 5);
    EXPECT_TRUE(surfaces.Surfaces().empty());
}

}  // namespace
