/*
 * Runs the language popup against a CLanguageManager whose folder is a fresh temporary one holding
 * copies of fixture libraries. BuildLanguageMenu swaps the placeholder for check items with the id
 * kLanguageFirst plus the language's index, and CheckCurrentLanguage then marks one of them. Tests
 * therefore copy the libraries first, build the menu next and check last. The final test also
 * wires the menu to an event handler and clicks through it.
 */
#include "app/CLanguageMenu.h"

#include "core/CLanguageManager.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "resources/CommandIds.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <wx/menu.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = platform::fs;

class LanguageMenu : public ::testing::Test {
protected:
    void SetUp() override {
        // The current library is shared by the whole process, so it is saved here and put back in
        // TearDown, whatever a test has loaded in between.
        m_previousLibrary = platform::resources::CurrentResourceLibrary();
        m_folder = fs::MakeTempFolder("BVlangmenu");
        m_manager.SetFolder(m_folder);
        m_popup = std::make_unique<wxMenu>();
        m_popup->Append(bvwx::ToWxId(cmd::kLanguagePlaceholder), "(placeholder)");
    }
    void TearDown() override {
        platform::resources::SetCurrentResourceLibrary(m_previousLibrary);
        fs::RemoveTree(m_folder);
    }
    // The copy may take another name than the fixture, which lets a test vary the file name while
    // the contents stay the same. A failed ASSERT here leaves only this helper; the test itself
    // runs on.
    void Add(const char* fixture, const char* asName) {
        std::string from = fs::Join(fs::FromNative(bvtest::FixturesDir()),
                                    std::string("core\\language\\") + fixture);
        ASSERT_TRUE(fs::CopyFile(from, fs::Join(m_folder, asName), fs::Overwrite::Yes));
    }
    // Pairs of id and label in menu order, the label without mnemonics or accelerator text.
    std::vector<std::pair<int, std::string>> Items() const {
        std::vector<std::pair<int, std::string>> items;
        for (wxMenuItem* item : m_popup->GetMenuItems()) {
            items.emplace_back(item->GetId(), item->GetItemLabelText().utf8_string());
        }
        return items;
    }

    // Returns the ids of all checked items, so that a missing check and a second one both show up
    // in a comparison.
    std::vector<int> Checked() const {
        std::vector<int> checked;
        for (wxMenuItem* item : m_popup->GetMenuItems()) {
            if (item->IsChecked()) checked.push_back(item->GetId());
        }
        return checked;
    }
    // A click on a check item as the toolkit handles it: the item's check flips, then the
    // command goes to the frame; the frame's update-UI pass follows.
    void Click(int id, wxEvtHandler& frame) {
        wxMenuItem* item = m_popup->FindItem(id);
        ASSERT_NE(item, nullptr) << id;
        // Flipping first matters: a click on the checked German item clears it, and the update
        // pass below has to set it again.
        item->Check(!item->IsChecked());
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetInt(item->IsChecked() ? 1 : 0);
        frame.ProcessEvent(command);
        // Sends an update event for the menu's items to the frame, where the bound handler decides
        // the check state.
        m_popup->UpdateUI(&frame);
    }

    std::string m_folder;
    CLanguageManager m_manager;
    std::unique_ptr<wxMenu> m_popup;
    std::shared_ptr<const platform::resources::ResourceLibrary> m_previousLibrary;
};

// The file name decides what is listed: Klingon.dll holds the same library as english.DLL but gets
// no item. The label is the name without its extension, in the case the file has, and the
// extension matches in capitals too.
TEST_F(LanguageMenu, FillsPopupAndRemovesPlaceholder) {
    Add("German.dll", "German.dll");
    Add("English.dll", "english.DLL");
    Add("English.dll", "Klingon.dll");
    ASSERT_TRUE(BuildLanguageMenu(*m_popup, m_manager));
    std::vector<std::pair<int, std::string>> want = {{cmd::kLanguageFirst + 33, "english"},
                                                     {cmd::kLanguageFirst + 47, "German"}};
    EXPECT_EQ(Items(), want);
    for (wxMenuItem* item : m_popup->GetMenuItems()) {
        EXPECT_TRUE(item->IsCheckable());
        EXPECT_FALSE(item->IsChecked());
    }
}

// With an empty folder the build reports false and leaves the popup as it was, so there is no
// language item to check either.
TEST_F(LanguageMenu, WithoutLibrariesKeepsPlaceholder) {
    EXPECT_FALSE(BuildLanguageMenu(*m_popup, m_manager));
    std::vector<std::pair<int, std::string>> want = {
        {bvwx::ToWxId(cmd::kLanguagePlaceholder), "(placeholder)"}};
    EXPECT_EQ(Items(), want);
    EXPECT_FALSE(CheckCurrentLanguage(*m_popup, m_manager));
}

TEST_F(LanguageMenu, ChecksTheStartupLanguage) {
    Add("German.dll", "German.dll");
    Add("English.dll", "English.dll");
    ASSERT_TRUE(BuildLanguageMenu(*m_popup, m_manager));

    // No language is loaded in this test, so the stored index alone picks the item: 47 checks
    // kLanguageFirst + 47.
    m_manager.WriteStartupIndex(47);
    ASSERT_TRUE(CheckCurrentLanguage(*m_popup, m_manager));
    EXPECT_TRUE(m_popup->IsChecked(cmd::kLanguageFirst + 47));
    EXPECT_FALSE(m_popup->IsChecked(cmd::kLanguageFirst + 33));

    m_manager.WriteStartupIndex(43);  // French: no such item
    EXPECT_FALSE(CheckCurrentLanguage(*m_popup, m_manager));
}

// The running program keeps its language: no click moves the check or clears it.
TEST_F(LanguageMenu, CheckStaysOnTheRunningLanguage) {
    Add("German.dll", "German.dll");
    Add("English.dll", "English.dll");
    // Must be stored before LoadStartupLanguage, which makes German the running language. Later
    // clicks change the stored index but not the check.
    m_manager.WriteStartupIndex(47);
    platform::ui::ScriptedModalServices boxes;
    // Message boxes go to the script while this object lives. It is declared after boxes, so it is
    // destroyed first.
    platform::ui::ScopedModalServices installed(boxes);
    ASSERT_TRUE(m_manager.LoadStartupLanguage());
    ASSERT_TRUE(BuildLanguageMenu(*m_popup, m_manager));
    ASSERT_TRUE(CheckCurrentLanguage(*m_popup, m_manager));
    wxEvtHandler frame;
    frame.Bind(wxEVT_MENU, [this](wxCommandEvent& e) { m_manager.OnLanguageCommand(e.GetId()); });
    frame.Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { UpdateLanguageItem(e, m_manager); });
    const std::vector<int> german = {2048 + 47};
    EXPECT_EQ(Checked(), german);

    // English, then the checked German twice, then English again.
    for (int id : {2048 + 33, 2048 + 47, 2048 + 47, 2048 + 33}) {
        Click(id, frame);
        EXPECT_EQ(Checked(), german) << "after a click on " << id;
    }
    EXPECT_EQ(m_manager.ReadStartupIndex(), 33) << "the last choice is kept for the next start";
    // Four clicks give two boxes, because choosing German, which is already running, raises none.
    EXPECT_EQ(boxes.Boxes().size(), 2u) << "a restart note for each choice of English";
}

}  // namespace
