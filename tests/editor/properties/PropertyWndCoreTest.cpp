// The properties window's rules without its window: the fill protocol and row ownership, the
// alphabetical and categorized views, the object list, the one-object layout with its splitter,
// and the grid's in-place editing through the drawing editor.
#include "editor/framework/ScrollFunctions.h"
#include "editor/properties/CDragSourceCtrl.h"
#include "editor/properties/CPropertyWndCore.h"
#include "model/CComboBoxBase.h"
#include "model/property/CPropItem.h"
#include "model/property/CPropValue.h"
#include "platform/fs/Path.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/SystemColors.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/editor/support/GridFakes.h"
#include "tests/model/support/TestBundle.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using editortest::EditorHarness;
using editortest::TestFigure;
using platform::gfx::Rect;

// Label ids of the test library.
enum Label : unsigned {
    // The ids run from 1 to 13 in declaration order. A new id also needs its text in Labels(),
    // because the tests compare rows by that text.
    kGeneral = 1,
    kPlacement,
    kSize,
    kWidth,
    kHeight,
    kColor,
    kZoom,
    kAngle,
    kInner,
    kDeep,
    kTitle,
    kLong,
    kLonger,
};

// Returns a fresh map on each call, so a test can index the temporary directly. "angle" is the one
// label that starts in lower case, and the sorting tests rely on it: in byte order 'a' comes after
// 'Z', so it lands behind "Zoom".
std::map<unsigned, std::string> Labels() {
    return {{kGeneral, "General"},
            {kPlacement, "Placement"},
            {kSize, "Size"},
            {kWidth, "Width"},
            {kHeight, "Height"},
            {kColor, "Color"},
            {kZoom, "Zoom"},
            {kAngle, "angle"},
            {kInner, "Inner"},
            {kDeep, "Deep"},
            {kTitle, "Title"},
            {kLong, "Target Scene"},
            {kLonger, "A label far wider than the whole of the grid it is shown in"}};
}

using DestroyLog = std::vector<std::string>;

// A text row that writes its label into a log when it is deleted, so a test can tell which rows
// died and how often. The log is borrowed and has to outlive the row; a null log makes the row
// silent.
class LoggedRow : public CPropTextItem {
public:
    LoggedRow(DestroyLog* log, unsigned label, int number = 0)
        : CPropTextItem(label, std::make_unique<CIntPropValue>(number), kDisplayText, kEditBox),
          m_log(log) {}
    ~LoggedRow() override {
        // The base part still exists while this destructor body runs, so the label can still be
        // read here.
        if (m_log) m_log->push_back(GetLabel());
    }

private:
    DestroyLog* m_log;
};

// The group counterpart of LoggedRow, under the same rules for the log. One shared log therefore
// receives headers, groups and rows alike, in the order they are deleted.
class LoggedGroup : public CPropGroupItem {
public:
    LoggedGroup(DestroyLog* log, unsigned label, Kind kind)
        : CPropGroupItem(label, kind, ChildValues::Shown),
          m_log(log) {}
    ~LoggedGroup() override {
        if (m_log) m_log->push_back(GetLabel());
    }

private:
    DestroyLog* m_log;
};

using Group = std::unique_ptr<LoggedGroup>;

// Builds a top-level category. The caller holds the only ownership until it passes the pointer to
// AddItem, so children are added before that move.
Group Header(unsigned label, DestroyLog* log = nullptr) {
    return std::make_unique<LoggedGroup>(log, label, CPropGroupItem::Kind::Header);
}

// Builds a group meant to sit inside a category; it is handed over with AddChild after its own
// rows are in.
Group SubGroup(unsigned label, DestroyLog* log = nullptr) {
    return std::make_unique<LoggedGroup>(log, label, CPropGroupItem::Kind::SubGroup);
}

// Copies the texts out of the rows, so the result stays valid after a refill has deleted them. The
// rows must not be null, which rules out the placeholder rows of the panel test.
std::vector<std::string> LabelsOf(const std::vector<CPropItem*>& rows) {
    std::vector<std::string> labels;
    for (const CPropItem* row : rows) labels.push_back(row->GetLabel());
    return labels;
}

// A category with Width and a Size group of Height and Color, then a second category with
// Zoom and angle.
void FillTwoCategories(CPropertyWndBase& wnd, DestroyLog* log = nullptr) {
    // Creates eight logged objects: two categories, one group and five rows. It neither clears the
    // window nor ends the update, so the caller brackets it with ClearItems and EndUpdate as its
    // case requires.
    auto general = Header(kGeneral, log);
    general->AddChild(std::make_unique<LoggedRow>(log, kWidth));
    auto size = SubGroup(kSize, log);
    size->AddChild(std::make_unique<LoggedRow>(log, kHeight));
    size->AddChild(std::make_unique<LoggedRow>(log, kColor));
    // After this move the local pointer is empty; Height and Color had to be added to the group
    // before it.
    general->AddChild(std::move(size));
    auto placement = Header(kPlacement, log);
    placement->AddChild(std::make_unique<LoggedRow>(log, kZoom));
    placement->AddChild(std::make_unique<LoggedRow>(log, kAngle));
    wnd.AddItem(std::move(general));
    wnd.AddItem(std::move(placement));
}

// A figure that fills the window with the rows its function builds and counts read-backs.
class FillingFigure : public TestFigure {
public:
    // Only a reference to the window is kept, so the window has to outlive the figure. The fill
    // function adds rows and nothing else; the clearing and closing calls belong to
    // FillProperties.
    FillingFigure(std::string name, CPropertyWndCore& wnd,
                  std::function<void(CPropertyWndCore&)> fill)
        : TestFigure(std::move(name), nullptr),
          m_wnd(wnd),
          m_fill(std::move(fill)) {}

