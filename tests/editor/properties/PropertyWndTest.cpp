// The properties window on the real toolkit, as the skin and map pages create it over their
// placeholders: the window control's rows with nothing selected, a title typed into the grid's
// edit box reaching the window control, the two view buttons, the splitter's reach, and the
// registrations the pages make and take back.
#include "core/CProgramSettings.h"
#include "core/CViewerBase.h"
#include "editor/common/CPageContext.h"
#include "editor/common/CToolState.h"
#include "editor/pages/map/CMapPage.h"
#include "editor/pages/skin/CSkinCanvasDlg.h"
#include "editor/pages/skin/CSkinPage.h"
#include "editor/properties/CPropertyGridWnd.h"
#include "editor/properties/CPropertyWnd.h"
#include "model/hotspot/CMapHotspot.h"
#include "model/property/CPropItem.h"
#include "model/skin/CSkinControl.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/WxWait.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using editortest::NullViewer;
using NullShell = editortest::FakeShell;

// Drives a page's properties window with synthetic mouse, key and command events and checks what
// reaches the figures, the grid and the frame. The fixture loads the English strings and creates a
// frame, MakePage puts a real page on it, and the tests go from the page to its window, the grid
// behind it and the controls. Events go straight to a window's handler, which has run by the time
// the call returns; work that it posts needs Flush or PumpUntil. The frame goes in TearDown,
// before the fixture's members that the page was given.
class PropertyWndOnPage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
        frame = new wxFrame(nullptr, wxID_ANY, "pages", wxDefaultPosition, wxSize(900, 600));
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        // Destroying a top-level window only queues its deletion. The flush carries it out while
        // the string library and the fixture's members still exist.
        bvtest::Flush();
        platform::resources::SetCurrentResourceLibrary(nullptr);
    }

    CPageContext Context() {
        return CPageContext(project, settings, tools, {&viewer, &viewer, &viewer}, boxes, shell,
                            pages);
    }

    // Nothing here deletes the page: the fixture destroys the frame alone. The area of 796 by 416
    // with no excess is the base from which the tests work out their rectangles.
    template <typename Page>
    Page& MakePage() {
        auto* page = new Page(Context());
        page->CreatePage(frame);
        page->LayoutPage(wxRect(0, 0, 796, 416), {});
        page->Show();
        frame->Show();
        bvtest::Flush();
        return *page;
    }

    // Group and header rows are kept, so an index into the result is also the row's index in the
    // grid; the title test turns it into a y position.
    static std::vector<std::string> Labels(CPropertyWnd& wnd) {
        std::vector<std::string> labels;
        for (const CPropItem* row : wnd.GetCore().GetGrid().GetRows())
            labels.push_back(row->GetLabel());
        return labels;
    }

    // Sends a press without a release. That is enough to open a value cell; the splitter test adds
    // its own move and release to finish the drag.
    static void Click(wxWindow& window, int x, int y) {
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.m_x = x;
        press.m_y = y;
        press.m_leftDown = true;
        press.SetEventObject(&window);
        window.GetEventHandler()->ProcessEvent(press);
    }

    static void Press(wxButton& button) {
        wxCommandEvent event(wxEVT_BUTTON, button.GetId());
        event.SetEventObject(&button);
        button.GetEventHandler()->ProcessEvent(event);
    }

    platform::ui::ScriptedModalServices boxes;
    // Declared after boxes, so it is destroyed first and does not outlive the object it refers to.
    platform::ui::ScopedModalServices installed{boxes};
    CProject project;
    CProgramSettings settings;
    shell::CToolState tools;
    NullViewer viewer;
    editortest::FakePages pages;
    NullShell shell;
    wxFrame* frame = nullptr;
};

TEST_F(PropertyWndOnPage, TheSkinPageShowsTheWindowControlAndATypedTitleApplies) {
    CSkinPage& page = MakePage<CSkinPage>();
    CPropertyWnd* wnd = page.GetPropertyWnd();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(CSkinControl::GetPropertyWnd(), wnd);
    // The window ends at the page's right and bottom edges: 584 + 212 = 796 and 28 + 388 = 416.
    EXPECT_EQ(wnd->GetRect(), wxRect(584, 28, 212, 388)) << "over placeholder 1017";

    CWindowControl& windowControl = page.GetCanvasDlg().GetWindowControl();
    wxOwnerDrawnComboBox& list = wnd->GetObjectList();
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(bvwx::Utf8(list.GetString(0)), windowControl.GetDisplayName());
    EXPECT_EQ(list.GetSelection(), 0);
    EXPECT_EQ(wnd->GetShownFigure(), &windowControl);

    const std::vector<std::string> labels = Labels(*wnd);
    const std::string titleLabel = platform::resources::LoadString(res::kStrTitleLabel);
    const auto title = std::find(labels.begin(), labels.end(), titleLabel);
    ASSERT_NE(title, labels.end());
    const int row = static_cast<int>(title - labels.begin());

    CPropertyGridWnd& grid = wnd->GetGridWindow();
    const int gridWidth = grid.GetClientSize().GetWidth();
    ASSERT_GT(row * CPropertyGrid::kRowHeight, 0);
    // The middle of the value cell's part in view.
    const int valueX =
        (CPropertyGrid::kLeftMargin + wnd->GetCore().GetGrid().GetLabelWidth() + gridWidth) / 2;
    Click(grid, valueX, row * CPropertyGrid::kRowHeight + 10);
    wxTextCtrl& box = grid.EditBox();
    ASSERT_TRUE(box.IsShown());
    EXPECT_EQ(bvwx::Utf8(box.GetValue()), windowControl.GetTitle());

    box.SetValue("My Tour");
    // SetValue only fills the box; the Enter event commits it. The title is then waited for,
    // because the window may apply it after the event has returned.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, box.GetId());
    enter.SetEventObject(&box);
    box.GetEventHandler()->ProcessEvent(enter);
    EXPECT_TRUE(bvtest::PumpUntil([&] { return windowControl.GetTitle() == "My Tour"; }));
    EXPECT_FALSE(box.IsShown());
    // -1 means that no row is being edited, so the grid and its hidden box agree.
    EXPECT_EQ(wnd->GetCore().GetGrid().GetEditingRow(), -1);
}

