// The skin page created from its template in a frame, its canvas window on a scripted surface:
// every control and button kind placed from its command, the tool strip's two parts with their
// toolbars, the header buttons, the splitter's offset through frame resizes, and the canvas's
// context menus.
#include "core/CProgramSettings.h"
#include "editor/common/CPageContext.h"
#include "editor/common/CToolState.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/pages/skin/CSkinCanvasDlg.h"
#include "editor/pages/skin/CSkinPage.h"
#include "editor/pages/skin/CSkinToolStrip.h"
#include "editor/pages/skin/SkinTools.h"
#include "editor/properties/CDragSourceWnd.h"
#include "editor/properties/CPropertyWnd.h"
#include "model/skin/CAgentInfoControl.h"
#include "model/skin/CButtonControl.h"
#include "model/skin/CComboboxControl.h"
#include "model/skin/CImageControl.h"
#include "model/skin/CLabelControl.h"
#include "model/skin/CListboxControl.h"
#include "model/skin/CMapControl.h"
#include "model/skin/CSceneDescriptionControl.h"
#include "model/skin/CStatusbarControl.h"
#include "model/skin/CTextLinkControl.h"
#include "model/skin/CThumbnailControl.h"
#include "model/skin/CViewerControl.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/editor/support/PageWorld.h"
#include "tests/model/support/FakeElementServices.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/WxWait.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace {

namespace gfx = platform::gfx;
namespace ui = platform::ui;
using shell::SkinTool;
using shell::UniqueControl;

// The fixture puts a real page in a real wxFrame but takes the canvas input from a scripted
// surface. Tests press and release through `surface`, or call the page's operations directly, then
// read the outcome from the project's control list, the tool state and the window rectangles.
// `frame`, `page` and `surface` are raw pointers that SetUp fills, and each test gets a fresh set.
class SkinPageTest : public ::testing::Test, protected editortest::PageWorld {
protected:
    void SetUp() override {
        // A failed ASSERT leaves SetUp at once with `frame` still null, and GoogleTest then skips
        // the test body but still runs TearDown.
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
        // The library has to be current before CreatePage, because the page is built from a
        // template in it. The tests read it again later for toolbar entries and texts.
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
        frame = new wxFrame(nullptr, wxID_ANY, "skin", wxDefaultPosition, wxSize(1000, 700));
        page = new CSkinPage(Context());
        page->CreatePage(frame);
        page->Show();
        // Last() is asked only after CreatePage, since the canvas window and its surface come into
        // being there. Creating another surface before this line would make the tests drive the
        // wrong one.
        surface = surfaces.Last();
    }
    void TearDown() override {
        // `frame` is null when SetUp stopped at its first check. Destroy() on a top-level window
        // only schedules the deletion, so Flush() comes next and the resource library is dropped
        // last, after the windows that were built from it.
        if (frame) frame->Destroy();
        bvtest::Flush();
        platform::resources::SetCurrentResourceLibrary(nullptr);
    }

    CSkinCanvasDlg& Dialog() { return page->GetCanvasDlg(); }
    CFigureList& Controls() { return project.GetSkinControls(); }
    // Adds a control of the given class, 40 wide and 30 high, straight to the project without
    // going through a tool. The list takes ownership, so the returned reference is good only while
    // the control stays in the list. The static_cast holds because the object was made as a
    // Control just above.
    template <class Control>
    Control& AddControl(int left, int top) {
        auto control = std::make_unique<Control>();
        control->SetBounds(left, top, 40, 30);
        return static_cast<Control&>(Controls().Add(std::move(control)));
    }

    wxFrame* frame = nullptr;
    CSkinPage* page = nullptr;
    ui::ScriptedSurface* surface = nullptr;
};

// A null figure gives false, because dynamic_cast passes null through. A class derived from T also
// counts as T. Each instantiation is a plain function, so it can be stored in KindRow::isKind.
template <class T>
bool Is(const CFigure* figure) {
    return dynamic_cast<const T*>(figure) != nullptr;
}

// The kind each tool command places and the one-per-skin flag it sets.
struct KindRow {
    SkinTool tool;
    std::function<bool(const CFigure*)> isKind;
    // Empty for kinds without a one-per-skin flag. Whether it has a value must agree with
    // onePerSkin in the tool's row.
    std::optional<UniqueControl> unique;
};

