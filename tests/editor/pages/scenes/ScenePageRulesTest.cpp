// The scene list page's rules over a list of rows in memory, the other pages' fake and
// scripted boxes and dialogs; pictures from tests/fixtures/editor/scenes.
#include "editor/pages/scenes/CScenePageRules.h"

#include "core/CProgramSettings.h"
#include "core/UserPaths.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "resources/ResourceIds.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/editor/support/SceneRowsFake.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace ui = platform::ui;
using Strings = std::vector<std::string>;

// Scenes keep their paths in the inside form with backslashes, so the native fixture path is
// converted here. The result can then be compared directly with GetImagePath and with the paths in
// the fakes' calls.
std::string Fixture(const std::string& name) {
    return platform::fs::FromNative(bvtest::FixturesDir() + "/editor/scenes/" + name);
}

using FakeRows = editortest::SceneRowsFake;

// Throws from the link map, as a failure in the middle of adding would.
class ThrowingPages : public editortest::FakePages {
public:
    // AddImages reaches this call after it has disabled the main window, which lets a test see
    // what happens to the window when adding stops half way.
    void AddLinkMapNode(const std::string&) override { throw std::runtime_error("no node"); }
};

// Each case gets a fresh project, settings, list and dialog script. The cases drive the rules
// object directly and then read the result from three places: the project's scenes, the fake
// list's rows and the calls the fake pages recorded.
class ScenePageRules : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected captions and the kind names come from this string library, so it has to be
        // current before a test body runs. The rules object already exists by then, because
        // fixture members are built before SetUp.
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
    }
    // The current library is global state; clearing it keeps one test's strings from reaching the
    // next.
    void TearDown() override { platform::resources::SetCurrentResourceLibrary(nullptr); }

    // Scenes named s0, s1, ... on paths \t\s0.jpg, ..., no files behind them.
    void AddScenes(int count) {
        // A count of zero adds no scene but still reaches the refill below, which is how the
        // enabling test empties the list.
        for (int i = 0; i < count; ++i) {
            auto scene = std::make_unique<CScene>();
            scene->SetImagePath("\\t\\s" + std::to_string(i) + ".jpg");
            scene->SetName("s" + std::to_string(i));
            // The scenes go straight into the project and bypass AddImages, so no link map node
            // and no mark is recorded. Tests can therefore compare the pages' calls exactly.
            project.GetScenes().push_back(std::move(scene));
        }
        rules.RefillList();
    }
    Strings ScenePaths() const {
        Strings paths;
        for (const auto& scene : project.GetScenes()) paths.push_back(scene->GetImagePath());
        return paths;
    }
    // SelectRow adds to the selection, so the old one is dropped first. Without that, Select({2,
    // 3}) after rows 0 and 1 would leave four rows chosen.
    void Select(std::initializer_list<int> rowsToSelect) {
        rows.DeselectAll();
        for (int row : rowsToSelect) rows.SelectRow(row);
    }
    // Each queued answer serves one file dialog, so it must be queued before the AddImages call
    // that asks for it.
    void Choose(const Strings& files) { boxes.QueueFileDialogAnswer(files); }

    ui::ScriptedModalServices boxes;
    // Declared after the boxes it installs and before the rules, because members are built in this
    // order and taken down in reverse.
    ui::ScopedModalServices installed{boxes};
    CProject project;
    CProgramSettings settings;
    editortest::FakePages pages;
    FakeRows rows;
    // Its value is unused. Its address stands in for the owner window and is compared with the
    // owner of each recorded box.
    int owner = 0;
    CScenePageRules rules{project, settings, pages, boxes, rows, &owner};
};

