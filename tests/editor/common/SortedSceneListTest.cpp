/*
 * Checks the sorted scene list without a window, using a fake row port and a fake owner that
 * record what they are told. The list keeps its own order of the project's scenes: it takes in new
 * ones when it is marked and then synchronised, reorders them on a refill by key, and reports a
 * selection to the owner in calls that depend on its mode. The tests share one project, port,
 * owner and list per fixture, and often clear the owner's log midway so that only the calls of the
 * next step are compared.
 */
#include "editor/common/CSortedSceneList.h"

#include "project/CProject.h"
#include "project/CScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Rows as texts; text width is 7 pixels a byte.
class FakeRows : public CSceneListPort {
public:
    void DeleteAllRows() override {
        rows.clear();
        // Emptying the rows also drops the selection, so a row index from before a refill cannot
        // pass for a fresh selection.
        selected = -1;
    }
    void AppendRow(const std::string& text, int kind) override {
        rows.push_back(text + "/" + std::to_string(kind));
    }
    // Only records the row and does not report back as a real list control may. The owner calls
    // seen in these tests therefore come from the list's own code, and a test that wants the
    // user's click calls OnRowSelected itself.
    void SelectRow(int row) override { selected = row; }
    int GetSelectedRow() const override { return selected; }
    int TextWidth(const std::string& text) const override {
        return 7 * static_cast<int>(text.size());
    }
    void SetColumnWidth(int width) override { columnWidth = width; }

    std::vector<std::string> rows;
    int selected = -1;
    int columnWidth = 0;
};

class FakeOwner : public CSceneListOwner {
public:
    void StoreScene() override { calls.push_back("store"); }
    void LeaveScene() override { calls.push_back("leave"); }
    void LoadScene(const std::string& path) override { calls.push_back("load " + path); }
    void OnSceneSelected(const std::string& path) override { calls.push_back("path " + path); }
    std::vector<std::string> calls;
};

class SortedList : public ::testing::Test {
protected:
    CScene& Add(const std::string& name, int kind) {
        auto scene = std::make_unique<CScene>();
        scene->SetName(name);
        scene->SetKind(kind);
        // The number is the count of scenes before this one is added, so the first "a" gets
        // \t\a0.jpg and scenes with equal names still differ by path. After an erase a number can
        // come up again, which is harmless while the names differ.
        scene->SetImagePath("\\t\\" + name + std::to_string(project.GetScenes().size()) + ".jpg");
        project.GetScenes().push_back(std::move(scene));
        return *project.GetScenes().back();
    }
    // Listed names in the list's order.
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (const CScene* scene : list.Scenes()) names.push_back(scene->GetName());
        return names;
    }
    // Marking comes first because an unmarked synchronisation does not list scenes added since the
    // last one.
    void Sync() {
        list.MarkChanged();
        list.SyncWithScenes();
    }

    CProject project;
    FakeRows rows;
    FakeOwner owner;
    // Declared last because it is built on the three members above and must be destroyed before
    // them.
    CSortedSceneList list{project, rows, owner, CSortedSceneList::OwnerMode::SceneSettings};
};

using Names = std::vector<std::string>;

TEST_F(SortedList, SortsAreStableAndNamesCompareByBytes) {
    // By bytes "Z" (0x5A) sorts before "a" (0x61), and the UTF-8 name that starts with 0xC3 comes
    // after both; a sort that ignored case or followed a language would give another order.
    Add("b", 2), Add("a", 0), Add("Z", 2), Add("a", 1), Add("\xc3\xa9t\xc3\xa9", 0), Add("a", 0);
    Sync();
    list.Refill(CSortedSceneList::SortKey::Kind);
    EXPECT_EQ(Listed(), (Names{"a", "\xc3\xa9t\xc3\xa9", "a", "a", "b", "Z"}));
    const std::vector<const CScene*> byKind = list.Scenes();
    list.Refill(CSortedSceneList::SortKey::Name);
    EXPECT_EQ(Listed(), (Names{"Z", "a", "a", "a", "b", "\xc3\xa9t\xc3\xa9"}));
    // The three "a" keep the order the kind sort gave them: kind 0, 0, 1.
    const std::vector<const CScene*> byName = list.Scenes();
    EXPECT_EQ(byName[1], byKind[0]);
    EXPECT_EQ(byName[2], byKind[2]);
    EXPECT_EQ(byName[3], byKind[3]);
    EXPECT_EQ(rows.rows.front(), "Z/2") << "rows show name and kind";
    EXPECT_EQ(rows.selected, 0);
    EXPECT_EQ(owner.calls.back(), "load " + byName[0]->GetImagePath());
}