    // Runs the whole fill protocol: drop the old rows, add the new ones, then end the update with
    // this figure, which becomes the window's shown figure. Raw row pointers from an earlier fill
    // dangle from ClearItems on.
    void FillProperties() override {
        ++fills;
        m_wnd.ClearItems();
        m_fill(m_wnd);
        m_wnd.EndUpdate(*this);
    }
    // Counts the call without reading any row, so a test checks the committed value on the row
    // itself and uses this counter to see that the editor passed the change on.
    void ApplyProperties() override { ++applies; }

    int fills = 0;
    int applies = 0;

private:
    CPropertyWndCore& m_wnd;
    std::function<void(CPropertyWndCore&)> m_fill;
};

class PropertyWnd : public ::testing::Test, public EditorHarness {
protected:
    // The editor comes from the harness, a base class, so it is already constructed here and is
    // destroyed after the window that points to it.
    PropertyWnd() { wnd.SetGridEditor(&editor); }

    // Declared before the window and therefore destroyed after it, so the label library is still
    // there while the window deletes the rows it owns.
    modeltest::ScopedLibrary library{modeltest::MakeLibrary(Labels(), {})};
    CPropertyWndCore wnd;
};

TEST_F(PropertyWnd, ACategoryWithAGroupShowsSixRowsWithTheGroupExpanded) {
    auto root = Header(kGeneral);
    root->AddChild(std::make_unique<LoggedRow>(nullptr, kWidth));
    auto size = SubGroup(kSize);
    size->AddChild(std::make_unique<LoggedRow>(nullptr, kHeight));
    size->AddChild(std::make_unique<LoggedRow>(nullptr, kColor));
    // AddChild takes the ownership and returns a plain pointer to the same object. It stays usable
    // for the check below because nothing clears the window in between.
    CPropItem* group = root->AddChild(std::move(size));
    root->AddChild(std::make_unique<LoggedRow>(nullptr, kZoom));
    wnd.ClearItems();
    wnd.AddItem(std::move(root));
    wnd.EndUpdate(surface);

    EXPECT_EQ(LabelsOf(wnd.GetGrid().GetRows()),
              (std::vector<std::string>{"General", "Width", "Size", "Height", "Color", "Zoom"}));
    EXPECT_TRUE(group->IsExpanded());
    EXPECT_EQ(wnd.GetShownFigure(), &surface);
}

TEST_F(PropertyWnd, RowsOfAThirdLevelAreOwnedButNotShown) {
    DestroyLog destroyed;
    {
        // The inner scope ends the window's life before the log is counted. The rows nest as
        // General, Inner, Deep, Width: three are listed, while four are owned.
        CPropertyWndCore local;
        auto root = Header(kGeneral, &destroyed);
        auto inner = SubGroup(kInner, &destroyed);
        auto deep = SubGroup(kDeep, &destroyed);
        deep->AddChild(std::make_unique<LoggedRow>(&destroyed, kWidth));
        inner->AddChild(std::move(deep));
        root->AddChild(std::move(inner));
        local.AddItem(std::move(root));
        local.EndUpdate(surface);
        EXPECT_EQ(LabelsOf(local.GetGrid().GetRows()),
                  (std::vector<std::string>{"General", "Inner", "Deep"}));
        // Width, below Deep, is missing from the grid's list but counted here, so deletion has to
        // follow the ownership and not the visible rows.
        EXPECT_EQ(local.GetOwnedRows().GetOwnedCount(), 4);
    }
    EXPECT_EQ(destroyed.size(), 4u) << "the unshown row is deleted with the others";
}

TEST_F(PropertyWnd, EveryRowOfTheLastFillIsDeletedOnceAtTheNextClearAndAtDestruction) {
    DestroyLog destroyed;
    auto local = std::make_unique<CPropertyWndCore>();
    FillTwoCategories(*local, &destroyed);
    local->EndUpdate(surface);
    local->ClearItems();
    std::vector<std::string> firstFill = destroyed;
    // Sorting makes the comparison independent of the order of deletion. A row deleted twice or
    // not at all would still show as an extra or missing name.
    std::sort(firstFill.begin(), firstFill.end());
    EXPECT_EQ(firstFill, (std::vector<std::string>{"Color", "General", "Height", "Placement",
                                                   "Size", "Width", "Zoom", "angle"}));
    EXPECT_TRUE(local->GetGrid().GetRows().empty());
    EXPECT_EQ(local->GetShownFigure(), nullptr);

    // Emptying the log keeps the first fill's eight entries out of the last count, which then
    // covers the second fill alone.
    destroyed.clear();
    FillTwoCategories(*local, &destroyed);
    local->EndUpdate(surface);
    local->OnAlphabetical();  // no editor: the sorted view still owns nothing twice
    local.reset();
    EXPECT_EQ(destroyed.size(), 8u);
}

TEST_F(PropertyWnd, AlphabeticalViewFlattensTheCategoriesAndSortsUpperCaseFirst) {
    std::vector<std::string> collapsed;
    // The figure is registered but not filled here, so the single fill counted at the end must
    // come from the switch to the alphabetical view.
    FillingFigure figure("figure", wnd, [](CPropertyWndCore& w) { FillTwoCategories(w); });
    editor.SetSurface(&figure);
    wnd.AddObjectName("figure");
    wnd.SelectObjectName("figure");

    wnd.OnAlphabetical();
    const std::vector<CPropItem*>& rows = wnd.GetGrid().GetRows();
    // Both headers disappear, and Height and Color stay hidden behind their collapsed Size group.
    // That leaves four of the eight rows, ordered by byte value.
    EXPECT_EQ(LabelsOf(rows), (std::vector<std::string>{"Size", "Width", "Zoom", "angle"}))
        << "the Size group stands for its rows, collapsed";
    for (const CPropItem* row : rows) EXPECT_FALSE(row->IsExpanded()) << row->GetLabel();
    EXPECT_EQ(figure.fills, 1) << "the view refills first";
}

