// Closing the real shell, in a program of its own: no other test can follow it on this shell.
#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "model/CElementServices.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/ui/ScriptedModalServices.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <wx/toplevel.h>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

std::string g_folder;

TEST(ShellClose, ClosingWritesLastIniOnce) {
    const std::string ini = platform::fs::Join(g_folder, "last.ini");
    platform::fs::RemoveFile(ini);
    wxGetApp().GetMainFrame()->Close();
    EXPECT_TRUE(guitest::PumpUntil([] { return wxTopLevelWindows.IsEmpty(); }));  // destroyed
    EXPECT_TRUE(wxGetApp().IsShuttingDown());
    EXPECT_EQ(wxGetApp().GetMainFrame(), nullptr);
    EXPECT_TRUE(platform::fs::FileExists(ini));
    EXPECT_EQ(InstalledElementServices(), nullptr);
    // A second shut-down request does nothing: no window is touched, nothing is written.
    ASSERT_TRUE(platform::fs::RemoveFile(ini));
    wxGetApp().CloseMainWindow();
    EXPECT_FALSE(platform::fs::FileExists(ini));
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();  // naming the tests needs no shell
    }
    guitest::FailOnToolkitAsserts();
    g_folder = guitest::CopyProgramFolder();
    platform::ui::ScriptedModalServices boxes;
    platform::ui::ScopedModalServices scope(boxes);
    if (const int failed = guitest::StartShell(g_folder, argc, argv)) {
        return failed;
    }
    const int result = RUN_ALL_TESTS();
    guitest::Flush();
    wxEntryCleanup();
    platform::fs::RemoveTree(g_folder);
    return result;
}
