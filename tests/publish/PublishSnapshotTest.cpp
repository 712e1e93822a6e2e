#include "publish/CPublishSnapshot.h"

#include "core/FileHelpers.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/secret/SecretStore.h"
#include "platform/xml/Dom.h"
#include "tests/projectio/support/WriterTesting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using writertest::EntryNames;
using writertest::ReadText;

// The texts of nothing but white space that stand between elements: the file's layout.
int LayoutTexts(const platform::xml::Node& node) {
    int count = 0;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const platform::xml::Node child = node.ChildAt(i);
        if (child.Type() == platform::xml::NodeType::Text) {
            const bool blank = child.Value().find_first_not_of(" \t\r\n") == std::string_view::npos;
            count += blank && node.ChildCount() > 1;
        } else {
            count += LayoutTexts(child);
        }
    }
    return count;
}

// The snapshot's temporary files go to a temporary folder of the test's own, so that what is
// left behind can be listed.
class PublishSnapshot : public writertest::WriterTest {
protected:
    PublishSnapshot() : temp(File("temp")) {
        platform::fs::CreateFolder(temp);
        const char* previous = std::getenv("TMPDIR");
        if (previous) previousTemp = previous;
        setenv("TMPDIR", platform::fs::ToNative(temp)->c_str(), 1);
    }
    ~PublishSnapshot() override {
        if (previousTemp)
            setenv("TMPDIR", previousTemp->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    void AddScene(const std::string& imagePath, const std::string& name) {
        auto scene = std::make_unique<CScene>();
        scene->SetImagePath(imagePath);
        scene->SetName(name);
        project.GetScenes().push_back(std::move(scene));
    }

    std::string temp;
    std::optional<std::string> previousTemp;
};

TEST_F(PublishSnapshot, IsTheWrittenProjectReadBackAndLeavesNothingBehind) {
    const std::string back = Place(writertest::ModelFixture("pic_3x9.bmp"), "art\\back.bmp");
    document.GetWindowControl().InitNew();
    document.GetWindowControl().SetBackImage(back);
    AddScene(File("pano.jpg"), "Hall");
    project.GetPublishSettings().local.outputPath = File("out\\tour.html");

    std::string file;
    std::string skinFolder;
    {
        const CPublishSnapshot snapshot(document, store);
        file = snapshot.GetProjectFile();
        skinFolder = snapshot.GetSkinFolder();
        EXPECT_EQ(GetFolderPath(file), temp);
        EXPECT_EQ(skinFolder, GetFolderPath(file) + "\\" + GetFileBaseName(file));

        // The element tree is the file as written, with the local output path kept.
        const CVirtualTourType& root = snapshot.GetDocument();
        ASSERT_EQ(root.GetSceneSet().GetSceneCount(), 1);
        EXPECT_EQ(root.GetSceneSet().GetSceneAt(0).GetSceneName().GetValue(), "Hall");
        EXPECT_NE(ReadText(file).find("out\\tour.html"), std::string::npos);
        // The file is laid out in lines; the tree the engine reads holds its content only.
        EXPECT_NE(ReadText(file).find(">\n  <SceneSet>"), std::string::npos);
        EXPECT_EQ(LayoutTexts(root.GetNode()), 0);

        // The skin's picture was gathered beside it, and the journal names the author's file.
        EXPECT_EQ(EntryNames(skinFolder), (std::vector<std::string>{"back.bmp"}));
        EXPECT_EQ(GetJournaledSource(skinFolder + "\\back.bmp"), back);
    }
    EXPECT_TRUE(EntryNames(temp).empty());
    EXPECT_EQ(GetJournaledSource(skinFolder + "\\back.bmp"), skinFolder + "\\back.bmp");
    EXPECT_TRUE(FileExists(back));
}

TEST_F(PublishSnapshot, AFailedSaveLeavesNoTemporaryFileOrFolder) {
    const std::string back = Place(writertest::ModelFixture("pic_3x9.bmp"), "art\\back.bmp");
    document.GetWindowControl().InitNew();
    document.GetWindowControl().SetBackImage(back);
    project.GetPublishSettings().ftp.password = platform::secret::Password::FromClear("pw");
    // The key's folder is a file: the password cannot be protected, so the save fails.
    platform::fs::WriteFileAtomic(File("nokey"), "x");
    platform::secret::SecretStore broken(File("nokey\\key"));

    EXPECT_THROW(CPublishSnapshot(document, broken), platform::Error);
    EXPECT_TRUE(EntryNames(temp).empty());
}

TEST_F(PublishSnapshot, AWriteThatFailsAfterTheSkinWasGatheredLeavesNoTemporaryFolder) {
    const std::string back = Place(writertest::ModelFixture("pic_3x9.bmp"), "art\\back.bmp");
    document.GetWindowControl().InitNew();
    document.GetWindowControl().SetBackImage(back);
    // XML cannot hold the control character: the document write fails after the skin's files.
    AddScene(File("pano.jpg"), std::string("Hall\x01"));

    EXPECT_ANY_THROW(CPublishSnapshot(document, store));
    EXPECT_TRUE(EntryNames(temp).empty());
}

}  // namespace