TEST_F(ScenePageRules, AddingTakesEachPictureOnceAndSelectsTheLastRow) {
    // The setting holds a whole file path, while the dialog starts in its folder: \photos\old.jpg
    // gives \photos.
    settings.SetImageFolder("\\photos\\old.jpg");
    // The hall picture comes twice in one answer, which tests duplicates within a single add. The
    // second dialog offers the yard again, which tests duplicates against scenes already in the
    // project.
    Choose({Fixture("hall_8x4.png"), Fixture("yard_16x8.png"), Fixture("hall_8x4.png")});
    ASSERT_TRUE(rules.AddImages(1));
    Choose({Fixture("yard_16x8.png")});
    ASSERT_TRUE(rules.AddImages(0));

    EXPECT_EQ(ScenePaths(), (Strings{Fixture("hall_8x4.png"), Fixture("yard_16x8.png")}));
    const CScene& hall = *project.GetScenes()[0];
    EXPECT_EQ(hall.GetName(), "hall_8x4");
    // The argument of AddImages becomes the kind of each new scene, and the list shows kind 1 as
    // Cylinder.
    EXPECT_EQ(hall.GetKind(), 1);
    EXPECT_EQ(hall.GetImageWidth(), 8);
    EXPECT_EQ(hall.GetImageHeight(), 4);
    EXPECT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[0][0], "hall_8x4.png");
    EXPECT_EQ(rows.rows[0][1], "Cylinder");
    EXPECT_EQ(rows.rows[0][3], bvtest::FixturesDir() + "/editor/scenes/hall_8x4.png")
        << "the list names the picture in the native form";
    // The second add brought nothing new, yet the last row, index 1 of two, is selected.
    EXPECT_EQ(rows.GetSelectedRows(), (std::vector<int>{1}));
    // A skipped duplicate gets no link map node either: four chosen files make two nodes, in the
    // order the scenes were added.
    EXPECT_EQ(pages.Calls("node"),
              (Strings{"node " + Fixture("hall_8x4.png"), "node " + Fixture("yard_16x8.png")}));
    EXPECT_TRUE(boxes.Boxes().empty()) << "a duplicate is skipped without a word";
    // One add disables the main window before its work and enables it afterwards, so two adds
    // leave two false and true pairs.
    EXPECT_EQ(rows.mainWindow, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(pages.Calls("mark").size(), 6u) << "three panels for each add";

    const std::vector<ui::FileDialogRequest> asked = boxes.FileDialogs();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[0].allowMultiple);
    EXPECT_TRUE(asked[0].previewPath);
    EXPECT_EQ(asked[0].initialFolder, "\\photos");
    EXPECT_EQ(asked[0].title, "Add Panoramic Pictures");
    ASSERT_EQ(asked[0].filters.size(), 1u);
    // The PNG fixtures lie outside this filter. They get through because the scripted dialog
    // returns what was queued and the filter is not applied to the answer.
    EXPECT_EQ(asked[0].filters[0].second, "*.jpg;*.bmp;*.gif");
    // The first add stored the folder of the chosen pictures, and the second dialog starts there
    // in place of \photos.
    EXPECT_EQ(asked[1].initialFolder,
              platform::fs::FromNative(bvtest::FixturesDir() + "/editor/scenes"));
}

TEST_F(ScenePageRules, NonPicturesAndTooLargePicturesAreRefusedOneBoxEach) {
    AddScenes(1);
    // The limits are 8000 wide and 4000 high, both inclusive. The picture of exactly that size is
    // taken, while 8001x1 and 1x4001 each break one limit by a single pixel. The good picture
    // comes last to show that refusals do not end the loop.
    Choose({Fixture("notes.txt"), Fixture("largest_8000x4000.png"), Fixture("wide_8001x1.png"),
            Fixture("tall_1x4001.png"), Fixture("hall_8x4.png")});
    // The result says that files were chosen, not that all of them were added.
    ASSERT_TRUE(rules.AddImages(0));
    EXPECT_EQ(ScenePaths(),
              (Strings{"\\t\\s0.jpg", Fixture("largest_8000x4000.png"), Fixture("hall_8x4.png")}));
    const std::vector<ui::RecordedBox> shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), 3u);
    // The boxes come in the order of the files: first the text file, then the picture that is too
    // wide, then the one that is too tall.
    EXPECT_EQ(shown[0].caption, platform::resources::LoadString(res::kStrBadPictureCaption));
    EXPECT_EQ(shown[1].caption, platform::resources::LoadString(res::kStrPictureTooLargeCaption));
    EXPECT_EQ(shown[2].text, platform::resources::LoadString(res::kStrPictureTooLargeText));
    for (const ui::RecordedBox& box : shown) {
        EXPECT_EQ(box.flags, ui::kMbIconError);
        EXPECT_EQ(box.owner, &owner);
    }
}

