// File > Exit with the skin page shown and a skin holding a list box, in a program of its own:
// the exit ends the shell. A repaint of the skin canvas is still pending when the command runs,
// as it is after any edit; it must not reach the controls once the shell has let go of what
// they draw with, and the run leaves none of its temporary files behind.
#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "editor/pages/skin/CSkinCanvasDlg.h"
#include "editor/pages/skin/CSkinPage.h"
#include "model/CElementServices.h"
#include "model/CFigureList.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/ui/Surface.h"
#include "platform/wx/WxResources.h"
#include "resources/CommandIds.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <wx/toplevel.h>

#include <cstdlib>
#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

std::string g_folder;
std::string g_runTemp;
platform::ui::ScriptedModalServices* g_boxes = nullptr;

wxWindow& SkinSurface() {
    auto& page =
        dynamic_cast<CSkinPage&>(guitest::Frame().GetPageHost().PageWindow(shell::Page::Skin));
    return *static_cast<wxWindow*>(page.GetCanvasDlg().GetCanvasWindow().GetSurface()->GetHandle());
}

TEST(SkinExit, ExitWithAPendingRepaintOfAListBoxEndsCleanly) {
    guitest::Frame().GetPageHost().ShowPage(shell::Page::Skin);
    g_boxes->QueueFileDialogAnswer(
        std::vector<std::string>{guitest::FixturePath("editor\\listbox.sk")});
    guitest::SendCommand(cmd::kOpenSkin);
    ASSERT_EQ(wxGetApp().GetProject().GetSkinControls().GetCount(), 1);
    wxWindow& surface = SkinSurface();
    ASSERT_TRUE(guitest::PumpUntil([&] { return surface.IsShownOnScreen(); }));
    ASSERT_TRUE(guitest::Flush());

    // The repaint an edit leaves, then Exit as the menu sends it.
    surface.Refresh();
    wxCommandEvent exit(wxEVT_MENU, bvwx::ToWxId(cmd::kExit));
    exit.SetEventObject(&guitest::Frame());
    guitest::Frame().ProcessWindowEvent(exit);
    EXPECT_TRUE(guitest::PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }));
    EXPECT_EQ(InstalledElementServices(), nullptr);
    EXPECT_TRUE(platform::fs::ListFolder(g_runTemp).empty())
        << "a temporary file or folder of the run is left in " << g_runTemp;
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();  // naming the tests needs no shell
    }
    guitest::FailOnToolkitAsserts();
    g_folder = guitest::CopyProgramFolder();
    // The recording desktop's folder lives for the whole run: made before the run's own
    // temporary folder takes over, so that it is not taken for something the run left.
    guitest::RecordingDesktop();
    // The run's own temporary folder, so that what it leaves there is its own.
    const std::string runTemp = platform::fs::MakeTempFolder("bv_skin_exit");
    g_runTemp = runTemp;
    setenv("TMPDIR", platform::fs::ToNative(runTemp)->c_str(), 1);
    platform::ui::ScriptedModalServices boxes;
    g_boxes = &boxes;
    platform::ui::ScopedModalServices scope(boxes);
    if (const int failed = guitest::StartShell(g_folder, argc, argv)) {
        return failed;
    }
    const int result = RUN_ALL_TESTS();
    guitest::Flush();
    wxEntryCleanup();
    unsetenv("TMPDIR");
    platform::fs::RemoveTree(g_runTemp);
    platform::fs::RemoveTree(g_folder);
    return result;
}
