// The tour-path page in the real shell under a virtual display of its own: a project of two
// panoramas that the test draws and one user path, opened as the user opens one, then edited
// with the pointer as a user edits it: a new path, a click on the grid, a keyframe of the
// scene chosen in the list, a frame and a ruler dragged, the scale menu, playback, a deleted
// path, and the project saved under a new name and opened again. A playback started from a
// scrolled timeline is read off the screen: the grid shows what it draws from scratch there.
//
// Every step waits on the program's state (or the toolkit's handling of the event), never on
// time.

#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "editor/pages/path/CPathPage.h"
#include "editor/pages/path/CPathPageCore.h"
#include "model/CFigureList.h"
#include "model/tourpath/CFrameFigure.h"
#include "model/tourpath/CPathIconElement.h"
#include "model/tourpath/CTimeMarker.h"
#include "model/tourpath/GridGeometry.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "platform/imaging/Image.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/ui/Surface.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"
#include "viewer/CPanoViewer.h"

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

std::string g_folder;
std::string g_tour;
platform::ui::ScriptedModalServices* g_boxes = nullptr;

using guitest::Frame;
using guitest::SendCommand;

std::string NorthScene() { return platform::fs::Join(g_tour, "north.jpg"); }
std::string SouthScene() { return platform::fs::Join(g_tour, "south.jpg"); }

// Opens the project through File Open as the user does; true once its scenes are there.
bool OpenProject(const std::string& project) {
    return guitest::OpenProjectFile(*g_boxes, project) &&
           wxGetApp().GetProject().GetScenes().size() == 2;
}

CPathPage& Page() { return Frame().GetPageHost().GetPathPage(); }
CPathPageCore& Core() { return *Page().GetCore(); }
CFigureList& Frames() { return wxGetApp().GetProject().GetFrames(); }
CFigureList& Paths() { return wxGetApp().GetProject().GetPaths(); }

wxWindow& WindowOf(platform::ui::Surface* surface) {
    EXPECT_NE(surface, nullptr);
    return *static_cast<wxWindow*>(surface->GetHandle());
}

// A point of a surface given in its canvas window's own coordinates, on the screen.
wxPoint GridPoint(int x, int y) {
    CCanvasWnd& window = Core().GetGridWindow();
    const platform::gfx::Rect logical = window.GetLogicalRect();
    const platform::gfx::Rect visible = window.GetVisibleRect();
    return WindowOf(window.GetSurface())
        .ClientToScreen(
            wxPoint(x - (visible.left - logical.left), y - (visible.top - logical.top)));
}
wxPoint ListPoint(int x, int y) {
    return WindowOf(Core().GetPathListWindow().GetSurface()).ClientToScreen(wxPoint(x, y));
}
wxPoint RulerPoint(int x) {
    return WindowOf(Core().GetRuler().GetSurface()).ClientToScreen(wxPoint(x, 10));
}
wxPoint ButtonCentre(int id) {
    wxWindow& button = bvwx::Control(Page(), id);
    const wxRect r = button.GetScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}
std::string MarkerText() {
    return bvwx::Utf8(bvwx::Control<wxStaticText>(Page(), res::kPathPageMarkerTime).GetLabel());
}

// The frames of the row, as (column, scene) in time order.
struct Key {
    int column;
    std::string scene;
    friend bool operator==(const Key&, const Key&) = default;
};
std::vector<Key> RowKeys(int row) {
    std::vector<CFrameFigure*> frames =
        Core().GetPathListTool().CollectRowFrames(tourpath::RowTop(row));
    std::stable_sort(frames.begin(), frames.end(),
                     [](const auto* a, const auto* b) { return a->GetLeft() < b->GetLeft(); });
    std::vector<Key> keys;
    for (const CFrameFigure* frame : frames)
        keys.push_back({frame->GetLeft() / g_TimeStep, frame->GetSceneFile()});
    return keys;
}

