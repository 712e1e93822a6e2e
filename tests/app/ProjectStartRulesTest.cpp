#include "app/CProjectStartRules.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/xml/Dom.h"
#include "platform/xml/WellFormed.h"
#include "tests/support/TestPaths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using shell::CProjectStartRules;
using shell::StartChoice;

struct ProposalCase {
    const char* name;
    std::vector<std::string> files;
    const char* proposed;
};

class ProjectNameProposal : public ::testing::TestWithParam<ProposalCase> {};

TEST_P(ProjectNameProposal, FollowsTheLargestNumber) {
    EXPECT_EQ(CProjectStartRules::ProposeProjectPath("D:\\tours", "Tour", GetParam().files),
              GetParam().proposed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProjectNameProposal,
    ::testing::Values(ProposalCase{"none_yet", {}, "D:\\tours\\Tour1.vtp"},
                      ProposalCase{"gaps_and_a_name_without_number",
                                   {"Tour1.vtp", "Tour3.vtp", "Tourx.vtp"},
                                   "D:\\tours\\Tour4.vtp"},
                      ProposalCase{"other_files_do_not_count",
                                   {"Tour9.sk", "Hall7.vtp", "Tour2.vtp.bak", "Tour2.vtp"},
                                   "D:\\tours\\Tour3.vtp"},
                      ProposalCase{
                          "case_is_ignored", {"TOUR5.VTP", "tour12a.vtp"}, "D:\\tours\\Tour13.vtp"},
                      // Numbers beyond the largest one saturate there,
                      // and so does the one after it.
                      ProposalCase{"one_below_the_largest_number",
                                   {"Tour9223372036854775806.vtp"},
                                   "D:\\tours\\Tour9223372036854775807.vtp"},
                      ProposalCase{"twenty_digits",
                                   {"Tour99999999999999999999.vtp", "Tour2.vtp"},
                                   "D:\\tours\\Tour9223372036854775807.vtp"},
                      ProposalCase{"the_largest_number_itself",
                                   {"Tour9223372036854775807.vtp"},
                                   "D:\\tours\\Tour9223372036854775807.vtp"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectStartRules, ProposalReadsTheFolder) {
    const std::string folder = platform::fs::MakeTempFolder("bvstart");
    for (const char* name : {"Tour1.vtp", "Tour3.vtp", "Tourx.vtp"}) {
        platform::fs::WriteFileAtomic(platform::fs::Join(folder, name), "x");
    }
    EXPECT_EQ(CProjectStartRules::ProposeProjectPath(folder, "Tour"),
              platform::fs::Join(folder, "Tour4.vtp"));
    platform::fs::RemoveTree(folder);
}

TEST(ProjectStartRules, TypedPathGetsTheExtensionWhenItHasNone) {
    EXPECT_EQ(CProjectStartRules::CompleteProjectPath("D:\\t\\Hall"), "D:\\t\\Hall.VTP");
    EXPECT_EQ(CProjectStartRules::CompleteProjectPath("D:\\t\\Hall.vtp"), "D:\\t\\Hall.vtp");
    EXPECT_EQ(CProjectStartRules::CompleteProjectPath("D:\\my.tours\\Hall"),
              "D:\\my.tours\\Hall.VTP");
    EXPECT_EQ(CProjectStartRules::CompleteProjectPath(""), "");
}

TEST(ProjectStartRules, OutputPathOfANewProject) {
    EXPECT_EQ(CProjectStartRules::NewProjectOutputPath("D:\\out", "D:\\tours\\Hall.vtp"),
              "D:\\out\\Hall\\Hall.html");
}

class StartFolder : public ::testing::Test {
protected:
    StartFolder() : folder(platform::fs::MakeTempFolder("bvstart")) {}
    ~StartFolder() override { platform::fs::RemoveTree(folder); }
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string path = platform::fs::Join(folder, name);
        platform::fs::WriteFileAtomic(path, text);
        return path;
    }
    // Each box by its code ("EM054:"), or "xml" for the XML test's own plain box, which names
    // a file of the folder.
    std::vector<std::string> BoxTexts() const {
        const std::string shownFolder = platform::fs::ToNative(folder)->string();
        std::vector<std::string> texts;
        for (const auto& box : boxes.Boxes()) {
            const bool xmlTest =
                box.flags == platform::ui::kMbOk && box.text.rfind(shownFolder + "/", 0) == 0;
            texts.push_back(xmlTest ? "xml" : box.text.substr(0, 6));
        }
        return texts;
    }

    platform::ui::ScriptedModalServices boxes;
    platform::ui::ScopedModalServices scope{boxes};
    std::string folder;
};

TEST_F(StartFolder, SkinListPutsTheNoSkinEntryFirstAndSortsTheRest) {
    for (const char* name : {"zeta.sk", "Alpha.sk", "beta.SK", "No Skin.sk", "notes.txt"}) {
        Write(name, "<Skin/>");
    }
    platform::fs::CreateFolder(platform::fs::Join(folder, "Alpha"));
    const auto entries = CProjectStartRules::SkinEntries("No Skin", folder);
    EXPECT_EQ(entries, (std::vector<std::string>{"No Skin", "Alpha", "beta", "No Skin", "zeta"}));
    // Only entry 0 is the no-skin entry; a skin that shares its text is a skin.
    EXPECT_EQ(CProjectStartRules::SkinPathOf(folder, entries, 0), "");
    EXPECT_EQ(CProjectStartRules::SkinPathOf(folder, entries, 3),
              platform::fs::Join(folder, "No Skin.sk"));
    EXPECT_FALSE(CProjectStartRules::SkinPreviewOf(folder, entries, 0));
    EXPECT_EQ(CProjectStartRules::SkinPreviewOf(folder, entries, 1),
              platform::fs::Join(folder, "Alpha\\_PREVIEW.SKP"));
}

TEST_F(StartFolder, NewProjectChecks) {
    const std::string skin = Write("Blue.sk", "<Skin/>");
    const std::string broken = Write("Broken.sk", "<Skin>");
    const std::string existing = Write("Hall.vtp", "<VirtualTour/>");
    const std::string fresh = platform::fs::Join(folder, "New");

    EXPECT_FALSE(CProjectStartRules::AcceptNewProject("", skin, nullptr));
    EXPECT_FALSE(CProjectStartRules::AcceptNewProject("relative\\Hall.vtp", skin, nullptr));
    EXPECT_FALSE(
        CProjectStartRules::AcceptNewProject(platform::fs::Join(folder, "gone\\a"), skin, nullptr));
    EXPECT_FALSE(CProjectStartRules::AcceptNewProject(fresh, broken, nullptr));
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"EM023:", "EM023:", "EM023:", "xml", "EM051:"}));

    const auto chosen = CProjectStartRules::AcceptNewProject(fresh, skin, nullptr);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->mode, StartChoice::Mode::NewProject);
    EXPECT_EQ(chosen->projectPath, fresh + ".VTP");
    EXPECT_EQ(chosen->skinPath, skin);
    EXPECT_FALSE(platform::fs::FileExists(chosen->projectPath));
    // No skin: nothing to check.
    EXPECT_TRUE(CProjectStartRules::AcceptNewProject(fresh, "", nullptr));
}

