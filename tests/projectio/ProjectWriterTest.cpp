// The project writer: the whole file against a hand-written golden project, the new-project
// template as the writer's fixed point, frame times and default paths, relative paths, the
// output path, and a failed save leaving the old file.

#include "projectio/ProjectWriter.h"

#include "model/hotspot/CMapHotspot.h"
#include "model/hotspot/CSceneHotspot.h"
#include "model/skin/CImageControl.h"
#include "model/skin/CViewerControl.h"
#include "model/tourpath/CFrameFigure.h"
#include "model/tourpath/CPointMarker.h"
#include "model/tourpath/GridGeometry.h"
#include "platform/xml/Exceptions.h"
#include "tests/projectio/support/WriterTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using projectio::OutputPath;
using projectio::RecentList;
using writertest::EntryNames;
using writertest::ReadText;

// Each test builds a project in memory through the helpers below, saves it into the temporary
// folder, and then either compares the bytes or reads the file back. The document, project, store
// and folder come from the base fixture.
class ProjectWriter : public writertest::WriterTest {
protected:
    // The recent list is left alone in each save made here. Output defaults to Write, so just the
    // tests about leaving the output path out have to pass Omit.
    void Save(const std::string& name, OutputPath output = OutputPath::Write) {
        projectio::SaveProjectFile(File(name), document, RecentList::Leave, output, store);
    }
    // The returned reference is to the heap object that the list's pointer owns, so it outlives
    // the move of the pointer into the list. A caller can go on filling the scene in after this
    // returns.
    CScene& AddScene(const std::string& imagePath, const std::string& name) {
        auto scene = std::make_unique<CScene>();
        scene->SetImagePath(imagePath);
        scene->SetName(name);
        project.GetScenes().push_back(std::move(scene));
        return *project.GetScenes().back();
    }
    // The row sets the top edge of the rectangle, and that position is what joins a path to its
    // frames: a frame built with the same row belongs to this path, with no pointer or name
    // linking the two.
    CPathIconElement& AddPath(const std::string& name, int row) {
        auto path = std::make_unique<CPathIconElement>();
        path->SetName(name);
        path->SetRect(0, tourpath::RowTop(row), CProjectDocument::kDefaultPathRowWidth,
                      g_RowHeight);
        // The cast down is sound because Add hands back the element just moved in, which was
        // created as this type a few lines above.
        return static_cast<CPathIconElement&>(project.GetPaths().Add(std::move(path)));
    }
    // The left edge is in pixels and stands for time. The width is taken from g_TimeStep at the
    // moment of the call, so a test that changes the step must do so before it adds frames.
    CFrameFigure& AddFrame(const std::string& scene, int left, int row) {
        auto frame =
            std::make_unique<CFrameFigure>(left, tourpath::RowTop(row), g_TimeStep, g_RowHeight);
        frame->SetSceneFile(scene);
        return static_cast<CFrameFigure&>(project.GetFrames().Add(std::move(frame)));
    }
    // The slide show is recognised by its localized name, so the tests load that name from the
    // resources and do not spell it out.
    std::string Slideshow() const {
        return platform::resources::LoadString(res::kStrSlideshowPathName);
    }

