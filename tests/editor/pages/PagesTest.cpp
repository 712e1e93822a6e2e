// The pages over a context of fakes, without the shell: what a page does to the project, the
// settings and the modal services it was handed. The pages are not created from their templates;
// their logic needs none.
#include "core/CProgramSettings.h"
#include "core/CViewerBase.h"
#include "core/FileHelpers.h"
#include "editor/common/CPageContext.h"
#include "editor/common/CToolState.h"
#include "editor/pages/hotspots/CHotspotPage.h"
#include "editor/pages/map/CMapPage.h"
#include "editor/pages/scenes/CScenePageRules.h"
#include "editor/pages/skin/CSkinPage.h"
#include "model/figure/CElement.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/shell/Shell.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxModalServices.h"
#include "platform/xml/Dom.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "publish/CPublishManager.h"
#include "resources/ResourceIds.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/editor/support/SceneRowsFake.h"
#include "tests/support/TestPaths.h"
#include "tests/support/ToolkitBoxAnswer.h"
#include "tests/support/WxTestEnvironment.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::ui::kIdCancel;
using platform::ui::kIdNo;
using platform::ui::kIdOk;
using platform::ui::kIdYes;
namespace ui = platform::ui;

using editortest::NullViewer;

// Records what a page asks of the shell.
class FakeShell : public CShellServices {
public:
    // Each request becomes one string, a prefix and its argument, kept in call order. A test can
    // then compare the whole list or check that it is empty.
    void SetStatusText(const std::string& text) override { requests.push_back("status " + text); }
    void UpdateTitle(const std::string& name) override { requests.push_back("title " + name); }
    void ShowPage(shell::Page page) override {
        // The page is recorded by its enumerator's number, so reordering the enum changes these
        // strings.
        requests.push_back("page " + std::to_string(static_cast<int>(page)));
    }

    std::vector<std::string> requests;
};

// Adds nothing to the element: the tests below need map items only to count them and to see
// whether they survive.
class MapItem : public CElement {};

// What the application would own, with scripted boxes and dialogs installed for the test.
class PageFixture : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no page is constructed without the
    // toolkit.
    void SetUp() override {
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
    }

    // Every call hands over the same fixture members, so several pages in one test work on one
    // project, one settings object and one tool state. A single viewer fills all three viewer
    // places.
    CPageContext Context() {
        return CPageContext(project, settings, tools, {&viewer, &viewer, &viewer}, boxes, shell,
                            pages);
    }

    platform::ui::ScriptedModalServices boxes;
    // Follows the boxes it installs, so that it is destroyed before them.
    platform::ui::ScopedModalServices installed{boxes};
    CProject project;
    CProgramSettings settings;
    shell::CToolState tools;
    NullViewer viewer;
    FakeShell shell;
    editortest::FakePages pages;
};

// Pictures and a text file named like one, in the Windows form the program keeps paths in.
std::string Fixture(const char* name) {
    return platform::fs::FromNative(bvtest::FixturesDir() + "/editor/" + name);
}
// Has no separator at its end, since it is compared with the folder the settings give back after a
// picture is chosen.
std::string FixtureFolder() { return platform::fs::FromNative(bvtest::FixturesDir() + "/editor"); }

class MapPageContext : public PageFixture {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        // A file's path goes in, but the tests read back only its folder, \tours\plans. That value
        // also shows whether a later step has overwritten the setting.
        settings.SetImageFolder("\\tours\\plans\\old.jpg");
        // Two items, so that the page has something to lose and asks even while no picture is set.
        project.GetMapItems().Add(std::make_unique<MapItem>());
        project.GetMapItems().Add(std::make_unique<MapItem>());
    }
};

