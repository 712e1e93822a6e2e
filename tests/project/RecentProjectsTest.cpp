// The recent-project list of config.xml, on copies of hand-written config files in a
// temporary folder that stands for the program folder.

#include "project/CRecentProjects.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/ui/ScriptedModalServices.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

std::string Fixture(const std::string& name) {
    return platform::fs::Join(platform::fs::FromNative(bvtest::FixturesDir() + "/document"), name);
}

class RecentProjects : public ::testing::Test {
protected:
    void SetUp() override { m_folder = platform::fs::MakeTempFolder("bvmru"); }
    void TearDown() override { platform::fs::RemoveTree(m_folder); }

    std::string Config() const { return platform::fs::Join(m_folder, "config.xml"); }
    std::string Project(const std::string& relative) const {
        return platform::fs::Join(m_folder, relative);
    }
    void Install(const std::string& fixture) {
        ASSERT_TRUE(
            platform::fs::CopyFile(Fixture(fixture), Config(), platform::fs::Overwrite::Yes));
    }
    std::string ConfigText() const { return platform::fs::ReadTextFile(Config()).value_or(""); }
    // Keeps the first five characters of each message, its code such as EM057, so the tests don't
    // depend on the wording.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : m_boxes.Boxes()) texts.push_back(box.text.substr(0, 5));
        return texts;
    }

    std::string m_folder;
    platform::ui::ScriptedModalServices m_boxes;
    // Declared after m_boxes because it refers to it: members are destroyed in reverse order, so
    // the services are uninstalled before the boxes go.
    platform::ui::ScopedModalServices m_installed{m_boxes};
};

using Entries = std::vector<std::string>;

// The full path given must be recognised as the stored relative entry .\c.vtp. It moves rather
// than being added, so the list stays at four.
TEST_F(RecentProjects, ProjectAlreadyThirdMovesToTheFront) {
    Install("config_four.xml");
    EXPECT_EQ(AddRecentProjectTo(Config(), Project("c.vtp")), RecentListUpdate::Done);
    EXPECT_EQ(ReadRecentProjects(Config()),
              (Entries{".\\c.vtp", ".\\a.vtp", ".\\b.vtp", ".\\d.vtp"}));
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

// The list holds ten at most. The new entry pushes p1 to p9 down one place and p10 falls off the
// end.
TEST_F(RecentProjects, NewProjectOnAFullListDropsTheTenth) {
    Install("config_ten.xml");
    EXPECT_EQ(AddRecentProjectTo(Config(), Project("sub\\new.vtp")), RecentListUpdate::Done);
    EXPECT_EQ(ReadRecentProjects(Config()),
              (Entries{".\\sub\\new.vtp", ".\\p1.vtp", ".\\p2.vtp", ".\\p3.vtp", ".\\p4.vtp",
                       ".\\p5.vtp", ".\\p6.vtp", ".\\p7.vtp", ".\\p8.vtp", ".\\p9.vtp"}));
}

// The entry added is the last of the ten. It only changes places, so nothing drops out and p9
// becomes the last.
TEST_F(RecentProjects, KnownProjectOnAFullListKeepsTen) {
    Install("config_ten.xml");
    EXPECT_EQ(AddRecentProjectTo(Config(), Project("p10.vtp")), RecentListUpdate::Done);
    const Entries entries = ReadRecentProjects(Config());
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries.front(), ".\\p10.vtp");
    EXPECT_EQ(entries.back(), ".\\p9.vtp");
}

// C.vtp and c.vtp are two entries, so the list grows from four to five.
TEST_F(RecentProjects, OtherLetterCaseIsAnotherEntry) {
    Install("config_four.xml");
    EXPECT_EQ(AddRecentProjectTo(Config(), Project("C.vtp")), RecentListUpdate::Done);
    EXPECT_EQ(ReadRecentProjects(Config()),
              (Entries{".\\C.vtp", ".\\a.vtp", ".\\b.vtp", ".\\c.vtp", ".\\d.vtp"}));
}

