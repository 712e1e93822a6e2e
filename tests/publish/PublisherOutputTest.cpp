#include "tests/publish/PublishFixture.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/imaging/Image.h"
#include "publish/config/ValueForms.h"

namespace {

using platform::fs::Join;

class PublisherOutput : public pubtest::PublishTest {
protected:
    void InstallRuntime(const std::string& except = "") {
        pubtest::WriteRuntimeFiles(m_programFolder, except);
    }
    std::string Resource() const { return Join(m_programFolder, "resource"); }
};

TEST_F(PublisherOutput, NamesFollowThePage) {
    BeginRun();
    const CPublishState& s = m_publisher.State();
    EXPECT_EQ(s.outputFolder, m_outputFolder);
    EXPECT_EQ(s.sceneFolder, Output("Scene"));
    EXPECT_EQ(s.resourceOutputFolder, Output("Resource"));
    EXPECT_EQ(s.tourName, "tour");
    EXPECT_EQ(s.skinArchivePath, Output("Skin_tour.zip"));
    EXPECT_EQ(s.configPath, Output("Config_tour.txt"));
    EXPECT_EQ(s.appletPageName, "Brimscope_tour.html");
    EXPECT_EQ(s.resourceFolder, Resource());
    BeginRun("my.tour.html");
    EXPECT_EQ(m_publisher.State().tourName, "my.tour");
    m_publisher.SetPreviewMode(true);
    BeginRun("preview.html");
    EXPECT_EQ(m_publisher.State().configFileName, "Config_preview.tx1");
}

TEST_F(PublisherOutput, WideTourNameKeepsThePageAndEncodesTheArchive) {
    BeginRun("\xE4\xB8\xAD.html");
    EXPECT_EQ(m_publisher.State().skinArchiveName, "Skin_4e2d.zip");
    EXPECT_EQ(m_publisher.State().appletPageName, "Brimscope_\xE4\xB8\xAD.html");
    BeginRun("caf\xC3\xA9.html");
    EXPECT_EQ(m_publisher.State().configFileName, "Config_caf\xC3\xA9.txt");
}

TEST_F(PublisherOutput, EveryRuntimeFileIsNeeded) {
    for (const char* missing : pubtest::kRuntimeFiles) {
        InstallRuntime(missing);
        platform::fs::RemoveFile(Join(Resource(), missing));
        BeginRun();
        EXPECT_FALSE(m_publisher.CheckViewerFiles()) << missing;
        EXPECT_EQ(m_publisher.State().errorCode, 1) << missing;
    }
    InstallRuntime();
    BeginRun();
    EXPECT_TRUE(m_publisher.CheckViewerFiles());
}

TEST_F(PublisherOutput, EncryptNeedsValidScramblerTables) {
    InstallRuntime();
    m_publisher.SetEncrypt(true);
    BeginRun();
    EXPECT_FALSE(m_publisher.CheckViewerFiles());
    EXPECT_EQ(m_publisher.State().errorCode, 1);
    pubtest::WriteText(Join(Resource(), "scrambler.txt"), "permutation 1 2 3\nkey 1\n");
    BeginRun();
    EXPECT_FALSE(m_publisher.CheckViewerFiles());
    EXPECT_EQ(m_publisher.State().errorCode, 1);
    platform::fs::CopyFile(pubtest::Fixture("scrambler.txt"), Join(Resource(), "scrambler.txt"),
                           platform::fs::Overwrite::Yes);
    BeginRun();
    EXPECT_TRUE(m_publisher.CheckViewerFiles());
    EXPECT_TRUE(m_publisher.State().scrambler);
}

TEST_F(PublisherOutput, AFileInPlaceOfASubFolderStopsTheRun) {
    InstallRuntime();
    platform::fs::CreateFolder(Output("Scene"));
    pubtest::WriteText(Output("Sound"), "not a folder");
    BeginRun();
    EXPECT_FALSE(m_publisher.CheckViewerFiles());
    EXPECT_EQ(m_publisher.State().errorCode, 2);
    EXPECT_EQ(m_publisher.State().errorText, Output("Sound"));
}

// The archive and the script that plays the tour on every run, each replacing what the output
// held; the pop-up script only for a pop-up window.
TEST_F(PublisherOutput, CopiesTheArchiveAndTheViewerScriptAlwaysAndThePopupScriptWhenAsked) {
    InstallRuntime();
    SetDocument("<PublishOption><CustApplet>false</CustApplet></PublishOption>");
    BeginRun();
    EXPECT_TRUE(m_publisher.CopyViewerFiles());
    EXPECT_EQ(platform::fs::ReadTextFile(Output("bvviewer.jar")), "bvviewer.jar");
    EXPECT_EQ(platform::fs::ReadTextFile(Join(Output("Resource"), "bvviewer.js")), "bvviewer.js");
    EXPECT_FALSE(platform::fs::FileExists(Join(Output("Resource"), "chromeless.js")));
    pubtest::WriteText(Join(Output("Resource"), "bvviewer.js"), "an older runtime");
    SetDocument("<PublishOption><CustApplet>true</CustApplet></PublishOption>");
    BeginRun();
    EXPECT_TRUE(m_publisher.CopyViewerFiles());
    EXPECT_EQ(platform::fs::ReadTextFile(Join(Output("Resource"), "bvviewer.js")), "bvviewer.js");
    EXPECT_EQ(platform::fs::ReadTextFile(Join(Output("Resource"), "chromeless.js")),
              "chromeless.js");
}

TEST_F(PublisherOutput, AFailedViewerCopyIsNeverPublished) {
    InstallRuntime();
    SetDocument("<PublishOption><CustApplet>false</CustApplet></PublishOption>");
    // The script first: a failing archive also stops the run before the script is copied.
    for (const std::string& target :
         {Join(Output("Resource"), "bvviewer.js"), Output("bvviewer.jar")}) {
        SCOPED_TRACE(target);
        platform::fs::RemoveFile(target);
        m_files.FailTarget(target, EIO);
        BeginRun();
        EXPECT_FALSE(m_publisher.CopyViewerFiles());
        EXPECT_EQ(m_publisher.State().errorCode, 6);
        EXPECT_EQ(m_publisher.State().errorText, target);
        EXPECT_FALSE(platform::fs::FileExists(target));
    }
}

TEST_F(PublisherOutput, CountsFilesAtEveryDepthWithoutDotNames) {
    const std::string folder = Output("count");
    platform::fs::CreateFolders(Join(folder, "sub"));
    for (const char* name : {"a", "b", "sub\\c", "sub\\d", "sub\\.hidden"}) {
        pubtest::WriteText(Join(folder, name), "x");
    }
    EXPECT_EQ(publish::CountFilesInFolder(folder), 4);
    EXPECT_EQ(publish::CountFilesInFolder(Output("none")), 0);
}

}  // namespace

namespace {

// The program folder the build makes holds every runtime file, usable scrambler tables and
// pictures that decode.
TEST(ProgramRuntimeFiles, PassTheCheckWithEncrypt) {
    CPublisher publisher;
    publisher.SetProgramFolder(platform::fs::FromNative(BV_PROGRAM_DIR));
    publisher.SetEncrypt(true);
    publisher.BeginRun();
    const std::string out = platform::fs::MakeTempFolder("bvrt");
    publisher.PrepareOutput(Join(out, "tour.html"));
    EXPECT_TRUE(publisher.CheckViewerFiles()) << publisher.State().errorCode;
    EXPECT_TRUE(publisher.State().scrambler);
    for (const char* gif : {"waiting.gif", "close_up.gif", "close_ovr.gif", "close_dwn.gif",
                            "navigate_help.gif", "compass.gif"}) {
        const auto bytes = platform::fs::ReadFile(Join(publisher.State().resourceFolder, gif));
        ASSERT_TRUE(bytes) << gif;
        EXPECT_GT(platform::imaging::Decode(*bytes).pixels.Width(), 0) << gif;
    }
    platform::fs::RemoveTree(out);
}

}  // namespace