    // The project of the golden file castle.vtp, written to tours\castle.vtp.
    void MakeCastleProject() {
        CWindowControl& window = document.GetWindowControl();
        window.InitNew();
        // The ampersand here, like those in the description and the link addresses below, has to
        // be escaped in the XML text, so the golden file also checks escaping.
        window.SetTitle("Hall & Garden");
        window.SetBackColor(0x336699);
        window.SetBackImage(Place(writertest::ModelFixture("pic_7x4.jpg"), "art\\back.jpg"));

        auto viewer = std::make_unique<CViewerControl>();
        viewer->SetRect(10, 20, 200, 150);
        viewer->SetBackColor(0);
        viewer->SetMaskImage(File("art\\mask.png"));  // not there
        project.GetSkinControls().Add(std::move(viewer));
        auto image = std::make_unique<CImageControl>();
        image->SetRect(220, 20, 80, 60);
        image->SetSizeMode(1);
        // Another file of the same name: the copy is numbered.
        image->SetImage(Place(writertest::ModelFixture("prog_4x4.jpg"), "other\\back.jpg"));
        // This picture is named but not created on disk. The golden test later finds just two
        // gathered pictures and one notice, so an action image is neither copied nor reported as a
        // missing skin file.
        image->SetActionImagePath(File("tours\\img\\hall.jpg"));
        image->SetTargetKind(2);
        image->SetHref("http://a/?x=1&y=2");
        image->SetActionKind(1);
        project.GetSkinControls().Add(std::move(image));

        const std::string hall = File("tours\\img\\hall.jpg");
        const std::string garden = File("photos\\garden.jpg");
        CScene& first = AddScene(hall, "Hall");
        first.SetKind(1);
        // Angles such as 37.5 and 12.25 are exact in binary floating point, so the text in the
        // golden file does not hang on rounding.
        first.SetInitialFov(37.5f);
        first.SetInitialPan(-180.0f);
        first.SetInitialTilt(12.25f);
        first.SetLoadingMode(2);
        first.SetMinTilt(-45.0f);
        first.SetMaxTilt(45.0f);
        first.SetViewerOption(1);
        first.SetSpeed(35);
        first.SetDescription("Main hall & stairs");
        first.SetSound(File("sounds\\hall.wav"));
        auto jump = std::make_unique<CSceneImageHotspot>();
        jump->SetRect(5, 6, 22, 22);
        jump->SetColor(0x0000FF);
        jump->SetHint("To the garden");
        jump->SetHintColor(0xE1FFFF);
        jump->SetImagePath("");
        jump->SetMOImage("");
        jump->SetMDImage("");
        jump->SetVisible(true);
        // The same path string as the image of the second scene, added just below.
        jump->SetImage(garden);
        first.GetHotspots().Add(std::move(jump));
        AddScene(garden, "Garden").SetKind(2);
        // A path on another drive has no form relative to the project file, so it is stored as it
        // stands.
        AddScene("D:\\pano\\roof.jpg", "Roof");

        // The marker first, as the tour-path page keeps it; frames out of time order.
        project.GetFrames().Add(std::make_unique<CTimeMarker>(0, 0, 10, 1200));
        AddPath(Slideshow(), 0);
        CPathIconElement& evening = AddPath("Evening", 1);
        evening.SetSoundFile(File("sounds\\evening.wav"));
        evening.SetLoop(false);
        evening.SetDefault(true);
        CFrameFigure& slideHall = AddFrame(hall, 0, 0);
        slideHall.SetFov(100);
        CFrameFigure& slideGarden = AddFrame(garden, 10, 0);
        slideGarden.SetFov(100);
        // This frame is added before the one at left edge 0 in the same row, so the golden file
        // holds them in the opposite order to the list.
        CFrameFigure& late = AddFrame(garden, 35, 1);
        late.SetFov(60);
        late.SetPan(90);
        late.SetTilt(-10);
        late.SetDirection(false);
        CFrameFigure& early = AddFrame(hall, 0, 1);
        early.SetFov(75.9f);  // whole degrees
        early.SetPan(-30);
        early.SetTilt(5);
        AddFrame(hall, 0, 2);  // a row without a path

        // A node of the link map carries the scene's image path as its name, not its title, so
        // these strings must equal the ones given to the scenes.
        auto hallNode = std::make_unique<CPointMarker>();
        hallNode->SetName(hall);
        hallNode->SetRect(30, 40, 20, 20);
        project.GetLinkMap().Add(std::move(hallNode));
        auto gardenNode = std::make_unique<CPointMarker>();
        gardenNode->SetName(garden);
        gardenNode->SetRect(100, 60, 20, 20);
        project.GetLinkMap().Add(std::move(gardenNode));

        auto web = std::make_unique<CMapUrlHotspot>();
        web->SetRect(12, 14, 22, 22);
        web->SetColor(0x00FF00);
        web->SetHint("Web");
        web->SetHintColor(0xE1FFFF);
        web->SetImagePath("");
        web->SetMOImage("");
        web->SetMDImage("");
        web->SetVisible(false);
        web->SetHref("http://example.com/?a=1&b=2");
        web->SetTarget(1);
        project.GetMapItems().Add(std::move(web));
        document.SetMapImagePath(File("photos\\map.png"));

        // FTP is the active output, yet the email and local settings are filled in as well, so the
        // project does not hold values for the chosen output alone.
        CPublishSettings& settings = project.GetPublishSettings();
        settings.activeFormat = 1;
        settings.activeOutput = CPublishSettings::kOutputFtp;
        settings.compressed = true;
        settings.compressRate = 80;
        settings.encrypt = true;
        settings.openDir = true;
        settings.applet.borderColor = 0x336699;
        settings.applet.closeButtonImage = File("tours\\btn\\close.gif");
        settings.applet.closeButtonMOImage = DefaultImage();
        // The values are matched to members by position, and the empty braces leave the fifth one
        // empty. Reordering the members of the email settings would shift these strings without a
        // compile error.
        settings.email = {"tour.zip", "smtp.example.com", "25", "me", {}, "Me", "me@example.com"};
        settings.ftp.directory = "/www";
        settings.ftp.fileName = "sample.html";
        settings.ftp.host = "ftp.example.com";
        settings.ftp.port = "21";
        settings.ftp.userId = "up";
        settings.local.outputPath = File("out\\tour.html");
    }
};

