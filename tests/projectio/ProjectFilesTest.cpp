#include "projectio/ProjectFiles.h"

#include "core/CFtpDefaults.h"
#include "core/FileHelpers.h"
#include "model/tourpath/CPathIconElement.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/secret/SecretStore.h"
#include "platform/xml/Exceptions.h"
#include "project/CProject.h"
#include "project/CProjectDocument.h"
#include "resources/ResourceIds.h"
#include "tests/model/support/EnglishLanguage.h"
#include "tests/model/support/FakeElementServices.h"
#include "tests/projectio/ProjectFixture.h"
#include "tests/support/FileRights.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
        CProjectDocument document(project, services.windowControl);
        projectio::SaveProjectAs(File(name), document, RecentList::Leave, OutputPath::Write, store);
    }
    // Opens into the project as the shell does: a fresh document loaded, then swapped in.
    void Open(CProject& project, const std::string& name) {
        CProjectDocument target(project, services.windowControl);
        projectiotest::LoadTarget fresh;
        projectio::OpenProjectFile(File(name), target, fresh.document, RecentList::Leave, {},
                                   store);
    }
    // The hand-written complete project with its two passwords as given.
    void WriteProjectWithPasswords(const std::string& name, const std::string& ftp,
                                   const std::string& email) {
        std::string text = projectiotest::ReadFixture("tour.vtp");
        text = projectiotest::Apply(text, {"@FTP_PASSWORD@", ftp});
        text = projectiotest::Apply(text, {"@EMAIL_PASSWORD@", email});
        platform::fs::WriteFileAtomic(File(name), text);
    }

    EnglishLanguage english;
    modeltest::FakeElementServices services;
    ScopedElementServices installed{services};
    std::string folder;
    platform::secret::SecretStore store;
};

