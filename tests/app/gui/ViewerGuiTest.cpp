// The viewers in the real shell under a virtual display: a project of two panoramas that the
// test draws, opened as the user opens one; the scene viewer on the scene settings page; a
// short path that Enter plays in the path viewer of the tour-path page, and a drag there.
//
// What the screen shows is read back from the display and compared with the viewer's back
// buffer pixel for pixel, after waiting until the window has really painted it.
#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "editor/pages/path/CPathPage.h"
#include "editor/pages/path/CPathPageCore.h"
#include "editor/pages/settings/CSceneSettingsPage.h"
#include "model/tourpath/CFrameFigure.h"
#include "model/tourpath/CPathIconElement.h"
#include "model/tourpath/CTimeMarker.h"
#include "model/tourpath/GridGeometry.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/gfx/Bitmap.h"
#include "platform/imaging/Image.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"
#include "viewer/CPanoViewer.h"
#include "viewer/CViewerScene.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

std::string g_folder;
std::string g_tour;
platform::ui::ScriptedModalServices* g_boxes = nullptr;

using guitest::Frame;

// The path time that passes per round of events while a path plays on the test's clock.
constexpr int kClockStepMs = 20;

std::string NorthScene() { return platform::fs::Join(g_tour, "north.jpg"); }
std::string SouthScene() { return platform::fs::Join(g_tour, "south.jpg"); }

// The project beside its two pictures in a folder of its own, opened through File Open.
bool OpenTheSlideShowProject() {
    g_tour = platform::fs::MakeTempFolder("bvtour");
    platform::imaging::WriteJpegFile(NorthScene(), guitest::DrawPanorama(true), 90);
    platform::imaging::WriteJpegFile(SouthScene(), guitest::DrawPanorama(false), 90);
    const std::string project = platform::fs::Join(g_tour, "slideshow.vtp");
    if (!platform::fs::CopyFile(guitest::FixturePath("app\\slideshow.vtp"), project,
                                platform::fs::Overwrite::Yes)) {
        return false;
    }
    return guitest::OpenProjectFile(*g_boxes, project) &&
           wxGetApp().GetProject().GetScenes().size() == 2;
}

std::string StatusText() {
    return std::string(Frame().GetStatusBar()->GetStatusText(0).utf8_str());
}

wxWindow& WindowOf(const CPanoViewer& viewer) {
    auto* window = static_cast<wxWindow*>(viewer.GetHwnd());
    EXPECT_NE(window, nullptr);
    return *window;
}

// The window's pixels as the display shows them, top-down RGB.
wxImage Screenshot(wxWindow& window) {
    const wxRect r = window.GetScreenRect();
    return guitest::ScreenImage(r.x, r.y, r.width, r.height);
}

// True once the display shows exactly the viewer's back buffer (strip included where drawn).
bool ScreenShowsBackBuffer(const CPanoViewer& viewer, const wxImage& shot) {
    const platform::gfx::Bitmap* buffer = viewer.GetBackBuffer();
    if (!buffer || shot.GetWidth() != buffer->Width() || shot.GetHeight() != buffer->Height()) {
        return false;
    }
    const std::vector<std::uint8_t> rgb = buffer->ToTopDownRgb();
    return std::equal(rgb.begin(), rgb.end(), shot.GetData());
}

// Waits until the viewer's window has painted its current frame and returns what it shows.
wxImage PaintedFrame(const CPanoViewer& viewer) {
    wxImage shot;
    EXPECT_TRUE(guitest::PumpUntil([&] {
        shot = Screenshot(WindowOf(viewer));
        return ScreenShowsBackBuffer(viewer, shot);
    })) << "the window never showed the viewer's frame";
    return shot;
}

int DistinctColours(const wxImage& image, const wxRect& r) {
    std::set<unsigned> colours;
    for (int y = r.y; y < r.GetBottom() + 1; ++y) {
        for (int x = r.x; x < r.GetRight() + 1; ++x) {
            colours.insert(unsigned(image.GetRed(x, y)) << 16 |
                           unsigned(image.GetGreen(x, y)) << 8 | image.GetBlue(x, y));
        }
    }
    return static_cast<int>(colours.size());
}

// The navigation strip as bitmap 331 of the language library holds it.
platform::gfx::Bitmap StripBitmap() {
    const auto library = platform::resources::CurrentResourceLibrary();
    EXPECT_NE(library, nullptr);
    const auto picture = library->FindBitmap(res::kNavigationStripBitmap);
    EXPECT_TRUE(picture.has_value());
    return platform::imaging::Decode(picture->bytes).pixels;
}

// Whether the bottom-right 192 x 24 of the shot is the strip.
bool ShowsStrip(const wxImage& shot) {
    const platform::gfx::Bitmap strip = StripBitmap();
    const int left = shot.GetWidth() - CPanoViewer::kStripWidth;
    const int top = shot.GetHeight() - CPanoViewer::kStripHeight;
    for (int y = 0; y < CPanoViewer::kStripHeight; ++y) {
        for (int x = 0; x < CPanoViewer::kStripWidth; ++x) {
            const platform::gfx::Color c = strip.GetPixel(x, y);
            if (shot.GetRed(left + x, top + y) != platform::gfx::RedOf(c) ||
                shot.GetGreen(left + x, top + y) != platform::gfx::GreenOf(c) ||
                shot.GetBlue(left + x, top + y) != platform::gfx::BlueOf(c)) {
                return false;
            }
        }
    }
    return true;
}

