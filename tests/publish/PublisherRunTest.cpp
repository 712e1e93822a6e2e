/*
 * Runs the publisher end to end on a small project in temporary folders and checks what a user
 * would meet: progress reports, message boxes, the published files and the entries of the skin
 * archive. The fixture writes the runtime files and pictures; a test then sets a document, arms
 * failures or answers, calls Publish and reads the recorded reports, boxes and output folder.
 * Reports and boxes pile up over the runs of one test, so a second run counts on from the first.
 * The interruption tests publish in forked children, so that only the exit status and the files on
 * disk come back to the test.
 */
#include "tests/publish/ConfigTestSupport.h"
#include "tests/publish/PublishDocuments.h"
#include "tests/publish/PublishFixture.h"

#include "core/UserPaths.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/PendingFile.h"
#include "platform/imaging/Image.h"
#include "platform/resources/ResourceLibrary.h"

#include <unzip.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <map>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::fs::Join;

using pubtest::ThumbnailXml;

// Files below the folder, relative, in listing order.
void ListFiles(const std::string& folder, const std::string& prefix,
               std::vector<std::string>& out) {
    // Recursion carries two paths: the real folder for listing, and a prefix joined with "/" for
    // the result, so a.jpg in Scene becomes "Scene/a.jpg". Only files are recorded, so an empty
    // folder leaves no trace in the list. The tests compare the list as a whole, so they depend on
    // the order ListFolder gives.
    for (const auto& entry : platform::fs::ListFolder(folder)) {
        if (entry.isFolder) {
            ListFiles(Join(folder, entry.name), prefix + entry.name + "/", out);
        } else {
            out.push_back(prefix + entry.name);
        }
    }
}

// Names come back in the order the archive stores them, duplicates included; tests rely on both,
// since "Skin/" can appear twice. An archive that cannot be opened fails the expectation and
// yields an empty list, so the caller's own comparison still runs.
std::vector<std::string> EntryNames(const std::string& archive) {
    std::vector<std::string> names;
    unzFile zip = unzOpen64(platform::fs::ToNative(archive)->c_str());
    EXPECT_NE(zip, nullptr) << archive;
    if (zip == nullptr) return names;
    // Any code other than UNZ_OK ends the walk, the normal end of the list as well as a read
    // error; a damaged archive therefore shows up as a shorter list.
    for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
        // minizip adds the terminating zero only when the name is shorter than the buffer, so
        // entry names must stay below 512 bytes for the string built from it.
        char name[512];
        unzGetCurrentFileInfo64(zip, nullptr, name, sizeof name, nullptr, 0, nullptr, 0);
        names.emplace_back(name);
    }
    unzClose(zip);
    return names;
}

// A project of three skin elements (window, viewer, thumbnails) and two scenes, a JPEG and a
// BMP, published by the whole run with a library whose texts are "[ID]".
class PublisherRun : public pubtest::PublishTest {
protected:
    PublisherRun() {
        // Texts come from this library as their number in brackets, which lets the tests name a
        // message by its ID, such as "[62876]", without depending on wording.
        platform::resources::SetCurrentResourceLibrary(
            pubdoc::IdLibrary(Join(m_root.GetPath(), "ids.dll")));
        pubtest::WriteRuntimeFiles(m_programFolder);
        // The two pictures differ in size and format on purpose: a.jpg is 40 by 20 and already a
        // JPEG, b.bmp is 10 by 20 and has to be converted. The size of the converted file thus
        // shows which source it came from.
        const platform::gfx::Bitmap picture(40, 20, 0x336699);
        const auto jpeg = platform::imaging::EncodeJpeg(picture, 90);
        // The string is built from an iterator range, not from a C string, so zero bytes inside
        // the JPEG data are kept.
        pubtest::WriteText(Project("a.jpg"), std::string(jpeg.begin(), jpeg.end()));
        pubtest::WriteBmp(Project("b.bmp"), 10, 20);
        // The publisher gets a pointer to the sink, which keeps adding to its reports; a test that
        // publishes twice clears them to see the second run alone.
        m_publisher.SetProgressSink(&m_sink);
        // The stem of this name runs through the other outputs: "tour" gives Skin_tour.zip,
        // Brimscope_tour.html and Config_tour.txt. Changing it here changes the expected lists
        // below.
        m_publisher.SetOutputFile(Output("tour.html"));
    }
    // Scene A is the caller's choice and may name a file that does not exist, which is how the
    // missing-scene tests are set up. Scene B is always b.bmp, so one good scene remains. The
    // document holds three skin elements, a number the expected percentages depend on.
    void UseProject(const std::string& sceneA,
                    const std::string& window = pubdoc::WindowXml{}.ToXml()) {
        pubtest::SceneXml a, b;
        a.filePath = sceneA;
        b.filePath = "b.bmp";
        SetDocument(
            pubdoc::SkinXml({window, pubtest::ViewerXml(0, 0, 640, 400), ThumbnailXml(80, 60)}) +
            "<SceneSet>" + a.str() + b.str() + "</SceneSet>");
    }
    std::vector<std::string> OutputFiles() const {
        std::vector<std::string> files;
        ListFiles(m_outputFolder, "", files);
        return files;
    }
    // Entry i belongs to entry i of Percents(), as both are taken from the same list of report
    // pairs.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& report : m_sink.reports) texts.push_back(report.second);
        return texts;
    }
    pubdoc::RecordingSink m_sink;
};