TEST_F(RecentProjects, ProjectOutsideTheProgramFolderIsStoredWithDots) {
    Install("config_empty.xml");
    // The program folder lies directly in the temporary folder, so one step up reaches this path.
    // The project file is never created: the list takes a path without needing the file.
    const std::string outside = platform::fs::Join(platform::fs::TempFolder(), "elsewhere.vtp");
    EXPECT_EQ(AddRecentProjectTo(Config(), outside), RecentListUpdate::Done);
    EXPECT_EQ(ReadRecentProjects(Config()), (Entries{"..\\elsewhere.vtp"}));
}

TEST_F(RecentProjects, EmptyListReceivesTheFirstEntryAndKeepsTheRestOfTheFile) {
    Install("config_empty.xml");
    EXPECT_EQ(AddRecentProjectTo(Config(), Project("a.vtp")), RecentListUpdate::Done);
    // Compares the whole file, so the declaration, the indentation and the final line break must
    // survive, and the new entry adds no white space of its own.
    EXPECT_EQ(ConfigText(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config>\n  "
              "<FileMRU><FilePath>.\\a.vtp</FilePath></FileMRU>\n</Config>\n");
}

// Only the first FileMRU is changed. The comment before the root, the root's own name, a foreign
// element and the second list stay, and the rewrite adds no namespace attribute.
TEST_F(RecentProjects, RootNameAndOtherContentSurvive) {
    Install("config_two_lists.xml");
    EXPECT_EQ(AddRecentProjectTo(Config(), Project("z.vtp")), RecentListUpdate::Done);
    const std::string text = ConfigText();
    EXPECT_NE(text.find("<!-- Only the first FileMRU is the list. -->\n<BrimvaleConfig>"),
              std::string::npos);
    EXPECT_NE(text.find("<Other keep=\"yes\"/>"), std::string::npos);
    EXPECT_NE(text.find("<FileMRU>\n    <FilePath>ignored.vtp</FilePath>"), std::string::npos);
    EXPECT_EQ(text.find("xmlns:xsi"), std::string::npos);
    EXPECT_EQ(ReadRecentProjects(Config()).front(), ".\\z.vtp");
}

TEST_F(RecentProjects, FileWithoutListShowsEm057AndStaysAsItWas) {
    Install("config_without_list.xml");
    const std::string before = ConfigText();
    EXPECT_EQ(AddRecentProjectTo(Config(), Project("a.vtp")), RecentListUpdate::Reported);
    EXPECT_EQ(BoxTexts(), (Entries{"EM057"}));
    EXPECT_EQ(ConfigText(), before);
}

// The failure is reported in a box, and no new config file is made in place of the missing one.
TEST_F(RecentProjects, MissingFileShowsEm057) {
    EXPECT_EQ(AddRecentProjectTo(Config(), Project("a.vtp")), RecentListUpdate::Reported);
    EXPECT_EQ(BoxTexts(), (Entries{"EM057"}));
    EXPECT_FALSE(platform::fs::FileExists(Config()));
}

// A file size limit makes the rewrite fail even for root, the way a full disk would.
class FileSizeLimit {
public:
    // Lowers only the soft limit. The hard one stays, because a process without special rights
    // can't raise it again and the destructor could not restore the old state.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        // By default this signal ends the process. Ignored, it lets the oversized write fail with
        // an error that the code under test can handle. It is set before the limit takes effect.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_previous;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        // Lifts the limit before the signal gets its handler back, the reverse of the
        // constructor's order.
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_previous{};
    void (*m_handler)(int);
};

TEST_F(RecentProjects, FailedWriteShowsEm059KeepsTheFileAndNeverCloses) {
    Install("config_four.xml");
    const std::string before = ConfigText();
    RecentListUpdate result;
    {
        // Sixteen bytes are fewer than the XML declaration alone, so the rewrite must cross the
        // limit. The limit holds for the whole process, so the block ends it before the checks,
        // whose own output may go to a file.
        const FileSizeLimit limit(16);
        result = AddRecentProjectTo(Config(), Project("new.vtp"));
    }
    EXPECT_EQ(result, RecentListUpdate::Reported);
    EXPECT_EQ(BoxTexts(), (Entries{"EM059"}));
    EXPECT_EQ(ConfigText(), before);
}

}  // namespace