TEST_F(SortedList, CatchingUpKeepsTheOwnOrderAndAppendsNewScenes) {
    Add("c", 0), Add("a", 0), Add("b", 0);
    Sync();
    list.Refill(CSortedSceneList::SortKey::Name);                // a b c
    project.GetScenes().erase(project.GetScenes().begin() + 2);  // b goes
    Add("d", 0);
    // Unmarked, the list still drops the destroyed scene but leaves the rows alone, so for now it
    // holds two scenes against three rows. Code that turns a row into a scene has to allow for
    // that.
    list.SyncWithScenes();
    EXPECT_EQ(Listed(), (Names{"a", "c"})) << "not marked: d is not listed yet";
    EXPECT_EQ(rows.rows, (Names{"a/0", "b/0", "c/0"})) << "and the rows stay";
    Sync();
    EXPECT_EQ(Listed(), (Names{"a", "c", "d"}));
    EXPECT_EQ(rows.rows, (Names{"a/0", "c/0", "d/0"}));
    EXPECT_EQ(rows.selected, 0);
    EXPECT_FALSE(list.IsMarked());
}

// The scene that takes a destroyed scene's address (the allocator usually hands the same block
// back) is a new scene: it goes to the end, not into the destroyed scene's place.
TEST_F(SortedList, NewSceneAtAFreedAddressCountsAsNew) {
    Add("a", 0), Add("b", 0), Add("c", 0);
    Sync();
    // The erase has to come directly before the Add: it frees the block that the new scene may
    // then be given.
    project.GetScenes().erase(project.GetScenes().begin());
    Add("new", 0);
    Sync();
    EXPECT_EQ(Listed(), (Names{"b", "c", "new"}));
}

