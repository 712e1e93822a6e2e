// The skin page of the real shell with a small skin opened, edited as a user edits it: the
// pointer and the keys come from the window system (wxUIActionSimulator), so capture, focus
// and the toolkit's own event order are those of the running program.
#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "app/CProjectLifecycle.h"
#include "app/CProjectStartDlg.h"
#include "editor/common/CToolState.h"
#include "editor/pages/skin/CSkinCanvasDlg.h"
#include "editor/pages/skin/CSkinPage.h"
#include "editor/properties/CPropertyGridWnd.h"
#include "editor/properties/CPropertyWnd.h"
#include "model/CFigureList.h"
#include "model/property/CPropItem.h"
#include "model/skin/CWindowControl.h"
#include "platform/fs/FileSystem.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"
#include "tests/support/FakeDesktopHandler.h"

#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/odcombo.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

std::string g_folder;
platform::ui::ScriptedModalServices* g_boxes = nullptr;

using guitest::Frame;

CSkinPage& Page() {
    return dynamic_cast<CSkinPage&>(Frame().GetPageHost().PageWindow(shell::Page::Skin));
}

using guitest::SendCommand;

// The colour the screen shows at a client point of the window, 0xRRGGBB.
unsigned ScreenPixel(wxWindow& window, int x, int y) {
    const wxPoint at = window.ClientToScreen(wxPoint(x, y));
    return guitest::ScreenColour(at.x, at.y);
}

// The text of the first row with the label of the string id; "?" when there is none.
std::string RowText(CPropertyWnd& wnd, unsigned label) {
    const std::string wanted = platform::resources::LoadString(label);
    for (const CPropItem* row : wnd.GetCore().GetGrid().GetRows())
        if (row->GetLabel() == wanted) return row->GetText();
    return "?";
}

int RowIndex(CPropertyWnd& wnd, unsigned label) {
    const std::string wanted = platform::resources::LoadString(label);
    const std::vector<CPropItem*>& rows = wnd.GetCore().GetGrid().GetRows();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const CPropItem* r) { return r->GetLabel() == wanted; });
    return row == rows.end() ? -1 : static_cast<int>(row - rows.begin());
}

constexpr unsigned kHandleBlue = 0x0000FF;
constexpr unsigned kWindowWhite = 0xFFFFFF;

// Every test opens tests/fixtures/editor/two_controls.sk with Open Skin, as the user does: a
// 480 x 320 window with a viewer (20, 20, 160 x 100) and a map (260, 40, 100 x 80) above it.
class SkinPage : public ::testing::Test {
protected:
    void SetUp() override {
        Frame().GetPageHost().ShowPage(shell::Page::Skin);
        g_boxes->QueueFileDialogAnswer(
            std::vector<std::string>{guitest::FixturePath("editor\\two_controls.sk")});
        const std::size_t boxes = g_boxes->Boxes().size();
        SendCommand(cmd::kOpenSkin);
        ASSERT_EQ(g_boxes->Boxes().size(), boxes)
            << "the skin did not open: " << g_boxes->Boxes().back().text;
        ASSERT_EQ(Controls().GetCount(), 2);
        viewer = Controls().GetAt(0);
        map = Controls().GetAt(1);
        ASSERT_TRUE(guitest::PumpUntil([&] { return Surface().IsShownOnScreen(); }));
        // The pointer starts off the canvas, so that the first move is a move.
        MoveAway(-30, -30);
    }
    void TearDown() override {
        if (wxWindow::GetCapture()) wxWindow::GetCapture()->ReleaseMouse();
        EXPECT_TRUE(guitest::Flush());
    }

