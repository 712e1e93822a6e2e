/*
 * Pins down the geometry rules that figures share: sizes stop at zero, edges and moves stop at the
 * ends of the int range, and the lock blocks some setters but not others. The tests drive a probe
 * element, read its rectangle back, and count the bounds notifications it received. Further tests
 * cover the proxy that remembers a rectangle and puts it back, the binding of handles to their
 * element, and a subclass whose overridden setter must be reached by every way of changing the
 * left edge.
 */
#include "model/figure/CFigure.h"

#include "model/figure/CElement.h"
#include "model/figure/CProxyFigure.h"
#include "tests/model/support/FakeEditor.h"
#include "tests/model/support/ProbeElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace {

using modeltest::ProbeElement;
using platform::gfx::Rect;  // (left, top, width, height), as ProbeElement::Bounds gives

struct SizeCase {
    const char* name;
    int given;
    int stored;
};

class FigureSize : public ::testing::TestWithParam<SizeCase> {};

// Both setters clamp on their own: -5 is stored as 0, while 0 and 7 are kept as given.
TEST_P(FigureSize, WidthAndHeightNeverDropBelowZero) {
    const SizeCase& c = GetParam();
    ProbeElement figure;
    figure.SetWidth(c.given);
    figure.SetHeight(c.given);
    EXPECT_EQ(figure.GetWidth(), c.stored);
    EXPECT_EQ(figure.GetHeight(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Setters, FigureSize,
                         ::testing::Values(SizeCase{"negative", -5, 0}, SizeCase{"zero", 0, 0},
                                           SizeCase{"positive", 7, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// A control placed at the largest coordinate by a hostile file: its edges stop at the largest
// int instead of wrapping round to the far left.
TEST(ElementRect, EdgesAtTheLargestCoordinateSaturate) {
    ProbeElement element;
    // Only the sums are clamped, not the stored position: top stays 2147483642, and adding the
    // height of 20 would pass the largest int, so bottom stops there.
    element.SetRect(2147483647, 2147483647 - 5, 10, 20);
    const platform::gfx::Rect rect = element.GetRect();
    EXPECT_EQ(rect.left, 2147483647);
    EXPECT_EQ(rect.top, 2147483642);
    EXPECT_EQ(rect.right, 2147483647);
    EXPECT_EQ(rect.bottom, 2147483647);
}

// Moved by the arrow keys or a drag, such a control stops at the range's end.
TEST(ElementMove, StopsAtTheEndsOfTheRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Move {
        int left, top, dx, dy;
        int movedLeft, movedTop;
    };
    // Each axis stops by itself: in the last row left goes from 0 to -1 as usual while top,
    // already at the largest int, stays put. In the second row kMax - 2 moved by 5 gives kMax.
    for (const Move& m :
         {Move{10, 20, 3, -4, 13, 16}, Move{kMax - 2, 0, 5, 0, kMax, 0},
          Move{kMin + 2, kMin + 2, -5, -5, kMin, kMin}, Move{0, kMax, -1, 1, -1, kMax}}) {
        ProbeElement element(m.left, m.top, 10, 10);
        element.MoveBy(m.dx, m.dy);
        EXPECT_EQ(element.GetLeft(), m.movedLeft) << m.left << " by " << m.dx;
        EXPECT_EQ(element.GetTop(), m.movedTop) << m.top << " by " << m.dy;
    }
}

TEST(Figure, ToggleLockTwiceRestoresTheState) {
    ProbeElement figure;
    EXPECT_FALSE(figure.IsLocked());
    figure.ToggleLock();
    EXPECT_TRUE(figure.IsLocked());
    figure.ToggleLock();
    EXPECT_FALSE(figure.IsLocked());
}

TEST(Figure, BaseOffersNoCopyAndNoPrototype) {
    ProbeElement figure(1, 2, 3, 4);
    // A kind that can be copied or used as a prototype has to override these; without that the
    // caller gets null and must be ready for it.
    EXPECT_EQ(figure.CloneAt(5, 5), nullptr);
    EXPECT_EQ(figure.CreateAt(5, 5), nullptr);
    EXPECT_EQ(figure.GetDisplayName(), "");
}

TEST(Figure, EveryHandleSlotIsBoundToTheElement) {
    ProbeElement figure;
    for (int i = 0; i < CFigure::kHandleCount; ++i) {
        // Fatal on null, because the next line takes the same slot by reference.
        ASSERT_NE(figure.GetHandle(i), nullptr);
        EXPECT_EQ(figure.Handle(i).GetOwner(), &figure);
        // Comparing with the lower slots only still covers every pair once, and shows that no
        // handle is shared between slots.
        for (int j = 0; j < i; ++j) EXPECT_NE(figure.GetHandle(i), figure.GetHandle(j));
    }
}

TEST(ProxyFigure, ReportsChangesAndRestoresALockedTargetWithoutNotifyingIt) {
    ProbeElement target(10, 20, 30, 40);
    // The proxy takes the rectangle as it is now, (10, 20, 30, 40). IsChanged compares the target
    // with that, so a difference of one pixel in one value is enough.
    std::unique_ptr<CProxyFigure> proxy = target.CreateProxy();
    EXPECT_EQ(proxy->GetTarget(), &target);
    EXPECT_FALSE(proxy->IsChanged());

    target.SetLeft(11);  // one pixel
    EXPECT_TRUE(proxy->IsChanged());
    // Left is put back first, so the height of 41 alone has to count as a change.
    target.SetLeft(10);
    target.SetHeight(41);
    EXPECT_TRUE(proxy->IsChanged());

    target.SetRect(0, 0, 5, 5);
    target.ToggleLock();
    // Restoring has to work on a locked target and must not notify it. In the lock table below
    // SetRect behaves this way, while SetBounds would be held back by the lock and would still
    // notify.
    proxy->ApplyToTarget();
    EXPECT_EQ(target.Bounds(), (Rect{10, 20, 30, 40}));
    EXPECT_FALSE(proxy->IsChanged());
    EXPECT_EQ(target.boundsChanges, 0);
}

// Both ends of each axis are included, so an element 10 wide answers from x = 0 to x = 10, which
// is 11 columns.
TEST(ElementHitTest, AllFourEdgesBelongToTheElement) {
    ProbeElement element(0, 0, 10, 10);
    EXPECT_TRUE(element.HitTest(0, 0));
    EXPECT_TRUE(element.HitTest(10, 10));
    EXPECT_TRUE(element.HitTest(10, 0));
    EXPECT_TRUE(element.HitTest(5, 5));
    EXPECT_FALSE(element.HitTest(11, 5));
    EXPECT_FALSE(element.HitTest(-1, 5));
    EXPECT_FALSE(element.HitTest(5, 11));
}

struct LockCase {
    const char* name;
    bool locked;
    std::function<void(CElement&)> change;
    Rect expected;
    int boundsChanges;
};

class ElementLock : public ::testing::TestWithParam<LockCase> {};

// The lock and the notification are independent. SetBounds notifies once even when the lock keeps
// the rectangle as it was, MoveBy respects the lock and never notifies, and SetRect places the
// element whatever the lock says, also without notifying. SetBounds also passes through the size
// clamp: a width of -3 becomes 0.
TEST_P(ElementLock, OnlyThePlacingSetterIgnoresTheLock) {
    const LockCase& c = GetParam();
    ProbeElement element(10, 20, 30, 40);
    if (c.locked) element.ToggleLock();
    c.change(element);
    EXPECT_EQ(element.Bounds(), c.expected);
    EXPECT_EQ(element.boundsChanges, c.boundsChanges);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ElementLock,
    ::testing::Values(
        LockCase{"move_unlocked", false, [](CElement& e) { e.MoveBy(5, -5); }, {15, 15, 30, 40}, 0},
        LockCase{"move_locked", true, [](CElement& e) { e.MoveBy(5, -5); }, {10, 20, 30, 40}, 0},
        LockCase{"bounds_unlocked",
                 false,
                 [](CElement& e) { e.SetBounds(1, 2, 3, 4); },
                 {1, 2, 3, 4},
                 1},
        LockCase{"bounds_locked_still_notifies",
                 true,
                 [](CElement& e) { e.SetBounds(1, 2, 3, 4); },
                 {10, 20, 30, 40},
                 1},
        LockCase{"bounds_negative_width",
                 false,
                 [](CElement& e) { e.SetBounds(1, 2, -3, 4); },
                 {1, 2, 0, 4},
                 1},
        LockCase{
            "rect_unlocked", false, [](CElement& e) { e.SetRect(1, 2, 3, 4); }, {1, 2, 3, 4}, 0},
        LockCase{"rect_locked_places_anyway",
                 true,
                 [](CElement& e) { e.SetRect(1, 2, 3, 4); },
                 {1, 2, 3, 4},
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A kind that keeps its left edge at 0 or right of it, as the hotspot clamps do: moving,
// placing and resizing all reach its setter.
class ClampedElement : public modeltest::ProbeElement {
public:
    // Calls the base setter by its qualified name; an unqualified call would recurse into this
    // override.
    void SetLeft(int left) override { CElement::SetLeft(left < 0 ? 0 : left); }
};

TEST(ElementSetters, MovingPlacingAndResizingGoThroughTheVirtualSetters) {
    ClampedElement element;
    element.SetRect(-5, 0, 10, 10);
    EXPECT_EQ(element.GetLeft(), 0);
    element.MoveBy(-3, 0);
    EXPECT_EQ(element.GetLeft(), 0);
    element.SetBounds(-8, 0, 10, 10);
    EXPECT_EQ(element.GetLeft(), 0);
    // The left handle dragged 20 pixels out to the left.
    modeltest::FakeDrawingEditor editor;
    modeltest::IdleTool selection;
    editor.SetTool(&selection);
    // Slot 4 is the left handle. Its square lies outside the element, so the press point is taken
    // from the handle, 3 pixels in, and not from the element's edge.
    CResizeHandle& left = element.Handle(4);
    const int pressX = left.GetX() + 3;
    const int pressY = left.GetY() + 3;
    left.OnLButtonDown(pressX, pressY);
    // The zero step comes first and must report true before BeginDrag hands the drag to the
    // handle.
    ASSERT_TRUE(left.OnMouseMove(pressX, pressY));
    left.BeginDrag(editor);
    left.OnMouseMove(pressX - 20, pressY);
    EXPECT_EQ(element.GetLeft(), 0);
    // The width comes from the step, not from the clamped edge: left would go from 0 to -20, so
    // the width grows from 10 to 30, although the setter then holds left at 0.
    EXPECT_EQ(element.GetWidth(), 30);
}

}  // namespace
