// The scene pages in the real shell under a display of its own: scenes are added on the scene
// list page through its add menu and the preview file dialog (both scripted), re-kinded, moved
// and deleted; the scene settings page lists them in its panel and a flat scene's slider moves
// the scene viewer; Save As and Open bring scenes and kinds back. Every synthetic event is
// followed by a wait on the program's state.
#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "editor/common/CSortedListPanel.h"
#include "editor/pages/hotspots/CHotspotPage.h"
#include "editor/pages/path/CPathPage.h"
#include "editor/pages/scenes/CScenePage.h"
#include "editor/pages/settings/CSceneSettingsPage.h"
#include "editor/pages/settings/CSliderPanelDlg.h"
#include "platform/fs/FileSystem.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/slider.h>

#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

platform::ui::ScriptedModalServices* g_boxes = nullptr;
std::string g_folder;

using guitest::Frame;
using guitest::PumpUntil;
using guitest::SendCommand;
using Strings = std::vector<std::string>;

CProject& Project() { return wxGetApp().GetProject(); }
CScenePage& ScenePage() { return Frame().GetPageHost().GetScenePage(); }
CSceneSettingsPage& SettingsPage() { return Frame().GetPageHost().GetSceneSettingsPage(); }

std::string Picture(const std::string& name) {
    return guitest::FixturePath("editor\\scenes\\" + name);
}

Strings ScenePaths() {
    Strings paths;
    for (const auto& scene : Project().GetScenes()) paths.push_back(scene->GetImagePath());
    return paths;
}

std::vector<int> Kinds() {
    std::vector<int> kinds;
    for (const auto& scene : Project().GetScenes()) kinds.push_back(scene->GetKind());
    return kinds;
}

// A command event from the control, as its click sends one.
void Click(wxWindow& parent, int id, wxEventType type) {
    wxWindow& control = bvwx::Control(parent, id);
    wxCommandEvent event(type, control.GetId());
    event.SetEventObject(&control);
    if (type == wxEVT_RADIOBUTTON) {
        static_cast<wxRadioButton&>(control).SetValue(true);
        event.SetInt(1);
    }
    control.GetEventHandler()->ProcessEvent(event);
    ASSERT_TRUE(guitest::Flush());
}