TEST_F(ScenePageRules, AllRefusedStillSelectsTheLastRow) {
    AddScenes(3);
    // Row 0 is chosen first so that the final selection of row 2 can come from the add alone.
    Select({0});
    Choose({Fixture("notes.txt")});
    ASSERT_TRUE(rules.AddImages(2));
    EXPECT_EQ(project.GetScenes().size(), 3u);
    EXPECT_EQ(rows.GetSelectedRows(), (std::vector<int>{2}));
}

TEST_F(ScenePageRules, CancellingChangesNothing) {
    AddScenes(1);
    // An empty optional is a cancelled dialog, unlike an answer that holds a list of files.
    boxes.QueueFileDialogAnswer(std::nullopt);
    EXPECT_FALSE(rules.AddImages(0));
    EXPECT_EQ(project.GetScenes().size(), 1u);
    // A cancel returns before the main window is disabled and before another page hears of
    // anything.
    EXPECT_TRUE(pages.calls.empty());
    EXPECT_TRUE(rows.mainWindow.empty());
}

TEST_F(ScenePageRules, MainWindowComesBackAfterAnException) {
    ThrowingPages throwing;
    // A second rules object is built over the same list but with the throwing pages, so the main
    // window calls still land in the fixture's rows.
    CScenePageRules failing(project, settings, throwing, boxes, rows, &owner);
    Choose({Fixture("hall_8x4.png")});
    EXPECT_THROW(failing.AddImages(0), std::runtime_error);
    // The exception reaches the caller, and the window has been enabled again on the way out.
    // Without the second entry the program would be left with a dead main window.
    EXPECT_EQ(rows.mainWindow, (std::vector<bool>{false, true}));
}

TEST_F(ScenePageRules, FlatAndCylinderScenesTakeTheirDefaultsFromTheOtherPages) {
    // These three values stand for what the other pages report. They differ from the plain sphere
    // defaults, so a scene that ignored them would show it.
    pages.viewerArea = {400, 300};
    pages.tiltLimit = 25.2;
    pages.maxFov = 86.6;
    Choose({Fixture("yard_16x8.png")});
    rules.AddImages(2);
    Choose({Fixture("hall_8x4.png")});
    rules.AddImages(3);
    const CScene& flat = *project.GetScenes()[0];
    // A flat scene starts at the centre of its picture: 16 / 2 = 8 across and 8 / 2 = 4 down.
    EXPECT_EQ(flat.GetInitialPan(), 8);
    EXPECT_EQ(flat.GetInitialTilt(), 4);
    EXPECT_EQ(flat.GetInitialFov(), 400) << "the viewer area's width";
    EXPECT_EQ(flat.GetSpeed(), 0);
    const CScene& cylinder = *project.GetScenes()[1];
    // The one tilt limit is used with both signs, and the field of view limit serves as maximum
    // and as initial value. The scene stores floats, hence the comparison with 25.2f and not with
    // the double.
    EXPECT_FLOAT_EQ(cylinder.GetMaxTilt(), 25.2f);
    EXPECT_FLOAT_EQ(cylinder.GetMinTilt(), -25.2f);
    EXPECT_FLOAT_EQ(cylinder.GetMaxFov(), 86.6f);
    EXPECT_FLOAT_EQ(cylinder.GetInitialFov(), 86.6f);
}

