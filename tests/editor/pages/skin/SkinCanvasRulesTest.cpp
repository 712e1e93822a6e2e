// The skin canvas dialog's frame without windows: its scroll ranges and positions, the resize
// drag with its latching modes, the refusals and the scroll-back on a shrink, the resize
// cursors over the frame; and the kind cursors of the skin editor.
#include "editor/framework/CCanvasWnd.h"
#include "editor/pages/skin/CSkinCanvasFrame.h"
#include "editor/pages/skin/CSkinEditor.h"
#include "editor/pages/skin/SkinTools.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/editor/support/EditorFakes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

namespace gfx = platform::gfx;
using Mode = CSkinCanvasFrame::Mode;

// A skin window of the size at (10, 10) in a dialog of 500 x 400, fitted as the dialog does
// after its layout.
struct FrameFixture {
    FrameFixture(int width, int height) : window(nullptr, width, height) {
        window.MoveTo(10, 10, width, height);
        frame.Refit(kDialog);
    }
    static constexpr gfx::Size kDialog{500, 400};
    CCanvasWnd window;
    CSkinCanvasFrame frame{window};
};

struct RefitCase {
    const char* name;
    gfx::Size skin;
    // The positions before the refit, as scrolling left them.
    int hPosition, vPosition;
    gfx::Size ranges, positions;
};

class SkinFrameRefit : public ::testing::TestWithParam<RefitCase> {};

