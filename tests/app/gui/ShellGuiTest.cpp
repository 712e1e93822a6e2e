// The real shell against a copy of the program folder, under a virtual display.
#include "app/CClientView.h"
#include "app/CCommandMap.h"
#include "app/CEditorApp.h"
#include "app/CHtmlPreviewPage.h"
#include "app/CHtmlViewer.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "app/CProjectStartDlg.h"
#include "app/CSplashWnd.h"
#include "core/MessageBoxes.h"
#include "core/ViewerRecords.h"
#include "editor/common/CEditorPage.h"
#include "editor/common/CPageContext.h"
#include "editor/pages/map/CMapPage.h"
#include "editor/pages/path/CPathPage.h"
#include "editor/pages/path/CPathPageCore.h"
#include "editor/pages/skin/CSkinCanvasDlg.h"
#include "editor/pages/skin/CSkinPage.h"
#include "editor/properties/CPropertyGridWnd.h"
#include "editor/properties/CPropertyWnd.h"
#include "model/CElementServices.h"
#include "model/property/CPropItem.h"
#include "model/skin/CWindowControl.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/ui/Surface.h"
#include "platform/wx/WxResources.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"
#include "tests/support/FakeDesktopHandler.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/odcombo.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <iterator>

// Drives one running CEditorApp through menu commands, hand-built events and page-context calls,
// then reads the result back from the frame, pages, menus, status bar and project. Message boxes
// and file dialogs go to the scripted services behind g_boxes: a test queues its answer, sends the
// command, then compares the box count and the last recorded box. The shell and its project
// outlive each test. The fixture's TearDown resets only the splash and the visible page, so a test
// that changes the project, the map picture or the window control has to undo that itself.
wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

// Held in the program's own path form, with backslashes in the parts joined to it. Tests convert
// it with ToNative before comparing it with what the desktop was handed.
std::string g_folder;
// Tests use this without a null check, so it has to be set before the first one runs. Its record
// grows over the whole run, which is why they compare against a count taken just before the
// action.
platform::ui::ScriptedModalServices* g_boxes = nullptr;

using guitest::Frame;

using guitest::SendCommand;

// Asks every page window whether it is shown instead of trusting the host's own idea of the
// current page. The count is part of the answer: with no page shown the result is still Skin, and
// only a count of 0 tells that apart.
shell::Page VisiblePage(CPageHostDlg& host, int* count) {
    shell::Page visible = shell::Page::Skin;
    *count = 0;
    // Page numbers start at 1 and include kPageCount. When several pages are shown the highest
    // number wins, and the count exceeds 1.
    for (int n = 1; n <= shell::kPageCount; ++n) {
        const auto page = static_cast<shell::Page>(n);
        if (host.PageWindow(page).IsShown()) {
            visible = page;
            ++*count;
        }
    }
    return visible;
}

// The tests share one shell and run in any order: each leaves it as start-up does, the frame
// maximised with the skin page shown and no splash. Closing the shell has its own program.
class Shell : public ::testing::Test {
protected:
    // googletest runs this after a failed ASSERT too, so a test that stops halfway still hands on
    // the skin page. The flush handles pending events now, before they can reach the next test.
    void TearDown() override {
        CSplashWnd::HideSplashScreen();
        Frame().GetPageHost().ShowPage(shell::Page::Skin);
        EXPECT_TRUE(guitest::Flush());
    }
};

