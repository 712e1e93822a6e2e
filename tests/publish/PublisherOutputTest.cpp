/*
 * Checks what a run settles around its pictures: the names and folders taken from the page, the
 * runtime files it needs, the viewer files it copies and the author's own files that already lie
 * in the output. BeginRun works out the names and gathers those files, so the document, preview
 * mode and encryption are set before it. CheckViewerFiles then looks at the program folder and the
 * output's sub-folders and loads the scrambler when encryption is on, and CopyViewerFiles puts the
 * archive and scripts in place. A failure shows as a false return with a code in errorCode, and
 * errorText names the output path at fault.
 */
#include "tests/publish/PublishFixture.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/imaging/Image.h"
#include "publish/config/ValueForms.h"
#include "tests/support/TestPaths.h"

namespace {

using platform::fs::Join;

class PublisherOutput : public pubtest::PublishTest {
protected:
    // Fills the program folder with the runtime files, leaving out the one named in except. Files
    // that are already there are the caller's concern.
    void InstallRuntime(const std::string& except = "") {
        pubtest::WriteRuntimeFiles(m_programFolder, except);
    }
    // This is the resource folder runtime files are read from. Output("Resource") is the one they
    // are copied into, and the tests use both.
    std::string Resource() const { return Join(m_programFolder, "resource"); }
};

TEST_F(PublisherOutput, NamesFollowThePage) {
    BeginRun();
    const CPublishState& s = m_publisher.State();
    EXPECT_EQ(s.outputFolder, m_outputFolder);
    EXPECT_EQ(s.sceneFolder, Output("Scene"));
    EXPECT_EQ(s.resourceOutputFolder, Output("Resource"));
    // The page's extension is taken off to give the tour name, and the archive, configuration and
    // applet page names are built from it.
    EXPECT_EQ(s.tourName, "tour");
    EXPECT_EQ(s.skinArchivePath, Output("Skin_tour.zip"));
    EXPECT_EQ(s.configPath, Output("Config_tour.txt"));
    EXPECT_EQ(s.appletPageName, "Brimscope_tour.html");
    EXPECT_EQ(s.resourceFolder, Resource());
    BeginRun("my.tour.html");
    // Only the last extension goes, so my.tour.html gives my.tour and not my.
    EXPECT_EQ(m_publisher.State().tourName, "my.tour");
    // Preview mode has to be set before BeginRun, where the configuration name is made; it changes
    // the extension from .txt to .tx1.
    m_publisher.SetPreviewMode(true);
    BeginRun("preview.html");
    EXPECT_EQ(m_publisher.State().configFileName, "Config_preview.tx1");
}

TEST_F(PublisherOutput, WideTourNameKeepsThePageAndEncodesTheArchive) {
    BeginRun("\xE4\xB8\xAD.html");
    // The bytes E4 B8 AD are the UTF-8 form of code point 4E2D, and the archive name carries that
    // number as lower-case hex. The applet page keeps the character itself.
    EXPECT_EQ(m_publisher.State().skinArchiveName, "Skin_4e2d.zip");
    EXPECT_EQ(m_publisher.State().appletPageName, "Brimscope_\xE4\xB8\xAD.html");
    BeginRun("caf\xC3\xA9.html");
    // An accented letter from Latin-1 is not encoded, so the configuration name keeps its two
    // UTF-8 bytes.
    EXPECT_EQ(m_publisher.State().configFileName, "Config_caf\xC3\xA9.txt");
}

TEST_F(PublisherOutput, EveryRuntimeFileIsNeeded) {
    for (const char* missing : pubtest::kRuntimeFiles) {
        InstallRuntime(missing);
        // The file left out this time may still be there from an earlier turn, which left out a
        // different one, so it is removed as well.
        platform::fs::RemoveFile(Join(Resource(), missing));
        BeginRun();
        EXPECT_FALSE(m_publisher.CheckViewerFiles()) << missing;
        EXPECT_EQ(m_publisher.State().errorCode, 1) << missing;
    }
    // The last turn left one file missing. A full set must pass, which shows that the failures
    // above came from the missing file alone.
    InstallRuntime();
    BeginRun();
    EXPECT_TRUE(m_publisher.CheckViewerFiles());
}

TEST_F(PublisherOutput, EncryptNeedsValidScramblerTables) {
    InstallRuntime();
    m_publisher.SetEncrypt(true);
    // The tables go through three stages, with encryption on throughout: the runtime files alone,
    // a table that is present but malformed, and the fixture's tables. The first two must give the
    // same code, 1.
    BeginRun();
    EXPECT_FALSE(m_publisher.CheckViewerFiles());
    EXPECT_EQ(m_publisher.State().errorCode, 1);
    pubtest::WriteText(Join(Resource(), "scrambler.txt"), "permutation 1 2 3\nkey 1\n");
    // A new run clears the error code, so the 1 expected below comes from this check and is not
    // left over from the one before.
    BeginRun();
    EXPECT_FALSE(m_publisher.CheckViewerFiles());
    EXPECT_EQ(m_publisher.State().errorCode, 1);
    platform::fs::CopyFile(pubtest::Fixture("scrambler.txt"), Join(Resource(), "scrambler.txt"),
                           platform::fs::Overwrite::Yes);
    BeginRun();
    EXPECT_TRUE(m_publisher.CheckViewerFiles());
    // A passing check also leaves the loaded scrambler in the run state, where the scene step
    // takes it from when it encrypts.
    EXPECT_TRUE(m_publisher.State().scrambler);
}

TEST_F(PublisherOutput, AFileInPlaceOfASubFolderStopsTheRun) {
    InstallRuntime();
    // An existing Scene folder is accepted, so the error below must come from Sound, where a plain
    // file has the name the folder needs.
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
    // The runtime files compared here hold their own names as text, so the content tells which
    // file was copied.
    EXPECT_EQ(platform::fs::ReadTextFile(Output("bvviewer.jar")), "bvviewer.jar");
    EXPECT_EQ(platform::fs::ReadTextFile(Join(Output("Resource"), "bvviewer.js")), "bvviewer.js");
    EXPECT_FALSE(platform::fs::FileExists(Join(Output("Resource"), "chromeless.js")));
    // Old content is put in the script's place, so the second run passes only if it overwrites the
    // file and does not skip one that exists.
    pubtest::WriteText(Join(Output("Resource"), "bvviewer.js"), "an older runtime");
    // The document is changed before the next BeginRun. With CustApplet true the pop-up script is
    // copied too, in addition to the files copied in the first run.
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
        // The first turn copies the archive before the script fails, so the archive is already in
        // the output when its own turn comes. Without this removal the last expectation would find
        // that earlier copy.
        platform::fs::RemoveFile(target);
        m_files.FailTarget(target, EIO);
        BeginRun();
        EXPECT_FALSE(m_publisher.CopyViewerFiles());
        // EIO on a viewer file gives code 6, the same code a failed thumbnail write gives.
        EXPECT_EQ(m_publisher.State().errorCode, 6);
        EXPECT_EQ(m_publisher.State().errorText, target);
        EXPECT_FALSE(platform::fs::FileExists(target));
    }
}

