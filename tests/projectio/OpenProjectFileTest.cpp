/*
 * Checks that opening a project either replaces everything in the open document or changes
 * nothing. OpenProjectFile loads into a second document and swaps the contents once the load has
 * succeeded, so each test has a target with a project in it and a fresh document beside it. A
 * table of damaged files, with one Save As that can't be written, runs through a single test that
 * compares the kind of exception and then the target's content. A last test follows a successful
 * open and finds the old content in the fresh document.
 */
#include "projectio/ProjectFiles.h"

#include "model/hotspot/CCompass.h"
#include "model/hotspot/CSceneHotspot.h"
#include "model/tourpath/CPathIconElement.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/xml/Exceptions.h"
#include "resources/ResourceIds.h"
#include "tests/projectio/ProjectFixture.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using projectio::RecentList;
using projectiotest::Edit;
using projectiotest::LoadTarget;

// A project the target holds before a load that fails.
class FailedOpen : public projectiotest::ProjectFolder {
protected:
    // Fills the target with the complete sample project through scratch, which receives the
    // target's former content in the swap. The title is set after the load, so that it is a value
    // no project file supplied.
    void SetUp() override {
        projectio::OpenProjectFile(WriteProject({}, "before.vtp"), target.document,
                                   scratch.document, RecentList::Leave, {}, store);
        ASSERT_EQ(target.project.GetScenes().size(), 2u);
        target.windowControl.SetTitle("Kept title");
    }

    // Looks at each part a half-done load could have touched: scenes, paths, frames, links, map
    // items, a password, the map picture, the slide show and the window title. The counts are
    // those of the unedited sample project.
    void ExpectUnchanged() {
        CProject& project = target.project;
        ASSERT_EQ(project.GetScenes().size(), 2u);
        EXPECT_EQ(project.GetScenes()[0]->GetName(), "Hall");
        EXPECT_EQ(project.GetScenes()[0]->GetHotspots().GetCount(), 4);
        EXPECT_EQ(project.GetPaths().GetCount(), 3);
        EXPECT_EQ(project.GetFrames().GetCount(), 4);
        EXPECT_EQ(project.GetLinkMap().GetCount(), 2);
        EXPECT_EQ(project.GetMapItems().GetCount(), 6);
        EXPECT_EQ(project.GetPublishSettings().ftp.password.Clear(), kFtpPassword);
        EXPECT_EQ(target.document.GetMapImagePath(), File("map.png"));
        // Compares pointers: the document must still refer to the first path of this project's own
        // list.
        EXPECT_EQ(target.document.GetSlideshowPath(), project.GetPaths().GetAt(0));
        EXPECT_EQ(target.windowControl.GetTitle(), "Kept title");
        // The next figures number on from the open project's, which has two of each.
        CSceneImageHotspot hotspot;
        // A failed load creates figures too, and they must not use up numbers. With two in the
        // open project the next is 3; a higher number would mean that the discarded ones were
        // counted.
        hotspot.InitNew();
        EXPECT_EQ(hotspot.GetDisplayName(),
                  platform::resources::LoadString(res::kStrImageHotspotName) + "3");
        CCompass compass;
        compass.InitNew();
        EXPECT_EQ(compass.GetDisplayName(),
                  platform::resources::LoadString(res::kStrCompassName) + "3");
    }

    LoadTarget target;
    LoadTarget scratch;
};

// Which of the error triple's exceptions a load raises.
enum class Raised { Xml, Com, Other };

// Needed ahead of ErrorCase, whose function takes the fixture, while the fixture in turn has
// ErrorCase as its parameter type.
class LoadErrors;

// The path entry point a case runs on the open project.
enum class Command { Open, SaveAs };

// One row of the table. The file is written by a function because the rows are built before a test
// runs, when there is no folder yet. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct ErrorCase {
    const char* name;
    // Writes the file to open into the folder and returns its path (for Save As, the target).
    std::function<std::string(LoadErrors&)> write;
    Raised raised;
    // Defaults to Open, so that only the Save As row has to name its command.
    Command command = Command::Open;
};

// GoogleTest finds this by argument type, so it must stay in ErrorCase's namespace. Without it a
// failing row would be printed as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// The helpers are public, and File is made so, because the table's lambdas call them from outside
// the class.
class LoadErrors : public FailedOpen, public ::testing::WithParamInterface<ErrorCase> {
public:
    std::string Write(const std::vector<Edit>& edits = {}) { return WriteProject(edits); }
    std::string WriteText(const std::string& name, const std::string& text) {
        platform::fs::WriteFileAtomic(File(name), text);
        return File(name);
    }
    using ProjectFolder::File;
};