// The plain, undisturbed run; the other tests expect cut-off or altered forms of its percentages
// and file lists.
TEST_F(PublisherRun, ReportsEveryStepInOrderAndWritesTheTour) {
    UseProject("a.jpg");
    ASSERT_TRUE(m_publisher.Publish());
    EXPECT_TRUE(Boxes().empty());
    // Percentages within a step follow the number of items. Skin images go from 5 to 25: with
    // three elements 5 + 20 * i / 3, cut to whole numbers, gives 5, 11 and 18. Scenes go from 25
    // to 75: with two, 25 and 50. These steps report once on opening and again for their first
    // item, hence the repeated 5 and 25. The last report is 95, not 100.
    EXPECT_EQ(m_sink.Percents(),
              (std::vector<int>{0, 2, 4, 5, 5, 11, 18, 25, 25, 50, 75, 75, 80, 85, 90, 95}));
    // The same sixteen reports by text: the skin images own four of them, one to open and three
    // for the elements, and the scenes three, one to open and two for the pictures.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"[62876]", "[62877]", "[62877]", "[62878]",
                                                 "[62878]", "[62878]", "[62878]", "[62879]",
                                                 "[62879]", "[62879]", "[62880]", "[62880]",
                                                 "[62880]", "[62881]", "[62882]", "[62883]"}));
    // b.bmp is published as b.jpg. Thumbnails, waiting.gif and the configuration do not appear as
    // loose files: they end up in the archive checked next.
    EXPECT_EQ(OutputFiles(), (std::vector<std::string>{
                                 "Brimscope_tour.html", "Resource/bvviewer.js", "Scene/a.jpg",
                                 "Scene/b.jpg", "Skin_tour.zip", "bvviewer.jar", "tour.html"}));
    // Order matters here: the skin folder first, then one thumbnail per scene in document order,
    // then the configuration as the last entry.
    EXPECT_EQ(EntryNames(Output("Skin_tour.zip")),
              (std::vector<std::string>{"Skin/", "Skin/waiting.gif", "a$nail$.jpg", "b$nail$.jpg",
                                        "Config_tour.txt"}));
    // A JPEG scene is copied byte for byte; encoding it again would change the bytes and fail this
    // comparison. The BMP can only be compared by its decoded size.
    EXPECT_EQ(platform::fs::ReadFile(Output("Scene\\a.jpg")),
              platform::fs::ReadFile(Project("a.jpg")));
    const auto converted =
        platform::imaging::Decode(*platform::fs::ReadFile(Output("Scene\\b.jpg")));
    EXPECT_EQ(converted.pixels.Width(), 10);
    EXPECT_EQ(converted.pixels.Height(), 20);
    const std::string applet = *platform::fs::ReadTextFile(Output("Brimscope_tour.html"));
    // The match includes the quotes and the CRLF, so a change in the page's line endings fails
    // here too.
    EXPECT_NE(applet.find("<PARAM name = skin.archive.itemnum value = \"2\">\r\n"),
              std::string::npos);
}

struct CancelCase {
    const char* name;
    int atReport;  // 0: before the run
    std::vector<int> percents;
};
// Cancels from inside a progress report, the way a user's click would arrive during the run, and
// checks how far the reports got.
class CancelledRun : public PublisherRun, public ::testing::WithParamInterface<CancelCase> {};
TEST_P(CancelledRun, SkipsTheRestAndStillSucceeds) {
    UseProject("a.jpg");
    // Reports are counted from 1, so a case of 0 can never match in the callback and has to set
    // the flag before Publish.
    if (GetParam().atReport == 0) m_publisher.SetCancel(true);
    // The callback runs within Publish, during the report itself. Cancelling at report 5 leaves
    // exactly five percentages: the report under way is kept and no later one follows.
    m_sink.onReport = [this](int count) {
        if (count == GetParam().atReport) m_publisher.SetCancel(true);
    };
    // Cancelling is not a failure: the result is true, there is no box and no closing report of
    // -1. The missing start page is what tells a cancelled run from a finished one.
    EXPECT_TRUE(m_publisher.Publish());
    EXPECT_EQ(m_sink.Percents(), GetParam().percents);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(platform::fs::FileExists(Output("tour.html")));
}
// The length of each percentage list equals its report number. For example, report 10 is the 50
// given for the second scene, so that list ends in 50; report 15 is the 90, one short of the final
// 95.
INSTANTIATE_TEST_SUITE_P(
    At, CancelledRun,
    ::testing::Values(CancelCase{"before_the_run", 0, {}},
                      CancelCase{"in_the_skin_images", 5, {0, 2, 4, 5, 5}},
                      CancelCase{"before_the_scenes", 8, {0, 2, 4, 5, 5, 11, 18, 25}},
                      CancelCase{"at_the_second_scene", 10, {0, 2, 4, 5, 5, 11, 18, 25, 25, 50}},
                      CancelCase{"before_the_pages",
                                 15,
                                 {0, 2, 4, 5, 5, 11, 18, 25, 25, 50, 75, 75, 80, 85, 90}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PublisherRun, AMissingRuntimeFileEndsTheRunBeforeAnythingIsCopied) {
    // The fixture's constructor has already written the runtime files, so the removal has to come
    // after it, here in the test body.
    platform::fs::RemoveFile(Join(Join(m_programFolder, "resource"), "compass.gif"));
    UseProject("a.jpg");
    EXPECT_FALSE(m_publisher.Publish());
    // A failed run closes with a report of -1 and text 62884. Only the opening report comes before
    // it, which places the check for runtime files ahead of the first step.
    EXPECT_EQ(m_sink.reports,
              (std::vector<std::pair<int, std::string>>{{0, "[62876]"}, {-1, "[62884]"}}));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "[62829]");
    EXPECT_EQ(Boxes()[0].caption, "[62830]");
    // The flags can hold more than the icon, so the mask picks out the icon bits before the
    // comparison.
    EXPECT_EQ(Boxes()[0].flags & platform::ui::kMbIconMask, platform::ui::kMbIconError);
    EXPECT_TRUE(OutputFiles().empty());

    // The next run starts without the code: its declined question shows no box of code 1.
    pubtest::WriteText(Join(Join(m_programFolder, "resource"), "compass.gif"), "compass.gif");
    // A missing scene answered with No ends the run on a question alone. The box count rises from
    // 1 to 2 by that question; a kept error code would have added a third box.
    UseProject("gone.jpg");
    m_boxes.QueueAnswer(platform::ui::kIdNo);
    EXPECT_FALSE(m_publisher.Publish());
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[1].caption, "[62850]");
}