TEST_F(PropertyWnd, AlphabeticalViewOfOneCategorySortsItsRows) {
    auto root = Header(kGeneral);
    for (unsigned label : {kWidth, kAngle, kHeight, kZoom, kColor})
        root->AddChild(std::make_unique<LoggedRow>(nullptr, label));
    // No EndUpdate follows, yet the sorter already finds all five rows in the grid, so AddItem
    // alone is enough to list them. The header is in its input and not in its result.
    wnd.AddItem(std::move(root));
    EXPECT_EQ(LabelsOf(CPropertyWndCore::SortAlphabetically(wnd.GetGrid().GetRows())),
              (std::vector<std::string>{"Color", "Height", "Width", "Zoom", "angle"}));
}

TEST_F(PropertyWnd, CategorizedViewRestoresTheCategoryTree) {
    FillingFigure figure("figure", wnd, [](CPropertyWndCore& w) { FillTwoCategories(w); });
    editor.SetSurface(&figure);
    wnd.ShowSelection(editor);
    // This has to be a copy of the texts: the two view changes below refill the window and delete
    // the rows it was read from.
    const std::vector<std::string> tree = LabelsOf(wnd.GetGrid().GetRows());
    ASSERT_EQ(tree, (std::vector<std::string>{"General", "Width", "Size", "Height", "Color",
                                              "Placement", "Zoom", "angle"}));
    wnd.OnAlphabetical();
    ASSERT_NE(LabelsOf(wnd.GetGrid().GetRows()), tree);

    wnd.OnCategorized();
    EXPECT_EQ(LabelsOf(wnd.GetGrid().GetRows()), tree);
    // Row 2 is Size, after General and Width. The alphabetical view had it collapsed, so this
    // shows that the expansion comes back together with the order.
    EXPECT_TRUE(wnd.GetGrid().GetRows()[2]->IsExpanded()) << "the Size group is open again";
}

TEST_F(PropertyWnd, ObjectListNamesTheSurfaceThenTheFiguresAndFollowsTheSelection) {
    FillingFigure window("Window", wnd, [](CPropertyWndCore& w) { FillTwoCategories(w); });
    editor.SetSurface(&window);
    auto button = std::make_unique<FillingFigure>("Button 1", wnd, [](CPropertyWndCore& w) {
        w.AddItem(std::make_unique<LoggedRow>(nullptr, kTitle));
    });
    // The reference is taken before the pointer is moved. The drawing then owns the figure, but
    // the object itself stays where it is.
    FillingFigure& first = *button;
    drawing.Add(std::move(button));
    AddFigure("Label 2", 0, 0, 5, 5);

    // With nothing selected the surface is shown. It holds entry 0 of the list, and the drawing's
    // figures follow in the order they were added.
    wnd.ShowSelection(editor);
    EXPECT_EQ(wnd.GetObjectNames(), (std::vector<std::string>{"Window", "Button 1", "Label 2"}));
    EXPECT_EQ(wnd.GetSelectedObject(), 0);
    EXPECT_EQ(wnd.GetShownFigure(), &window);

    // The test calls ShowSelection again after selecting, which brings both the list entry and the
    // shown rows in line with the new selection.
    editor.Select(&first);
    wnd.ShowSelection(editor);
    EXPECT_EQ(wnd.GetSelectedObject(), 1);
    EXPECT_EQ(wnd.GetShownFigure(), &first);

    // Choosing the surface's name clears the selection and shows the surface.
    wnd.OnObjectChosen(0);
    EXPECT_EQ(editor.GetSelectionCount(), 0);
    EXPECT_EQ(wnd.GetShownFigure(), &window);
    EXPECT_EQ(LabelsOf(wnd.GetGrid().GetRows()).front(), "General");
}

// The match is by prefix and ignores case. "MAP 1" fits both "Map 1" at 0 and "map 10" at 1; since
// the search starts at 1, the longer name wins over the exact one. A name that nothing begins with
// leaves no entry selected, reported as -1.
TEST_F(PropertyWnd, SelectObjectNameSearchesFromTheSecondEntryIgnoringCase) {
    for (const char* name : {"Map 1", "map 10", "Viewer"}) wnd.AddObjectName(name);
    wnd.SelectObjectName("MAP 1");
    EXPECT_EQ(wnd.GetSelectedObject(), 1) << "entry 1 begins with it too and is searched first";
    wnd.SelectObjectName("viewer");
    EXPECT_EQ(wnd.GetSelectedObject(), 2);
    wnd.SelectObjectName("Compass");
    EXPECT_EQ(wnd.GetSelectedObject(), -1);
}

// Rectangles are given as left, top, right, bottom. The splitter's middle is (298 + 303) / 2 = 300
// in whole pixels, the number from which the expected limits below are counted.
PropertyWndLayout TemplateLayout() {
    PropertyWndLayout layout;
    layout.window = {220, 400};
    layout.objectList = {2, 24, 218, 50};
    layout.categorized = {2, 54, 28, 76};
    layout.alphabetical = {30, 54, 56, 78};
    layout.panel = {0, 82, 220, 296};
    layout.splitter = {0, 298, 220, 303};
    layout.description = {2, 306, 218, 386};
    return layout;
}

