// Start-up against a program folder without its output folder: the program-files box and no
// frame left behind.
#include "app/CEditorApp.h"
#include "model/CElementServices.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

// The test takes the toolkit through wxEntryStart, CallOnInit and wxEntryCleanup by hand rather
// than through wxEntry, so that it can look at the application between the refused start-up and
// the clean-up.
wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

int g_argc = 0;
char** g_argv = nullptr;

TEST(StartUp, MissingOutputFolderShowsBoxAndEnds) {
    const std::string folder = guitest::CopyProgramFolder();
    ASSERT_TRUE(platform::fs::RemoveTree(platform::fs::Join(folder, "output")));
    platform::ui::ScriptedModalServices boxes;
    platform::ui::ScopedModalServices scope(boxes);
    // Set before wxEntryStart, which would otherwise create an application itself, without this
    // folder; wxEntryCleanup deletes it.
    wxApp::SetInstance(new CEditorApp(folder));
    ASSERT_TRUE(wxEntryStart(g_argc, g_argv));
    EXPECT_FALSE(wxTheApp->CallOnInit());
    // A wx frame's Destroy is completed in idle time, so events are worked off before the top
    // window is checked.
    EXPECT_TRUE(guitest::Flush());
    const auto shown = boxes.Boxes();
    // An assertion, since the lines below index the first box.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, platform::resources::LoadString(res::kStrProgramFilesCaption));
    EXPECT_EQ(shown[0].text, platform::resources::LoadString(res::kStrProgramFilesText));
    EXPECT_EQ(shown[0].flags, platform::ui::kMbIconError);
    EXPECT_EQ(wxTheApp->GetTopWindow(), nullptr);
    EXPECT_EQ(InstalledElementServices(), nullptr);  // a failed start-up takes them out again
    EXPECT_FALSE(platform::fs::FileExists(platform::fs::Join(folder, "last.ini")));
    wxEntryCleanup();
    platform::fs::RemoveTree(folder);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    guitest::FailOnToolkitAsserts();
    // Taken after InitGoogleTest has removed its own flags, which the toolkit's command line does
    // not know.
    g_argc = argc;
    g_argv = argv;
    return RUN_ALL_TESTS();
}
