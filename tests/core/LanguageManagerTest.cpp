/*
 * Tests how the program picks its language library at startup, how it lists and records languages,
 * and what it reports when that fails. Most tests build a temporary language folder from fixture
 * libraries, optionally write language.ini, set the locale variables and then drive a manager
 * pointed at that folder. Message boxes go to scripted services that collect them, so the tests
 * can check caption, text, flags and owner. The environment, the current resource library and the
 * modal services are shared by the whole process, so each is put back when its test ends. Further
 * tables check the mapping from locale names to languages and the fixed row numbers.
 */
#include "core/CLanguageManager.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/ini/IniFile.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "resources/CommandIds.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = platform::fs;

// Fixture files are addressed in the backslash form that the file functions take, so the native
// folder is converted first.
std::string Fixture(const std::string& name) {
    return fs::Join(fs::FromNative(bvtest::FixturesDir()), "core\\language\\" + name);
}

// Sets the locale variables for one test and puts back what was there.
class ScopedLocale {
public:
    // A null pointer means that the variable is removed, not that it is set to an empty text.
    ScopedLocale(const char* lcAll, const char* lcMessages, const char* lang) {
        Set("LC_ALL", lcAll);
        Set("LC_MESSAGES", lcMessages);
        Set("LANG", lang);
    }
    ~ScopedLocale() {
        for (auto& [name, value] : m_saved) {
            // An empty optional records that the variable was not set before, so it is removed
            // again and not left behind as an empty one.
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

private:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        // The old value is copied before the variable changes, because the pointer from getenv may
        // not stay valid after setenv.
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// A language folder made of fixture bundles copied under the names a case needs.
class LanguageFolder : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::MakeTempFolder("BVlang");
        // Must come before any use of GetIniPath, since language.ini is looked for in this folder.
        m_manager.SetFolder(m_folder);
        // Loading a language replaces the library of the whole process, so the earlier one is
        // remembered here for TearDown.
        m_previousLibrary = platform::resources::CurrentResourceLibrary();
    }
    void TearDown() override {
        // Puts the earlier library back, so later tests do not read their texts from this test's
        // library.
        platform::resources::SetCurrentResourceLibrary(m_previousLibrary);
        fs::RemoveTree(m_folder);
    }
    // The fixture and the name in the folder are separate, so a broken file can pose as German.dll
    // or a library can appear under an unknown name.
    void Add(const std::string& fixture, const std::string& asName) {
        ASSERT_TRUE(fs::CopyFile(Fixture(fixture), fs::Join(m_folder, asName), fs::Overwrite::Yes));
    }
    void WriteIni(const char* text) { fs::WriteFileAtomic(m_manager.GetIniPath(), text); }
    // Reads the file again from disk instead of asking the manager, so the tests see what was
    // really written. A missing key gives an empty optional.
    std::optional<std::string> IniValue(const char* key) const {
        return platform::ini::IniFile::Load(m_manager.GetIniPath()).Find("startup", key);
    }

    std::string m_folder;
    CLanguageManager m_manager;
    // Sharing ownership keeps the earlier library alive while another one is current.
    std::shared_ptr<const platform::resources::ResourceLibrary> m_previousLibrary;
};

// One startup situation: what lies in the folder, what language.ini says, what the locale
// variables hold and which library must result.
struct ChoiceCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> files;  // fixture, name in the folder
    const char* ini;                                         // nullptr: no language.ini
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* loaded;  // file name of the loaded library; nullptr: none loads
    // Row of the language table that must be recorded. It is not looked at when no library loads.
    int index;
};

// The folder fixture is already a GoogleTest fixture, so only the parameter interface is added.
// Deriving from TestWithParam as well would bring in a second Test base.
class LanguageChoice : public LanguageFolder, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(LanguageChoice, LoadsLibraryAndRecordsIt) {
    const ChoiceCase& c = GetParam();
    for (const auto& [fixture, asName] : c.files) Add(fixture, asName);
    if (c.ini) WriteIni(c.ini);
    // Empty when there is no language.ini, so the comparison below also notices a file that was
    // newly created.
    auto before = fs::ReadTextFile(m_manager.GetIniPath());
    // Set before the language is loaded, because the choice reads these variables when no row is
    // stored.
    ScopedLocale locale(c.lcAll, c.lcMessages, c.lang);
    platform::ui::ScriptedModalServices services;
    // From here to the end of the test, message boxes are collected by the scripted services and
    // do not wait for a user.
    platform::ui::ScopedModalServices installed(services);