    // A click in the middle of the value cell's part in view of the row with this label, which
    // opens the row's edit box.
    void OpenRowEditor(unsigned label) {
        const int row = RowIndex(Properties(), label);
        ASSERT_GE(row, 0);
        CPropertyGridWnd& grid = Properties().GetGridWindow();
        const int valueX =
            (CPropertyGrid::kLeftMargin + Properties().GetCore().GetGrid().GetLabelWidth() +
             grid.GetClientSize().GetWidth()) /
            2;
        Click(valueX, row * CPropertyGrid::kRowHeight + 10, grid);
        ASSERT_TRUE(guitest::PumpUntil([&] { return grid.EditBox().IsShownOnScreen(); }));
    }
    static CFigureList& Controls() { return wxGetApp().GetProject().GetSkinControls(); }
    static CSkinCanvasDlg& Dialog() { return Page().GetCanvasDlg(); }
    static CPropertyWnd& Properties() { return *Page().GetPropertyWnd(); }
    // The window the toolkit shows the skin window in; its client point (0, 0) is the skin
    // window's, the dialog not being scrolled.
    static wxWindow& Surface() {
        return *static_cast<wxWindow*>(Dialog().GetCanvasWindow().GetSurface()->GetHandle());
    }

    // The pointer to the client point of the window, each event waited for until the program
    // has handled it.
    void Move(int x, int y, wxWindow& window = Surface()) {
        m_input.MoveTo(window.ClientToScreen(wxPoint(x, y)));
    }
    void MoveAway(int x, int y, wxWindow& window = Surface()) {
        m_input.MoveAway(window.ClientToScreen(wxPoint(x, y)));
    }
    void Press() { m_input.Press(); }
    void Release() { m_input.Release(); }
    void Click(int x, int y, wxWindow& window = Surface()) {
        Move(x, y, window);
        Press();
        Release();
    }
    void Key(int key, int modifiers = wxMOD_NONE) { m_input.Key(key, modifiers); }
    void Key(int key, int modifiers, const std::function<bool()>& handled) {
        m_input.Key(key, modifiers, handled);
    }
    void Type(const char* text) { m_input.Type(text); }

    CFigure* viewer = nullptr;
    CFigure* map = nullptr;

private:
    guitest::Input m_input;
};

TEST_F(SkinPage, TheOpenedSkinSizesTheCanvasWindowTakesItsKindsAndShowsTheWindow) {
    EXPECT_EQ(Dialog().GetCanvasWindow().GetWidth(), 480);
    EXPECT_EQ(Dialog().GetCanvasWindow().GetHeight(), 320);
    EXPECT_EQ(Dialog().GetWindowControl().GetTitle(), "Harbour");
    EXPECT_EQ(Properties().GetShownFigure(), &Dialog().GetWindowControl());
    EXPECT_EQ(Dialog().GetEditor().GetSelectionCount(), 0);
    // The toolbox offers neither kind of the skin again, and the others still.
    const shell::CToolState& tools = wxGetApp().ToolState();
    EXPECT_TRUE(tools.HasUnique(shell::UniqueControl::Viewer));
    EXPECT_TRUE(tools.HasUnique(shell::UniqueControl::Map));
    EXPECT_FALSE(tools.HasUnique(shell::UniqueControl::Listbox));
}

TEST_F(SkinPage, AClickShowsTheHandlesAndThePropertiesOfTheControl) {
    // The outline of the viewer's bottom-right handle square, 2 pixels off its corner.
    EXPECT_TRUE(guitest::PumpUntil([] { return ScreenPixel(Surface(), 182, 122) == kWindowWhite; }))
        << "before the click no handle shows";
    Click(100, 70);
    EXPECT_EQ(Dialog().GetEditor().GetSelection(), std::vector<CFigure*>{viewer});
    EXPECT_TRUE(guitest::PumpUntil([] { return ScreenPixel(Surface(), 182, 122) == kHandleBlue; }))
        << "the handle is painted on the screen";
    EXPECT_EQ(Properties().GetShownFigure(), viewer);
    EXPECT_EQ(bvwx::Utf8(Properties().GetObjectList().GetValue()), viewer->GetDisplayName());
    EXPECT_EQ(RowText(Properties(), res::kStrXLabel), "20");

    if (const char* dir = std::getenv("BV_SCREENSHOT_DIR")) {
        const wxRect r = Page().GetScreenRect();
        guitest::DistinctColours(r.x, r.y, r.width, r.height, std::string(dir) + "/skinpage.png");
    }

    // A click on the empty window takes the handles away again.
    Click(420, 260);
    EXPECT_EQ(Dialog().GetEditor().GetSelectionCount(), 0);
    EXPECT_TRUE(
        guitest::PumpUntil([] { return ScreenPixel(Surface(), 182, 122) == kWindowWhite; }));
    EXPECT_EQ(Properties().GetShownFigure(), &Dialog().GetWindowControl());
}

