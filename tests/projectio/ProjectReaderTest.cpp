/*
 * Loads project files into a project and its document and checks the values, order, names and
 * geometry that come out. The base fixture writes an edited copy of one sample project into a
 * temporary folder, LoadProjectFile reads it into a LoadTarget, and the tests then look at the
 * target's getters. Three table-driven suites pair a change to the file with the expected outcome,
 * and two of them also save the loaded project and read it into a second target. Figure positions
 * depend on the globals g_TimeStep and g_RowHeight, so a test that changes the scale has to put
 * them back.
 */
#include "projectio/ProjectReader.h"

#include "core/FileHelpers.h"
#include "model/hotspot/CCompass.h"
#include "model/hotspot/CMapHotspot.h"
#include "model/hotspot/CSceneHotspot.h"
#include "model/skin/CButtonControl.h"
#include "model/tourpath/CFrameFigure.h"
#include "model/tourpath/CPathIconElement.h"
#include "model/tourpath/CPointMarker.h"
#include "model/tourpath/CTimeMarker.h"
#include "model/tourpath/GridGeometry.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/xml/Exceptions.h"
#include "projectio/ProjectFiles.h"
#include "projectio/ProjectWriter.h"
#include "resources/ResourceIds.h"
#include "tests/model/support/FakeElementServices.h"
#include "tests/projectio/ProjectFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::secret::SecretStore;
using projectio::RecentList;
using projectiotest::Edit;
using projectiotest::LoadTarget;

// Expected names are looked up by resource id instead of being spelled out, so they follow the
// language library held by the fixture's EnglishLanguage member.
std::string Text(unsigned id) { return platform::resources::LoadString(id); }
// The number follows the text directly, so a space between them has to be part of the resource
// itself.
std::string Numbered(unsigned id, int number) { return Text(id) + std::to_string(number); }

// Checks position and type in one step: the cast gives null when the figure at that index is of
// another kind. The result is a reference into the list, so it is good for as long as the list
// keeps the figure.
template <typename Figure>
Figure& At(const CFigureList& list, int index) {
    auto* figure = dynamic_cast<Figure*>(list.GetAt(index));
    EXPECT_NE(figure, nullptr) << "figure " << index;
    // A reference has no null to hand back, and ASSERT macros need a function that returns void.
    // The exception ends the test here, and GoogleTest reports it as a failure.
    if (!figure) throw std::runtime_error("unexpected figure kind");
    return *figure;
}

// The tour paths' frames without the time marker, in list order.
std::vector<CFrameFigure*> Frames(CProject& project) {
    // The vector borrows the figures from the project's list and neither copies nor deletes them,
    // so use it before the next load into the same project.
    std::vector<CFrameFigure*> frames;
    CFigureList& list = project.GetFrames();
    for (int i = 0; i < list.GetCount(); ++i) {
        // Skipping the other kinds shifts the index: with the time marker at the head of the list,
        // frame 0 of the result is item 1 of the list.
        if (auto* frame = dynamic_cast<CFrameFigure*>(list.GetAt(i))) frames.push_back(frame);
    }
    return frames;
}

// The base class is built first, so the folder and the key store exist before a load needs them.
// On the way out the target is destroyed before the base destructor removes the folder.
class ProjectReader : public projectiotest::ProjectFolder {
protected:
    // Takes a finished path, so a test can alter the written file before loading it. The store
    // must be the fixture's own, because WriteProject protected the FTP password with that key.
    void Load(LoadTarget& target, const std::string& path) {
        projectio::LoadProjectFile(path, target.document, RecentList::Leave, store);
    }
    // The fixture with the edits, loaded into the test's target.
    void LoadProject(const std::vector<Edit>& edits = {}) { Load(target, WriteProject(edits)); }

    // Calling LoadProject twice in one test loads over the earlier content of this same target.
    // The tests that look for leftovers of an earlier load depend on that.
    LoadTarget target;
};

// Covers the three forms of path: one below the project's folder, one beside that folder, and one
// that is absolute already. Text and numbers are compared with what the sample file holds.
TEST_F(ProjectReader, ScenesTakeEveryStoredValueWithPathsMadeAbsolute) {
    LoadProject();
    const CProject::SceneArray& scenes = target.project.GetScenes();
    // Fatal on purpose: with fewer than two scenes the indexing below would run past the end of
    // the array.
    ASSERT_EQ(scenes.size(), 2u);
    const CScene& hall = *scenes[0];
    EXPECT_EQ(hall.GetImagePath(), File("img\\hall.jpg"));
    EXPECT_EQ(hall.GetName(), "Hall");
    EXPECT_EQ(hall.GetKind(), 1);
    EXPECT_EQ(hall.GetLoadingMode(), 2);
    EXPECT_FLOAT_EQ(hall.GetInitialFov(), 75.5f);
    EXPECT_FLOAT_EQ(hall.GetInitialPan(), -12.25f);
    EXPECT_FLOAT_EQ(hall.GetInitialTilt(), 3.0f);
    EXPECT_FLOAT_EQ(hall.GetMinFov(), 20.0f);
    EXPECT_FLOAT_EQ(hall.GetMaxFov(), 120.0f);
    EXPECT_FLOAT_EQ(hall.GetMinPan(), -170.0f);
    EXPECT_FLOAT_EQ(hall.GetMaxPan(), 170.0f);
    EXPECT_FLOAT_EQ(hall.GetMinTilt(), -45.0f);
    EXPECT_FLOAT_EQ(hall.GetMaxTilt(), 45.0f);
    EXPECT_EQ(hall.GetViewerOption(), 1);
    EXPECT_EQ(hall.GetSpeed(), 35);
    // This file lies beside the project's folder, not in it, so the expected path starts from the
    // folder's parent and has no parent step left in it.
    EXPECT_EQ(hall.GetSound(), platform::fs::Join(GetFolderPath(folder), "sounds\\hall.wav"));
    EXPECT_EQ(hall.GetDescription(), "First line\r\nsecond line");
    // Not in the file: the image information stays unknown.
    EXPECT_FALSE(hall.IsImageInfoKnown());

    const CScene& garden = *scenes[1];
    // A path that is already absolute comes back unchanged and is not joined to the project's
    // folder.
    EXPECT_EQ(garden.GetImagePath(), "D:\\photos\\garden.jpg");
    // An empty path has to stay empty. Joined to the folder it would look like a sound file that
    // was set.
    EXPECT_EQ(garden.GetSound(), "");
    EXPECT_EQ(garden.GetDescription(), "No breaks");
}

