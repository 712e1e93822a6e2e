/*
 * Exercises a project's life cycle: start dialog, open, save, save as, close prompt, skins and the
 * unsaved-changes test. Each Program builds a temporary folder, scripted message boxes, a fake
 * reader and writer with a small text format, and headless views, and hands them to one lifecycle
 * object. A test queues dialog answers and faults first, calls a command, then reads back the
 * project, the recorded boxes, the views' counters and the files on disk. The unsaved-changes test
 * works by writing copies, so the fake's save count and the exact bytes it writes matter to
 * several expectations.
 */
#include "app/CProjectLifecycle.h"

#include "app/CHeadlessProjectViews.h"
#include "core/CProgramSettings.h"
#include "core/FileHelpers.h"
#include "model/skin/CWindowControl.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/xml/Exceptions.h"
#include "project/CProject.h"
#include "project/CProjectDocument.h"
#include "projectio/ProjectFiles.h"
#include "resources/ResourceIds.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::ui::kIdCancel;
using platform::ui::kIdNo;
using platform::ui::kIdYes;
using projectio::OutputPath;
using projectio::RecentList;
using shell::StartChoice;

// The kind of exception selects the message box, and the command does too: on an open, Xml, Com
// and Other lead to EM054, EM055 and EM056, while opening a skin with Xml leads to EM051.
enum class Fault { None, Xml, Com, Other };

[[noreturn]] void Raise(Fault fault) {
    switch (fault) {
        case Fault::Xml:
            throw platform::xml::CXmlException("broken");
        case Fault::Com:
            throw platform::xml::CComError(platform::xml::CComError::kPointer);
        case Fault::Other:
        case Fault::None:
            break;
    }
    // Other and None leave the switch and arrive here, so every path throws, as [[noreturn]]
    // demands.
    throw projectio::ProjectFileError("unwritable");
}

// Project files in a small text form: "project", a line per scene image path, the skin window's
// title, the map picture, the output path when it is written, and a reference into the folder
// named after the file written, where the writer gathers the skin's files (as the real writer
// does). A "notice=" line is a notice of the load; noticeOnSave is left by every save. A fault
// makes one call throw: an open after it has filled part of its document, a save by its number.
class FakeProjectFiles final : public projectio::CProjectFiles {
public:
    // Lines it does not know, such as "project" and "skin=", are skipped. The skin reference
    // therefore counts when bytes are compared but leaves nothing in the document.
    void OpenProject(std::string_view path, CProjectDocument& fresh, RecentList) override {
        CProject& project = fresh.GetProject();
        const auto text = platform::fs::ReadTextFile(path);
        if (!text) Raise(Fault::Other);
        std::istringstream lines(*text);
        std::string line;
        while (std::getline(lines, line)) {
            // Searching backwards from position 0 can match at index 0 alone, so this is a prefix
            // test; substr(6) then drops the six characters of "scene=".
            if (line.rfind("scene=", 0) == 0) AddScene(project, line.substr(6));
            if (line.rfind("output=", 0) == 0)
                project.GetPublishSettings().local.outputPath = line.substr(7);
            if (line.rfind("title=", 0) == 0) fresh.GetWindowControl().SetTitle(line.substr(6));
            if (line.rfind("map=", 0) == 0) fresh.SetMapImagePath(line.substr(4));
            if (line.rfind("notice=", 0) == 0)
                fresh.GetFindings().AddNotice(std::stoi(line.substr(7)));
        }
        // Raised after the lines have been applied, so the lifecycle is left with a filled
        // document that it has to drop. The exchange resets the fault, and the next open succeeds.
        if (const Fault fault = std::exchange(openFault, Fault::None); fault != Fault::None)
            Raise(fault);
    }
    void SaveProject(std::string_view path, CProjectDocument& document, RecentList,
                     OutputPath output) override {
        const CProject& project = document.GetProject();
        // Added before the fault check, so a save that fails leaves its notice behind as well.
        if (noticeOnSave) document.GetFindings().AddNotice(noticeOnSave);
        // The count is raised first, so the first save is number 1 and a failingSave of 0 matches
        // none. Scratch copies count too. Throwing here means that neither folder nor file has
        // been written.
        if (++saves == failingSave) Raise(saveFault);
        // The order is fixed: project, scenes, title, map, output, skin. A test file that is to
        // count as unchanged needs the same lines in the same order.
        std::string text = "project\n";
        for (const auto& scene : project.GetScenes())
            text += "scene=" + scene->GetImagePath() + "\n";
        if (!document.GetWindowControl().GetTitle().empty())
            text += "title=" + document.GetWindowControl().GetTitle() + "\n";
        if (!document.GetMapImagePath().empty()) text += "map=" + document.GetMapImagePath() + "\n";
        if (output == OutputPath::Write) {
            text += "output=" + project.GetPublishSettings().local.outputPath + "\n";
        }
        // For hall.vtp this makes the folder hall beside it, puts button.png inside and writes the
        // reference .\hall\button.png. The text thus depends on the name of the file being
        // written, which a comparison with a scratch copy has to allow for. A project without
        // scenes gets neither folder nor reference.
        if (!project.GetScenes().empty()) {
            const std::string folder =
                platform::fs::Join(GetFolderPath(path), GetFileBaseName(path));
            platform::fs::CreateFolder(folder);
            platform::fs::WriteFileAtomic(platform::fs::Join(folder, "button.png"), "png");
            text += "skin=.\\" + Escaped(GetFileBaseName(path)) + "\\button.png\n";
        }
        platform::fs::WriteFileAtomic(path, text);
    }
    // Like the real one, a skin is taken whole or not at all: the title and the notice only
    // when it succeeds.
    CFigureList OpenSkin(std::string_view path, CProjectDocument& document,
                         std::string_view) override {
        // Recorded ahead of the fault, so a failed attempt is listed as well.
        openedSkins.emplace_back(path);
        if (const Fault fault = std::exchange(skinFault, Fault::None); fault != Fault::None)
            Raise(fault);
        document.GetWindowControl().SetTitle("skin " + std::string(GetFileBaseName(path)));
        if (noticeOnSkin) document.GetFindings().AddNotice(noticeOnSkin);
        // The caller receives the controls the project had, and the project is left with an empty
        // list.
        return std::exchange(document.GetProject().GetSkinControls(), CFigureList());
    }
    void SaveSkin(std::string_view path, CProjectDocument& document) override {
        savedSkins.emplace_back(path);
        // Shared with OpenSkin: whichever of the two runs first uses the fault up. No skin file is
        // written here, even on success.
        if (const Fault fault = std::exchange(skinFault, Fault::None); fault != Fault::None)
            Raise(fault);
        if (noticeOnSkin) document.GetFindings().AddNotice(noticeOnSkin);
    }