TEST_F(ScenePageRules, DeletingForgetsFirstAndSelectsTheRowAfterTheLastDeleted) {
    AddScenes(6);
    // Two rows go, so s4 moves up from row 4 to 4 - 2 = 2. Together with the deleted positions 1
    // and 3 that gives the selection 1, 2, 3 checked below.
    Select({1, 3});
    rules.DeleteSelected();
    EXPECT_EQ(ScenePaths(), (Strings{"\\t\\s0.jpg", "\\t\\s2.jpg", "\\t\\s4.jpg", "\\t\\s5.jpg"}));
    // The order matters: both scenes are checked for use in paths before the first is forgotten,
    // and each is let go by the pages before the panels are marked and the shown scene is cleared.
    EXPECT_EQ(pages.calls,
              (Strings{"used \\t\\s1.jpg", "used \\t\\s3.jpg", "forget \\t\\s1.jpg",
                       "frames \\t\\s1.jpg", "forget \\t\\s3.jpg", "frames \\t\\s3.jpg", "mark 0",
                       "mark 1", "mark 2", "shown ", "follow slideshow"}));
    // The deleted rows' positions and the row after the last deleted scene (s4).
    EXPECT_EQ(rows.GetSelectedRows(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(rows.rows.size(), 4u);
    EXPECT_TRUE(boxes.Boxes().empty()) << "no tour path shows them";
}

TEST_F(ScenePageRules, DeletingTheLastRowSelectsNothing) {
    AddScenes(6);
    Select({5});
    rules.DeleteSelected();
    EXPECT_EQ(project.GetScenes().size(), 5u);
    // Row 5 no longer exists among the five left, and no scene follows the deleted one, so there
    // is no row to select.
    EXPECT_TRUE(rows.GetSelectedRows().empty());
}

TEST_F(ScenePageRules, DeletingScenesThatPathsShowAsksOnce) {
    AddScenes(4);
    // Two of the three selected scenes are in use. A question for each scene would record two
    // boxes per delete and not one.
    pages.usedInPaths = {"\\t\\s1.jpg", "\\t\\s2.jpg"};
    Select({1, 2, 3});
    boxes.QueueAnswer(ui::kIdNo);
    rules.DeleteSelected();
    EXPECT_EQ(project.GetScenes().size(), 4u) << "No deletes nothing";
    // The question comes before any page lets go of a scene, so after a No nothing has to be
    // undone.
    EXPECT_TRUE(pages.Calls("forget").empty());
    EXPECT_TRUE(pages.Calls("mark").empty());

    // The selection survives the No, so the second delete works on rows 1, 2 and 3 without
    // selecting them again.
    boxes.QueueAnswer(ui::kIdYes);
    rules.DeleteSelected();
    EXPECT_EQ(ScenePaths(), (Strings{"\\t\\s0.jpg"}));
    const std::vector<ui::RecordedBox> asked = boxes.Boxes();
    ASSERT_EQ(asked.size(), 2u) << "one question per delete";
    // The second button of a Yes and No box is No, so pressing Enter keeps the scenes.
    EXPECT_EQ(asked[1].flags, ui::kMbYesNo | ui::kMbIconQuestion | ui::kMbDefButton2);
    EXPECT_EQ(asked[1].caption, platform::resources::LoadString(res::kStrDeleteUsedScenesCaption));
}

TEST_F(ScenePageRules, MovesKeepTheOrderAndStopAtTheEnds) {
    AddScenes(4);
    Select({1, 2});
    // The block s1, s2 goes up as one and s0 ends below it. The selection follows the scenes to
    // rows 0 and 1.
    rules.MoveUp();
    EXPECT_EQ(ScenePaths(), (Strings{"\\t\\s1.jpg", "\\t\\s2.jpg", "\\t\\s0.jpg", "\\t\\s3.jpg"}));
    EXPECT_EQ(rows.GetSelectedRows(), (std::vector<int>{0, 1}));
    EXPECT_EQ(rows.rows[0][2], "s1");
    rules.MoveUp();  // the top row is among them
    EXPECT_EQ(ScenePaths()[0], "\\t\\s1.jpg");

    Select({2, 3});
    rules.MoveDown();  // the bottom row is among them
    EXPECT_EQ(ScenePaths()[3], "\\t\\s3.jpg");
    Select({1, 2});
    // This starts from s1, s2, s0, s3, the order the two blocked moves left. Moving s2 and s0 down
    // puts s3 above them.
    rules.MoveDown();
    EXPECT_EQ(ScenePaths(), (Strings{"\\t\\s1.jpg", "\\t\\s3.jpg", "\\t\\s2.jpg", "\\t\\s0.jpg"}));
    EXPECT_EQ(rows.GetSelectedRows(), (std::vector<int>{2, 3}));
    for (std::size_t i = 0; i < 4; ++i) {
        // The list shows the native form, so its text is converted back before it is compared with
        // the scene's path.
        EXPECT_EQ(TypedPath(rows.rows[i][3]), ScenePaths()[i]) << "rows follow the scenes";
    }
    EXPECT_TRUE(pages.Calls("mark").empty()) << "moving marks no list";
}

TEST_F(ScenePageRules, ChangingTheKindResetsTheFirstSelectedScenesView) {
    AddScenes(2);
    // The project holds its scenes by pointer, so this reference stays good while the list is
    // refilled.
    CScene& second = *project.GetScenes()[1];
    second.SetKind(1);
    // All four values lie away from the defaults of kind 4, so a value left over from the old kind
    // would show below.
    second.SetMaxTilt(20), second.SetMinTilt(-20), second.SetMaxFov(70), second.SetInitialFov(60);
    Select({1});
    rules.ChangeKind(4);
    EXPECT_EQ(second.GetKind(), 4);
    // The old limits are replaced, not clamped: 70 becomes 150, and the initial 60 becomes 100
    // although it would fit the new range.
    EXPECT_EQ(second.GetMaxTilt(), 90);
    EXPECT_EQ(second.GetMinTilt(), -90);
    EXPECT_EQ(second.GetMaxFov(), 150);
    EXPECT_EQ(second.GetInitialFov(), 100);
    EXPECT_EQ(rows.rows[1][1], "Sphere 2");
    EXPECT_EQ(rows.GetSelectedRows(), (std::vector<int>{1}));
    EXPECT_EQ(pages.Calls("mark").size(), 3u);
    // The settings page lets go of the scene, whose controls show the old kind.
    EXPECT_EQ(pages.Calls("rekind"), Strings{"rekind " + second.GetImagePath()});
    EXPECT_TRUE(pages.Calls("forget").empty()) << "the hotspot page keeps the scene";
}

TEST_F(ScenePageRules, EnablingFollowsTheNumberOfScenes) {
    struct Case {
        int scenes;
        bool kinds, remove, move;
    };
    // Moving needs a second scene to change places with, while deleting and changing the kind need
    // just one.
    for (const Case& c :
         {Case{0, false, false, false}, Case{1, true, true, false}, Case{2, true, true, true}}) {
        // AddScenes appends, so the scenes of the previous round are removed first to make the
        // count exact.
        project.GetScenes().clear();
        AddScenes(c.scenes);
        const CScenePageRules::Enabling got = rules.GetEnabling();
        EXPECT_EQ(got.kinds, c.kinds) << c.scenes;
        EXPECT_EQ(got.remove, c.remove) << c.scenes;
        EXPECT_EQ(got.move, c.move) << c.scenes;
    }
}

TEST_F(ScenePageRules, SelectionByPathAndDetails) {
    Choose({Fixture("hall_8x4.png"), Fixture("yard_16x8.png")});
    // Kind 5 is outside the named kinds on purpose, for the check of the list's text below.
    rules.AddImages(5);
    rules.SelectSceneByPath(Fixture("hall_8x4.png"));
    EXPECT_EQ(rows.GetSelectedRows(), (std::vector<int>{0}));
    const std::optional<CScenePageRules::Details> details = rules.SelectedDetails();
    ASSERT_TRUE(details);
    EXPECT_EQ(details->dimensions, "8*4");
    // The hall fixture is 74 bytes long. The formatter takes kilobytes, so the expected text is
    // that of about 0.072.
    EXPECT_EQ(details->fileSize, CScenePageRules::FormatFileSize(74.0f / 1024));
    EXPECT_EQ(rows.rows[0][1], "Flat Picture") << "a kind outside 0-4 reads as flat";
    // A path that no scene has clears the selection and does not leave the old row chosen.
    rules.SelectSceneByPath("\\t\\none.jpg");
    EXPECT_TRUE(rows.GetSelectedRows().empty());
    EXPECT_FALSE(rules.SelectedDetails());
    EXPECT_EQ(rules.GetSelectedScenePath(), "");
}

TEST_F(ScenePageRules, ColumnsWidenToTheWidestTextAndNeverNarrow) {
    AddScenes(1);
    // The widths belong to the class and not to this object, so they outlive the fixture and can
    // already be larger than the minimums of 100 and 500.
    const std::array<int, 4> first = CScenePageRules::ColumnWidest();
    for (int w : {first[0], first[1], first[2]}) EXPECT_GE(w, 100);
    EXPECT_GE(first[3], 500);
    // A column gets a quarter more than its widest text, cut to a whole number: 500 gives 625.
    EXPECT_EQ(rows.widths[0], static_cast<int>(first[0] * 1.25));
    EXPECT_EQ(rows.widths[3], static_cast<int>(first[3] * 1.25));
    // The widest path is shared by the whole run: earlier cases may have listed longer paths
    // than this one's first row, so the new path is made wider than any of them.
    const std::size_t longer = static_cast<std::size_t>(first[3] / 7) + 10;
    // The fake measures 7 units for each character. From a widest of 500 this makes 71 + 10 = 81
    // letters and a path of 86 characters, so 602 units and a column of 752.
    const std::string path = "\\" + std::string(longer, 'x') + ".jpg";
    auto scene = std::make_unique<CScene>();
    scene->SetImagePath(path);
    project.GetScenes().push_back(std::move(scene));
    rules.RefillList();
    EXPECT_EQ(CScenePageRules::ColumnWidest()[3], 7 * static_cast<int>(path.size()));
    EXPECT_EQ(rows.widths[3], static_cast<int>(7 * static_cast<int>(path.size()) * 1.25));
    // The long row is taken away again, so the width checked after the refill can come from the
    // remembered maximum alone.
    project.GetScenes().pop_back();
    rules.RefillList();
    EXPECT_EQ(CScenePageRules::ColumnWidest()[3], 7 * static_cast<int>(path.size()))
        << "never narrower";
}

struct SizeCase {
    const char* name;
    float kilobytes;
    const char* text;
};
class FileSizeText : public ::testing::TestWithParam<SizeCase> {};
TEST_P(FileSizeText, Formats) {
    // A value below one keeps up to two decimals and drops trailing zeros, so 0.534 reads 0.53 and
    // 0.5 stays 0.5. In 1534.8 the fraction is cut, not rounded up.
    EXPECT_EQ(CScenePageRules::FormatFileSize(GetParam().kilobytes), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Sizes, FileSizeText,
                         ::testing::Values(SizeCase{"two_digits", 0.53f, "0.53"},
                                           SizeCase{"rounded_to_two", 0.534f, "0.53"},
                                           SizeCase{"half", 0.5f, "0.5"},
                                           SizeCase{"zero", 0.0f, "0"}, SizeCase{"one", 1.0f, "1"},
                                           SizeCase{"whole_part", 1534.8f, "1534"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