TEST_F(Shell, StartUpShowsMaximisedFrameWithToolbarStatusBarAndSkinPage) {
    CMainFrame& frame = Frame();
    EXPECT_FALSE(CSplashWnd::IsSplashShown());  // gone after 750 ms
    EXPECT_TRUE(frame.IsShown());
    EXPECT_TRUE(frame.CoversWorkArea());
    // The start dialog's new project names the window.
    EXPECT_EQ(std::string(frame.GetTitle().utf8_str()),
              platform::resources::LoadString(res::kStrTitle) + "-Tour1.vtp");
    // The asserts on pointers stop the test here, because the lines after them dereference what
    // they check.
    ASSERT_NE(frame.GetToolBar(), nullptr);
    EXPECT_EQ(frame.GetToolBar()->GetToolsCount(), 9u);
    ASSERT_NE(frame.GetStatusBar(), nullptr);
    // With a single field, index 0 is the one the status texts of the other tests are read from.
    EXPECT_EQ(frame.GetStatusBar()->GetFieldsCount(), 1);
    int shown = 0;
    EXPECT_EQ(VisiblePage(frame.GetPageHost(), &shown), shell::Page::Skin);
    EXPECT_EQ(shown, 1);
    // The page host was laid out for the maximised frame.
    const wxSize host = frame.GetPageHost().GetSize();
    // The host takes up all the width the frame gained: a design width of 1000 with 280 extra has
    // to give 1280.
    EXPECT_EQ(host.x, frame.GetPageHost().DesignRect().width + frame.GetExtraWidth());
    // The Language menu (View, first item) lists the English library instead of its placeholder.
    wxMenuItem* holder = frame.GetMenuBar()->GetMenu(1)->FindItemByPosition(0);
    ASSERT_NE(holder->GetSubMenu(), nullptr);
    wxMenu& languages = *holder->GetSubMenu();
    // The placeholder carries the do-nothing command, so not finding that id shows that the
    // submenu was refilled and not merely extended.
    EXPECT_EQ(languages.FindItem(bvwx::ToWxId(cmd::kDoNothing)), nullptr);
    ASSERT_GE(languages.GetMenuItemCount(), 1u);
    EXPECT_EQ(languages.FindItemByPosition(0)->GetItemLabelText(), "English");
    // The toolbar shows the skin page's button pressed and the scene pages disabled.
    frame.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    // Button states are set by the update-UI pass, so they are read only after the forced pass
    // above and not left to the next idle time.
    EXPECT_TRUE(frame.GetToolBar()->GetToolState(bvwx::ToWxId(cmd::kShowSkinPage)));
    // Only the map page is refused while the project has no scene. The scene list page stays
    // enabled, since it can be shown without one.
    EXPECT_FALSE(frame.GetToolBar()->GetToolEnabled(bvwx::ToWxId(cmd::kShowMapPage)));
    EXPECT_TRUE(frame.GetToolBar()->GetToolEnabled(bvwx::ToWxId(cmd::kShowScenePage)));
    // Elements reach the application's project and settings through the installed services.
    ASSERT_NE(InstalledElementServices(), nullptr);
    // Comparing addresses proves that the services hand out the project's own paths object; an
    // equal copy would fail.
    EXPECT_EQ(&CurrentElementServices().GetPaths(), &wxGetApp().GetProject().GetPaths());
    // The start dialog's new project has no scenes, so there is no first path to give.
    EXPECT_EQ(CurrentElementServices().GetFirstScenePath(), std::nullopt);
    EXPECT_EQ(CurrentElementServices().GetDefaultFont(), wxGetApp().GetSettings().GetDefaultFont());
}

TEST_F(Shell, ScreenshotIsNotEmpty) {
    const wxRect r = Frame().GetScreenRect();
    // Only the top 400 rows are counted, so a frame 1000 pixels high is sampled over less than
    // half its height.
    const int height = std::min(r.height, 400);
    // A frame that came up empty is one or two flat colours; the banner, the toolbar images
    // and the texts give many, once the frame has painted.
    guitest::PumpUntil(
        [&] { return guitest::DistinctColours(r.x, r.y, r.width, height, std::string()) > 16; });
    // The picture is written only on request: with BV_SCREENSHOT_DIR set to out, the path becomes
    // out/shell.png. Otherwise the path stays empty, as in the polling above.
    const char* dir = std::getenv("BV_SCREENSHOT_DIR");
    const std::string png = dir ? std::string(dir) + "/shell.png" : std::string();
    // The result of the wait above is dropped on purpose of this check: a frame that never paints
    // fails here, and the message gives the number of colours found.
    EXPECT_GT(guitest::DistinctColours(r.x, r.y, r.width, height, png), 16);
}

// Walks through all pages on one host, so each step also tests that the previous page was hidden.
TEST_F(Shell, EveryPageCanBeShown) {
    CPageHostDlg& host = Frame().GetPageHost();
    for (int n = 1; n <= shell::kPageCount; ++n) {
        const auto page = static_cast<shell::Page>(n);
        host.ShowPage(page);
        // IsShownOnScreen also needs every parent window to be shown, which the page's own IsShown
        // does not tell.
        EXPECT_TRUE(guitest::PumpUntil([&] { return host.PageWindow(page).IsShownOnScreen(); }))
            << n;
        int shown = 0;
        // Both checks are needed. If page 2 stayed visible while page 3 is shown, VisiblePage
        // would still answer 3, and only the count of 2 would give the fault away.
        EXPECT_EQ(VisiblePage(host, &shown), page) << n;
        EXPECT_EQ(shown, 1) << n;
    }
}