TEST_F(SkinPage, ADragMovesTheControlAndItsPositionRowsFollow) {
    Move(100, 70);
    Press();
    for (const wxPoint step : {wxPoint(105, 72), wxPoint(118, 80), wxPoint(130, 85)})
        Move(step.x, step.y);
    Release();
    EXPECT_EQ(viewer->GetLeft(), 50);
    EXPECT_EQ(viewer->GetTop(), 35);
    EXPECT_EQ(viewer->GetWidth(), 160);
    EXPECT_EQ(map->GetLeft(), 260) << "only the selected control moves";
    EXPECT_EQ(wxWindow::GetCapture(), nullptr) << "the release gives the pointer back";
    EXPECT_EQ(Properties().GetShownFigure(), viewer);
    EXPECT_EQ(RowText(Properties(), res::kStrXLabel), "50");
    EXPECT_EQ(RowText(Properties(), res::kStrYLabel), "35");
    // The corner the viewer left shows the window's white on the screen.
    EXPECT_TRUE(guitest::PumpUntil([] { return ScreenPixel(Surface(), 30, 25) == kWindowWhite; }));
}

TEST_F(SkinPage, ArrowKeysNudgeTheSelectedControlByOnePixel) {
    Click(300, 80);
    ASSERT_EQ(Dialog().GetEditor().GetSelection(), std::vector<CFigure*>{map});
    Key(WXK_RIGHT);
    Key(WXK_RIGHT);
    Key(WXK_DOWN);
    EXPECT_EQ(map->GetLeft(), 262);
    EXPECT_EQ(map->GetTop(), 41);
    EXPECT_EQ(viewer->GetLeft(), 20);
    EXPECT_EQ(RowText(Properties(), res::kStrXLabel), "262");
    EXPECT_EQ(RowText(Properties(), res::kStrYLabel), "41");
}

TEST_F(SkinPage, DeleteRemovesTheControlAndFreesItsKind) {
    shell::CToolState& tools = wxGetApp().ToolState();
    ASSERT_TRUE(tools.HasUnique(shell::UniqueControl::Viewer));
    Click(100, 70);
    Key(WXK_DELETE);
    ASSERT_EQ(Controls().GetCount(), 1);
    EXPECT_EQ(Controls().GetAt(0), map);
    EXPECT_FALSE(tools.HasUnique(shell::UniqueControl::Viewer))
        << "another viewer may be placed now";
    EXPECT_TRUE(tools.HasUnique(shell::UniqueControl::Map));
    EXPECT_EQ(Dialog().GetEditor().GetSelectionCount(), 0);
    EXPECT_EQ(Properties().GetShownFigure(), &Dialog().GetWindowControl());
    EXPECT_EQ(Properties().GetObjectList().GetCount(), 2u) << "the window and the map";
    // Where the viewer was, the window's white shows.
    EXPECT_TRUE(guitest::PumpUntil([] { return ScreenPixel(Surface(), 100, 70) == kWindowWhite; }));
}

TEST_F(SkinPage, ATitleTypedIntoThePropertiesWindowAppliesToTheWindow) {
    CWindowControl& window = Dialog().GetWindowControl();
    ASSERT_EQ(Properties().GetShownFigure(), &window);
    OpenRowEditor(res::kStrTitleLabel);
    if (HasFatalFailure()) return;
    wxTextCtrl& box = Properties().GetGridWindow().EditBox();
    EXPECT_EQ(bvwx::Utf8(box.GetValue()), "Harbour");

    // The box has the keyboard: the typed text replaces the title and Enter commits it.
    Key('A', wxMOD_CONTROL);
    Type("Pier Walk");
    Key(WXK_RETURN);
    EXPECT_TRUE(guitest::PumpUntil([&] { return window.GetTitle() == "Pier Walk"; }));
    EXPECT_FALSE(box.IsShown());
    EXPECT_EQ(RowText(Properties(), res::kStrTitleLabel), "Pier Walk");
}