TEST_F(MapPageContext, OpeningAPictureClearsTheMapItemsAndRemembersItsFolder) {
    CMapPage page(Context());
    // Answers are queued before the call because the question and the file dialog both come up
    // inside it, in this order.
    boxes.QueueAnswer(kIdYes);  // the items would go
    boxes.QueueFileDialogAnswer(std::vector<std::string>{Fixture("map_1160x664.png")});
    EXPECT_EQ(page.OnOpenMapImage(), Fixture("map_1160x664.png"));

    const std::vector<platform::ui::FileDialogRequest> asked = boxes.FileDialogs();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().initialFolder, "\\tours\\plans");
    EXPECT_EQ(asked.front().owner, static_cast<wxWindow*>(&page));
    EXPECT_EQ(asked.front().title, platform::resources::LoadString(res::kStrMapPictureTitle));
    // Fatal when it fails, since the next line reads the first filter.
    ASSERT_EQ(asked.front().filters.size(), 1u);
    EXPECT_EQ(asked.front().filters.front().second, "*.jpg;*.bmp;*.gif");
    // Fatal too, as the following line calls the preview function. It must hand an ordinary
    // picture path back unchanged.
    ASSERT_TRUE(asked.front().previewPath) << "the dialog previews the pictures";
    EXPECT_EQ(asked.front().previewPath("\\a\\b.jpg"), "\\a\\b.jpg");
    // The one box is the question about the items; a picture that loads brings no second one.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(page.MapImage(), Fixture("map_1160x664.png"));
    EXPECT_TRUE(project.GetMapItems().IsEmpty());
    EXPECT_EQ(settings.GetImageFolder(), FixtureFolder());
    EXPECT_TRUE(shell.requests.empty());
}

