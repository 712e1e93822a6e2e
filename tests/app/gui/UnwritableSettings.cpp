// Start-up of the programs on unwritable settings: the folder made, the shell started, the
// tests run, the folder removed.
#include "tests/app/gui/UnwritableSettings.h"

#include "app/CEditorApp.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <wx/init.h>

#include <cstdlib>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace settingsgui {

namespace {

std::string g_folder;
platform::ui::ScriptedModalServices* g_boxes = nullptr;

}  // namespace

const std::string& Folder() { return g_folder; }

platform::ui::ScriptedModalServices& Boxes() { return *g_boxes; }

std::string Native(const std::string& path) { return platform::fs::ToNative(path)->string(); }

}  // namespace settingsgui

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();  // naming the tests needs no shell
    }
    guitest::FailOnToolkitAsserts();
    // The locale must not pick the German test library, which holds no menus.
    ::setenv("LC_ALL", "C", 1);
    settingsgui::g_folder = guitest::CopyProgramFolder();
    const std::string& folder = settingsgui::g_folder;
    const std::string language = platform::fs::Join(folder, "language");
    platform::fs::RemoveFile(platform::fs::Join(language, "language.ini"));
    platform::fs::RemoveFile(platform::fs::Join(folder, "last.ini"));
    if (!platform::fs::CreateFolder(platform::fs::Join(language, "language.ini")) ||
        !platform::fs::CreateFolder(platform::fs::Join(folder, "last.ini")) ||
        !platform::fs::CopyFile(guitest::FixturePath("core\\language\\German.dll"),
                                platform::fs::Join(language, "German.dll"),
                                platform::fs::Overwrite::Yes)) {
        return 5;
    }
    platform::ui::ScriptedModalServices boxes;
    platform::ui::ScopedModalServices scope(boxes);
    settingsgui::g_boxes = &boxes;
    if (const int failed = guitest::StartShell(folder, argc, argv)) {
        return failed;
    }
    const int result = RUN_ALL_TESTS();
    // A closed frame goes before the toolkit ends.
    guitest::PumpUntil(
        [] { return wxTheApp->GetTopWindow() == nullptr || !wxGetApp().IsShuttingDown(); });
    wxEntryCleanup();
    platform::fs::RemoveTree(folder);
    return result;
}