// Whether the screen shows a keyframe's box in the cell: dark pixels of its outline.
bool ShowsKeyframeBox(int column, int row) {
    const wxPoint cell = GridPoint(column * g_TimeStep, row * g_RowHeight);
    const wxImage image = guitest::ScreenImage(cell.x, cell.y, g_TimeStep, g_RowHeight);
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.GetRed(x, y) < 0x60 && image.GetGreen(x, y) < 0x60 &&
                image.GetBlue(x, y) < 0x60)
                return true;
        }
    }
    return false;
}

// The two scenes drawn once into the run's tour folder, and a fresh copy of the project there
// (name in the folder), opened and its tour-path page shown.
void OpenTourOnPathPage(const std::string& name) {
    if (g_tour.empty()) {
        g_tour = platform::fs::MakeTempFolder("bvpaths");
        platform::imaging::WriteJpegFile(NorthScene(), guitest::DrawPanorama(true), 90);
        platform::imaging::WriteJpegFile(SouthScene(), guitest::DrawPanorama(false), 90);
    }
    const std::string project = platform::fs::Join(g_tour, name);
    ASSERT_TRUE(platform::fs::CopyFile(guitest::FixturePath("app\\walk.vtp"), project,
                                       platform::fs::Overwrite::Yes));
    ASSERT_TRUE(OpenProject(project));
    CPageHostDlg& host = Frame().GetPageHost();
    host.ShowPage(shell::Page::Path);
    ASSERT_TRUE(
        guitest::PumpUntil([&] { return host.PageWindow(shell::Page::Path).IsShownOnScreen(); }));
    ASSERT_NE(Page().GetCore(), nullptr);
}

// The scene of that name clicked in the scene list panel, which shows it in the path viewer.
void ChooseScene(guitest::Input& input, const wxString& name, const std::string& scene) {
    auto& list = bvwx::Control<wxListCtrl>(Page().GetListPanel(), res::kSortedListPanelList);
    int found = -1;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (list.GetItemText(row) == name) found = row;
    }
    ASSERT_GE(found, 0);
    wxRect item;
    ASSERT_TRUE(list.GetItemRect(found, item));
    input.Click(list.ClientToScreen(wxPoint(item.x + 10, item.y + item.height / 2)));
    ASSERT_TRUE(
        guitest::PumpUntil([&] { return wxGetApp().GetPathViewer().GetScenePath() == scene; }));
}