// Each round selects a tool, clicks once on the canvas and checks the control that appears. The
// controls pile up in one project, so the count, the index of the newest control and the
// one-per-skin flags all build on the rounds before.
TEST_F(SkinPageTest, EveryKindIsPlacedFromItsCommandAndTheSelectionToolReturns) {
    const KindRow kinds[] = {
        {SkinTool::Viewer, Is<CViewerControl>, UniqueControl::Viewer},
        {SkinTool::Map, Is<CMapControl>, UniqueControl::Map},
        {SkinTool::Image, Is<CImageControl>, std::nullopt},
        {SkinTool::Listbox, Is<CListboxControl>, UniqueControl::Listbox},
        {SkinTool::Combobox, Is<CComboboxControl>, UniqueControl::Combobox},
        {SkinTool::Thumbnails, Is<CThumbnailControl>, UniqueControl::Thumbnails},
        {SkinTool::AgentInfo, Is<CAgentInfoControl>, UniqueControl::AgentInfo},
        {SkinTool::TextLink, Is<CTextLinkControl>, std::nullopt},
        {SkinTool::SceneDescription, Is<CSceneDescriptionControl>, UniqueControl::SceneDescription},
        {SkinTool::StatusBar, Is<CStatusbarControl>, UniqueControl::StatusBar},
        {SkinTool::Label, Is<CLabelControl>, std::nullopt},
    };
    int placed = 0;
    // Clicks once at a point that moves 11 right and 8 down per control, from (10, 10) for the
    // first to (340, 250) for the 31st. It then checks what every placement must leave behind: one
    // more control, the selection tool active and pressed again, and only the new control
    // selected.
    const auto place = [&] {
        const int x = 10 + 11 * placed;
        const int y = 10 + 8 * placed;
        surface->PressLeft(x, y);
        surface->ReleaseLeft(x, y);
        // Counted up before the checks, so that `placed` is the expected count and `placed - 1`
        // the index of the new control, which relies on the list appending at its end.
        ++placed;
        EXPECT_EQ(Controls().GetCount(), placed);
        EXPECT_EQ(Dialog().GetEditor().GetTool(), &Dialog().GetSelectionTool());
        EXPECT_TRUE(tools.IsSkinToolPressed(SkinTool::Selection)) << "pressed again";
        EXPECT_EQ(Dialog().GetEditor().GetSelection(),
                  std::vector<CFigure*>{Controls().GetAt(placed - 1)});
        return Controls().GetAt(placed - 1);
    };
    for (const KindRow& kind : kinds) {
        const skintools::ToolRow* row = skintools::FindTool(kind.tool);
        ASSERT_NE(row, nullptr);
        // As the command map does it: the page's operation, then the command's flag.
        page->SelectTool(kind.tool);
        tools.PressSkinTool(kind.tool);
        // Read before the click, because placing a control hands the editor back to the selection
        // tool.
        EXPECT_EQ(Dialog().GetEditor().KindCursor(), row->cursor);
        const CFigure* control = place();
        EXPECT_TRUE(kind.isKind(control)) << "command " << row->command;
        // Compares the program's own tool table with the expectations above, so a kind whose
        // one-per-skin rule changes must be changed in both.
        EXPECT_EQ(row->onePerSkin, kind.unique.has_value()) << "command " << row->command;
        if (kind.unique) {
            EXPECT_TRUE(tools.HasUnique(*kind.unique)) << "command " << row->command;
        }
    }
    for (const skintools::ButtonKindRow& row : skintools::ButtonKindRows()) {
        page->SelectButtonTool(row.kind);
        tools.PressButtonKind(row.kind);
        // The click happens inside this expression. The cast gives null for anything but a button,
        // and the ASSERT stops the test before GetKind() would be called on it.
        const auto* button = dynamic_cast<const CButtonControl*>(place());
        ASSERT_NE(button, nullptr) << "kind " << row.kind;
        EXPECT_EQ(button->GetKind(), row.kind);
    }
    // Eleven tools from the table above and twenty button kinds.
    EXPECT_EQ(placed, 31);
}