TEST_F(StartFolder, ATypedPathNamingAnExistingFileAsks) {
    const std::string existing = Write("Hall.vtp", "<VirtualTour/>");
    boxes.QueueAnswer(platform::ui::kIdNo);
    EXPECT_FALSE(CProjectStartRules::AcceptNewProject(existing, "", nullptr));
    boxes.QueueAnswer(platform::ui::kIdYes);
    const auto chosen = CProjectStartRules::AcceptNewProject(existing, "", nullptr);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->projectPath, existing);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].flags,
              platform::ui::kMbYesNo | platform::ui::kMbIconQuestion | platform::ui::kMbDefButton2);
}

TEST_F(StartFolder, OpenProjectChecks) {
    const std::string good = Write("Hall.vtp", "<VirtualTour/>");
    const std::string broken = Write("Broken.vtp", "<VirtualTour>");
    EXPECT_FALSE(CProjectStartRules::AcceptOpenProject("Hall.vtp", nullptr));
    EXPECT_FALSE(CProjectStartRules::AcceptOpenProject(broken, nullptr));
    EXPECT_FALSE(
        CProjectStartRules::AcceptOpenProject(platform::fs::Join(folder, "none.vtp"), nullptr));
    // A relative path is refused before the file is looked at.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"EM054:", "xml", "EM054:", "xml", "EM054:"}));
    const auto chosen = CProjectStartRules::AcceptOpenProject(good, nullptr);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->mode, StartChoice::Mode::OpenProject);
    EXPECT_EQ(chosen->projectPath, good);
}

