// The real shell against a program folder whose settings files cannot be written: in place of
// language\language.ini and last.ini stand folders, which stops the write even for root, whom
// mode bits do not stop. The folder also holds a German library beside the English one.
#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CSplashWnd.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <wx/menu.h>

#include <cstdlib>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

constexpr int kEnglish = 2048 + 33;
constexpr int kGerman = 2048 + 47;

std::string g_folder;
platform::ui::ScriptedModalServices* g_boxes = nullptr;

CMainFrame& Frame() {
    CMainFrame* frame = wxGetApp().GetMainFrame();
    EXPECT_NE(frame, nullptr);
    return *frame;
}

std::string Native(const std::string& path) { return platform::fs::ToNative(path)->string(); }

// A click on a Language menu item as the toolkit handles it: the item's check flips, the
// command goes to the frame, the next update-UI pass follows.
void ClickLanguage(int id) {
    wxMenuItem* item = Frame().GetMenuBar()->FindItem(id);
    ASSERT_NE(item, nullptr) << id;
    item->Check(!item->IsChecked());
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&Frame());
    event.SetInt(item->IsChecked() ? 1 : 0);
    Frame().ProcessWindowEvent(event);
    Frame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

bool IsChecked(int id) { return Frame().GetMenuBar()->FindItem(id)->IsChecked(); }

// The tests run in this order on one shell; the last one closes it.
TEST(UnwritableSettings, LanguageChoiceIsReportedOnceAndNeverPromisesARestart) {
    Frame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
    ASSERT_TRUE(IsChecked(kEnglish));
    ASSERT_FALSE(IsChecked(kGerman));
    const std::size_t before = g_boxes->Boxes().size();

    ClickLanguage(kGerman);
    const auto boxes = g_boxes->Boxes();
    ASSERT_EQ(boxes.size(), before + 1);
    const std::string ini = Native(platform::fs::Join(g_folder, "language\\language.ini"));
    EXPECT_EQ(boxes.back().caption, platform::resources::LoadString(62775));
    EXPECT_NE(boxes.back().text.find(ini), std::string::npos) << boxes.back().text;
    EXPECT_EQ(boxes.back().flags, 0x10u);
    // The running language keeps the one check.
    EXPECT_TRUE(IsChecked(kEnglish));
    EXPECT_FALSE(IsChecked(kGerman));

    // Once per run: later choices say nothing more, and never the restart note.
    ClickLanguage(kGerman);
    ClickLanguage(kEnglish);
    EXPECT_EQ(g_boxes->Boxes().size(), before + 1);
    EXPECT_TRUE(IsChecked(kEnglish));
    EXPECT_FALSE(IsChecked(kGerman));
}

TEST(UnwritableSettings, LastIniLostAtExitIsReported) {
    const std::size_t before = g_boxes->Boxes().size();
    Frame().Close();
    ASSERT_TRUE(guitest::PumpUntil([] { return wxGetApp().IsShuttingDown(); }));
    const auto boxes = g_boxes->Boxes();
    ASSERT_EQ(boxes.size(), before + 1);
    EXPECT_EQ(boxes.back().caption, platform::resources::LoadString(62775));
    EXPECT_NE(boxes.back().text.find(Native(platform::fs::Join(g_folder, "last.ini"))),
              std::string::npos)
        << boxes.back().text;
    EXPECT_EQ(boxes.back().flags, 0x10u);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    guitest::FailOnToolkitAsserts();
    // The locale must not pick the German test library, which holds no menus.
    ::setenv("LC_ALL", "C", 1);
    g_folder = guitest::CopyProgramFolder();
    const std::string language = platform::fs::Join(g_folder, "language");
    platform::fs::RemoveFile(platform::fs::Join(language, "language.ini"));
    platform::fs::RemoveFile(platform::fs::Join(g_folder, "last.ini"));
    if (!platform::fs::CreateFolder(platform::fs::Join(language, "language.ini")) ||
        !platform::fs::CreateFolder(platform::fs::Join(g_folder, "last.ini")) ||
        !platform::fs::CopyFile(guitest::FixturePath("core\\language\\German.dll"),
                                platform::fs::Join(language, "German.dll"),
                                platform::fs::Overwrite::Yes)) {
        return 4;
    }
    platform::ui::ScriptedModalServices boxes;
    platform::ui::ScopedModalServices scope(boxes);
    g_boxes = &boxes;
    wxApp::SetInstance(new CEditorApp(g_folder));
    if (!wxEntryStart(argc, argv)) {
        return 2;
    }
    if (!wxTheApp->CallOnInit()) {
        wxEntryCleanup();
        return 3;
    }
    if (!guitest::PumpUntil([] { return !CSplashWnd::IsSplashShown(); })) {
        return 5;
    }
    const int result = RUN_ALL_TESTS();
    // Let the closed frame go before the toolkit ends.
    guitest::PumpUntil([] { return wxTheApp->GetTopWindow() == nullptr; }, 2000);
    wxEntryCleanup();
    platform::fs::RemoveTree(g_folder);
    return result;
}