// File order is checked through the index and the kind together: At fails when a figure of another
// kind stands at that place.
TEST_F(ProjectReader, SceneHotspotsOfEveryKindKeepFileOrderAndTheirTargets) {
    LoadProject();
    const CFigureList& hall = target.project.GetScenes()[0]->GetHotspots();
    ASSERT_EQ(hall.GetCount(), 4);

    const auto& image = At<CSceneImageHotspot>(hall, 0);
    // The link to another scene is held as that scene's absolute image path, the same string the
    // garden scene returns from GetImagePath.
    EXPECT_EQ(image.GetImage(), "D:\\photos\\garden.jpg");
    EXPECT_EQ(image.GetImagePath(), File("img\\door.png"));
    EXPECT_EQ(image.GetMOImage(), File("img\\door_mo.png"));
    // An image left empty stays empty, while the two above it are made absolute.
    EXPECT_EQ(image.GetMDImage(), "");
    EXPECT_EQ(image.GetHint(), "To the garden");
    EXPECT_EQ(image.GetColor(), 0x0000FFu);
    EXPECT_EQ(image.GetHintColor(), 0x030201u);
    EXPECT_EQ(image.GetWidth(), 40);
    EXPECT_EQ(image.GetHeight(), 30);

    const auto& sound = At<CSceneSoundHotspot>(hall, 1);
    EXPECT_EQ(sound.GetSoundFile(), File("sounds\\bell.wav"));
    EXPECT_FALSE(sound.IsVisible());
    EXPECT_EQ(sound.GetLeft(), 100);
    EXPECT_EQ(sound.GetTop(), 50);

    const auto& url = At<CSceneUrlHotspot>(hall, 2);
    EXPECT_EQ(url.GetHref(), "http://example.org/harbour");
    EXPECT_EQ(url.GetTarget(), 2);

    // The hotspot refers to its tour path by name. It must therefore hold the same localized text
    // as the slide show's row, or the two would not match.
    EXPECT_EQ(At<CSceneTourHotspot>(hall, 3).GetTourPath(), Text(res::kStrSlideshowPathName));
}

TEST_F(ProjectReader, TourPathsComeBackAsLockedRowsWithTheirFrames) {
    // Set before the load so that the rows can be built with it. The odd value makes sure that a
    // built-in width would not pass the check below.
    target.document.SetPathRowWidth(321);
    LoadProject();
    const CFigureList& paths = target.project.GetPaths();
    ASSERT_EQ(paths.GetCount(), 3);
    const auto& slideshow = At<CPathIconElement>(paths, 0);
    EXPECT_EQ(slideshow.GetName(), Text(res::kStrSlideshowPathName));
    // Compares addresses: the document has to point at the row that stands in the project's list,
    // not at another row of the same name.
    EXPECT_EQ(target.document.GetSlideshowPath(), &slideshow);
    const auto& walk = At<CPathIconElement>(paths, 1);
    EXPECT_EQ(walk.GetName(), "Garden walk");
    EXPECT_EQ(walk.GetSoundFile(), File("sounds\\walk.wav"));
    EXPECT_TRUE(walk.IsDefault());
    EXPECT_FALSE(walk.IsAutoPlay());
    EXPECT_TRUE(walk.IsLoop());
    // The file names the garden walk as its default path, so the slide show must not carry the
    // mark as well.
    EXPECT_FALSE(slideshow.IsDefault());
    const auto& quay = At<CPathIconElement>(paths, 2);
    EXPECT_FALSE(quay.IsLoop());
    for (int row = 0; row < paths.GetCount(); ++row) {
        const CFigure& figure = *paths.GetAt(row);
        EXPECT_TRUE(figure.IsLocked());
        EXPECT_EQ(figure.GetLeft(), 0);
        // Rows are stacked without gaps, so row 2 starts at twice the row height.
        EXPECT_EQ(figure.GetTop(), row * g_RowHeight);
        EXPECT_EQ(figure.GetWidth(), 321);
        EXPECT_EQ(figure.GetHeight(), g_RowHeight);
    }

    // A fresh time marker at the start stands first; the frames follow in file order.
    const CFigureList& list = target.project.GetFrames();
    // The marker shares the list with the frames, which is why the list counts 4 where Frames
    // returns 3.
    ASSERT_NE(dynamic_cast<CTimeMarker*>(list.GetFirst()), nullptr);
    EXPECT_EQ(list.GetFirst()->GetLeft(), 0);
    const std::vector<CFrameFigure*> frames = Frames(target.project);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(frames[0]->GetLeft(), 0);  // Time 1
    EXPECT_EQ(frames[0]->GetTop(), 0);
    EXPECT_EQ(frames[0]->GetSceneFile(), File("img\\hall.jpg"));
    // Times count from 1, so the left edge is (time - 1) * g_TimeStep: five steps in stand for
    // time 6, and the walk's four steps below stand for time 5.
    EXPECT_EQ(frames[1]->GetLeft(), 5 * g_TimeStep);
    const CFrameFigure& walkFrame = *frames[2];
    EXPECT_EQ(walkFrame.GetLeft(), 4 * g_TimeStep);
    // A frame belongs to a path through its top edge: one row height down is row 1, the row of the
    // garden walk.
    EXPECT_EQ(walkFrame.GetTop(), g_RowHeight);
    EXPECT_EQ(walkFrame.GetWidth(), g_TimeStep);
    EXPECT_EQ(walkFrame.GetHeight(), g_RowHeight);
    EXPECT_EQ(walkFrame.GetSceneFile(), "D:\\photos\\garden.jpg");
    EXPECT_FALSE(walkFrame.GetDirection());
    // Exact comparison works here because the loaded views are whole numbers, which a float of
    // this size holds without rounding.
    EXPECT_EQ(walkFrame.GetPan(), 10.0f);
    EXPECT_EQ(walkFrame.GetTilt(), -10.0f);
    EXPECT_EQ(walkFrame.GetFov(), 89.0f);
}

TEST_F(ProjectReader, TheFrameGridFollowsTheCurrentScale) {
    // The scale lives in globals that outlast the test, so the old values are kept to be put back
    // after the load.
    const tourpath::GridZoom previous{g_TimeStep, g_RowHeight, false};
    tourpath::ApplyZoomSetting(2);  // 40 x 40
    LoadProject();
    // Restored ahead of the first ASSERT, which would leave the function on failure and pass the
    // 40 x 40 grid on to later tests. The loaded figures keep the pixels they were given during
    // the load.
    g_TimeStep = previous.timeStep;
    g_RowHeight = previous.rowHeight;
    const std::vector<CFrameFigure*> frames = Frames(target.project);
    ASSERT_EQ(frames.size(), 3u);
    // With a step of 40, time 5 lies at (5 - 1) * 40 = 160. The frame is in row 1, so its top is
    // 40, and path row 2 starts at 2 * 40 = 80.
    EXPECT_EQ(frames[2]->GetLeft(), 160);  // Time 5
    EXPECT_EQ(frames[2]->GetTop(), 40);
    EXPECT_EQ(frames[2]->GetWidth(), 40);
    EXPECT_EQ(target.project.GetPaths().GetAt(2)->GetTop(), 80);
}

