/*
 * Checks the eight resize handles of an element: where their squares sit, which points hit them,
 * how a drag changes the owner, and how they are drawn. A drag runs in a fixed order: the press is
 * remembered, a move at the press point reports whether the square was hit, BeginDrag makes the
 * handle the editor's current tool, later moves reach it through the editor, and the release gives
 * the former tool back. The probe owner and the fake editor count notifications, property fills
 * and invalidations, so the tests see side effects as well as the final rectangle.
 */
#include "model/figure/CResizeHandle.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "tests/model/support/FakeEditor.h"
#include "tests/model/support/ProbeElement.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using modeltest::FakeDrawingEditor;
using modeltest::IdleTool;
using modeltest::ProbeElement;
using platform::gfx::Point;
using platform::gfx::Rect;  // here (left, top, width, height), as ProbeElement::Bounds gives

// The order is the owner's slot order, because the values are passed straight to Handle().
// Reordering them would make the tables test the wrong handles.
enum Index { Bottom, Right, BottomLeft, BottomRight, Left, TopLeft, TopRight, Top };

struct SquareCase {
    const char* name;
    int handle;
    Point square;
};

class HandleSquare : public ::testing::TestWithParam<SquareCase> {};

// The squares are 6 pixels wide. On the far side they start 2 past the edge: 100 + 50 + 2 = 152.
// On the near side they start 8 before it, leaving the same gap: 100 - 8 = 92. In the middle of an
// edge they are centered: 100 + 25 - 3 = 122 across and 100 + 15 - 3 = 112 down.
TEST_P(HandleSquare, SitsTwoPixelsOutsideItsEdgeOrCorner) {
    const SquareCase& c = GetParam();
    ProbeElement owner(100, 100, 50, 30);
    const CResizeHandle& handle = owner.Handle(c.handle);
    EXPECT_EQ(handle.GetX(), c.square.x);
    EXPECT_EQ(handle.GetY(), c.square.y);
    EXPECT_EQ(handle.GetOwner(), &owner);
}