TEST_F(PublisherRun, AMissingSceneAsksAndTheAnswerDecides) {
    UseProject("gone.jpg");
    // Answers are queued before Publish, because the box opens and takes its answer while that
    // call is running.
    m_boxes.QueueAnswer(platform::ui::kIdYes);
    EXPECT_TRUE(m_publisher.Publish());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "[62849]" + ShownPath(Project("gone.jpg")) + "[62846]");
    // After Yes the run carries on to its last report, and the missing scene is simply left out:
    // the archive below holds a thumbnail for b alone.
    EXPECT_EQ(m_sink.Percents().back(), 95);
    EXPECT_EQ(
        EntryNames(Output("Skin_tour.zip")),
        (std::vector<std::string>{"Skin/", "Skin/waiting.gif", "b$nail$.jpg", "Config_tour.txt"}));

    // Only the reports are cleared. The boxes are not, so the count after the second run is two.
    m_sink.reports.clear();
    m_boxes.QueueAnswer(platform::ui::kIdNo);
    EXPECT_FALSE(m_publisher.Publish());
    ASSERT_EQ(Boxes().size(), 2u);  // the question only: the driver adds no box of its own
    // The second 25 is the report for the first scene, so the question comes up while that scene
    // is handled, and No turns directly into -1 without reaching the second scene at 50.
    EXPECT_EQ(m_sink.Percents(), (std::vector<int>{0, 2, 4, 5, 5, 11, 18, 25, 25, -1}));
}

// The skin image step shows its own box: the driver adds none after it.
TEST_F(PublisherRun, AFailedSkinImageIsReportedOnce) {
    // The content is not a real picture, which does not matter: the failure is set on writing the
    // target, and only the path shows in the box.
    pubtest::WriteText(Project("back.gif"), "back");
    pubdoc::WindowXml window;
    window.backImage = "back.gif";
    UseProject("a.jpg", window.ToXml());
    const std::string target = Join(Output("Skin"), "back.gif");
    // Failures are armed by the full path of the target, so other writes of the same run go
    // through as usual.
    m_files.FailTarget(target, EACCES);
    EXPECT_FALSE(m_publisher.Publish());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "[63920]" + ShownPath(target) + "[63921]");
    // The run stops in the first of the three elements, the window: its report of 5 has been given
    // and the 11 of the next element has not.
    EXPECT_EQ(m_sink.Percents(), (std::vector<int>{0, 2, 4, 5, 5, -1}));
}

TEST_F(PublisherRun, APageThatCannotBeWrittenIsNamedInTheWriteFailedBox) {
    UseProject("a.jpg");
    // The page is written near the end of the run, so the earlier steps succeed and the failure
    // falls on this one write.
    m_files.FailTarget(Output("tour.html"), EROFS);
    EXPECT_FALSE(m_publisher.Publish());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "[63920]" + ShownPath(Output("tour.html")) + "[63921]");
    EXPECT_EQ(Boxes()[0].caption, "[63922]");
    EXPECT_EQ(Boxes()[0].flags & platform::ui::kMbIconMask, platform::ui::kMbIconError);
    EXPECT_EQ(m_sink.reports.back(), (std::pair<int, std::string>{-1, "[62884]"}));
}

TEST_F(PublisherRun, ADocumentLackingAMemberFailsTheRun) {
    // With two skin elements the steps are 5 + 20 * i / 2, that is 5 and 15. The window passes,
    // and the incomplete viewer fails after its report of 15. This kind of failure shows no box,
    // only the closing -1.
    SetDocument(pubdoc::SkinXml({pubdoc::WindowXml{}.ToXml(), "<Viewer><MaskImage/></Viewer>"}));
    EXPECT_FALSE(m_publisher.Publish());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(m_sink.Percents(), (std::vector<int>{0, 2, 4, 5, 5, 15, -1}));
}