TEST_F(ProjectWriter, WritesTheGoldenProjectAndTheSameBytesAgain) {
    MakeCastleProject();
    platform::fs::CreateFolder(File("tours"));
    Save("tours\\castle.vtp");
    const std::string written = ReadText(File("tours\\castle.vtp"));
    // The comparison is of the whole text, so a change in indentation, attribute order or line
    // ends fails here just as a wrong value does.
    EXPECT_EQ(written, ReadText(writertest::WriterFixture("castle.vtp")));

    // The skin's two pictures of one name were gathered beside the file; the missing mask was
    // not, and is reported once.
    const std::string resources = File("tours\\castle");
    // The resource folder is named after the project file without its extension. Both sources are
    // called back.jpg, so the second becomes back1.jpg instead of overwriting the first.
    EXPECT_EQ(EntryNames(resources), (std::vector<std::string>{"back.jpg", "back1.jpg"}));
    EXPECT_TRUE(CompareFiles(File("art\\back.jpg"), File("tours\\castle\\back.jpg")));
    EXPECT_TRUE(CompareFiles(File("other\\back.jpg"), File("tours\\castle\\back1.jpg")));
    EXPECT_EQ(document.GetFindings().notices,
              (std::vector<CFileNotice>{{static_cast<int>(res::kStrSkinFilesMissing), ""}}));

    // Saving again copies nothing and gives the same bytes; memory keeps the absolute paths.
    Save("tours\\castle.vtp");
    // The second save must recognise the pictures already gathered. If it numbered them afresh, a
    // name such as back2.jpg would show up in the folder and in the file.
    EXPECT_EQ(ReadText(File("tours\\castle.vtp")), written);
    EXPECT_EQ(EntryNames(resources), (std::vector<std::string>{"back.jpg", "back1.jpg"}));
    EXPECT_EQ(document.GetWindowControl().GetBackImage(), File("art\\back.jpg"));
    // An exact listing also catches a temporary file left behind by either save.
    EXPECT_EQ(EntryNames(File("tours")), (std::vector<std::string>{"castle", "castle.vtp"}));
}

TEST_F(ProjectWriter, TheTemplateProjectWritesAsTheNewProjectTemplate) {
    writertest::MakeTemplateProject(document);
    Save("new.vtp", OutputPath::Omit);
    const auto templateBytes = platform::resources::LoadBinary("XML", 388);
    // The assertion ends the test here if the resource is absent, since the next line dereferences
    // the optional.
    ASSERT_TRUE(templateBytes.has_value());
    EXPECT_EQ(ReadText(File("new.vtp")), std::string(templateBytes->begin(), templateBytes->end()));
    EXPECT_TRUE(document.GetFindings().notices.empty());
}

// The times are the expected result after sorting, so an entry does not belong to the left edge at
// the same index. Both lists need the same length.
struct FrameTimeCase {
    const char* name;
    int timeStep;
    std::vector<int> lefts;  // in list order, all in row 1
    std::vector<int> times;  // in file order
};

class FrameTimes : public ProjectWriter, public ::testing::WithParamInterface<FrameTimeCase> {};