TEST_F(Shell, EveryPageComesUpLaidOutForTheMaximisedFrame) {
    // The skin page was on show while the frame maximised; every other page was hidden then.
    CPageHostDlg& host = Frame().GetPageHost();
    // Screen coordinates make the pages comparable whatever their parents are. The rectangle is
    // taken first, while the skin page is still the visible one.
    const wxRect skin = host.PageWindow(shell::Page::Skin).GetScreenRect();
    const wxRect design = host.DesignRect();
    // These two asserts give the comparison its meaning: without extra width, a page still at its
    // design size would match the skin page as well.
    ASSERT_GT(Frame().GetExtraWidth(), 0);
    ASSERT_GT(skin.width, design.width);
    for (int n = 1; n <= shell::kPageCount; ++n) {
        const auto page = static_cast<shell::Page>(n);
        host.ShowPage(page);
        CEditorPage& window = host.PageWindow(page);
        // The rectangle is read only once the page is on screen, so that a layout done on showing
        // it has taken place.
        ASSERT_TRUE(guitest::PumpUntil([&] { return window.IsShownOnScreen(); })) << n;
        EXPECT_EQ(window.GetScreenRect(), skin) << n;
    }
}

// Uses the menu commands where EveryPageCanBeShown calls the host directly, so it also covers the
// enabling of commands and the pressed toolbar button.
TEST_F(Shell, PageCommandsSwitchAndPress) {
    CMainFrame& frame = Frame();
    CPageHostDlg& host = frame.GetPageHost();
    SendCommand(cmd::kShowScenePage);
    int shown = 0;
    EXPECT_EQ(VisiblePage(host, &shown), shell::Page::SceneList);
    frame.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(frame.GetToolBar()->GetToolState(bvwx::ToWxId(cmd::kShowScenePage)));
    // The page buttons act as a group: pressing one has to release the other.
    EXPECT_FALSE(frame.GetToolBar()->GetToolState(bvwx::ToWxId(cmd::kShowSkinPage)));
    // Without scenes the map page command is disabled and switches nothing.
    SendCommand(cmd::kShowMapPage);
    // Staying on the scene list is the proof of refusal; had the command run, Map would be
    // visible.
    EXPECT_EQ(VisiblePage(host, &shown), shell::Page::SceneList);
    SendCommand(cmd::kShowSkinPage);
    EXPECT_EQ(VisiblePage(host, &shown), shell::Page::Skin);
}

// Follows one counter through four deliveries of the same key release. Starting from 0, the
// expected values are 0 on the skin page, 1 on the path page, 1 when the filter sees a release
// meant for the grid, and 2 once the grid itself gets it.
TEST_F(Shell, EnterReleasedOnPathPagePlaysItsPath) {
    CPageHostDlg& host = Frame().GetPageHost();
    const int before = host.GetPathPage().PlaybackCount();
    // The event has no source window yet. The application's filter is called directly, so no focus
    // or real key press is needed.
    wxKeyEvent up(wxEVT_KEY_UP);
    up.m_keyCode = WXK_RETURN;
    wxGetApp().FilterEvent(up);
    // On the skin page the filter has to leave Enter alone.
    EXPECT_EQ(host.GetPathPage().PlaybackCount(), before);
    host.ShowPage(shell::Page::Path);
    wxGetApp().FilterEvent(up);
    EXPECT_EQ(host.GetPathPage().PlaybackCount(), before + 1);
    // A release in the frame grid reaches the grid's tool, which plays by itself: one Enter,
    // one playback.
    ASSERT_NE(host.GetPathPage().GetCore(), nullptr);
    // The surface's handle is untyped, and in this toolkit build it is the wxWindow that the grid
    // draws in.
    auto* grid = static_cast<wxWindow*>(
        host.GetPathPage().GetCore()->GetGridWindow().GetSurface()->GetHandle());
    // The filter can only make its exception for the grid if the page recognises this window, so
    // that is checked before the count depends on it.
    ASSERT_TRUE(host.GetPathPage().IsFrameGridWindow(grid));
    up.SetEventObject(grid);
    wxGetApp().FilterEvent(up);
    // No change here: if the filter played as well, one Enter in the grid would count twice.
    EXPECT_EQ(host.GetPathPage().PlaybackCount(), before + 1);
    grid->GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(host.GetPathPage().PlaybackCount(), before + 2);
}