// What the start dialog's check takes, on either tab: a project to open is refused with
// EM054, a skin for a new project with EM051, and both leave the dialog open (no choice).
struct CheckedFileCase {
    const char* name;
    const char* kind;  // "file" (with text), "folder" or "fifo"
    const char* text;
    bool accepted;
};

class CheckedStartFile : public StartFolder,
                         public ::testing::WithParamInterface<CheckedFileCase> {};

TEST_P(CheckedStartFile, IsAcceptedOrRefusedOnBothTabs) {
    const CheckedFileCase& row = GetParam();
    const std::string path = platform::fs::Join(folder, "checked.vtp");
    if (std::string(row.kind) == "file") {
        Write("checked.vtp", row.text);
    } else if (std::string(row.kind) == "folder") {
        ASSERT_TRUE(platform::fs::CreateFolder(path));
    } else {
        ASSERT_EQ(::mkfifo(platform::fs::ToNative(path)->c_str(), 0600), 0);
    }
    const auto opened = CProjectStartRules::AcceptOpenProject(path, nullptr);
    const auto created =
        CProjectStartRules::AcceptNewProject(platform::fs::Join(folder, "new.vtp"), path, nullptr);
    EXPECT_EQ(opened.has_value(), row.accepted);
    EXPECT_EQ(created.has_value(), row.accepted);
    const std::vector<std::string> refused{"xml", "EM054:", "xml", "EM051:"};
    EXPECT_EQ(BoxTexts(), row.accepted ? std::vector<std::string>() : refused);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckedStartFile,
    ::testing::Values(
        CheckedFileCase{
            "well_formed", "file",
            "<?xml version='1.0' encoding='UTF-8'?>\n<VirtualTour><A>1</A></VirtualTour>", true},
        CheckedFileCase{"latin1_declared", "file",
                        "<?xml version='1.0' encoding='ISO-8859-1'?><Skin>caf\xe9</Skin>", true},
        CheckedFileCase{"unclosed", "file", "<VirtualTour><A>1</A>", false},
        CheckedFileCase{"mismatched", "file", "<VirtualTour></Tour>", false},
        CheckedFileCase{"two_roots", "file", "<A/><B/>", false},
        CheckedFileCase{"doctype", "file", "<!DOCTYPE VirtualTour><VirtualTour/>", false},
        CheckedFileCase{"undeclared_entity", "file", "<VirtualTour>&nbsp;</VirtualTour>", false},
        CheckedFileCase{"empty", "file", "", false},
        CheckedFileCase{"blanks_only", "file", "  \n", false},
        CheckedFileCase{"folder", "folder", "", false}, CheckedFileCase{"fifo", "fifo", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The XML test on the open tab: a file that is not XML, is not there, is a folder or cannot be
// read first gets a plain box with OK under the program's title naming the file and why (the
// parser's reason, or the system's text of the read that failed), and then the open's own EM054;
// both over the dialog.
enum class Made { File, Nothing, Folder, Unreadable };

struct XmlTestCase {
    const char* name;
    Made made;
    const char* text;  // of the file
    const char* why;
};

// The running case again, alone, in a child of this program that setpriv starts without the
// rights that pass the read checks (root reads every file whatever its mode). The child keeps
// its user, so it reaches the clone and the build wherever they lie, even below a folder only
// its owner may enter. Its output, and whether it ran and passed.
struct ChildRun {
    std::string output;
    bool passed = false;
};

// Whether this process passes every file's read check: it holds either right in its
// effective set (CAP_DAC_OVERRIDE is bit 1, CAP_DAC_READ_SEARCH bit 2).
bool PassesEveryReadCheck() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("CapEff:", 0) == 0) {
            const std::uint64_t effective = std::stoull(line.substr(7), nullptr, 16);
            return (effective & ((1u << 1) | (1u << 2))) != 0;
        }
    }
    return ::geteuid() == 0;
}

