// The canvas window on scripted surfaces: the gestures as the toolkit delivers them, the
// pointer pull-back, the press point, tips, commands, and painting only the part of the window
// that lies inside its parent.
#include "editor/framework/CCanvasWnd.h"

#include "editor/framework/CCanvas.h"
#include "editor/framework/CSelectionTool.h"
#include "editor/framework/VirtualKeys.h"
#include "platform/gfx/DrawContext.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "resources/CommandIds.h"
#include "tests/editor/support/EditorFakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

namespace gfx = platform::gfx;
namespace ui = platform::ui;
using editortest::EditorHarness;
using editortest::TestFigure;

// A tool that logs what reaches it.
class LoggingTool : public CSelectionTool {
public:
    // Logs first and then forwards, so the real selection tool still moves, resizes and selects
    // while the test watches. The log entry is in place even if the base class changes the
    // editor's state.
    bool OnLButtonDown(int x, int y) override {
        Log("down", x, y);
        return CSelectionTool::OnLButtonDown(x, y);
    }
    bool OnMouseMove(int x, int y) override {
        Log("move", x, y);
        return CSelectionTool::OnMouseMove(x, y);
    }
    // Logged without forwarding, like the three commands below. A command test can thus prove that
    // the call arrived while the drawing stays as it was.
    void OnMouseOver(int x, int y) override { Log("over", x, y); }
    void OnLButtonUp(int x, int y) override {
        Log("up", x, y);
        CSelectionTool::OnLButtonUp(x, y);
    }
    void OnKeyUp(int key) override {
        calls.push_back("key " + std::to_string(key));
        CSelectionTool::OnKeyUp(key);
    }
    void OnCut() override { calls.push_back("cut"); }
    void OnDeleteItem() override { calls.push_back("delete item"); }
    void OnNewItem() override { calls.push_back("new item"); }

    // In order of arrival. A test that cares about one phase clears it after the setup steps, as
    // the press before the pull-back test shows.
    std::vector<std::string> calls;

private:
    void Log(const char* what, int x, int y) {
        calls.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
    }
};

// Three figures a (10, 10, 40, 20), b (100, 10, 40, 20) and c (10, 100, 40, 20) in a canvas
// window of 300 x 200 at (5, 5) of its parent, on scripted surfaces.
class CanvasWindow : public EditorHarness {
public:
    // Unlike the fixtures of GoogleTest, this is an ordinary object that a test body creates,
    // which lets the table below hand it to its step functions. The figures are added in the order
    // a, b, c, which is their order in the drawing from bottom to top.
    CanvasWindow()
        : a(AddFigure("a", 10, 10, 40, 20)),
          b(AddFigure("b", 100, 10, 40, 20)),
          c(AddFigure("c", 10, 100, 40, 20)) {
        ConnectCanvas(editor, realCanvas, wnd);
        wnd.MoveTo(5, 5, 300, 200);
        // The place and size are set before the surface is created. EXPECT is used because
        // GoogleTest's ASSERT macros cannot be used in a constructor.
        EXPECT_TRUE(wnd.Create(&parent));
        wnd.Show();
        editor.SetTool(&tool);
    }