TEST(PathPage, PathsAreMadeEditedPlayedAndSavedWithThePointer) {
    ASSERT_NO_FATAL_FAILURE(OpenTourOnPathPage("walk.vtp"));
    guitest::Input input;

    // The slide show, rebuilt on showing: each scene's two keyframes, 21 seconds apart.
    EXPECT_EQ(RowKeys(0),
              (std::vector<Key>{
                  {0, NorthScene()}, {21, NorthScene()}, {24, SouthScene()}, {45, SouthScene()}}));
    EXPECT_EQ(RowKeys(1), (std::vector<Key>{{0, NorthScene()}, {2, SouthScene()}}));
    EXPECT_TRUE(guitest::PumpUntil([] { return ShowsKeyframeBox(21, 0); }))
        << "the keyframe at column 21 is not on the screen";
    EXPECT_FALSE(ShowsKeyframeBox(10, 2)) << "an empty cell shows a box";
    guitest::SaveScreenshot(Page(), "path_page.png");

    // New Path: row 2, selected.
    input.Click(ButtonCentre(res::kPathPageNewPathButton));
    ASSERT_EQ(Paths().GetCount(), 3);
    EXPECT_EQ(Core().GetSelectedPath(), Paths().GetAt(2));

    // A click in row 1, column 5: the marker there, second 6, row 1 selected.
    input.Click(GridPoint(55, 25));
    EXPECT_EQ(Core().GetTimeMarker()->GetLeft(), 50);
    EXPECT_EQ(MarkerText(), "6s");
    EXPECT_EQ(Core().GetSelectedPath(), Paths().GetAt(1));

    // The south scene chosen in the panel goes into the path viewer; New Frame takes it.
    ASSERT_NO_FATAL_FAILURE(ChooseScene(input, "South", SouthScene()));
    // The viewer covers its area, which the wide frame widened: the picture reaches the
    // area's right end on the screen.
    const wxRect area = bvwx::Control(Page(), res::kPathPageViewerArea).GetScreenRect();
    EXPECT_GT(area.width, 492) << "the frame is wider than the design: the area widens";
    const auto* viewerWindow = static_cast<wxWindow*>(wxGetApp().GetPathViewer().GetHwnd());
    ASSERT_NE(viewerWindow, nullptr);
    EXPECT_EQ(viewerWindow->GetScreenRect(), area);
    EXPECT_TRUE(guitest::PumpUntil([&] {
        return guitest::DistinctColours(area.GetRight() - 40, area.y + area.height / 2 - 20, 40, 40,
                                        "") > 20;
    })) << "the right end of the viewer's area shows no picture";
    input.Click(ButtonCentre(res::kPathPageNewFrameButton));
    EXPECT_EQ(RowKeys(1),
              (std::vector<Key>{{0, NorthScene()}, {2, SouthScene()}, {5, SouthScene()}}));

    // The new frame dragged three columns on.
    input.MoveTo(GridPoint(55, 30));
    input.Press();
    input.MoveTo(GridPoint(70, 30));
    input.MoveTo(GridPoint(86, 30));
    input.Release();
    EXPECT_EQ(RowKeys(1),
              (std::vector<Key>{{0, NorthScene()}, {2, SouthScene()}, {8, SouthScene()}}));

    // The ruler dragged: the marker follows column by column.
    input.MoveTo(RulerPoint(25));
    input.Press();
    input.MoveTo(RulerPoint(80));
    input.MoveTo(RulerPoint(135));
    input.Release();
    EXPECT_EQ(Core().GetTimeMarker()->GetLeft(), 130);
    EXPECT_EQ(Core().GetRuler().GetMarkerPos(), 130);
    EXPECT_EQ(MarkerText(), "14s");

    // The scale menu answered "large with pictures": 40 x 40 cells with the frames' views.
    g_boxes->QueuePopupAnswer(cmd::kPathScaleThumbnails);
    input.Click(ButtonCentre(res::kPathPageScaleButton));
    ASSERT_TRUE(guitest::PumpUntil([] { return g_TimeStep == 40 && g_RowHeight == 40; }));
    EXPECT_TRUE(CFrameFigure::GetShowThumbnails());
    EXPECT_EQ(RowKeys(1).size(), 3u);
    const wxPoint box = GridPoint(4, 44);
    EXPECT_TRUE(guitest::PumpUntil([&] {
        return guitest::DistinctColours(box.x, box.y, 30, 30, "") > 20;
    })) << "the first keyframe of row 1 shows no picture of its view";
    g_boxes->QueuePopupAnswer(cmd::kPathScaleSmall);
    input.Click(ButtonCentre(res::kPathPageScaleButton));
    ASSERT_TRUE(guitest::PumpUntil([] { return g_TimeStep == 10 && g_RowHeight == 20; }));
    EXPECT_EQ(RowKeys(1).size(), 3u);

    // PLAYPATH on Walk: the marker reaches column 1 with the ruler's bar while the viewer is
    // still on its way to the last keyframe.
    input.Click(ListPoint(20, 25));
    ASSERT_EQ(Core().GetSelectedPath(), Paths().GetAt(1));
    CPanoViewer& viewer = wxGetApp().GetPathViewer();
    input.Click(ButtonCentre(res::kPathPagePlayPathButton));
    bool passedColumnOne = false;
    EXPECT_TRUE(guitest::PumpUntil([&] {
        if (Core().GetRuler().IsPlaying() && Core().GetTimeMarker()->GetLeft() >= 10 &&
            viewer.IsPlaying()) {
            passedColumnOne = true;
        }
        return passedColumnOne || !viewer.IsPlaying();
    }));
    EXPECT_TRUE(passedColumnOne);
    EXPECT_TRUE(guitest::PumpUntil([&] { return !viewer.IsPlaying(); }));

    // Delete Path on the new row, answered OK.
    input.Click(ListPoint(20, 45));
    ASSERT_EQ(Core().GetSelectedPath(), Paths().GetAt(2));
    g_boxes->QueueAnswer(platform::ui::kIdOk);
    input.Click(ButtonCentre(res::kPathPageDeletePathButton));
    ASSERT_EQ(Paths().GetCount(), 2);
    EXPECT_EQ(Core().GetSelectedPath(), Paths().GetAt(0));

    // Save As, and open again: the paths, frames and times come back, row 0 selected.
    const std::string copy = platform::fs::Join(g_tour, "walk2.vtp");
    g_boxes->QueueFileDialogAnswer(std::vector<std::string>{copy});
    SendCommand(cmd::kSaveProjectAs);
    ASSERT_TRUE(guitest::Flush());
    ASSERT_TRUE(platform::fs::FileExists(copy));
    ASSERT_TRUE(OpenProject(copy));
    ASSERT_EQ(Paths().GetCount(), 2);
    EXPECT_EQ(static_cast<CPathIconElement*>(Paths().GetAt(1))->GetName(), "Walk");
    EXPECT_EQ(RowKeys(1),
              (std::vector<Key>{{0, NorthScene()}, {2, SouthScene()}, {8, SouthScene()}}));
    EXPECT_EQ(Core().GetSelectedPath(), Paths().GetAt(0));
    EXPECT_EQ(Core().GetTimeMarker(), Frames().GetFirst());
}