    // Markup characters as the real writer stores them.
    static std::string Escaped(std::string_view text) {
        std::string out;
        // Each input character is looked at once, so the ampersand that begins an escape is not
        // escaped again.
        for (const char c : text) {
            out += c == '&'   ? std::string("&amp;")
                   : c == '<' ? std::string("&lt;")
                   : c == '>' ? std::string("&gt;")
                              : std::string(1, c);
        }
        return out;
    }
    // The project takes ownership of the scene. No call tells the lifecycle about the change; it
    // can find out from the project it shares with the test.
    static void AddScene(CProject& project, std::string path) {
        auto scene = std::make_unique<CScene>();
        scene->SetImagePath(std::move(path));
        project.GetScenes().push_back(std::move(scene));
    }

    Fault openFault = Fault::None;
    Fault skinFault = Fault::None;
    // Stays set, unlike the two faults above, but takes effect just for the save whose number is
    // failingSave.
    Fault saveFault = Fault::Other;
    int failingSave = 0;   // the number of the save that fails; 0 for none
    int noticeOnSave = 0;  // a string id, or 0 for none
    int noticeOnSkin = 0;
    // Counts scratch copies and real saves alike, so a test sets failingSave relative to it: saves
    // + 1 is the next write of either kind.
    int saves = 0;
    std::vector<std::string> openedSkins;
    std::vector<std::string> savedSkins;
};

// A program's project, settings and views over a folder of its own, with recorded boxes.
struct Program {
    // Members are built in the order of their declaration, so the folder, project, settings, files
    // and views exist when the lifecycle receives them. The function passed last makes a fresh
    // template file holding the line "project", which is a project without scenes, and returns its
    // path.
    Program()
        : folder(platform::fs::MakeTempFolder("bvlife")),
          lifecycle(project, settings, folder, files, views, [] {
              const std::string path = platform::fs::MakeTempFile("bvtpl");
              platform::fs::WriteFileAtomic(path, "project\n");
              return path;
          }) {
        // Runs before the test body writes into the folder, so an ini file added by a test is not
        // part of this load.
        settings.Load(folder);
    }
    ~Program() { platform::fs::RemoveTree(folder); }