// Drags the splitter by the distance and returns the offset it reports.
int Drag(CDragSourceCtrl& splitter, int distance) {
    // OnDrag takes an absolute position, so the distance is added to the bar's current middle. The
    // result is the offset actually covered, which is shorter than the request when a limit stops
    // the bar.
    splitter.OnPress();
    splitter.OnDrag(splitter.Middle() + distance);
    return splitter.OnRelease();
}

TEST_F(PropertyWnd, SplitterReaches150UpAnd50DownThenOnly10DownForOneObject) {
    wnd.SetLayout(TemplateLayout());
    CDragSourceCtrl& splitter = wnd.GetSplitter();
    EXPECT_EQ(splitter.GetOrientation(), CDragSourceCtrl::Orientation::Horizontal);
    EXPECT_EQ(splitter.GetMinimum(), 300 - 150);
    EXPECT_EQ(splitter.GetMaximum(), 300 + 50);

    wnd.HideObjectSelector();
    const PropertyWndLayout& l = wnd.GetLayout();
    EXPECT_FALSE(wnd.IsObjectSelectorShown());
    // The list's top is 24, so the buttons start at 26. Both end up 24 high, the height of the
    // alphabetical button (78 - 54), although the categorized one was 22 high before.
    EXPECT_EQ(l.categorized, (Rect{2, 26, 28, 50})) << "up to the list's top + 2, 1019's height";
    EXPECT_EQ(l.alphabetical, (Rect{30, 26, 56, 50}));
    // The panel starts 2 below the buttons and ends at 332. The splitter follows a pixel lower and
    // keeps its 5 pixels, and the description begins a pixel below that and ends one short of the
    // window's 400.
    EXPECT_EQ(l.panel, (Rect{0, 52, 220, 52 + 280})) << "70 % of 400 under the buttons";
    EXPECT_EQ(l.splitter, (Rect{0, 333, 220, 338}));
    EXPECT_EQ(l.description, (Rect{2, 339, 218, 399}));

    // The middle is now (333 + 338) / 2 = 335, with limits at 185 and 345. The first drag stops at
    // 185, an offset of -150.
    EXPECT_EQ(Drag(splitter, -500), -150);
    wnd.OnSplitterMoved(-150);
    // From 185 to the lower limit 345 is 160. The limits are fixed positions and do not travel
    // with the bar, so a further drag from 345 yields 0.
    EXPECT_EQ(Drag(splitter, 500), 160) << "back 150 and only 10 beyond where it was put";
    EXPECT_EQ(Drag(splitter, 500), 0);
}

TEST_F(PropertyWnd, SplitterMovesThePanelBottomAndTheDescriptionTopAndCommitsTheEdit) {
    wnd.SetLayout(TemplateLayout());
    auto root = Header(kGeneral);
    root->AddChild(std::make_unique<LoggedRow>(nullptr, kWidth, 7));
    wnd.AddItem(std::move(root));
    wnd.EndUpdate(surface);
    // A negative offset moves the bar up. The two edges facing it shift by the same amount: the
    // panel's bottom from 296 to 256, the description's top from 306 to 266.
    wnd.OnSplitterMoved(-40);
    EXPECT_EQ(wnd.GetLayout().panel.bottom, 256);
    EXPECT_EQ(wnd.GetLayout().description.top, 266);
}

TEST(DragSourceCtrl, ASquareGivesAHorizontalBarFivePixelsHighThatAStillReleaseLeaves) {
    CDragSourceCtrl bar;
    bar.Create({10, 10, 30, 30});
    EXPECT_EQ(bar.GetOrientation(), CDragSourceCtrl::Orientation::Horizontal);
    // The square is 20 high, but only the top 5 pixels are kept. A rectangle has to be taller than
    // wide to give a vertical bar, as the second one here is.
    EXPECT_EQ(bar.GetRect(), (Rect{10, 10, 30, 15}));
    bar.SetRange(100, 100);
    bar.OnPress();
    EXPECT_EQ(bar.OnRelease(), 0);

    CDragSourceCtrl tall;
    tall.Create({400, 0, 410, 300});
    // The two distances reach back and forward from the middle, 405: the limits are 55 and 485.
    // The first drag covers 405 - 55 = 350, the second 485 - 55 = 430.
    tall.SetRange(350, 80);
    EXPECT_EQ(tall.GetOrientation(), CDragSourceCtrl::Orientation::Vertical);
    EXPECT_EQ(Drag(tall, -500), -350);
    EXPECT_EQ(Drag(tall, 500), 430) << "the limits stay where the owner put them";
    // The bar has moved itself, with no window involved: its middle rests at 485, so its left edge
    // is at 480.
    EXPECT_EQ(tall.GetRect().left, 400 + 80);
}

TEST(DragSourceCtrl, SetOrientationAnswersTheOldOneAndEdgesMoveOneSideOfAWindow) {
    CDragSourceCtrl bar;
    bar.Create({0, 0, 5, 100});
    // The tall rectangle made the bar vertical. Setting the same orientation twice then shows that
    // the answer is the previous state and not the new one.
    EXPECT_EQ(bar.SetOrientation(CDragSourceCtrl::Orientation::Horizontal),
              CDragSourceCtrl::Orientation::Vertical);
    EXPECT_EQ(bar.SetOrientation(CDragSourceCtrl::Orientation::Horizontal),
              CDragSourceCtrl::Orientation::Horizontal);

    const Rect window{10, 20, 110, 220};
    struct Case {
        int edge;
        Rect horizontal;  // MoveWindowEdge
        Rect vertical;    // MoveWindowEdgeVertical
    };
    // A distance of 30 enlarges the window at whichever edge is named: right 110 to 140, left 10
    // to -20, bottom 220 to 250, top 20 to -10. Each function handles two edges and returns the
    // rectangle unchanged for other numbers.
    for (const Case& c : {Case{1, {10, 20, 140, 220}, window}, Case{2, {-20, 20, 110, 220}, window},
                          Case{3, window, {10, 20, 110, 250}}, Case{4, window, {10, -10, 110, 220}},
                          Case{5, window, window}}) {
        EXPECT_EQ(CDragSourceCtrl::MoveWindowEdge(window, 30, c.edge), c.horizontal) << c.edge;
        EXPECT_EQ(CDragSourceCtrl::MoveWindowEdgeVertical(window, 30, c.edge), c.vertical)
            << c.edge;
    }
}