// A left-button drag as the toolkit delivers it to the viewer's window: press at the centre,
// move by (dx, dy) with the button down. Release with Release.
void Press(wxWindow& window, int dx, int dy) {
    const wxSize size = window.GetClientSize();
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.m_x = size.x / 2;
    press.m_y = size.y / 2;
    press.m_leftDown = true;
    press.SetEventObject(&window);
    window.ProcessWindowEvent(press);
    wxMouseEvent move(wxEVT_MOTION);
    move.m_x = size.x / 2 + dx;
    move.m_y = size.y / 2 + dy;
    move.m_leftDown = true;
    move.SetEventObject(&window);
    window.ProcessWindowEvent(move);
}

void Release(wxWindow& window, int dx, int dy) {
    const wxSize size = window.GetClientSize();
    wxMouseEvent release(wxEVT_LEFT_UP);
    release.m_x = size.x / 2 + dx;
    release.m_y = size.y / 2 + dy;
    release.SetEventObject(&window);
    window.ProcessWindowEvent(release);
}

// Enter pressed and released where the keyboard focus is, as a key on the keyboard arrives.
void PressEnter() {
    wxWindow* target = wxWindow::FindFocus();
    if (!target) target = &Frame();
    for (const wxEventType type : {wxEVT_KEY_DOWN, wxEVT_KEY_UP}) {
        wxKeyEvent key(type);
        key.m_keyCode = WXK_RETURN;
        key.SetEventObject(target);
        target->ProcessWindowEvent(key);
    }
}

class Viewers : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_opened = OpenTheSlideShowProject(); }
    void SetUp() override { ASSERT_TRUE(s_opened) << "the fixture project did not open"; }
    void TearDown() override {
        Frame().GetPageHost().ShowPage(shell::Page::Skin);
        EXPECT_TRUE(guitest::Flush());
    }

    static void Show(shell::Page page) {
        CPageHostDlg& host = Frame().GetPageHost();
        host.ShowPage(page);
        ASSERT_TRUE(guitest::PumpUntil([&] { return host.PageWindow(page).IsShownOnScreen(); }));
    }

    static bool s_opened;
};
bool Viewers::s_opened = false;

// The shell sets the scene viewer up to ignore the mouse and to hide its strip: the page shows
// the scene and nothing else, and a drag there leaves the view alone.
TEST_F(Viewers, SceneSettingsPageShowsTheFirstSceneWithoutStripAndIgnoresADrag) {
    Show(shell::Page::SceneSettings);
    CPanoViewer& viewer = wxGetApp().GetSceneViewer();
    ASSERT_NE(viewer.GetCurrentScene(), nullptr);
    EXPECT_EQ(viewer.GetCurrentScene()->GetImagePath(), NorthScene());
    // The viewer covers the page's viewer area.
    const wxWindow& area =
        bvwx::Control(Frame().GetPageHost().GetSceneSettingsPage(), res::kSceneSettingsViewerArea);
    EXPECT_EQ(WindowOf(viewer).GetRect(), area.GetRect());

    const wxImage shot = PaintedFrame(viewer);
    guitest::SaveScreenshot(shot, "scene_viewer.png");
    // A flat colour (an empty or cleared buffer) has one; the drawn panorama has hundreds.
    EXPECT_GT(DistinctColours(shot, wxRect(0, 0, shot.GetWidth(), shot.GetHeight())), 200);
    EXPECT_FALSE(ShowsStrip(shot));
    EXPECT_EQ(StatusText(), "Pan:20,Tilt:0,Fov:90");

    const double pan = viewer.GetPan();
    Press(WindowOf(viewer), 80, 0);
    EXPECT_FALSE(viewer.IsMoving());
    Release(WindowOf(viewer), 80, 0);
    EXPECT_EQ(viewer.GetPan(), pan);
    EXPECT_EQ(StatusText(), "Pan:20,Tilt:0,Fov:90");
}

// The page rebuilds the slide show from the scenes whenever it shows (21 seconds a scene), so
// Enter plays a short path of the test's own, selected as the user selects a new path: the
// north at seconds 1 and 2, the south at 3 and 4, each panning from 0 to 40.
void AddShortPath(CPathPageCore& core) {
    const CProject::SceneArray& scenes = wxGetApp().GetProject().GetScenes();
    CPathIconElement& row = core.NewPath();
    for (int time = 1; time <= 4; ++time) {
        auto frame = std::make_unique<CFrameFigure>(tourpath::FrameLeft(time), row.GetTop(),
                                                    g_TimeStep, g_RowHeight);
        frame->SetSceneFile(scenes[time <= 2 ? 0 : 1]->GetImagePath());
        frame->SetPan(time % 2 == 1 ? 0.0f : 40.0f);
        frame->SetFov(90);
        frame->SetDirection(true);
        core.GetFrames().Add(std::move(frame));
    }
}