// The time is the left edge divided by the step, rounded down, plus one. With a step of 10, the
// edges 100, 0 and 35 give 11, 1 and 4, which the file holds as 1, 4, 11.
TEST_P(FrameTimes, AreTheColumnOfTheLeftEdgeCountedFromOne) {
    const FrameTimeCase& c = GetParam();
    // The step is a global shared with the other tests. It stays changed through the save and is
    // put back before the assertions, because a failed ASSERT returns from the test at once.
    const int savedStep = g_TimeStep;
    g_TimeStep = c.timeStep;
    AddPath(Slideshow(), 0);
    AddPath("Walk", 1);
    for (std::size_t i = 0; i < c.lefts.size(); ++i)
        AddFrame(File("s" + std::to_string(i) + ".jpg"), c.lefts[i], 1);
    Save("t.vtp");
    g_TimeStep = savedStep;

    // The slide show takes index 0, so the path under test is the second one in the file.
    const CPathType walk = ReadBack("t.vtp").GetTourPathSet().GetPathAt(1);
    ASSERT_EQ(walk.GetFrameSetCount(), static_cast<int>(c.times.size()));
    for (int i = 0; i < walk.GetFrameSetCount(); ++i)
        EXPECT_EQ(walk.GetFrameSetAt(i).GetTime().GetValue(), c.times[static_cast<std::size_t>(i)])
            << "frame " << i;
}

