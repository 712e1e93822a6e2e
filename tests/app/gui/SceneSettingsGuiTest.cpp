// The scene settings page in the real shell under a display of its own, with the real pointer
// and keyboard: a project of two panoramas opened as the user opens one; dragging the initial
// pan slider moves its labels, the limits' ends and the scene viewer's pan; a name typed into
// the name box shows in the scene list once the box loses the focus; Enter and Escape change
// nothing. Every synthetic event is followed by a wait on the program's state.
#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "editor/common/CSortedListPanel.h"
#include "editor/pages/scenes/CScenePage.h"
#include "editor/pages/settings/CSceneSettingsPage.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/gfx/Bitmap.h"
#include "platform/imaging/Image.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"
#include "viewer/CPanoViewer.h"

#include <gtest/gtest.h>

#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

std::string g_folder;
std::string g_tour;
platform::ui::ScriptedModalServices* g_boxes = nullptr;

using guitest::Frame;
using guitest::PumpUntil;
using Strings = std::vector<std::string>;

CProject& Project() { return wxGetApp().GetProject(); }
CSceneSettingsPage& Page() { return Frame().GetPageHost().GetSceneSettingsPage(); }
std::string NorthScene() { return platform::fs::Join(g_tour, "north.jpg"); }

// The slide-show fixture (spheres North, initial pan 20, and South) beside its two pictures,
// opened through File Open.
bool OpenTheFixtureProject() {
    g_tour = platform::fs::MakeTempFolder("bvsettings");
    platform::imaging::WriteJpegFile(NorthScene(), guitest::ColumnsPanorama(40), 90);
    platform::imaging::WriteJpegFile(platform::fs::Join(g_tour, "south.jpg"),
                                     guitest::ColumnsPanorama(200), 90);
    const std::string project = platform::fs::Join(g_tour, "slideshow.vtp");
    if (!platform::fs::CopyFile(guitest::FixturePath("app\\slideshow.vtp"), project,
                                platform::fs::Overwrite::Yes)) {
        return false;
    }
    return guitest::OpenProjectFile(*g_boxes, project) && Project().GetScenes().size() == 2;
}

std::string Label(int id) { return bvwx::Utf8(bvwx::Control<wxStaticText>(Page(), id).GetLabel()); }
wxSlider& Slider(int id) { return bvwx::Control<wxSlider>(Page(), id); }
wxTextCtrl& Box(int id) { return bvwx::Control<wxTextCtrl>(Page(), id); }

// A screen point inside the control, at the fraction of its width.
wxPoint Across(wxWindow& control, double fraction) {
    const wxRect r = control.GetScreenRect();
    return {r.x + static_cast<int>(r.width * fraction), r.y + r.height / 2};
}

class SceneSettingsGui : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_opened = OpenTheFixtureProject(); }
    void SetUp() override {
        ASSERT_TRUE(s_opened) << "the fixture project did not open";
        guitest::SendCommand(cmd::kShowSceneSettingsPage);
        ASSERT_TRUE(PumpUntil([] { return Page().IsShownOnScreen(); }));
        Page().SelectScene(NorthScene());
        ASSERT_TRUE(PumpUntil([] { return Page().GetScenePath() == NorthScene(); }));
    }
    static CScene& North() { return *Project().FindScene(NorthScene()); }

    guitest::Input input;
    static bool s_opened;
};
bool SceneSettingsGui::s_opened = false;

TEST_F(SceneSettingsGui, DraggingTheInitialPanMovesItsLabelsAndTheViewersPan) {
    CPanoViewer& viewer = wxGetApp().GetSceneViewer();
    ASSERT_TRUE(PumpUntil([&] { return std::lround(viewer.GetPan()) == 20; })) << viewer.GetPan();
    wxSlider& initial = Slider(res::kSceneSettingsInitialPanSlider);
    ASSERT_EQ(initial.GetValue(), 20);
    EXPECT_EQ(Label(res::kSceneSettingsInitialPanValue), "20");

    // Pressed left of the thumb, dragged further left and let go there.
    input.MoveTo(Across(initial, 0.3));
    input.Press();
    input.MoveTo(Across(initial, 0.2));
    input.Release();
    ASSERT_TRUE(PumpUntil([&] { return initial.GetValue() < 0; })) << initial.GetValue();
    const int pan = initial.GetValue();
    const std::string text = std::to_string(pan);
    EXPECT_TRUE(PumpUntil([&] { return Label(res::kSceneSettingsInitialPanValue) == text; }))
        << Label(res::kSceneSettingsInitialPanValue);
    EXPECT_EQ(Label(res::kSceneSettingsMinPanRightEnd), text);
    EXPECT_EQ(Label(res::kSceneSettingsMaxPanLeftEnd), text);
    EXPECT_EQ(Slider(res::kSceneSettingsMinPanSlider).GetMax(), pan);
    EXPECT_TRUE(PumpUntil([&] { return std::lround(viewer.GetPan()) == pan; }))
        << viewer.GetPan() << " for " << pan;
    EXPECT_EQ(North().GetInitialPan(), 20) << "the drag changes no scene";
    guitest::SaveScreenshot(Page(), "scene_settings_limits.png");

    // Leaving the page stores it.
    guitest::SendCommand(cmd::kShowScenePage);
    EXPECT_EQ(North().GetInitialPan(), static_cast<float>(pan));
}