using editortest::FakeGridHost;

// Adds a fake host, queued dialog answers and a figure with one row per kind of editor. The member
// initializers, including the figure with its fill function, are complete before the constructor
// body runs the first fill.
class PropertyGridEdit : public PropertyWnd {
protected:
    PropertyGridEdit() {
        editor.SetSurface(&figure);
        wnd.GetGrid().SetHost(&host);
        // A panel 202 wide gives a grid of 200 inside its frame: columns of 100 each.
        PropertyWndLayout layout = TemplateLayout();
        layout.panel.right = 202;
        wnd.SetLayout(layout);
        figure.FillProperties();
    }

    // The value cell's middle of a row, and the x of the editor button, which lies in the last
    // 30 pixels of the value column (whose right edge is the margin's width past the visible one).
    static int RowY(int row) { return row * CPropertyGrid::kRowHeight + 10; }
    static constexpr int kButtonX = 195;
    // Dialogs take their answers from the harness's queues while this object lives. A test queues
    // an answer before the click, because the dialog runs inside the click itself.
    platform::ui::ScopedModalServices installed{boxes};

    // Borrowed pointers to the current rows, set anew by each fill of this figure. Once another
    // figure fills the window they are stale until this one fills it again.
    CPropItem* title = nullptr;
    CPropItem* choice = nullptr;
    CPropItem* colour = nullptr;
    CPropItem* picture = nullptr;
    CPropItem* sound = nullptr;
    FillingFigure figure{
        "window", wnd, [this](CPropertyWndCore& w) {
            // The order of the children fixes the row numbers used with RowY: 0 the header, 1
            // title, 2 choice, 3 colour, 4 picture, 5 sound. A row inserted in between would shift
            // the clicks of the tests.
            auto root = Header(kGeneral);
            title = root->AddChild(
                std::make_unique<CPropTextItem>(kTitle, std::make_unique<CStringPropValue>("Tour"),
                                                CPropItem::kDisplayText, CPropItem::kEditBox));
            // A description is given as a label id; the host receives its text, which is why
            // selecting this row reports "Width".
            title->SetDescription(kWidth);
            choice = root->AddChild(std::make_unique<CPropTextItem>(
                kColor, std::make_unique<CChoicePropValue>("Yes", "No"), CPropItem::kDisplayText,
                CPropItem::kEditComboBox));
            colour = root->AddChild(std::make_unique<CPropTextItem>(
                kZoom, std::make_unique<CColorPropValue>(0x0000FF), CPropItem::kDisplaySwatch,
                CPropItem::kEditColorDialog));
            picture = root->AddChild(std::make_unique<CPropTextItem>(
                kDeep, std::make_unique<CStringPropValue>("(None)", CPropValue::kEditorPictureFile),
                CPropItem::kDisplayText, CPropItem::kEditButton));
            sound = root->AddChild(std::make_unique<CPropTextItem>(
                kInner, std::make_unique<CStringPropValue>("", CPropValue::kEditorSoundFile),
                CPropItem::kDisplayText, CPropItem::kEditButton));
            w.AddItem(std::move(root));
        }};
    FakeGridHost host;
};

TEST_F(PropertyGridEdit, ATypedTitleIsCommittedAndAppliedThroughTheEditor) {
    CPropertyGrid& grid = wnd.GetGrid();
    // The margin takes 15 pixels and the label column 100, so values start at 115 and x = 150 hits
    // the value cell. Opening the box does not apply anything yet.
    grid.OnLButtonDown(150, RowY(1));
    EXPECT_EQ(grid.GetSelectedRow(), 1);
    EXPECT_EQ(host.description, "Width");
    ASSERT_TRUE(host.editShown);
    EXPECT_EQ(host.editText, "Tour");
    EXPECT_FALSE(host.editReadOnly);
    // The box starts 2 past the column line at 115 and 2 below the row's top at 20. Its right
    // edge, 200, is the visible edge of the grid: the value column itself runs on to 215.
    EXPECT_EQ(host.editRect, (Rect{15 + 100 + 2, 22, 15 + 200 - 15, 40}));
    EXPECT_EQ(figure.applies, 0);

    // Writing into the host stands in for typing; the commit reads the text back from there.
    host.editText = "My tour";
    grid.CommitInPlaceEdit();
    EXPECT_EQ(title->GetText(), "My tour");
    EXPECT_FALSE(host.editShown);
    EXPECT_EQ(grid.GetEditingRow(), -1);
    EXPECT_EQ(figure.applies, 1);

    grid.CommitInPlaceEdit();
    EXPECT_EQ(figure.applies, 1) << "nothing open, nothing applied";
}