TEST_F(ProjectReader, LinkMapAndMapItems) {
    LoadProject();
    const CFigureList& nodes = target.project.GetLinkMap();
    ASSERT_EQ(nodes.GetCount(), 2);
    const auto& first = At<CPointMarker>(nodes, 0);
    // A node is named by its scene's absolute image path, so it can be matched with the scene by
    // comparing strings.
    EXPECT_EQ(first.GetName(), File("img\\hall.jpg"));
    EXPECT_EQ(first.GetLeft(), 100);
    EXPECT_EQ(first.GetTop(), 50);
    EXPECT_EQ(first.GetWidth(), 20);
    EXPECT_EQ(first.GetHeight(), 20);
    EXPECT_EQ(At<CPointMarker>(nodes, 1).GetName(), "D:\\photos\\garden.jpg");

    const CFigureList& items = target.project.GetMapItems();
    ASSERT_EQ(items.GetCount(), 6);
    EXPECT_EQ(At<CMapImageHotspot>(items, 0).GetImage(), File("img\\hall.jpg"));
    EXPECT_EQ(At<CMapSoundHotspot>(items, 1).GetSoundFile(), File("sounds\\gulls.wav"));
    EXPECT_EQ(At<CMapUrlHotspot>(items, 2).GetHref(), "http://example.org/map");
    EXPECT_EQ(At<CMapUrlHotspot>(items, 2).GetTarget(), 3);
    // The slide show's name is localized for hotspots on the map just as it is for those in
    // scenes.
    EXPECT_EQ(At<CMapTourHotspot>(items, 3).GetTourPath(), Text(res::kStrSlideshowPathName));

    const auto& compass = At<CCompass>(items, 4);
    EXPECT_EQ(compass.GetLeft(), 50);
    EXPECT_EQ(compass.GetTop(), 52);
    EXPECT_EQ(compass.GetBorderColor(), 0xFF8000u);
    EXPECT_EQ(compass.GetBrightness(), 70);
    EXPECT_EQ(compass.GetCompassImage(), File("img\\needle.png"));
    EXPECT_EQ(compass.GetLinkedPanorama(), File("img\\hall.jpg"));
    // The two angles are separate values with different numbers, so a reader that mixed them up
    // would fail here.
    EXPECT_EQ(compass.GetInitialAngle(), -45);
    EXPECT_EQ(compass.GetCompassInitialAngle(), 30);
    // Compasses are numbered by themselves in file order. The four hotspots before this one do not
    // count, so it is number 1 and the next one number 2.
    EXPECT_EQ(compass.GetDisplayName(), Numbered(res::kStrCompassName, 1));
    const auto& builtIn = At<CCompass>(items, 5);
    // The default image is held as a localized text and not as a file path, so it must not be
    // joined to the project's folder.
    EXPECT_EQ(builtIn.GetCompassImage(), Text(res::kStrDefaultImage));
    EXPECT_EQ(builtIn.GetDisplayName(), Numbered(res::kStrCompassName, 2));

    // The file stores the path as .\map.png. The leading dot step is gone from the result.
    EXPECT_EQ(target.document.GetMapImagePath(), File("map.png"));
}

TEST_F(ProjectReader, AMapPictureThatDoesNotLoadKeepsItsPathAndTheHotspots) {
    // An older path is put in first, so the check can tell the path from the file apart from one
    // left over in the document.
    target.document.SetMapImagePath("D:\\old.png");
    // WriteProject copies the picture under the name map.png, so none.png does not exist in the
    // folder and the picture cannot load.
    LoadProject({{"<FilePath>.\\map.png</FilePath>", "<FilePath>.\\none.png</FilePath>"}});
    EXPECT_EQ(target.document.GetMapImagePath(), File("none.png"));
    // A picture that does not load must not end the load: the six items are still there.
    EXPECT_EQ(target.project.GetMapItems().GetCount(), 6);
}

// The values differ from field to field wherever the type allows it, so that two fields swapped by
// the reader would show up.
TEST_F(ProjectReader, PublishOptions) {
    LoadProject();
    const CPublishSettings& settings = target.project.GetPublishSettings();
    EXPECT_EQ(settings.activeFormat, 1);
    EXPECT_EQ(settings.activeOutput, 2);
    EXPECT_TRUE(settings.compressed);
    EXPECT_EQ(settings.compressRate, 75);
    EXPECT_FALSE(settings.encrypt);
    EXPECT_TRUE(settings.autorun);
    EXPECT_TRUE(settings.openDir);
    EXPECT_FALSE(settings.custApplet);
    EXPECT_EQ(settings.applet.borderColor, 0x0000FFu);
    EXPECT_EQ(settings.applet.borderDragColor, 0x00FF00u);
    EXPECT_EQ(settings.applet.titleColor, 0xFF0000u);
    // Each channel in its low 8 bits: 300 is 44, -1 is 255.
    EXPECT_EQ(settings.applet.titleDragColor, 0x10FF2Cu);
    EXPECT_EQ(settings.applet.closeButtonImage, File("img\\close.png"));
    // Three cases side by side: a file path made absolute, the default image as localized text,
    // and an empty value that stays empty.
    EXPECT_EQ(settings.applet.closeButtonMOImage, Text(res::kStrDefaultImage));
    EXPECT_EQ(settings.applet.closeButtonMDImage, "");
    EXPECT_EQ(settings.email.emailAddress, "tours@example.org");
    EXPECT_EQ(settings.email.fileName, "harbour.zip");
    EXPECT_EQ(settings.email.host, "smtp.example.org");
    // Ports are held as text, so the comparison is with strings and not with numbers.
    EXPECT_EQ(settings.email.port, "25");
    EXPECT_EQ(settings.email.userId, "mailer");
    EXPECT_EQ(settings.email.userName, "Tour Desk");
    EXPECT_EQ(settings.ftp.directory, "/www/tours");
    EXPECT_EQ(settings.ftp.fileName, "harbour.html");
    EXPECT_EQ(settings.ftp.host, "ftp.example.org");
    EXPECT_EQ(settings.ftp.port, "21");
    EXPECT_EQ(settings.ftp.proxyHost, "proxy.example.org");
    EXPECT_EQ(settings.ftp.proxyPort, "8080");
    EXPECT_EQ(settings.ftp.userId, "uploader");
    EXPECT_TRUE(settings.ftp.useProxy);
    // The stored path is ..\out\harbour.html, so it resolves to a folder beside the project's own.
    EXPECT_EQ(settings.local.outputPath,
              platform::fs::Join(GetFolderPath(folder), "out\\harbour.html"));
}

TEST_F(ProjectReader, PasswordsProtectedAndOlderClearOnesOpenWithoutNotice) {
    LoadProject();
    const CPublishSettings& settings = target.project.GetPublishSettings();
    // This password was protected with the fixture's key when the file was written, while the
    // e-mail password stands in the file as plain text. Both have to give their clear text, and
    // neither may raise a finding.
    EXPECT_EQ(settings.ftp.password.Clear(), kFtpPassword);
    EXPECT_EQ(settings.email.password.Clear(), kEmailPassword);
    EXPECT_FALSE(target.document.GetFindings().unrecoverablePassword);
    EXPECT_TRUE(target.document.GetFindings().notices.empty());
}

TEST_F(ProjectReader, PasswordsOfAnotherKeyStayAsReadWithOneNoticePerLoad) {
    // A second store with its own key file stands for a project written under another key, whose
    // passwords this test's store cannot open.
    SecretStore other(File("other-key"));
    const std::string theirs = other.Protect("theirs");
    const std::string alsoTheirs = other.Protect("also theirs");
    const std::string path = WriteProject();
    std::string text = platform::fs::ReadTextFile(path).value_or("");
    // The text to search for is protected anew here, so this step needs Protect to give the same
    // output for the same key and password. If it did not, Apply would not find the text and would
    // fail the test.
    text = projectiotest::Apply(text, {store.Protect(kFtpPassword), theirs});
    text = projectiotest::Apply(
        text, {"<Password>" + std::string(kEmailPassword), "<Password>" + alsoTheirs});
    platform::fs::WriteFileAtomic(path, text);

    // The second pass loads into the same target, so findings kept from the first pass would show
    // up as a second notice.
    for (int load = 0; load < 2; ++load) {
        Load(target, path);
        const CPublishSettings& settings = target.project.GetPublishSettings();
        EXPECT_TRUE(settings.ftp.password.IsUnrecoverable());
        EXPECT_EQ(settings.ftp.password.Clear(), "");
        // Although Clear is empty, the stored text comes back exactly as it was read. Without
        // that, the password would be lost even to those who have its key.
        EXPECT_EQ(settings.ftp.password.Stored(store), theirs);
        EXPECT_EQ(settings.email.password.Stored(store), alsoTheirs);
        EXPECT_TRUE(target.document.GetFindings().unrecoverablePassword);
        // Two passwords cannot be opened, yet one notice is expected: it is given per load and not
        // per password.
        const std::vector<CFileNotice> once = {{res::kStrPasswordUnrecoverable, ""}};
        EXPECT_EQ(target.document.GetFindings().notices, once);
    }
}

