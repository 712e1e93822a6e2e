#include "publish/CPublishSnapshot.h"

#include "core/FileHelpers.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/secret/SecretStore.h"
#include "platform/xml/Dom.h"
#include "project/CPublishSettings.h"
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
        const std::optional<CVirtualTourType> read = snapshot.ReadDocument();
        ASSERT_TRUE(read.has_value());
        const CVirtualTourType& root = *read;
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

// The same names, attributes and texts in the same order below both elements.
void ExpectSameTree(const platform::xml::Node& a, const platform::xml::Node& b) {
    ASSERT_EQ(a.Type(), b.Type());
    EXPECT_EQ(a.Name(), b.Name());
    EXPECT_EQ(a.Value(), b.Value());
    ASSERT_EQ(a.AttributeCount(), b.AttributeCount()) << a.Name();
    for (std::size_t i = 0; i < a.AttributeCount(); ++i) {
        EXPECT_EQ(a.AttributeName(i), b.AttributeName(i));
        EXPECT_EQ(a.AttributeValue(i), b.AttributeValue(i));
    }
    ASSERT_EQ(a.ChildCount(), b.ChildCount()) << a.Name();
    for (std::size_t i = 0; i < a.ChildCount(); ++i) ExpectSameTree(a.ChildAt(i), b.ChildAt(i));
}

TEST_F(PublishSnapshot, ItsOptionsAreThoseOfTheFileReadBack) {
    AddScene(File("pano.jpg"), "Hall");
    CPublishSettings& settings = project.GetPublishSettings();
    settings.activeOutput = CPublishSettings::kOutputFtp;
    settings.local.outputPath = File("out\tour.html");
    // Texts the writer escapes, a line break that would read back changed unless written as a
    // character reference, and a password written protected.
    settings.ftp.host = "ftp.example <&> \"x\"";
    settings.ftp.userId = "line\r\nbreak \t tab";
    settings.ftp.password = platform::secret::Password::FromClear("s3cret");

    const CPublishSnapshot snapshot(document, store);
    const std::optional<CVirtualTourType> read = snapshot.ReadDocument();
    ASSERT_TRUE(read.has_value());
    const CVirtualTourType& options = snapshot.GetOptions();
    ASSERT_EQ(options.GetNode().ChildCount(), 1u);
    ExpectSameTree(options.GetPublishOption().GetNode(), read->GetPublishOption().GetNode());
    EXPECT_EQ(options.GetPublishOption().GetFtp().GetUserID().GetValue(), "line\r\nbreak \t tab");
    EXPECT_EQ(options.GetPublishOption().GetActiveOutput().GetValue(),
              CPublishSettings::kOutputFtp);
}

TEST_F(PublishSnapshot, AReadGivenUpByItsStopTestGivesNoDocument) {
    for (int scene = 0; scene < 3000; ++scene) AddScene(File("pano.jpg"), "Hall");
    const CPublishSnapshot snapshot(document, store);
    // The file is read in pieces: the test is asked before each.
    int asked = 0;
    EXPECT_TRUE(snapshot.ReadDocument([&] { return ++asked < 0; }).has_value());
    ASSERT_GT(asked, 1);
    const int pieces = asked;
    asked = 0;
    EXPECT_FALSE(snapshot.ReadDocument([&] { return ++asked == 2; }).has_value());
    EXPECT_EQ(asked, 2);
    EXPECT_GT(pieces, asked);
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