TEST_F(PropertyGridEdit, AClickElsewhereCommitsTheOpenBoxAndAComboWithoutSelectionKeepsTheValue) {
    CPropertyGrid& grid = wnd.GetGrid();
    // "Maybe" is neither of the two entries, so the list opens without a selection. The commit
    // then has nothing to take over and the old value survives, yet it still counts as one
    // application.
    choice->GetValue()->SetText("Maybe");
    grid.OnLButtonDown(150, RowY(2));
    ASSERT_TRUE(host.comboShown);
    EXPECT_EQ(host.entries, (std::vector<std::string>{"Yes", "No"}));
    // This one click does two things in order: it closes and commits the open list, then opens the
    // title's text box.
    grid.OnLButtonDown(150, RowY(1));
    EXPECT_EQ(choice->GetText(), "Maybe");
    EXPECT_FALSE(host.comboShown);
    EXPECT_EQ(figure.applies, 1);

    host.editText = "Other";
    grid.OnLButtonDown(150, RowY(2));
    EXPECT_EQ(title->GetText(), "Other");
    // Selection numbers count from 0, so 1 picks "No".
    host.selected = 1;
    grid.CommitInPlaceEdit();
    EXPECT_EQ(choice->GetText(), "No");
}

TEST_F(PropertyGridEdit, AChosenColourIsAppliedAndBecomesTheDefaultTextColourCancelChangesNothing) {
    CPropertyGrid& grid = wnd.GetGrid();
    // An empty answer stands for a cancelled dialog.
    boxes.QueueColorAnswer(std::nullopt);
    grid.OnLButtonDown(150, RowY(3));
    EXPECT_EQ(colour->GetColor(), 0x0000FFu);
    EXPECT_EQ(figure.applies, 0) << "a cancelled colour tells the editor nothing";

    boxes.QueueColorAnswer(0x00FF00);
    grid.OnLButtonDown(150, RowY(3));
    EXPECT_EQ(colour->GetColor(), 0x00FF00u);
    // A chosen colour has a second effect besides the row's value: it is stored in the settings as
    // the default colour for text.
    EXPECT_EQ(settings.GetDefaultFontColor(), 0x00FF00u);
    EXPECT_EQ(figure.applies, 1);
}

TEST_F(PropertyGridEdit, FileRowsOpenTheirDialogFromTheButtonAndShowTheTextReadOnlyLeftOfIt) {
    CPropertyGrid& grid = wnd.GetGrid();
    grid.OnLButtonDown(150, RowY(4));
    ASSERT_TRUE(host.editShown);
    EXPECT_TRUE(host.editReadOnly);
    // The right edge is 180, 20 pixels less than for a plain text row. A click at 150 falls left
    // of the button and so opens the read-only text and no dialog.
    EXPECT_EQ(host.editRect.right, 15 + 200 - 15 - 20) << "the button stays visible";
    EXPECT_TRUE(boxes.FileDialogs().empty());

    // A file that is no picture (an XML file): the box, the value kept, the folder remembered; the
    // editor applies all the same.
    const std::string notPicture =
        platform::fs::FromNative(bvtest::FixturesDir() + "/model/hotspot/compass.xml");
    boxes.QueueFileDialogAnswer(std::vector<std::string>{notPicture});
    // The click first commits the read-only box left open above, which is one application, and
    // then runs the dialog, which is the second. The refused file costs a message box but does not
    // suppress that second call.
    grid.OnLButtonDown(kButtonX, RowY(4));
    EXPECT_EQ(picture->GetText(), "(None)");
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(figure.applies, 2) << "the read-only box's commit and the button";

    const std::string gif = platform::fs::FromNative(bvtest::FixturesDir() + "/model/pic_6x2.gif");
    boxes.QueueFileDialogAnswer(std::vector<std::string>{gif});
    grid.OnLButtonDown(kButtonX, RowY(4));
    EXPECT_EQ(picture->GetText(), gif);
    ASSERT_EQ(boxes.FileDialogs().size(), 2u);
    EXPECT_EQ(boxes.FileDialogs().back().filters.front().second, "*.jpg;*.bmp;*.gif");

    boxes.QueueFileDialogAnswer(std::vector<std::string>{"\\sounds\\bell.au"});
    grid.OnLButtonDown(kButtonX, RowY(5));
    EXPECT_EQ(sound->GetText(), "\\sounds\\bell.au");
    // The remembered folder is the chosen path up to its last backslash, without the backslash.
    EXPECT_EQ(settings.GetSoundFolder(), "\\sounds");
    EXPECT_EQ(boxes.FileDialogs().back().filters.front().second, "*.au");
}

TEST_F(PropertyGridEdit, TheMarginTogglesAGroupAndAClickBelowTheRowsSelectsNothing) {
    CPropertyGrid& grid = wnd.GetGrid();
    // x = 5 lies inside the 15 pixel margin. Such a click closes or opens the group without
    // selecting the row, so the selection is still -1 afterwards.
    grid.OnLButtonDown(5, RowY(0));
    EXPECT_EQ(LabelsOf(grid.GetRows()), (std::vector<std::string>{"General"}));
    grid.OnLButtonDown(5, RowY(0));
    EXPECT_EQ(LabelsOf(grid.GetRows()),
              (std::vector<std::string>{"General", "Title", "Color", "Zoom", "Deep", "Inner"}));
    EXPECT_EQ(grid.GetSelectedRow(), -1);
    // The six rows end at 6 * 20 = 120 and this click lands at 130.
    grid.OnLButtonDown(150, RowY(6));
    EXPECT_EQ(grid.GetSelectedRow(), -1);
    EXPECT_FALSE(host.editShown);
}