ChildRun RunThisCaseWithoutReadRights() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(info->test_suite_name()) + "." + info->name();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string filter = "--gtest_filter=" + name;
    ChildRun run;
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return run;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        // Out of the bounding set, which is all that a program root starts gets, and out of the
        // inheritable set, which would hand them on as well. The mark keeps a child that still
        // has them from starting another.
        ::setenv("BV_TEST_WITHOUT_READ_RIGHTS", "1", 1);
        ::execl("/usr/bin/setpriv", "setpriv", "--inh-caps=-dac_override,-dac_read_search",
                "--bounding-set=-dac_override,-dac_read_search", "--", self.c_str(), filter.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    char buffer[4096];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0) run.output.append(buffer, static_cast<std::size_t>(got));
        if (got < 0 && errno != EINTR) break;
    }
    ::close(out[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return run;
    run.passed = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                 run.output.find("[       OK ] " + name) != std::string::npos;
    return run;
}

class XmlTestOnOpen : public StartFolder, public ::testing::WithParamInterface<XmlTestCase> {
protected:
    void SetUp() override {
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
    }
    void TearDown() override { platform::resources::SetCurrentResourceLibrary(nullptr); }
};

TEST_P(XmlTestOnOpen, ShowsWhyBeforeTheOpenBox) {
    const XmlTestCase& row = GetParam();
    if (row.made == Made::Unreadable && PassesEveryReadCheck()) {
        ASSERT_EQ(::getenv("BV_TEST_WITHOUT_READ_RIGHTS"), nullptr)
            << "setpriv left the rights that pass the read checks";
        if (::access("/usr/bin/setpriv", X_OK) != 0) {
            GTEST_SKIP() << "no /usr/bin/setpriv to drop the rights that pass the read checks";
        }
        const ChildRun run = RunThisCaseWithoutReadRights();
        EXPECT_TRUE(run.passed) << run.output;
        return;
    }
    const std::string path = platform::fs::Join(folder, "tour.vtp");
    if (row.made == Made::File || row.made == Made::Unreadable) Write("tour.vtp", row.text);
    if (row.made == Made::Folder) {
        ASSERT_TRUE(platform::fs::CreateFolder(path));
    }
    if (row.made == Made::Unreadable) {
        ASSERT_EQ(::chmod(platform::fs::ToNative(path)->c_str(), 0), 0);
    }
    int dialog = 0;
    EXPECT_FALSE(CProjectStartRules::AcceptOpenProject(path, &dialog));
    const auto shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, platform::fs::ToNative(path)->string() + ": " + row.why);
    EXPECT_EQ(shown[0].caption, "Brimvale");
    EXPECT_EQ(shown[0].flags, platform::ui::kMbOk);
    EXPECT_EQ(shown[1].text,
              "EM054: The project file cannot be used: it does not exist or is not a valid project "
              "document.");
    EXPECT_EQ(shown[1].flags, platform::ui::kMbIconError);
    for (const auto& box : shown) EXPECT_EQ(box.owner, &dialog);
}

