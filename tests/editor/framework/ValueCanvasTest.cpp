// The progress-bar value editor's plain parts: where the waiting picture is drawn, and the one
// figure that is edited whether or not it is selected.
#include "editor/framework/ValueCanvas.h"
#include "tests/editor/support/EditorFakes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::gfx::Rect;

// One row of the table. The rectangle is given as left, top, right, bottom, not as a size. Half
// scale turns 400 x 300 into 200 x 150, and centring that in 300 x 200 leaves 50 on each side and
// 25 above and below, hence 50, 25, 250, 175.
struct PictureCase {
    const char* name;
    platform::gfx::Size window;
    platform::gfx::Size picture;
    float scale;
    Rect drawn;
};

class ValueCanvasPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ValueCanvasPicture, IsDrawnInto) {
    const PictureCase& c = GetParam();
    EXPECT_EQ(ValueCanvasPictureRect(c.window, c.picture, c.scale), c.drawn);
}

// A picture too large at its scale is shrunk by the smaller of the two ratios: 600 x 100 gives 300
// / 600, so it becomes 300 x 50 with 75 above it. A zero dimension stays zero and lands on the
// centre line.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueCanvasPicture,
    ::testing::Values(
        PictureCase{"half_scale_fits", {300, 200}, {400, 300}, 0.5f, {50, 25, 250, 175}},
        // f is 200 / 300 in single precision; 300 x f rounds to 200 exactly.
        PictureCase{"full_scale_is_fitted", {300, 200}, {400, 300}, 1.0f, {17, 0, 283, 200}},
        PictureCase{
            "wide_picture_fitted_to_the_width", {300, 200}, {600, 100}, 1.0f, {0, 75, 300, 125}},
        PictureCase{"exact_fit", {300, 200}, {300, 200}, 1.0f, {0, 0, 300, 200}},
        PictureCase{"no_picture_size", {300, 200}, {0, 0}, 1.0f, {150, 100, 150, 100}},
        PictureCase{
            "flat_picture_never_divides_by_zero", {300, 200}, {600, 0}, 1.0f, {0, 100, 300, 100}},
        PictureCase{"window_of_no_size", {0, 0}, {400, 300}, 1.0f, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The one-figure drawing of the progress-bar editor.
class ValueEditor : public ::testing::Test {
protected:
    void SetUp() override {
        editor.SetDrawing(&drawing);
        editor.SetSurface(&harness.surface);
        editor.SetWindow(&harness.window);
        auto bar = std::make_unique<editortest::TestFigure>("bar", &harness.log);
        bar->SetRect(10, 10, 100, 8);
        drawing.Add(std::move(bar));
        editor.SetTool(&tool);
    }

    // Declared before the editor, whose initialiser takes its context from it.
    editortest::EditorHarness harness;
    CValueCanvasEditor editor{harness.Context()};
    CFigureList drawing;
    CValueSelectionTool tool;
};

// The first apply runs with nothing selected, the second with the bar selected; both must log the
// same entry.
TEST_F(ValueEditor, EditsReachTheBarWhetherOrNotItIsSelected) {
    editor.ApplyProperties();
    editor.Select(drawing.GetFirst());
    editor.ApplyProperties();
    EXPECT_EQ(harness.log, (std::vector<std::string>{"apply bar", "apply bar"}));
}

// Press and release together count as one refill, so three actions leave exactly three entries.
TEST_F(ValueEditor, EveryClickLockOrPasteRefillsTheBarsProperties) {
    editor.OnLButtonDown(300, 300);  // empty canvas
    editor.OnLButtonUp(300, 300);
    editor.OnLock();
    editor.OnPaste(0, 0);
    EXPECT_EQ(harness.log, (std::vector<std::string>{"fill bar", "fill bar", "fill bar"}));
    EXPECT_TRUE(harness.surface.IsLocked()) << "nothing selected: the lock is the surface's";
}

}  // namespace
