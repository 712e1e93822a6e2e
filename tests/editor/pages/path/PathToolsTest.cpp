// The frame tool and the path list tool: picking, dragging, menus, cut, copy and paste, and the
// properties window's object list, driven through the editors as the canvas windows drive them.

#include "tests/editor/pages/path/PathPageHarness.h"

#include <gtest/gtest.h>

namespace pathtest {
namespace {

// An absent item fails the test, so it cannot pass for a disabled one.
bool Enabled(const std::vector<platform::ui::MenuItem>& items, int id) {
    for (const platform::ui::MenuItem& item : items) {
        if (item.id == id) return item.enabled;
    }
    ADD_FAILURE() << "no item " << id;
    return false;
}

// Rows 0 (slide show), 1 and 2, with frames in columns 0 and 21 of row 0, 2 and 6 of row 1, and
// 4 and 9 of row 2.
class PathTools : public PathPageTest {
protected:
    void SetUp() override {
        PathPageTest::SetUp();
        core->NewPath();
        core->NewPath();
        SelectRow(0);
        slide0 = &AddFrame(0, 0);
        // A new frame is unlocked; one toggle locks it, as slide-show frames are.
        slide0->ToggleLock();
        slide21 = &AddFrame(0, 21);
        slide21->ToggleLock();
        a2 = &AddFrame(1, 2, "\\tour\\a.jpg");
        a6 = &AddFrame(1, 6, "\\tour\\b.jpg");
        b4 = &AddFrame(2, 4);
        b9 = &AddFrame(2, 9);
    }
    // Press and release at one point, so nothing is dragged. The column is x / 10 and the row y /
    // 20: (47, 45) hits column 4 of row 2.
    void Click(int x, int y, PressModifiers modifiers = {}) {
        Grid().OnLButtonDown(x, y, modifiers);
        Grid().OnLButtonUp(x, y);
    }