INSTANTIATE_TEST_SUITE_P(Owner100x100Size50x30, HandleSquare,
                         ::testing::Values(SquareCase{"bottom", Bottom, {122, 132}},
                                           SquareCase{"right", Right, {152, 112}},
                                           SquareCase{"bottom_left", BottomLeft, {92, 132}},
                                           SquareCase{"bottom_right", BottomRight, {152, 132}},
                                           SquareCase{"left", Left, {92, 112}},
                                           SquareCase{"top_left", TopLeft, {92, 92}},
                                           SquareCase{"top_right", TopRight, {152, 92}},
                                           SquareCase{"top", Top, {122, 92}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HandleHitTest, OnlyStrictlyInsideTheSquareCounts) {
    ProbeElement owner(100, 100, 50, 30);
    // With the square at 92, the hits run from 93 to 97 on both axes; 92 and 98 already miss.
    const CResizeHandle& topLeft = owner.Handle(TopLeft);  // square at (92, 92)
    EXPECT_TRUE(topLeft.HitTest(93, 93));
    EXPECT_TRUE(topLeft.HitTest(97, 97));
    EXPECT_FALSE(topLeft.HitTest(92, 95));  // the left border line
    EXPECT_FALSE(topLeft.HitTest(98, 95));  // the right border line
    EXPECT_FALSE(topLeft.HitTest(95, 92));
    EXPECT_FALSE(topLeft.HitTest(95, 98));
}

// Drives one drag as the selection tool and the editor do: the press, the first move with the
// press point (which starts the drag), then the moves, then the release.
struct Drag {
    ProbeElement& owner;
    FakeDrawingEditor& editor;
    CResizeHandle& handle;

    bool Start(Point press) {
        handle.OnLButtonDown(press.x, press.y);
        // A false result means the press missed the square. BeginDrag must not follow then, so
        // callers assert on the result.
        if (!handle.OnMouseMove(press.x, press.y)) return false;
        handle.BeginDrag(editor);
        return true;
    }
    void MoveThrough(const std::vector<Point>& points) {
        // The tool is asked for at each point, so the moves arrive only if BeginDrag really
        // installed the handle in the editor.
        for (const Point& p : points) editor.GetTool()->OnMouseMove(p.x, p.y);
    }
};

struct DragCase {
    const char* name;
    int handle;
    Point press;
    // Each move is measured from the previous point, not from the press. For the right handle 155
    // to 95 is -60 and takes the width from 50 to 0; 95 to 105 is then +10 and gives 10.
    std::vector<Point> moves;
    Rect expected;  // left, top, width, height
};

class HandleDrag : public ::testing::TestWithParam<DragCase> {};

// Right and bottom steps change only the size, which stops at 0. Left and top steps move the edge
// and keep the opposite one, and a step that would reach or pass it is dropped whole, on both
// axes. The pointer is still remembered: on the left handle 95 to 125 gives left 130, 125 to 145
// would reach 150 and is dropped, and 145 to 148 adds 3, giving left 133 and width 17.
TEST_P(HandleDrag, MovesTheEdgesOfItsKind) {
    const DragCase& c = GetParam();
    ProbeElement owner(100, 100, 50, 30);
    FakeDrawingEditor editor;
    IdleTool selection;
    // The selection tool must be in place before the drag starts, since the release hands the
    // editor back to it.
    editor.SetTool(&selection);
    Drag drag{owner, editor, owner.Handle(c.handle)};
    ASSERT_TRUE(drag.Start(c.press));
    EXPECT_EQ(editor.GetTool(), &owner.Handle(c.handle));
    drag.MoveThrough(c.moves);
    EXPECT_EQ(owner.Bounds(), c.expected);
    // One invalidation for each move after BeginDrag, dropped steps included; the starting move
    // adds none.
    EXPECT_EQ(editor.invalidations, static_cast<int>(c.moves.size()));
}

// The owner is (100, 100, 50, 30) in every row; presses land inside the handle's square.
INSTANTIATE_TEST_SUITE_P(
    Steps, HandleDrag,
    ::testing::Values(
        DragCase{"bottom_grows", Bottom, {125, 135}, {{140, 145}}, {100, 100, 50, 40}},
        DragCase{"bottom_past_top_gives_zero", Bottom, {125, 135}, {{125, 90}}, {100, 100, 50, 0}},
        DragCase{"right_grows", Right, {155, 115}, {{165, 130}}, {100, 100, 60, 30}},
        DragCase{
            "right_past_left_edge_gives_zero", Right, {155, 115}, {{95, 115}}, {100, 100, 0, 30}},
        DragCase{"right_grows_again_from_zero",
                 Right,
                 {155, 115},
                 {{95, 115}, {105, 115}},
                 {100, 100, 10, 30}},
        DragCase{
            "bottom_right_grows_both", BottomRight, {155, 135}, {{160, 140}}, {100, 100, 55, 35}},
        DragCase{
            "bottom_left_moves_left_edge", BottomLeft, {95, 135}, {{85, 145}}, {90, 100, 60, 40}},
        DragCase{"left_keeps_right_edge_and_drops_steps_reaching_it",
                 Left,
                 {95, 115},
                 {{125, 115}, {145, 115}, {148, 115}},
                 {133, 100, 17, 30}},
        DragCase{"left_never_reaches_start_right_edge",
                 Left,
                 {95, 115},
                 {{145, 115}},
                 {100, 100, 50, 30}},
        DragCase{"top_left_moves_both_edges", TopLeft, {95, 95}, {{90, 85}}, {95, 90, 55, 40}},
        DragCase{
            "top_left_drops_step_past_bottom", TopLeft, {95, 95}, {{90, 135}}, {100, 100, 50, 30}},
        DragCase{
            "top_right_moves_top_and_right", TopRight, {155, 95}, {{165, 105}}, {100, 110, 60, 20}},
        DragCase{"top_keeps_bottom_edge",
                 Top,
                 {125, 95},
                 {{125, 115}, {125, 135}, {125, 127}},
                 {100, 112, 50, 18}}),
    [](const auto& info) { return std::string(info.param.name); });

// Controls a hostile file placed at the ends of the int range, dragged by each handle as far
// as the mouse goes: a growing edge or size stops at the range's end, a step that would carry a
// left or top edge past the opposite one is dropped, as anywhere else, and nothing wraps round.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

struct RangeEndCase {
    const char* name;
    Rect owner;  // left, top, width, height
    int handle;
    Point to;
    // Empty in the rows where the edge would cross the opposite one; the test then expects the
    // rectangle from before the drag.
    std::optional<Rect> expected;  // none: the step is dropped
};

class HandleDragAtTheRangeEnds : public ::testing::TestWithParam<RangeEndCase> {};

// In the first row the width kMax - 5 would grow by 100 and stops at kMax. For the left handle at
// kMin + 3 with width kMax, the edge reaches kMin but the width has no room left to grow, so here
// the right edge is not kept: it goes from 2 to -1. A left edge at kMax - 3 with width 2 has its
// right edge at kMax - 1, so a drag to kMax is dropped.
TEST_P(HandleDragAtTheRangeEnds, HoldsTheEdgesInTheRange) {
    const RangeEndCase& c = GetParam();
    // The right and bottom fields hold the width and height here, so they go in as sizes.
    ProbeElement owner(c.owner.left, c.owner.top, c.owner.right, c.owner.bottom);
    const Rect before = owner.Bounds();
    FakeDrawingEditor editor;
    IdleTool selection;
    editor.SetTool(&selection);
    CResizeHandle& handle = owner.Handle(c.handle);
    Drag drag{owner, editor, handle};
    // Three pixels in from the corner is the middle of the square, strictly inside it for any
    // handle.
    ASSERT_TRUE(drag.Start({handle.GetX() + 3, handle.GetY() + 3}));
    drag.MoveThrough({c.to});
    EXPECT_EQ(owner.Bounds(), c.expected.value_or(before));
}

INSTANTIATE_TEST_SUITE_P(
    Ends, HandleDragAtTheRangeEnds,
    ::testing::Values(
        RangeEndCase{"right", {-100, 0, kMax - 5, 30}, Right, {kMax, 15}, Rect{-100, 0, kMax, 30}},
        RangeEndCase{
            "bottom", {0, -100, 50, kMax - 5}, Bottom, {25, kMax}, Rect{0, -100, 50, kMax}},
        RangeEndCase{"bottom_right",
                     {-100, -100, kMax - 5, kMax - 5},
                     BottomRight,
                     {kMax, kMax},
                     Rect{-100, -100, kMax, kMax}},
        RangeEndCase{"left_to_the_lowest",
                     {kMin + 3, 0, kMax, 30},
                     Left,
                     {kMin, 15},
                     Rect{kMin, 0, kMax, 30}},
        RangeEndCase{"bottom_left_to_the_lowest",
                     {kMin + 3, -100, kMax, kMax - 5},
                     BottomLeft,
                     {kMin, kMax},
                     Rect{kMin, -100, kMax, kMax}},
        RangeEndCase{"left_past_the_right_edge", {kMax - 3, 0, 2, 30}, Left, {kMax, 15}, {}},
        RangeEndCase{"top_past_the_bottom_edge", {0, kMax - 3, 50, 2}, Top, {25, kMax}, {}},
        RangeEndCase{"top_left_past_both", {kMax - 3, kMax - 3, 2, 2}, TopLeft, {kMax, kMax}, {}},
        RangeEndCase{"top_right_past_the_bottom",
                     {-100, kMax - 3, kMax - 5, 2},
                     TopRight,
                     {kMax, kMax},
                     {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Shows that the hit is decided by the move and not by the press: OnLButtonDown takes any point,
// and OnMouseMove returns false and leaves the owner alone when that point is off the square.
TEST(HandleDrag, IdleMoveOffTheSquareDoesNotStartADrag) {
    ProbeElement owner(100, 100, 50, 30);
    CResizeHandle& right = owner.Handle(Right);
    right.OnLButtonDown(10, 10);
    EXPECT_FALSE(right.OnMouseMove(10, 10));
    EXPECT_EQ(owner.boundsChanges, 0);
    // On the square the zero step gives the owner its own rectangle again.
    right.OnLButtonDown(155, 115);
    // A true result has already applied a step to the owner, which is why the notification count
    // rises before any BeginDrag.
    EXPECT_TRUE(right.OnMouseMove(155, 115));
    EXPECT_EQ(owner.boundsChanges, 1);
    EXPECT_EQ(owner.Bounds(), (Rect{100, 100, 50, 30}));
}

// The lock is kept by the owner and not by the handle: the drag starts and runs as usual, but the
// rectangle stays as it was for all slots.
TEST(HandleDrag, LockedOwnerIsNotResizedByAnyHandle) {
    for (int index = 0; index < CFigure::kHandleCount; ++index) {
        ProbeElement owner(100, 100, 50, 30);
        owner.ToggleLock();
        FakeDrawingEditor editor;
        IdleTool selection;
        editor.SetTool(&selection);
        CResizeHandle& handle = owner.Handle(index);
        const Point press{handle.GetX() + 3, handle.GetY() + 3};
        Drag drag{owner, editor, handle};
        ASSERT_TRUE(drag.Start(press)) << "handle " << index;
        drag.MoveThrough({{press.x - 20, press.y - 20}, {press.x - 10, press.y - 10}});
        EXPECT_EQ(owner.Bounds(), (Rect{100, 100, 50, 30})) << "handle " << index;
        // One notification from the zero step in Start and one for each of the two moves.
        EXPECT_EQ(owner.boundsChanges, 3) << "handle " << index;  // still told every time
    }
}

TEST(HandleDrag, ReleaseGivesTheToolBackAndRefillsTheOwnersProperties) {
    ProbeElement owner(100, 100, 50, 30);
    FakeDrawingEditor editor;
    IdleTool selection;
    editor.SetTool(&selection);
    CResizeHandle& handle = owner.Handle(BottomRight);
    Drag drag{owner, editor, handle};
    ASSERT_TRUE(drag.Start({155, 135}));
    EXPECT_TRUE(handle.IsDragging());
    EXPECT_EQ(handle.GetEditor(), &editor);
    // Sent through the editor, whose current tool is the handle itself. The release must end the
    // drag and refill the properties once, even if nothing was resized.
    editor.GetTool()->OnLButtonUp(155, 135);  // no step at all
    EXPECT_FALSE(handle.IsDragging());
    EXPECT_EQ(editor.GetTool(), &selection);
    EXPECT_EQ(owner.fills, 1);
    EXPECT_EQ(owner.Bounds(), (Rect{100, 100, 50, 30}));
    // Idle again: a move off the square is only remembered.
    EXPECT_FALSE(handle.OnMouseMove(0, 0));
}

TEST(HandleDraw, OutlinesTheSquareWithTheCurrentPenAndFillsWithTheBrush) {
    // The owner is 6 by 6, so the top-left square starts at 10 - 8 = 2 and the bottom-right one at
    // 10 + 6 + 2 = 18.
    ProbeElement owner(10, 10, 6, 6);  // top-left square at (2, 2)
    platform::gfx::Bitmap bmp(30, 30, 0xFFFFFF);
    platform::gfx::DrawContext dc(bmp);
    dc.SetPen({0xFF0000, 0, platform::gfx::PenStyle::Solid});
    dc.SetBrush({0x00FF00, platform::gfx::BrushStyle::Solid});
    owner.Handle(TopLeft).Draw(dc);
    // The outline covers pixels 2 to 7, with the brush filling what lies between; 1 and 8 on
    // either side must stay white.
    EXPECT_EQ(bmp.GetPixel(2, 2), 0xFF0000u);
    EXPECT_EQ(bmp.GetPixel(7, 7), 0xFF0000u);  // right and bottom line inside x + 6
    EXPECT_EQ(bmp.GetPixel(4, 4), 0x00FF00u);
    EXPECT_EQ(bmp.GetPixel(8, 4), 0xFFFFFFu);
    EXPECT_EQ(bmp.GetPixel(1, 4), 0xFFFFFFu);

    // With a hollow brush only the outline is drawn, so the inside keeps the bitmap's white.
    dc.SetBrush({0, platform::gfx::BrushStyle::Hollow});
    owner.Handle(BottomRight).Draw(dc);  // square at (18, 18)
    EXPECT_EQ(bmp.GetPixel(18, 20), 0xFF0000u);
    EXPECT_EQ(bmp.GetPixel(20, 20), 0xFFFFFFu);
}

}  // namespace