TEST_P(LoadErrors, RaiseTheTriplesExceptionAndLeaveTheProjectAsItWas) {
    const ErrorCase& c = GetParam();
    const std::string path = c.write(*this);
    LoadTarget fresh;
    // Starts as Other, which is also an expected result, so threw is kept apart to tell such an
    // exception from none at all.
    Raised raised = Raised::Other;
    bool threw = false;
    try {
        if (c.command == Command::SaveAs) {
            projectio::SaveProjectAs(path, target.document, RecentList::Leave,
                                     projectio::OutputPath::Write, store);
        } else {
            // The callback runs just before the swap, so reaching it means that the load was taken
            // for a success.
            projectio::OpenProjectFile(
                path, target.document, fresh.document, RecentList::Leave,
                [] { ADD_FAILURE() << "swapped after a failed load"; }, store);
        }
    } catch (const platform::xml::CXmlException&) {
        threw = true;
        raised = Raised::Xml;
    } catch (const platform::xml::CComError&) {
        threw = true;
        raised = Raised::Com;
    } catch (const std::exception&) {
        // Leaves raised at Other. This handler comes last because it would also catch the two
        // types above if they derive from std::exception.
        threw = true;
    }
    EXPECT_TRUE(threw);
    EXPECT_EQ(raised, c.raised);
    if (c.command == Command::SaveAs) {
        // A refused Save As must not leave a partial file under the new name.
        EXPECT_FALSE(platform::fs::FileExists(path));
    }
    ExpectUnchanged();
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoadErrors,
    ::testing::Values(
        ErrorCase{"broken_xml",
                  [](LoadErrors& t) {
                      return t.WriteText("broken.vtp", "<VirtualTour><SceneSet></VirtualTour>");
                  },
                  Raised::Xml},
        ErrorCase{"skin_file_as_project",
                  [](LoadErrors& t) {
                      // Well-formed XML that isn't a project, so the reader has to look at the
                      // content and not just at whether it parses.
                      return t.WriteText("skin.sk", projectiotest::ReadFixture("skin.sk"));
                  },
                  Raised::Xml},
        ErrorCase{"viewer_option_without_speed",
                  [](LoadErrors& t) {
                      // This row and those after it each take one required element out of an
                      // otherwise complete project, so the exception can be put down to that
                      // element.
                      return t.Write({{"<Speed>35</Speed>", ""}});
                  },
                  Raised::Xml},
        ErrorCase{"scene_without_its_sound",
                  [](LoadErrors& t) {
                      return t.Write({{"<SceneSound>..\\sounds\\hall.wav</SceneSound>", ""}});
                  },
                  Raised::Xml},
        ErrorCase{"paths_without_default_path",
                  [](LoadErrors& t) {
                      return t.Write({{"<DefaultPath>Garden walk</DefaultPath>", ""}});
                  },
                  Raised::Xml},
        ErrorCase{"frame_without_time",
                  [](LoadErrors& t) {
                      return t.Write({{"<Time>5</Time>", ""}});
                  },
                  Raised::Xml},
        ErrorCase{"map_without_picture_path",
                  [](LoadErrors& t) {
                      return t.Write({{"<FilePath>.\\map.png</FilePath>", ""}});
                  },
                  Raised::Xml},
        ErrorCase{"compass_without_brightness",
                  [](LoadErrors& t) {
                      return t.Write({{"<Brightness>70</Brightness>", ""}});
                  },
                  Raised::Xml},
        ErrorCase{"publish_options_without_ftp",
                  [](LoadErrors& t) {
                      std::string path = t.Write();
                      std::string text = platform::fs::ReadTextFile(path).value_or("");
                      const std::size_t from = text.find("<Ftp>");
                      // Adds 6, the length of the closing tag, so that the cut takes in the whole
                      // element. The block is cut by position, so its content need not be spelled
                      // out here.
                      const std::size_t to = text.find("</Ftp>") + 6;
                      text.erase(from, to - from);
                      return t.WriteText("noftp.vtp", text);
                  },
                  Raised::Xml},
        ErrorCase{"missing_file", [](LoadErrors& t) { return t.File("absent.vtp"); }, Raised::Xml},
        ErrorCase{"a_folder_as_file",
                  [](LoadErrors& t) {
                      // The path exists but can't be read as a file, and counts as an XML error
                      // like the missing file.
                      platform::fs::CreateFolder(t.File("folder.vtp"));
                      return t.File("folder.vtp");
                  },
                  Raised::Xml},
        // Saved into a folder that is a file: the write fails, and so does nothing else.
        ErrorCase{"unwritable",
                  [](LoadErrors& t) {
                      platform::fs::WriteFileAtomic(t.File("taken"), "a file");
                      return t.File("taken\\tour.vtp");
                  },
                  Raised::Other, Command::SaveAs}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FailedOpen, ASuccessfulOpenSwapsEverythingInAndHandsBackTheOldContent) {
    LoadTarget fresh;
    // The two edits change the first scene's name and the map picture, so that new and old content
    // can be told apart on both sides of the swap.
    const std::string path =
        WriteProject({{"<SceneName>Hall</SceneName>", "<SceneName>Lobby</SceneName>"},
                      {"<FilePath>.\\map.png</FilePath>", "<FilePath>.\\none.png</FilePath>"}},
                     "after.vtp");
    int swaps = 0;
    projectio::OpenProjectFile(
        path, target.document, fresh.document, RecentList::Leave,
        [&] {
            // Runs before the swap: the target still holds its project.
            EXPECT_EQ(target.project.GetScenes()[0]->GetName(), "Hall");
            ++swaps;
        },
        store);
    EXPECT_EQ(swaps, 1);
    EXPECT_EQ(target.project.GetScenes()[0]->GetName(), "Lobby");
    // The relative path in the file is resolved against the project's folder.
    EXPECT_EQ(target.document.GetMapImagePath(), File("none.png"));
    // The document points at a path that the project owns, so the pointer has to change along with
    // the list. Left behind, it would refer to an element of the old content and dangle once that
    // is freed.
    EXPECT_EQ(target.document.GetSlideshowPath(), target.project.GetPaths().GetAt(0));
    // The old content waits in the fresh document for its owner to free it.
    EXPECT_EQ(fresh.project.GetScenes()[0]->GetName(), "Hall");
    EXPECT_EQ(fresh.document.GetMapImagePath(), File("map.png"));
    // The same holds the other way round: the old slide-show pointer moved together with the old
    // paths.
    EXPECT_EQ(fresh.document.GetSlideshowPath(), fresh.project.GetPaths().GetAt(0));
}

}  // namespace