// The grid as its canvas draws it from scratch now, for the part of it its window shows.
wxImage FreshGrid() {
    CCanvasWnd& window = Core().GetGridWindow();
    const platform::gfx::Rect logical = window.GetLogicalRect();
    const platform::gfx::Rect visible = window.GetVisibleRect();
    platform::gfx::Bitmap frame(visible.Width(), visible.Height());
    platform::gfx::DrawContext dc(frame);
    dc.SetBackgroundMode(platform::gfx::BackgroundMode::Transparent);
    dc.SetOrigin({-(visible.left - logical.left), -(visible.top - logical.top)});
    Core().GetGridCanvas().Draw(dc);
    wxImage image(frame.Width(), frame.Height());
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const platform::gfx::Color c = frame.GetPixel(x, y);
            image.SetRGB(x, y, platform::gfx::RedOf(c), platform::gfx::GreenOf(c),
                         platform::gfx::BlueOf(c));
        }
    }
    return image;
}

// The grid as the screen shows it.
wxImage ShownGrid() {
    wxWindow& surface = WindowOf(Core().GetGridWindow().GetSurface());
    const wxPoint origin = surface.ClientToScreen(wxPoint(0, 0));
    const wxSize size = surface.GetClientSize();
    return guitest::ScreenImage(origin.x, origin.y, size.x, size.y);
}

int DifferingPixels(const wxImage& a, const wxImage& b) {
    if (a.GetSize() != b.GetSize()) return a.GetWidth() * a.GetHeight() + 1;
    int differing = 0;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            if (a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                a.GetBlue(x, y) != b.GetBlue(x, y))
                ++differing;
        }
    }
    return differing;
}

