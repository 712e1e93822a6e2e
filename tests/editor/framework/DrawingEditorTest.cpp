// The drawing editor's own services: the status read-out, selection by name, applying
// properties, the window it moves and tips, creation, and the one-per-skin flags after
// creating and deleting skin controls.
#include "editor/framework/CCreationTool.h"
#include "editor/framework/CSelectionTool.h"
#include "editor/framework/VirtualKeys.h"
#include "tests/editor/support/EditorFakes.h"

#include <gtest/gtest.h>

namespace {

using editortest::EditorHarness;
using editortest::TestFigure;
using editortest::ViewerLikeFigure;
using shell::UniqueControl;

// Joins the test framework's fixture to a harness that supplies the editor, drawing, window, shell
// and log, so a test acts on the editor and then reads the effects from those fakes. The selection
// tool is made current before the test body; a test that needs other behaviour puts its own tool
// in its place with SetTool, and that tool must live as long as events are sent to it.
class DrawingEditor : public ::testing::Test, public EditorHarness {
protected:
    void SetUp() override { editor.SetTool(&tool); }
    CSelectionTool tool;
};

TEST_F(DrawingEditor, MouseOverWritesThePointToStatusPaneZeroWhileTheReadOutIsOn) {
    editor.OnMouseOver(12, 34);
    EXPECT_EQ(shell.status, (std::vector<std::string>{"(12,34)"}));
    // The second point must leave no new entry, so the list still holds the one text from before
    // the switch.
    editor.ShowCursorPos(false);
    editor.OnMouseOver(-5, 7);
    EXPECT_EQ(shell.status, (std::vector<std::string>{"(12,34)"})) << "the pane keeps its text";
}

TEST_F(DrawingEditor, SelectByName) {
    AddFigure("a", 0, 0, 10, 10);
    TestFigure& b = AddFigure("b", 20, 0, 10, 10);
    // Differs from "b" by case alone and must stay out of the selection.
    AddFigure("B", 40, 0, 10, 10);
    // Selecting directly writes nothing to the log, so "fill b" below comes from the selection by
    // name, which also has to drop a.
    editor.Select(drawing.GetAt(0));

    editor.SelectByName("b");
    EXPECT_EQ(editor.GetSelection(), (std::vector<CFigure*>{&b}));
    EXPECT_EQ(log, (std::vector<std::string>{"fill b"}));
    EXPECT_EQ(window.focusCount, 1);

    log.clear();
    // An unknown name is no silent miss: it empties the selection and shows the surface's
    // properties.
    editor.SelectByName("zzz");
    EXPECT_EQ(editor.GetSelectionCount(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"fill surface"}));
}

TEST_F(DrawingEditor, ApplyPropertiesGoesToTheFirstSelectedOrTheSurface) {
    TestFigure& a = AddFigure("a", 0, 0, 10, 10);
    TestFigure& b = AddFigure("b", 20, 0, 10, 10);
    // Nothing is selected yet, so this one goes to the surface.
    editor.ApplyProperties();
    editor.Select(&b);
    editor.Select(&a);
    // Selecting b again neither duplicates it nor moves it behind a, so b is still first when the
    // properties are applied.
    editor.Select(&b);  // selected once
    EXPECT_EQ(editor.GetSelectionCount(), 2);
    editor.ApplyProperties();
    EXPECT_EQ(log, (std::vector<std::string>{"apply surface", "apply b"}));
    EXPECT_EQ(window.invalidations, 2);
}

TEST_F(DrawingEditor, WindowServices) {
    editor.MoveSurfaceWindow(-3, 17, 200, 100);
    // The left of -3 is raised to 0 before the width is added, so the right edge is 200, not 197;
    // the bottom is 17 + 100 = 117. The next move does the same for a top of -1.
    EXPECT_EQ(window.placement, (platform::gfx::Rect{0, 17, 200, 117}));
    editor.MoveSurfaceWindow(5, -1, 10, 20);
    EXPECT_EQ(window.placement, (platform::gfx::Rect{5, 0, 15, 20}));
    editor.ShowTip("hall", 3, 23);
    editor.HideTip();
    EXPECT_EQ(window.tips, (std::vector<std::string>{"hall@3,23", "hide"}));
    EXPECT_EQ(window.invalidations, 2);
}

TEST_F(DrawingEditor, CommandsReachTheCurrentTool) {
    // Appends a word per command to one string, so the final comparison checks order and
    // repetition as well as arrival.
    class CountingTool : public CCreationTool {
    public:
        void OnPlaced(int, int) override {}
        void OnCut() override { calls += "cut "; }
        void OnDeleteItem() override { calls += "deleteitem "; }
        void OnNewItem() override { calls += "newitem "; }
        void OnRButtonDown(int x, int y) override {
            calls += "r" + std::to_string(x) + "," + std::to_string(y) + " ";
        }
        std::string calls;
    };
    CountingTool counting;
    editor.SetTool(&counting);
    // Making a tool current also gives it the editor's drawing.
    EXPECT_EQ(counting.GetDrawing(), &drawing);
    editor.OnCut();
    editor.OnDeleteItem();
    editor.OnNewItem();
    editor.OnRButtonDown(7, 8);
    EXPECT_EQ(counting.calls, "cut deleteitem newitem r7,8 ");
}