// Records the text of the app: links it is handed.
class LinkRecorder : public CHtmlViewer {
public:
    // Replaces the viewer's own handling, so the test sees the text without any page acting on it.
    void OnAppLink(const std::string& text) override { links.push_back(text); }
    std::vector<std::string> links;
};

TEST_F(Shell, AppLinksAreCancelledAndHandedOn) {
    LinkRecorder viewer;
    // True means that the navigation is cancelled. The prefix matches in any case, and just the
    // part after the colon is handed on: "APP:next" arrives as "next".
    EXPECT_TRUE(viewer.BeforeNavigate("APP:next"));
    // A near miss of the prefix is ordinary navigation, and so is a file address. Neither may
    // reach OnAppLink, which the exact list below confirms.
    EXPECT_FALSE(viewer.BeforeNavigate("ap:x"));
    EXPECT_FALSE(viewer.BeforeNavigate("file:///tmp/preview.html"));
    EXPECT_EQ(viewer.links, std::vector<std::string>{"next"});
}

TEST_F(Shell, LeavingTheHtmlPageReleasesItsBrowser) {
    CPageHostDlg& host = Frame().GetPageHost();
    host.ShowPage(shell::Page::Html);
    host.GetHtmlPage().Navigate("about:blank");
    ASSERT_TRUE(guitest::Flush());
    // Noted before the page is left, because afterwards a released view and one that was never
    // created look the same.
    const bool created = host.GetHtmlPage().HasView();
    host.ShowPage(shell::Page::Skin);
    EXPECT_FALSE(host.GetHtmlPage().HasView());
    // The check above holds with or without an engine. Without one there was nothing to release,
    // so the test reports itself as skipped and not as passed.
    if (!created) {
        GTEST_SKIP() << "no web engine on this display";
    }
}

// Walks one picture through its life: opened without a question, kept on No, kept on Cancel,
// removed on OK. It ends without a picture, which is also the state its first assert demands.
TEST_F(Shell, MapPictureCommandsAskAndKeepThePicture) {
    CMapPage& map = Frame().GetPageHost().GetMapPage();
    ASSERT_FALSE(map.HasMapImage());
    const std::size_t before = g_boxes->Boxes().size();
    const std::string plan =
        platform::fs::FromNative(bvtest::FixturesDir() + "/editor/pic_16x8.png");
    // Answers are queued before the command, since the dialog opens and closes while the command
    // is still being handled.
    g_boxes->QueueFileDialogAnswer(std::vector<std::string>{plan});
    SendCommand(cmd::kMapOpenImage);
    EXPECT_EQ(map.MapImage(), plan);
    EXPECT_EQ(g_boxes->Boxes().size(), before);  // nothing to replace yet
    // Replacing asks first; No keeps the picture.
    g_boxes->QueueAnswer(platform::ui::kIdNo);
    SendCommand(cmd::kMapOpenImage);
    // No second file is queued for this round: the question has to come before the file dialog,
    // and No has to end the command there.
    ASSERT_EQ(g_boxes->Boxes().size(), before + 1);
    EXPECT_EQ(g_boxes->Boxes().back().flags, 292u);
    EXPECT_EQ(map.MapImage(), plan);
    // Removing asks; Cancel keeps it, OK clears it.
    g_boxes->QueueAnswer(platform::ui::kIdCancel);
    SendCommand(cmd::kMapRemove);
    EXPECT_TRUE(map.HasMapImage());
    g_boxes->QueueAnswer(platform::ui::kIdOk);
    SendCommand(cmd::kMapRemove);
    // The last box is the one answered with OK, so these flags belong to the remove question,
    // which differs from the replace question.
    EXPECT_EQ(g_boxes->Boxes().back().flags, 289u);
    EXPECT_FALSE(map.HasMapImage());
    // Without a picture the remove command is disabled and asks nothing.
    const std::size_t asked = g_boxes->Boxes().size();
    SendCommand(cmd::kMapRemove);
    EXPECT_EQ(g_boxes->Boxes().size(), asked);
}

