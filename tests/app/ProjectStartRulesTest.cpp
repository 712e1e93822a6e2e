#include "app/CProjectStartRules.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/ui/ScriptedModalServices.h"

#include <gtest/gtest.h>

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

INSTANTIATE_TEST_SUITE_P(Table, ProjectNameProposal,
                         ::testing::Values(ProposalCase{"none_yet", {}, "D:\\tours\\Tour1.vtp"},
                                           ProposalCase{"gaps_and_a_name_without_number",
                                                        {"Tour1.vtp", "Tour3.vtp", "Tourx.vtp"},
                                                        "D:\\tours\\Tour4.vtp"},
                                           ProposalCase{"other_files_do_not_count",
                                                        {"Tour9.sk", "Hall7.vtp", "Tour2.vtp.bak",
                                                         "Tour2.vtp"},
                                                        "D:\\tours\\Tour3.vtp"},
                                           ProposalCase{"case_is_ignored",
                                                        {"TOUR5.VTP", "tour12a.vtp"},
                                                        "D:\\tours\\Tour13.vtp"},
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
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : boxes.Boxes()) texts.push_back(box.text.substr(0, 6));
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
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"EM023:", "EM023:", "EM023:", "EM051:"}));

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
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"EM054:", "EM054:", "EM054:"}));
    const auto chosen = CProjectStartRules::AcceptOpenProject(good, nullptr);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->mode, StartChoice::Mode::OpenProject);
    EXPECT_EQ(chosen->projectPath, good);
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
