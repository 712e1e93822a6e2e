// The Language menu on a program folder whose settings files cannot be written.
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "tests/app/gui/UnwritableSettings.h"

#include <gtest/gtest.h>

#include <wx/menu.h>

namespace {

using settingsgui::Boxes;
using settingsgui::Frame;

constexpr int kEnglish = 2048 + 33;
constexpr int kGerman = 2048 + 47;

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

TEST(UnwritableSettings, LanguageChoiceIsReportedOnceAndNeverPromisesARestart) {
    Frame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
    ASSERT_TRUE(IsChecked(kEnglish));
    ASSERT_FALSE(IsChecked(kGerman));
    const std::size_t before = Boxes().Boxes().size();

    ClickLanguage(kGerman);
    const auto boxes = Boxes().Boxes();
    ASSERT_EQ(boxes.size(), before + 1);
    const std::string ini =
        settingsgui::Native(platform::fs::Join(settingsgui::Folder(), "language\\language.ini"));
    EXPECT_EQ(boxes.back().caption, platform::resources::LoadString(62775));
    EXPECT_NE(boxes.back().text.find(ini), std::string::npos) << boxes.back().text;
    EXPECT_EQ(boxes.back().flags, 0x10u);
    // The running language keeps the one check.
    EXPECT_TRUE(IsChecked(kEnglish));
    EXPECT_FALSE(IsChecked(kGerman));

    // Once per run: later choices say nothing more, and never the restart note.
    ClickLanguage(kGerman);
    ClickLanguage(kEnglish);
    EXPECT_EQ(Boxes().Boxes().size(), before + 1);
    EXPECT_TRUE(IsChecked(kEnglish));
    EXPECT_FALSE(IsChecked(kGerman));
}

}  // namespace