// Sends the same key press twice: the first closes the splash and goes no further, the second
// passes through.
TEST_F(Shell, SplashSwallowsTheFirstPress) {
    CSplashWnd::ShowSplashScreen(&Frame());
    ASSERT_TRUE(CSplashWnd::IsSplashShown());
    wxKeyEvent press(wxEVT_KEY_DOWN);
    press.m_keyCode = 'A';
    // Event_Processed stops the toolkit from handling the event further, so a key that dismisses
    // the splash cannot also trigger a command.
    EXPECT_EQ(wxGetApp().FilterEvent(press), wxEventFilter::Event_Processed);
    EXPECT_FALSE(CSplashWnd::IsSplashShown());
    // With the splash gone the filter answers Event_Skip, which lets normal handling go on.
    EXPECT_EQ(wxGetApp().FilterEvent(press), wxEventFilter::Event_Skip);
}

TEST_F(Shell, ViewerReportsReachTheStatusBar) {
    // The scene viewer on its real surface of the scene settings page, showing a picture that
    // exists.
    CPanoViewer& viewer = wxGetApp().GetSceneViewer();
    // A viewer without a window has nothing to draw on, so the scene is shown only after this
    // holds.
    ASSERT_NE(viewer.GetHwnd(), nullptr);
    CViewerSceneInfo scene;
    scene.imagePath = platform::fs::FromNative(bvtest::FixturesDir() + "/viewer/sphere_64x32.bmp");
    // The starting view lies inside the limits set below: 30 within -180 to 180, 0 within -90 to
    // 90 and 100 within 10 to 120. The status text can therefore repeat the numbers unchanged.
    scene.initialPan = 30;
    scene.initialTilt = 0;
    scene.initialFov = 100;
    scene.maxPan = 180;
    scene.minPan = -180;
    scene.maxTilt = 90;
    scene.minTilt = -90;
    scene.maxFov = 120;
    scene.minFov = 10;
    viewer.ShowScene(scene);
    // Read with no event loop in between: the report has to arrive during ShowScene.
    EXPECT_EQ(std::string(Frame().GetStatusBar()->GetStatusText(0).utf8_str()),
              "Pan:30,Tilt:0,Fov:100");
    EXPECT_TRUE(guitest::Flush());
}

// What a page asks of the shell through its context reaches the frame and the page host.
TEST_F(Shell, PagesReachTheShellThroughTheirContext) {
    CMainFrame& frame = Frame();
    const CPageContext pages = wxGetApp().MakePageContext();
    // Addresses are compared here too: a page has to work on the application's own project and
    // viewers.
    EXPECT_EQ(&pages.Project(), &wxGetApp().GetProject());
    EXPECT_EQ(&pages.SceneViewer(), &wxGetApp().GetSceneViewer());
    EXPECT_EQ(&pages.PathViewer(), &wxGetApp().GetPathViewer());
    EXPECT_EQ(&pages.ThumbnailViewer(), &wxGetApp().GetViewerHost().GetViewer());

    pages.Shell().SetStatusText("12,34");
    EXPECT_EQ(std::string(frame.GetStatusBar()->GetStatusText(0).utf8_str()), "12,34");
    pages.Shell().UpdateTitle("tour.vtp");
    EXPECT_EQ(std::string(frame.GetTitle().utf8_str()),
              platform::resources::LoadString(res::kStrTitle) + "-tour.vtp");
    // TearDown does not touch the title, so the made-up project name is taken out here.
    pages.Shell().UpdateTitle("");

    // Another page is shown as its toolbar command shows it: switched to and pressed.
    pages.Shell().ShowPage(shell::Page::SceneList);
    int shown = 0;
    EXPECT_EQ(VisiblePage(frame.GetPageHost(), &shown), shell::Page::SceneList);
    frame.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(frame.GetToolBar()->GetToolState(bvwx::ToWxId(cmd::kShowScenePage)));
    EXPECT_FALSE(frame.GetToolBar()->GetToolState(bvwx::ToWxId(cmd::kShowSkinPage)));
    // Going back through the context also shows that the pressed button follows in both
    // directions.
    pages.Shell().ShowPage(shell::Page::Skin);
    frame.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(frame.GetToolBar()->GetToolState(bvwx::ToWxId(cmd::kShowSkinPage)));
}