    std::string File(const std::string& name) const { return platform::fs::Join(folder, name); }
    std::string WriteFile(const std::string& name, const std::string& text) const {
        platform::fs::WriteFileAtomic(File(name), text);
        return File(name);
    }
    // The start dialog's new project, as at start-up.
    void StartNew(const std::string& name, const std::string& skin = {}) {
        views.SetStartChoice(StartChoice{StartChoice::Mode::NewProject, skin, File(name)});
        // A failed ASSERT_TRUE ends this helper and not the test that called it. It also needs a
        // function that returns void.
        ASSERT_TRUE(lifecycle.ShowStartDialog(shell::StartDialogWayOut::Exit));
    }
    void StartOpen(const std::string& path) {
        views.SetStartChoice(StartChoice{StartChoice::Mode::OpenProject, "", path});
        ASSERT_TRUE(lifecycle.ShowStartDialog(shell::StartDialogWayOut::Exit));
    }
    // An opened project of one scene, then a change that a save would write.
    void OpenAndChange() {
        // After this the file holds a.jpg alone, while new.jpg exists in memory until a save.
        // Looking for "new.jpg" in the file therefore tells whether a save took place.
        StartOpen(WriteFile("hall.vtp", "project\nscene=\\img\\a.jpg\n"));
        FakeProjectFiles::AddScene(project, "\\img\\new.jpg");
    }
    std::vector<std::string> ScenePaths() const {
        std::vector<std::string> paths;
        for (const auto& scene : project.GetScenes()) paths.push_back(scene->GetImagePath());
        return paths;
    }
    std::string WindowTitle() { return lifecycle.Document().GetWindowControl().GetTitle(); }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        // A code such as "EM054:" is six characters long, so boxes are compared by code and not by
        // their wording.
        for (const auto& box : boxes.Boxes()) texts.push_back(box.text.substr(0, 6));
        return texts;
    }

    // The recorder and its scope are declared first, so they are built before the lifecycle and
    // destroyed after it.
    platform::ui::ScriptedModalServices boxes;
    platform::ui::ScopedModalServices scope{boxes};
    std::string folder;
    CProject project;
    CProgramSettings settings;
    FakeProjectFiles files;
    shell::CHeadlessProjectViews views;
    // Declared last because it is given the members above; moved up, it would receive objects that
    // are not built yet.
    shell::CProjectLifecycle lifecycle;
};

// The unsaved-changes test, from the states a project reaches.
struct UnsavedCase {
    const char* name;
    // Brings a fresh Program to the state under test. An ASSERT failing inside it ends this
    // function alone, and the test goes on.
    std::function<void(Program&)> reach;
    bool modified;
};

class ProjectModified : public ::testing::TestWithParam<UnsavedCase> {};

// Every file and folder under the folder, by its path inside it.
std::vector<std::string> TreeOf(const std::string& folder, const std::string& prefix = {}) {
    // A folder is listed itself and then entered, with its name added to the prefix: BV1 holding
    // notes.txt gives "BV1" and "BV1\notes.txt".
    std::vector<std::string> names;
    for (const auto& entry : platform::fs::ListFolder(folder)) {
        names.push_back(prefix + entry.name);
        if (entry.isFolder) {
            for (std::string& inner :
                 TreeOf(platform::fs::Join(folder, entry.name), prefix + entry.name + "\\"))
                names.push_back(std::move(inner));
        }
    }
    // Sorting makes two results comparable whatever order the folder is listed in. Names are
    // compared, not contents.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_P(ProjectModified, AnswersFromTheBytesASaveWouldWrite) {
    Program program;
    GetParam().reach(program);
    // Taken after the state is reached, so files and folders made on the way there, such as a
    // saved project's resource folder, belong to the expected tree.
    const std::vector<std::string> before = TreeOf(program.folder);
    EXPECT_EQ(program.lifecycle.IsProjectModified(), GetParam().modified);
    // The scratch file and its resource folder are gone, whatever the answer, and nothing
    // that was there before went with them.
    EXPECT_EQ(TreeOf(program.folder), before);
}

// The same lines in the same order as the fake writes for a project with one scene, an output path
// and neither title nor map.
constexpr const char* kHall =
    "project\nscene=\\img\\a.jpg\noutput=\\out\\hall.html\n"
    "skin=.\\hall\\button.png\n";