TEST_F(ProjectReader, NumbersRestartWithEveryLoad) {
    // The same target is loaded twice. If the counters ran on, the first image hotspot would no
    // longer be number 1 in the second pass.
    for (int load = 0; load < 2; ++load) {
        LoadProject();
        const CProject::SceneArray& scenes = target.project.GetScenes();
        // Image hotspots count across the scenes, in file order.
        EXPECT_EQ(scenes[0]->GetHotspots().GetAt(0)->GetDisplayName(),
                  Numbered(res::kStrImageHotspotName, 1));
        // The hall's image hotspot took number 1, so the garden's goes on with 2 and does not
        // start again.
        EXPECT_EQ(scenes[1]->GetHotspots().GetAt(0)->GetDisplayName(),
                  Numbered(res::kStrImageHotspotName, 2));
        // Tour hotspots have their own count: the hall's fourth hotspot is number 1, and the
        // garden's second and third are numbers 2 and 3.
        EXPECT_EQ(scenes[1]->GetHotspots().GetAt(2)->GetDisplayName(),
                  Numbered(res::kStrTourHotspotName, 3));
        // The map's image hotspots count apart from the scenes'.
        EXPECT_EQ(target.project.GetMapItems().GetAt(0)->GetDisplayName(),
                  Numbered(res::kStrImageHotspotName, 1));
    }
}

// A scene that cannot be read fails the load in the scene loader's turn: after a skin that
// loads, with the scenes before it kept; never before a skin that fails or a file that does
// not parse, which leave the scenes untouched.
struct FaultOrderCase {
    // Becomes the end of the test's name, so it has to be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    std::vector<Edit> edits;
    const char* fault;  // a piece of the exception's text
    const char* title;  // the skin's title after the load
    std::vector<std::string> scenes;
};

// Adds GetParam to the file-writing fixture, so that the rows of the table run through the same
// Load as the plain tests.
class SceneFaults : public ProjectReader, public ::testing::WithParamInterface<FaultOrderCase> {};