    bool loaded = m_manager.LoadStartupLanguage();

    // Failure must leave exactly one error box and change nothing on disk.
    if (c.loaded == nullptr) {
        EXPECT_FALSE(loaded);
        auto boxes = services.Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Language");
        EXPECT_EQ(boxes[0].text,
                  "EM060: Fail to start Brimvale because the resource file of language is lost, "
                  "please reinstall Brimvale.");
        EXPECT_EQ(boxes[0].flags, platform::ui::kMbIconError);
        // Without an owner, because at this point of the startup there is no main window.
        EXPECT_EQ(boxes[0].owner, nullptr);
        EXPECT_EQ(fs::ReadTextFile(m_manager.GetIniPath()), before)
            << "language.ini is not changed";
        EXPECT_EQ(m_manager.RunningLanguageCommand(), std::nullopt);
        return;
    }
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(services.Boxes().empty());
    // The path carries the name as the folder spells it, so a library stored as english.DLL is
    // expected in that form.
    EXPECT_EQ(fs::Join(m_folder, c.loaded), m_manager.GetLibraryPath());
    EXPECT_EQ(m_manager.GetLibraryIndex(), c.index);
    // The loaded library must also be the one the rest of the process takes its texts from.
    EXPECT_EQ(platform::resources::CurrentResourceLibrary(), m_manager.GetLibrary());
    // The row that was really loaded replaces the stored one. A startup value of 71 is thus
    // overwritten with 33, the row of English.
    EXPECT_EQ(IniValue("startup"), std::to_string(c.index));
    // The second key records the running language, which later decides whether a restart note is
    // needed.
    EXPECT_EQ(IniValue("laststartup"), std::to_string(c.index));
    // Menu commands are numbered from 2048 by table row, so German in row 47 has command 2095.
    EXPECT_EQ(m_manager.RunningLanguageCommand(), 2048 + c.index);
}

// Fixture and folder name are the same in these four pairs. Rows that need a library under another
// name spell out their own pair.
const std::pair<const char*, const char*> kEnglish{"English.dll", "English.dll"};
const std::pair<const char*, const char*> kGerman{"German.dll", "German.dll"};
const std::pair<const char*, const char*> kTraditional{"Traditional Chinese.dll",
                                                       "Traditional Chinese.dll"};
const std::pair<const char*, const char*> kSimplified{"Simplified Chinese.dll",
                                                      "Simplified Chinese.dll"};