TEST_F(PublisherOutput, CountsFilesAtEveryDepthWithoutDotNames) {
    const std::string folder = Output("count");
    platform::fs::CreateFolders(Join(folder, "sub"));
    // a, b, c and d make the four counted files. The sub folder itself adds nothing to the count,
    // and .hidden is left out because its name begins with a dot.
    for (const char* name : {"a", "b", "sub\\c", "sub\\d", "sub\\.hidden"}) {
        pubtest::WriteText(Join(folder, name), "x");
    }
    EXPECT_EQ(publish::CountFilesInFolder(folder), 4);
    // A folder that does not exist counts as empty and is not an error.
    EXPECT_EQ(publish::CountFilesInFolder(Output("none")), 0);
}

}  // namespace

namespace {

// The program folder the build makes holds every runtime file, usable scrambler tables and
// pictures that decode.
TEST(ProgramRuntimeFiles, PassTheCheckWithEncrypt) {
    // No fixture is used here, so the test makes each call itself and in this order: program
    // folder and encryption, BeginRun, PrepareOutput with the page's path, and only then the
    // check, which needs the folders those calls have set.
    CPublisher publisher;
    publisher.SetProgramFolder(platform::fs::FromNative(bvtest::ProgramDir()));
    publisher.SetEncrypt(true);
    publisher.BeginRun();
    // The output goes to a temporary folder because the check also deals with the output's
    // sub-folders; the program folder should be only read.
    const std::string out = platform::fs::MakeTempFolder("bvrt");
    publisher.PrepareOutput(Join(out, "tour.html"));
    EXPECT_TRUE(publisher.CheckViewerFiles()) << publisher.State().errorCode;
    EXPECT_TRUE(publisher.State().scrambler);
    for (const char* gif : {"waiting.gif", "close_up.gif", "close_ovr.gif", "close_dwn.gif",
                            "navigate_help.gif", "compass.gif"}) {
        const auto bytes = platform::fs::ReadFile(Join(publisher.State().resourceFolder, gif));
        // Asserted, because the next line dereferences the bytes.
        ASSERT_TRUE(bytes) << gif;
        EXPECT_GT(platform::imaging::Decode(*bytes).pixels.Width(), 0) << gif;
    }
    platform::fs::RemoveTree(out);
}

// A file inside the output folder that the tour names where a copy step reads a file is the
// author's and is held from every target; one named elsewhere (a description, a link, a jump
// target) is not a source of the run. "@" stands for the file's absolute path.
struct SourceFieldCase {
    const char* name;
    const char* inner;
    // True when BeginRun must list the file in sourcesInOutput, false when the field only mentions
    // it.
    bool held;
};

class SourceInOutput : public PublisherOutput,
                       public ::testing::WithParamInterface<SourceFieldCase> {};

TEST_P(SourceInOutput, IsHeldWhenACopyStepReadsItsField) {
    const SourceFieldCase& row = GetParam();
    const std::string file = Output("Scene\\mine.jpg");
    platform::fs::CreateFolders(Output("Scene"));
    // The content is not a real JPEG and need not be: the test stops after BeginRun and never
    // publishes the file, so only its presence and its path matter.
    pubtest::WriteText(file, "jpeg");
    std::string inner = row.inner;
    // Each pass replaces one "@" and searches again from the start, so the path put in must not
    // contain that character itself or the loop would not end.
    for (std::size_t at; (at = inner.find('@')) != std::string::npos;) inner.replace(at, 1, file);
    // The document has to be in place before BeginRun, which reads its fields to gather the
    // sources.
    SetDocument(inner);
    BeginRun();
    const std::vector<std::string> expected =
        row.held ? std::vector<std::string>{file} : std::vector<std::string>{};
    // The whole list is compared, so a held file must appear exactly once, under its absolute
    // path, and nothing else may be listed with it.
    EXPECT_EQ(m_publisher.State().sourcesInOutput, expected);
    // The same field naming a file that is not there holds nothing.
    platform::fs::RemoveFile(file);
    // The second run gathers the list again with the document unchanged and the file gone, so an
    // entry carried over from the first run would show here.
    BeginRun();
    EXPECT_TRUE(m_publisher.State().sourcesInOutput.empty());
}

// Each row puts the file into one field, so a failure names the field that was missed. The later_
// rows and map_sound_hotspot leave the first element empty or without the field and put the file
// in the second, so a reader that stops at the first one fails. The false rows come last. Compare
// jump_target with jump_hotspot_picture: an Image directly under ImageHotspot is where the jump
// leads and is not held, while a picture inside its Hotspot element is copied and so is held.
INSTANTIATE_TEST_SUITE_P(
    Fields, SourceInOutput,
    ::testing::Values(
        SourceFieldCase{"scene_picture",
                        "<SceneSet><Scene><FilePath>@</FilePath></Scene></SceneSet>", true},
        SourceFieldCase{"scene_sound",
                        "<SceneSet><Scene><SceneSound>@</SceneSound></Scene></SceneSet>", true},
        SourceFieldCase{"scene_hotspot_picture",
                        "<SceneSet><Scene><SceneHotspot><SceneHotspotElement><UrlHotspot><Hotspot>"
                        "<MOImage>@</MOImage></Hotspot></UrlHotspot></SceneHotspotElement>"
                        "</SceneHotspot></Scene></SceneSet>",
                        true},
        SourceFieldCase{"hotspot_sound",
                        "<SceneSet><Scene><SceneHotspot><SceneHotspotElement><SoundHotspot>"
                        "<SoundFile>@</SoundFile></SoundHotspot></SceneHotspotElement>"
                        "</SceneHotspot></Scene></SceneSet>",
                        true},
        SourceFieldCase{"map_picture", "<Map><FilePath>@</FilePath></Map>", true},
        SourceFieldCase{"map_hotspot_picture",
                        "<Map><MapHotspot><MapHotspotElement><TourHotspot><Hotspot><MDImage>@"
                        "</MDImage></Hotspot></TourHotspot></MapHotspotElement></MapHotspot></Map>",
                        true},
        SourceFieldCase{"compass_picture",
                        "<Map><MapHotspot><MapHotspotElement><CompassHotspot><CompassImage>@"
                        "</CompassImage></CompassHotspot></MapHotspotElement></MapHotspot></Map>",
                        true},
        SourceFieldCase{"window_back",
                        "<Skin><SkinElement><Window><BackImage>@</BackImage></Window>"
                        "</SkinElement></Skin>",
                        true},
        SourceFieldCase{"scroll_bar",
                        "<Skin><SkinElement><Window><VScrollbar><BarImage>@</BarImage>"
                        "</VScrollbar></Window></SkinElement></Skin>",
                        true},
        SourceFieldCase{"viewer_mask",
                        "<Skin><SkinElement><Viewer><MaskImage>@</MaskImage></Viewer>"
                        "</SkinElement></Skin>",
                        true},
        SourceFieldCase{"combo_button",
                        "<Skin><SkinElement><Combobox><ButtonImage><MOImage>@</MOImage>"
                        "</ButtonImage></Combobox></SkinElement></Skin>",
                        true},
        SourceFieldCase{"help_file",
                        "<Skin><SkinElement><ButtonSet><HelpFile>@</HelpFile></ButtonSet>"
                        "</SkinElement></Skin>",
                        true},
        SourceFieldCase{"toggle_picture",
                        "<Skin><SkinElement><ButtonSet><MDImageMovie>@</MDImageMovie></ButtonSet>"
                        "</SkinElement></Skin>",
                        true},
        SourceFieldCase{"agent_picture",
                        "<Skin><SkinElement><AgentInfo><AgentImage>@</AgentImage></AgentInfo>"
                        "</SkinElement></Skin>",
                        true},
        SourceFieldCase{"tour_path_sound",
                        "<TourPathSet><Path><Sound>@</Sound></Path></TourPathSet>", true},
        SourceFieldCase{"close_button",
                        "<PublishOption><AppletOption><CloseButtonMOImage>@</CloseButtonMOImage>"
                        "</AppletOption></PublishOption>",
                        true},
        SourceFieldCase{"tour_hotspot_picture",
                        "<SceneSet><Scene><SceneHotspot><SceneHotspotElement><TourHotspot><Hotspot>"
                        "<Image>@</Image></Hotspot></TourHotspot></SceneHotspotElement>"
                        "</SceneHotspot></Scene></SceneSet>",
                        true},
        SourceFieldCase{"jump_hotspot_picture",
                        "<SceneSet><Scene><SceneHotspot><SceneHotspotElement><ImageHotspot>"
                        "<Hotspot><MDImage>@</MDImage></Hotspot></ImageHotspot>"
                        "</SceneHotspotElement></SceneHotspot></Scene></SceneSet>",
                        true},
        SourceFieldCase{"sound_hotspot_picture",
                        "<SceneSet><Scene><SceneHotspot><SceneHotspotElement><SoundHotspot>"
                        "<Hotspot><Image>@</Image></Hotspot></SoundHotspot></SceneHotspotElement>"
                        "</SceneHotspot></Scene></SceneSet>",
                        true},
        // Each of several repeated elements is read, not only the first.
        SourceFieldCase{"later_scene_hotspot",
                        "<SceneSet><Scene><SceneHotspot><SceneHotspotElement><UrlHotspot><Hotspot>"
                        "<Image></Image></Hotspot></UrlHotspot></SceneHotspotElement>"
                        "<SceneHotspotElement><UrlHotspot><Hotspot><Image>@</Image></Hotspot>"
                        "</UrlHotspot></SceneHotspotElement></SceneHotspot></Scene></SceneSet>",
                        true},
        SourceFieldCase{"map_sound_hotspot",
                        "<Map><MapHotspot><MapHotspotElement><UrlHotspot><Hotspot><Image></Image>"
                        "</Hotspot></UrlHotspot></MapHotspotElement><MapHotspotElement>"
                        "<SoundHotspot><SoundFile>@</SoundFile></SoundHotspot></MapHotspotElement>"
                        "</MapHotspot></Map>",
                        true},
        SourceFieldCase{"later_skin_element",
                        "<Skin><SkinElement><Viewer></Viewer></SkinElement><SkinElement><ImageSet>"
                        "<Image>@</Image></ImageSet></SkinElement></Skin>",
                        true},
        SourceFieldCase{"window_waiting_picture",
                        "<Skin><SkinElement><Window><WaitingImagePath>@</WaitingImagePath>"
                        "</Window></SkinElement></Skin>",
                        true},
        SourceFieldCase{"horizontal_scroll_bar",
                        "<Skin><SkinElement><Window><HScrollbar><MDImage>@</MDImage></HScrollbar>"
                        "</Window></SkinElement></Skin>",
                        true},
        SourceFieldCase{"button_picture",
                        "<Skin><SkinElement><ButtonSet><Image>@</Image></ButtonSet></SkinElement>"
                        "</Skin>",
                        true},
        SourceFieldCase{"later_tour_path",
                        "<TourPathSet><Path><Sound></Sound></Path><Path><Sound>@</Sound></Path>"
                        "</TourPathSet>",
                        true},
        SourceFieldCase{"scene_description",
                        "<SceneSet><Scene><SceneDescription>@</SceneDescription></Scene>"
                        "</SceneSet>",
                        false},
        SourceFieldCase{"jump_target",
                        "<SceneSet><Scene><SceneHotspot><SceneHotspotElement><ImageHotspot>"
                        "<Image>@</Image></ImageHotspot></SceneHotspotElement></SceneHotspot>"
                        "</Scene></SceneSet>",
                        false},
        SourceFieldCase{"button_link",
                        "<Skin><SkinElement><ButtonSet><Href>@</Href></ButtonSet></SkinElement>"
                        "</Skin>",
                        false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
