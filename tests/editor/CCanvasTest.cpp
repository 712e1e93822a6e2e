// The canvas without its window: background state and the snapshot at its window's size.

#include "editor/CCanvas.h"

#include "editor/CHeadlessCanvasWnd.h"
#include "model/CFigureList.h"
#include "model/figure/CElement.h"
#include "platform/fs/Path.h"
#include "platform/gfx/DrawContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

namespace gfx = platform::gfx;

std::string Fixture(const std::string& name) {
    return platform::fs::FromNative(std::string(BV_FIXTURES_DIR) + "/model/" + name);
}

// Gives the pixel tests a figure with a known place and colour: it fills exactly its own rectangle
// with 0x0000FF.
class Block : public CElement {
public:
    Block(int left, int top, int width, int height) { SetRect(left, top, width, height); }
    void Draw(gfx::DrawContext& dc) override { dc.FillRect(GetRect(), 0x0000FF); }
};

class Canvas : public ::testing::Test {
protected:
    void SetUp() override {
        // The canvas gets pointers to the fixture's own members, so a test can resize the window
        // or add figures afterwards and the next snapshot shows it.
        canvas.SetWindow(&window);
        canvas.SetDrawing(&figures);
    }

    CCanvas canvas;
    // Must stay declared after canvas, whose address it takes. The pixel positions in the tests
    // are worked out for 12 x 8.
    CHeadlessCanvasWnd window{&canvas, 12, 8};
    CFigureList figures;
};

TEST_F(Canvas, StartsWhiteWithoutPicture) {
    EXPECT_EQ(canvas.GetBackColor(), 0xFFFFFFu);
    EXPECT_EQ(canvas.GetBackImage(), "");
    EXPECT_FALSE(canvas.GetBackPicture().IsValid());
    EXPECT_FALSE(canvas.IsStretchBackground());
}

TEST_F(Canvas, SnapshotHasTheWindowSizeAndShowsBackgroundAndFigures) {
    canvas.SetBackColor(0x203040);
    // Covers x 2..4 and y 1..3, so (3, 2) is its middle, while the corners (0, 0) and (11, 7) show
    // background.
    figures.Add(std::make_unique<Block>(2, 1, 3, 3));
    const gfx::Bitmap shot = canvas.Snapshot();
    ASSERT_EQ(shot.Width(), 12);
    ASSERT_EQ(shot.Height(), 8);
    EXPECT_EQ(shot.GetPixel(0, 0), 0x203040u);
    EXPECT_EQ(shot.GetPixel(3, 2), 0x0000FFu);
    EXPECT_EQ(shot.GetPixel(11, 7), 0x203040u);

    window.SetWidth(5);
    window.SetHeight(4);
    EXPECT_EQ(canvas.Snapshot().GetSize(), (gfx::Size{5, 4}));
}

TEST_F(Canvas, SnapshotOfAWindowWithoutAreaIsEmpty) {
    // No height, a negative height and no window at all must each give an empty bitmap.
    window.SetHeight(0);
    EXPECT_TRUE(canvas.Snapshot().IsEmpty());
    window.SetHeight(-4);
    EXPECT_TRUE(canvas.Snapshot().IsEmpty());
    canvas.SetWindow(nullptr);
    EXPECT_TRUE(canvas.Snapshot().IsEmpty());
}

TEST_F(Canvas, SettingThePathDoesNotLoadAndLoadingReadsTheFile) {
    canvas.SetBackImage(Fixture("pic_5x3.png"));
    EXPECT_FALSE(canvas.GetBackPicture().IsValid());
    canvas.LoadBackground();
    // Stops the test here on a failed load, since the image is dereferenced below.
    ASSERT_TRUE(canvas.GetBackPicture().IsValid());
    EXPECT_EQ(canvas.GetBackPicture().GetWidth(), 5);

    // A snapshot shows it centred, 1:1.
    const gfx::Color inside = canvas.GetBackPicture().GetImage()->pixels.GetPixel(0, 0);
    // The 5 x 3 picture starts at ((12 - 5) / 2, (8 - 3) / 2) = (3, 2) and ends at (7, 4). The
    // last check needs a fixture whose opposite corners share one colour.
    const gfx::Bitmap shot = canvas.Snapshot();
    EXPECT_EQ(shot.GetPixel(3, 2), inside);
    EXPECT_EQ(shot.GetPixel(2, 2), 0xFFFFFFu);
    EXPECT_EQ(shot.GetPixel(7, 4), inside);
    EXPECT_EQ(shot.GetPixel(8, 4), 0xFFFFFFu);

    // Stretched, the picture also reaches (0, 0), which lay in the white margin before.
    canvas.SetStretchBackground();
    EXPECT_EQ(canvas.Snapshot().GetPixel(0, 0), inside);
}

TEST_F(Canvas, APathThatNamesNoPictureLeavesNone) {
    // A good picture is loaded first, so that the failed load has one to drop.
    canvas.SetBackImage(Fixture("pic_5x3.png"));
    canvas.LoadBackground();
    canvas.SetBackImage(Fixture("not_a_picture.jpg"));
    canvas.LoadBackground();
    EXPECT_FALSE(canvas.GetBackPicture().IsValid());
}

TEST_F(Canvas, ResetGivesWhiteAndNoPicture) {
    // Colour, path and picture all leave their defaults first; otherwise the checks would pass
    // without a reset.
    canvas.SetBackColor(0x123456);
    canvas.SetBackImage(Fixture("pic_5x3.png"));
    canvas.LoadBackground();
    canvas.ResetBackground();
    EXPECT_EQ(canvas.GetBackColor(), 0xFFFFFFu);
    EXPECT_EQ(canvas.GetBackImage(), "");
    EXPECT_FALSE(canvas.GetBackPicture().IsValid());
}

}  // namespace
