#include "projectio/ProjectFiles.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/secret/SecretStore.h"
#include "platform/xml/Exceptions.h"
#include "project/CProject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::secret::Password;
using projectio::OutputPath;
using projectio::RecentList;

class ProjectFiles : public ::testing::Test {
protected:
    ProjectFiles()
        : folder(platform::fs::MakeTempFolder("bvpio")),
          store(platform::fs::Join(folder, "key")) {}
    ~ProjectFiles() override { platform::fs::RemoveTree(folder); }

    std::string File(const std::string& name) const { return platform::fs::Join(folder, name); }
    std::string Text(const std::string& name) const {
        return platform::fs::ReadTextFile(File(name)).value_or("");
    }
    void Save(CProject& project, const std::string& name) {
        projectio::SaveProjectAs(File(name), project, RecentList::Leave, OutputPath::Write, store);
    }
    void Open(CProject& project, const std::string& name) {
        projectio::OpenProjectFile(File(name), project, RecentList::Leave, store);
    }

    std::string folder;
    platform::secret::SecretStore store;
};

TEST_F(ProjectFiles, PasswordsAreStoredProtectedAndReadBack) {
    CProject project;
    project.GetPublishSettings().ftp.password = Password::FromClear("ftp-s3cret");
    project.GetPublishSettings().email.password = Password::FromClear("mail-s3cret");
    Save(project, "a.vtp");
    const std::string text = Text("a.vtp");
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
    EXPECT_NE(text.find("<Password>enc1:"), std::string::npos);

    CProject read;
    Open(read, "a.vtp");
    EXPECT_EQ(read.GetPublishSettings().ftp.password.Clear(), "ftp-s3cret");
    EXPECT_EQ(read.GetPublishSettings().email.password.Clear(), "mail-s3cret");
    // The same run writes the same bytes, which the unsaved-changes test compares.
    Save(read, "b.vtp");
    EXPECT_EQ(Text("b.vtp"), text);
}

TEST_F(ProjectFiles, AnOlderClearPasswordIsWrittenProtected) {
    platform::fs::WriteFileAtomic(
        File("old.vtp"),
        "<VirtualTour><PublishOption><Ftp><Password>plain</Password></Ftp></PublishOption>"
        "</VirtualTour>");
    CProject project;
    Open(project, "old.vtp");
    EXPECT_EQ(project.GetPublishSettings().ftp.password.Clear(), "plain");
    Save(project, "old.vtp");
    EXPECT_EQ(Text("old.vtp").find("plain"), std::string::npos);
}

TEST_F(ProjectFiles, APasswordOfAnotherKeyIsKeptAsItWas) {
    platform::secret::SecretStore other(File("other-key"));
    const std::string foreign = other.Protect("theirs");
    platform::fs::WriteFileAtomic(File("f.vtp"),
                                  "<VirtualTour><PublishOption><Ftp><Password>" + foreign +
                                      "</Password></Ftp></PublishOption></VirtualTour>");
    CProject project;
    Open(project, "f.vtp");
    EXPECT_TRUE(project.GetPublishSettings().ftp.password.IsUnrecoverable());
    EXPECT_EQ(project.GetPublishSettings().ftp.password.Clear(), "");
    Save(project, "g.vtp");
    EXPECT_NE(Text("g.vtp").find(foreign), std::string::npos);
}

TEST_F(ProjectFiles, APasswordThatCannotBeProtectedFailsTheSave) {
    platform::fs::WriteFileAtomic(File("keep.vtp"), "old bytes");
    // The key's folder is a file: no key can be made.
    platform::fs::WriteFileAtomic(File("nokey"), "x");
    platform::secret::SecretStore broken(File("nokey\\key"));
    CProject project;
    project.GetPublishSettings().ftp.password = Password::FromClear("pw");
    EXPECT_THROW(projectio::SaveProjectAs(File("keep.vtp"), project, RecentList::Leave,
                                          OutputPath::Write, broken),
                 projectio::ProjectFileError);
    EXPECT_EQ(Text("keep.vtp"), "old bytes");
}

TEST_F(ProjectFiles, ScenesRoundTripAndABareProjectIsTheTemplateLayout) {
    CProject bare;
    Save(bare, "bare.vtp");
    EXPECT_EQ(Text("bare.vtp"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VirtualTour "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"/>\n");

    CProject project;
    auto scene = std::make_unique<CScene>();
    scene->SetImagePath(File("img\\hall.jpg"));
    scene->SetName("Hall");
    project.GetScenes().push_back(std::move(scene));
    Save(project, "one.vtp");
    EXPECT_NE(Text("one.vtp").find("<FilePath>.\\img\\hall.jpg</FilePath>"), std::string::npos);
    CProject read;
    Open(read, "one.vtp");
    ASSERT_EQ(read.GetScenes().size(), 1u);
    EXPECT_EQ(read.GetScenes()[0]->GetImagePath(), File("img\\hall.jpg"));
    EXPECT_EQ(read.GetScenes()[0]->GetName(), "Hall");
}

TEST_F(ProjectFiles, FilesThatAreNotProjectsOrSkinsAreXmlErrors) {
    platform::fs::WriteFileAtomic(File("broken.vtp"), "<VirtualTour>");
    platform::fs::WriteFileAtomic(File("skin.sk"), "<Skin/>");
    CProject project;
    EXPECT_THROW(Open(project, "broken.vtp"), platform::xml::CXmlException);
    EXPECT_THROW(Open(project, "skin.sk"), platform::xml::CXmlException);
    EXPECT_THROW(Open(project, "missing.vtp"), platform::xml::CXmlException);
    EXPECT_THROW(projectio::OpenSkinFile(File("broken.vtp"), project, ""),
                 platform::xml::CXmlException);
    EXPECT_NO_THROW(projectio::OpenSkinFile(File("skin.sk"), project, ""));
    EXPECT_TRUE(project.GetScenes().empty());
}

}  // namespace