// Compares each live toolbar, position by position, with the entries loaded from its template. The
// texts are looked up by position and the tips by command id, so reordering a template means
// reordering its text table too.
TEST_F(SkinPageTest, TheToolbarAndToolboxOfferTheirCommandsAsCheckButtons) {
    struct Strip {
        CSkinToolStripPart* part;
        std::vector<bvwx::ToolbarEntry> entries;
        std::span<const unsigned> texts;
        unsigned (*tip)(int);
    } strips[] = {
        {page->GetToolbar(), bvwx::LoadToolbarEntries(res::kSkinToolbarEntriesTemplate),
         skintools::ToolbarTexts(), &skintools::ToolbarTip},
        {page->GetToolbox(), bvwx::LoadToolbarEntries(res::kSkinToolboxEntriesTemplate),
         skintools::ToolboxTexts(), &skintools::ToolboxTip},
    };
    ASSERT_EQ(strips[0].entries.size(), 12u);
    ASSERT_EQ(strips[1].entries.size(), 21u);
    // The separator keeps its own slot in the entries and in the texts, which is what lets one
    // index serve both.
    EXPECT_EQ(strips[1].entries[skintools::kToolboxSeparator].id, 0) << "the separator";
    for (const Strip& strip : strips) {
        wxToolBar* bar = strip.part->GetToolBar();
        ASSERT_NE(bar, nullptr);
        // Asserted rather than expected, because the loop below asks the toolbar for a tool at
        // every entry's position and uses it unchecked.
        ASSERT_EQ(bar->GetToolsCount(), strip.entries.size());
        for (std::size_t i = 0; i < strip.entries.size(); ++i) {
            const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
            if (strip.entries[i].id == 0) {
                EXPECT_TRUE(tool->IsSeparator());
                continue;
            }
            // The toolkit's id is not compared directly: FromWxId turns it back into the program's
            // command id first.
            EXPECT_EQ(bvwx::FromWxId(tool->GetId()), strip.entries[i].id);
            EXPECT_EQ(tool->GetKind(), wxITEM_CHECK);
            EXPECT_EQ(tool->GetLabel(), bvwx::String(strip.texts[i]));
            EXPECT_FALSE(tool->GetLabel().empty()) << "button " << i;
            EXPECT_EQ(tool->GetShortHelp(), bvwx::String(strip.tip(strip.entries[i].id)));
            EXPECT_FALSE(tool->GetShortHelp().empty()) << "button " << i;
        }
    }
    // Every button kind but the plain one has its toolbox button.
    std::set<int> kinds;
    for (const bvwx::ToolbarEntry& entry : strips[1].entries)
        for (const skintools::ButtonKindRow& row : skintools::ButtonKindRows())
            if (row.command == entry.id) kinds.insert(row.kind);
    // The set counts different kinds, so two buttons for one kind would show up as a lower number.
    // Of the twenty kinds, 19 are found and kind 10 is the one left out.
    EXPECT_EQ(kinds.size(), 19u);
    EXPECT_EQ(kinds.count(10), 0u);
}

// The Buttons header has two places: at the foot of the strip while the toolbar shows, and
// directly under the Controls header while the toolbox shows. Exactly one of the two parts is
// visible at a time.
TEST_F(SkinPageTest, TheHeaderButtonsSwitchTheStripAndButtonsStaysBelowControls) {
    wxButton& controls = *page->GetControlsHeader();
    wxButton& buttons = *page->GetButtonsHeader();
    const wxRect home = buttons.GetRect();
    EXPECT_TRUE(page->GetToolbar()->IsShown());
    EXPECT_FALSE(page->GetToolbox()->IsShown());
    EXPECT_GT(home.y, page->GetToolbar()->GetRect().GetBottom()) << "at the strip's foot";
    // The second round calls OnShowButtons while the toolbox is already showing, and the layout
    // must come out the same.
    for (int click = 0; click < 2; ++click) {
        page->OnShowButtons();
        // GetBottom() is the last pixel row inside the rectangle, so the row below it needs the +
        // 1.
        EXPECT_EQ(buttons.GetRect().y, controls.GetRect().GetBottom() + 1) << "click " << click;
        EXPECT_EQ(buttons.GetRect().x, controls.GetRect().x);
        EXPECT_FALSE(page->GetToolbar()->IsShown());
        EXPECT_TRUE(page->GetToolbox()->IsShown());
        EXPECT_GE(page->GetToolbox()->GetRect().y, buttons.GetRect().GetBottom());
    }
    page->OnShowControls();
    EXPECT_EQ(buttons.GetRect(), home);
    EXPECT_TRUE(page->GetToolbar()->IsShown());
    EXPECT_FALSE(page->GetToolbox()->IsShown());
}