// Enter on the page plays the selected path in the path viewer: the first scene, the strip
// transition into the second, and the second scene's pan up to the last keyframe, where
// playback ends by itself in exactly that view and the time marker and the ruler lose their
// playing look. Enter then plays it again from the start.
TEST_F(Viewers, EnterOnThePathPagePlaysTheSelectedPath) {
    Show(shell::Page::Path);
    CPathPage& page = Frame().GetPageHost().GetPathPage();
    ASSERT_NE(page.GetCore(), nullptr);
    CPathPageCore& core = *page.GetCore();
    AddShortPath(core);
    CPanoViewer& viewer = wxGetApp().GetPathViewer();
    // The path's time moves by one step per round of events, so that every second of it is
    // seen however long a busy machine takes over a round.
    guitest::TestClock clock;
    const auto step = [&clock] { clock.Advance(kClockStepMs); };
    PressEnter();
    ASSERT_TRUE(viewer.IsPlaying());

    std::vector<std::string> scenes;
    std::vector<int> positions;
    const bool ended = guitest::PumpUntil([&] {
        step();
        if (const CViewerScene* scene = viewer.GetCurrentScene();
            scene && (scenes.empty() || scenes.back() != scene->GetImagePath())) {
            scenes.push_back(scene->GetImagePath());
        }
        if (core.GetRuler().IsPlaying()) {
            const int x = core.GetTimeMarker()->GetLeft();
            if (positions.empty() || positions.back() != x) positions.push_back(x);
        }
        return !viewer.IsPlaying();
    });
    ASSERT_TRUE(ended) << "the path did not end";
    EXPECT_EQ(scenes, (std::vector<std::string>{NorthScene(), SouthScene()}));
    ASSERT_FALSE(positions.empty());
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    // The second scene's seconds 3 to 4 were played: the marker reached x 20 (path time
    // 3000 is reported as 2000 ms) and the view turned close to the last keyframe's pan.
    EXPECT_EQ(positions.back(), 20);
    EXPECT_FALSE(core.GetRuler().IsPlaying()) << "the end reports -1";
    EXPECT_FALSE(core.GetTimeMarker()->IsPlaying());
    EXPECT_NEAR(viewer.GetPan(), 40, 1e-3) << "the end shows the last keyframe's view";

    // The path viewer keeps its strip, drawn over the second scene.
    const wxImage shot = PaintedFrame(viewer);
    guitest::SaveScreenshot(shot, "path_viewer.png");
    EXPECT_GT(DistinctColours(shot, wxRect(0, 0, shot.GetWidth(), shot.GetHeight())), 200);
    EXPECT_TRUE(ShowsStrip(shot));

    // Enter from the keyboard plays the path again from its first scene, once.
    const int playbacks = page.PlaybackCount();
    wxUIActionSimulator keyboard;
    keyboard.Char(WXK_RETURN);
    EXPECT_TRUE(guitest::PumpUntil([&] { return page.PlaybackCount() == playbacks + 1; }))
        << "Enter did not reach the page";
    EXPECT_TRUE(viewer.IsPlaying());
    EXPECT_TRUE(guitest::PumpUntil([&] {
        step();
        const CViewerScene* scene = viewer.GetCurrentScene();
        return scene && scene->GetImagePath() == NorthScene();
    })) << "the replay did not start from the first scene";
    EXPECT_TRUE(guitest::PumpUntil([&] {
        step();
        return !viewer.IsPlaying();
    }));
    EXPECT_EQ(page.PlaybackCount(), playbacks + 1) << "one Enter, one playback";
}

// The path viewer follows the mouse: holding it right of the press pans, and the status bar
// shows the view as it moves.
TEST_F(Viewers, DragInThePathViewerChangesTheStatusText) {
    Show(shell::Page::Path);
    CPanoViewer& viewer = wxGetApp().GetPathViewer();
    // The scene the page's scene list would show on a click.
    wxGetApp().ShowSceneInViewer(SouthScene(), viewer);
    const std::string before = StatusText();
    EXPECT_EQ(before, "Pan:0,Tilt:0,Fov:90");
    const double pan = viewer.GetPan();

    Press(WindowOf(viewer), 120, 0);
    EXPECT_TRUE(viewer.IsMoving());
    EXPECT_TRUE(guitest::PumpUntil([&] { return StatusText() != before; }));
    Release(WindowOf(viewer), 120, 0);
    EXPECT_FALSE(viewer.IsMoving());
    EXPECT_GT(viewer.GetPan(), pan) << "dragging right pans right";
}

}  // namespace

int main(int argc, char** argv) {
    const int result = guitest::RunTestsInShell(argc, argv, g_folder, g_boxes);
    if (!g_tour.empty()) platform::fs::RemoveTree(g_tour);
    return result;
}