// An author's file already where the run would publish it: the run leaves it whole (nothing is
// copied onto it, converted bytes take another name, the archive step does not delete it) and
// it counts as published; the program's resource folder is refused as an output before
// anything is written.
struct InPlaceCase {
    const char* name;
    // Written with backslashes as the program's own paths are; the expected lists below use "/"
    // because ListFiles builds them that way.
    const char* at;  // the source, relative to the output folder
    // The project's inner XML for the source's absolute path.
    std::string (*project)(const std::string& source);
    // The members from here on have defaults, so a refused case can leave out both lists. An empty
    // expectedFiles is what sends the test into its refusal branch.
    bool encrypt = false;
    bool intoResourceFolder = false;
    // Relative to the output folder; empty: the run is refused.
    std::vector<std::string> expectedFiles{};
    std::vector<std::string> expectedEntries{};
};
class PublishOntoSource : public PublisherRun, public ::testing::WithParamInterface<InPlaceCase> {};
// Puts the source in place first, publishes over it and then compares its bytes, whether the run
// succeeded or was refused.
TEST_P(PublishOntoSource, LeavesTheSourceWhole) {
    const InPlaceCase& c = GetParam();
    const std::string output =
        c.intoResourceFolder ? Join(m_programFolder, "resource") : m_outputFolder;
    const std::string source = Join(output, c.at);
    // The source's folder has to exist before the file can be written, so the run meets an output
    // folder that already has a Scene, Skin or Sound in it.
    platform::fs::CreateFolders(GetFolderPath(source));
    const platform::gfx::Bitmap picture(16, 8, 0x224466);
    const auto jpeg = platform::imaging::EncodeJpeg(picture, 90);
    // In the resource folder the source is a runtime file the fixture wrote, so its own bytes are
    // read and written back unchanged. Elsewhere a JPEG is written whatever the extension, even
    // .gif or .wav.
    const std::string bytes = c.intoResourceFolder ? *platform::fs::ReadTextFile(source)
                                                   : std::string(jpeg.begin(), jpeg.end());
    pubtest::WriteText(source, bytes);
    // The scrambler file has to be among the runtime files before an encrypting run starts;
    // overwriting lets it take the place of a file already there.
    if (c.encrypt) {
        platform::fs::CopyFile(pubtest::Fixture("scrambler.txt"),
                               Join(Join(m_programFolder, "resource"), "scrambler.txt"),
                               platform::fs::Overwrite::Yes);
    }
    SetDocument(c.project(source));
    m_publisher.SetEncrypt(c.encrypt);
    // Replaces the output file set by the fixture, which matters for the refused case, where the
    // output folder is the program's resource folder.
    m_publisher.SetOutputFile(Join(output, "tour.html"));
    const bool published = m_publisher.Publish();
    EXPECT_EQ(platform::fs::ReadTextFile(source), bytes);
    // Refusal means error code 2 and a single box, with neither a start page nor a Scene folder
    // made. The early return is needed because the checks after it expect a finished tour.
    if (c.expectedFiles.empty()) {
        EXPECT_FALSE(published);
        EXPECT_EQ(m_publisher.State().errorCode, 2);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, "[62831]");
        EXPECT_FALSE(platform::fs::FileExists(Join(output, "tour.html")));
        EXPECT_FALSE(platform::fs::FolderExists(Join(output, "Scene")));
        return;
    }
    ASSERT_TRUE(published);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(OutputFiles(), c.expectedFiles);
    EXPECT_EQ(EntryNames(Output("Skin_tour.zip")), c.expectedEntries);
}
std::string WindowWithBack(const std::string& source) {
    pubdoc::WindowXml window;
    window.backImage = source;
    return pubdoc::SkinXml({window.ToXml()});
}
// Names the source as the picture of a hotspot in a scene whose own image is a.jpg from the
// project. The literal 8 is the length of "<Image/>"; the hotspot record must contain that empty
// element, or replace throws for a position past the end.
std::string SceneHotspotPicture(const std::string& source) {
    pubtest::SceneXml scene;
    scene.filePath = "a.jpg";
    std::string record = pubtest::HotspotRecordXml();
    record.replace(record.find("<Image/>"), 8, "<Image>" + source + "</Image>");
    scene.hotspots = "<SceneHotspotElement><ImageHotspot>" + record +
                     "<Image>a.jpg</Image></ImageHotspot></SceneHotspotElement>";
    return pubdoc::SkinXml({pubdoc::WindowXml{}.ToXml()}) + "<SceneSet>" + scene.str() +
           "</SceneSet>";
}
std::string SceneAt(const std::string& source) {
    pubtest::SceneXml scene;
    scene.filePath = source;
    return pubdoc::SkinXml({pubdoc::WindowXml{}.ToXml()}) + "<SceneSet>" + scene.str() +
           "</SceneSet>";
}
std::string SoundAt(const std::string& source) {
    pubtest::SceneXml scene;
    scene.filePath = "a.jpg";
    scene.sound = source;
    return pubdoc::SkinXml({pubdoc::WindowXml{}.ToXml()}) + "<SceneSet>" + scene.str() +
           "</SceneSet>";
}
// The viewer and thumbnail elements are needed so that thumbnails are made at all. The first
// scene's thumbnail would be a$nail$.jpg, the very name the second scene's file already holds.
std::string SceneUnderAThumbnailsName(const std::string& source) {
    pubtest::SceneXml first, second;
    first.filePath = "a.jpg";
    second.filePath = source;
    return pubdoc::SkinXml({pubdoc::WindowXml{}.ToXml(), pubtest::ViewerXml(0, 0, 640, 400),
                            ThumbnailXml(80, 60)}) +
           "<SceneSet>" + first.str() + second.str() + "</SceneSet>";
}
// Two scenes whose files are both called a.jpg, one in the project and one already in the output's
// Scene folder. The project's comes first, so it would claim the name if the order of scenes alone
// decided.
std::string SceneAfterOneOfItsName(const std::string& source) {
    pubtest::SceneXml first, second;
    first.filePath = "a.jpg";
    second.filePath = source;
    return pubdoc::SkinXml({pubdoc::WindowXml{}.ToXml()}) + "<SceneSet>" + first.str() +
           second.str() + "</SceneSet>";
}
// Ignores the source path: the clash comes from the runtime's own archive name, not from anything
// in the document. The parameter is there to fit the function pointer in InPlaceCase.
std::string JustTheSkin(const std::string&) {
    return pubdoc::SkinXml({pubdoc::WindowXml{}.ToXml()});
}
// Sources stay listed under their own names, and what would have covered them moves aside: with
// Scene/a.jpg taken, the project's a.jpg becomes a_1.jpg; encrypted bytes of pano.jpeg go to
// pano_1.jpeg. Under a thumbnail's name, the first scene's thumbnail becomes a_1$nail$.jpg while
// its picture stays a.jpg. Skin files used in place get a second "Skin/" entry of their own; a
// window picture comes before waiting.gif and a hotspot picture after it.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PublishOntoSource,
    ::testing::Values(
        InPlaceCase{"skin_member",
                    "Skin\\back.gif",
                    WindowWithBack,
                    false,
                    false,
                    {"Brimscope_tour.html", "Resource/bvviewer.js", "Skin/back.gif",
                     "Skin_tour.zip", "bvviewer.jar", "tour.html"},
                    {"Skin/", "Skin/back.gif", "Skin/", "Skin/waiting.gif", "Config_tour.txt"}},
        InPlaceCase{"hotspot_picture",
                    "Skin\\spot.gif",
                    SceneHotspotPicture,
                    false,
                    false,
                    {"Brimscope_tour.html", "Resource/bvviewer.js", "Scene/a.jpg", "Skin/spot.gif",
                     "Skin_tour.zip", "bvviewer.jar", "tour.html"},
                    {"Skin/", "Skin/waiting.gif", "Skin/", "Skin/spot.gif", "Config_tour.txt"}},
        InPlaceCase{"scene",
                    "Scene\\a.jpg",
                    SceneAt,
                    false,
                    false,
                    {"Brimscope_tour.html", "Resource/bvviewer.js", "Scene/a.jpg", "Skin_tour.zip",
                     "bvviewer.jar", "tour.html"},
                    {"Skin/", "Skin/waiting.gif", "Config_tour.txt"}},
        InPlaceCase{"encrypted_jpeg_scene",
                    "Scene\\pano.jpeg",
                    SceneAt,
                    true,
                    false,
                    {"Brimscope_tour.html", "Resource/bvviewer.js", "Scene/pano.jpeg",
                     "Scene/pano_1.jpeg", "Skin_tour.zip", "bvviewer.jar", "tour.html"},
                    {"Skin/", "Skin/waiting.gif", "Config_tour.txt"}},
        InPlaceCase{
            "scene_under_an_earlier_thumbnails_name",
            "Scene\\a$nail$.jpg",
            SceneUnderAThumbnailsName,
            false,
            false,
            {"Brimscope_tour.html", "Resource/bvviewer.js", "Scene/a$nail$.jpg", "Scene/a.jpg",
             "Skin_tour.zip", "bvviewer.jar", "tour.html"},
            {"Skin/", "Skin/waiting.gif", "a_1$nail$.jpg", "a$nail$$nail$.jpg", "Config_tour.txt"}},
        InPlaceCase{"scene_after_another_of_its_name",
                    "Scene\\a.jpg",
                    SceneAfterOneOfItsName,
                    false,
                    false,
                    {"Brimscope_tour.html", "Resource/bvviewer.js", "Scene/a.jpg", "Scene/a_1.jpg",
                     "Skin_tour.zip", "bvviewer.jar", "tour.html"},
                    {"Skin/", "Skin/waiting.gif", "Config_tour.txt"}},
        InPlaceCase{"sound",
                    "Sound\\s.wav",
                    SoundAt,
                    false,
                    false,
                    {"Brimscope_tour.html", "Resource/bvviewer.js", "Scene/a.jpg", "Skin_tour.zip",
                     "Sound/s.wav", "bvviewer.jar", "tour.html"},
                    {"Skin/", "Skin/waiting.gif", "Config_tour.txt"}},
        InPlaceCase{"viewer_archive", "bvviewer.jar", JustTheSkin, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A picture named like another scene's thumbnail takes a numbered name: the thumbnail stays the
// thumbnail and the picture stays in Scene/.
TEST_F(PublisherRun, APictureNeverTakesAThumbnailsName) {
    pubtest::WriteText(Project("hall.jpg"), *platform::fs::ReadTextFile(Project("a.jpg")));
    // This is the exact name hall.jpg's thumbnail gets, so the two scenes compete for it although
    // their own file names differ.
    pubtest::WriteText(Project("hall$nail$.jpg"), *platform::fs::ReadTextFile(Project("a.jpg")));
    pubtest::SceneXml hall, named;
    hall.filePath = "hall.jpg";
    named.filePath = "hall$nail$.jpg";
    SetDocument(pubdoc::SkinXml({pubdoc::WindowXml{}.ToXml(), pubtest::ViewerXml(0, 0, 640, 400),
                                 ThumbnailXml(80, 60)}) +
                "<SceneSet>" + hall.str() + named.str() + "</SceneSet>");
    ASSERT_TRUE(m_publisher.Publish());
    // The lookup takes the path as the document has it and returns the published one. The number
    // goes after the whole stem, giving hall$nail$_1.jpg, and that picture's own thumbnail adds
    // its suffix behind the number: hall$nail$_1$nail$.jpg.
    EXPECT_EQ(m_publisher.GetPublishedName("hall$nail$.jpg"), "Scene/hall$nail$_1.jpg");
    EXPECT_EQ(OutputFiles(),
              (std::vector<std::string>{"Brimscope_tour.html", "Resource/bvviewer.js",
                                        "Scene/hall$nail$_1.jpg", "Scene/hall.jpg", "Skin_tour.zip",
                                        "bvviewer.jar", "tour.html"}));
    EXPECT_EQ(EntryNames(Output("Skin_tour.zip")),
              (std::vector<std::string>{"Skin/", "Skin/waiting.gif", "hall$nail$.jpg",
                                        "hall$nail$_1$nail$.jpg", "Config_tour.txt"}));
}

// Links an earlier hand put into the output folder, to the author's own folders and files: the
// run writes real folders and a real archive in their place and never writes or deletes
// through them.
TEST_F(PublisherRun, LinksInTheOutputFolderAreReplacedNotFollowed) {
    const std::string elsewhere = Join(m_root.GetPath(), "elsewhere");
    platform::fs::CreateFolder(elsewhere);
    // These names are ones the run itself writes, waiting.gif under Skin and a.jpg under Scene, so
    // writing through a link would change their text and be noticed.
    pubtest::WriteText(Join(elsewhere, "waiting.gif"), "mine");
    pubtest::WriteText(Join(elsewhere, "a.jpg"), "mine too");
    pubtest::WriteText(Join(elsewhere, "archive.zip"), "not an archive");
    // create_symlink takes the target first and the place of the link second, the order the lambda
    // keeps.
    const auto link = [](const std::string& target, const std::string& at) {
        std::filesystem::create_symlink(*platform::fs::ToNative(target),
                                        *platform::fs::ToNative(at));
    };
    link(elsewhere, Output("Skin"));
    link(elsewhere, Output("Scene"));
    link(Join(elsewhere, "archive.zip"), Output("Skin_tour.zip"));
    UseProject("a.jpg");
    ASSERT_TRUE(m_publisher.Publish());
    EXPECT_EQ(platform::fs::ReadTextFile(Join(elsewhere, "waiting.gif")), "mine");
    EXPECT_EQ(platform::fs::ReadTextFile(Join(elsewhere, "a.jpg")), "mine too");
    EXPECT_EQ(platform::fs::ReadTextFile(Join(elsewhere, "archive.zip")), "not an archive");
    // Skin is not in this list: a finished run leaves no file of its own there, as the listing
    // below shows, since the skin goes into the archive.
    for (const char* name : {"Scene", "Skin_tour.zip"}) {
        EXPECT_FALSE(std::filesystem::is_symlink(*platform::fs::ToNative(Output(name)))) << name;
    }
    EXPECT_EQ(OutputFiles(), (std::vector<std::string>{
                                 "Brimscope_tour.html", "Resource/bvviewer.js", "Scene/a.jpg",
                                 "Scene/b.jpg", "Skin_tour.zip", "bvviewer.jar", "tour.html"}));
    EXPECT_EQ(EntryNames(Output("Skin_tour.zip")),
              (std::vector<std::string>{"Skin/", "Skin/waiting.gif", "a$nail$.jpg", "b$nail$.jpg",
                                        "Config_tour.txt"}));
}

// Close-button pictures of a pop-up window named like the runtime's scripts go into Resource/
// beside them: they take numbered names, and the scripts stay what the pages load.
TEST_F(PublisherRun, CloseButtonsNamedLikeTheScriptsLeaveTheScriptsAlone) {
    // The runtime scripts of the fixture contain their own file names as text, so different text
    // here shows which of the two ended up under which name.
    pubtest::WriteText(Project("bvviewer.js"), "a close picture");
    pubtest::WriteText(Project("chromeless.js"), "another close picture");
    pubdoc::AppletOptionXml options;
    // Turns on the pop-up window. Its script chromeless.js is published in this test, while the
    // listings of the tests without a pop-up show only bvviewer.js in Resource/.
    options.custApplet = true;
    options.closeUp = "bvviewer.js";
    options.closeOver = "chromeless.js";
    SetDocument(pubdoc::SkinXml({pubdoc::WindowXml{}.ToXml()}) + options.ToXml());
    ASSERT_TRUE(m_publisher.Publish());
    const std::string resource = Output("Resource");
    EXPECT_EQ(platform::fs::ReadTextFile(Join(resource, "bvviewer.js")), "bvviewer.js");
    EXPECT_EQ(platform::fs::ReadTextFile(Join(resource, "chromeless.js")), "chromeless.js");
    EXPECT_EQ(platform::fs::ReadTextFile(Join(resource, "bvviewer_1.js")), "a close picture");
    EXPECT_EQ(platform::fs::ReadTextFile(Join(resource, "chromeless_1.js")),
              "another close picture");
    const std::string launcher = *platform::fs::ReadTextFile(Output("tour.html"));
    // Renaming the files is not enough: the page has to point at the numbered names, or the close
    // button would load a script as its picture.
    EXPECT_NE(launcher.find("var cU = 'Resource/bvviewer_1.js'\r\n"), std::string::npos);
    EXPECT_NE(launcher.find("var cO = 'Resource/chromeless_1.js'\r\n"), std::string::npos);
}

// A republish into output folders that hold what a killed writer left: each folder the run
// writes into is read once for it, the first time, however many files go there (so that the
// cost of a file does not grow with the files beside it), and the leftovers go.
TEST_F(PublisherRun, SweepsEachOutputFolderOnceAndTakesAKilledWritersTemporaries) {
    // A third scene puts three pictures into Scene/, so a sweep made for each file would be
    // counted more than once there.
    pubtest::WriteText(Project("c.jpg"), *platform::fs::ReadTextFile(Project("a.jpg")));
    pubtest::SceneXml a, b, c;
    a.filePath = "a.jpg";
    b.filePath = "b.bmp";
    c.filePath = "c.jpg";
    SetDocument(pubdoc::SkinXml({pubdoc::WindowXml{}.ToXml(), pubtest::ViewerXml(0, 0, 640, 400),
                                 ThumbnailXml(80, 60)}) +
                "<SceneSet>" + a.str() + b.str() + c.str() + "</SceneSet>");
    ASSERT_TRUE(m_publisher.Publish());
    const auto earlier = OutputFiles();
    // The plain tour leaves no files under Skin, so the folder is created here to make sure there
    // is a place for the leftover.
    platform::fs::CreateFolder(Output("Skin"));
    // A child that exits at once and is waited for gives the number of a process that is no longer
    // running, as a killed writer would have. _exit keeps the child from running the test
    // program's exit handlers.
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    // The leftover's name carries the process number between ".bv-" and a tail of eight letters;
    // the number has to be that of the ended process for the file to count as abandoned.
    const std::string leftover = ".bv-" + std::to_string(dead) + "-abcdefgh";
    std::vector<std::string> folders;
    for (const char* folder : {"", "Scene", "Skin", "Resource"}) {
        const std::string path = *folder ? Output(folder) : m_outputFolder;
        pubtest::WriteText(Join(path, leftover), "cut short");
        // Keys are stored in native form, the form in which they are compared with the folder
        // names the hook receives.
        folders.push_back(platform::fs::ToNative(path)->string());
    }
    std::map<std::string, int> sweeps;
    platform::fs::SetSweepHook([&](const std::string& folder) { ++sweeps[folder]; });
    const bool published = m_publisher.Publish();
    // The hook refers to the local map, so it is taken off before the assertion, which can leave
    // the test early.
    platform::fs::SetSweepHook({});
    ASSERT_TRUE(published);

    // Comparing whole maps checks three things at once: no folder was missed, none was swept
    // twice, and no other folder was swept.
    std::map<std::string, int> once;
    for (const std::string& folder : folders) once[folder] = 1;
    EXPECT_EQ(sweeps, once);
    EXPECT_EQ(OutputFiles(), earlier) << "the leftovers are gone, the tour is whole";
}

// An exception inside a step (here memory running out while the configuration is written) ends
// the run with the box for it and -1, like any failed step; the program goes on.
TEST_F(PublisherRun, AnExceptionInAStepEndsTheRunWithItsBox) {
    UseProject("a.jpg");
    // The configuration is written before the pages, so a throw at this target leaves the run
    // without a start page, which the last check confirms.
    m_files.ThrowAt(Output("Config_tour.txt"));
    EXPECT_FALSE(m_publisher.Publish());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].flags & platform::ui::kMbIconMask, platform::ui::kMbIconError);
    EXPECT_EQ(m_sink.reports.back(), (std::pair<int, std::string>{-1, "[62884]"}));
    EXPECT_FALSE(platform::fs::FileExists(Output("tour.html")));
}