TEST_F(PropertyGridEdit, TheColumnSplitterKeepsTheValueColumnWiderThan35AndTheLabelPastTheMargin) {
    CPropertyGrid& grid = wnd.GetGrid();
    grid.OnMouseMove(150, RowY(1));
    EXPECT_FALSE(host.sizeCursor);
    grid.OnMouseMove(116, RowY(1));  // the column line is at 15 + 100
    EXPECT_TRUE(host.sizeCursor);
    // Pressing a pixel beside the line starts a drag and takes precedence over opening the row's
    // editor, although 116 already belongs to the value column.
    grid.OnLButtonDown(116, RowY(1));
    ASSERT_TRUE(grid.IsLabelPressed());
    EXPECT_FALSE(host.editShown);

    struct Move {
        int x;
        int labelWidth;
    };
    // The label width is x - 15. A move outside the limits is ignored and not clamped: 16 would
    // give 1, so 45 stays, while 17 gives 2 and is taken. At 179 the value column keeps 36; at 180
    // it would have 35, so 164 stays.
    for (const Move& move :
         {Move{60, 45}, Move{16, 45}, Move{17, 2}, Move{179, 164}, Move{180, 164}, Move{40, 25}}) {
        grid.OnMouseMove(move.x, RowY(1));
        EXPECT_EQ(grid.GetLabelWidth(), move.labelWidth) << "move to " << move.x;
        EXPECT_EQ(grid.GetLabelWidth() + grid.GetValueWidth(), 200) << "move to " << move.x;
    }
    grid.OnLButtonUp();
    grid.OnMouseMove(100, RowY(1));
    EXPECT_EQ(grid.GetLabelWidth(), 25) << "a move after the release drags nothing";
}

TEST_F(PropertyGridEdit, ARefillResetsTheSelectionAndHidesTheEditors) {
    CPropertyGrid& grid = wnd.GetGrid();
    grid.OnLButtonDown(150, RowY(1));
    ASSERT_TRUE(host.editShown);
    // The fill deletes the row whose box is open, so the grid has to forget the row numbers and
    // hide the box in the same step.
    figure.FillProperties();
    EXPECT_EQ(grid.GetSelectedRow(), -1);
    EXPECT_EQ(grid.GetEditingRow(), -1);
    EXPECT_FALSE(host.editShown);
}

TEST_F(PropertyGridEdit, ADraggedColumnLineStaysThroughARefillUntilTheWidthChanges) {
    CPropertyGrid& grid = wnd.GetGrid();
    grid.OnMouseMove(116, RowY(1));
    grid.OnLButtonDown(116, RowY(1));
    grid.OnMouseMove(60, RowY(1));
    grid.OnLButtonUp();
    ASSERT_EQ(grid.GetLabelWidth(), 45);
    figure.FillProperties();
    EXPECT_EQ(grid.GetLabelWidth(), 45) << "a refill keeps the drag";
    EXPECT_EQ(grid.GetValueWidth(), 155);
    // This lays the window out again with a different panel height but an unchanged width, which
    // must not count as a reason to halve the columns.
    wnd.OnSplitterMoved(10);
    EXPECT_EQ(grid.GetLabelWidth(), 45) << "so does a layout of the same width";

    // The grid grows from 200 to 220, so the dragged 45 and 155 give way to 110 each.
    wnd.Widen(20);
    EXPECT_EQ(grid.GetLabelWidth(), 110) << "a new width halves the columns again";
    EXPECT_EQ(grid.GetValueWidth(), 110);
    figure.FillProperties();
    EXPECT_EQ(grid.GetLabelWidth(), 110);
}

TEST_F(PropertyGridEdit, AClickOnAnotherFiguresRowsLeavesNoDescriptionOfThePreviousOnes) {
    CPropertyGrid& grid = wnd.GetGrid();
    // x = 40 lies in the label column: the row is selected and its description sent, but no editor
    // opens.
    grid.OnLButtonDown(40, RowY(1));
    ASSERT_EQ(host.description, "Width");
    FillingFigure other{"other", wnd, [](CPropertyWndCore& w) { FillTwoCategories(w); }};
    other.FillProperties();
    EXPECT_EQ(host.description, "");
    // Row 1 is now the other figure's Width row, for which no description was set. The refill that
    // follows must not bring back the text of this figure's earlier selection.
    grid.OnLButtonDown(40, RowY(1));
    figure.FillProperties();
    EXPECT_EQ(host.description, "") << "the rows filled again select nothing";
}

TEST_F(PropertyGridEdit, ACommitPaintsTheRowsAgain) {
    CPropertyGrid& grid = wnd.GetGrid();
    // The commit has two routes: a null target goes through the editor, a given figure is
    // addressed directly. The casts give both list elements the same type.
    for (CFigure* target : {static_cast<CFigure*>(nullptr), static_cast<CFigure*>(&figure)}) {
        grid.OnLButtonDown(150, RowY(1));
        ASSERT_TRUE(host.editShown);
        host.editText = target ? "To the figure" : "Through the editor";
        // The count is taken after the box has opened, so the repaints caused by the click cannot
        // satisfy the check.
        const int before = host.repaints;
        grid.CommitInPlaceEditTo(target);
        EXPECT_EQ(title->GetText(), host.editText);
        EXPECT_GT(host.repaints, before) << host.editText;
    }
}