// A stored row from 0 to 70 wins over the locale. With -1 or no file the locale decides, LC_ALL
// first, then LC_MESSAGES, then LANG. Rows outside the table, such as 71 or -5, give English even
// for a German user. The text abc reads as row 0, Afrikaans, whose library is not in the folder,
// so English loads and 33 is recorded. A library that is missing, is not a bundle or has no
// manifest falls back to English too. If English cannot be loaded either, startup fails, even with
// German.dll present.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoice,
    ::testing::Values(ChoiceCase{"german_user_fresh_ini",
                                 {kEnglish, kGerman},
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 "de_DE.UTF-8",
                                 "German.dll",
                                 47},
                      ChoiceCase{"minus_one_means_user_default",
                                 {kEnglish, kGerman},
                                 "[startup]\nstartup=-1\n",
                                 nullptr,
                                 nullptr,
                                 "de_DE.UTF-8",
                                 "German.dll",
                                 47},
                      ChoiceCase{"lc_all_before_lang",
                                 {kEnglish, kGerman},
                                 nullptr,
                                 "de_AT",
                                 nullptr,
                                 "en_US.UTF-8",
                                 "German.dll",
                                 47},
                      ChoiceCase{"lc_messages_before_lang",
                                 {kEnglish, kGerman},
                                 nullptr,
                                 nullptr,
                                 "de_CH",
                                 "C",
                                 "German.dll",
                                 47},
                      ChoiceCase{"traditional_chinese",
                                 {kEnglish, kTraditional, kSimplified},
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 "zh_TW.UTF-8",
                                 "Traditional Chinese.dll",
                                 22},
                      ChoiceCase{"simplified_chinese",
                                 {kEnglish, kTraditional, kSimplified},
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 "zh_CN",
                                 "Simplified Chinese.dll",
                                 23},
                      ChoiceCase{"hong_kong_falls_back_to_english",
                                 {kEnglish, kTraditional, kSimplified},
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 "zh_HK.UTF-8",
                                 "English.dll",
                                 33},
                      ChoiceCase{"c_locale_is_english",
                                 {kEnglish, kGerman},
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 "C",
                                 "English.dll",
                                 33},
                      ChoiceCase{"no_locale_is_english",
                                 {kEnglish, kGerman},
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 "English.dll",
                                 33},
                      ChoiceCase{"user_language_without_library",
                                 {kEnglish},
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 "fr_FR.UTF-8",
                                 "English.dll",
                                 33},
                      ChoiceCase{"stored_choice_over_locale",
                                 {kEnglish, kGerman},
                                 "[startup]\nstartup=47\n",
                                 nullptr,
                                 nullptr,
                                 "en_GB",
                                 "German.dll",
                                 47},
                      ChoiceCase{"index_71_gives_english",
                                 {kEnglish, kGerman},
                                 "[startup]\nstartup=71\n",
                                 nullptr,
                                 nullptr,
                                 "de_DE",
                                 "English.dll",
                                 33},
                      ChoiceCase{"index_minus_5_gives_english",
                                 {kEnglish, kGerman},
                                 "[startup]\nstartup=-5\n",
                                 nullptr,
                                 nullptr,
                                 "de_DE",
                                 "English.dll",
                                 33},
                      ChoiceCase{"no_number_reads_as_row_0",
                                 {kEnglish},
                                 "[startup]\nstartup=abc\n",
                                 nullptr,
                                 nullptr,
                                 "de_DE",
                                 "English.dll",
                                 33},
                      ChoiceCase{"chosen_library_missing",
                                 {kEnglish},
                                 "[startup]\nstartup=43\n",
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 "English.dll",
                                 33},
                      ChoiceCase{"chosen_library_not_a_bundle",
                                 {kEnglish, {"NotABundle.dll", "German.dll"}},
                                 "[startup]\nstartup=47\n",
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 "English.dll",
                                 33},
                      ChoiceCase{"chosen_library_without_manifest",
                                 {kEnglish, {"NoManifest.dll", "German.dll"}},
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 "de_DE",
                                 "English.dll",
                                 33},
                      ChoiceCase{"library_name_case_ignored",
                                 {{"English.dll", "english.DLL"}},
                                 "[startup]\nstartup=33\n",
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 "english.DLL",
                                 33},
                      ChoiceCase{"no_english_at_all",
                                 {kGerman},
                                 "[startup]\nstartup=43\n",
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 0},
                      ChoiceCase{"english_not_a_bundle",
                                 {{"NotABundle.dll", "English.dll"}},
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 0},
                      ChoiceCase{
                          "empty_folder", {}, nullptr, nullptr, nullptr, "de_DE", nullptr, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Pairs a locale name with the Windows language numbers and the library name that must follow from
// it.
struct LocaleCase {
    const char* name;
    const char* locale;
    LanguageId language;
    const char* library;
};

class LocaleLanguage : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguage, MapsToWindowsLanguageAndLibrary) {
    const LocaleCase& c = GetParam();
    LanguageId language = CLanguageManager::LanguageFromLocale(c.locale);
    EXPECT_EQ(language.primary, c.language.primary);
    EXPECT_EQ(language.sub, c.language.sub);
    // No folder is set: the lookup uses the built-in table and does not ask whether the library
    // file exists.
    CLanguageManager manager;
    EXPECT_EQ(manager.DllNameForLanguage(language.primary, language.sub), c.library);
}

// The part after the dot or the @ is ignored. A table row with sub-language 0 accepts any
// sub-language, which is how German with sub-language 1 finds its row. Chinese has two rows, for 1
// and 2, so Hong Kong with 3 and plain zh with 0 match neither and get English. Serbian and
// Croatian have the same numbers, 0x1A and 1, and the Croatian row comes first in the table, so
// both get Croatian.dll. Unknown, empty, C and POSIX locales count as English.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleLanguage,
    ::testing::Values(LocaleCase{"german_utf8", "de_DE.UTF-8", {0x07, 1}, "German.dll"},
                      LocaleCase{"with_modifier", "ca_ES@valencia", {0x03, 1}, "Catalan.dll"},
                      LocaleCase{"taiwan", "zh_TW", {0x04, 1}, "Traditional Chinese.dll"},
                      LocaleCase{"mainland", "zh_CN.GB18030", {0x04, 2}, "Simplified Chinese.dll"},
                      LocaleCase{"hong_kong", "zh_HK", {0x04, 3}, "English.dll"},
                      LocaleCase{"chinese_without_territory", "zh", {0x04, 0}, "English.dll"},
                      LocaleCase{"serbian_shares_croatian_row", "sr_RS", {0x1A, 1}, "Croatian.dll"},
                      LocaleCase{"croatian", "hr_HR", {0x1A, 1}, "Croatian.dll"},
                      LocaleCase{"kazakh_spelled_kazak", "kk_KZ", {0x3F, 1}, "Kazak.dll"},
                      LocaleCase{"faroese", "fo_FO", {0x38, 1}, "Faeroese.dll"},
                      LocaleCase{"norwegian_bokmal", "nb_NO.UTF-8", {0x14, 1}, "Norwegian.dll"},
                      LocaleCase{"c", "C", {0x09, 1}, "English.dll"},
                      LocaleCase{"posix", "POSIX", {0x09, 1}, "English.dll"},
                      LocaleCase{"c_utf8", "C.UTF-8", {0x09, 1}, "English.dll"},
                      LocaleCase{"empty", "", {0x09, 1}, "English.dll"},
                      LocaleCase{"unknown_language", "tlh_QO", {0x09, 1}, "English.dll"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageTable, RowsThatTheFileFormatFixes) {
    CLanguageManager manager;
    // Row numbers are stored in language.ini and added to the menu command numbers. Inserting or
    // moving a row would make existing files point at another language.
    ASSERT_EQ(manager.GetLanguageCount(), 71);
    struct Row {
        int index;
        const char* name;
        int primary;
        int sub;
    };
    // Names are compared as the table spells them, Konkant and Orika included, because library
    // files are found by these names. A sub-language of 0 marks a row that is not tied to one
    // variant.
    for (const Row& row :
         {Row{0, "Afrikaans", 0x36, 0}, Row{1, "Konkant", 0x57, 0}, Row{21, "Neutral", 0x00, 0},
          Row{22, "Traditional Chinese", 0x04, 1}, Row{23, "Simplified Chinese", 0x04, 2},
          Row{25, "Croatian", 0x1A, 0}, Row{26, "Orika", 0x48, 0}, Row{33, "English", 0x09, 0},
          Row{37, "Faeroese", 0x38, 0}, Row{40, "Serbian", 0x1A, 0}, Row{47, "German", 0x07, 0},
          Row{70, "Kazak", 0x3F, 0}}) {
        const CLanguageEntry& entry = manager.GetEntry(row.index);
        EXPECT_EQ(entry.GetName(), row.name) << row.index;
        EXPECT_EQ(entry.GetPrimary(), row.primary) << row.name;
        EXPECT_EQ(entry.GetSub(), row.sub) << row.name;
    }
    // Every name is found at its own row: no name is spelled twice.
    for (int i = 0; i < manager.GetLanguageCount(); ++i) {
        // Two rows with the same name would make the search stop at one of them, and the other row
        // would fail here.
        EXPECT_EQ(manager.FindLanguage(manager.GetEntry(i).GetName()), i);
    }
    // The search ignores letter case, which lets a library be found however its file name is
    // written.
    EXPECT_EQ(manager.FindLanguage("ENGLISH"), 33);
    EXPECT_EQ(manager.FindLanguage("simplified chinese"), 23);
    EXPECT_EQ(manager.FindLanguage("Klingon"), -1);
    // An empty name is not found, just like an unknown one, and does not match the first row by
    // accident.
    EXPECT_EQ(manager.FindLanguage(""), -1);
    // The primary language exists but none of its rows covers sub-language 7, so the lookup falls
    // back to English.
    EXPECT_EQ(manager.DllNameForLanguage(0x04, 7), "English.dll");
    // Zero for both numbers is a real row, Neutral, and does not count as not found.
    EXPECT_EQ(manager.DllNameForLanguage(0x00, 0), "Neutral.dll");
    EXPECT_EQ(manager.DllNameForLanguage(0x7F, 0), "English.dll");
}

TEST_F(LanguageFolder, MenuListsKnownLibrariesInReverseOrder) {
    Add("German.dll", "German.dll");
    // Stored in other letter case: the row is still found, and the menu shows the name as the file
    // has it.
    Add("English.dll", "english.DLL");
    // A valid library under a name that the table does not know, so no command number can be given
    // to it.
    Add("English.dll", "Klingon.dll");
    Add("Simplified Chinese.dll", "Simplified Chinese.dll");
    fs::WriteFileAtomic(fs::Join(m_folder, "notes.txt"), "not a library");
    // A folder with a library's name must not show up as a language.
    fs::CreateFolder(fs::Join(m_folder, "French.dll"));

    auto items = m_manager.MenuItems();
    ASSERT_TRUE(items.has_value());
    // The folder reads German, Klingon, Simplified Chinese, english; Klingon has no row.
    std::vector<std::pair<int, std::string>> got;
    // Keeps the command number and the text, the two values this test compares.
    for (const auto& item : *items) got.emplace_back(item.commandId, item.text);
    // The folder order is reversed and Klingon left out. The commands still follow the table rows,
    // 33, 23 and 47, not the position in the menu.
    std::vector<std::pair<int, std::string>> want = {
        {cmd::kLanguageFirst + 33, "english"},
        {cmd::kLanguageFirst + 23, "Simplified Chinese"},
        {cmd::kLanguageFirst + 47, "German"}};
    EXPECT_EQ(got, want);
}

TEST_F(LanguageFolder, MenuWithoutAnyLibrary) {
    fs::WriteFileAtomic(fs::Join(m_folder, "readme.txt"), "x");
    // An empty optional means that no library was found at all, which callers can tell apart from
    // a menu without entries.
    EXPECT_FALSE(m_manager.MenuItems().has_value());

    // An unknown library still counts as a library: the menu is built, only without items.
    Add("English.dll", "Klingon.dll");
    auto items = m_manager.MenuItems();
    ASSERT_TRUE(items.has_value());
    // The library was counted but has no table row, so the list exists and holds nothing.
    EXPECT_TRUE(items->empty());
}

TEST_F(LanguageFolder, CheckFollowsStartupValue) {
    WriteIni("[startup]\nstartup=47\nlaststartup=33\n");
    // The check mark follows the stored choice for the next start, row 47, and not the last
    // running language, row 33.
    EXPECT_EQ(m_manager.CurrentLanguageCommand(), cmd::kLanguageFirst + 47);
}

// A starting language.ini, the menu choices made one after the other and the number of restart
// notes they must cause.
struct CommandCase {
    const char* name;
    const char* ini;
    std::vector<int> chosen;  // row indexes, in order
    int notes;
};

class LanguageCommand : public LanguageFolder, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(LanguageCommand, RecordsChoiceAndNotesRestart) {
    const CommandCase& c = GetParam();
    if (c.ini) WriteIni(c.ini);
    // The note's caption and text come from the current library, so the English one is made
    // current to get known texts. The fixture's TearDown puts the earlier one back.
    auto strings = platform::resources::ResourceLibrary::Open(Fixture("English.dll"));
    platform::resources::SetCurrentResourceLibrary(strings);
    platform::ui::ScriptedModalServices services;
    platform::ui::ScopedModalServices installed(services);
    // Only the address matters: it serves as the window that the boxes should belong to.
    int mainWindow = 0;
    services.CreateWindow(&mainWindow);
    // Boxes shown while the program runs should name this window as their owner, in contrast to
    // the startup error.
    services.SetMainWindow(&mainWindow);

    for (int index : c.chosen) {
        EXPECT_TRUE(m_manager.OnLanguageCommand(cmd::kLanguageFirst + index));
        // Checked after each choice, because the choice has to be on disk at once and not just at
        // the end.
        EXPECT_EQ(m_manager.ReadStartupIndex(), index);
    }
    auto boxes = services.Boxes();
    // A fatal check on the count, so the loop below never runs over an unexpected list and reports
    // misleading differences.
    ASSERT_EQ(static_cast<int>(boxes.size()), c.notes);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.caption, "Language");
        EXPECT_EQ(box.text, "The new language is used after a restart.");
        EXPECT_EQ(box.flags, platform::ui::kMbIconInformation);
        EXPECT_EQ(box.owner, &mainWindow);
    }
    // Without a starting file there is no earlier laststartup value to compare with.
    if (c.ini) {
        EXPECT_EQ(
            platform::ini::IniFile::Load(m_manager.GetIniPath()).Find("startup", "laststartup"),
            platform::ini::IniFile::Parse(c.ini).Find("startup", "laststartup"))
            << "the running language stays recorded";
    }
}