    CFrameFigure* slide0 = nullptr;
    CFrameFigure* slide21 = nullptr;
    CFrameFigure* a2 = nullptr;
    CFrameFigure* a6 = nullptr;
    CFrameFigure* b4 = nullptr;
    CFrameFigure* b9 = nullptr;
};

TEST_F(PathTools, ClickOnAFrameSelectsItsPathAndPreviewsThatSecond) {
    Click(47, 45);
    EXPECT_EQ(Grid().GetSelection(), std::vector<CFigure*>{b4});
    // Column 4 starts at x 40 and is the fifth second, since times count from 1; the time text and
    // the viewer get 5, while the load gets row 2's top, 40.
    EXPECT_EQ(core->GetTimeMarker()->GetLeft(), 40);
    EXPECT_EQ(core->GetRuler().GetMarkerPos(), 40);
    EXPECT_EQ(ports.markerTime, "5s");
    ASSERT_EQ(ports.loads.size(), 1u);
    EXPECT_EQ(ports.loads[0], std::make_pair(40, static_cast<CViewerBase*>(&viewer)));
    EXPECT_EQ(viewer.times, std::vector<int>{5});
    EXPECT_EQ(core->GetSelectedPath(), &Row(2));
    EXPECT_EQ(properties.GetShownFigure(), b4);
    EXPECT_EQ(ports.buttons, (PathButtonStates{true, true, true}));
}

TEST_F(PathTools, SelectionStaysInOneRowAndNeverTakesTheMarker) {
    Click(25, 25);
    // The press hits b4 in row 2, so Ctrl cannot add it to a selection made in row 1.
    Click(45, 45, {true, false});
    EXPECT_EQ(Grid().GetSelection(), std::vector<CFigure*>{a2}) << "row 2 refused with Ctrl";
    Click(65, 25, {false, true});
    EXPECT_EQ(Grid().GetSelection(), (std::vector<CFigure*>{a2, a6}));
    // A click on an empty cell of the marker's column hits only the marker.
    Click(65, 90);
    EXPECT_TRUE(Grid().GetSelection().empty());
    EXPECT_FALSE(core->GetPathTool().CanSelect(*core->GetTimeMarker()));
}

TEST_F(PathTools, DraggedFrameLandsOnTheFirstFreeColumn) {
    Grid().OnLButtonDown(25, 25);
    Grid().OnMouseMove(45, 25);
    Grid().OnMouseMove(65, 30);
    // The release is in column 6 (x 60 to 69), where a6 is, so a2 goes on to column 7, x 70. The y
    // of 30 is still within row 1.
    Grid().OnLButtonUp(64, 30);
    EXPECT_EQ(a2->GetLeft(), 70) << "column 6 holds a frame of the row";
    EXPECT_EQ(a2->GetTop(), 20) << "frames move along their row only";

    // Locked slide-show frames stay where they are.
    Grid().OnLButtonDown(5, 5);
    Grid().OnMouseMove(35, 5);
    Grid().OnLButtonUp(35, 5);
    EXPECT_EQ(slide0->GetLeft(), 0);
}

TEST_F(PathTools, RightPressSelectsWithoutLoadingAndOffersTheFrameMenu) {
    // The right press asks for a popup, so the answer has to be queued before it.
    boxes.QueuePopupAnswer(0);
    Grid().OnRButtonDown(65, 25);
    EXPECT_EQ(Grid().GetSelection(), std::vector<CFigure*>{a6});
    EXPECT_TRUE(ports.loads.empty());
    EXPECT_EQ(core->GetSelectedPath(), &Row(1));
    // The next left press loads again.
    Click(25, 25);
    EXPECT_EQ(ports.loads.size(), 1u);
}

// A point in the grid, whether a2 is selected, and the state expected of the menu's items there.
// When shown is false, the item fields are not read.
struct FrameMenuCase {
    const char* name;
    int x, y;
    bool select;  // a frame is selected when the menu opens
    bool shown;
    bool newItem, deleteItem, cut, copy, paste;
};

class FrameMenu : public PathTools, public ::testing::WithParamInterface<FrameMenuCase> {};

TEST_P(FrameMenu, EnablesByRowAndSelection) {
    const FrameMenuCase& c = GetParam();
    Grid().ClearSelection();
    // Selected directly, without a click, so a2 stays the selection even when the menu opens over
    // row 0.
    if (c.select) Grid().Select(a2);
    const auto items = core->GetPathTool().MenuItemsAt(c.x, c.y);
    ASSERT_EQ(!items.empty(), c.shown);
    if (!c.shown) return;
    EXPECT_EQ(Enabled(items, cmd::kCanvasNewItem), c.newItem);
    EXPECT_EQ(Enabled(items, cmd::kCanvasDeleteItem), c.deleteItem);
    EXPECT_EQ(Enabled(items, cmd::kCanvasCut), c.cut);
    EXPECT_EQ(Enabled(items, cmd::kCanvasCopy), c.copy);
    EXPECT_EQ(Enabled(items, cmd::kCanvasPaste), c.paste);
}

// Nothing has been copied in these cases, yet paste is on without a selection and off with one:
// the selection decides here, not the clipboard. Over the slide show only copy stays on, even with
// a frame of row 1 selected. Row 2 covers y 40 to 59, and y 59 is expected to bring up no menu.
INSTANTIATE_TEST_SUITE_P(Cases, FrameMenu,
                         ::testing::Values(FrameMenuCase{"path_with_selection", 25, 25, true, true,
                                                         true, true, true, true, false},
                                           FrameMenuCase{"path_without_selection", 25, 25, false,
                                                         true, true, false, false, false, true},
                                           FrameMenuCase{"slide_show_copy_only", 5, 5, true, true,
                                                         false, false, false, true, false},
                                           FrameMenuCase{"below_the_last_row", 5, 59, true, false,
                                                         false, false, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PathMenuCase {
    const char* name;
    int selectedRow;
    int y;
    bool newItem, deleteItem, copy, paste;
};

class PathMenu : public PathTools, public ::testing::WithParamInterface<PathMenuCase> {};

TEST_P(PathMenu, EnablesByRow) {
    const PathMenuCase& c = GetParam();
    SelectRow(c.selectedRow);
    const auto items = core->GetPathListTool().MenuItemsAt(10, c.y);
    EXPECT_EQ(Enabled(items, cmd::kCanvasNewItem), c.newItem);
    EXPECT_EQ(Enabled(items, cmd::kCanvasDeleteItem), c.deleteItem);
    EXPECT_EQ(Enabled(items, cmd::kCanvasCopy), c.copy);
    EXPECT_EQ(Enabled(items, cmd::kCanvasPaste), c.paste);
}

// Delete needs a path both selected and under the pointer: it is off when either one is the slide
// show. Copy is on over a row, and new and paste are on only at y 90, below the three rows, which
// end at y 60.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathMenu,
    ::testing::Values(PathMenuCase{"on_a_path", 1, 25, false, true, true, false},
                      PathMenuCase{"on_the_slide_show", 1, 5, false, false, true, false},
                      PathMenuCase{"slide_show_selected", 0, 25, false, false, true, false},
                      PathMenuCase{"empty_space", 1, 90, true, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathTools, RowDoubleClickSelectsThePathsFrames) {
    List().OnLButtonDown(10, 45);
    List().OnLButtonUp(10, 45);
    EXPECT_EQ(core->GetSelectedPath(), &Row(2));
    EXPECT_EQ(List().GetSelectionCount(), 1);
    // The click before it has selected row 2, whose two frames the double click now selects in the
    // grid.
    List().OnLButtonDblClk(10, 45);
    EXPECT_EQ(Grid().GetSelection(), (std::vector<CFigure*>{b4, b9}));
    // A click below the rows keeps the selected path.
    List().OnLButtonDown(10, 100);
    List().OnLButtonUp(10, 100);
    EXPECT_EQ(core->GetSelectedPath(), &Row(2));
}

TEST_F(PathTools, CopiedPathPastesAsANewPathWithItsFramesAndSettings) {
    SelectRow(1);
    Row(1).SetAutoPlay(false);
    Row(1).SetLoop(false);
    Row(1).SetSoundFile("\\tour\\wind.wav");
    a2->SetPan(-40);
    a6->SetDirection(false);
    List().OnCopy();
    // The point at y 100 is below the three rows, and the copy becomes row 3 with its top at 60,
    // which is the value CollectRowFrames takes.
    List().OnPaste(10, 100);
    ASSERT_EQ(Paths().GetCount(), 4);
    CPathIconElement& pasted = Row(3);
    EXPECT_EQ(core->GetSelectedPath(), &pasted);
    EXPECT_EQ(pasted.GetName(), "Path3");
    EXPECT_FALSE(pasted.IsAutoPlay());
    EXPECT_FALSE(pasted.IsLoop());
    EXPECT_EQ(pasted.GetSoundFile(), "\\tour\\wind.wav");
    EXPECT_FALSE(pasted.IsDefault());
    const std::vector<CFrameFigure*> frames = core->GetPathListTool().CollectRowFrames(60);
    ASSERT_EQ(frames.size(), 2u);
    // Columns 2 and 6 are seconds 3 and 7.
    EXPECT_EQ(frames[0]->GetTime(), 3);
    EXPECT_EQ(frames[0]->GetSceneFile(), "\\tour\\a.jpg");
    EXPECT_EQ(frames[0]->GetPan(), -40);
    EXPECT_EQ(frames[1]->GetTime(), 7);
    EXPECT_FALSE(frames[1]->GetDirection());
    EXPECT_EQ(Columns(1), (std::vector<int>{2, 6})) << "the copied path keeps its frames";
}

// What the properties window is told of its object list.
struct ObjectListCounts : CPropertyWndView {
    int names = 0;
    int selections = 0;
    void OnObjectNamesChanged() override { ++names; }
    void OnObjectSelectionChanged() override { ++selections; }
};

TEST_F(PathTools, ObjectListIsRefilledOnlyWhenItsNamesChange) {
    ObjectListCounts told;
    // The window keeps this pointer, so the test takes it back at the end, before told goes out of
    // scope. Assigning {} to told resets its counts but keeps its address, so the window goes on
    // reporting to it.
    properties.SetView(&told);
    const auto selectedName = [&] {
        const int index = properties.GetSelectedObject();
        return index < 0 ? std::string()
                         : properties.GetObjectNames()[static_cast<std::size_t>(index)];
    };

    Click(25, 25);  // row 1, column 2: another row than the slide show's
    EXPECT_EQ(told.names, 1) << "the row's names are listed once, not name by name";
    EXPECT_EQ(selectedName(), "Frame1");

    // Another frame of the same row, and the row itself in the path list: the same names.
    told = {};
    Click(65, 25);
    EXPECT_EQ(told.names, 0) << "a click on another frame of the row refilled the list";
    EXPECT_EQ(told.selections, 1);
    EXPECT_EQ(selectedName(), "Frame2");
    told = {};
    Click(65, 25);
    EXPECT_EQ(told.names + told.selections, 0) << "nothing changed, yet the window was told";

    // A frame of row 2: its names replace row 1's at once.
    told = {};
    Click(45, 45);
    EXPECT_EQ(told.names, 1);
    EXPECT_EQ(properties.GetObjectNames(), (std::vector<std::string>{"Path2", "Frame1", "Frame2"}));
    EXPECT_EQ(selectedName(), "Frame1");

    // A new frame in the row: one more name, listed again.
    told = {};
    // The frame goes into the list past the page, so the new name is noticed at the next click, on
    // column 12.
    AddFrame(2, 12);
    Click(125, 45);
    EXPECT_EQ(told.names, 1);
    EXPECT_EQ(properties.GetObjectNames().size(), 4u);
    properties.SetView(nullptr);
}

TEST_F(PathTools, CutKeepsLockedSlideShowFramesAndPastesIntoAnotherRow) {
    Grid().Select(slide21);
    Grid().OnCut();
    EXPECT_EQ(Columns(0), (std::vector<int>{0, 21})) << "a locked frame stays";
    ASSERT_EQ(core->GetPathTool().GetClipboard().size(), 1u);
    EXPECT_NE(core->GetPathTool().GetClipboard()[0], slide21) << "the clipboard holds a copy";

    Grid().ClearSelection();
    Click(25, 25);
    Grid().OnCut();
    EXPECT_EQ(Columns(1), std::vector<int>{6}) << "the unlocked one went";
    EXPECT_FALSE(Frames().Contains(a2));
    // Pasting in row 2 at column 12: the copies survive the drawing no longer holding them.
    Grid().ClearSelection();
    // The copy takes the row and column of the paste point, x 125 being column 12, not those it
    // was cut from.
    Grid().OnPaste(125, 45);
    EXPECT_EQ(Columns(2), (std::vector<int>{4, 9, 12}));
    Grid().ClearSelection();
    // A paste leaves the clipboard filled, so the same frame goes in again at column 14.
    Grid().OnPaste(145, 45);
    EXPECT_EQ(Columns(2), (std::vector<int>{4, 9, 12, 14})) << "pasted twice";
}

TEST_F(PathTools, PasteMakesRoomByTheSpanOfTheClipboard) {
    Click(45, 45);
    Grid().Select(b9);
    Grid().OnCopy();  // columns 4 and 9: a span of 5 columns
    SelectRow(1);
    Grid().ClearSelection();
    // The paste point x 20 is column 2. The span is 9 - 4 = 5, so a2 moves from 2 to 7 and a6 from
    // 6 to 11, and the copies land on 2 and 7. Columns lists the moved frames first, as the pasted
    // ones are added to the end of the list.
    Grid().OnPaste(20, 25);
    EXPECT_EQ(Columns(1), (std::vector<int>{7, 11, 2, 7}))
        << "frames from the paste column on move right by the span";
    EXPECT_EQ(Columns(2), (std::vector<int>{4, 9}));
}

TEST_F(PathTools, ObjectListNamesThePathThenItsFramesInTimeOrder) {
    // Added last but earliest in time: it becomes Frame1 and makes a2 Frame2 and a6 Frame3.
    CFrameFigure& early = AddFrame(1, 1);
    Click(25, 25);
    EXPECT_EQ(properties.GetObjectNames(),
              (std::vector<std::string>{"Path1", "Frame1", "Frame2", "Frame3"}));
    EXPECT_EQ(properties.GetObjectNames()[static_cast<std::size_t>(properties.GetSelectedObject())],
              "Frame2");
    (void)early;

    // Choosing names: a frame of the selected path, then one that is not in its row.
    Grid().SelectByName("Frame3");
    EXPECT_EQ(Grid().GetSelection(), std::vector<CFigure*>{a6});
    EXPECT_EQ(properties.GetShownFigure(), a6);
    List().SelectByName("Frame1");
    EXPECT_EQ(Grid().GetSelection(), std::vector<CFigure*>{&early});
    // An unknown name clears the frame selection, and the window falls back to the selected path.
    Grid().SelectByName("Frame9");
    EXPECT_TRUE(Grid().GetSelection().empty());
    EXPECT_EQ(properties.GetShownFigure(), &Row(1));
    List().SelectByName("Path2");
    EXPECT_EQ(core->GetSelectedPath(), &Row(2));
    EXPECT_EQ(properties.GetShownFigure(), &Row(2));
}

TEST_F(PathTools, EnterInTheGridPlaysTheSelectedPathFromTheStart) {
    Click(25, 25);
    // Scrolled away first, so that the position of 0 below shows that playing returns to the
    // start.
    core->OnHScroll(scroll::kThumbPosition, 200);
    ports.loads.clear();
    // The key code of Enter is 13; the 'A' below must not start playback.
    Grid().OnKeyUp(13);
    EXPECT_EQ(viewer.plays, 1);
    EXPECT_EQ(core->GetPlaybackCount(), 1);
    ASSERT_EQ(ports.loads.size(), 1u);
    EXPECT_EQ(ports.loads[0].first, 20);
    EXPECT_EQ(core->GetHorizontalPosition(), 0);
    Grid().OnKeyUp('A');
    EXPECT_EQ(viewer.plays, 1);
}

}  // namespace
}  // namespace pathtest
