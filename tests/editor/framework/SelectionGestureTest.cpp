// The selection tool driven through its editor as the canvas window drives it: presses with
// their modifier keys, moves with the button held, releases, keys and commands.
#include "editor/framework/CSelectionTool.h"
#include "editor/framework/VirtualKeys.h"
#include "tests/editor/support/EditorFakes.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace {

using editortest::EditorHarness;
using editortest::TestFigure;

// The first member stands for Ctrl and the second for Shift; an empty value means neither is held.
constexpr PressModifiers kCtrl{true, false};
constexpr PressModifiers kShift{false, true};

// Three figures a (10, 10, 40, 20), b (100, 10, 40, 20) and c (10, 100, 40, 20), bottom to
// top, with the selection tool current.
class Gesture : public EditorHarness {
public:
    // The figures are added in the order in which the members are declared, whatever order this
    // list has. That order decides which figure lies on top, and the expected drawings rely on it.
    Gesture()
        : a(AddFigure("a", 10, 10, 40, 20)),
          b(AddFigure("b", 100, 10, 40, 20)),
          c(AddFigure("c", 10, 100, 40, 20)) {
        editor.SetTool(&tool);
    }

    // A press and release at one point with no move between, so nothing is dragged. The modifiers
    // go with the press alone.
    void Click(int x, int y, PressModifiers keys = {}) {
        editor.OnLButtonDown(x, y, keys);
        editor.OnLButtonUp(x, y);
    }
    // Meant for an empty selection. The Ctrl clicks toggle, so with a and b already selected the
    // first click would keep both and the second would take b out again.
    void SelectAll() {
        Click(20, 20);
        Click(110, 20, kCtrl);
        Click(20, 110, kCtrl);
    }

    // Puts a space after every name, the last one too, so expected texts end in a space and an
    // empty selection gives an empty text.
    std::string Selection() const {
        std::string names;
        for (const CFigure* f : editor.GetSelection()) names += f->GetDisplayName() + " ";
        return names;
    }
    // Writes name(left,top,width,height) and a space for each figure, from index 0 at the bottom
    // upwards, so one comparison covers position, size, stacking and which figures exist.
    std::string Drawing() const {
        std::string text;
        for (int i = 0; i < drawing.GetCount(); ++i) {
            const CFigure& f = *drawing.GetAt(i);
            text += f.GetDisplayName() + "(" + std::to_string(f.GetLeft()) + "," +
                    std::to_string(f.GetTop()) + "," + std::to_string(f.GetWidth()) + "," +
                    std::to_string(f.GetHeight()) + ") ";
        }
        return text;
    }

    CSelectionTool tool;
    // These refer to figures owned by the drawing. After a row removes one, its reference must not
    // be used again.
    TestFigure& a;
    TestFigure& b;
    TestFigure& c;
};

// The tables spell these limits out as 2147483647 and -2147483648, which presumes a 32-bit int.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Must agree with the rectangles given in the constructor of Gesture, down to the trailing space.
const char* const kUntouched = "a(10,10,40,20) b(100,10,40,20) c(10,100,40,20) ";

struct GestureCase {
    const char* name;
    // Receives a fresh Gesture, so rows do not affect one another. Checks that need the state in
    // mid-gesture belong in here.
    std::function<void(Gesture&)> steps;
    const char* selection;  // names in selection order
    const char* drawing;    // bottom to top
    // Runs after the selection and drawing were compared. The default does nothing, so rows may
    // leave it out and the test can still call it; calling an empty std::function would throw.
    std::function<void(Gesture&)> more = [](Gesture&) {};
};

class SelectionGesture : public ::testing::TestWithParam<GestureCase> {};

// Compares the selection and the drawing before the row's further checks run, so a row can look at
// counters and logs without changing what is compared.
TEST_P(SelectionGesture, LeavesSelectionAndDrawing) {
    const GestureCase& row = GetParam();
    Gesture g;
    row.steps(g);
    EXPECT_EQ(g.Selection(), row.selection);
    EXPECT_EQ(g.Drawing(), row.drawing);
    row.more(g);
    EXPECT_EQ(g.editor.GetTool(), &g.tool) << "every gesture ends with the selection tool current";
}