// A note appears when the chosen row differs from laststartup, whatever startup held before. With
// laststartup 33 the choices 47, 47, 33 give a note, a note and nothing, so two. Going back from a
// stored 47 to the running 33 gives none. Without a file laststartup reads as -1, which differs
// from any row, so even 33 gives one note.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageCommand,
    ::testing::Values(
        CommandCase{"running_language_no_note", "[startup]\nstartup=33\nlaststartup=33\n", {33}, 0},
        CommandCase{"other_language_notes", "[startup]\nstartup=33\nlaststartup=33\n", {47}, 1},
        CommandCase{
            "note_once_per_choice", "[startup]\nstartup=33\nlaststartup=33\n", {47, 47, 33}, 2},
        CommandCase{"back_after_other_no_note", "[startup]\nstartup=47\nlaststartup=33\n", {33}, 0},
        CommandCase{"missing_laststartup_reads_minus_one", nullptr, {33}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses a real startup before the choice, so the running language comes from a loaded library and
// not from a prepared file.
TEST_F(LanguageFolder, ChoiceMovesTheNextStartNotTheRunningLanguage) {
    Add("German.dll", "German.dll");
    Add("English.dll", "English.dll");
    WriteIni("[startup]\nstartup=47\n");
    platform::ui::ScriptedModalServices services;
    platform::ui::ScopedModalServices installed(services);
    ASSERT_TRUE(m_manager.LoadStartupLanguage());
    ASSERT_EQ(m_manager.RunningLanguageCommand(), 2048 + 47);

    // English is chosen while German runs: the stored startup row moves to 33, laststartup stays
    // at 47.
    EXPECT_TRUE(m_manager.OnLanguageCommand(2048 + 33));
    EXPECT_EQ(m_manager.CurrentLanguageCommand(), 2048 + 33);
    // The library in use does not change until the next start, so the running command must stay on
    // German.
    EXPECT_EQ(m_manager.RunningLanguageCommand(), 2048 + 47);
    EXPECT_EQ(services.Boxes().size(), 1u) << "the restart note";
}

// Run as root, mode bits stop no write: a file where the language folder must be does.
TEST_F(LanguageFolder, UnwritableChoiceIsReportedOnceAndGivesNoNote) {
    // Gives the error box its text source, as the choice itself is made on a manager that has
    // loaded no library.
    auto strings = platform::resources::ResourceLibrary::Open(Fixture("English.dll"));
    platform::resources::SetCurrentResourceLibrary(strings);
    platform::ui::ScriptedModalServices services;
    platform::ui::ScopedModalServices installed(services);
    int mainWindow = 0;
    services.CreateWindow(&mainWindow);
    services.SetMainWindow(&mainWindow);
    const std::string blocker = fs::Join(m_folder, "blocker");
    // The language folder would have to lie below this plain file. It can neither exist nor be
    // created there, so each write of language.ini fails, for root as well.
    fs::WriteFileAtomic(blocker, "a file, not a folder");
    // A manager of its own, so the fixture's manager keeps its usable folder.
    CLanguageManager manager;
    manager.SetFolder(fs::Join(blocker, "language"));

    // Neither choice is recorded; the first is reported, the second says nothing more.
    EXPECT_TRUE(manager.OnLanguageCommand(2048 + 47));
    // The command still counts as handled although the choice could not be stored.
    EXPECT_TRUE(manager.OnLanguageCommand(2048 + 43));
    // Nothing was stored, so the key reads as missing.
    EXPECT_EQ(manager.ReadStartupIndex(), -1);
    const auto boxes = services.Boxes();
    // One box for two failed choices. It also shows that no restart note appears, since a note
    // would promise a change that was not recorded.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Brimvale");
    // The message shows the path in this machine's form, with forward slashes, and not in the
    // backslash form used inside the program.
    EXPECT_EQ(boxes[0].text, "Cannot write " + fs::ToNative(m_folder)->string() +
                                 "/blocker/language/language.ini.");
    EXPECT_EQ(boxes[0].flags, platform::ui::kMbIconError);
    EXPECT_EQ(boxes[0].owner, &mainWindow);
}

TEST_F(LanguageFolder, ReadsMissingKeysAsMinusOne) {
    // No file exists yet: reading must give -1, which at startup means that the locale decides.
    EXPECT_EQ(m_manager.ReadStartupIndex(), -1);
    EXPECT_EQ(m_manager.ReadLastStartupIndex(), -1);
    // Creates the file and its section on the first write.
    m_manager.WriteLastStartupIndex(22);
    EXPECT_EQ(m_manager.ReadLastStartupIndex(), 22);
    // Writing one key must not invent a value for the other.
    EXPECT_EQ(m_manager.ReadStartupIndex(), -1);
    // Compares the whole file, so extra keys, blank lines or other line ends would be noticed.
    EXPECT_EQ(fs::ReadTextFile(m_manager.GetIniPath()).value(), "[startup]\nlaststartup=22\n");
}

}  // namespace