// A republish stopped partway over an earlier whole one: every file the earlier run left is
// as it was or whole and new (the same project gives the same bytes, so either way it equals
// the earlier file), and no temporary stays. Each run goes in a child of a process that never
// ran the engine, so no worker thread is lost in the fork. The stops: a file-size limit just
// below each output file's size, with SIGXFSZ at its default action (the kernel kills the run
// inside the write that crosses it) or ignored (that write fails, as on a full disk); and an
// output-file sink that throws at a chosen target.
enum class Stop { Killed, Refused, Thrown };

// Children share only the disk with the test. Limits, armed failures, reports and boxes set in a
// child end with it, so each call starts again from the state of the fixture in the parent.
class RepublishInChild : public PublisherRun {
protected:
    // File names are kept with "/" as keys but turned to backslashes for reading. A file that
    // cannot be read gets a marker text, so it shows up as a difference and does not vanish from
    // the comparison.
    std::map<std::string, std::string> OutputBytes() const {
        std::map<std::string, std::string> bytes;
        for (const std::string& file : OutputFiles()) {
            std::string path = file;
            std::replace(path.begin(), path.end(), '/', '\\');
            bytes[file] = platform::fs::ReadTextFile(Output(path)).value_or("<unreadable>");
        }
        return bytes;
    }
    // The child's wait status.
    // limitAt: the target before whose write the file-size limit drops (limit is then 0).
    int PublishInChild(rlim_t limit, Stop stop, const std::string& throwAt = "",
                       const std::string& limitAt = "") {
        const pid_t child = ::fork();
        if (child == 0) {
            // The signal's action has to be settled before the run starts. With the default action
            // the kernel ends the child in the write; when ignored, that write returns an error
            // and the publisher can report failure. A limit of 0 means no limit from the start.
            if (limit > 0 || !limitAt.empty()) {
                if (limit > 0) {
                    // Soft and hard limits are set alike and apply to the child alone, so the
                    // parent can go on writing files of any size.
                    const rlimit size{limit, limit};
                    ::setrlimit(RLIMIT_FSIZE, &size);
                }
                ::signal(SIGXFSZ, stop == Stop::Killed ? SIG_DFL : SIG_IGN);
            }
            // The child leaves through _exit with 0 for success and 3 for a failed run. A value
            // other than 1 keeps a failed Publish apart from a child that ended in some more
            // common way, and _exit skips the test framework's own shutdown.
            if (!throwAt.empty()) m_files.ThrowAt(throwAt);
            if (!limitAt.empty()) m_files.LimitSizeAt(limitAt);
            ::_exit(m_publisher.Publish() ? 0 : 3);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        return status;
    }
    // Checks in one direction for content: each earlier file must still be there and equal, while
    // extra files are allowed, since a stopped run may leave a finished one that was not yet
    // packed. Extras may not be temporaries, even after a kill, when the child had no chance to
    // tidy up.
    void ExpectAsEarlier(const std::map<std::string, std::string>& earlier,
                         const std::string& stopped) const {
        const auto now = OutputBytes();
        for (const auto& [file, bytes] : earlier) {
            const auto there = now.find(file);
            // A failed assertion here leaves this helper, not the test that called it, so the
            // caller goes on to its next stop.
            ASSERT_NE(there, now.end()) << file << " is gone; stopped " << stopped;
            // Compared as a bool so that a failure prints the two sizes and not the whole content
            // of an archive or picture.
            EXPECT_TRUE(there->second == bytes)
                << file << " has " << there->second.size() << " bytes, not " << bytes.size()
                << "; stopped " << stopped;
        }
        for (const auto& [file, bytes] : now) {
            EXPECT_EQ(file.find(".bv-"), std::string::npos) << file << "; stopped " << stopped;
        }
    }
};

class InterruptedRepublish : public RepublishInChild, public ::testing::WithParamInterface<Stop> {};

TEST_P(InterruptedRepublish, LeavesEveryEarlierFileAsItWasOrWholeAndNew) {
    UseProject("a.jpg");
    // The first run has no limit and lays down the tour that later runs try to replace. It too
    // runs in a child, so that the parent stays free of the engine's threads.
    const int first = PublishInChild(0, GetParam());
    ASSERT_TRUE(WIFEXITED(first) && WEXITSTATUS(first) == 0) << first;
    const auto earlier = OutputBytes();
    // Seven is the number of files the plain run publishes for this project; a different count
    // means the starting point is already wrong.
    ASSERT_EQ(earlier.size(), 7u);

    if (GetParam() == Stop::Thrown) {
        // The targets lie in different steps: a scene, the configuration and both pages. A throw
        // is caught inside the run, so the child ends normally with status 3 and not by a signal.
        for (const char* target :
             {"Config_tour.txt", "Scene\\b.jpg", "Brimscope_tour.html", "tour.html"}) {
            const int status = PublishInChild(0, Stop::Thrown, Output(target));
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << target << " " << status;
            ExpectAsEarlier(earlier, target);
        }
        return;
    }
    // A set drops equal sizes, as two files of one size would lead to the same limit, and so to
    // the same run twice.
    std::set<std::size_t> sizes;
    for (const auto& [file, bytes] : earlier) sizes.insert(bytes.size());
    for (const std::size_t size : sizes) {
        // A size of 1 would give a limit of 0, which PublishInChild takes as no limit, so the run
        // would finish and the expected stop would not come.
        if (size < 2) continue;
        // One byte less than the file needs: for a file of 1000 bytes the limit is 999. Files up
        // to 999 bytes are still written, and the run stops at the first larger one it writes,
        // which need not be the file that gave the size.
        const rlim_t limit = size - 1;
        const int status = PublishInChild(limit, GetParam());
        const std::string stopped = "below " + std::to_string(size) + " bytes";
        if (GetParam() == Stop::Killed) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << stopped;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << stopped;
        }
        ExpectAsEarlier(earlier, stopped);
    }
    // Unstopped, the same run gives the same files again, and nothing beside them.
    const int last = PublishInChild(0, GetParam());
    ASSERT_TRUE(WIFEXITED(last) && WEXITSTATUS(last) == 0) << last;
    // Whole maps are compared here, so an extra file fails as well, unlike in ExpectAsEarlier.
    EXPECT_EQ(OutputBytes(), earlier);
}