// Placing a control selects it, and the properties window shows it as after a click on it.
TEST_F(SkinPage, APlacedControlIsSelectedAndShownInThePropertiesWindow) {
    // The skin has its one viewer: it goes first, so that another may be placed.
    Click(100, 70);
    Key(WXK_DELETE);
    ASSERT_EQ(Controls().GetCount(), 1);
    ASSERT_EQ(Properties().GetShownFigure(), &Dialog().GetWindowControl());

    SendCommand(cmd::kSkinViewer);
    Click(40, 150);
    ASSERT_EQ(Controls().GetCount(), 2);
    CFigure* placedViewer = Controls().GetAt(1);
    EXPECT_EQ(Dialog().GetEditor().GetSelection(), std::vector<CFigure*>{placedViewer});
    EXPECT_EQ(Properties().GetShownFigure(), placedViewer);

    SendCommand(cmd::kSkinButtonKind1);
    Click(420, 280);
    ASSERT_EQ(Controls().GetCount(), 3);
    CFigure* button = Controls().GetAt(2);
    EXPECT_EQ(Dialog().GetEditor().GetSelection(), std::vector<CFigure*>{button});
    EXPECT_EQ(Properties().GetShownFigure(), button) << "the window follows the placed button";
    EXPECT_EQ(bvwx::Utf8(Properties().GetObjectList().GetValue()), button->GetDisplayName());
}

// The canvas keeps the keys it edits with while it has the keyboard; the frame's shortcuts and
// menu keys still work: Ctrl+S saves, F10 and Alt+F open the File menu, F1 opens the help.
TEST_F(SkinPage, TheFramesShortcutsWorkWhileTheCanvasHasTheKeyboard) {
    wxMenu* opened = nullptr;
    bool closed = false;
    const auto onOpen = [&](wxMenuEvent& e) {
        opened = e.GetMenu();
        e.Skip();
    };
    const auto onClose = [&](wxMenuEvent& e) {
        closed = true;
        e.Skip();
    };
    Frame().Bind(wxEVT_MENU_OPEN, onOpen);
    Frame().Bind(wxEVT_MENU_CLOSE, onClose);
    wxMenu* const fileMenu = Frame().GetMenuBar()->GetMenu(0);

    Click(100, 70);
    ASSERT_EQ(wxWindow::FindFocus(), &Surface()) << "the click gives the canvas the keyboard";
    Key(WXK_RIGHT);
    EXPECT_EQ(viewer->GetLeft(), 21) << "the canvas keeps the arrows";

    const std::string project = wxGetApp().GetLifecycle().ProjectPath();
    const auto before = platform::fs::ReadFile(project);
    Key('S', wxMOD_CONTROL);
    EXPECT_TRUE(guitest::PumpUntil([&] { return platform::fs::ReadFile(project) != before; }))
        << "Ctrl+S did not save " << project;

    const std::pair<int, int> menuKeys[] = {{WXK_F10, wxMOD_NONE}, {'F', wxMOD_ALT}};
    for (const auto& [key, modifiers] : menuKeys) {
        Click(100, 70);
        opened = nullptr;
        closed = false;
        Key(key, modifiers, [&] { return opened != nullptr; });
        EXPECT_EQ(opened, fileMenu) << "key " << key << " opens the File menu";
        Key(WXK_ESCAPE, wxMOD_NONE, [&] { return closed; });
    }

    Click(100, 70);
    bvtest::FakeDesktopHandler handler(0);
    Key(WXK_F1, wxMOD_NONE, [&] { return !handler.Arguments().empty(); });
    Frame().Unbind(wxEVT_MENU_OPEN, onOpen);
    Frame().Unbind(wxEVT_MENU_CLOSE, onClose);
}

// The window resized through its Width and Height rows, the project saved at once and opened
// again: it reads back unchanged, the loading bar laid out for the new size as loading it lays
// it out (a bar the user never placed follows the window's size).
struct WindowSize {
    int width;
    int height;
};
void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