TEST_F(ProjectFiles, PasswordsAreStoredProtectedAndReadBack) {
    CProject project;
    // The slide-show row every open ends with, so that the reopened project saves the same.
    auto slideshow = std::make_unique<CPathIconElement>();
    slideshow->SetName(platform::resources::LoadString(res::kStrSlideshowPathName));
    slideshow->SetDefault(true);
    project.GetPaths().Add(std::move(slideshow));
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

TEST_F(ProjectFiles, AHandWrittenProjectOfOurLayoutSavesBackToItsBytes) {
    // The golden project with both passwords protected under the test's key, in its folder
    // beside the map picture it names; the skin files it names are not there.
    std::string text = projectiotest::ReadFixture("writer/castle.vtp");
    text = projectiotest::Apply(
        text, {"<Password/>", "<Password>" + store.Protect("mail-s3cret") + "</Password>"});
    text = projectiotest::Apply(
        text, {"<Password/>", "<Password>" + store.Protect("ftp-s3cret") + "</Password>"});
    platform::fs::CreateFolders(File("tours"));
    platform::fs::CreateFolders(File("photos"));
    const std::string path = File("tours\\castle.vtp");
    platform::fs::WriteFileAtomic(path, text);
    ASSERT_TRUE(platform::fs::CopyFile(projectiotest::FixturePath("map.png"),
                                       File("photos\\map.png"), platform::fs::Overwrite::Yes));

    CProject project;
    CProjectDocument document(project, services.windowControl);
    projectiotest::LoadTarget fresh;
    projectio::OpenProjectFile(path, document, fresh.document, RecentList::Leave, {}, store);
    ASSERT_EQ(project.GetScenes().size(), 3u);
    EXPECT_EQ(project.GetPublishSettings().ftp.password.Clear(), "ftp-s3cret");
    EXPECT_EQ(project.GetPublishSettings().email.password.Clear(), "mail-s3cret");
    projectio::SaveProjectAs(path, document, RecentList::Leave, OutputPath::Write, store);
    EXPECT_EQ(Text("tours\\castle.vtp"), text);
}

TEST_F(ProjectFiles, AnOlderClearPasswordIsWrittenProtected) {
    WriteProjectWithPasswords("old.vtp", "plain", "");
    CProject project;
    Open(project, "old.vtp");
    EXPECT_EQ(project.GetPublishSettings().ftp.password.Clear(), "plain");
    Save(project, "old.vtp");
    EXPECT_EQ(Text("old.vtp").find("plain"), std::string::npos);
}

TEST_F(ProjectFiles, APasswordOfAnotherKeyIsKeptAsItWas) {
    platform::secret::SecretStore other(File("other-key"));
    const std::string foreign = other.Protect("theirs");
    WriteProjectWithPasswords("f.vtp", foreign, "");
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
    CProjectDocument document(project, services.windowControl);
    EXPECT_THROW(projectio::SaveProjectAs(File("keep.vtp"), document, RecentList::Leave,
                                          OutputPath::Write, broken),
                 projectio::ProjectFileError);
    EXPECT_EQ(Text("keep.vtp"), "old bytes");
    // Nothing at all was written: not even the skin's resource folder.
    EXPECT_FALSE(platform::fs::FolderExists(File("keep")));
}

// A bare project writing as the new-project template: ProjectWriterTest's fixed point.
TEST_F(ProjectFiles, ScenesRoundTrip) {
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

TEST_F(ProjectFiles, TheNewProjectTemplateReadsAndWritesBackUnchanged) {
    const CTempFile templateFile(ExtractResourceToTempFile(388, "XML"));
    CProject project;
    {
        CProjectDocument target(project, services.windowControl);
        projectiotest::LoadTarget fresh;
        projectio::OpenProjectFile(templateFile.GetPath(), target, fresh.document,
                                   RecentList::Leave, {}, store);
    }
    // A new project takes the FTP defaults (none kept yet) and the skin page's window control
    // as the program starts with it.
    project.GetPublishSettings().ftp.fileName = CFtpDefaults::Read(folder).fileName;
    services.windowControl.InitNew();
    CProjectDocument document(project, services.windowControl);
    projectio::SaveProjectAs(File("new.vtp"), document, RecentList::Leave, OutputPath::Omit, store);
    EXPECT_EQ(Text("new.vtp"), platform::fs::ReadTextFile(templateFile.GetPath()).value_or(""));
}

TEST_F(ProjectFiles, FilesThatAreNotProjectsOrSkinsAreXmlErrors) {
    platform::fs::WriteFileAtomic(File("broken.vtp"), "<VirtualTour>");
    platform::fs::WriteFileAtomic(File("skin.sk"), "<Skin/>");
    CProject project;
    EXPECT_THROW(Open(project, "broken.vtp"), platform::xml::CXmlException);
    EXPECT_THROW(Open(project, "skin.sk"), platform::xml::CXmlException);
    EXPECT_THROW(Open(project, "missing.vtp"), platform::xml::CXmlException);
    CProjectDocument document(project, services.windowControl);
    EXPECT_THROW((void)projectio::OpenSkinFile(File("broken.vtp"), document, File("p.vtp")),
                 platform::xml::CXmlException);
    // A skin needs its window element (the skin reader's own tests load whole skins).
    EXPECT_THROW((void)projectio::OpenSkinFile(File("skin.sk"), document, File("p.vtp")),
                 platform::xml::CXmlException);
    EXPECT_TRUE(project.GetScenes().empty());
}

// A save that cannot be made leaves the folder beside the file as it found it: none where
// there was none, an existing one with what it held. Refusals are checked with the file checks
// of a user who is not root (root passes every access check), in a child that drops root's
// rights to pass them when the test runs as root; the full disk is a file-size limit the project
// file crosses. A project whose skin names a picture copies it into the folder beside the file as
// it is written: refused first, it copies nothing into a folder that was there.
enum class Refusal { ReadOnlyFile, ReadOnlyFolder, FullDisk };
enum class Saved { Project, Skin };

struct RefusedSave {
    const char* name;
    Refusal refusal;
    Saved saved;
    bool folderBefore;
    bool copiesResource = false;
};

class RefusedSaves : public ProjectFiles, public ::testing::WithParamInterface<RefusedSave> {};

TEST_P(RefusedSaves, MakeNoResourceFolderAndKeepAnExistingOne) {
    const RefusedSave& c = GetParam();
    const std::string native = platform::fs::ToNative(folder)->string();
    const std::string file = File("tour.vtp");
    const std::string resources = File("tour");
    platform::fs::WriteFileAtomic(file, std::string("old"));
    if (c.folderBefore) {
        ASSERT_TRUE(platform::fs::CreateFolder(resources));
        platform::fs::WriteFileAtomic(File("tour\\keep.png"), std::string("kept"));
    }
    if (c.copiesResource) {
        platform::fs::WriteFileAtomic(File("back.png"), std::string("a picture"));
        services.windowControl.SetBackImage(File("back.png"));
    }
    CProject project;
    CProjectDocument document(project, services.windowControl);
    const pid_t child = ::fork();
    if (child == 0) {
        if (c.refusal == Refusal::FullDisk) {
            const rlimit limit{64, 64};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_IGN);
        } else {
            // Root keeps its user without the rights that pass the file checks.
            if (::geteuid() == 0 && !bvtest::DropFileRights()) ::_exit(2);
            const std::string target =
                c.refusal == Refusal::ReadOnlyFile ? native + "/tour.vtp" : native;
            if (::chmod(target.c_str(), c.refusal == Refusal::ReadOnlyFile ? 0444 : 0555) != 0)
                ::_exit(2);
        }
        try {
            if (c.saved == Saved::Project) {
                projectio::SaveProjectAs(file, document, RecentList::Leave, OutputPath::Write,
                                         store);
            } else {
                projectio::SaveSkinAs(file, document);
            }
        } catch (const platform::fs::IoError&) {
            ::_exit(0);
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(native.c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot run the save as a user who is not root";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the save went through";

    EXPECT_EQ(Text("tour.vtp"), "old");
    if (c.folderBefore) {
        EXPECT_EQ(Text("tour\\keep.png"), "kept");
        EXPECT_EQ(platform::fs::ListFolder(resources).size(), 1u);
    } else {
        EXPECT_FALSE(platform::fs::FolderExists(resources));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Projectio, RefusedSaves,
    ::testing::Values(
        RefusedSave{"read_only_project", Refusal::ReadOnlyFile, Saved::Project, false},
        RefusedSave{"read_only_project_folder_there", Refusal::ReadOnlyFile, Saved::Project, true},
        RefusedSave{"read_only_folder_project", Refusal::ReadOnlyFolder, Saved::Project, false},
        RefusedSave{"read_only_skin", Refusal::ReadOnlyFile, Saved::Skin, false},
        RefusedSave{"read_only_project_copying_a_picture_folder_there", Refusal::ReadOnlyFile,
                    Saved::Project, true, true},
        RefusedSave{"read_only_skin_copying_a_picture_folder_there", Refusal::ReadOnlyFile,
                    Saved::Skin, true, true},
        RefusedSave{"read_only_folder_skin_folder_there", Refusal::ReadOnlyFolder, Saved::Skin,
                    true},
        RefusedSave{"full_disk_project", Refusal::FullDisk, Saved::Project, false},
        RefusedSave{"full_disk_project_folder_there", Refusal::FullDisk, Saved::Project, true},
        RefusedSave{"full_disk_skin", Refusal::FullDisk, Saved::Skin, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