    // The surface created last. Each CanvasWindow creates one window, so this is the canvas
    // window's own.
    ui::ScriptedSurface& Surface() { return *surfaces.Last(); }
    void Click(int x, int y, unsigned flags = 0) {
        // The press carries the left-button flag and the release does not, as Windows reports
        // them: on release the button is already up. Extra flags such as Ctrl or Shift go with
        // both.
        Surface().PressLeft(x, y, ui::kMkLButton | flags);
        Surface().ReleaseLeft(x, y, flags);
    }
    void Drag(std::initializer_list<gfx::Point> points) {
        // The first point is the press, each later one a move with the button held, and the
        // release happens at the last. The list must hold at least one point, since the first is
        // read without a check and the loop's end is stepped back by one.
        const gfx::Point* p = points.begin();
        Surface().PressLeft(p->x, p->y);
        for (++p; p != points.end(); ++p) Surface().MoveMouse(p->x, p->y, ui::kMkLButton);
        --p;
        Surface().ReleaseLeft(p->x, p->y);
    }
    std::string Selection() const {
        std::string names;
        // Names come in the order of the selection, each followed by a space, so "b a " also tells
        // which figure was selected first.
        for (const CFigure* f : editor.GetSelection()) names += f->GetDisplayName() + " ";
        return names;
    }
    std::string Drawing() const {
        std::string text;
        // Lists the drawing from bottom to top with left, top, width and height, so one string
        // comparison covers positions, sizes, stacking order, removed figures and added ones.
        for (int i = 0; i < drawing.GetCount(); ++i) {
            const CFigure& f = *drawing.GetAt(i);
            text += f.GetDisplayName() + "(" + std::to_string(f.GetLeft()) + "," +
                    std::to_string(f.GetTop()) + "," + std::to_string(f.GetWidth()) + "," +
                    std::to_string(f.GetHeight()) + ") ";
        }
        return text;
    }

    ui::ScriptedSurfaces surfaces;
    // The services must be installed before the window asks for a surface and must outlast it.
    // Being declared ahead of the window gives both, because members are destroyed in reverse
    // order.
    ui::ScopedSurfaceServices installed{surfaces};
    int parent = 0;
    CCanvas realCanvas;
    CCanvasWnd wnd;
    LoggingTool tool;
    TestFigure& a;
    TestFigure& b;
    TestFigure& c;
};

// Must match the format of Drawing() to the last character, including the space at the end.
const char* const kUntouched = "a(10,10,40,20) b(100,10,40,20) c(10,100,40,20) ";

struct WindowGestureCase {
    const char* name;
    // Runs on a newly built window, so rows do not depend on each other or on their order.
    std::function<void(CanvasWindow&)> steps;
    const char* selection;
    const char* drawing;
};

class WindowGesture : public ::testing::TestWithParam<WindowGestureCase> {};