class SkinWindowResize : public SkinPage, public ::testing::WithParamInterface<WindowSize> {
protected:
    // Each size starts from a bar the user never placed, whatever ran before: a project opened
    // earlier may have placed it, and Open Skin keeps that. File New reads the template, whose
    // bar is the 400 x 300 layout, which the loader takes for unplaced.
    void SetUp() override {
        if (wxGetApp().GetLifecycle().IsProjectModified())
            g_boxes->QueueAnswer(platform::ui::kIdNo);
        bool asked = false;
        guitest::AnswerStartDialog(guitest::StartAnswer::NewProject,
                                   [&](CProjectStartDlg&) { asked = true; });
        SendCommand(cmd::kNewProject);
        ASSERT_TRUE(asked) << "File New showed no start dialog";
        ASSERT_FALSE(wxGetApp().GetLifecycle().IsProjectModified());
        SkinPage::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_FALSE(Dialog().GetWindowControl().IsProgressBarPlaced());
    }

    void TypeRow(unsigned label, int value) {
        OpenRowEditor(label);
        if (HasFatalFailure()) return;
        CPropertyGridWnd& grid = Properties().GetGridWindow();
        Key('A', wxMOD_CONTROL);
        Type(std::to_string(value).c_str());
        Key(WXK_RETURN);
        ASSERT_TRUE(guitest::PumpUntil([&] { return !grid.EditBox().IsShown(); }));
    }
};

struct Bar {
    int left, top, width, height;
    bool operator==(const Bar&) const = default;
};
void PrintTo(const Bar& bar, std::ostream* out) {
    *out << bar.left << "," << bar.top << " " << bar.width << "x" << bar.height;
}
Bar BarOf(const CWindowControl& window) {
    return {window.GetProgressBarX(), window.GetProgressBarY(), window.GetProgressBarWidth(),
            window.GetProgressBarHeight()};
}

TEST_P(SkinWindowResize, ASavedProjectReopensUnchanged) {
    const WindowSize size = GetParam();
    CWindowControl& window = Dialog().GetWindowControl();
    ASSERT_EQ(Properties().GetShownFigure(), &window);
    TypeRow(res::kStrWidthLabel, size.width);
    TypeRow(res::kStrHeightLabel, size.height);
    ASSERT_EQ(window.GetWidth(), size.width);
    ASSERT_EQ(window.GetHeight(), size.height);
    // A bar the user never placed takes the default layout of the size: a fifth in, nine
    // tenths down, three fifths wide.
    const Bar laidOut = BarOf(window);
    EXPECT_EQ(laidOut, (Bar{size.width / 5, size.height * 9 / 10, size.width * 3 / 5, 20}));

    const std::string saved = g_folder + "\\resized_" + std::to_string(size.width) + ".vtp";
    g_boxes->QueueFileDialogAnswer(std::vector<std::string>{saved});
    SendCommand(cmd::kSaveProjectAs);
    ASSERT_TRUE(platform::fs::FileExists(saved));
    ASSERT_FALSE(wxGetApp().GetLifecycle().IsProjectModified());

    ASSERT_TRUE(guitest::OpenProjectFile(*g_boxes, saved));
    Frame().GetPageHost().ShowPage(shell::Page::Skin);
    CWindowControl& reopened = Dialog().GetWindowControl();
    EXPECT_EQ(reopened.GetWidth(), size.width);
    // The rows the window fills for a click on its bare part, as after any selection.
    reopened.FillProperties();
    EXPECT_EQ(BarOf(reopened), laidOut);
    EXPECT_FALSE(wxGetApp().GetLifecycle().IsProjectModified())
        << "the project reads as changed right after it was opened";
}

INSTANTIATE_TEST_SUITE_P(Sizes, SkinWindowResize,
                         ::testing::Values(WindowSize{400, 300}, WindowSize{900, 620},
                                           WindowSize{1200, 800}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace

int main(int argc, char** argv) { return guitest::RunTestsInShell(argc, argv, g_folder, g_boxes); }