// Scrolls the timeline by more than half the grid pane's width with a click at the right end of
// its bar, and waits until the screen shows the grid as it draws there.
void ScrollTimelineFarRight(guitest::Input& input) {
    const wxRect bar = bvwx::Control(Page(), res::kPathPageHScrollBar).GetScreenRect();
    const int paneWidth = Core().GetGridPaneWidth();
    input.Click({bar.GetRight() - 4, bar.y + bar.height / 2},
                [&] { return Core().GetHorizontalPosition() > paneWidth / 2; });
    ASSERT_GT(Core().GetHorizontalPosition(), paneWidth / 2);
    ASSERT_TRUE(guitest::PumpUntil([] { return DifferingPixels(ShownGrid(), FreshGrid()) == 0; }))
        << "the scrolled grid is not on the screen";
}

// What the screen shows of the grid is what the grid draws from scratch there.
void ExpectTheGridShownAsDrawn(const std::string& name) {
    const bool same =
        guitest::PumpUntil([] { return DifferingPixels(ShownGrid(), FreshGrid()) == 0; });
    if (!same) {
        guitest::SaveScreenshot(ShownGrid(), "path_grid_" + name + "_shown.png");
        guitest::SaveScreenshot(FreshGrid(), "path_grid_" + name + "_drawn.png");
    }
    EXPECT_TRUE(same) << DifferingPixels(ShownGrid(), FreshGrid())
                      << " pixels of the grid on the screen differ from its fresh drawing";
}

TEST(PathPage, APlaybackFromAScrolledTimelineShowsTheGridAtItsStart) {
    ASSERT_NO_FATAL_FAILURE(OpenTourOnPathPage("scrolled.vtp"));
    guitest::Input input;
    CPanoViewer& viewer = wxGetApp().GetPathViewer();

    // A path without frames plays nothing: PLAYPATH only takes the timeline back to its start,
    // and no report of the viewer repaints the grid after that.
    input.Click(ButtonCentre(res::kPathPageNewPathButton));
    ASSERT_EQ(Core().GetSelectedPath(), Paths().GetAt(2));
    ASSERT_NO_FATAL_FAILURE(ScrollTimelineFarRight(input));
    int played = Page().PlaybackCount();
    input.Click(ButtonCentre(res::kPathPagePlayPathButton));
    ASSERT_EQ(Page().PlaybackCount(), played + 1);
    EXPECT_FALSE(viewer.IsPlaying());
    EXPECT_EQ(Core().GetHorizontalPosition(), 0);
    EXPECT_EQ(Core().GetGridWindow().GetLogicalRect().left, 0);
    ExpectTheGridShownAsDrawn("empty");

    // Walk from its first scene, shown in the path viewer so that its playback starts without
    // a scene change: the ruler and the marker take their playing look from the first time
    // reported, while the marker stays in its column until the first whole second, which the
    // held clock never reaches.
    ASSERT_NO_FATAL_FAILURE(ChooseScene(input, "North", NorthScene()));
    input.Click(ListPoint(20, 25));
    ASSERT_EQ(Core().GetSelectedPath(), Paths().GetAt(1));
    ASSERT_NO_FATAL_FAILURE(ScrollTimelineFarRight(input));
    guitest::TestClock held;
    played = Page().PlaybackCount();
    input.Click(ButtonCentre(res::kPathPagePlayPathButton));
    ASSERT_EQ(Page().PlaybackCount(), played + 1);
    ASSERT_TRUE(guitest::PumpUntil([&] {
        return viewer.IsPlaying() && Core().GetRuler().IsPlaying() &&
               Core().GetTimeMarker()->IsPlaying();
    }));
    EXPECT_EQ(Core().GetHorizontalPosition(), 0);
    EXPECT_EQ(Core().GetGridWindow().GetLogicalRect().left, 0);
    ExpectTheGridShownAsDrawn("walk");
    viewer.StopAll();
    ASSERT_TRUE(guitest::PumpUntil([&] { return !viewer.IsPlaying(); }));
}

}  // namespace

int main(int argc, char** argv) {
    const int result = guitest::RunTestsInShell(argc, argv, g_folder, g_boxes);
    if (!g_tour.empty()) platform::fs::RemoveTree(g_tour);
    return result;
}