// The last argument turns the row's name into the test's name, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, SelectionGesture,
    ::testing::Values(
        GestureCase{"click_selects_alone",
                    [](Gesture& g) {
                        g.Click(110, 20);
                        // A plain click on an unselected figure replaces the selection, so b drops
                        // out.
                        g.Click(20, 20);
                    },
                    "a ", kUntouched},
        GestureCase{"ctrl_click_again_deselects",
                    [](Gesture& g) {
                        g.Click(20, 20);
                        g.Click(20, 20, kCtrl);
                    },
                    "", kUntouched},
        GestureCase{"shift_click_again_deselects",
                    [](Gesture& g) {
                        g.Click(20, 20);
                        g.Click(110, 20, kShift);
                        // Shift toggles just as Ctrl does: the second click added b, and this one
                        // takes a out and leaves b.
                        g.Click(20, 20, kShift);
                    },
                    "b ", kUntouched},
        GestureCase{"click_on_a_selected_one_keeps_the_selection",
                    [](Gesture& g) {
                        g.SelectAll();
                        // Pressing a selected figure must not reduce the selection to that figure,
                        // or a group could not be dragged by one of its members.
                        g.Click(110, 20);
                    },
                    "a b c ", kUntouched},
        GestureCase{"empty_click_clears",
                    [](Gesture& g) {
                        g.SelectAll();
                        g.Click(300, 300);
                    },
                    "", kUntouched},
        GestureCase{"ctrl_empty_click_keeps",
                    [](Gesture& g) {
                        g.SelectAll();
                        // With Ctrl held, a miss leaves the selection alone, so a slip while
                        // picking several figures does not lose them.
                        g.Click(300, 300, kCtrl);
                    },
                    "a b c ", kUntouched},
        GestureCase{"drag_of_three_moves_all_but_the_locked_one",
                    [](Gesture& g) {
                        g.SelectAll();
                        g.b.ToggleLock();
                        // The two moves add up to (10, 6), so a goes from (10, 10) to (20, 16) and
                        // c from (10, 100) to (20, 106). Adding the whole offset from the press at
                        // each move would shift them by 5 + 10 = 15 across.
                        g.editor.OnLButtonDown(20, 20);
                        g.editor.OnMouseMove(25, 23);
                        g.editor.OnMouseMove(30, 26);
                        // The locked figure is counted among the moved ones although its position
                        // does not change. The list is emptied on release.
                        EXPECT_EQ(g.tool.GetMovedFigures().size(), 3u);
                        g.editor.OnLButtonUp(30, 26);
                    },
                    "a b c ", "a(20,16,40,20) b(100,10,40,20) c(20,106,40,20) ",
                    [](Gesture& g) {
                        EXPECT_EQ(g.a.moveEnds, 1);
                        EXPECT_EQ(g.b.moveEnds, 1) << "every selected figure ends the move";
                        EXPECT_TRUE(g.tool.GetMovedFigures().empty());
                    }},
        // Moves the toolkit merged away before the release still count.
        GestureCase{"drag_ends_where_it_is_released",
                    [](Gesture& g) {
                        g.Click(20, 20);
                        g.editor.OnLButtonDown(20, 20);
                        g.editor.OnMouseMove(25, 23);
                        // The last move reported only (5, 3), but the release lies (30, 15) from
                        // the press, which puts a at (40, 25).
                        g.editor.OnLButtonUp(50, 35);
                    },
                    "a ", "a(40,25,40,20) b(100,10,40,20) c(10,100,40,20) ",
                    [](Gesture& g) { EXPECT_EQ(g.a.moveEnds, 1); }},
        GestureCase{"bottom_right_handle_in_three_steps",
                    [](Gesture& g) {
                        g.Click(20, 20);
                        // Drops what the selecting click logged, so the one entry checked at the
                        // end comes from the resize.
                        g.log.clear();
                        // The square of a's bottom-right handle spans 52..58 x 32..38.
                        g.editor.OnLButtonDown(55, 35);
                        // The press leaves the selection tool current; the first move switches to
                        // the handle, and false says the tool itself moved no figure. From (55,
                        // 35) to the release at (65, 40) is (10, 5), which turns 40 x 20 into 50 x
                        // 25.
                        EXPECT_FALSE(g.editor.OnMouseMove(58, 37)) << "the handle takes over";
                        EXPECT_NE(g.editor.GetTool(), &g.tool);
                        g.editor.OnMouseMove(62, 39);
                        g.editor.OnMouseMove(65, 40);
                        g.editor.OnLButtonUp(65, 40);
                    },
                    "a ", "a(10,10,50,25) b(100,10,40,20) c(10,100,40,20) ",
                    [](Gesture& g) {
                        EXPECT_EQ(g.log, (std::vector<std::string>{"fill a"}))
                            << "the handle's release refills the properties";
                    }},
        GestureCase{"handle_square_edge_pixel_is_no_handle",
                    [](Gesture& g) {
                        // Lies on top and covers the border pixel, so a press that misses the
                        // handle has a figure to select and drag.
                        g.AddFigure("d", 45, 30, 20, 20);
                        g.Click(20, 20);
                        // (52, 35) is the left border of a's bottom-right square, and on d.
                        g.editor.OnLButtonDown(52, 35);
                        g.editor.OnMouseMove(54, 36);
                        g.editor.OnLButtonUp(54, 36);
                    },
                    "d ", "a(10,10,40,20) b(100,10,40,20) c(10,100,40,20) d(47,31,20,20) "},
        GestureCase{"handle_square_top_edge_pixel_is_no_handle",
                    [](Gesture& g) {
                        g.AddFigure("d", 45, 30, 20, 20);
                        g.Click(20, 20);
                        // (55, 32) is the top border of a's bottom-right square, and on d.
                        g.editor.OnLButtonDown(55, 32);
                        g.editor.OnMouseMove(57, 33);
                        g.editor.OnLButtonUp(57, 33);
                    },
                    "d ", "a(10,10,40,20) b(100,10,40,20) c(10,100,40,20) d(47,31,20,20) "},
        GestureCase{"delete_with_one_locked_and_two_unlocked",
                    [](Gesture& g) {
                        g.SelectAll();
                        g.b.ToggleLock();
                        // Fills the clipboard first, so finding it empty afterwards shows that
                        // deleting clears it, even though the locked b is still in the drawing.
                        g.editor.OnCopy();
                        // One key press removes a and c; b is passed over because it is locked,
                        // and it stays selected.
                        g.editor.OnKeyUp(vk::kDelete);
                        EXPECT_TRUE(g.tool.GetClipboard().empty());
                    },
                    "b ", "b(100,10,40,20) "},
        GestureCase{"delete_key_disabled_only_refocuses",
                    [](Gesture& g) {
                        g.editor.EnableDeleteKey(false);
                        g.Click(20, 20);
                        // Read after the click, so the difference below belongs to the key alone.
                        const int focus = g.window.focusCount;
                        g.editor.OnKeyUp(vk::kDelete);
                        EXPECT_EQ(g.window.focusCount, focus + 1);
                    },
                    "a ", kUntouched},
        GestureCase{"keyboard_disabled_neither_nudges_nor_deletes",
                    [](Gesture& g) {
                        // Stronger than disabling the delete key: here the window is not even
                        // given the focus again.
                        g.editor.EnableKeyboard(false);
                        g.Click(20, 20);
                        g.log.clear();
                        const int focus = g.window.focusCount;
                        g.editor.OnKeyUp(vk::kRight);
                        g.editor.OnKeyUp(vk::kDelete);
                        EXPECT_EQ(g.window.focusCount, focus);
                        EXPECT_EQ(g.log, (std::vector<std::string>{"fill a"}))
                            << "the key still reaches the tool";
                    },
                    "a ", kUntouched},
        GestureCase{"nudge_with_a_locked_one",
                    [](Gesture& g) {
                        g.Click(20, 20);
                        g.Click(110, 20, kCtrl);
                        // A locked figure stays put without holding back the others: a moves one
                        // unit per key, to (11, 11).
                        g.b.ToggleLock();
                        g.log.clear();
                        g.editor.OnKeyUp(vk::kRight);
                        g.editor.OnKeyUp(vk::kDown);
                    },
                    "a b ", "a(11,11,40,20) b(100,10,40,20) c(10,100,40,20) ",
                    [](Gesture& g) {
                        // One refill per key, for the first selected figure, and not one for each
                        // figure in the selection.
                        EXPECT_EQ(g.log, (std::vector<std::string>{"fill a", "fill a"}));
                    }},
        GestureCase{"lock_with_nothing_selected_locks_the_surface",
                    [](Gesture& g) { g.editor.OnLock(); }, "", kUntouched,
                    [](Gesture& g) {
                        EXPECT_TRUE(g.surface.IsLocked());
                        EXPECT_FALSE(g.a.IsLocked() || g.b.IsLocked() || g.c.IsLocked());
                    }},
        GestureCase{"lock_flips_each_selected_one",
                    [](Gesture& g) {
                        g.SelectAll();
                        // Starts the selection in a mixed state, so that a command setting one
                        // common state would fail: a must end locked and b unlocked.
                        g.b.ToggleLock();
                        g.editor.OnLock();
                    },
                    "a b c ", kUntouched,
                    [](Gesture& g) {
                        EXPECT_TRUE(g.a.IsLocked());
                        EXPECT_FALSE(g.b.IsLocked());
                        EXPECT_FALSE(g.surface.IsLocked());
                    }},
        GestureCase{"bring_to_front_with_several_moves_the_first",
                    [](Gesture& g) {
                        g.Click(20, 20);
                        g.Click(110, 20, kCtrl);
                        // Only a, the first selected, changes its place; b keeps its own although
                        // it is selected too.
                        g.editor.OnBringToFront();
                    },
                    "a b ", "b(100,10,40,20) c(10,100,40,20) a(10,10,40,20) "},
        GestureCase{"send_to_back_moves_the_first",
                    [](Gesture& g) {
                        g.Click(20, 110);
                        g.Click(110, 20, kCtrl);
                        // First means first selected, not lowest in the drawing: c was clicked
                        // before b, so c goes to the bottom.
                        g.editor.OnSendToBack();
                    },
                    "c b ", "c(10,100,40,20) a(10,10,40,20) b(100,10,40,20) "},
        GestureCase{"copy_and_paste_at_the_right_press",
                    [](Gesture& g) {
                        g.a.SetRect(40, 40, 30, 20);
                        g.b.SetRect(100, 60, 30, 20);
                        g.c.SetRect(300, 300, 5, 5);
                        // b is picked before a, and the copies are stacked in that order, b' below
                        // a'.
                        g.Click(110, 70);
                        g.Click(50, 50, kCtrl);
                        g.editor.OnCopy();
                        g.editor.OnRButtonDown(200, 200);
                        // The left-most source, a at (40, 40), lands on the given point. b lies
                        // (60, 20) from it and so lands at (260, 220). The sources stay selected,
                        // not the copies.
                        g.editor.OnPaste(200, 200);
                        EXPECT_EQ(g.tool.GetPastedFigures().size(), 2u);
                    },
                    "b a ",
                    "a(40,40,30,20) b(100,60,30,20) c(300,300,5,5) b'(260,220,30,20) "
                    "a'(200,200,30,20) "},
        GestureCase{"paste_after_the_source_was_deleted",
                    [](Gesture& g) {
                        g.a.SetRect(40, 40, 30, 20);
                        g.b.SetRect(100, 60, 30, 20);
                        g.Click(50, 50);
                        g.Click(110, 70, kCtrl);
                        g.editor.OnCopy();
                        // Cleared first, so the selection does not still hold a when it leaves the
                        // drawing.
                        g.editor.ClearSelection();
                        // A page command deletes a behind the tool's back.
                        g.drawing.Remove(g.a);
                        // A copied figure that has left the drawing is dropped from the clipboard
                        // when pasting. The anchor is then chosen among those left, so b lands on
                        // (200, 200) itself and not at the offset it had from a.
                        g.editor.OnPaste(200, 200);
                        EXPECT_EQ(g.tool.GetClipboard().size(), 1u);
                    },
                    "", "b(100,60,30,20) c(10,100,40,20) b'(200,200,30,20) "},
        // A hostile file may place a control at either end of the int range; an arrow key
        // or a paste there stops at the end instead of wrapping round to the far side.
        GestureCase{"nudges_stop_at_the_largest_left_and_the_smallest_top",
                    [](Gesture& g) {
                        g.a.SetRect(kMax, kMin, 40, 20);
                        g.editor.Select(&g.a);
                        // One more than the largest left and, with the next key, one less than the
                        // smallest top: both must leave the value as it is.
                        g.editor.OnKeyUp(vk::kRight);
                        g.editor.OnKeyUp(vk::kUp);
                    },
                    "a ", "a(2147483647,-2147483648,40,20) b(100,10,40,20) c(10,100,40,20) "},
        GestureCase{"nudges_stop_at_the_smallest_left_and_the_largest_top",
                    [](Gesture& g) {
                        g.a.SetRect(kMin, kMax, 40, 20);
                        g.editor.Select(&g.a);
                        g.editor.OnKeyUp(vk::kLeft);
                        g.editor.OnKeyUp(vk::kDown);
                        // A second press at the limit shows that the value stays there on repeated
                        // keys.
                        g.editor.OnKeyUp(vk::kDown);
                    },
                    "a ", "a(-2147483648,2147483647,40,20) b(100,10,40,20) c(10,100,40,20) "},
        GestureCase{"nudge_back_from_the_end_moves_one_step",
                    [](Gesture& g) {
                        g.a.SetRect(kMax, kMin, 40, 20);
                        g.editor.Select(&g.a);
                        // Stopping at the limit must not make the figure stick: left gives
                        // 2147483646 and down gives -2147483647.
                        g.editor.OnKeyUp(vk::kLeft);
                        g.editor.OnKeyUp(vk::kDown);
                    },
                    "a ", "a(2147483646,-2147483647,40,20) b(100,10,40,20) c(10,100,40,20) "},
        // The copies' offsets from the left-most one span the whole range, each way.
        GestureCase{"paste_of_figures_at_opposite_ends_holds_the_far_one_to_the_range",
                    [](Gesture& g) {
                        g.a.SetRect(kMin, kMax, 30, 20);
                        g.b.SetRect(kMax, kMin, 30, 20);
                        g.editor.Select(&g.a);
                        g.editor.Select(&g.b);
                        g.editor.OnCopy();
                        // a is left-most and lands on (0, 0). b lies 4294967295 to the right of it
                        // and as far above, which no 32-bit int holds, so the sum needs a wider
                        // type before it is held to the range.
                        g.editor.OnPaste(0, 0);
                        EXPECT_EQ(g.tool.GetPastedFigures().size(), 2u);
                    },
                    "a b ",
                    "a(-2147483648,2147483647,30,20) b(2147483647,-2147483648,30,20) "
                    "c(10,100,40,20) a'(0,0,30,20) b'(2147483647,-2147483648,30,20) "},
        GestureCase{"paste_at_either_end_of_the_range",
                    [](Gesture& g) {
                        g.a.SetRect(0, 10, 30, 20);
                        g.b.SetRect(5, 0, 30, 20);
                        g.editor.Select(&g.a);
                        g.editor.Select(&g.b);
                        g.editor.OnCopy();
                        // b lies (5, -10) from a, the left-most. Here its left would pass the
                        // largest value and is held there, while its top becomes 2147483637. The
                        // paste at the other end mirrors this: the left becomes -2147483643 and
                        // the top is held.
                        g.editor.OnPaste(kMax, kMax);
                        g.editor.OnPaste(kMin, kMin);
                        // The list tells of the latest paste alone; both pastes together made four
                        // copies.
                        EXPECT_EQ(g.tool.GetPastedFigures().size(), 2u);
                    },
                    "a b ",
                    "a(0,10,30,20) b(5,0,30,20) c(10,100,40,20) "
                    "a'(2147483647,2147483647,30,20) b'(2147483647,2147483637,30,20) "
                    "a'(-2147483648,-2147483648,30,20) b'(-2147483643,-2147483648,30,20) "},
        GestureCase{"paste_after_every_source_was_deleted",
                    [](Gesture& g) {
                        g.Click(20, 20);
                        g.editor.OnCopy();
                        g.editor.ClearSelection();
                        // Takes every figure out, so a, b and c must not be touched for the rest
                        // of this row.
                        g.drawing.RemoveAll();
                        g.editor.OnPaste(200, 200);
                        EXPECT_TRUE(g.tool.GetPastedFigures().empty());
                    },
                    "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The cursor over a point, as the editors of the pages set it.
struct CursorCase {
    const char* name;
    bool lockA;
    bool coverHandle;  // a small figure on top over a's top-left handle
    int x, y;
    // Empty where no cursor is to be set, so that the caller can choose its own.
    std::optional<unsigned> cursor;
};

class HandleCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(HandleCursor, PicksTheCursor) {
    const CursorCase& row = GetParam();
    Gesture g;
    // Selects a, so its handles are in play when the cursor is asked for.
    g.Click(20, 20);
    if (row.lockA) g.a.ToggleLock();
    // Added last, so it is on top, and left unselected.
    if (row.coverHandle) g.AddFigure("e", 0, 0, 8, 8);
    // Asks for a given point without changing the window; the second half lets the editor read the
    // point from the window and set the cursor. Both ways must agree, and where there is no answer
    // the window's cursor stays unset.
    EXPECT_EQ(g.editor.HandleCursorAt(row.x, row.y), row.cursor);
    g.window.cursorPos = platform::gfx::Point{row.x, row.y};
    EXPECT_EQ(g.editor.SetHandleCursor(), row.cursor.has_value());
    EXPECT_EQ(g.window.cursor, row.cursor);
}

// Handle centres lie 5 outside the figure's edges: the top-left one at (5, 5), the right one at
// (55, 20) and the bottom one at (30, 35). The covered-handle row gets the value of a figure's
// body, so what is on top wins over a handle below it.
INSTANTIATE_TEST_SUITE_P(
    Table, HandleCursor,
    ::testing::Values(
        // a's top-left square spans 2..8 x 2..8, its right one 52..58 x 17..23.
        CursorCase{"top_left_handle", false, false, 4, 4, 280u},
        CursorCase{"right_handle", false, false, 55, 20, 278u},
        CursorCase{"bottom_handle", false, false, 30, 35, 279u},
        CursorCase{"bottom_left_handle", false, false, 4, 35, 277u},
        CursorCase{"locked_figure_has_no_handle_cursor", true, false, 4, 4, std::nullopt},
        CursorCase{"body_moves", false, false, 20, 20, 276u},
        CursorCase{"upper_figure_over_a_lower_handle", false, true, 4, 4, 276u},
        CursorCase{"handle_border_is_outside", false, false, 2, 4, std::nullopt},
        CursorCase{"nothing", false, false, 300, 300, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SelectionTool, ADragHandedToAHandleIsEndedAgainByTheNextRelease) {
    Gesture g;
    g.Click(20, 20);
    g.editor.OnLButtonDown(55, 35);
    // Sets the selection tool's drag flag and then hands the drag to the handle, so the tool never
    // sees the release that would clear the flag.
    g.editor.OnMouseMove(58, 37);
    g.editor.OnLButtonUp(58, 37);  // answered by the handle
    EXPECT_EQ(g.a.moveEnds, 0);
    g.Click(20, 20);  // the tool's own release still finds the drag flag set
    EXPECT_EQ(g.a.moveEnds, 1);
    // The count stays at 1, so the release before cleared the flag, and a click without a move
    // does not set it.
    g.Click(20, 20);
    EXPECT_EQ(g.a.moveEnds, 1);
}

TEST(SelectionTool, HandlesOffNeverResize) {
    Gesture g;
    // Switched off before the click, so a is selected without usable handles.
    g.tool.EnableHandles(false);
    g.Click(20, 20);
    // A Ctrl-press off every figure keeps a selected; the point is on a's bottom-right square,
    // whose handle saw no press and must not take the drag with what it recorded before.
    g.editor.OnLButtonDown(55, 35, kCtrl);
    // True, unlike a move that a handle takes over. The drag moves the selection by (5, 5)
    // although the press was on no figure, and a keeps its 40 x 20 size.
    EXPECT_TRUE(g.editor.OnMouseMove(60, 40));
    g.editor.OnLButtonUp(60, 40);
    EXPECT_EQ(g.Selection(), "a ");
    EXPECT_EQ(g.Drawing(), "a(15,15,40,20) b(100,10,40,20) c(10,100,40,20) ");
    EXPECT_EQ(g.editor.GetTool(), &g.tool);
}

TEST(SelectionTool, DragOnEmptyCanvasReportsTheOffsetFromThePress) {
    // Overrides the hook for a drag that began on empty canvas, recording the offsets it is given.
    class PanTool : public CSelectionTool {
    public:
        void OnDragEmpty(int dx, int dy) override { offsets.push_back({dx, dy}); }
        std::vector<platform::gfx::Point> offsets;
    };
    Gesture g;
    PanTool pan;
    g.editor.SetTool(&pan);
    g.editor.OnLButtonDown(300, 300);
    g.editor.OnMouseMove(305, 302);
    // Measured from the press at (300, 300) this is (10, -10); measured from the previous move it
    // would be (5, -12). A page that pans has to work from its position at the press and not add
    // the offsets up.
    g.editor.OnMouseMove(310, 290);
    g.editor.OnLButtonUp(310, 290);
    EXPECT_EQ(pan.offsets, (std::vector<platform::gfx::Point>{{5, 2}, {10, -10}}));
    EXPECT_EQ(g.Drawing(), kUntouched);
}

TEST(SelectionTool, DoubleClickReportsTheTopFigureOrNone) {
    class DblClickTool : public CSelectionTool {
    public:
        void OnFigureDblClk(int, int, CFigure* figure) override {
            // The figure is null when the double click hits nothing, so an override must test it
            // before use.
            hits.push_back(figure ? figure->GetDisplayName() : "none");
        }
        std::vector<std::string> hits;
    };
    Gesture g;
    DblClickTool tool;
    g.editor.SetTool(&tool);
    // Lies over a at (20, 20), so the first double click has two candidates and must report the
    // upper one.
    g.AddFigure("d", 15, 15, 10, 10);
    g.editor.OnLButtonDblClk(20, 20);
    g.editor.OnLButtonDblClk(300, 300);
    EXPECT_EQ(tool.hits, (std::vector<std::string>{"d", "none"}));
}

TEST(SelectionTool, CanSelectAndAllowsMultiSelectShapeThePress) {
    // Refuses several figures at once and refuses b altogether, so the clicks below meet both
    // hooks.
    class PickyTool : public CSelectionTool {
    public:
        bool AllowsMultiSelect() override { return false; }
        bool CanSelect(const CFigure& f) override { return f.GetDisplayName() != "b"; }
    };
    Gesture g;
    PickyTool tool;
    g.editor.SetTool(&tool);
    g.Click(20, 20);
    // Ctrl would normally add c to a; with multi-select refused the press acts as a plain one and
    // replaces the selection.
    g.Click(20, 110, kCtrl);  // no multi-select: c alone
    EXPECT_EQ(g.Selection(), "c ");
    g.Click(110, 20);  // b refused: the selection was cleared all the same
    EXPECT_EQ(g.Selection(), "");
}

}  // namespace
