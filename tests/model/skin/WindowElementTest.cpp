// A plain window element is neutral whatever its window does: no geometry, no drawing, no
// visit, no copies.

#include "model/skin/CWindowElement.h"

#include "model/CCanvasWndBase.h"
#include "model/CElementVisitor.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"

#include <gtest/gtest.h>

namespace {

// A window of a real size, which a plain element must not take over.
class SizedWindow : public CCanvasWndBase {
public:
    // Not zero, so an element that passed its window's size on would fail the empty rectangle
    // check.
    int GetWidth() const override { return 320; }
    int GetHeight() const override { return 240; }
    // Both setters and the scroll bar refit share one counter, so a single zero check covers every
    // way to disturb the window.
    void SetWidth(int) override { ++resizes; }
    void SetHeight(int) override { ++resizes; }
    void UpdateParentScrollBars() override { ++resizes; }
    // No canvas and no editor: the element has to do its work without either.
    CCanvasBase* GetCanvas() override { return nullptr; }
    CDrawingEditorBase* GetEditor() override { return nullptr; }

    int resizes = 0;
};

class CountingVisitor : public CElementVisitorTrue {
public:
    // Answers true, so a false from Accept cannot have come from the visitor.
    bool VisitWindowControl(CWindowControl*) override {
        ++visits;
        return true;
    }
    int visits = 0;
};

class WindowElementNeutral : public ::testing::Test {
protected:
    // Declared before the element that points to it, so it outlives that element.
    SizedWindow window;
    CWindowElement element{&window};

    void ExpectEmptyRect() const {
        EXPECT_EQ(element.GetLeft(), 0);
        EXPECT_EQ(element.GetTop(), 0);
        EXPECT_EQ(element.GetWidth(), 0);
        EXPECT_EQ(element.GetHeight(), 0);
    }
};

TEST_F(WindowElementNeutral, HasNoGeometryWhateverItsWindowMeasures) { ExpectEmptyRect(); }

// Each argument differs from zero, so a value stored by any of the calls would show in the
// rectangle.
TEST_F(WindowElementNeutral, SettersBoundsAndMovesChangeNothingAndNeverResizeTheWindow) {
    element.SetLeft(5);
    element.SetTop(6);
    element.SetWidth(70);
    element.SetHeight(80);
    element.SetBounds(1, 2, 30, 40);
    element.MoveBy(9, 9);
    element.SetRect(3, 4, 50, 60);
    ExpectEmptyRect();
    EXPECT_EQ(window.resizes, 0);
}

// A 0 x 0 rectangle still counts its own corner as a hit; one unit to either side or below misses.
TEST_F(WindowElementNeutral, HitsOnlyTheOrigin) {
    EXPECT_TRUE(element.HitTest(0, 0));
    EXPECT_FALSE(element.HitTest(1, 0));
    EXPECT_FALSE(element.HitTest(0, 1));
    EXPECT_FALSE(element.HitTest(-1, 0));
}

TEST_F(WindowElementNeutral, AcceptsNoVisitorWithoutCallingIt) {
    CountingVisitor visitor;
    EXPECT_FALSE(element.Accept(visitor));
    EXPECT_EQ(visitor.visits, 0);
}

TEST_F(WindowElementNeutral, IsNeverCreatedNorCopied) {
    EXPECT_EQ(element.CreateAt(10, 10), nullptr);
    EXPECT_EQ(element.CloneAt(10, 10), nullptr);
}

TEST_F(WindowElementNeutral, DrawsNothingAndExportsAnEmptyElement) {
    platform::gfx::Bitmap bitmap(8, 6, 0x123456);
    // A copy of the filled bitmap taken before painting, so a single changed pixel makes the
    // comparison fail.
    const platform::gfx::Bitmap before = bitmap;
    platform::gfx::DrawContext dc(bitmap);
    element.Paint(dc);
    EXPECT_EQ(bitmap, before);
    EXPECT_EQ(element.GetDisplayName(), "");
    // The export still returns an element even with nothing to store; it simply holds no window
    // and no viewer.
    const CSkinElementType exported = element.ExportSkinElement("\\skins\\a.sk");
    EXPECT_EQ(exported.GetWindowCount(), 0);
    EXPECT_EQ(exported.GetViewerCount(), 0);
}

TEST_F(WindowElementNeutral, LockIsItsOnlyState) {
    element.ToggleLock();
    EXPECT_TRUE(element.IsLocked());
    // The lock is set first, so this also shows that InitNew does not clear it.
    element.InitNew();
    element.LoadPicture();
    element.FillProperties();
    element.ApplyProperties();
    EXPECT_TRUE(element.IsLocked());
    ExpectEmptyRect();
}

TEST(WindowElement, KeepsTheWindowItIsGiven) {
    CWindowElement element;
    // An element may exist without a window until SetWindow gives it one; it keeps that same
    // pointer.
    EXPECT_EQ(element.GetWindow(), nullptr);
    SizedWindow window;
    element.SetWindow(&window);
    EXPECT_EQ(element.GetWindow(), &window);
}

}  // namespace