TEST_P(WindowGesture, ReachesTheEditorThroughTheSurface) {
    const WindowGestureCase& row = GetParam();
    CanvasWindow w;
    row.steps(w);
    EXPECT_EQ(w.Selection(), row.selection);
    EXPECT_EQ(w.Drawing(), row.drawing);
    // The capture taken by a press has to be given back on release; a window that kept it would go
    // on receiving the mouse after the gesture.
    EXPECT_FALSE(w.Surface().HasCapture()) << "every gesture ends released";
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowGesture,
    ::testing::Values(
        WindowGestureCase{"click", [](CanvasWindow& w) { w.Click(110, 20); }, "b ", kUntouched},
        WindowGestureCase{"ctrl_click_adds",
                          [](CanvasWindow& w) {
                              w.Click(110, 20);
                              w.Click(20, 20, ui::kMkControl);
                          },
                          "b a ", kUntouched},
        WindowGestureCase{"shift_click_removes",
                          [](CanvasWindow& w) {
                              w.Click(110, 20);
                              // Shift works both ways: this click adds a, which was not selected,
                              // and the next one removes b, which was. That leaves "a ".
                              w.Click(20, 20, ui::kMkShift);
                              w.Click(110, 20, ui::kMkShift);
                          },
                          "a ", kUntouched},
        WindowGestureCase{"empty_click_clears",
                          [](CanvasWindow& w) {
                              w.Click(110, 20);
                              // The point (250, 150) lies outside all three figures.
                              w.Click(250, 150);
                          },
                          "", kUntouched},
        WindowGestureCase{"ctrl_empty_click_keeps",
                          [](CanvasWindow& w) {
                              w.Click(110, 20);
                              w.Click(250, 150, ui::kMkControl);
                          },
                          "b ", kUntouched},
        WindowGestureCase{"drag_of_three_with_one_locked",
                          [](CanvasWindow& w) {
                              w.Click(20, 20);
                              w.Click(110, 20, ui::kMkControl);
                              w.Click(20, 110, ui::kMkControl);
                              // Locked after all three are selected, so b is part of the dragged
                              // selection. The drag goes from (20, 20) to (30, 26), an offset of
                              // (10, 6): a lands at (20, 16) and c at (20, 106), while b stays in
                              // place and stays selected.
                              w.b.ToggleLock();
                              w.Drag({{20, 20}, {25, 23}, {30, 26}});
                          },
                          "a b c ", "a(20,16,40,20) b(100,10,40,20) c(20,106,40,20) "},
        WindowGestureCase{"bottom_right_handle_to_10_5_in_three_steps",
                          [](CanvasWindow& w) {
                              w.Click(20, 20);
                              // The bottom-right handle of a covers 52..57 by 32..37, so the press
                              // at (55, 35) takes the handle and not the figure. The pointer ends
                              // 10 right and 5 down, which turns 40 x 20 into 50 x 25; the steps
                              // in between must not add up to more.
                              w.Drag({{55, 35}, {58, 37}, {62, 39}, {65, 40}});
                          },
                          "a ", "a(10,10,50,25) b(100,10,40,20) c(10,100,40,20) "},
        WindowGestureCase{"delete_key",
                          [](CanvasWindow& w) {
                              w.Click(20, 20);
                              // Keys act when they are released, so no KeyDown is needed here.
                              w.Surface().KeyUp(vk::kDelete);
                          },
                          "", "b(100,10,40,20) c(10,100,40,20) "},
        WindowGestureCase{"arrow_keys_nudge",
                          [](CanvasWindow& w) {
                              w.Click(20, 20);
                              w.Surface().KeyUp(vk::kRight);
                              w.Surface().KeyUp(vk::kDown);
                          },
                          "a ", "a(11,11,40,20) b(100,10,40,20) c(10,100,40,20) "},
        WindowGestureCase{"copy_and_paste_at_the_last_right_press",
                          [](CanvasWindow& w) {
                              // Moves the figures so that the paste point is free and the copies
                              // fit: b' ends at 290 by 190 in a window of 300 x 200.
                              w.a.SetRect(40, 40, 30, 20);
                              w.b.SetRect(100, 60, 30, 20);
                              w.c.SetRect(290, 190, 5, 5);
                              w.Click(50, 50);
                              w.Click(110, 70, ui::kMkControl);
                              EXPECT_TRUE(w.wnd.OnCommand(cmd::kCanvasCopy));
                              // The paste puts the top-left corner of the copied group here. The
                              // group starts at (40, 40), so each copy shifts by (160, 110): a'
                              // comes to (200, 150) and b' from (100, 60) to (260, 170), which
                              // keeps their distance.
                              w.Surface().PressRight(200, 150);
                              w.Surface().ReleaseRight(200, 150);
                              EXPECT_TRUE(w.wnd.OnCommand(cmd::kCanvasPaste));
                          },
                          "a b ",
                          "a(40,40,30,20) b(100,60,30,20) c(290,190,5,5) a'(200,150,30,20) "
                          "b'(260,170,30,20) "},
        WindowGestureCase{"bring_to_front_command",
                          [](CanvasWindow& w) {
                              w.Click(20, 20);
                              // The front is the end of the list, so a moves from first to last
                              // and the others keep their order. Sending to the back is the
                              // reverse: c becomes the first entry.
                              EXPECT_TRUE(w.wnd.OnCommand(cmd::kCanvasBringToFront));
                          },
                          "a ", "b(100,10,40,20) c(10,100,40,20) a(10,10,40,20) "},
        WindowGestureCase{"send_to_back_command",
                          [](CanvasWindow& w) {
                              w.Click(20, 110);
                              EXPECT_TRUE(w.wnd.OnCommand(cmd::kCanvasSendToBack));
                          },
                          "c ", "c(10,100,40,20) a(10,10,40,20) b(100,10,40,20) "},
        WindowGestureCase{"lock_command_keeps_a_locked_one_in_place",
                          [](CanvasWindow& w) {
                              w.Click(20, 20);
                              EXPECT_TRUE(w.wnd.OnCommand(cmd::kCanvasLock));
                              // The drag starts on a, which is selected but locked, so neither its
                              // place nor the selection changes.
                              w.Drag({{20, 20}, {40, 40}});
                          },
                          "a ", kUntouched}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasWindowCommands, TheOtherCommandsReachTheToolAndUnknownOnesAreRefused) {
    CanvasWindow w;
    for (unsigned id : {cmd::kCanvasCut, cmd::kCanvasDeleteItem, cmd::kCanvasNewItem})
        EXPECT_TRUE(w.wnd.OnCommand(id));
    // False tells the caller that the command was not handled here. The log compared next also
    // shows that the refused command did not reach the tool.
    EXPECT_FALSE(w.wnd.OnCommand(cmd::kMapFitToWindow));
    EXPECT_EQ(w.tool.calls, (std::vector<std::string>{"cut", "delete item", "new item"}));
}

TEST(CanvasWindowMouse, APressCapturesAndFocusesAndTheStatusShowsThePoint) {
    CanvasWindow w;
    w.Surface().PressLeft(12, 34);
    EXPECT_TRUE(w.Surface().HasCapture());
    EXPECT_TRUE(w.Surface().HasFocus());
    EXPECT_TRUE(w.wnd.IsPressing());
    // Moves to the press point with no button flag, which leaves the gesture alone but still
    // updates the status text.
    w.Surface().MoveMouse(12, 34, 0);
    EXPECT_EQ(w.shell.status.back(), "(12,34)");
    w.Surface().ReleaseLeft(12, 34);
    EXPECT_FALSE(w.Surface().HasCapture());
    EXPECT_FALSE(w.wnd.IsPressing());
}

TEST(CanvasWindowMouse, PullsThePointerBackPastTheRightAndBottomEdgesAndForwardsNothing) {
    CanvasWindow w;
    w.Surface().PressLeft(20, 20);
    w.tool.calls.clear();
    // The window is 300 wide, so x = 305 is past its right edge, and the pointer is set back by
    // one pixel, not to the edge. Each axis is treated by itself: here y stays at 50, while the
    // next move is past both edges and goes from (310, 203) to (309, 202).
    w.Surface().MoveMouse(305, 50, ui::kMkLButton);
    EXPECT_EQ(w.Surface().GetPointerPosition(), (gfx::Point{304, 50}));
    w.Surface().MoveMouse(310, 203, ui::kMkLButton);
    EXPECT_EQ(w.Surface().GetPointerPosition(), (gfx::Point{309, 202}));
    EXPECT_TRUE(w.tool.calls.empty()) << "no move reaches the tool while it is pulled back";
    // The edge itself and the left and top sides are not guarded.
    w.Surface().MoveMouse(300, 200, ui::kMkLButton);
    w.Surface().MoveMouse(-4, -4, ui::kMkLButton);
    EXPECT_EQ(w.tool.calls, (std::vector<std::string>{"over 300,200", "move 300,200", "over -4,-4",
                                                      "move -4,-4"}));
    // Ends the press so that the window does not go out of scope with the mouse captured.
    w.Surface().ReleaseLeft(-4, -4);
}

TEST(CanvasWindowMouse, AMoveToThePressPointIsOnlyAHover) {
    CanvasWindow w;
    w.Surface().PressLeft(20, 20);
    // A move reaches the tool as a drag step when the button flag is set, a press is still open
    // and the point differs from the press point. This one fails the last condition; the hover at
    // (21, 20) fails the first but does not end the press, so (22, 20) still counts as a drag.
    w.Surface().MoveMouse(20, 20, ui::kMkLButton);
    w.Surface().MoveMouse(21, 20, 0);  // the button is no longer down: a hover
    w.Surface().MoveMouse(22, 20, ui::kMkLButton);
    w.Surface().ReleaseLeft(22, 20);
    w.Surface().MoveMouse(24, 20, ui::kMkLButton);  // not pressing since the release
    EXPECT_EQ(w.tool.calls,
              (std::vector<std::string>{"down 20,20", "over 20,20", "over 21,20", "over 22,20",
                                        "move 22,20", "up 22,20", "over 24,20"}));
}

TEST(CanvasWindowKeys, EnterAndEscapeReachTheEditorAndLeaveTheWindowShown) {
    CanvasWindow w;
    // These are the codes of Enter and Escape, 13 and 27, which close a Windows dialog by default.
    // The log holds one entry per key, so the key-down half does not reach the tool's log.
    for (int key : {0x0D, 0x1B}) {
        w.Surface().KeyDown(key);
        w.Surface().KeyUp(key);
    }
    EXPECT_TRUE(w.Surface().IsShown());
    EXPECT_EQ(w.tool.calls, (std::vector<std::string>{"key 13", "key 27"}));
}

// Where the tip's black frame ends on the row of its top edge, from the tip's left.
int TipFrameWidth(const gfx::Bitmap& frame, int x, int y) {
    // Counts black pixels to the right from (x, y) and stops at the first other colour or at the
    // bitmap's end. If the starting pixel is not black, the result is 0, so a tip at the wrong
    // place fails the comparison too.
    int right = x;
    while (right < frame.Width() && frame.GetPixel(right, y) == 0x000000) ++right;
    return right - x;
}

TEST(CanvasWindowTips, OnlyTheLastTipWithin500MsIsDrawnOnceAndARepaintRemovesIt) {
    CanvasWindow w;
    w.wnd.Invalidate();
    // A copy, not a reference, because the surface's last frame changes as soon as the tip is
    // drawn.
    const gfx::Bitmap clean = w.Surface().LastFrame();
    const int presents = w.Surface().PresentCount();

    w.wnd.ShowTip("first, a long tip", 150, 150);
    w.surfaces.Advance(300);
    // The second tip replaces the first and starts the wait again: drawn at 300 + 500 = 800 ms,
    // not at 500. The 499 ms step stops at 799, and the single millisecond after it brings the
    // tip.
    w.wnd.ShowTip("two", 150, 150);
    w.surfaces.Advance(499);
    EXPECT_EQ(w.Surface().PresentCount(), presents) << "nothing before 500 ms of rest";
    w.surfaces.Advance(1);
    ASSERT_EQ(w.Surface().PresentCount(), presents + 1);
    EXPECT_EQ(w.Surface().Presents().back().mode, ui::PresentMode::Now);
    w.surfaces.Advance(2000);
    EXPECT_EQ(w.Surface().PresentCount(), presents + 1) << "a tip is drawn once";

    // The window's client (150, 150) is surface (150, 150): the window starts at its parent's
    // (5, 5) and lies wholly inside.
    gfx::Bitmap probe(1, 1);
    // A context is needed to measure text, and the size of the bitmap behind it does not matter
    // for that. The longer first text would give a wider frame, so the width tells which tip was
    // drawn.
    gfx::DrawContext dc(probe);
    const int expected = dc.GetTextExtent("two").width + 5;
    EXPECT_EQ(TipFrameWidth(w.Surface().LastFrame(), 148, 149), expected);
    EXPECT_NE(w.Surface().LastFrame(), clean);

    w.Surface().Expose();
    EXPECT_EQ(w.Surface().LastFrame(), clean) << "the next repaint has no tip";
}

TEST(CanvasWindowTips, AHiddenTipIsNeverDrawn) {
    CanvasWindow w;
    w.wnd.ShowTip("gone", 10, 10);
    const int presents = w.Surface().PresentCount();
    w.wnd.HideTip();
    // Twice the waiting time, so a timer left running by HideTip would have fired and raised the
    // count.
    w.surfaces.Advance(1000);
    EXPECT_EQ(w.Surface().PresentCount(), presents);
}

TEST(CanvasWindowGeometry, MoveToKeepsNegativeCoordinatesOutAndSizesKeepTheCorner) {
    CanvasWindow w;
    // The arguments are left, top, width and height, whereas Rect holds left, top, right and
    // bottom. Negative corners become 0 and the size is kept, hence {0, 0, 120, 80}.
    w.wnd.MoveTo(-3, -7, 120, 80);
    EXPECT_EQ(w.Surface().GetRect(), (gfx::Rect{0, 0, 120, 80}));
    w.wnd.MoveTo(10, 20, 120, 80);
    w.wnd.SetWidth(50);
    w.wnd.SetHeight(60);
    // The corner stays at (10, 20), so right is 10 + 50 = 60 and bottom is 20 + 60 = 80.
    EXPECT_EQ(w.wnd.GetLogicalRect(), (gfx::Rect{10, 20, 60, 80}));
    EXPECT_EQ(w.wnd.GetWidth(), 50);
    EXPECT_EQ(w.wnd.GetHeight(), 60);
    EXPECT_EQ(w.Surface().LastFrame().Width(), 50) << "each change repaints";
}

// A window far wider than its parent: only the part inside the parent's client area exists as a
// surface and is painted, and points are translated to the window's own coordinates.
TEST(CanvasWindowGeometry, PaintsOnlyThePartInsideTheParentAndTranslatesEvents) {
    CanvasWindow w;
    w.wnd.SetParentClientSize({400, 300});
    w.wnd.MoveTo(0, 0, 100000, 200);
    // Scrolling may go negative, unlike MoveTo. The window then spans -50000..50000 in its parent,
    // of which 0..400 by 0..200 is inside the parent's 400 x 300 client area.
    w.wnd.ScrollBy(-50000, 0);
    EXPECT_EQ(w.wnd.GetLogicalRect(), (gfx::Rect{-50000, 0, 50000, 200}));
    EXPECT_EQ(w.Surface().GetRect(), (gfx::Rect{0, 0, 400, 200}));

    // Window x 50100 minus the 50000 scrolled away is surface x 100, so the figure shows at
    // 100..139 and the click at surface x 110 hits it.
    auto& figure = w.AddFigure("far", 50100, 20, 40, 20);
    w.realCanvas.SetBackColor(0x00FF00);
    w.wnd.Invalidate();
    const gfx::Bitmap& frame = w.Surface().LastFrame();
    ASSERT_EQ(frame.Width(), 400) << "the buffer has the visible part's size";
    ASSERT_EQ(frame.Height(), 200);
    EXPECT_EQ(frame.GetPixel(0, 0), 0x00FF00u);

    w.Click(110, 30);
    EXPECT_EQ(w.editor.GetFirstSelected(), &figure) << "surface (110, 30) is window (50110, 30)";
    w.Surface().MoveMouse(110, 30, 0);
    EXPECT_EQ(w.shell.status.back(), "(50110,30)");
    EXPECT_EQ(*w.wnd.GetCursorPos(), (gfx::Point{50110, 30}));

    // Scrolled so that the window starts inside the parent: the surface starts there too.
    w.wnd.ScrollBy(49900, 50);
    // After the scroll the window's corner is at (-50000 + 49900, 50) = (-100, 50). The left side
    // is still cut at 0 and the right at 400, while top 50 and bottom 50 + 200 = 250 lie inside
    // the parent.
    EXPECT_EQ(w.Surface().GetRect(), (gfx::Rect{0, 50, 400, 250}));
}

TEST(CanvasWindowGeometry, WithoutASurfaceItIsASizeOnly) {
    ui::ScriptedSurfaces surfaces;
    ui::ScopedSurfaceServices installed{surfaces};
    // Has to come before Create, which is the call it makes fail. The CanvasWindow helper is not
    // used here because its constructor expects the creation to succeed.
    surfaces.FailNextCreate();
    CCanvasWnd wnd(nullptr, 400, 300);
    EXPECT_FALSE(wnd.Create(nullptr));
    // Painting and tips must do nothing when there is no surface, while the width is still stored.
    // The pointer position has no surface to be measured against, so it is reported as no value
    // instead of a made-up point.
    wnd.Invalidate();
    wnd.ShowTip("x", 1, 1);
    wnd.SetWidth(800);
    EXPECT_EQ(wnd.GetWidth(), 800);
    EXPECT_EQ(wnd.GetCursorPos(), std::nullopt);
}

}  // namespace