// Un-maximises the frame and gives it a small size, then expects it to cover the work area again.
// That happens through events, hence the wait instead of a direct check.
TEST_F(Shell, RestoreLeavesTheFrameMaximised) {
    CMainFrame& frame = Frame();
    frame.Maximize(false);
    frame.SetSize(100, 100, 640, 480);
    EXPECT_TRUE(guitest::PumpUntil([&] { return frame.CoversWorkArea(); }));
}

// What a button of each kind does in the published viewer, as the English menu names it.
struct KindLabel {
    // The lookup key, matched against ButtonKindCommand::kind.
    int kind;
    const char* label;
};
// There are 20 entries: kinds 1 to 15 and 17 to 21. Since 16 is absent, an entry's position does
// not give its kind, and the test has to search by number. A new kind command needs a row here, or
// the size check fails.
constexpr KindLabel kKindLabels[] = {
    {1, "Pan Left"},        {2, "Pan Right"},       {3, "Tilt Up"},    {4, "Tilt Down"},
    {5, "Zoom In"},         {6, "Zoom Out"},        {7, "Next Scene"}, {8, "Previous Scene"},
    {9, "Reset View"},      {10, "Blank Button"},   {11, "Stop"},      {12, "Close Window"},
    {13, "Mute"},           {14, "Show Help"},      {15, "Web Link"},  {17, "Show Scene"},
    {18, "Play Tour Path"}, {19, "Stop Tour Path"}, {20, "Backward"},  {21, "Forward"},
};

TEST_F(Shell, ButtonKindCommandsAreLabelledAfterTheKindTheyCreate) {
    wxMenuBar& bar = *Frame().GetMenuBar();
    ASSERT_EQ(shell::ButtonKindCommands().size(), std::size(kKindLabels));
    for (const shell::ButtonKindCommand& command : shell::ButtonKindCommands()) {
        const auto* name = std::find_if(std::begin(kKindLabels), std::end(kKindLabels),
                                        [&](const KindLabel& k) { return k.kind == command.kind; });
        // A command whose kind has no row stops the test before the end iterator is dereferenced.
        ASSERT_NE(name, std::end(kKindLabels)) << "kind " << command.kind;
        wxMenuItem* item = bar.FindItem(bvwx::ToWxId(command.id));
        ASSERT_NE(item, nullptr) << command.id;
        // GetItemLabelText leaves out the mnemonic mark and the shortcut, so the table holds plain
        // words.
        EXPECT_EQ(item->GetItemLabelText().utf8_string(), name->label)
            << command.id << " creates kind " << command.kind;
    }
}

TEST_F(Shell, ClickOnTheRunningLanguageKeepsItsCheck) {
    CMainFrame& frame = Frame();
    // The same offset from the first language command as the English item in the other Language
    // menu test.
    const int english = cmd::kLanguageFirst + 33;
    wxMenuItem* item = frame.GetMenuBar()->FindItem(english);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->IsCheckable());
    // This pass sets the check to match the running language, so the assert below starts from a
    // known state.
    frame.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    ASSERT_TRUE(item->IsChecked());
    const std::size_t before = g_boxes->Boxes().size();
    // The toolkit clears a checked item's check on a click, before the command arrives.
    item->Check(false);
    SendCommand(english);
    // The pass after the command has to put the check back; without it the menu would show no
    // running language.
    frame.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(item->IsChecked());
    EXPECT_EQ(g_boxes->Boxes().size(), before) << "choosing the running language needs no note";
}

TEST_F(Shell, HelpThatNoProgramOpensNamesThePage) {
    // Stands in for the desktop's opener while it is in scope, so it has to exist before the
    // command and outlive the wait.
    bvtest::FakeDesktopHandler noProgram(3);
    const std::size_t before = g_boxes->Boxes().size();
    SendCommand(cmd::kHelp);
    // The outcome of the launch can come after SendCommand has returned, so events are pumped
    // until a box appears.
    ASSERT_TRUE(guitest::PumpUntil([&] { return g_boxes->Boxes().size() > before; }));
    const std::string page = platform::fs::ToNative(g_folder)->string() + "/help/brimvale.htm";
    // Comparing the whole record shows that the page was the only argument and was handed over
    // once; the newline ends that entry.
    EXPECT_EQ(noProgram.Arguments(), page + "\n");
    const platform::ui::RecordedBox box = g_boxes->Boxes().back();
    EXPECT_EQ(box.caption, platform::resources::LoadString(62775));
    // Only the path is looked for, which leaves the wording around it free to change.
    EXPECT_NE(box.text.find(page), std::string::npos) << box.text;
    EXPECT_EQ(box.flags, 0x10u);
}