TEST_F(PageFixture, AnEmptyMapTakesAPictureWithoutAsking) {
    CMapPage page(Context());
    // No box answer is queued: with neither a picture nor items there is nothing to confirm, and
    // the file dialog comes at once.
    boxes.QueueFileDialogAnswer(std::vector<std::string>{Fixture("pic_16x8.png")});
    EXPECT_EQ(page.OnOpenMapImage(), Fixture("pic_16x8.png"));
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A file that is no picture is refused before anything is cleared: picture, path and items
// stay, whichever map it was chosen for.
TEST_F(MapPageContext, AFileThatIsNoPictureKeepsTheMap) {
    CMapPage page(Context());
    // Setting the picture directly asks nothing and leaves the two items in place, so the map
    // starts with picture, path and items to keep.
    page.SetMapImage(Fixture("pic_16x8.png"));
    boxes.QueueAnswer(kIdYes);
    boxes.QueueFileDialogAnswer(std::vector<std::string>{Fixture("not_a_picture.jpg")});
    EXPECT_EQ(page.OnOpenMapImage(), std::nullopt);

    const std::vector<ui::RecordedBox> shown = boxes.Boxes();
    // The first box is the replacement question, answered Yes, and the second is the refusal. The
    // check is fatal because the lines below index the second.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].caption, platform::resources::LoadString(res::kStrBadPictureCaption));
    EXPECT_EQ(shown[1].text, platform::resources::LoadString(res::kStrBadPictureText));
    // The mask picks out the icon bits, so the refusal's buttons are not part of this check.
    EXPECT_EQ(shown[1].flags & ui::kMbIconMask, ui::kMbIconError);
    EXPECT_EQ(page.MapImage(), Fixture("pic_16x8.png"));
    EXPECT_EQ(project.GetMapItems().GetCount(), 2);
    EXPECT_EQ(settings.GetImageFolder(), "\\tours\\plans") << "the folder is not remembered";
}

// A stored map picture that no longer loads shows no picture, but the map still holds its path
// or items: choosing another asks, and No keeps the items.
TEST_F(PageFixture, AMapWhosePictureDidNotLoadStillAsksBeforeItIsReplaced) {
    struct Case {
        const char* name;
        int items;
    };
    // The second case has no items, so the path alone has to bring up the question.
    for (const Case& c : {Case{"path_and_items", 2}, Case{"path_alone", 0}}) {
        SCOPED_TRACE(c.name);
        // The project outlives each pass of the loop. Without this the second case would start
        // with the two items of the first.
        project.GetMapItems().RemoveAll();
        for (int i = 0; i < c.items; ++i) project.GetMapItems().Add(std::make_unique<MapItem>());
        CMapPage page(Context());
        // No picture loads from this path, yet the page must go on treating the map as occupied.
        page.SetMapImage(Fixture("moved_away.png"));
        EXPECT_FALSE(page.HasMapImage());
        EXPECT_EQ(project.GetMapItems().GetCount(), c.items);

        // Recorded boxes add up over the passes, so the count is compared with the one just before
        // the call.
        const size_t before = boxes.Boxes().size();
        boxes.QueueAnswer(kIdNo);
        EXPECT_EQ(page.OnOpenMapImage(), std::nullopt);
        EXPECT_EQ(boxes.Boxes().size(), before + 1);
        EXPECT_EQ(project.GetMapItems().GetCount(), c.items);
    }
}

// Three attempts in a row on one page: Yes then a cancelled dialog, No, and again Yes then a
// cancelled dialog. The recorded counts run on from one to the next.
TEST_F(MapPageContext, CancellingOrRefusingChangesNothing) {
    CMapPage page(Context());
    // The items alone make it ask.
    boxes.QueueAnswer(kIdYes);
    // An empty optional stands for a file dialog that was cancelled.
    boxes.QueueFileDialogAnswer(std::nullopt);
    EXPECT_EQ(page.OnOpenMapImage(), std::nullopt);
    EXPECT_FALSE(page.HasMapImage());
    EXPECT_EQ(boxes.Boxes().size(), 1u);

    // With a picture the page asks first; No shows no file dialog.
    page.SetMapImage(Fixture("pic_16x8.png"));
    boxes.QueueAnswer(kIdNo);
    EXPECT_EQ(page.OnOpenMapImage(), std::nullopt);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    // The second button of a Yes/No box is No, so pressing Enter at once keeps the map.
    EXPECT_EQ(boxes.Boxes().back().flags, ui::kMbYesNo | ui::kMbIconQuestion | ui::kMbDefButton2);
    // Still the one dialog of the first attempt: No ended the call before a second was shown.
    EXPECT_EQ(boxes.FileDialogs().size(), 1u);

    // Yes goes on to the dialog, and cancelling it keeps everything too.
    boxes.QueueAnswer(kIdYes);
    boxes.QueueFileDialogAnswer(std::nullopt);
    EXPECT_EQ(page.OnOpenMapImage(), std::nullopt);
    EXPECT_EQ(boxes.FileDialogs().size(), 2u);

    EXPECT_EQ(page.MapImage(), Fixture("pic_16x8.png"));
    EXPECT_EQ(project.GetMapItems().GetCount(), 2);
    EXPECT_EQ(settings.GetImageFolder(), "\\tours\\plans");
}

// The questions asked before something is removed, replaced or created, shown in the toolkit's
// own box and answered in it: only Yes goes on; No, Escape and the close box leave the project
// and the folder as they were. Everything but the box stays scripted.
class ToolkitBoxes final : public ui::ModalServices {
public:
    // Keeps only a reference, so the scripted services must outlive this object.
    explicit ToolkitBoxes(ui::ModalServices& rest) : m_rest(rest) {}
    int ShowMessageBox(ui::WindowHandle owner, std::string_view text, std::string_view caption,
                       unsigned flags) override {
        return m_toolkit.ShowMessageBox(owner, text, caption, flags);
    }
    // Goes to the same toolkit services as the boxes, so the owner of a box and this test of a
    // window are judged by one implementation.
    bool IsWindow(ui::WindowHandle window) override { return m_toolkit.IsWindow(window); }
    // Neither a focus window nor a main window is offered, so code that looks here for an owner
    // finds none.
    ui::WindowHandle FocusWindow() override { return nullptr; }
    ui::WindowHandle MainWindow() override { return nullptr; }
    std::optional<std::vector<std::string>> ShowFileDialog(
        const ui::FileDialogRequest& request) override {
        return m_rest.ShowFileDialog(request);
    }
    std::optional<std::uint32_t> ShowColorDialog(ui::WindowHandle owner,
                                                 std::uint32_t initial) override {
        return m_rest.ShowColorDialog(owner, initial);
    }
    std::optional<ui::FontChoice> ShowFontDialog(ui::WindowHandle owner,
                                                 const ui::FontChoice& initial) override {
        return m_rest.ShowFontDialog(owner, initial);
    }
    int ShowPopupMenu(ui::WindowHandle owner, int x, int y,
                      const std::vector<ui::MenuItem>& items) override {
        return m_rest.ShowPopupMenu(owner, x, y, items);
    }
    // Posted tasks join the scripted services' handling; the toolkit object gets none of them.
    void PostToUiThread(std::function<void()> task) override {
        m_rest.PostToUiThread(std::move(task));
    }

private:
    ui::ModalServices& m_rest;
    ui::WxModalServices m_toolkit;
};

// The order matters: CaseName uses each value as an index into its table of names.
enum class Question { MapReplace, SceneDelete, CreateFolder };

struct QuestionCase {
    Question question;
    bvtest::BoxAnswer answer;
};
// Joins the question's name and the answer's with an underscore, so SceneDelete, value 1, gives a
// name starting with scene_delete_. Test names must be unique and may hold only letters, digits
// and underscores.
std::string CaseName(const QuestionCase& c) {
    static const char* const kNames[] = {"map_replace", "scene_delete", "create_folder"};
    return std::string(kNames[static_cast<int>(c.question)]) + "_" +
           bvtest::BoxAnswerName(c.answer);
}
// GoogleTest finds this by argument type and prints the case's name when a test fails, in place of
// the raw bytes of the struct.
void PrintTo(const QuestionCase& c, std::ostream* out) { *out << CaseName(c); }

// The parameter interface is added separately because PageFixture is already a test class;
// deriving from TestWithParam as well would bring in a second test base.
class QuestionInToolkitBox : public PageFixture,
                             public ::testing::WithParamInterface<QuestionCase> {
protected:
    // The same members as in Context, except that message boxes go to the toolkit.
    CPageContext ToolkitContext() {
        return CPageContext(project, settings, tools, {&viewer, &viewer, &viewer}, toolkitBoxes,
                            shell, pages);
    }
    bool Yes() const { return GetParam().answer == bvtest::BoxAnswer::Yes; }

    ToolkitBoxes toolkitBoxes{boxes};
    // Base members are built first, so this is installed after the scripted services and removed
    // before them. The publish manager is handed no modal services, so its question depends on
    // what is installed here.
    ui::ScopedModalServices toolkitInstalled{toolkitBoxes};
};

TEST_P(QuestionInToolkitBox, OnlyYesGoesOn) {
    // Has to exist before the question is asked: a modal box holds its caller until it is
    // answered, so nothing after the call could do it.
    const bvtest::ToolkitBoxAnswerer answerer(GetParam().answer);
    // Each case sets the caption it expects, and the checks after the switch use it to tell that
    // the right question was answered.
    unsigned caption = 0;
    switch (GetParam().question) {
        case Question::MapReplace: {
            caption = res::kStrReplaceMapCaption;
            project.GetMapItems().Add(std::make_unique<MapItem>());
            project.GetMapItems().Add(std::make_unique<MapItem>());
            CMapPage page(ToolkitContext());
            page.SetMapImage(Fixture("pic_16x8.png"));
            // Yes goes on to choose the new picture, which replaces the map.
            boxes.QueueFileDialogAnswer(std::vector<std::string>{Fixture("map_1160x664.png")});
            const std::optional<std::string> chosen = page.OnOpenMapImage();
            // The queued file is used only after Yes; any other answer leaves it in the queue and
            // shows no dialog.
            EXPECT_EQ(boxes.FileDialogs().size(), Yes() ? 1u : 0u);
            EXPECT_EQ(page.MapImage(), Fixture(Yes() ? "map_1160x664.png" : "pic_16x8.png"));
            EXPECT_EQ(project.GetMapItems().GetCount(), Yes() ? 0 : 2);
            // A path comes back only when the picture was really replaced.
            EXPECT_EQ(chosen.has_value(), Yes());
            break;
        }
        case Question::SceneDelete: {
            caption = res::kStrDeleteUsedScenesCaption;
            editortest::SceneRowsFake rows;
            CScenePageRules rules(project, settings, pages, toolkitBoxes, rows, nullptr);
            for (const char* path : {"\\t\\hall.jpg", "\\t\\yard.jpg", "\\t\\roof.jpg"}) {
                auto scene = std::make_unique<CScene>();
                scene->SetImagePath(path);
                project.GetScenes().push_back(std::move(scene));
            }
            // Comes after the scenes are added, so that the rows selected below stand for them,
            // numbered from 0 in project order.
            rules.RefillList();
            // Marks the yard as used, which brings up the question about used scenes. The roof is
            // selected with it but is not used.
            pages.usedInPaths = {"\\t\\yard.jpg"};
            rows.SelectRow(1);
            rows.SelectRow(2);
            rules.DeleteSelected();
            std::vector<std::string> left;
            for (const auto& scene : project.GetScenes()) left.push_back(scene->GetImagePath());
            // The answer holds for the whole selection: Yes removes the yard and the roof, and any
            // other answer keeps even the unused roof.
            EXPECT_EQ(left, Yes() ? std::vector<std::string>{"\\t\\hall.jpg"}
                                  : (std::vector<std::string>{"\\t\\hall.jpg", "\\t\\yard.jpg",
                                                              "\\t\\roof.jpg"}));
            break;
        }
        case Question::CreateFolder: {
            caption = res::kStrPublishCreateFolderCaption;
            const CTempFolder root(platform::fs::MakeTempFolder("bvask"));
            platform::shell::RecordingShell desktop;
            CPublishManager manager(root.GetPath(), desktop);
            // Only a path so far. The output file is to lie in this folder, which does not exist,
            // and that is what prompts the question.
            const std::string missing = platform::fs::Join(root.GetPath(), "new");
            // No engine for the format: the job ends after the questions, so only what the
            // questions themselves do is left on the disk.
            const CVirtualTourType document(platform::xml::Document::Parse(
                "<VirtualTour><PublishOption><Local><OutputPath>" +
                platform::fs::Join(missing, "tour.html") +
                "</OutputPath></Local><ActiveFormat>1</ActiveFormat><ActiveOutput>0"
                "</ActiveOutput><Encrypt>false</Encrypt><Autorun>false</Autorun>"
                "<OpenDir>false</OpenDir></PublishOption></VirtualTour>"));
            manager.SetDocument(document);
            manager.Publish();
            // The disk is looked at only once the job has ended; checking earlier could miss a
            // folder it was still to create.
            manager.WaitForJob();
            EXPECT_EQ(platform::fs::FolderExists(missing), Yes());
            break;
        }
    }
    // One answered and none missed together mean that exactly one box appeared, so neither a
    // skipped question nor a second one passes unnoticed.
    EXPECT_EQ(answerer.Answered(), 1) << "the question was not asked once";
    EXPECT_EQ(answerer.Missed(), 0);
    EXPECT_EQ(answerer.LastCaption(), platform::resources::LoadString(caption));
}

// Pairs three questions with four answers, which makes twelve cases. A new question has to be
// added here, in the name table and in the switch of the test.
std::vector<QuestionCase> AllQuestionCases() {
    std::vector<QuestionCase> cases;
    for (const Question question :
         {Question::MapReplace, Question::SceneDelete, Question::CreateFolder}) {
        for (const bvtest::BoxAnswer answer :
             {bvtest::BoxAnswer::Yes, bvtest::BoxAnswer::No, bvtest::BoxAnswer::Escape,
              bvtest::BoxAnswer::CloseBox}) {
            cases.push_back({question, answer});
        }
    }
    return cases;
}
// Uses the same naming function as the printer, so a failure shows the name by which the case can
// be filtered.
INSTANTIATE_TEST_SUITE_P(Questions, QuestionInToolkitBox, ::testing::ValuesIn(AllQuestionCases()),
                         [](const auto& info) { return CaseName(info.param); });

TEST_F(MapPageContext, RemovingTheMapClearsPictureAndItemsOnlyOnOk) {
    CMapPage page(Context());
    page.SetMapImage(Fixture("pic_16x8.png"));
    // Cancel first, to show that picture and items both survive, then OK on the same page.
    boxes.QueueAnswer(kIdCancel);
    EXPECT_FALSE(page.OnRemoveMap());
    EXPECT_TRUE(page.HasMapImage());
    EXPECT_EQ(project.GetMapItems().GetCount(), 2);

    boxes.QueueAnswer(kIdOk);
    EXPECT_TRUE(page.OnRemoveMap());
    // The last box is the one answered OK. Its second button is Cancel, so Enter at once keeps the
    // map here too.
    EXPECT_EQ(boxes.Boxes().back().flags,
              ui::kMbOkCancel | ui::kMbIconQuestion | ui::kMbDefButton2);
    EXPECT_FALSE(page.HasMapImage());
    EXPECT_TRUE(project.GetMapItems().IsEmpty());
}

// Every tool kind reaches the page's own selection routine for that tool.
TEST_F(PageFixture, EveryToolKindBecomesThePagesCurrentTool) {
    // The loops cast every number from 0 up to the count to a tool, so each enum must run from 0
    // without gaps and its count must match. A new tool is then covered without a change here.
    CSkinPage skin(Context());
    for (int n = 0; n < shell::kSkinToolCount; ++n) {
        const auto tool = static_cast<shell::SkinTool>(n);
        skin.SelectTool(tool);
        EXPECT_EQ(skin.CurrentTool(), tool) << n;
    }
    CMapPage map(Context());
    for (int n = 0; n < shell::kMapToolCount; ++n) {
        const auto tool = static_cast<shell::MapTool>(n);
        map.SelectTool(tool);
        EXPECT_EQ(map.CurrentTool(), tool) << n;
    }
    CHotspotPage hotspot(Context());
    for (int n = 0; n < shell::kHotspotToolCount; ++n) {
        const auto tool = static_cast<shell::HotspotTool>(n);
        hotspot.SelectTool(tool);
        EXPECT_EQ(hotspot.CurrentTool(), tool) << n;
    }
}

// A button kind and a skin tool exclude each other: choosing kind 21 leaves the current tool
// empty, and choosing a tool sets the kind back to 0.
TEST_F(PageFixture, TheButtonToolReplacesTheSkinToolUntilAnotherIsChosen) {
    CSkinPage skin(Context());
    // A new page starts with the selection tool, before anything has been chosen.
    EXPECT_EQ(skin.CurrentTool(), shell::SkinTool::Selection);
    skin.SelectButtonTool(21);
    EXPECT_EQ(skin.CurrentTool(), std::nullopt);
    EXPECT_EQ(skin.ButtonKind(), 21);
    skin.SelectTool(shell::SkinTool::Label);
    EXPECT_EQ(skin.CurrentTool(), shell::SkinTool::Label);
    EXPECT_EQ(skin.ButtonKind(), 0);
}

}  // namespace
