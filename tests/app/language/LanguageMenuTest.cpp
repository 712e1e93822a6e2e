#include "app/CLanguageMenu.h"

#include "core/CLanguageManager.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/wx/WxResources.h"
#include "resources/CommandIds.h"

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
        m_folder = fs::MakeTempFolder("BVlangmenu");
        m_manager.SetFolder(m_folder);
        m_popup = std::make_unique<wxMenu>();
        m_popup->Append(bvwx::ToWxId(cmd::kLanguagePlaceholder), "(placeholder)");
    }
    void TearDown() override { fs::RemoveTree(m_folder); }
    void Add(const char* fixture, const char* asName) {
        std::string from =
            fs::Join(fs::FromNative(BV_FIXTURES_DIR), std::string("core\\language\\") + fixture);
        ASSERT_TRUE(fs::CopyFile(from, fs::Join(m_folder, asName), fs::Overwrite::Yes));
    }
    std::vector<std::pair<int, std::string>> Items() const {
        std::vector<std::pair<int, std::string>> items;
        for (wxMenuItem* item : m_popup->GetMenuItems()) {
            items.emplace_back(item->GetId(), item->GetItemLabelText().utf8_string());
        }
        return items;
    }

    std::string m_folder;
    CLanguageManager m_manager;
    std::unique_ptr<wxMenu> m_popup;
};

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

    m_manager.WriteStartupIndex(47);
    ASSERT_TRUE(CheckCurrentLanguage(*m_popup, m_manager));
    EXPECT_TRUE(m_popup->IsChecked(cmd::kLanguageFirst + 47));
    EXPECT_FALSE(m_popup->IsChecked(cmd::kLanguageFirst + 33));

    m_manager.WriteStartupIndex(43);  // French: no such item
    EXPECT_FALSE(CheckCurrentLanguage(*m_popup, m_manager));
}

}  // namespace