// A handler that ran and failed is told as such.
TEST_F(Shell, AHandlerThatFailsIsToldWithItsReason) {
    bvtest::FakeDesktopHandler failing(4);
    std::size_t before = g_boxes->Boxes().size();
    SendCommand(cmd::kHelp);
    ASSERT_TRUE(guitest::PumpUntil([&] { return g_boxes->Boxes().size() > before; }));
    const std::string page = platform::fs::ToNative(g_folder)->string() + "/help/brimvale.htm";
    // The whole text is compared here, so this report cannot be mistaken for the one given when no
    // program opens the page.
    EXPECT_EQ(g_boxes->Boxes().back().text,
              FormatMessageText(platform::resources::LoadString(res::kStrHelpHandlerFailed), page));
    EXPECT_EQ(g_boxes->Boxes().back().flags, 0x10u);
}

// The English library names no web site, so Help on the Web is greyed in the menu the user
// opens, and the command, sent all the same, hands nothing to the desktop.
TEST_F(Shell, HelpOnTheWebIsGreyedWithoutAnAddress) {
    ASSERT_EQ(platform::resources::LoadString(res::kStrHomePageAddress), "");
    CMainFrame& frame = Frame();
    wxMenuItem* item = frame.GetMenuBar()->FindItem(bvwx::ToWxId(cmd::kHomePage));
    ASSERT_NE(item, nullptr);
    // The item is greyed by the update-UI pass, as it is when the user opens the menu.
    frame.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(item->IsEnabled());

    bvtest::FakeDesktopHandler failing(4);
    const std::size_t before = g_boxes->Boxes().size();
    SendCommand(cmd::kHomePage);
    // Something that must not happen cannot be waited for. Handling all pending events first gives
    // a wrong launch or box the chance to show up before the checks.
    EXPECT_TRUE(guitest::Flush());
    EXPECT_EQ(failing.Arguments(), "");
    EXPECT_EQ(g_boxes->Boxes().size(), before);
}

TEST_F(Shell, NewOffersCancelAndNamesTheWindowAfterTheNewProject) {
    // A different name is set first, so that the title check below cannot pass on a title left
    // from start-up.
    wxGetApp().UpdateTitle("old.vtp");
    // Both flags start at the opposite of what is expected, so the test fails if the dialog never
    // appears and the callback does not run.
    bool cancelShown = false;
    bool exitShown = true;
    // Has to be arranged before the command: the dialog is modal, and SendCommand returns only
    // once it has been answered. The callback reads the buttons while the dialog still exists.
    guitest::AnswerStartDialog(guitest::StartAnswer::NewProject, [&](CProjectStartDlg& dialog) {
        cancelShown = bvwx::Control(dialog, wxID_CANCEL).IsShown();
        exitShown = bvwx::Control(dialog, res::kStartExitButton).IsShown();
    });
    const std::size_t boxes = g_boxes->Boxes().size();
    SendCommand(cmd::kNewProject);
    EXPECT_TRUE(cancelShown);
    EXPECT_FALSE(exitShown);
    // A bare new project has nothing to lose: no question before the dialog.
    EXPECT_EQ(g_boxes->Boxes().size(), boxes);
    EXPECT_EQ(std::string(Frame().GetTitle().utf8_str()),
              platform::resources::LoadString(res::kStrTitle) + "-Tour1.vtp");
    EXPECT_EQ(wxGetApp().GetLifecycle().ProjectPath(),
              platform::fs::Join(g_folder, "samples\\Tour1.vtp"));
}