INSTANTIATE_TEST_SUITE_P(Stops, InterruptedRepublish,
                         ::testing::Values(Stop::Killed, Stop::Refused, Stop::Thrown),
                         [](const auto& info) {
                             return std::string(info.param == Stop::Killed    ? "killed"
                                                : info.param == Stop::Refused ? "refused"
                                                                              : "thrown");
                         });

// The pages are smaller than the archive and written after it, so a limit below a page's size
// stops the run at the archive first. Here the limit drops just before the page's own write,
// so that the run is stopped inside it: the earlier page must still be whole.
struct PageStop {
    const char* page;
    Stop stop;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PageStop. Without it a failing case would be printed as raw bytes of the struct.
void PrintTo(const PageStop& c, std::ostream* os) { *os << c.page; }

class InterruptedPageWrite : public RepublishInChild,
                             public ::testing::WithParamInterface<PageStop> {};

// Publishes a whole tour, then publishes again with the size limit dropping only at the chosen
// page, and checks that all earlier files are intact.
TEST_P(InterruptedPageWrite, LeavesTheEarlierPageWhole) {
    const PageStop& c = GetParam();
    UseProject("a.jpg");
    const int first = PublishInChild(0, c.stop);
    ASSERT_TRUE(WIFEXITED(first) && WEXITSTATUS(first) == 0) << first;
    const auto earlier = OutputBytes();
    // The limit of 0 and the empty throw target leave the run undisturbed up to the page; the last
    // argument both chooses the signal's action and names the write that is cut off.
    const int status = PublishInChild(0, c.stop, "", Output(c.page));
    if (c.stop == Stop::Killed) {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    } else {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
    }
    ExpectAsEarlier(earlier, std::string("inside ") + c.page);
}

INSTANTIATE_TEST_SUITE_P(Pages, InterruptedPageWrite,
                         ::testing::Values(PageStop{"tour.html", Stop::Killed},
                                           PageStop{"tour.html", Stop::Refused},
                                           PageStop{"Brimscope_tour.html", Stop::Killed},
                                           PageStop{"Brimscope_tour.html", Stop::Refused}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // extension is cut at the dot: "tour.html" with Killed becomes
                             // "tour_killed".
                             std::string name = info.param.page;
                             name = name.substr(0, name.find('.'));
                             return name +
                                    (info.param.stop == Stop::Killed ? "_killed" : "_refused");
                         });

}  // namespace