TEST_F(SortedList, DestroyedScenesAreNeverRead) {
    Add("a", 0), Add("b", 0);
    Sync();
    list.SelectByPath(project.GetScenes()[1]->GetImagePath());
    owner.calls.clear();
    project.GetScenes().clear();  // the panel is not told
    EXPECT_EQ(list.GetSelectedScenePath(), "");
    // This path belonged to the first scene, so a list that still looked at its old pointers would
    // read freed memory here.
    list.SelectByPath("\\t\\a0.jpg");
    list.OnRowSelected();
    list.FillList();
    EXPECT_TRUE(rows.rows.empty());
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(SortedList, UnchangedCatchUpTellsTheOwnerTheSelectedSceneAgain) {
    Add("a", 0), Add("b", 0);
    Sync();
    list.SelectByPath(project.GetScenes()[1]->GetImagePath());
    owner.calls.clear();
    // Nothing is marked or changed, yet the owner is told again, and the selection stays on row 1
    // instead of going back to the first row.
    list.SyncWithScenes();
    EXPECT_EQ(rows.selected, 1);
    EXPECT_EQ(owner.calls, (Names{"store", "load " + project.GetScenes()[1]->GetImagePath()}));
}

// A page switch catches up and then selects the current scene: the owner loads once when the
// current scene is the selected one, and hears of every other scene it is sent to.
TEST_F(SortedList, SelectingTheSelectedSceneAgainTellsNobody) {
    Add("a", 0), Add("b", 0);
    const std::string a = project.GetScenes()[0]->GetImagePath();
    const std::string b = project.GetScenes()[1]->GetImagePath();
    Sync();
    list.SelectByPath(a);
    EXPECT_EQ(owner.calls, (Names{"store", "load " + a})) << "a catch-up and the same scene";
    owner.calls.clear();
    list.SyncWithScenes();
    list.SelectByPath(a);
    EXPECT_EQ(owner.calls, (Names{"store", "load " + a})) << "an unchanged switch";
    owner.calls.clear();
    list.SelectByPath(b);
    list.SelectByPath(b);
    EXPECT_EQ(owner.calls, (Names{"store", "load " + b})) << "another scene, then the same";
    owner.calls.clear();
    // The refill and the selection after it together give one store and one load, although b was
    // already the selected scene.
    list.FillList();
    list.SelectByPath(b);
    EXPECT_EQ(owner.calls, (Names{"store", "load " + b})) << "refilled rows select anew";
}

TEST_F(SortedList, NoScenesNoCall) {
    Sync();
    list.SyncWithScenes();
    list.Refill(CSortedSceneList::SortKey::Kind);
    list.OnRowSelected();
    EXPECT_EQ(rows.selected, -1);
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_EQ(list.GetSelectedScenePath(), "");
}

TEST_F(SortedList, UnknownPathKeepsTheSelection) {
    Add("a", 0), Add("b", 0);
    Sync();
    list.SelectByPath(project.GetScenes()[1]->GetImagePath());
    owner.calls.clear();
    // Differs from the second scene's path only in the capital B, so paths have to match exactly,
    // case included.
    list.SelectByPath("\\t\\B1.jpg");
    EXPECT_EQ(rows.selected, 1);
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(SortedList, NameColumnFollowsTheWidestNameOfTheRun) {
    Add("a-rather-long-scene-name", 0);
    Sync();
    const int widest = CSortedSceneList::WidestName();
    // At least, not equal: the width is static and shared by every list in the process, so an
    // earlier test may have left a larger one. From this name alone it is 24 * 7 = 168, which
    // makes the column 168 * 1.25 + 50 = 260 wide.
    EXPECT_GE(widest, 7 * 24);
    EXPECT_EQ(rows.columnWidth, static_cast<int>(widest * 1.25 + 50));
    project.GetScenes().clear();
    Add("b", 0);
    Sync();
    EXPECT_EQ(CSortedSceneList::WidestName(), widest) << "never narrower";
    EXPECT_EQ(rows.columnWidth, static_cast<int>(widest * 1.25 + 50));
}

struct ModeCase {
    const char* name;
    CSortedSceneList::OwnerMode mode;
    std::vector<std::string> calls;  // "%" stands for the path
};

class OwnerModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(OwnerModes, SelectionTellsTheOwnerByMode) {
    CProject project;
    auto scene = std::make_unique<CScene>();
    scene->SetImagePath("\\t\\a.jpg");
    project.GetScenes().push_back(std::move(scene));
    FakeRows rows;
    FakeOwner owner;
    CSortedSceneList list(project, rows, owner, GetParam().mode);
    // Without the mark the list would not take in the scene, and there would be no selection to
    // report.
    list.MarkChanged();
    list.SyncWithScenes();
    std::vector<std::string> expected;
    for (std::string call : GetParam().calls) {
        // Replaces the first "%" only, which is enough because no call in the table has more than
        // one.
        if (const auto at = call.find('%'); at != std::string::npos)
            call.replace(at, 1, "\\t\\a.jpg");
        expected.push_back(call);
    }
    EXPECT_EQ(owner.calls, expected);
}

// The modes differ in what comes before the load: scene settings are stored first, a hotspot page
// leaves the old scene, and path mode hands over the path without loading.
INSTANTIATE_TEST_SUITE_P(
    Modes, OwnerModes,
    ::testing::Values(
        ModeCase{"scene_settings", CSortedSceneList::OwnerMode::SceneSettings, {"store", "load %"}},
        ModeCase{"hotspot", CSortedSceneList::OwnerMode::Hotspot, {"leave", "load %"}},
        ModeCase{"path", CSortedSceneList::OwnerMode::Path, {"path %"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