// Selects the scene list page's row as the user's click does: the list reports it.
void SelectOnlyRow(int row) {
    auto& list = bvwx::Control<wxListCtrl>(ScenePage(), res::kScenePageList);
    for (long i = 0; i < list.GetItemCount(); ++i) {
        list.SetItemState(i, i == row ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
    }
    ASSERT_TRUE(PumpUntil([&] { return ScenePage().GetSelectedScenePath() == ScenePaths()[row]; }));
}

void AddPictures(int command, const Strings& files) {
    g_boxes->QueuePopupAnswer(command);
    g_boxes->QueueFileDialogAnswer(files);
    Click(ScenePage(), res::kScenePageAddButton, wxEVT_BUTTON);
}

// Step 1: two panoramas and a text file give two rows and one box; the preview shows the
// last; a kind change, a move and a delete follow.
void Step1_TheSceneListAddsOrdersReKindsAndDeletes() {
    SendCommand(cmd::kShowScenePage);
    ASSERT_TRUE(PumpUntil([] { return ScenePage().IsShownOnScreen(); }));
    ASSERT_TRUE(Project().GetScenes().empty());
    const std::size_t boxesBefore = g_boxes->Boxes().size();

    AddPictures(cmd::kAddSphereScenes,
                {Picture("hall_8x4.png"), Picture("notes.txt"), Picture("yard_16x8.png")});
    ASSERT_TRUE(PumpUntil([] { return Project().GetScenes().size() == 2; }));
    EXPECT_EQ(g_boxes->Boxes().size(), boxesBefore + 1) << "the text file's box";
    CPageHostDlg& host = Frame().GetPageHost();
    EXPECT_TRUE(host.GetSceneSettingsPage().GetListPanel().IsMarked());
    EXPECT_TRUE(host.GetHotspotPage().GetListPanel().IsMarked());
    EXPECT_TRUE(host.GetPathPage().GetListPanel().IsMarked());
    EXPECT_EQ(ScenePage().ColumnTexts(0), (Strings{"hall_8x4.png", "yard_16x8.png"}));
    EXPECT_EQ(ScenePage().GetSelectedScenePath(), Picture("yard_16x8.png"));
    EXPECT_EQ(ScenePage().DimensionsText(), "16*8");
    wxWindow& preview = *ScenePage().PreviewWindow();
    const wxPoint centre =
        preview.ClientToScreen(wxPoint(preview.GetSize().x / 2, preview.GetSize().y / 2));
    EXPECT_TRUE(PumpUntil([&] { return guitest::ScreenColour(centre.x, centre.y) == 0x20C040; }))
        << std::hex << guitest::ScreenColour(centre.x, centre.y);

    AddPictures(cmd::kAddFlatScenes, {Picture("flat_1600x800.png")});
    ASSERT_TRUE(PumpUntil([] { return Project().GetScenes().size() == 3; }));
    EXPECT_EQ(Kinds(), (std::vector<int>{0, 0, 2}));

    // The first scene becomes a cylinder and moves down one place.
    SelectOnlyRow(0);
    Click(ScenePage(), res::kScenePageCylinderRadio, wxEVT_RADIOBUTTON);
    ASSERT_TRUE(PumpUntil([] { return Kinds()[0] == 1; }));
    EXPECT_EQ(ScenePage().ColumnTexts(1)[0], "Cylinder");
    Click(ScenePage(), res::kScenePageDownButton, wxEVT_BUTTON);
    ASSERT_TRUE(PumpUntil([] { return ScenePaths()[1] == Picture("hall_8x4.png"); }));
    EXPECT_EQ(ScenePaths(), (Strings{Picture("yard_16x8.png"), Picture("hall_8x4.png"),
                                     Picture("flat_1600x800.png")}));
    EXPECT_EQ(ScenePage().GetSelectedScenePath(), Picture("hall_8x4.png"));

    // A fourth scene, deleted again; no tour path shows it, so nothing is asked.
    AddPictures(cmd::kAddSphere2Scenes, {Picture("plan_200x100.png")});
    ASSERT_TRUE(PumpUntil([] { return Project().GetScenes().size() == 4; }));
    const std::size_t boxesBeforeDelete = g_boxes->Boxes().size();
    SelectOnlyRow(3);
    Click(ScenePage(), res::kScenePageDeleteButton, wxEVT_BUTTON);
    ASSERT_TRUE(PumpUntil([] { return Project().GetScenes().size() == 3; }));
    EXPECT_EQ(g_boxes->Boxes().size(), boxesBeforeDelete);
    EXPECT_EQ(ScenePage().ColumnTexts(0).size(), 3u);
    guitest::SaveScreenshot(ScenePage(), "scene_list.png");
}

// Step 2: the scene settings page's panel lists the scenes; the flat scene shows the slider
// panel, and moving its slider moves the scene viewer.
void Step2_TheSettingsPanelListsTheScenesAndTheSliderMovesTheView() {
    ASSERT_EQ(Project().GetScenes().size(), 3u) << "step 1 ran first";
    // The combo box that sets it is not on the page yet.
    Project().GetScenes()[2]->SetViewerOption(1);
    SendCommand(cmd::kShowSceneSettingsPage);
    ASSERT_TRUE(PumpUntil([] { return SettingsPage().IsShownOnScreen(); }));
    CSortedListPanel& panel = SettingsPage().GetListPanel();
    EXPECT_EQ(panel.RowTexts(), (Strings{"yard_16x8", "hall_8x4", "flat_1600x800"}));

    auto& list = bvwx::Control<wxListCtrl>(panel, res::kSortedListPanelList);
    list.SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ASSERT_TRUE(
        PumpUntil([] { return SettingsPage().GetScenePath() == Picture("flat_1600x800.png"); }));
    CSliderPanelDlg& sliders = *SettingsPage().GetSliderPanel();
    ASSERT_TRUE(PumpUntil([&] { return sliders.IsShownOnScreen(); }));
    ASSERT_TRUE(sliders.PanSlider().IsEnabled());
    CPanoViewer& viewer = wxGetApp().GetSceneViewer();
    ASSERT_TRUE(PumpUntil([&] {
        return viewer.GetCurrentScene() &&
               viewer.GetCurrentScene()->GetImagePath() == Picture("flat_1600x800.png");
    }));
    const double before = viewer.GetPan();
    const int target = sliders.PanSlider().GetMin() + 10;
    sliders.PanSlider().SetValue(target);
    wxCommandEvent moved(wxEVT_SLIDER, sliders.PanSlider().GetId());
    moved.SetEventObject(&sliders.PanSlider());
    sliders.PanSlider().GetEventHandler()->ProcessEvent(moved);
    ASSERT_TRUE(PumpUntil([&] { return viewer.GetPan() != before; }));
    EXPECT_EQ(sliders.PanText(), std::to_string(target));
    guitest::SaveScreenshot(SettingsPage(), "scene_settings.png");
}

// Step 5: Save As and Open bring the scenes, their order, kinds and the flat view back.
void Step5_SavedScenesComeBackAfterOpen() {
    ASSERT_EQ(Project().GetScenes().size(), 3u) << "steps 1 and 2 ran first";
    const Strings paths = ScenePaths();
    const std::vector<int> kinds = Kinds();
    const std::string saved = g_folder + "\\scenes.vtp";
    const std::size_t boxesBefore = g_boxes->Boxes().size();
    g_boxes->QueueFileDialogAnswer(Strings{saved});
    SendCommand(cmd::kSaveProjectAs);
    ASSERT_TRUE(PumpUntil([&] { return platform::fs::FileExists(saved); }));
    const float flatPan = Project().GetScenes()[2]->GetInitialPan();

    g_boxes->QueueFileDialogAnswer(Strings{saved});
    SendCommand(cmd::kOpenProject);
    ASSERT_TRUE(PumpUntil([&] { return ScenePaths() == paths; }));
    EXPECT_EQ(g_boxes->Boxes().size(), boxesBefore);
    EXPECT_EQ(Kinds(), kinds);
    EXPECT_EQ(Project().GetScenes()[2]->GetInitialPan(), flatPan);
    EXPECT_EQ(ScenePage().ColumnTexts(0).size(), 3u);
    // The panels caught up: nothing of the old scenes is listed.
    SendCommand(cmd::kShowSceneSettingsPage);
    ASSERT_TRUE(PumpUntil([] { return SettingsPage().IsShownOnScreen(); }));
    EXPECT_EQ(SettingsPage().GetListPanel().RowTexts().size(), 3u);
    EXPECT_EQ(SettingsPage().GetListPanel().Scenes().front(), Project().GetScenes()[0].get());
}

// One run, as the steps build on each other.
TEST(ScenePagesGui, ScenesAreAddedListedMovedAndSaved) {
    ASSERT_NO_FATAL_FAILURE(Step1_TheSceneListAddsOrdersReKindsAndDeletes());
    ASSERT_NO_FATAL_FAILURE(Step2_TheSettingsPanelListsTheScenesAndTheSliderMovesTheView());
    ASSERT_NO_FATAL_FAILURE(Step5_SavedScenesComeBackAfterOpen());
}

}  // namespace

int main(int argc, char** argv) { return guitest::RunTestsInShell(argc, argv, g_folder, g_boxes); }