TEST_P(SceneFaults, ComeInTheLoadersOrder) {
    const FaultOrderCase& c = GetParam();
    // Marks the state before the load: a title that is still this one shows that the skin was not
    // taken over.
    target.windowControl.SetTitle("before");
    // The row is const, so its edits are copied. The broken scene goes in front of them, which
    // means each row has that fault and adds at most one that competes with it.
    std::vector<Edit> edits = c.edits;
    // The garden, second of the two scenes, loses a required value.
    edits.insert(edits.begin(), Edit{"<SceneSound></SceneSound>", ""});
    const std::string path = WriteProject(edits);
    // A try block is used in place of EXPECT_THROW because the message and the state left behind
    // are both checked. An exception of another type passes through and fails the test.
    try {
        Load(target, path);
        ADD_FAILURE() << "loaded";
    } catch (const platform::xml::CXmlException& e) {
        EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
    // Two of the rows expect the same message, so the title and the list of scenes are what tell
    // which loader stopped.
    EXPECT_EQ(target.windowControl.GetTitle(), c.title);
    // Names are collected first so that a single comparison covers count, order and content. The
    // garden must be absent altogether, not present with half its values.
    std::vector<std::string> names;
    for (const auto& scene : target.project.GetScenes()) names.push_back(scene->GetName());
    EXPECT_EQ(names, c.scenes);
}

// The first row has just the broken scene, so the skin loads and the hall is kept. The other two
// add a fault that comes up earlier, and there the old title and an empty scene list remain.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneFaults,
    ::testing::Values(
        FaultOrderCase{"scene_after_the_skin", {}, "Not found", "Harbour tour", {"Hall"}},
        FaultOrderCase{"file_that_does_not_parse_first",
                       {{"</VirtualTour>", "</VirtualTur>"}},
                       "mismatched tag",
                       "before",
                       {}},
        FaultOrderCase{
            "skin_first", {{"<Title>Harbour tour</Title>", ""}}, "Not found", "before", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether what the load made of a value is also what a saved copy reads back as.
enum class Resave {
    Same,
    // The load's own effect that the saved file cannot show; the row says why.
    LoadOnly,
};

// One change to the fixture and what the load makes of it.
struct SemanticsCase {
    // The check gets its target as an argument, so one function can look at the project as loaded
    // and at the copy that was saved and reopened. A row that does not set resave has both
    // checked.
    const char* name;
    std::vector<Edit> edits;
    std::function<void(LoadTarget&)> check;
    Resave resave = Resave::Same;
};

// GoogleTest picks this up to print the parameter. Without it a failure would show the raw bytes
// of the struct.
void PrintTo(const SemanticsCase& c, std::ostream* os) { *os << c.name; }

class LoaderSemantics : public ProjectReader, public ::testing::WithParamInterface<SemanticsCase> {
protected:
    // The skin controls' exports ask them.
    modeltest::FakeElementServices services;
    // Declared after the services it refers to: members are built in this order and destroyed in
    // reverse, so the services exist for as long as they are installed.
    ScopedElementServices installed{services};
};

// An ASSERT that fails inside a row's check leaves that function and not the test, so the second
// check can still run after the first has failed.
TEST_P(LoaderSemantics, HoldsTheValueAsTheFormatMeansIt) {
    const SemanticsCase& c = GetParam();
    LoadProject(c.edits);
    {
        // The block ends the trace, so failures further down are not labelled as belonging to the
        // first load.
        SCOPED_TRACE("as loaded");
        c.check(target);
    }
    if (c.resave == Resave::LoadOnly) return;
    // The project saved and opened again holds the value the same way: nothing grows, comes
    // back or changes kind on the way through a file of our own.
    projectio::SaveProjectFile(File("resaved.vtp"), target.document, RecentList::Leave,
                               projectio::OutputPath::Write, store);
    // A fresh target, so that a value can come from the saved file and not from what the first
    // load left behind.
    LoadTarget again;
    Load(again, File("resaved.vtp"));
    SCOPED_TRACE("after a re-save");
    c.check(again);
}

// These helpers index without a check and count on the sample's scenes and frames being there. A
// row that empties the scene set must not call them.
const CScene& Hall(LoadTarget& t) { return *t.project.GetScenes()[0]; }
const CScene& Garden(LoadTarget& t) { return *t.project.GetScenes()[1]; }
// The frames of the slide show come first in the list, two of them, so index 2 is the garden
// walk's frame.
const CFrameFigure& WalkFrame(LoadTarget& t) { return *Frames(t.project)[2]; }
const CFrameFigure& FirstFrame(LoadTarget& t) { return *Frames(t.project)[0]; }
std::string TourPathOf(const CFigureList& list, int index) {
    return At<CSceneTourHotspot>(list, index).GetTourPath();
}

// A skin button of the kind as an older version stored it, without the speed and the five
// movies that came later, unless the tail gives them.
std::string ButtonElement(int kind, const std::string& tail = "") {
    // The kind goes into ButtonAction, and the tail lands right before the closing tag. With no
    // tail the speed and the movies are absent, and the reader has to fill in defaults.
    return "<SkinElement><ButtonSet><Text>Play</Text><Position><X>10</X><Y>10</Y></Position>"
           "<Size><Width>50</Width><Height>20</Height></Size><Hint>Hint from the file</Hint>"
           "<HintColor><Red>255</Red><Green>255</Green><Blue>225</Blue></HintColor>"
           "<TextFont><Name>Arial</Name><Size>100</Size><Bold>false</Bold><Italic>false</Italic>"
           "</TextFont><Color><Red>0</Red><Green>0</Green><Blue>0</Blue></Color>"
           "<Image>_defaultvalue_</Image><MOImage>_defaultvalue_</MOImage>"
           "<MDImage>_defaultvalue_</MDImage><HelpFile>_defaultvalue_</HelpFile><Href/>"
           "<Target>_blank</Target><TourPath>_slideshow_</TourPath><LinkImage/><ButtonAction>" +
           std::to_string(kind) +
           "</ButtonAction><TextAlign>6</TextAlign><ButtonEffect>true</ButtonEffect>" + tail +
           "</ButtonSet></SkinElement>";
}
// The values differ from what the reader puts in by itself, such as a speed of 35 against 20, so a
// check can tell a value that was read from a default.
const char kLaterButtonMembers[] =
    "<Speed>35</Speed><TextMovie>Movie from the file</TextMovie>"
    "<HintMovie>Hint movie from the file</HintMovie><ImageMovie>_defaultvalue_</ImageMovie>"
    "<MOImageMovie>_defaultvalue_</MOImageMovie><MDImageMovie>_defaultvalue_</MDImageMovie>";
const char kViewerElement[] =
    "<SkinElement><Viewer><Position><X>0</X><Y>40</Y></Position><Size><Width>320</Width>"
    "<Height>240</Height></Size><BackColor><Red>0</Red><Green>0</Green><Blue>0</Blue>"
    "</BackColor><MaskImage>_defaultvalue_</MaskImage></Viewer></SkinElement>";
// Skin elements after the fixture's window.
Edit AddToSkin(const std::string& elements) {
    // The line break and the tab belong to the search text, so they must match the sample file
    // exactly. Together with the closing Skin tag they make the insertion land behind the last
    // skin element.
    return {"</SkinElement>\n\t</Skin>", "</SkinElement>" + elements + "\n\t</Skin>"};
}
// The window from the sample file is not part of this list, so the first element a row adds to the
// skin is found at index 0.
const CButtonControl& FirstButton(LoadTarget& t) {
    return At<CButtonControl>(t.project.GetSkinControls(), 0);
}

// Rows without edits check values that the sample file already holds. They are here to have those
// values go through a save and a second load as well.
INSTANTIATE_TEST_SUITE_P(
    Table, LoaderSemantics,
    ::testing::Values(
        SemanticsCase{"hotspot_at_0_0_lies_at_1_1",
                      {},
                      [](LoadTarget& t) {
                          // The check runs again on the saved copy, so a hotspot moved from 0 to 1
                          // must stay at 1 and not shift once more.
                          const CFigure& hotspot = *Hall(t).GetHotspots().GetAt(0);
                          EXPECT_EQ(hotspot.GetLeft(), 1);
                          EXPECT_EQ(hotspot.GetTop(), 1);
                      }},
        SemanticsCase{"pan_and_tilt_truncate_toward_zero",
                      {},
                      [](LoadTarget& t) {
                          // The file holds 10.9 and -10.9. Cutting off the fraction gives 10 and
                          // -10, where rounding down would give -11 for the tilt.
                          EXPECT_EQ(WalkFrame(t).GetPan(), 10.0f);
                          EXPECT_EQ(WalkFrame(t).GetTilt(), -10.0f);
                      }},
        SemanticsCase{"view_beyond_int_saturates",
                      {{"<Pan>10.9</Pan>", "<Pan>1E+30</Pan>"},
                       {"<Tilt>-10.9</Tilt>", "<Tilt>-1E+30</Tilt>"}},
                      [](LoadTarget& t) {
                          // A float cannot hold 2147483647, so the cast rounds it to 2147483648.
                          // The loaded value is a float too and is rounded the same way, which
                          // lets the exact comparison hold.
                          EXPECT_EQ(WalkFrame(t).GetPan(), static_cast<float>(INT_MAX));
                          EXPECT_EQ(WalkFrame(t).GetTilt(), static_cast<float>(INT_MIN));
                      },
                      // Six significant digits are written: the bound itself is not.
                      Resave::LoadOnly},
        SemanticsCase{"time_0_reads_as_1",
                      {{"<Time>1</Time>", "<Time>0</Time>"}},
                      [](LoadTarget& t) { EXPECT_EQ(FirstFrame(t).GetLeft(), 0); }},
        SemanticsCase{"negative_time_reads_as_1",
                      {{"<Time>1</Time>", "<Time>-2147483648</Time>"}},
                      [](LoadTarget& t) { EXPECT_EQ(FirstFrame(t).GetLeft(), 0); }},
        SemanticsCase{"time_beyond_the_grid_saturates",
                      {{"<Time>1</Time>", "<Time>2147483647</Time>"}},
                      [](LoadTarget& t) { EXPECT_EQ(FirstFrame(t).GetLeft(), INT_MAX); },
                      // The saturated edge is written as the column it lies in.
                      Resave::LoadOnly},
        SemanticsCase{"line_feed_becomes_cr_lf",
                      {},
                      [](LoadTarget& t) {
                          EXPECT_EQ(Hall(t).GetDescription(), "First line\r\nsecond line");
                      }},
        SemanticsCase{"stored_cr_lf_does_not_grow",
                      {{"First line\nsecond line", "First line&#13;\nsecond line"}},
                      [](LoadTarget& t) {
                          // The carriage return is written as a character reference because an XML
                          // parser turns a plain CR LF into a single line feed. Putting a CR
                          // before each line feed without looking would give CR CR LF here.
                          EXPECT_EQ(Hall(t).GetDescription(), "First line\r\nsecond line");
                      }},
        SemanticsCase{"lone_cr_stays",
                      {{"<SceneDescription>No breaks", "<SceneDescription>No&#13;breaks"}},
                      [](LoadTarget& t) { EXPECT_EQ(Garden(t).GetDescription(), "No\rbreaks"); }},
        SemanticsCase{"no_viewer_option_gives_0_and_speed_20",
                      {},
                      [](LoadTarget& t) {
                          // The garden leaves out what the hall states, so these are the defaults
                          // and not values from the file.
                          EXPECT_EQ(Garden(t).GetViewerOption(), 0);
                          EXPECT_EQ(Garden(t).GetSpeed(), 20);
                      }},
        SemanticsCase{"viewer_option_is_a_byte",
                      {{"<ViewerOption>1</ViewerOption>", "<ViewerOption>256</ViewerOption>"}},
                      [](LoadTarget& t) { EXPECT_EQ(Hall(t).GetViewerOption(), 0); }},
        SemanticsCase{"old_slideshow_name_and_other_case",
                      {},
                      [](LoadTarget& t) {
                          const CFigureList& garden = Garden(t).GetHotspots();
                          EXPECT_EQ(TourPathOf(garden, 1), Text(res::kStrSlideshowPathName));
                          // The old name is matched with its case: this spelling counts as an
                          // ordinary path name and comes back as it was stored.
                          EXPECT_EQ(TourPathOf(garden, 2), "SLIDESHOW");
                      }},
        SemanticsCase{"old_slideshow_path_name",
                      {{"<PathName>_slideshow_</PathName>", "<PathName>SlideShow</PathName>"},
                       {"<DefaultPath>Garden walk", "<DefaultPath>SlideShow"}},
                      [](LoadTarget& t) {
                          // Both the path and the DefaultPath carry the old name. They have to be
                          // brought to the same localized name, or the row would not be found as
                          // the default.
                          const auto& row = At<CPathIconElement>(t.project.GetPaths(), 0);
                          EXPECT_EQ(row.GetName(), Text(res::kStrSlideshowPathName));
                          EXPECT_EQ(t.document.GetSlideshowPath(), &row);
                          EXPECT_TRUE(row.IsDefault());
                          EXPECT_TRUE(row.IsLocked());
                      }},
        SemanticsCase{"slideshow_in_other_case_is_an_ordinary_path",
                      {{"<PathName>_slideshow_</PathName>", "<PathName>_SlideShow_</PathName>"}},
                      [](LoadTarget& t) {
                          // The file has no slide show, so the load puts a new one above it.
                          const auto& created = At<CPathIconElement>(t.project.GetPaths(), 0);
                          EXPECT_EQ(created.GetName(), Text(res::kStrSlideshowPathName));
                          EXPECT_EQ(t.document.GetSlideshowPath(), &created);
                          // The path from the file stands one row lower than it was stored,
                          // because the new slide show took row 0.
                          EXPECT_EQ(At<CPathIconElement>(t.project.GetPaths(), 1).GetName(),
                                    "_SlideShow_");
                      }},
        SemanticsCase{"default_path_naming_no_path",
                      {{"<DefaultPath>Garden walk", "<DefaultPath>Nowhere"}},
                      [](LoadTarget& t) {
                          // The sample has a slide show, so none is created and no row gets the
                          // mark. Where the load has to create one and finds no default, the new
                          // row becomes the default, as the slide-show table below expects.
                          const CFigureList& paths = t.project.GetPaths();
                          for (int i = 0; i < paths.GetCount(); ++i)
                              EXPECT_FALSE(At<CPathIconElement>(paths, i).IsDefault());
                      },
                      // Without a default path a project saves the slide show as its default.
                      Resave::LoadOnly},
        SemanticsCase{"compass_without_its_initial_angle",
                      {{"<CompassInitialAngle>30</CompassInitialAngle>", ""}},
                      [](LoadTarget& t) {
                          // A missing angle reads as 0 and does not fail the load. The other angle
                          // is checked too, to show that it is not affected.
                          const auto& compass = At<CCompass>(t.project.GetMapItems(), 4);
                          EXPECT_EQ(compass.GetCompassInitialAngle(), 0);
                          EXPECT_EQ(compass.GetInitialAngle(), -45);
                      }},
        SemanticsCase{"element_without_a_kind_adds_nothing",
                      {{"<SceneHotspotElement>\n\t\t\t\t\t<SoundHotspot>",
                        "<SceneHotspotElement></SceneHotspotElement>"
                        "<SceneHotspotElement><SoundHotspot>"}},
                      [](LoadTarget& t) { EXPECT_EQ(Hall(t).GetHotspots().GetCount(), 4); }},
        SemanticsCase{"element_with_two_kinds_keeps_the_last",
                      {{"</ImageHotspot>\n\t\t\t\t</SceneHotspotElement>",
                        "</ImageHotspot><UrlHotspot><Hotspot><Position><X>9</X><Y>9</Y>"
                        "</Position><Size><Height>22</Height><Width>22</Width></Size><Color>"
                        "<Red>0</Red><Green>0</Green><Blue>0</Blue></Color><Hint/><HintColor>"
                        "<Red>0</Red><Green>0</Green><Blue>0</Blue></HintColor><Image/>"
                        "<MOImage/><MDImage/><Visible>true</Visible></Hotspot>"
                        "<Href>http://example.org/two</Href><Target>0</Target></UrlHotspot>"
                        "</SceneHotspotElement>"}},
                      [](LoadTarget& t) {
                          const CFigureList& hall = Hall(t).GetHotspots();
                          // The element with two kinds still counts as one, so the number of
                          // hotspots stays at 4.
                          ASSERT_EQ(hall.GetCount(), 4);
                          EXPECT_EQ(At<CSceneUrlHotspot>(hall, 0).GetHref(),
                                    "http://example.org/two");
                          // The image hotspot built first kept its number.
                          EXPECT_EQ(Garden(t).GetHotspots().GetAt(0)->GetDisplayName(),
                                    Numbered(res::kStrImageHotspotName, 2));
                      },
                      // The discarded figure is not saved, and neither is the number it took.
                      Resave::LoadOnly},
        SemanticsCase{
            "empty_output_path_stays_empty",
            {{"<OutputPath>..\\out\\harbour.html</OutputPath>", "<OutputPath/>"}},
            [](LoadTarget& t) { EXPECT_EQ(t.project.GetPublishSettings().local.outputPath, ""); }},
        SemanticsCase{"empty_scene_set",
                      {{"<SceneSet>", "<SceneSet/><Unread>"}, {"</SceneSet>", "</Unread>"}},
                      [](LoadTarget& t) { EXPECT_TRUE(t.project.GetScenes().empty()); }},
        SemanticsCase{"path_without_frames",
                      {},
                      [](LoadTarget& t) {
                          // The sample's third path has no frames, so none may lie in row 2, whose
                          // top is twice the row height.
                          for (const CFrameFigure* frame : Frames(t.project))
                              EXPECT_NE(frame->GetTop(), 2 * g_RowHeight);
                      }},
        SemanticsCase{"hotspots_number_across_scenes_and_the_map_apart",
                      {},
                      [](LoadTarget& t) {
                          EXPECT_EQ(Hall(t).GetHotspots().GetAt(0)->GetDisplayName(),
                                    Numbered(res::kStrImageHotspotName, 1));
                          EXPECT_EQ(Garden(t).GetHotspots().GetAt(0)->GetDisplayName(),
                                    Numbered(res::kStrImageHotspotName, 2));
                          EXPECT_EQ(t.project.GetMapItems().GetAt(0)->GetDisplayName(),
                                    Numbered(res::kStrImageHotspotName, 1));
                      }},
        SemanticsCase{"kind_16_button_becomes_the_two_state_tour_button",
                      {AddToSkin(ButtonElement(16, kLaterButtonMembers))},
                      [](LoadTarget& t) {
                          // The change covers more than the kind: the hint becomes the localized
                          // one and the text movie is emptied, while the text, the hint movie and
                          // the speed stay as stored. After the re-save the same values are
                          // expected again.
                          const CButtonControl& button = FirstButton(t);
                          EXPECT_EQ(button.GetKind(), CButtonControl::kTwoStateKind);
                          EXPECT_EQ(button.GetNumber(), 1);
                          EXPECT_EQ(button.GetText(), "Play");
                          EXPECT_EQ(button.GetHint(), Text(res::kStrButtonKindPlayTour));
                          EXPECT_EQ(button.GetTextMovie(), "");
                          EXPECT_EQ(button.GetHintMovie(), "Hint movie from the file");
                          EXPECT_EQ(button.GetSpeed(), 35);
                      }},
        SemanticsCase{"other_kinds_stay_as_stored",
                      {AddToSkin(ButtonElement(17, kLaterButtonMembers))},
                      [](LoadTarget& t) {
                          // Has the same members as the row above and differs in its kind, so the
                          // replaced hint and the emptied movie are shown to belong to kind 16.
                          const CButtonControl& button = FirstButton(t);
                          EXPECT_EQ(button.GetKind(), 17);
                          EXPECT_EQ(button.GetHint(), "Hint from the file");
                          EXPECT_EQ(button.GetTextMovie(), "Movie from the file");
                      }},
        SemanticsCase{"button_without_later_members_takes_their_defaults",
                      {AddToSkin(ButtonElement(3) + ButtonElement(3))},
                      [](LoadTarget& t) {
                          // Two equal buttons are added and the second is checked, because its
                          // number 2 shows that the default caption uses the button's own number
                          // and not a fixed one.
                          const CButtonControl& second =
                              At<CButtonControl>(t.project.GetSkinControls(), 1);
                          EXPECT_EQ(second.GetNumber(), 2);
                          EXPECT_EQ(second.GetSpeed(), 20);
                          // This default needs the button's number, so the number has to be known
                          // before the missing movie is filled in. The hint movie's default is the
                          // same text without a number.
                          EXPECT_EQ(second.GetTextMovie(), Numbered(res::kStrButtonCaption, 2));
                          EXPECT_EQ(second.GetHintMovie(), Text(res::kStrButtonCaption));
                          EXPECT_EQ(second.GetImageMovie(), Text(res::kStrDefaultImage));
                          EXPECT_EQ(second.GetMOImageMovie(), Text(res::kStrDefaultImage));
                          EXPECT_EQ(second.GetMDImageMovie(), Text(res::kStrDefaultImage));
                          // The element stores _slideshow_, which is replaced by the localized
                          // name for buttons just as it is for hotspots.
                          EXPECT_EQ(second.GetTourPath(), Text(res::kStrSlideshowPathName));
                      }},
        SemanticsCase{"one_per_skin_flags_are_those_of_the_controls_read",
                      {AddToSkin(ButtonElement(3) + kViewerElement)},
                      [](LoadTarget& t) {
                          // The whole set is compared, so the button next to the viewer must not
                          // add a flag of its own.
                          CUniqueControlSet viewer;
                          viewer.Add(UniqueControl::Viewer);
                          EXPECT_EQ(t.document.GetFindings().uniqueControls, viewer);
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// Where a file keeps its slide show, and what the load makes of it: the paths as stored, and the
// rows expected in row order.
struct SlideshowCase {
    const char* name;
    // The Path elements and the DefaultPath of the file's TourPathSet; "{path}" stands for the
    // new-path name prefix.
    std::string pathSet;
    // What one row must look like after the load. Its place in the list gives the expected top
    // edge.
    struct Row {
        // "{slideshow}" is the localized slide-show name, "{path}" as above.
        std::string name;
        bool isDefault;
        // Times as the file stores them, counted from 1. ExpectRows works out both the left edge
        // and the scene's file name from them.
        std::vector<int> frameTimes;
    };
    // A slide show that the load creates is listed too, so there can be one row more than the file
    // has paths.
    std::vector<Row> rows;
};

void PrintTo(const SlideshowCase& c, std::ostream* os) { *os << c.name; }

// Used on the XML and on the expected names alike, so a token means the same text on both sides.
// The text goes into the XML as it is, so it must hold no characters that XML would need escaped.
std::string Expand(std::string text) {
    for (const auto& [token, id] :
         {std::pair{std::string("{slideshow}"), res::kStrSlideshowPathName},
          std::pair{std::string("{path}"), res::kStrPathNamePrefix}}) {
        // The search starts again from the front after each replacement until the token is gone.
        // It would not end if the localized text contained the token itself.
        for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token))
            text.replace(at, token.size(), Text(id));
    }
    return text;
}

// A stored path with a frame at each of the times (the scene is the time's, so frames can be
// told apart after a move).
std::string PathXml(const std::string& name, const std::vector<int>& times,
                    const std::string& defaultText = "") {
    // The default text is added behind the closing Path tag, so a DefaultPath passed with the last
    // path becomes its sibling within the set.
    std::string xml = "<Path><PathName>" + name +
                      "</PathName><Sound/><AutoPlay>true</AutoPlay>"
                      "<Loop>false</Loop>";
    for (int time : times) {
        xml += "<FrameSet><Time>" + std::to_string(time) +
               "</Time><Pan>0</Pan><Tilt>0</Tilt><Fov>90</Fov><Direction>true</Direction>"
               "<FileName>D:\\scenes\\" +
               std::to_string(time) + ".jpg</FileName></FrameSet>";
    }
    return xml + "</Path>" + defaultText;
}

std::string DefaultXml(const std::string& name) {
    // The name need not belong to a path in the file: the table also uses one that matches
    // nothing.
    return "<DefaultPath>" + name + "</DefaultPath>";
}

class SlideshowRow : public ProjectReader, public ::testing::WithParamInterface<SlideshowCase> {
protected:
    // The fixture project with its TourPathSet replaced.
    std::string WriteWithPaths(const std::string& pathSet) {
        // Starts from the complete sample, so the rest of what the loader requires is present and
        // just the paths differ.
        const std::string path = WriteProject();
        std::string text = platform::fs::ReadTextFile(path).value_or("");
        const std::size_t begin = text.find("<TourPathSet>");
        const std::string close = "</TourPathSet>";
        const std::size_t end = text.find(close);
        EXPECT_NE(begin, std::string::npos);
        EXPECT_NE(end, std::string::npos);
        // The length runs from the opening tag through the closing one: with begin at 100, end at
        // 250 and 14 characters of closing tag, 164 characters are replaced. A missing tag has
        // been reported above by then.
        text.replace(begin, end + close.size() - begin, "<TourPathSet>" + Expand(pathSet) + close);
        platform::fs::WriteFileAtomic(path, text);
        return path;
    }

    // Returns void so that ASSERT can be used. A failed ASSERT leaves this function, and the
    // calling test goes on.
    void ExpectRows(LoadTarget& t, const std::vector<SlideshowCase::Row>& rows) {
        const CFigureList& paths = t.project.GetPaths();
        ASSERT_EQ(paths.GetCount(), static_cast<int>(rows.size()));
        ASSERT_NE(t.document.GetSlideshowPath(), nullptr);
        // Wherever the file kept the slide show, the document's pointer and row 0 must be the same
        // object.
        EXPECT_EQ(t.document.GetSlideshowPath(), paths.GetAt(0));
        EXPECT_TRUE(dynamic_cast<CTimeMarker*>(t.project.GetFrames().GetAt(0)));
        std::vector<CFrameFigure*> frames = Frames(t.project);
        // Runs on across the rows: with times {1, 6}, {5} and {} the rows use frames 0 and 1, then
        // frame 2, then none, and it ends at 3.
        std::size_t next = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            const auto& row = At<CPathIconElement>(paths, static_cast<int>(i));
            const int top = static_cast<int>(i) * g_RowHeight;
            EXPECT_EQ(row.GetName(), Expand(rows[i].name));
            EXPECT_EQ(row.IsDefault(), rows[i].isDefault);
            EXPECT_TRUE(row.IsLocked());
            EXPECT_EQ(row.GetTop(), top);
            EXPECT_EQ(row.GetLeft(), 0);
            // Compared with the document's own width, since the first target and the reopened one
            // each have a document of their own.
            EXPECT_EQ(row.GetWidth(), t.document.GetPathRowWidth());
            EXPECT_EQ(row.GetHeight(), g_RowHeight);
            // The frame list holds each row's frames together, in row order.
            for (int time : rows[i].frameTimes) {
                // Fatal, because the next line indexes the vector and a missing frame would send
                // it past the end.
                ASSERT_LT(next, frames.size());
                const CFrameFigure& frame = *frames[next++];
                EXPECT_EQ(frame.GetTop(), top);
                // Time 6 lies five steps in. The scene's name carries the time as well, so a frame
                // that was moved with the wrong content is noticed.
                EXPECT_EQ(frame.GetLeft(), (time - 1) * g_TimeStep);
                EXPECT_EQ(frame.GetSceneFile(), "D:\\scenes\\" + std::to_string(time) + ".jpg");
            }
        }
        // Frames left over here belong to no expected row, for instance copies left behind when a
        // path moved.
        EXPECT_EQ(next, frames.size());
    }
};

// The same rows are expected before and after the save. A path that was created, moved or renamed
// by the first load must therefore not be changed again by the second.
TEST_P(SlideshowRow, EndsInRowZeroOnceAndComesBackThereFromASavedCopy) {
    const SlideshowCase& c = GetParam();
    Load(target, WriteWithPaths(c.pathSet));
    {
        SCOPED_TRACE("as loaded");
        ExpectRows(target, c.rows);
    }
    projectio::SaveProjectFile(File("resaved.vtp"), target.document, RecentList::Leave,
                               projectio::OutputPath::Write, store);
    const std::string saved = platform::fs::ReadTextFile(File("resaved.vtp")).value_or("");
    // One slide show is saved, first.
    const std::size_t first = saved.find("<PathName>");
    // Comparing positions shows that the first path name in the file is the slide show's, and the
    // next check looks for a second one behind it.
    EXPECT_EQ(saved.find("<PathName>_slideshow_</PathName>"), first);
    EXPECT_EQ(saved.find("<PathName>_slideshow_</PathName>", first + 1), std::string::npos);
    LoadTarget again;
    Load(again, File("resaved.vtp"));
    SCOPED_TRACE("after a re-save");
    ExpectRows(again, c.rows);
}

// When the slide show moves up from the third place, Walk and Quay keep their order, and the frame
// list then holds times 1, 6, 5, 3. In the doubled row the two extra slide shows become numbers 4
// and 5, following the 3 that the file already has.
INSTANTIATE_TEST_SUITE_P(
    Table, SlideshowRow,
    ::testing::Values(
        SlideshowCase{"in_row_0",
                      PathXml("_slideshow_", {1, 6}) + PathXml("Walk", {5}) +
                          PathXml("Quay", {}, DefaultXml("Walk")),
                      {{"{slideshow}", false, {1, 6}}, {"Walk", true, {5}}, {"Quay", false, {}}}},
        SlideshowCase{"in_row_2_moves_up_with_its_frames",
                      PathXml("Walk", {5}) + PathXml("Quay", {3}) +
                          PathXml("_slideshow_", {1, 6}, DefaultXml("_slideshow_")),
                      {{"{slideshow}", true, {1, 6}}, {"Walk", false, {5}}, {"Quay", false, {3}}}},
        SlideshowCase{"missing_with_a_loaded_default",
                      PathXml("Walk", {5}) + PathXml("Quay", {3}, DefaultXml("Quay")),
                      {{"{slideshow}", false, {}}, {"Walk", false, {5}}, {"Quay", true, {3}}}},
        SlideshowCase{"missing_without_a_loaded_default",
                      PathXml("Walk", {2, 5}, DefaultXml("Nowhere")),
                      {{"{slideshow}", true, {}}, {"Walk", false, {2, 5}}}},
        SlideshowCase{"no_paths", "", {{"{slideshow}", true, {}}}},
        // The first in row order stays; the others, under either stored name, take the names
        // New Path would give them next, counted over every loaded row, and are no default.
        SlideshowCase{"doubled",
                      PathXml("Walk", {5}) + PathXml("_slideshow_", {2}) + PathXml("{path}3", {}) +
                          PathXml("SlideShow", {7}) +
                          PathXml("_slideshow_", {8}, DefaultXml("_slideshow_")),
                      {{"{slideshow}", true, {2}},
                       {"Walk", false, {5}},
                       {"{path}3", false, {}},
                       {"{path}4", false, {7}},
                       {"{path}5", false, {8}}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A frame at the last time a file can hold, on a path the load moves a row lower, at the
// widest scale: its left saturates, nothing in the placing overflows (the sanitizer build
// checks), and it stays in its path's row.
TEST_F(SlideshowRow, FrameAtTheLastTimeSaturatesAtEveryScale) {
    // Takes the scale when it is created and restores it in its destructor, so the globals are put
    // back even if an ASSERT returns early or a load throws.
    struct KeepScale {
        int step = g_TimeStep;
        int height = g_RowHeight;
        ~KeepScale() {
            g_TimeStep = step;
            g_RowHeight = height;
        }
    } keep;
    for (const int setting : {1, 4}) {
        SCOPED_TRACE("zoom " + std::to_string(setting));
        const tourpath::GridZoom zoom = tourpath::ApplyZoomSetting(setting);
        // The file has no slide show, so one is created in row 0 and Walk moves to row 1. The last
        // time comes first in the file, and the frames must keep that order and not be sorted.
        Load(target, WriteWithPaths(PathXml("Walk", {2147483647, 3}, DefaultXml("Walk"))));
        const std::vector<CFrameFigure*> frames = Frames(target.project);
        ASSERT_EQ(frames.size(), 2u);
        // The plain formula gives 2147483646 times the step, which does not fit an int for a step
        // above 1, so the edge stops at INT_MAX.
        EXPECT_EQ(frames[0]->GetLeft(), INT_MAX);
        EXPECT_EQ(frames[0]->GetTop(), zoom.rowHeight);
        // An ordinary time on the same path is placed as usual: time 3 lies (3 - 1) = 2 steps in.
        EXPECT_EQ(frames[1]->GetLeft(), 2 * zoom.timeStep);
        EXPECT_EQ(At<CPathIconElement>(target.project.GetPaths(), 1).GetTop(), zoom.rowHeight);
    }
}

}  // namespace