INSTANTIATE_TEST_SUITE_P(
    Table, XmlTestOnOpen,
    ::testing::Values(XmlTestCase{"not_xml", Made::File, "Hall tour, version 2\n",
                                  "syntax error at line 1, column 1"},
                      XmlTestCase{"unfinished", Made::File, "<VirtualTour>\n  <SceneSet>",
                                  "no element found at line 2, column 13"},
                      XmlTestCase{"missing", Made::Nothing, "", "No such file or directory"},
                      XmlTestCase{"folder", Made::Folder, "", "Is a directory"},
                      XmlTestCase{"unreadable", Made::Unreadable, "<VirtualTour/>\n",
                                  "Permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });

// The open after the check parses the file into the project; the check itself builds no tree,
// however large the project. The load beside it shows the count sees a tree when one is made.
TEST_F(StartFolder, CheckingAProjectMakesNoTreeNodes) {
    std::string text = "<?xml version='1.0' encoding='UTF-8'?>\n<VirtualTour><SceneSet>";
    for (int i = 0; i < 2000; ++i) {
        text += "<Scene><Name>Scene " + std::to_string(i) +
                "</Name><ImagePath>pictures\\p.jpg</ImagePath></Scene>";
    }
    text += "</SceneSet></VirtualTour>";
    const std::string path = Write("Large.vtp", text);

    const std::uint64_t before = platform::xml::NodesMadeOnThisThread();
    ASSERT_TRUE(CProjectStartRules::AcceptOpenProject(path, nullptr));
    EXPECT_EQ(platform::xml::NodesMadeOnThisThread() - before, 0u);

    const std::uint64_t beforeLoad = platform::xml::NodesMadeOnThisThread();
    platform::xml::Document::Parse(*platform::fs::ReadTextFile(path));
    EXPECT_GE(platform::xml::NodesMadeOnThisThread() - beforeLoad, 2000u * 3);
}

// A path as the user types it into either tab's box, in the folder's native form or not: what
// the dialog then does. "@" stands for the folder as the user reads it (/tmp/bvstart...), "#"
// for the folder in the inside form (\tmp\bvstart...).
struct TypedCase {
    const char* name;
    const char* typed;
    bool openTab;
    const char* chosen;  // the project path chosen, "@"/"#" as above; "" when refused
    const char* box;     // the start of the box shown, "" for none
};

class TypedStartPath : public StartFolder, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedStartPath, IsTakenFromTheNativeForm) {
    const TypedCase& row = GetParam();
    Write("a.vtp", "<VirtualTour/>");
    ASSERT_TRUE(platform::fs::CreateFolder(platform::fs::Join(folder, "my tours")));
    const std::string shownFolder = platform::fs::ToNative(folder)->string();
    const auto expand = [&](std::string text) {
        for (std::size_t at; (at = text.find('@')) != std::string::npos;)
            text.replace(at, 1, shownFolder);
        for (std::size_t at; (at = text.find('#')) != std::string::npos;)
            text.replace(at, 1, folder);
        return text;
    };
    const std::string typed = expand(row.typed);
    const auto chosen = row.openTab ? CProjectStartRules::AcceptOpenProject(typed, nullptr)
                                    : CProjectStartRules::AcceptNewProject(typed, "", nullptr);
    EXPECT_EQ(chosen ? chosen->projectPath : std::string(), expand(row.chosen));
    ASSERT_EQ(boxes.Boxes().size(), *row.box ? 1u : 0u);
    if (*row.box) {
        EXPECT_EQ(boxes.Boxes()[0].text.substr(0, std::string(row.box).size()), row.box);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TypedStartPath,
    ::testing::Values(TypedCase{"native_absolute_new", "@/new.vtp", false, "#\\new.vtp", ""},
                      TypedCase{"native_without_extension", "@/new", false, "#\\new.VTP", ""},
                      TypedCase{"native_with_blanks", "@/my tours/new tour.vtp", false,
                                "#\\my tours\\new tour.vtp", ""},
                      TypedCase{"backslash_form", "#\\new.vtp", false, "#\\new.vtp", ""},
                      TypedCase{"relative", "tours/new.vtp", false, "", "EM023:"},
                      TypedCase{"empty", "", false, "", "EM023:"},
                      TypedCase{"open_native_existing", "@/a.vtp", true, "#\\a.vtp", ""},
                      TypedCase{"open_backslash_form", "#\\a.vtp", true, "#\\a.vtp", ""},
                      TypedCase{"open_relative", "a.vtp", true, "", "EM054:"},
                      TypedCase{"open_empty", "", true, "", "EM054:"}),
    [](const auto& info) { return std::string(info.param.name); });

// The question before an existing file is replaced names it as the user reads it.
TEST_F(StartFolder, TheReplaceQuestionNamesTheFileNatively) {
    platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
        platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
    const std::string existing = Write("a.vtp", "<VirtualTour/>");
    const std::string shown = platform::fs::ToNative(existing)->string();
    boxes.QueueAnswer(platform::ui::kIdNo);
    EXPECT_FALSE(CProjectStartRules::AcceptNewProject(shown, "", nullptr));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find(shown), std::string::npos) << boxes.Boxes()[0].text;
    EXPECT_EQ(boxes.Boxes()[0].text.find('\\'), std::string::npos) << boxes.Boxes()[0].text;
    platform::resources::SetCurrentResourceLibrary(nullptr);
}

TEST_F(StartFolder, ProjectListResolvesRelativeEntriesAgainstConfigXml) {
    const std::string config = Write("config.xml",
                                     "<Config><FileMRU><FilePath>.\\samples\\Hall.vtp</FilePath>"
                                     "<FilePath>\\tours\\Park.vtp</FilePath></FileMRU></Config>");
    const auto entries = CProjectStartRules::ReadProjectList(config);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Hall.vtp");
    EXPECT_EQ(entries[0].path, platform::fs::Join(folder, "samples\\Hall.vtp"));
    EXPECT_EQ(entries[1].name, "Park.vtp");
    EXPECT_EQ(entries[1].path, "\\tours\\Park.vtp");
}

TEST_F(StartFolder, ExitAsksWithCancelPreselected) {
    boxes.QueueAnswer(platform::ui::kIdCancel);
    EXPECT_FALSE(CProjectStartRules::ConfirmExit(nullptr));
    EXPECT_TRUE(CProjectStartRules::ConfirmExit(nullptr));  // OK
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].flags, 0x121u);
}

}  // namespace