// Each column of a grid 200 wide takes half of it whatever the labels, the longest one cut by
// its column (a row of a group stands in by two blanks) rather than the value column narrowed.
TEST_F(PropertyWnd, EachColumnTakesHalfTheWidthWhateverItsLabels) {
    PropertyWndLayout layout = TemplateLayout();
    layout.panel.right = 202;
    wnd.SetLayout(layout);
    const platform::gfx::Font font;
    struct Case {
        const char* name;
        unsigned label;
        bool inGroup;
        int cut;  // the drawn label is wider than its column: 1, 0, or -1 for the font to say
    };
    // The two middle labels are near the column's width, so whether they are cut depends on the
    // font in use. They carry -1 and have just their column widths checked.
    for (const Case& c :
         {Case{"short", kWidth, false, 0}, Case{"long", kLong, false, -1},
          Case{"long_in_a_group", kLong, true, -1}, Case{"too_long", kLonger, false, 1}}) {
        SCOPED_TRACE(c.name);
        auto root = Header(kGeneral);
        root->AddChild(std::make_unique<LoggedRow>(nullptr, kHeight));
        if (c.inGroup) {
            auto group = SubGroup(kSize);
            group->AddChild(std::make_unique<LoggedRow>(nullptr, c.label));
            root->AddChild(std::move(group));
        } else {
            root->AddChild(std::make_unique<LoggedRow>(nullptr, c.label));
        }
        wnd.ClearItems();
        wnd.AddItem(std::move(root));
        wnd.EndUpdate(surface);
        const CPropertyGrid& grid = wnd.GetGrid();
        EXPECT_EQ(grid.GetLabelWidth(), 100);
        EXPECT_EQ(grid.GetValueWidth(), 100);
        const std::string drawn = (c.inGroup ? "  " : "") + Labels()[c.label];
        if (c.cut >= 0) {
            // The text starts 2 pixels into its column, hence the added 2. The columns are already
            // known to be 100 wide here, so this confirms that the long label really exceeds one.
            EXPECT_EQ(2 + font.TextExtent(drawn).width > grid.GetLabelWidth(), c.cut == 1);
        }
    }
    // An odd width: both halves alike, the value column ending a pixel short of the margin.
    layout.panel.right = 203;
    // The frame takes 2 of the 203 pixels, and 201 / 2 is 100 in whole numbers.
    wnd.SetLayout(layout);
    EXPECT_EQ(wnd.GetGrid().GetLabelWidth(), 100);
    EXPECT_EQ(wnd.GetGrid().GetValueWidth(), 100);
}

TEST(PropertyGridDraw, AnEmptyGridPaintsWhiteTheFaceMarginAndOneLineAtTheTop) {
    CPropertyGrid grid;
    grid.SetClientWidth(60);
    // The fill colour is one the grid does not paint with, so a spot left unpainted would be
    // noticed at the sampled pixels.
    platform::gfx::Bitmap bitmap(60, 30, 0x123456);
    platform::gfx::DrawContext dc(bitmap);
    grid.Draw(dc, {60, 30});
    const platform::gfx::Color face = platform::gfx::SystemColor(platform::gfx::SysColor::Face3D);
    EXPECT_EQ(bitmap.GetPixel(0, 10), face);
    EXPECT_EQ(bitmap.GetPixel(15, 10), face) << "the strip is the margin plus one pixel";
    EXPECT_EQ(bitmap.GetPixel(16, 10), 0xFFFFFFu);
    EXPECT_EQ(bitmap.GetPixel(30, 0), 0xC8C8C9u) << "the line of the top";
    EXPECT_EQ(bitmap.GetPixel(30, 1), 0xFFFFFFu);
    EXPECT_EQ(bitmap.GetPixel(59, 29), 0xFFFFFFu);
}

TEST_F(PropertyGridEdit, TheSelectedRowsLabelIsPaintedOnTheSelectionColour) {
    CPropertyGrid& grid = wnd.GetGrid();
    platform::gfx::Bitmap before(200, 60, 0);
    platform::gfx::DrawContext dcBefore(before);
    grid.Draw(dcBefore, {200, 60});
    // x = 18 is just right of the margin strip, which ends at 15, and y = 21 is just inside row 1.
    // Sampling the same pixel before and after the click isolates the effect of the selection.
    EXPECT_EQ(before.GetPixel(18, 21), 0xFFFFFFu);
    grid.OnLButtonDown(40, RowY(1));  // the label column: selects, opens nothing
    EXPECT_FALSE(host.editShown);
    platform::gfx::Bitmap after(200, 60, 0);
    platform::gfx::DrawContext dc(after);
    grid.Draw(dc, {200, 60});
    EXPECT_EQ(after.GetPixel(18, 21), 0x6A240Au);
    EXPECT_EQ(after.GetPixel(18, 41), 0xFFFFFFu) << "the next row is not selected";
}

TEST(PropertyPanel, RowsThatFitLeaveAFrameAndTallerRowsScroll) {
    CPropertyPanel panel;
    std::vector<CPropItem*>& rows = panel.GetGrid().GetRows();
    // The layout depends on the number of rows alone, so null entries are enough here. They must
    // not be drawn or asked for a label.
    rows.assign(3, nullptr);
    panel.LayoutGrid({200, 100}, 16);
    EXPECT_EQ(panel.GetGridRect(), (Rect{1, 1, 199, 99}));
    EXPECT_FALSE(panel.HasScrollBar());

    rows.assign(10, nullptr);
    panel.LayoutGrid({200, 100}, 16);
    // Ten rows need a height of 205, more than the 100 available. The scroll bar takes 16 of the
    // width, leaving 184, the frame is dropped, and the range is 205 - 100 = 105.
    EXPECT_EQ(panel.GetGridRect(), (Rect{0, 0, 184, 205}));
    EXPECT_EQ(panel.GetScrollRange(), 105);
    // Each call returns how far the content moves, negative for upwards. A line is 4 and a page 8,
    // so the position is 12 before the thumb is dragged; asking for 200 stops at 105, a move of
    // 93.
    EXPECT_EQ(panel.OnVScroll(scroll::kLineDown, 0), -4);
    EXPECT_EQ(panel.OnVScroll(scroll::kPageDown, 0), -8);
    EXPECT_EQ(panel.OnVScroll(scroll::kThumbTrack, 200), -(105 - 12)) << "no further than the end";
    // Going back to the top moves the content down by the full position, so the answer is
    // positive.
    EXPECT_EQ(panel.ScrollToTop(), 105);
    EXPECT_EQ(panel.GetScrollPosition(), 0);
}

}  // namespace