// The pair 40 and 39 tests the column border with a step of 20: 39 is the last pixel of column 2
// and 40 the first of column 3.
INSTANTIATE_TEST_SUITE_P(
    Writer, FrameTimes,
    ::testing::Values(FrameTimeCase{"columns_of_ten", 10, {100, 0, 35}, {1, 4, 11}},
                      FrameTimeCase{"columns_of_twenty", 20, {40, 39}, {2, 3}},
                      FrameTimeCase{"columns_of_forty", 40, {0, 40, 80}, {1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectWriter, FramesOfOneColumnKeepListOrderAndOnlyPathRowsAreWritten) {
    // The marker sits in the same list as the frames, so the count of two below also shows that it
    // is not written as a frame.
    project.GetFrames().Add(std::make_unique<CTimeMarker>(0, 0, 10, 1200));
    AddPath(Slideshow(), 0);
    // Both frames start at 20 and so share one time. Since b.jpg is added first, it must stay
    // first, which a sort by name or an unstable sort could undo.
    AddFrame(File("b.jpg"), 20, 0);
    AddFrame(File("a.jpg"), 20, 0);
    // No path is added at row 3, so this frame has nowhere to be written.
    AddFrame(File("stray.jpg"), 0, 3);
    Save("t.vtp");
    const CTourPathSetType paths = ReadBack("t.vtp").GetTourPathSet();
    ASSERT_EQ(paths.GetPathCount(), 1);
    const CPathType slideshow = paths.GetPathAt(0);
    ASSERT_EQ(slideshow.GetFrameSetCount(), 2);
    EXPECT_EQ(slideshow.GetFrameSetAt(0).GetFileName().GetValue(), ".\\b.jpg");
    EXPECT_EQ(slideshow.GetFrameSetAt(1).GetFileName().GetValue(), ".\\a.jpg");
    // The localized name is replaced by a fixed word in the file, so a project does not depend on
    // the language it was saved in.
    EXPECT_EQ(slideshow.GetPathName().GetValue(), "_slideshow_");
}

struct DefaultPathCase {
    const char* name;
    std::vector<std::pair<std::string, bool>> paths;  // name ("" = the slide show), default flag
    std::string stored;
};

class DefaultPaths : public ProjectWriter, public ::testing::WithParamInterface<DefaultPathCase> {};

// The flags are looked at in path order. With Walk and Run both flagged Walk is stored, and with
// no flag, or no paths at all, the slide show's fixed word is.
TEST_P(DefaultPaths, AreTheFirstFlaggedPathElseTheSlideShow) {
    const DefaultPathCase& c = GetParam();
    int row = 0;
    // An empty name in the table is swapped for the localized one when the test runs, and each
    // path gets its own row.
    for (const auto& [name, isDefault] : c.paths)
        AddPath(name.empty() ? Slideshow() : name, row++).SetDefault(isDefault);
    Save("t.vtp");
    const CTourPathSetType set = ReadBack("t.vtp").GetTourPathSet();
    EXPECT_EQ(set.GetPathCount(), static_cast<int>(c.paths.size()));
    EXPECT_EQ(set.GetDefaultPath().GetValue(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Writer, DefaultPaths,
    ::testing::Values(
        DefaultPathCase{"no_paths", {}, "_slideshow_"},
        DefaultPathCase{"none_flagged", {{"", false}, {"Walk", false}}, "_slideshow_"},
        DefaultPathCase{"slideshow_flagged", {{"", true}, {"Walk", false}}, "_slideshow_"},
        DefaultPathCase{"first_flagged_wins", {{"", false}, {"Walk", true}, {"Run", true}}, "Walk"},
        // Only the localized name is reserved: the file's own word is a name.
        DefaultPathCase{"old_reserved_word", {{"SlideShow", true}}, "SlideShow"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RelativePathCase {
    const char* name;
    std::string image;  // relative to the temporary folder unless absolute or special
    std::string stored;
};

class RelativePaths : public ProjectWriter,
                      public ::testing::WithParamInterface<RelativePathCase> {};

TEST_P(RelativePaths, AreFormedAgainstTheProjectFile) {
    const RelativePathCase& c = GetParam();
    std::string image = c.image;
    // The special word is tested first. A colon marks a path with a drive, which is kept, and an
    // empty path is kept too, because prefixing the folder would turn it into a real path.
    if (image == "<default>")
        image = DefaultImage();
    else if (!image.empty() && image.find(':') == std::string::npos)
        image = File(image);
    AddScene(image, "Scene");
    // The project goes one level below the temporary folder, so a path formed against the wrong
    // folder would differ from the expected one.
    platform::fs::CreateFolder(File("tours"));
    Save("tours\\t.vtp");
    const CSceneType scene = ReadBack("tours\\t.vtp").GetSceneSet().GetSceneAt(0);
    EXPECT_EQ(scene.GetFilePath().GetValue(), c.stored);
}

// From tours, a picture in photos is reached by going up one level, giving ..\photos\hall.jpg.
// None of these pictures is created, so the stored path rests on the names alone.
INSTANTIATE_TEST_SUITE_P(
    Writer, RelativePaths,
    ::testing::Values(RelativePathCase{"beside", "tours\\hall.jpg", ".\\hall.jpg"},
                      RelativePathCase{"below", "tours\\img\\hall.jpg", ".\\img\\hall.jpg"},
                      RelativePathCase{"one_up", "photos\\hall.jpg", "..\\photos\\hall.jpg"},
                      RelativePathCase{"default_image", "<default>", "_defaultvalue_"},
                      RelativePathCase{"other_drive", "D:\\pano\\hall.jpg", "D:\\pano\\hall.jpg"},
                      RelativePathCase{"empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// One unchanged document is saved twice and just the argument differs, so the empty value in the
// second file comes from Omit and not from the settings.
TEST_F(ProjectWriter, AComparisonCopyLeavesTheOutputPathOut) {
    project.GetPublishSettings().local.outputPath = File("out\\tour.html");
    Save("a.vtp", OutputPath::Write);
    Save("b.vtp", OutputPath::Omit);
    EXPECT_EQ(ReadBack("a.vtp").GetPublishOption().GetLocal().GetOutputPath().GetValue(),
              ".\\out\\tour.html");
    EXPECT_EQ(ReadBack("b.vtp").GetPublishOption().GetLocal().GetOutputPath().GetValue(), "");
}

TEST_F(ProjectWriter, AFailedSaveLeavesTheOldFileOrNoneAndNoTemporary) {
    platform::fs::WriteFileAtomic(File("old.vtp"), "old bytes");
    // A name XML cannot hold fails the write after the document was built.
    AddScene(File("hall.jpg"), std::string("bad\x01name"));
    // The same failure is run over an existing file and over a name not yet used: the first must
    // keep its bytes and the second must not appear.
    EXPECT_THROW(Save("old.vtp"), platform::xml::CXmlException);
    EXPECT_THROW(Save("new.vtp"), platform::xml::CXmlException);
    EXPECT_EQ(ReadText(File("old.vtp")), "old bytes");
    EXPECT_FALSE(platform::fs::FileExists(File("new.vtp")));
    // Only the resource folders that the skin step made are left besides the old file.
    EXPECT_EQ(EntryNames(folder), (std::vector<std::string>{"new", "old", "old.vtp"}));
}

TEST_F(ProjectWriter, AFileThatCannotBeReplacedIsAnIoErrorAndStays) {
    // A folder already holding the target name makes the final replacement fail, although the XML
    // itself can be written. That is why the expected error is the file system's and not the XML
    // one.
    platform::fs::CreateFolder(File("taken.vtp"));
    EXPECT_THROW(Save("taken.vtp"), platform::fs::IoError);
    EXPECT_TRUE(platform::fs::FolderExists(File("taken.vtp")));
    // Here taken is the resource folder and taken.vtp the folder in the way. A temporary file left
    // by the failed replacement would be a third entry.
    EXPECT_EQ(EntryNames(folder), (std::vector<std::string>{"taken", "taken.vtp"}));
}

}  // namespace