TEST_F(SkinPageTest, TheToolboxScrollsByFourPixelsWhileItIsLowerThanItsButtons) {
    page->OnShowButtons();
    CSkinToolbox& toolbox = *page->GetToolbox();
    wxToolBar& bar = *toolbox.GetToolBar();
    // Twenty buttons do not fit in the strip.
    ASSERT_GT(toolbox.ScrollRange(), 0);
    // The range is the part of the toolbar that does not fit. A toolbar wanting 600 pixels in a
    // toolbox 450 high, for example, would give 150.
    EXPECT_EQ(toolbox.ScrollRange(), bar.GetBestSize().y - toolbox.GetSize().y);
    EXPECT_EQ(toolbox.ScrollPosition(), 0);
    EXPECT_LT(bar.GetSize().x, toolbox.GetSize().x) << "room for the scroll bar";
    const int top = bar.GetPosition().y;
    // The event goes straight to the handler and is processed before ProcessEvent returns, so the
    // new position can be read on the next line. One line down is 4 pixels, and the toolbar's top
    // moves up by the same amount.
    wxScrollWinEvent down(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
    toolbox.GetEventHandler()->ProcessEvent(down);
    EXPECT_EQ(toolbox.ScrollPosition(), 4);
    EXPECT_EQ(bar.GetPosition().y, top - 4);

    // Tall enough, no range: the toolbar fills it less a pixel around, at the top again.
    toolbox.SetSize(wxSize(toolbox.GetSize().x, bar.GetBestSize().y + 50));
    // Asks for the range again at the new height. The position was 4 from the scroll above, so
    // this also shows that losing the range takes the position back to 0.
    toolbox.UpdateScrollRange();
    EXPECT_EQ(toolbox.ScrollRange(), 0);
    EXPECT_EQ(toolbox.ScrollPosition(), 0);
    EXPECT_EQ(bar.GetRect(), wxRect(1, 1, toolbox.GetSize().x - 2, toolbox.GetSize().y - 2));
}

// Records the layout first and then states every later rectangle as a difference from it, so the
// test does not depend on the template's pixel sizes.
TEST_F(SkinPageTest, TheSplitterMovesTheBoundaryAndKeepsItsOffsetThroughFrameResizes) {
    // A skin window 900 wide does not fit in the canvas, so the horizontal range starts above
    // zero. With a window that fits, the range would stay at 0 and could not show the change
    // checked below.
    Dialog().GetWindowControl().SetWidth(900);
    const wxRect canvas = Dialog().GetRect();
    const wxRect properties = page->GetPropertyWnd()->GetRect();
    const wxRect banner = page->GetCanvasBanner()->GetRect();
    const wxRect bar = page->GetSplitterWindow()->GetRect();
    const int range = Dialog().GetScrollRanges().width;
    const int minimum = page->GetSplitter().GetMinimum();
    const int maximum = page->GetSplitter().GetMaximum();
    const int strip = page->GetToolbar()->GetSize().y;
    const int buttonsHeader = page->GetButtonsHeader()->GetRect().y;
    // 350 pixels left and 80 right of the bar's first middle.
    EXPECT_EQ(minimum, bar.x + CDragSourceCtrl::kThickness / 2 - 350);
    EXPECT_EQ(maximum, bar.x + CDragSourceCtrl::kThickness / 2 + 80);

    page->OnSplitterMoved(-100);
    EXPECT_EQ(Dialog().GetRect(), wxRect(canvas.x, canvas.y, canvas.width - 100, canvas.height));
    // The property window's left edge moves by the same 100 that its width gains, so its right
    // edge stays where it was.
    EXPECT_EQ(page->GetPropertyWnd()->GetRect(),
              wxRect(properties.x - 100, properties.y, properties.width + 100, properties.height));
    EXPECT_EQ(page->GetCanvasBanner()->GetRect().GetRight(), banner.GetRight() - 100);
    EXPECT_EQ(Dialog().GetScrollRanges().width, range + 100) << "the canvas scrolls further";
    EXPECT_EQ(page->GetSplitterWindow()->GetRect().x, bar.x - 100);

    // A frame 60 wider and 40 higher: everything follows, the offset stays.
    page->LayoutPage(page->GetRect(), shell::FrameExcess{60, 40});
    // Both changes add up: 100 less from the splitter and 60 more from the frame leave the canvas
    // 40 narrower than at the start. The extra frame width goes to the canvas alone, while the
    // property window keeps its width and only moves.
    EXPECT_EQ(Dialog().GetRect(),
              wxRect(canvas.x, canvas.y, canvas.width - 100 + 60, canvas.height + 40));
    EXPECT_EQ(page->GetPropertyWnd()->GetRect(),
              wxRect(properties.x - 100 + 60, properties.y, properties.width + 100,
                     properties.height + 40));
    EXPECT_EQ(page->GetSplitterWindow()->GetRect(),
              wxRect(bar.x - 40, bar.y, bar.width, bar.height + 40));
    EXPECT_EQ(page->GetCanvasBanner()->GetRect().GetRight(), banner.GetRight() - 40);
    // The limits shift by the frame's 60 only. The splitter's own -100 does not enter, so dragging
    // the bar does not move the range it can be dragged in.
    EXPECT_EQ(page->GetSplitter().GetMinimum(), minimum + 60) << "the reach moves with the frame";
    EXPECT_EQ(page->GetSplitter().GetMaximum(), maximum + 60);
    EXPECT_EQ(page->GetToolbar()->GetSize().y, strip + 40) << "the strip takes the height";
    EXPECT_EQ(page->GetButtonsHeader()->GetRect().y, buttonsHeader + 40) << "at its foot";
}

TEST_F(SkinPageTest, TheFrameShowsResizeCursorsExceptOverALockedWindow) {
    CWindowControl& window = Dialog().GetWindowControl();
    window.SetWidth(200);
    window.SetHeight(150);
    const gfx::Rect skin = Dialog().GetCanvasWindow().GetLogicalRect();
    ASSERT_EQ(skin, (gfx::Rect{10, 10, 210, 160}));
    // Sends the dialog a cursor query for a point and returns whether its handler supplied a
    // cursor. Which cursor it is goes unchecked here.
    const auto setsCursor = [&](int x, int y) {
        wxSetCursorEvent event(x, y);
        event.SetEventObject(&Dialog());
        Dialog().GetEventHandler()->ProcessEvent(event);
        return event.HasCursor();
    };
    EXPECT_TRUE(setsCursor(250, 50)) << "right of the window";
    EXPECT_TRUE(setsCursor(50, 200)) << "below it";
    EXPECT_TRUE(setsCursor(250, 200)) << "at its lower right";
    EXPECT_FALSE(setsCursor(5, 5)) << "above and left of it nothing resizes";
    window.ToggleLock();
    EXPECT_FALSE(setsCursor(250, 50)) << "a locked window shows none";
    EXPECT_FALSE(setsCursor(250, 200));
}

// Both ways of ending a drag run on the same page, so the second round also relies on the first
// having left the width at 400.
TEST_F(SkinPageTest, AReleaseOrTheLossOfTheFocusEndsTheResizeDrag) {
    const wxEventType ends[] = {wxEVT_LEFT_UP, wxEVT_KILL_FOCUS};
    for (const wxEventType type : ends) {
        // The skin window's right edge is at 410, so this press lies just outside it. The press
        // alone starts the drag, and no size changes before a move.
        Dialog().GetFrame().Press({420, 100});
        ASSERT_TRUE(Dialog().GetFrame().IsDragging());
        if (type == wxEVT_LEFT_UP) {
            wxMouseEvent release(wxEVT_LEFT_UP);
            release.SetEventObject(&Dialog());
            Dialog().GetEventHandler()->ProcessEvent(release);
        } else {
            wxFocusEvent lost(wxEVT_KILL_FOCUS);
            lost.SetEventObject(&Dialog());
            Dialog().GetEventHandler()->ProcessEvent(lost);
        }
        EXPECT_FALSE(Dialog().GetFrame().IsDragging());
        // A move after it sizes nothing.
        wxMouseEvent move(wxEVT_MOTION);
        // Measured from the press at 420, a drag still running would add 40 and make the window
        // 440 wide, so an unchanged 400 shows that it ended.
        move.SetPosition(wxPoint(460, 100));
        Dialog().GetEventHandler()->ProcessEvent(move);
        EXPECT_EQ(Dialog().GetWindowControl().GetWidth(), 400);
    }
}

// Goes through a table of selections and asks the selection tool for its menu without opening it,
// then opens one through the surface and lets its answer take effect.
TEST_F(SkinPageTest, TheContextMenusCheckAndGreyByTheSelection) {
    CViewerControl& viewerControl = AddControl<CViewerControl>(10, 10);
    CLabelControl& first = AddControl<CLabelControl>(100, 10);
    CLabelControl& second = AddControl<CLabelControl>(200, 10);
    CSkinEditor& editor = Dialog().GetEditor();
    CSkinSelectionTool& tool = Dialog().GetSelectionTool();
    // A missing item is reported as a failure, and a default item is returned so that the
    // remaining rows still run.
    const auto item = [](const CSkinSelectionTool::MenuItems& items, int id) {
        for (const ui::MenuItem& i : items)
            if (i.id == id) return i;
        ADD_FAILURE() << "no item " << id;
        return ui::MenuItem{};
    };
    struct Row {
        const char* name;
        std::vector<CFigure*> selection;
        bool lockWindow;
        // `copyEnabled` is compared only in the rows with a selection, since the window's menu
        // skips that check.
        bool copyEnabled, lockChecked, isWindowMenu;
    };
    first.ToggleLock();  // the first label is locked
    // The first label stays locked in every row. With the unlocked second label beside it Lock is
    // not checked, and alone it is. Copy is greyed as soon as the viewer is part of the selection.
    const Row rows[] = {
        {"viewer_and_label", {&viewerControl, &second}, false, false, false, false},
        {"two_labels", {&first, &second}, false, true, false, false},
        {"one_locked_label", {&first}, false, true, true, false},
        {"one_unlocked_label", {&second}, false, true, false, false},
        {"nothing_window_locked", {}, true, true, true, true},
        {"nothing_window_free", {}, false, true, false, true},
    };
    for (const Row& row : rows) {
        editor.ClearSelection();
        for (CFigure* f : row.selection) editor.Select(f);
        // The window offers a toggle here, so its state is compared first. Toggling in every row
        // would carry the lock of one row over into the next.
        if (Dialog().GetWindowControl().IsLocked() != row.lockWindow)
            Dialog().GetWindowControl().ToggleLock();
        const CSkinSelectionTool::MenuItems items = tool.MenuFor(editor);
        // The window's menu is recognised by having no Bring to Front item, which the menus for
        // selected controls do have.
        const bool windowMenu = std::none_of(items.begin(), items.end(), [](const ui::MenuItem& i) {
            return i.id == cmd::kCanvasBringToFront;
        });
        EXPECT_EQ(windowMenu, row.isWindowMenu) << row.name;
        EXPECT_EQ(item(items, cmd::kCanvasLock).checked, row.lockChecked) << row.name;
        if (!row.isWindowMenu) {
            EXPECT_EQ(item(items, cmd::kCanvasCopy).enabled, row.copyEnabled) << row.name;
        }
    }

    // A right press opens the menu; the chosen Lock locks the selected label.
    if (Dialog().GetWindowControl().IsLocked()) Dialog().GetWindowControl().ToggleLock();
    editor.ClearSelection();
    editor.Select(&second);
    // Queued before the press, because the scripted popup needs its answer ready when the menu
    // opens.
    boxes.QueuePopupAnswer(cmd::kCanvasLock);
    // The second label covers 200 to 240 across and 10 to 40 down, so (210, 20) hits it and
    // neither of the other two controls.
    surface->PressRight(210, 20);
    surface->ReleaseRight(210, 20);
    EXPECT_TRUE(second.IsLocked());
}

}  // namespace
