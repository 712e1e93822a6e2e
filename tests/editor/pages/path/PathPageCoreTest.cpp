// The tour-path page's operations on paths and frames, its scale and its scrolling, over the
// plain core with recording fakes.

#include "tests/editor/pages/path/PathPageHarness.h"
#include "tests/editor/support/GridFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace pathtest {
namespace {

// The tests drive the page core directly and read the outcome from the row and frame lists, the
// property rows and the recorded bars, buttons and marker text. Creation alone gives the state
// checked here, and the other tests build on it: row 0 is the slide show, so paths from NewPath
// start at row 1, and columns are 10 pixels wide and rows 20 high until a scale command changes
// them. Frames belong to a row only by their position, so operations on paths and on the scale
// have to move both lists together.
TEST_F(PathPageTest, CreationLeavesTheSlideShowSelectedInRowZero) {
    ASSERT_EQ(Paths().GetCount(), 1);
    CPathIconElement& slideshow = Row(0);
    EXPECT_EQ(core->GetSlideshowPath(), &slideshow);
    EXPECT_EQ(slideshow.GetName(), "Slide Show");
    EXPECT_TRUE(slideshow.IsDefault());
    EXPECT_TRUE(slideshow.IsLocked());
    EXPECT_EQ(slideshow.GetWidth(), 120);
    EXPECT_EQ(core->GetSelectedPath(), &slideshow);
    ASSERT_NE(core->GetTimeMarker(), nullptr);
    // The time marker lives in the same list as the frames and comes first, so the first frame a
    // test adds is at index 1.
    EXPECT_EQ(Frames().GetFirst(), core->GetTimeMarker());
    EXPECT_EQ(properties.GetShownFigure(), &slideshow);
    EXPECT_EQ(properties.GetObjectNames(), std::vector<std::string>{"Slide Show"});
    // The grid is 1000 wider than its 600-pixel pane, the ruler 2200 wider.
    EXPECT_EQ(ports.hBar, std::make_pair(1000, 0));
    EXPECT_EQ(core->GetRuler().GetWidth(), 2800);
    // One row of 20 in a pane of 120 gives a range of -100. The range may be negative; the flag
    // beside it says whether the bar is enabled.
    EXPECT_EQ(ports.vBar, std::make_pair(20 - 120, false));
    EXPECT_EQ(ports.buttons, (PathButtonStates{false, false, false}));
}

// Columns are listed in list order, not from left to right, which is why a new frame comes last
// even when it lands between others.
struct NewFrameCase {
    const char* name;
    int selectedRow;
    int markerColumn;
    std::vector<int> before;  // columns of row 1
    std::vector<int> after;   // columns of row 1, the new frame last
};

class NewFrame : public PathPageTest, public ::testing::WithParamInterface<NewFrameCase> {};

// A new frame takes the marker's column in the selected row. If that cell is taken, every frame of
// the row from the marker on moves one column right: with the marker at 3, columns 1, 3, 4, 9
// become 1, 4, 5, 10, so even the 9 beyond the gap moves and the 1 before the marker stays.
TEST_P(NewFrame, InsertsAtTheMarkerWithTheViewersView) {
    const NewFrameCase& c = GetParam();
    core->NewPath();
    for (int column : c.before) AddFrame(1, column);
    SelectRow(c.selectedRow);
    // The marker is placed in pixels, 10 to a column at the starting scale.
    core->GetTimeMarker()->SetLeft(c.markerColumn * 10);
    const int count = Frames().GetCount();
    core->NewFrame();
    EXPECT_EQ(Columns(1), c.after);
    // With the slide show selected the whole list must keep its size, so a frame put into row 0 by
    // mistake would show up here too.
    if (c.selectedRow == 0) {
        EXPECT_EQ(Frames().GetCount(), count);
        return;
    }
    ASSERT_EQ(Frames().GetCount(), count + 1);
    // New figures are appended, so the count taken before the call is the new frame's index.
    auto* added = static_cast<CFrameFigure*>(Frames().GetAt(count));
    EXPECT_EQ(added->GetSceneFile(), "\\tour\\hall.jpg");
    EXPECT_EQ(added->GetPan(), 35);
    EXPECT_EQ(added->GetTilt(), -12);
    EXPECT_EQ(added->GetFov(), 70);
    EXPECT_TRUE(added->GetDirection());
    EXPECT_EQ(added->GetWidth(), 10);
    EXPECT_EQ(Grid().GetSelection(), std::vector<CFigure*>{added});
    EXPECT_EQ(properties.GetShownFigure(), added);
    EXPECT_TRUE(ports.buttons.deleteFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewFrame,
    ::testing::Values(
        NewFrameCase{"free_cell", 1, 3, {1, 5}, {1, 5, 3}},
        NewFrameCase{"occupied_cell_shifts_from_the_marker", 1, 3, {1, 3, 4, 9}, {1, 4, 5, 10, 3}},
        NewFrameCase{"nothing_in_the_slide_show", 0, 3, {1}, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// NewPath has left row 1 selected, and three frames are selected across rows 0 and 1. Only the
// selected ones in row 1 go: column 6 was never selected and stays, and the slide show's frame
// stays both in the list and in the selection. The properties then fall back from the frame to the
// path's row.
TEST_F(PathPageTest, DeleteFrameRemovesThePathsFramesAndKeepsSlideShowFrames) {
    core->NewPath();
    CFrameFigure& slideshowFrame = AddFrame(0, 2);
    CFrameFigure& first = AddFrame(1, 2);
    CFrameFigure& second = AddFrame(1, 4);
    AddFrame(1, 6);
    Grid().Select(&slideshowFrame);
    Grid().Select(&first);
    Grid().Select(&second);
    core->DeleteFrame();
    EXPECT_EQ(Columns(1), std::vector<int>{6});
    EXPECT_EQ(Columns(0), std::vector<int>{2});
    EXPECT_EQ(Grid().GetSelection(), std::vector<CFigure*>{&slideshowFrame});
    EXPECT_EQ(properties.GetShownFigure(), &Row(1));

    // With the slide show selected nothing goes.
    SelectRow(0);
    core->DeleteFrame();
    EXPECT_EQ(Columns(0), std::vector<int>{2});
}

// The number continues from the names in use, not from the row count: after the rename to Path7
// the two paths that follow bring it to Path9, although the last one is only in row 3 (top 3 * 20
// = 60).
TEST_F(PathPageTest, NewPathAfterThreePathsTakesTheNextRowAndNumber) {
    core->NewPath();
    Row(1).SetName("Path7");
    core->NewPath();
    CPathIconElement& fourth = core->NewPath();
    EXPECT_EQ(fourth.GetTop(), 60);
    EXPECT_EQ(fourth.GetHeight(), 20);
    EXPECT_EQ(fourth.GetWidth(), 120);
    EXPECT_EQ(fourth.GetName(), "Path9");
    EXPECT_TRUE(fourth.IsLocked());
    EXPECT_EQ(core->GetSelectedPath(), &fourth);
    EXPECT_EQ(List().GetSelectionCount(), 1);
    EXPECT_EQ(ports.buttons, (PathButtonStates{true, false, true}));
}

TEST_F(PathPageTest, DeletePathAsksFirstAndMovesTheLowerRowsUp) {
    core->NewPath();
    CPathIconElement& doomed = core->NewPath();
    CPathIconElement& lower = core->NewPath();
    AddFrame(1, 1);
    AddFrame(2, 3);
    AddFrame(3, 5);
    AddFrame(0, 0);
    SelectRow(2);
    // The doomed path is made the default so that its deletion has to hand the default on to
    // another row.
    doomed.SetDefault(true);
    Row(0).SetDefault(false);
    // Both copies come before the deletion, because a confirmed delete must leave both clipboards
    // empty.
    core->GetPathTool().OnCopy();
    core->GetPathListTool().OnCopy();

    // The answer is queued before the call because DeletePath asks while it runs. After a cancel
    // the row and its frame are both still there.
    boxes.QueueAnswer(platform::ui::kIdCancel);
    core->DeletePath();
    EXPECT_EQ(Paths().GetCount(), 4);
    EXPECT_EQ(Columns(2), std::vector<int>{3});
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].flags, 0x121u);

    boxes.QueueAnswer(platform::ui::kIdOk);
    core->DeletePath();
    ASSERT_EQ(Paths().GetCount(), 3);
    // The row below takes over index 2 and moves from top 60 to 40. Its frame has to move by the
    // same 20 pixels, or it would belong to no row.
    EXPECT_EQ(&Row(2), &lower);
    EXPECT_EQ(lower.GetTop(), 40);
    EXPECT_EQ(Columns(1), std::vector<int>{1});
    EXPECT_EQ(Columns(2), std::vector<int>{5}) << "row 3's frame moved up with its row";
    EXPECT_EQ(Columns(0), std::vector<int>{0});
    EXPECT_TRUE(Row(0).IsDefault()) << "the slide show became the default";
    EXPECT_EQ(core->GetSelectedPath(), &Row(0));
    EXPECT_TRUE(core->GetPathTool().GetClipboard().empty());
    EXPECT_TRUE(core->GetPathListTool().GetClipboard().empty());

    // The slide show itself is never deleted.
    boxes.QueueAnswer(platform::ui::kIdOk);
    // The last deletion left the slide show selected. With an OK waiting, the refusal can't come
    // from the answer.
    core->DeletePath();
    EXPECT_EQ(Paths().GetCount(), 3);
}

struct ButtonCase {
    const char* name;
    // Counts the slide show, so a case with 2 paths calls NewPath once.
    int paths;
    int selectedRow;
    int selectedFrameRow;  // -1: none selected
    PathButtonStates expected;
};

class Buttons : public PathPageTest, public ::testing::WithParamInterface<ButtonCase> {};

// The middle flag is the one for deleting a frame. It needs a selected frame outside row 0, in
// line with DeleteFrame, which leaves the slide show's frames alone; the outer two depend on the
// selected path only.
TEST_P(Buttons, FollowTheSelection) {
    const ButtonCase& c = GetParam();
    for (int i = 1; i < c.paths; ++i) core->NewPath();
    SelectRow(c.selectedRow);
    if (c.selectedFrameRow >= 0) Grid().Select(&AddFrame(c.selectedFrameRow, 1));
    // The frame was selected straight on the grid, so the test asks for the refresh itself.
    core->UpdateButtons();
    EXPECT_EQ(ports.buttons, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Buttons,
    ::testing::Values(ButtonCase{"only_the_slide_show", 1, 0, -1, {false, false, false}},
                      ButtonCase{"slide_show_selected", 2, 0, -1, {false, false, false}},
                      ButtonCase{"path_without_frame", 2, 1, -1, {true, false, true}},
                      ButtonCase{"path_with_frame", 2, 1, 1, {true, true, true}},
                      ButtonCase{"first_frame_in_row_0", 2, 1, 0, {true, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// A rescale keeps the column and row numbers and recomputes the pixels: column 7 goes from left 70
// to 280 and row 2 from top 40 to 80. Pixel positions from before the change mean nothing
// afterwards, so the scroll position and the marker go back to 0.
TEST_F(PathPageTest, ScaleChangesKeepColumnsAndRowsAndReturnToTheStart) {
    core->NewPath();
    core->NewPath();
    AddFrame(1, 7);
    AddFrame(2, 30);
    // The scroll position and the marker both start away from 0, so that the return to the start
    // can be seen.
    core->OnHScroll(scroll::kThumbPosition, 100);
    EXPECT_EQ(core->GetHorizontalPosition(), 100);
    core->GetTimeMarker()->SetLeft(50);

    EXPECT_TRUE(core->OnScaleCommand(cmd::kPathScaleLarge));
    EXPECT_EQ(g_TimeStep, 40);
    EXPECT_EQ(g_RowHeight, 40);
    EXPECT_EQ(Frames().GetAt(1)->GetLeft(), 7 * 40);
    EXPECT_EQ(Frames().GetAt(2)->GetTop(), 2 * 40);
    EXPECT_EQ(Frames().GetAt(2)->GetWidth(), 40);
    EXPECT_EQ(Row(2).GetTop(), 80);
    EXPECT_EQ(core->GetHorizontalPosition(), 0);
    EXPECT_EQ(ports.hBar.second, 0);
    EXPECT_EQ(core->GetTimeMarker()->GetLeft(), 0);
    EXPECT_EQ(core->GetRuler().GetMarkerPos(), 0);
    EXPECT_EQ(ports.markerTime, "1s");
    EXPECT_EQ(core->GetGridWindow().GetLogicalRect().left, 0) << "scrolled back";
    // The timeline keeps its 160 columns, so its width grows with them to 6400.
    EXPECT_EQ(core->GetGridWindow().GetWidth(), 1600 / 10 * 40);

    EXPECT_TRUE(core->OnScaleCommand(cmd::kPathScaleSmall));
    EXPECT_EQ(Columns(1), std::vector<int>{7});
    EXPECT_EQ(Columns(2), std::vector<int>{30});
    EXPECT_EQ(Row(2).GetTop(), 40);
    EXPECT_EQ(core->GetGridWindow().GetWidth(), 1600);
    // After the round trip the ruler is as wide as the grid, not the 2800 it had at creation.
    EXPECT_EQ(core->GetRuler().GetWidth(), 1600);

    // A command that is not a scale is reported as not handled.
    EXPECT_FALSE(core->OnScaleCommand(cmd::kCanvasCopy));
}

// Large and thumbnails share the same column width and row height, so only the thumbnail flag
// tells which of the two is checked. The steps run on one page, and small after thumbnails shows
// that the flag is cleared again.
TEST_F(PathPageTest, ScaleMenuChecksTheCurrentScale) {
    struct Step {
        int command;
        int columnWidth;
        int rowHeight;
        bool thumbnails;
    };
    for (const Step& step :
         {Step{cmd::kPathScaleMedium, 20, 40, false}, Step{cmd::kPathScaleLarge, 40, 40, false},
          Step{cmd::kPathScaleThumbnails, 40, 40, true},
          Step{cmd::kPathScaleSmall, 10, 20, false}}) {
        core->OnScaleCommand(step.command);
        EXPECT_EQ(g_TimeStep, step.columnWidth) << step.command;
        EXPECT_EQ(g_RowHeight, step.rowHeight) << step.command;
        EXPECT_EQ(CFrameFigure::GetShowThumbnails(), step.thumbnails) << step.command;
        // Stays 0 if no item is checked.
        int checked = 0;
        for (const platform::ui::MenuItem& item : core->GetScaleMenuItems()) {
            if (item.checked) checked = item.id;
        }
        EXPECT_EQ(checked, step.command);
    }
}

// The left end is the scroll position less 50 but not below 0, and the right end is 650 past it:
// position 0 gives 0 to 650, position 100 gives 50 to 700.
TEST_F(PathPageTest, VisibleRangeFollowsTheScrollPosition) {
    EXPECT_EQ(core->GetVisibleLeft(), 0);
    EXPECT_EQ(core->GetVisibleRight(), 650);
    core->OnHScroll(scroll::kThumbPosition, 100);
    EXPECT_EQ(core->GetVisibleLeft(), 50);
    EXPECT_EQ(core->GetVisibleRight(), 700);
    EXPECT_EQ(core->GetGridWindow().GetLogicalRect().left, -100);
    EXPECT_EQ(core->GetRuler().GetLogicalRect().left, -100);
    // The marker needs a whole 10-pixel column before the right end: from 690 it reaches 700, from
    // 691 it would pass it.
    EXPECT_TRUE(core->IsMarkerVisible(690));
    EXPECT_FALSE(core->IsMarkerVisible(691));
    core->ScrollToStart();
    EXPECT_EQ(core->GetVisibleLeft(), 0);
    EXPECT_EQ(core->GetRuler().GetLogicalRect().left, 0);
    EXPECT_EQ(ports.hBar.second, 0);
}

// Once a position is less than 100 from the end, the timeline grows by its distance from the end
// plus 1000. For 1550 that is 50 + 1000, and the ruler gets the same 1050 on top of its own width.
TEST_F(PathPageTest, TimelineWidensWithinAHundredPixelsOfItsEnd) {
    core->EnsureTimelineWidth(1500);  // 100 from the end of 1600: no change
    EXPECT_EQ(core->GetGridWindow().GetWidth(), 1600);
    core->EnsureTimelineWidth(1550);
    EXPECT_EQ(core->GetGridWindow().GetWidth(), 1600 + 50 + 1000);
    EXPECT_EQ(core->GetRuler().GetWidth(), 2800 + 1050);
    EXPECT_EQ(ports.hBar.first, 2650 - 600);
    core->EnsureTimelineWidth(4000);  // past the end: the distance counts as well
    EXPECT_EQ(core->GetGridWindow().GetWidth(), 2650 + 1350 + 1000);
}

// The column number is rounded down and counted from one: 209 / 10 is 20, shown as 21s, the same
// as for 200.
TEST_F(PathPageTest, MarkerTimeTextCountsSecondsFromOne) {
    core->ShowMarkerTime(0);
    EXPECT_EQ(ports.markerTime, "1s");
    core->ShowMarkerTime(200);
    EXPECT_EQ(ports.markerTime, "21s");
    core->ShowMarkerTime(209);
    EXPECT_EQ(ports.markerTime, "21s");
}

TEST_F(PathPageTest, VerticalBarEnablesOnceThePathsOutgrowThePane) {
    for (int i = 0; i < 5; ++i) core->NewPath();  // 6 rows: 120, as tall as the pane
    EXPECT_EQ(ports.vBar, std::make_pair(0, false));
    core->NewPath();
    // Seven rows are 140 high, 20 more than the pane. A range of exactly 0, as with six rows,
    // still leaves the bar disabled.
    EXPECT_EQ(ports.vBar, std::make_pair(20, true));
    core->OnVScroll(scroll::kLineDown, 0);
    EXPECT_EQ(core->GetVerticalPosition(), 4);
    // The path list and the grid must scroll by the same amount, or the frames would no longer
    // line up with their rows.
    EXPECT_EQ(core->GetPathListWindow().GetLogicalRect().top, -4);
    EXPECT_EQ(core->GetGridWindow().GetLogicalRect().top, -4);
    core->ResetVerticalScroll();
    EXPECT_EQ(core->GetPathListWindow().GetLogicalRect().top, 0);
}

// A load swaps the lists: the page lets go of the old figures first, then takes the loaded
// marker and rows at the current scale.
TEST_F(PathPageTest, AfterALoadThePageTakesTheLoadedMarkerAndRows) {
    core->OnScaleCommand(cmd::kPathScaleMedium);
    core->NewPath();
    Grid().Select(&AddFrame(1, 3));
    Grid().OnCopy();
    core->OnVScroll(scroll::kThumbPosition, 20);
    // This has to come before the lists are emptied: the selections and the clipboard hold plain
    // pointers to figures that RemoveAll would leave dangling.
    core->ReleaseContent();
    EXPECT_TRUE(Grid().GetSelection().empty());
    EXPECT_EQ(List().GetSelectionCount(), 0);
    EXPECT_TRUE(core->GetPathTool().GetClipboard().empty());

    // What a reader leaves: a marker first, three rows, a frame far out in row 2.
    Frames().RemoveAll();
    Paths().RemoveAll();
    // The marker goes in before any frame, since the page takes the loaded marker from the front
    // of the list. Its width of 20 is one column at the medium scale.
    auto& marker = static_cast<CTimeMarker&>(
        Frames().Add(std::make_unique<CTimeMarker>(0, 0, 20, CTimeMarker::kCreatedHeight)));
    for (const char* name : {"Slide Show", "Walk", "Run"}) {
        auto row = std::make_unique<CPathIconElement>();
        // The count is read before the row is added, so it is the new row's own index: tops 0, 40
        // and 80.
        row->SetRect(0, Paths().GetCount() * 40, 120, 40);
        row->SetName(name);
        Paths().Add(std::move(row));
    }
    // Column 200 lies beyond the 160 columns a new timeline has, so AfterLoad has to widen it.
    CFrameFigure& far = AddFrame(2, 200);
    core->AfterLoad(&Row(0));
    EXPECT_EQ(core->GetTimeMarker(), &marker);
    EXPECT_EQ(core->GetSlideshowPath(), &Row(0));
    EXPECT_EQ(core->GetSelectedPath(), &Row(0));
    EXPECT_EQ(core->GetRuler().GetMarkerPos(), 0);
    EXPECT_EQ(core->GetVerticalPosition(), 0);
    EXPECT_EQ(ports.vBar, std::make_pair(3 * 40 - 120, false));
    EXPECT_GT(core->GetGridWindow().GetWidth(), far.GetLeft() + 100) << "the timeline reaches it";
    EXPECT_EQ(g_TimeStep, 20) << "the scale survives the load";
}

// A value box open over a figure's rows (the window's posted commit has not run yet) while the
// figure leaves its list: what was typed is never written through the destroyed figure, neither
// by the refill that follows nor by the posted commit, and a cut carries it into the copy.
enum class Leaving { DeleteFrame, DeletePathOfTheFrame, DeletePathShown, SceneRemoved, Cut, Load };

struct OpenEditCase {
    const char* name;
    Leaving how;
    bool frameShown;  // else the path row's rows
    // The row the properties fall back to: the frame's own path while that still exists, otherwise
    // the slide show in row 0.
    int shownRowAfter;
};

// Works a real property grid through a fake host that records whether the box is open and what it
// holds. Nothing runs the posted commit by itself, so a test can remove the figure first and
// commit afterwards.
class OpenEditOnALeavingFigure : public PathPageTest,
                                 public ::testing::WithParamInterface<OpenEditCase> {
protected:
    // Clicks the value cell of the row with the label and types the text into the box.
    void TypeInto(const std::string& label, const std::string& text) {
        CPropertyGrid& grid = properties.GetGrid();
        grid.SetHost(&host);
        grid.SetClientWidth(200);
        const std::vector<CPropItem*>& rows = grid.GetRows();
        const auto found = std::find_if(rows.begin(), rows.end(), [&](const CPropItem* row) {
            return row->GetLabel() == label;
        });
        // A failed assertion ends only this helper, and the calling test goes on.
        ASSERT_NE(found, rows.end()) << label;
        const int row = static_cast<int>(found - rows.begin());
        // The point lies in the right part of the 200-pixel grid, where the values are, and 10
        // pixels below the top of the row.
        grid.OnLButtonDown(150, row * CPropertyGrid::kRowHeight + 10);
        ASSERT_TRUE(host.editShown);
        host.editText = text;
    }
    // What the window's posted commit does once the event that asked for it has finished.
    void RunPostedCommit() {
        CPropertyGrid& grid = properties.GetGrid();
        // Commits to the figure the rows belong to now, not to the one that was shown when typing
        // began. If the box was closed in the meantime, there is nothing to commit.
        if (grid.GetEditingRow() >= 0) grid.CommitInPlaceEditTo(grid.GetRowsFigure());
    }
    // Follows the order of a real load: release the old figures, empty the lists, add the marker
    // and then the row, and hand the row over as the slide show.
    void Load() {
        core->ReleaseContent();
        Frames().RemoveAll();
        Paths().RemoveAll();
        Frames().Add(std::make_unique<CTimeMarker>(0, 0, 10, CTimeMarker::kCreatedHeight));
        auto row = std::make_unique<CPathIconElement>();
        row->SetRect(0, 0, 120, 20);
        row->SetName("Slide Show");
        Paths().Add(std::move(row));
        core->AfterLoad(&Row(0));
    }

    editortest::FakeGridHost host;
};

// Opens a value box on a frame or a path row, removes that figure in one of several ways, and only
// then runs the late commit. The box must be closed by then and the properties must show a row
// that still exists.
TEST_P(OpenEditOnALeavingFigure, IsNeverWrittenIntoIt) {
    const OpenEditCase& c = GetParam();
    core->NewPath();
    CFrameFigure& frame = AddFrame(1, 2);
    // This frame has a scene of its own, so removing the hall scene takes only the edited frame.
    AddFrame(1, 6, "\\tour\\kept.jpg");
    if (c.frameShown) {
        Grid().Select(&frame);
        // Selecting on the grid does not bring the frame into the properties by itself here; the
        // tool is told of the change, as after a click.
        core->GetPathTool().OnSelectionChanged();
        ASSERT_EQ(properties.GetShownFigure(), &frame);
        TypeInto("Time", "9");
    } else {
        SelectRow(1);
        ASSERT_EQ(properties.GetShownFigure(), &Row(1));
        TypeInto("Name", "Renamed");
    }

    switch (c.how) {
        case Leaving::DeleteFrame:
            core->DeleteFrame();
            break;
        case Leaving::DeletePathOfTheFrame:
        // Both cases delete path 1. They differ in what is being edited: a frame lying in its row,
        // or the row itself.
        case Leaving::DeletePathShown:
            boxes.QueueAnswer(platform::ui::kIdOk);
            core->DeletePath();
            break;
        case Leaving::SceneRemoved:
            core->RemoveFramesOfScene("\\tour\\hall.jpg");
            break;
        case Leaving::Cut:
            core->GetPathTool().OnCut();
            break;
        case Leaving::Load:
            Load();
            break;
    }
    RunPostedCommit();

    EXPECT_FALSE(host.editShown);
    EXPECT_EQ(properties.GetGrid().GetEditingRow(), -1);
    // Guards the row lookup below, since some cases leave only the slide show.
    ASSERT_GT(Paths().GetCount(), c.shownRowAfter);
    EXPECT_EQ(properties.GetShownFigure(), &Row(c.shownRowAfter));
    // Checks all the remaining rows, because a late commit could also put the typed name on the
    // row that is shown next.
    for (int i = 0; i < Paths().GetCount(); ++i) EXPECT_NE(Row(i).GetName(), "Renamed");
    // A cut has to commit the open box before it copies the frame, or the copy would keep the old
    // time.
    if (c.how == Leaving::Cut) {
        const std::vector<CFigure*>& clipboard = core->GetPathTool().GetClipboard();
        ASSERT_EQ(clipboard.size(), 1u);
        EXPECT_EQ(static_cast<const CFrameFigure*>(clipboard[0])->GetTime(), 9)
            << "the copy carries what was typed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenEditOnALeavingFigure,
    ::testing::Values(OpenEditCase{"delete_frame", Leaving::DeleteFrame, true, 1},
                      OpenEditCase{"delete_the_frames_path", Leaving::DeletePathOfTheFrame, true,
                                   0},
                      OpenEditCase{"delete_the_shown_path", Leaving::DeletePathShown, false, 0},
                      OpenEditCase{"remove_the_frames_scene", Leaving::SceneRemoved, true, 1},
                      OpenEditCase{"cut_the_frame", Leaving::Cut, true, 1},
                      OpenEditCase{"load_over_a_frame", Leaving::Load, true, 0},
                      OpenEditCase{"load_over_a_path", Leaving::Load, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A file may put a frame at the end of the int range: nothing that follows from it wraps.
TEST_F(PathPageTest, SaturatedFrameNeitherOverflowsNorLoops) {
    core->NewPath();
    SelectRow(1);
    CFrameFigure& far = AddFrame(1, 0);
    // The last whole column below INT_MAX, 2147483640. Adding even one more column of 10 would
    // overflow.
    far.SetLeft(INT_MAX / 10 * 10);
    // Scrolled first, so that the widening happens while both windows lie 400 to the left.
    core->OnHScroll(scroll::kThumbPosition, 400);
    core->EnsureTimelineWidth(far.GetLeft());
    // The distance to the end plus 1000 would pass the int range, so the width stops at INT_MAX.
    EXPECT_EQ(core->GetGridWindow().GetWidth(), INT_MAX);
    EXPECT_EQ(core->GetRuler().GetWidth(), INT_MAX);
    // A wrapped width would show here as a negative range.
    EXPECT_GE(core->GetHorizontalRange(), 0);
    core->ScrollToStart();
    EXPECT_EQ(core->GetRuler().GetLogicalRect().left, 0);
    EXPECT_EQ(core->GetRuler().GetWidth(), INT_MAX);
    EXPECT_EQ(core->GetGridWindow().GetWidth(), INT_MAX);
    CFrameFigure& twin = AddFrame(1, 0);
    twin.SetLeft(INT_MAX / 10 * 10);
    // The twin sits in the same column, and the next one would start at 2147483650, past the int
    // range. The search has to give up and return the frame's own column instead of wrapping and
    // going on.
    EXPECT_EQ(core->GetPathTool().FindFreeColumn(twin), INT_MAX / 10 * 10)
        << "no free column before the end: the frame stays";
    // Column 214748364 times 40 is about 8.6 billion, far outside an int.
    core->OnScaleCommand(cmd::kPathScaleLarge);
    EXPECT_EQ(far.GetLeft(), INT_MAX) << "the rescale saturates";
    core->OnScaleCommand(cmd::kPathScaleSmall);
    // Saturation has lost the original column, so all that is checked on the way back is that
    // nothing wrapped below 0.
    EXPECT_GE(far.GetLeft(), 0);
}

}  // namespace
}  // namespace pathtest