TEST_F(PropertyWndOnPage, TheViewButtonsSortTheRowsAndRestoreTheCategories) {
    CSkinPage& page = MakePage<CSkinPage>();
    CPropertyWnd& wnd = *page.GetPropertyWnd();
    // Taken before either button is pressed, as the reference for the rows' exact order and number
    // after the round trip.
    const std::vector<std::string> tree = Labels(wnd);
    ASSERT_TRUE(wnd.GetCore().GetGrid().GetRows().front()->IsHeader());

    Press(bvwx::Control<wxButton>(wnd, res::kPropertyWndAlphabeticalButton));
    const std::vector<std::string> sorted = Labels(wnd);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
    EXPECT_LT(sorted.size(), tree.size()) << "no category rows, no rows inside groups";
    for (const CPropItem* row : wnd.GetCore().GetGrid().GetRows()) EXPECT_FALSE(row->IsHeader());

    Press(bvwx::Control<wxButton>(wnd, res::kPropertyWndCategorizedButton));
    EXPECT_EQ(Labels(wnd), tree);
}

TEST_F(PropertyWndOnPage, TheSplitterDragMovesThePanelWithinItsReach) {
    CSkinPage& page = MakePage<CSkinPage>();
    CPropertyWnd& wnd = *page.GetPropertyWnd();
    wxWindow& splitter = bvwx::Control(wnd, res::kPropertyWndSplitterPlaceholder);
    const int panelBottom = wnd.GetCore().GetLayout().panel.bottom;

    // The pointer travels from y 2 to y -400, which is 402 pixels up, yet the panel's bottom may
    // rise by 150 at most. The overshoot shows that the drag stops at its limit instead of
    // following the pointer.
    Click(splitter, 10, 2);
    wxMouseEvent move(wxEVT_MOTION);
    move.m_x = 10;
    move.m_y = -400;
    move.m_leftDown = true;
    splitter.GetEventHandler()->ProcessEvent(move);
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.m_x = 10;
    release.m_y = -400;
    splitter.GetEventHandler()->ProcessEvent(release);

    EXPECT_EQ(wnd.GetCore().GetLayout().panel.bottom, panelBottom - 150);
    const int rows = static_cast<int>(wnd.GetCore().GetGrid().GetRows().size());
    // The range is the height of the rows plus 5, less the panel's height. Each pixel the panel
    // loses adds one to it, so a range kept from before the drag would not match.
    EXPECT_EQ(wnd.GetPanel().GetScrollRange(),
              rows * CPropertyGrid::kRowHeight + 5 - wnd.GetCore().GetLayout().panel.Height())
        << "the panel was laid out again for its new height";
}

TEST_F(PropertyWndOnPage, CommandIgnoredByTheWindowStopsThereAndOthersTravelOn) {
    CSkinPage& page = MakePage<CSkinPage>();
    CPropertyWnd& wnd = *page.GetPropertyWnd();
    std::vector<int> reached;
    // Command events climb from a window to its parents, so the frame records whatever the
    // properties window lets through. The ids are converted back from the toolkit's form for the
    // comparison.
    frame->Bind(wxEVT_MENU,
                [&](wxCommandEvent& e) { reached.push_back(bvwx::FromWxId(e.GetId())); });
    for (const int id : {cmd::kPropertyWndIgnored, cmd::kDoNothing}) {
        wxCommandEvent command(wxEVT_MENU, bvwx::ToWxId(id));
        command.SetEventObject(&wnd);
        wnd.ProcessWindowEvent(command);
    }
    EXPECT_EQ(reached, std::vector<int>{cmd::kDoNothing})
        << "only the other command reached the frame";
}

TEST_F(PropertyWndOnPage, TheMapPageRegistersItsWindowForTheMapFiguresAndTakesItBack) {
    CMapPage& page = MakePage<CMapPage>();
    ASSERT_NE(page.GetPropertyWnd(), nullptr);
    EXPECT_EQ(CMapHotspot::GetPropertyWnd(), page.GetPropertyWnd());
    page.LayoutPage(wxRect(0, 0, 896, 516), {100, 100});
    // An excess of 100 each way moves the left edge from 584 to 684 and raises the height from 388
    // to 488; the width of 212 and the top of 28 stay.
    EXPECT_EQ(page.GetPropertyWnd()->GetRect(), wxRect(684, 28, 212, 488))
        << "moved right and stretched down by the frame's excess";
    frame->Destroy();
    // Cleared so that TearDown does not destroy the same frame again.
    frame = nullptr;
    // The page's windows really go during this flush, and only then can the registration be gone.
    bvtest::Flush();
    EXPECT_EQ(CMapHotspot::GetPropertyWnd(), nullptr);
}

}  // namespace