TEST_F(DrawingEditor, DeleteKeyReachesAToolThatKeepsTheSelectionOncePerSelectedFigure) {
    class KeepingTool : public CSelectionTool {
    public:
        // Counts instead of removing, so the selection never shrinks. A loop that ran until the
        // selection was empty would not end here; the number of calls has to come from the figures
        // selected at the key press.
        void OnDelete() override { ++deletes; }
        int deletes = 0;
    };
    KeepingTool keeping;
    editor.SetTool(&keeping);
    editor.Select(&AddFigure("a", 0, 0, 10, 10));
    editor.Select(&AddFigure("b", 20, 0, 10, 10));
    editor.Select(&AddFigure("c", 40, 0, 10, 10));
    editor.OnKeyUp(vk::kDelete);
    EXPECT_EQ(keeping.deletes, 3);
    EXPECT_EQ(window.focusCount, 3);
    EXPECT_EQ(drawing.GetCount(), 3);
}

// A page's creation tool that stays current after placing.
class StayingCreationTool : public CCreationTool {
public:
    // Leaves the current tool alone, so a second press creates again. The point received is that
    // of the release, not of the press.
    void OnPlaced(int x, int y) override { placed.push_back({x, y}); }
    void OnFigureCreated(CFigure& figure) override { created.push_back(&figure); }
    std::vector<platform::gfx::Point> placed;
    std::vector<CFigure*> created;
};

TEST_F(DrawingEditor, TwoCreationPressesMakeTwoFiguresEachSelectedAloneOnTop) {
    // Covers both press points, which shows that creation ignores a figure already under the
    // cursor.
    AddFigure("old", 0, 0, 300, 300);
    // Serves as the pattern and is never added to the drawing, so the count rises by one per
    // press.
    TestFigure prototype("proto", &log);
    StayingCreationTool creation;
    creation.SetPrototype(&prototype);
    editor.SetTool(&creation);

    EXPECT_TRUE(editor.OnLButtonDown(5, 6));
    EXPECT_FALSE(editor.OnMouseMove(50, 60)) << "a drag creates nothing and moves nothing";
    editor.OnLButtonUp(50, 60);
    // Stops the test here on a wrong count, since the lines below dereference the figure at index
    // 1.
    ASSERT_EQ(drawing.GetCount(), 2);
    CFigure* first = drawing.GetAt(1);
    EXPECT_EQ(editor.GetSelection(), (std::vector<CFigure*>{first}));
    EXPECT_EQ(first->GetLeft(), 5);
    EXPECT_EQ(first->GetTop(), 6);
    // The size does not follow the drag: from x = 5 to x = 50 would have given 45.
    EXPECT_EQ(first->GetWidth(), 40);

    EXPECT_TRUE(editor.OnLButtonDown(200, 100));
    editor.OnLButtonUp(200, 100);
    ASSERT_EQ(drawing.GetCount(), 3);
    CFigure* second = drawing.GetAt(2);
    EXPECT_EQ(editor.GetSelection(), (std::vector<CFigure*>{second}));
    EXPECT_EQ(creation.created, (std::vector<CFigure*>{first, second}));
    EXPECT_EQ(creation.placed, (std::vector<platform::gfx::Point>{{50, 60}, {200, 100}}));
    EXPECT_NE(first->GetDisplayName(), "proto") << "each new figure is initialised";
    EXPECT_EQ(window.focusCount, 2);

    // Without a prototype the press is refused and the drawing stays as it was.
    creation.SetPrototype(nullptr);
    EXPECT_FALSE(editor.OnLButtonDown(1, 1));
    EXPECT_EQ(drawing.GetCount(), 3);
}

// The editor of the skin page, whose drawing is the project's skin-control list.
class SkinFlags : public DrawingEditor {
protected:
    void SetUp() override {
        // The drawing is replaced before the base makes the tool current, so the tool is handed
        // the skin list rather than the harness's default drawing.
        editor.SetDrawing(&project.GetSkinControls());
        DrawingEditor::SetUp();
    }
    // Adds straight to the list, past the editor, so the flags are not updated and a test must set
    // them itself. The list owns the figure; the returned reference is good only while the figure
    // stays in it.
    CFigure& AddViewer(int left) {
        auto viewer = std::make_unique<ViewerLikeFigure>("viewer", nullptr);
        viewer->SetRect(left, 0, 10, 10);
        return project.GetSkinControls().Add(std::move(viewer));
    }
};

TEST_F(SkinFlags, FollowTheSkinListAfterDeleteNotAToggle) {
    CFigure& first = AddViewer(0);
    CFigure& second = AddViewer(20);  // as a skin file may hold
    tools.SetHasUnique(UniqueControl::Viewer, true);
    tools.SetHasUnique(UniqueControl::Map, true);  // a stale flag with no map in the skin

    // Flipping the flag on delete would clear it here although the second viewer remains. Counting
    // the list afresh keeps it, and also drops the Map flag that nothing in the list supports.
    editor.Select(&first);
    editor.OnKeyUp(vk::kDelete);
    EXPECT_TRUE(tools.HasUnique(UniqueControl::Viewer)) << "one viewer is left";
    EXPECT_FALSE(tools.HasUnique(UniqueControl::Map));

    editor.Select(&second);
    editor.OnKeyUp(vk::kDelete);
    EXPECT_FALSE(tools.HasUnique(UniqueControl::Viewer));
    EXPECT_TRUE(project.GetSkinControls().IsEmpty());
}

TEST_F(SkinFlags, FollowTheSkinListAfterCreation) {
    ViewerLikeFigure prototype("viewer", nullptr);
    StayingCreationTool creation;
    creation.SetPrototype(&prototype);
    editor.SetTool(&creation);
    // No release follows, so the flag must already be right after the press.
    editor.OnLButtonDown(5, 5);
    EXPECT_TRUE(tools.HasUnique(UniqueControl::Viewer));
    EXPECT_FALSE(tools.HasUnique(UniqueControl::Listbox));
}

}  // namespace