TEST_F(Shell, ExitAfterAnEditAsksAndCancelKeepsTheProgram) {
    // The scene goes straight into the model, with no page involved. That alone has to make the
    // project count as changed.
    auto scene = std::make_unique<CScene>();
    scene->SetImagePath(platform::fs::Join(g_folder, "samples\\hall.jpg"));
    wxGetApp().GetProject().GetScenes().push_back(std::move(scene));
    const std::size_t boxes = g_boxes->Boxes().size();
    // Cancel has to stop the exit altogether; the frame and the shut-down flag are checked for
    // that below.
    g_boxes->QueueAnswer(platform::ui::kIdCancel);
    SendCommand(cmd::kExit);
    const auto shown = g_boxes->Boxes();
    ASSERT_EQ(shown.size(), boxes + 1);
    EXPECT_EQ(shown.back().flags, platform::ui::kMbYesNoCancel | platform::ui::kMbIconQuestion);
    EXPECT_EQ(shown.back().caption, platform::resources::LoadString(res::kStrSaveChangesCaption));
    EXPECT_NE(wxGetApp().GetMainFrame(), nullptr);
    EXPECT_FALSE(wxGetApp().IsShuttingDown());
    // The project is shared, and other tests count on it having no scenes: the map command must
    // stay disabled, and New must ask nothing.
    wxGetApp().GetProject().GetScenes().clear();
}

// Takes a title from a mouse press on its row through the edit box into the window control, then
// restores it and checks that the rows follow.
TEST_F(Shell, TheSkinPagesPropertiesWindowShowsTheWindowAndATypedTitleApplies) {
    auto& page = dynamic_cast<CSkinPage&>(Frame().GetPageHost().PageWindow(shell::Page::Skin));
    CPropertyWnd* wnd = page.GetPropertyWnd();
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(wnd->IsShownOnScreen());
    CWindowControl& window = page.GetCanvasDlg().GetWindowControl();
    // With no control selected, the properties window shows the skin window itself.
    EXPECT_EQ(wnd->GetShownFigure(), &window);
    EXPECT_EQ(bvwx::Utf8(wnd->GetObjectList().GetValue()), window.GetDisplayName());

    const std::vector<CPropItem*>& rows = wnd->GetCore().GetGrid().GetRows();
    const std::string label = platform::resources::LoadString(res::kStrTitleLabel);
    const auto title = std::find_if(rows.begin(), rows.end(),
                                    [&](const CPropItem* row) { return row->GetLabel() == label; });
    ASSERT_NE(title, rows.end());
    // Rows have equal heights, so the index gives the position: row 3 is hit at 3 * kRowHeight +
    // 10, ten pixels below its top edge.
    const int y = static_cast<int>(title - rows.begin()) * CPropertyGrid::kRowHeight + 10;
    CPropertyGridWnd& grid = wnd->GetGridWindow();
    // The x position is halfway between the end of the label column and the right edge of the
    // client area. With the labels ending at 100 and a client width of 300, it is 200.
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    // The middle of the value cell's part in view.
    press.m_x = (CPropertyGrid::kLeftMargin + wnd->GetCore().GetGrid().GetLabelWidth() +
                 grid.GetClientSize().GetWidth()) /
                2;
    press.m_y = y;
    press.m_leftDown = true;
    press.SetEventObject(&grid);
    grid.GetEventHandler()->ProcessEvent(press);
    wxTextCtrl& box = grid.EditBox();
    // The press has to open the edit box on the row; the text below would otherwise go nowhere.
    ASSERT_TRUE(box.IsShown());

    // Kept for putting back, since the window control stays in use after this test.
    const std::string before = window.GetTitle();
    box.SetValue("Harbour Walk");
    // SetValue only fills the box. The Enter event commits the text, and the title is then
    // awaited, as it may be applied after the event returns.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, box.GetId());
    enter.SetEventObject(&box);
    box.GetEventHandler()->ProcessEvent(enter);
    EXPECT_TRUE(guitest::PumpUntil([&] { return window.GetTitle() == "Harbour Walk"; }));
    EXPECT_FALSE(box.IsShown());

    window.SetTitle(before);
    page.ResetSelection();
    // The row is searched for again, because a refill may replace the items and leave the earlier
    // iterator pointing at nothing.
    EXPECT_EQ((*std::find_if(wnd->GetCore().GetGrid().GetRows().begin(),
                             wnd->GetCore().GetGrid().GetRows().end(),
                             [&](const CPropItem* row) { return row->GetLabel() == label; }))
                  ->GetText(),
              before)
        << "a reset refills the window from the window control";
}

}  // namespace

// Hands over both globals, which the tests read for the folder copy and the scripted boxes; the
// result becomes the exit status of the program.
int main(int argc, char** argv) { return guitest::RunTestsInShell(argc, argv, g_folder, g_boxes); }