// When no comparison can be made, the answer is "modified": a writer that throws and a folder that
// does not exist both give true, so a close asks before work is lost. A new project already has an
// output path built from its name, yet the bare template counts as unmodified, so that path alone
// must not be taken for a change.
INSTANTIATE_TEST_SUITE_P(
    Table, ProjectModified,
    ::testing::Values(
        UnsavedCase{"before_the_start_dialog", [](Program&) {}, false},
        UnsavedCase{"bare_template_never_written", [](Program& p) { p.StartNew("Tour1.vtp"); },
                    false},
        UnsavedCase{"never_written_with_a_scene",
                    [](Program& p) {
                        p.StartNew("Tour1.vtp");
                        // There is no file to compare with, but the scene goes beyond the bare
                        // template, and that is enough.
                        FakeProjectFiles::AddScene(p.project, "\\img\\a.jpg");
                    },
                    true},
        // The scratch copy's skin files lie in a folder of its own name: the
        // references are compared as the project's own.
        UnsavedCase{"opened_unchanged",
                    [](Program& p) { p.StartOpen(p.WriteFile("hall.vtp", kHall)); }, false},
        UnsavedCase{"opened_then_one_change",
                    [](Program& p) {
                        p.StartOpen(p.WriteFile("hall.vtp", kHall));
                        // One differing line suffices: the file says hall.html, and a save would
                        // write other.html.
                        p.project.GetPublishSettings().local.outputPath = "\\out\\other.html";
                    },
                    true},
        UnsavedCase{"after_save",
                    [](Program& p) {
                        p.StartNew("hall.vtp");
                        FakeProjectFiles::AddScene(p.project, "\\img\\a.jpg");
                        ASSERT_TRUE(p.lifecycle.SaveProject(shell::SaveTarget::CurrentFile));
                    },
                    false},
        // Names the scratch copy must not take: an author's folder BV1 with a
        // file in it, and a file BV2.
        UnsavedCase{"beside_an_author_folder_of_a_scratch_name",
                    [](Program& p) {
                        p.StartOpen(p.WriteFile("hall.vtp", kHall));
                        // A scratch copy named BV1 would put its button.png into the author's
                        // folder, and clearing up would take notes.txt along. The tree comparison
                        // in the test would show the loss.
                        ASSERT_TRUE(platform::fs::CreateFolder(p.File("BV1")));
                        p.WriteFile("BV1\\notes.txt", "mine");
                        p.WriteFile("BV2", "mine too");
                    },
                    false},
        // The file stores the resource folder's name with its markup escaped.
        UnsavedCase{"after_save_of_a_name_with_markup_characters",
                    [](Program& p) {
                        // The folder on disk has the raw name while the reference in the file has
                        // the escaped one. Looking for the raw name in the file's text would find
                        // no match, and the saved project would seem changed.
                        p.StartNew("a&b<c>.vtp");
                        FakeProjectFiles::AddScene(p.project, "\\img\\a.jpg");
                        ASSERT_TRUE(p.lifecycle.SaveProject(shell::SaveTarget::CurrentFile));
                    },
                    false},
        UnsavedCase{"the_writer_fails",
                    [](Program& p) {
                        p.StartOpen(p.WriteFile("hall.vtp", kHall));
                        // The next save is the first copy the unsaved-changes test writes, so the
                        // failure strikes there and not in the opening.
                        p.files.failingSave = p.files.saves + 1;
                    },
                    true},
        UnsavedCase{"no_scratch_file_in_a_folder_that_is_gone",
                    [](Program& p) { p.StartNew("gone\\Tour1.vtp"); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectLifecycle, ClosePromptStopsUnlessTheChangesAreSavedOrGivenUp) {
    struct Case {
        const char* name;
        int answer;
        bool saveFails;
        // Whether CloseProject lets the caller carry on.
        bool goesOn;
        bool fileHoldsChange;
    };
    // Carrying on and saving are separate results: No goes on and leaves the file as it was, Yes
    // goes on with the change in the file, and Yes with a failed save has to stop, since going on
    // would lose the change.
    const Case cases[] = {
        {"no_goes_on_unsaved", kIdNo, false, true, false},
        {"cancel_stops", kIdCancel, false, false, false},
        {"yes_saves_then_goes_on", kIdYes, false, true, true},
        {"yes_with_a_failed_save_stops", kIdYes, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so file, save count and recorded boxes do not carry over.
        Program program;
        program.OpenAndChange();
        program.boxes.QueueAnswer(c.answer);
        // The test writes twice; the prompt's save is the third.
        if (c.saveFails) program.files.failingSave = program.files.saves + 3;
        EXPECT_EQ(program.lifecycle.CloseProject(), c.goesOn);
        const auto boxes = program.boxes.Boxes();
        // Fatal on purpose, because boxes[0] is read next. The prompt is the first box; a failed
        // save can add its own after it.
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes[0].flags, platform::ui::kMbYesNoCancel | platform::ui::kMbIconQuestion);
        EXPECT_EQ(platform::fs::ReadTextFile(program.File("hall.vtp"))->find("new.jpg") !=
                      std::string::npos,
                  c.fileHoldsChange);
    }
}

TEST(ProjectLifecycle, ClosePromptAsksNothingWhenNothingIsLost) {
    Program program;
    // A new project without scenes is unmodified, so the prompt is skipped. No answer is queued,
    // and the box list has to stay empty.
    program.StartNew("Tour1.vtp");
    EXPECT_TRUE(program.lifecycle.CloseProject());
    EXPECT_TRUE(program.boxes.Boxes().empty());
}

// A failed open leaves project, path, title and pages as they were.
TEST(ProjectLifecycle, FailedOpenLeavesEverythingAsBefore) {
    struct Case {
        Fault fault;
        const char* box;
        // Whether the views are closed after the failure; of the three faults, that holds for Com.
        bool closes;
    };
    for (const Case& c : {Case{Fault::Xml, "EM054:", false}, Case{Fault::Com, "EM055:", true},
                          Case{Fault::Other, "EM056:", false}}) {
        SCOPED_TRACE(c.box);
        Program program;
        // In the order the fake writes it, so that the close prompt finds nothing to ask.
        program.StartOpen(program.WriteFile("hall.vtp",
                                            "project\nscene=\\img\\a.jpg\ntitle=Hall\n"
                                            "map=\\m\\hall.png\noutput=\\out\\hall.html\n"
                                            "skin=.\\hall\\button.png\n"));
        // Scene, title and map all differ from those of hall.vtp. The fake has applied them to its
        // document by the time it throws, so a value that leaked into the running project would be
        // seen below.
        const std::string other = program.WriteFile(
            "other.vtp", "project\nscene=\\img\\b.jpg\ntitle=Other\nmap=\\m\\b.png\n");
        program.views.SetTitle("hall.vtp");
        program.boxes.QueueFileDialogAnswer(std::vector<std::string>{other});
        program.files.openFault = c.fault;
        // Opening hall.vtp has already moved these, so the values before the failing command are
        // the reference and not zero.
        const int releases = program.views.ProjectReleases();
        const auto page = program.views.ShownPage();
        program.lifecycle.OpenProject();
        EXPECT_EQ(program.ScenePaths(), std::vector<std::string>{"\\img\\a.jpg"});
        EXPECT_EQ(program.WindowTitle(), "Hall");
        EXPECT_EQ(program.lifecycle.Document().GetMapImagePath(), "\\m\\hall.png");
        EXPECT_EQ(program.lifecycle.ProjectPath(), program.File("hall.vtp"));
        EXPECT_EQ(program.views.Title(), "hall.vtp");
        EXPECT_EQ(program.views.ProjectReleases(), releases);
        EXPECT_EQ(program.views.ShownPage(), page);
        EXPECT_EQ(program.BoxTexts(), std::vector<std::string>{c.box});
        EXPECT_EQ(program.views.IsClosed(), c.closes);
    }
}

// A new project is replaced by one from disk. Tour1.vtp holds nothing to lose, so the open needs
// one queued answer, the file to load, and none for a close prompt.
TEST(ProjectLifecycle, OpenSwapsInTheLoadedProject) {
    Program program;
    program.StartNew("Tour1.vtp");
    const std::string hall = program.WriteFile(
        "hall.vtp", "project\nscene=\\img\\b.jpg\ntitle=Hall\nmap=\\m\\hall.png\n");
    program.boxes.QueueFileDialogAnswer(std::vector<std::string>{hall});
    program.lifecycle.OpenProject();
    EXPECT_EQ(program.ScenePaths(), std::vector<std::string>{"\\img\\b.jpg"});
    // The skin window's values and the map picture came with the project.
    EXPECT_EQ(program.WindowTitle(), "Hall");
    EXPECT_EQ(program.lifecycle.Document().GetMapImagePath(), "\\m\\hall.png");
    EXPECT_EQ(program.lifecycle.ProjectPath(), hall);
    EXPECT_EQ(program.views.Title(), "hall.vtp");
    EXPECT_EQ(program.views.ShownPage(), shell::Page::SceneList);
    // The folder of the opened file becomes the project folder in the settings.
    EXPECT_EQ(program.settings.GetProjectFolder(), program.folder);
    // Released before each swap, refreshed after it: the start dialog's and the open's.
    EXPECT_EQ(program.views.ProjectReleases(), 2);
    EXPECT_EQ(program.views.ProjectRefreshes(), 2);
}

TEST(ProjectLifecycle, OpenOfAMissingFileChangesNothing) {
    Program program;
    program.StartOpen(program.WriteFile("hall.vtp", kHall));
    program.boxes.QueueFileDialogAnswer(std::vector<std::string>{program.File("none.vtp")});
    program.lifecycle.OpenProject();
    // The box is EM054, the one an Xml fault gives, and not the EM056 that a ProjectFileError from
    // the reader leads to.
    EXPECT_EQ(program.BoxTexts(), std::vector<std::string>{"EM054:"});
    EXPECT_EQ(program.ScenePaths(), std::vector<std::string>{"\\img\\a.jpg"});
}

TEST(ProjectLifecycle, NewProjectFromTheStartDialog) {
    Program program;
    // Written after the Program has loaded its settings, so the FTP host expected below has to
    // come from a read made while the new project is set up.
    program.WriteFile("last.ini", "[ftp]\nhost=ftp.example\npassword=enc1:AAAA\n");
    const std::string skin = program.WriteFile("Blue.sk", "<Skin/>");
    program.views.SetStartChoice(
        StartChoice{StartChoice::Mode::NewProject, skin, program.File("Hall.vtp")});
    ASSERT_TRUE(program.lifecycle.ShowStartDialog(shell::StartDialogWayOut::Exit));
    EXPECT_EQ(program.views.LastWayOut(), shell::StartDialogWayOut::Exit);
    const CPublishSettings& publish = program.project.GetPublishSettings();
    // The project's base name is used twice, for the folder and for the page: Hall.vtp gives
    // \Hall\Hall.html below the publish folder.
    EXPECT_EQ(publish.local.outputPath, program.settings.GetPublishFolder() + "\\Hall\\Hall.html");
    EXPECT_EQ(publish.ftp.host, "ftp.example");
    // The ini file above gives no file name, and the FTP name does not follow the project's name
    // as the local path does.
    EXPECT_EQ(publish.ftp.fileName, "sample.html");
    EXPECT_TRUE(publish.ftp.password.IsUnrecoverable());
    // The stored password that does not open here is named once, after the project is set up.
    EXPECT_EQ(program.boxes.Boxes().size(), 1u);
    EXPECT_EQ(program.files.openedSkins, std::vector<std::string>{skin});
    EXPECT_EQ(program.views.ShownPage(), shell::Page::SceneList);
    EXPECT_EQ(program.lifecycle.ProjectPath(), program.File("Hall.vtp"));
    // HasFile speaks of the path and not of the disk: the project has its name from the dialog on,
    // while the file itself first appears with a save.
    EXPECT_TRUE(program.lifecycle.HasFile());
    EXPECT_FALSE(platform::fs::FileExists(program.File("Hall.vtp")));
}

// The counterpart of the test above: with a skin chosen the scene list opens first, without one
// the skin page does, and no skin is read.
TEST(ProjectLifecycle, NewProjectWithoutSkinStartsOnTheSkinPage) {
    Program program;
    program.StartNew("Hall.vtp");
    EXPECT_TRUE(program.files.openedSkins.empty());
    EXPECT_EQ(program.views.ShownPage(), shell::Page::Skin);
    EXPECT_TRUE(program.boxes.Boxes().empty());
}

TEST(ProjectLifecycle, StartDialogFailureKeepsTheProgramAndTheProject) {
    Program program;
    program.StartOpen(program.WriteFile("hall.vtp", "project\nscene=\\img\\a.jpg\n"));
    // The fault strikes while the new project is being set up with its skin, so the open project
    // has to be still whole at that point. The same fault closes the program when it comes from
    // OpenProject; here it gives the EM055 box and a false return.
    program.files.skinFault = Fault::Com;
    program.views.SetStartChoice(StartChoice{StartChoice::Mode::NewProject,
                                             program.WriteFile("Blue.sk", "<Skin/>"),
                                             program.File("Tour2.vtp")});
    EXPECT_FALSE(program.lifecycle.ShowStartDialog(shell::StartDialogWayOut::Cancel));
    EXPECT_EQ(program.BoxTexts(), std::vector<std::string>{"EM055:"});
    EXPECT_FALSE(program.views.IsClosed());
    EXPECT_EQ(program.ScenePaths(), std::vector<std::string>{"\\img\\a.jpg"});
    EXPECT_EQ(program.lifecycle.ProjectPath(), program.File("hall.vtp"));
}

TEST(ProjectLifecycle, NewCancelledKeepsTheProjectAndSetsTheTitle) {
    Program program;
    program.StartOpen(program.WriteFile("hall.vtp", "project\nscene=\\img\\a.jpg\n"));
    // No second choice has been set, so this run of the dialog ends as cancelled. The count of 2
    // includes the run that opened hall.vtp.
    program.lifecycle.NewProject();
    EXPECT_EQ(program.views.LastWayOut(), shell::StartDialogWayOut::Cancel);
    EXPECT_EQ(program.views.StartDialogRuns(), 2);
    EXPECT_EQ(program.ScenePaths(), std::vector<std::string>{"\\img\\a.jpg"});
    EXPECT_EQ(program.views.Title(), "hall.vtp");
}

TEST(ProjectLifecycle, SaveAsNamesTheFile) {
    Program program;
    program.OpenAndChange();
    // The name comes without an extension, and the project path gets it: "copy" becomes copy.vtp.
    program.boxes.QueueFileDialogAnswer(std::vector<std::string>{program.File("copy")});
    program.lifecycle.OnFileSaveAs();
    EXPECT_EQ(program.lifecycle.ProjectPath(), program.File("copy.vtp"));
    EXPECT_EQ(program.views.Title(), "copy.vtp");
    EXPECT_TRUE(platform::fs::FileExists(program.File("copy.vtp")));
    EXPECT_FALSE(program.lifecycle.IsProjectModified());
    // Cancelled, the title is set again from the unchanged path.
    program.views.SetTitle("");
    program.lifecycle.OnFileSaveAs();
    EXPECT_EQ(program.views.Title(), "copy.vtp");
    // A target that cannot be made.
    program.boxes.QueueFileDialogAnswer(std::vector<std::string>{program.File("gone\\x.vtp")});
    program.lifecycle.OnFileSaveAs();
    // One box in all, so neither the successful nor the cancelled save as showed any. The path
    // also stays at copy.vtp, as a new name is taken over just when the save succeeds.
    EXPECT_EQ(program.BoxTexts(), std::vector<std::string>{"EM056:"});
    EXPECT_EQ(program.lifecycle.ProjectPath(), program.File("copy.vtp"));
}

TEST(ProjectLifecycle, OpenSkinTakesOnlyTheSkinAndOnlyOnSuccess) {
    Program program;
    program.StartOpen(program.WriteFile("hall.vtp", "project\nscene=\\img\\a.jpg\n"));
    const std::string skin = program.WriteFile("Blue.sk", "<Skin/>");
    const std::string title = program.WindowTitle();
    // The failing run comes first: the title must still be the old one after it, and the second
    // run with the same file must then succeed.
    for (const Fault fault : {Fault::Xml, Fault::None}) {
        program.files.skinFault = fault;
        program.boxes.QueueFileDialogAnswer(std::vector<std::string>{skin});
        program.lifecycle.OpenSkin();
        EXPECT_EQ(program.WindowTitle(), fault == Fault::None ? "skin Blue" : title);
    }
    EXPECT_EQ(program.BoxTexts(), std::vector<std::string>{"EM051:"});
    // Two runs but one release and one refresh, so the failed one did not touch the views.
    EXPECT_EQ(program.views.SkinReleases(), 1);
    EXPECT_EQ(program.views.SkinRefreshes(), 1);
    EXPECT_EQ(program.ScenePaths(), std::vector<std::string>{"\\img\\a.jpg"});
    // The dialog previews a skin's snapshot inside its own folder.
    const auto dialogs = program.boxes.FileDialogs();
    ASSERT_TRUE(dialogs.back().previewPath);
    // The preview path is built from the skin's base name: Blue.sk leads to the folder Blue beside
    // it.
    EXPECT_EQ(dialogs.back().previewPath("\\s\\Blue.sk"), "\\s\\Blue\\_PREVIEW.SKP");
}

TEST(ProjectLifecycle, SaveSkinChecksTheTargetAndShowsTheSkinTriple) {
    Program program;
    program.StartNew("Hall.vtp");
    // Not a full path, so it is turned down with EM023 before the writer is called; the list of
    // saved skins at the end has no entry for it.
    program.boxes.QueueFileDialogAnswer(std::vector<std::string>{"relative"});
    program.lifecycle.SaveSkin();
    program.files.skinFault = Fault::Other;
    program.boxes.QueueFileDialogAnswer(std::vector<std::string>{program.File("Blue")});
    program.lifecycle.SaveSkin();
    EXPECT_EQ(program.BoxTexts(), (std::vector<std::string>{"EM023:", "EM053:"}));
    // Blue.sk is listed although its save failed, because the fake records the path before it
    // throws. The extension was added to "Blue" on the way.
    EXPECT_EQ(program.files.savedSkins, std::vector<std::string>{program.File("Blue.sk")});
}

// The notices a load or a save leaves come once each, after the command that met them; the
// scratch copies of the unsaved-changes test show none.
TEST(ProjectLifecycle, NoticesAreShownOnceAfterTheirCommand) {
    // The boxes name the notices by the program folder's English texts.
    struct EnglishTexts {
        EnglishTexts() {
            platform::resources::SetCurrentResourceLibrary(
                platform::resources::ResourceLibrary::Open(
                    platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
        }
        ~EnglishTexts() { platform::resources::SetCurrentResourceLibrary(nullptr); }
    } english;
    Program program;
    const auto text = [](unsigned id) {
        std::string loaded = platform::resources::LoadString(id);
        // An empty text would let the comparisons below pass without naming any notice. EXPECT is
        // used because ASSERT cannot stand in a function that returns a value.
        EXPECT_FALSE(loaded.empty()) << id;
        return loaded;
    };
    // Returns the full texts of the boxes from the given index on, so each step can look at its
    // own boxes while the record keeps growing.
    const auto shownSince = [&](std::size_t before) {
        std::vector<std::string> texts;
        const auto boxes = program.boxes.Boxes();
        for (std::size_t i = before; i < boxes.size(); ++i) texts.push_back(boxes[i].text);
        return texts;
    };
    // Three notice lines with two different ids give two boxes: the repeated 63912 is shown once.
    program.StartOpen(program.WriteFile(
        "hall.vtp", "project\nscene=\\img\\a.jpg\nnotice=63912\nnotice=63911\nnotice=63912\n"));
    EXPECT_EQ(shownSince(0), (std::vector<std::string>{text(res::kStrSkinFilesOutside),
                                                       text(res::kStrSkinFilesMissing)}));

    program.files.noticeOnSave = res::kStrSkinFilesMissing;
    std::size_t before = program.boxes.Boxes().size();
    EXPECT_TRUE(program.lifecycle.IsProjectModified());  // the file holds no notice lines
    EXPECT_TRUE(program.lifecycle.SaveProject(shell::SaveTarget::CurrentFile));
    EXPECT_FALSE(program.lifecycle.IsProjectModified());
    // One box for three commands: the copies written by the two unsaved-changes tests leave the
    // same notice in the fake, but the one from the real save is what shows.
    EXPECT_EQ(shownSince(before), std::vector<std::string>{text(res::kStrSkinFilesMissing)});
    // A save that fails shows its error alone.
    before = program.boxes.Boxes().size();
    // The save is called directly, without an unsaved-changes test before it, so the next write is
    // the one to fail. The fake has added its notice by then, and that notice must not appear
    // beside the error.
    program.files.failingSave = program.files.saves + 1;
    EXPECT_FALSE(program.lifecycle.SaveProject(shell::SaveTarget::CurrentFile));
    EXPECT_EQ(program.BoxTexts().size(), before + 1);
    EXPECT_EQ(program.BoxTexts().back(), "EM056:");

    // Not used up by a call, so the save and the open below leave this notice once each. Those two
    // boxes are all that is expected, which also shows that the notice of the failed save does not
    // turn up late.
    program.files.noticeOnSkin = res::kStrSkinPreviewNotWritten;
    before = program.boxes.Boxes().size();
    program.boxes.QueueFileDialogAnswer(std::vector<std::string>{program.File("Blue.sk")});
    program.lifecycle.SaveSkin();
    program.boxes.QueueFileDialogAnswer(
        std::vector<std::string>{program.WriteFile("Blue.sk", "<Skin/>")});
    program.lifecycle.OpenSkin();
    EXPECT_EQ(shownSince(before), (std::vector<std::string>{text(res::kStrSkinPreviewNotWritten),
                                                            text(res::kStrSkinPreviewNotWritten)}));
    // The commands empty the list once they have shown it; what stayed in it would come up again
    // with the next command.
    EXPECT_TRUE(program.lifecycle.Document().GetFindings().notices.empty());
}

}  // namespace