TEST_F(SceneSettingsGui, ATypedNameShowsInTheListOnceTheBoxLosesTheFocus) {
    wxTextCtrl& name = Box(res::kSceneSettingsName);
    ASSERT_EQ(bvwx::Utf8(name.GetValue()), "North");
    input.Click(Across(name, 0.5));
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == &name; }));
    input.Key('A', wxMOD_CONTROL);
    input.Type("Atrium");
    ASSERT_TRUE(PumpUntil([&] { return bvwx::Utf8(name.GetValue()) == "Atrium"; }))
        << bvwx::Utf8(name.GetValue());
    EXPECT_EQ(North().GetName(), "North") << "typing stores nothing yet";

    wxTextCtrl& sound = Box(res::kSceneSettingsSound);
    input.Click(Across(sound, 0.5));
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == &sound; }));
    EXPECT_TRUE(PumpUntil([] { return North().GetName() == "Atrium"; }));
    const Strings rows = Page().GetListPanel().RowTexts();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Atrium"), rows.end());
    EXPECT_TRUE(Page().GetNamesChanged());
}

TEST_F(SceneSettingsGui, EnterAndEscapeChangeNothing) {
    wxTextCtrl& name = Box(res::kSceneSettingsName);
    input.Click(Across(name, 0.5));
    ASSERT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == &name; }));
    const std::string before = bvwx::Utf8(name.GetValue());
    const std::size_t boxes = g_boxes->Boxes().size();
    const int pan = Slider(res::kSceneSettingsInitialPanSlider).GetValue();
    for (const int key : {WXK_RETURN, WXK_ESCAPE}) {
        input.Key(key);
        ASSERT_TRUE(guitest::Flush());
        EXPECT_TRUE(Page().IsShownOnScreen()) << key;
        EXPECT_TRUE(Frame().GetPageHost().IsVisible(shell::Page::SceneSettings)) << key;
        EXPECT_EQ(Page().GetScenePath(), NorthScene()) << key;
        EXPECT_EQ(wxWindow::FindFocus(), &name) << key;
        EXPECT_EQ(bvwx::Utf8(name.GetValue()), before) << key;
        EXPECT_EQ(Slider(res::kSceneSettingsInitialPanSlider).GetValue(), pan) << key;
        EXPECT_EQ(g_boxes->Boxes().size(), boxes) << key;
    }
}

// Coming back to the page catches the list up and then selects the current scene: the scene is
// loaded once, so its missing picture raises one box.
TEST_F(SceneSettingsGui, ComingBackShowsAMissingPictureOnce) {
    const std::string south = platform::fs::Join(g_tour, "south.jpg");
    const std::string away = south + ".away";
    ASSERT_TRUE(platform::fs::Rename(south, away));
    struct PutBack {
        std::string from, to;
        ~PutBack() { static_cast<void>(platform::fs::Rename(from, to)); }
    } putBack{away, south};
    const std::size_t before = g_boxes->Boxes().size();
    Page().SelectScene(south);
    ASSERT_TRUE(PumpUntil([&] { return g_boxes->Boxes().size() > before; }));
    guitest::SendCommand(cmd::kShowScenePage);
    ASSERT_TRUE(PumpUntil([] { return Frame().GetPageHost().GetScenePage().IsShownOnScreen(); }));
    ASSERT_TRUE(guitest::Flush());
    const std::size_t left = g_boxes->Boxes().size();

    guitest::SendCommand(cmd::kShowSceneSettingsPage);
    ASSERT_TRUE(PumpUntil([] { return Page().IsShownOnScreen(); }));
    EXPECT_TRUE(PumpUntil([&] { return g_boxes->Boxes().size() > left; }));
    ASSERT_TRUE(guitest::Flush());
    EXPECT_EQ(Page().GetScenePath(), south);
    EXPECT_EQ(g_boxes->Boxes().size(), left + 1) << "the scene is loaded once";
}

}  // namespace

int main(int argc, char** argv) {
    const int result = guitest::RunTestsInShell(argc, argv, g_folder, g_boxes);
    if (!g_tour.empty()) platform::fs::RemoveTree(g_tour);
    return result;
}