TEST_P(SkinFrameRefit, GivesRangesAndPositionsAndScrollsTheWindowToMatch) {
    const RefitCase& c = GetParam();
    FrameFixture f(c.skin.width, c.skin.height);
    // Scrolled as the bars would: the window moved up and left by the positions.
    f.frame.HorizontalPosition() = c.hPosition;
    f.frame.VerticalPosition() = c.vPosition;
    f.window.ScrollBy(-c.hPosition, -c.vPosition);
    f.frame.Refit(FrameFixture::kDialog);
    EXPECT_EQ((gfx::Size{f.frame.HorizontalRange(), f.frame.VerticalRange()}), c.ranges);
    EXPECT_EQ((gfx::Size{f.frame.HorizontalPosition(), f.frame.VerticalPosition()}), c.positions);
    EXPECT_EQ(f.window.GetLogicalRect().left, 10 - c.positions.width)
        << "the window shows the new position";
    EXPECT_EQ(f.window.GetLogicalRect().top, 10 - c.positions.height);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SkinFrameRefit,
    ::testing::Values(RefitCase{"smaller_than_the_dialog", {400, 300}, 0, 0, {0, 0}, {0, 0}},
                      RefitCase{"larger", {800, 600}, 0, 0, {340, 240}, {0, 0}},
                      // 510 wide in 500 leaves 50: position 100 goes home, then to 49.
                      RefitCase{"beyond_a_shrunk_range", {510, 410}, 100, 100, {50, 50}, {49, 49}},
                      RefitCase{"inside_the_range_goes_home", {510, 410}, 30, 30, {50, 50}, {0, 0}},
                      RefitCase{"range_gone_to_zero", {400, 300}, 20, 20, {0, 0}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// A drag from a press point along moves, with the mode it latched and the size it left.
struct DragCase {
    const char* name;
    gfx::Point press;
    std::vector<gfx::Point> moves;
    Mode mode;
    gfx::Size size;
};

class SkinFrameDrag : public ::testing::TestWithParam<DragCase> {};

// The skin window 400 x 300 at (10, 10): right edge 410, bottom edge 310.
TEST_P(SkinFrameDrag, LatchesTheFirstModeItsTestPasses) {
    const DragCase& c = GetParam();
    FrameFixture f(400, 300);
    f.frame.Press(c.press);
    EXPECT_EQ(f.frame.GetMode(), Mode::None) << "a press latches nothing";
    for (const gfx::Point p : c.moves) EXPECT_TRUE(f.frame.Move(p, false));
    EXPECT_EQ(f.frame.GetMode(), c.mode);
    EXPECT_EQ((gfx::Size{f.window.GetWidth(), f.window.GetHeight()}), c.size);
    f.frame.End();
    EXPECT_FALSE(f.frame.IsDragging());
    EXPECT_EQ(f.frame.GetMode(), Mode::None);
    EXPECT_FALSE(f.frame.Move({c.press.x + 50, c.press.y + 50}, false)) << "no drag after the end";
    EXPECT_EQ((gfx::Size{f.window.GetWidth(), f.window.GetHeight()}), c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SkinFrameDrag,
    ::testing::Values(
        DragCase{"right_edge", {420, 100}, {{430, 100}, {450, 120}}, Mode::RightEdge, {430, 300}},
        // Pressed right of the window, then below its bottom: still only the width changes.
        DragCase{"right_edge_stays_latched_below_the_bottom",
                 {420, 100},
                 {{430, 100}, {440, 350}},
                 Mode::RightEdge,
                 {420, 300}},
        DragCase{"bottom_edge", {100, 320}, {{100, 330}, {500, 340}}, Mode::BottomEdge, {400, 320}},
        DragCase{"corner", {420, 320}, {{430, 335}, {425, 340}}, Mode::Corner, {405, 320}},
        // A move inside the window latches nothing and sizes nothing.
        DragCase{"inside_the_window", {420, 320}, {{300, 200}}, Mode::None, {400, 300}},
        // Shrinking to 10 is refused; the next move is measured from the refused one's point.
        DragCase{"width_of_ten_refused",
                 {420, 100},
                 {{421, 100}, {30, 100}, {40, 100}},
                 Mode::RightEdge,
                 {411, 300}},
        DragCase{"width_of_eleven_taken",
                 {420, 100},
                 {{421, 100}, {31, 100}},
                 Mode::RightEdge,
                 {11, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkinFrame, ALockedWindowIsNotResizedAndAsksForNoRefit) {
    FrameFixture f(400, 300);
    f.frame.Press({420, 100});
    EXPECT_FALSE(f.frame.Move({450, 100}, true));
    EXPECT_EQ(f.window.GetWidth(), 400);
    EXPECT_EQ(f.frame.GetMode(), Mode::None);
    // Unlocked again mid-drag, the move is measured from the last point seen.
    EXPECT_TRUE(f.frame.Move({455, 100}, false));
    EXPECT_EQ(f.window.GetWidth(), 405);
}

TEST(SkinFrame, AShrinkWhileScrolledScrollsBackAsFarAsItShrank) {
    FrameFixture f(800, 600);
    ASSERT_EQ(f.frame.HorizontalRange(), 340);
    f.frame.HorizontalPosition() = 20;
    f.window.ScrollBy(-20, 0);
    const int right = f.window.GetLogicalRect().right;
    f.frame.Press({right + 10, 100});
    f.frame.Move({right + 20, 100}, false);
    EXPECT_EQ(f.window.GetWidth(), 810);
    // Shrinking by 30 at position 20: the view scrolls right by 20 and the position is 0.
    f.frame.Move({right - 10, 100}, false);
    EXPECT_EQ(f.window.GetWidth(), 780);
    EXPECT_EQ(f.frame.HorizontalPosition(), 0);
    EXPECT_EQ(f.window.GetLogicalRect().left, 10);
}

TEST(SkinFrame, TheResizeCursorsNameTheEdgeAPressWouldMove) {
    const gfx::Rect skin{10, 10, 410, 310};
    const gfx::Rect dialog{0, 0, 500, 400};
    constexpr int m = 15;
    using C = CSkinCanvasFrame::FrameCursor;
    const struct {
        gfx::Point at;
        C cursor;
    } rows[] = {
        {{450, 350}, C::Diagonal}, {{450, 100}, C::Horizontal}, {{100, 350}, C::Vertical},
        {{100, 100}, C::None},     {{490, 100}, C::None},       {{100, 390}, C::None},
        {{490, 350}, C::Vertical}, {{450, 390}, C::Horizontal},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CSkinCanvasFrame::CursorAt(row.at, skin, dialog, m), row.cursor)
            << row.at.x << "," << row.at.y;
    }
}

class SkinEditorCursor : public ::testing::Test, public editortest::EditorHarness {
protected:
    void SetUp() override {
        skinEditor.SetDrawing(&drawing);
        skinEditor.SetSurface(&surface);
        skinEditor.SetWindow(&window);
    }
    CSkinEditor skinEditor{Context()};
};

TEST_F(SkinEditorCursor, EveryKindShowsItsOwnCursorWhileItsCommandIsPressed) {
    std::set<unsigned> cursors;
    for (const skintools::ToolRow& row : skintools::ToolRows()) {
        if (row.tool == shell::SkinTool::Selection) continue;
        tools.PressSkinTool(row.tool);
        window.cursor.reset();
        EXPECT_TRUE(skinEditor.OnSetCursor());
        EXPECT_EQ(window.cursor, row.cursor) << "command " << row.command;
        cursors.insert(row.cursor);
    }
    for (const skintools::ButtonKindRow& row : skintools::ButtonKindRows()) {
        tools.PressButtonKind(row.kind);
        window.cursor.reset();
        EXPECT_TRUE(skinEditor.OnSetCursor());
        EXPECT_EQ(window.cursor, row.cursor) << "kind " << row.kind;
        cursors.insert(row.cursor);
    }
    EXPECT_EQ(cursors.size(), 31u) << "one cursor per kind";
}

TEST_F(SkinEditorCursor, TheSelectionToolLeavesTheCursorToTheHandles) {
    AddFigure("a", 20, 20, 50, 40);
    tools.PressSkinTool(shell::SkinTool::Selection);
    window.cursorPos = gfx::Point{30, 30};
    EXPECT_TRUE(skinEditor.OnSetCursor());
    EXPECT_EQ(window.cursor, res::kFigureMoveCursor) << "over a control, the move cursor";
    window.cursor.reset();
    window.cursorPos = gfx::Point{200, 200};
    EXPECT_FALSE(skinEditor.OnSetCursor()) << "elsewhere the window's own";
    EXPECT_FALSE(window.cursor.has_value());
}

TEST(SkinTools, TheToolboxTipsAnswerTheSelectionToolAndTheKindsOnly) {
    EXPECT_EQ(skintools::ToolboxTip(cmd::kSkinSelection),
              skintools::ToolbarTip(cmd::kSkinSelection));
    EXPECT_EQ(skintools::ToolboxTip(cmd::kSkinViewer), 0u) << "no control kind in the toolbox";
    EXPECT_EQ(skintools::ToolbarTip(cmd::kSkinButtonKind1), 0u) << "no button kind in the toolbar";
    EXPECT_EQ(skintools::ToolbarTip(cmd::kSkinNothing), 0u);
    EXPECT_EQ(skintools::ToolboxTip(cmd::kSkinButtonKind21), 62222u);
    EXPECT_EQ(skintools::ToolboxTexts()[skintools::kToolboxSeparator], 0u);
}

}  // namespace
