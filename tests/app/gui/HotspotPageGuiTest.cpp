// The scene hotspot page in the real shell under a virtual display. A project with two scenes,
// a jump from the first to the second and their two link-map nodes is opened through the Open
// command; the map shows both nodes and, with the first scene shown, a black line from its node
// to the second's. Then a project whose hall is larger than the canvas: a jump placed from the
// page's toolbar by a real click and selected draws its link-map line red, leaving the scene at
// actual size moves no hotspot, and Save As and reopening give it at its image position.
#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "app/CProjectLifecycle.h"
#include "core/ViewerRecords.h"
#include "editor/common/CToolState.h"
#include "editor/framework/CCanvasDlg.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/pages/hotspots/CHotspotPage.h"
#include "editor/pages/hotspots/CLinkMap.h"
#include "model/CFigureList.h"
#include "model/hotspot/CSceneHotspot.h"
#include "model/tourpath/CPointMarker.h"
#include "platform/fs/FileSystem.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"
#include "tests/editor/support/EditorFakes.h"

#include <gtest/gtest.h>
#include <wx/toolbar.h>

#include <string>
#include <utility>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

platform::ui::ScriptedModalServices* g_boxes = nullptr;
std::string g_folder;

using guitest::Frame;
using guitest::SendCommand;

CHotspotPage& HotspotPage() { return Frame().GetPageHost().GetHotspotPage(); }
CLinkMapDlg& LinkMap() { return *HotspotPage().GetLinkMapDlg(); }
wxWindow& MapWindow() {
    return *static_cast<wxWindow*>(LinkMap().GetSurface().GetSurface()->GetHandle());
}
// A point of the link map's canvas window on the screen.
wxPoint ScreenPoint(int x, int y) { return MapWindow().ClientToScreen(wxPoint(x, y)); }
unsigned ScreenColour(int x, int y) {
    const wxPoint p = ScreenPoint(x, y);
    return guitest::ScreenColour(p.x, p.y);
}

// Opens the project as the user does: a project an earlier case left reads as changed (a
// hand-written fixture never saves to its own bytes), and its save question is answered No.
// Asserts that no box came up but that question.
void OpenProject(const std::string& path) {
    const bool modified = wxGetApp().GetLifecycle().IsProjectModified();
    if (modified) g_boxes->QueueAnswer(platform::ui::kIdNo);
    g_boxes->QueueFileDialogAnswer(std::vector<std::string>{path});
    const std::size_t before = g_boxes->Boxes().size();
    SendCommand(cmd::kOpenProject);
    const std::vector<platform::ui::RecordedBox> boxes = g_boxes->Boxes();
    ASSERT_EQ(boxes.size(), before + (modified ? 1 : 0))
        << (boxes.empty() ? std::string() : boxes.back().text);
    if (modified) {
        EXPECT_EQ(boxes[before].text, platform::resources::LoadString(res::kStrSaveChangesText));
    }
}

TEST(HotspotPageGui, TheLinkMapShowsTheNodesAndTheJumpAsABlackLine) {
    ASSERT_NO_FATAL_FAILURE(OpenProject(guitest::FixturePath("editor\\linktour\\linktour.vtp")));
    ASSERT_EQ(wxGetApp().GetProject().GetScenes().size(), 2u);
    SendCommand(cmd::kShowHotspotPage);
    ASSERT_TRUE(guitest::PumpUntil([] { return MapWindow().IsShownOnScreen(); }));

    CFigureList& nodes = wxGetApp().GetProject().GetLinkMap();
    ASSERT_EQ(nodes.GetCount(), 2);
    EXPECT_EQ(nodes.GetAt(0)->GetLeft(), 20);
    EXPECT_EQ(nodes.GetAt(1)->GetLeft(), 120);
    const std::string hall = static_cast<CPointMarker&>(*nodes.GetAt(0)).GetName();

    // Both nodes show on the white map.
    EXPECT_TRUE(guitest::PumpUntil([] { return ScreenColour(5, 5) == 0xFFFFFFu; }))
        << std::hex << ScreenColour(5, 5);
    EXPECT_TRUE(guitest::PumpUntil([] {
        return ScreenColour(30, 20) != 0xFFFFFFu && ScreenColour(130, 20) != 0xFFFFFFu;
    })) << "the nodes' outlines";
    // Showing the page showed its current scene, whose node the link map selected.
    const std::string shown = HotspotPage().GetShownScene();
    ASSERT_FALSE(shown.empty());
    ASSERT_NE(LinkMap().GetEditor().GetFirstSelected(), nullptr);
    EXPECT_EQ(static_cast<const CPointMarker*>(LinkMap().GetEditor().GetFirstSelected())->GetName(),
              shown);

    // The first scene shown: its node is selected and its jump drawn from centre to centre.
    HotspotPage().ShowSceneOnLinkMap(hall);
    EXPECT_EQ(LinkMap().GetEditor().GetFirstSelected(), nodes.GetAt(0));
    EXPECT_TRUE(guitest::PumpUntil([] { return ScreenColour(80, 30) == 0x000000u; }))
        << std::hex << ScreenColour(80, 30);
    EXPECT_TRUE(guitest::PumpUntil([] { return ScreenColour(30, 30) == 0xFF0000u; }))
        << "the selected node drawn red, " << std::hex << ScreenColour(30, 30);
}

// The hotspot canvas window and where one of its points is on the screen: through the dialog
// that holds it, so a canvas window placed elsewhere than its logical rectangle misses.
CCanvasWnd& CanvasWindow() { return HotspotPage().GetCanvasWindow(); }
wxWindow& CanvasSurface() {
    return *static_cast<wxWindow*>(CanvasWindow().GetSurface()->GetHandle());
}
wxPoint CanvasScreenPoint(int x, int y) {
    const platform::gfx::Rect logical = CanvasWindow().GetLogicalRect();
    return HotspotPage().GetCanvasDlg()->ClientToScreen(wxPoint(logical.left + x, logical.top + y));
}
// A toolbar button sends its command as a click on it does, and shows the command map's state.
void PressToolButton(int id) {
    HotspotPage().GetToolBar()->OnLeftClick(bvwx::ToWxId(id), true);
    ASSERT_TRUE(guitest::Flush());
}
bool ButtonPressed(int id) { return HotspotPage().GetToolBar()->GetToolState(bvwx::ToWxId(id)); }

struct Box {
    int left, top, width, height;
    friend bool operator==(const Box&, const Box&) = default;
};
Box BoxOf(const CFigure& f) { return {f.GetLeft(), f.GetTop(), f.GetWidth(), f.GetHeight()}; }
void PrintTo(const Box& b, std::ostream* os) {
    *os << b.left << "," << b.top << " " << b.width << "x" << b.height;
}

CScene& SceneNamed(const std::string& name) {
    for (const auto& scene : wxGetApp().GetProject().GetScenes()) {
        if (scene->GetName() == name) return *scene;
    }
    throw std::runtime_error("no scene " + name);
}

// The place where the jump is clicked at actual size: the hall's own pixels there.
constexpr int kJumpX = 300;
constexpr int kJumpY = 100;

// A viewer that keeps the hotspot marks of the scene it is shown.
class MarkRecorder : public editortest::NullViewer {
public:
    void ShowScene(const CViewerSceneInfo& scene) override {
        marks.clear();
        for (const auto& hotspot : scene.hotspots) marks.emplace_back(hotspot->x, hotspot->y);
    }

    std::vector<std::pair<int, int>> marks;
};

TEST(HotspotPageGui, AJumpFromTheToolbarDrawsItsLinkRedAndKeepsItsImagePlace) {
    ASSERT_NO_FATAL_FAILURE(
        OpenProject(guitest::FixturePath("editor\\hotspottour\\hotspottour.vtp")));
    SendCommand(cmd::kShowHotspotPage);
    ASSERT_TRUE(guitest::PumpUntil([] { return CanvasSurface().IsShownOnScreen(); }));
    CScene& hall = SceneNamed("Hall");
    const std::string yardPath = SceneNamed("Yard").GetImagePath();
    HotspotPage().SelectScene(hall.GetImagePath());
    ASSERT_EQ(HotspotPage().GetShownScene(), hall.GetImagePath());
    ASSERT_EQ(hall.GetHotspots().GetCount(), 0);
    ASSERT_NE(HotspotPage().GetToolBar(), nullptr);
    EXPECT_TRUE(guitest::PumpUntil([] {
        return ButtonPressed(cmd::kHotspotFitToWindow) && ButtonPressed(cmd::kHotspotSelection);
    })) << "the start state";

    PressToolButton(cmd::kHotspotActualSize);
    EXPECT_FALSE(HotspotPage().IsFitToWindow());
    PressToolButton(cmd::kHotspotImage);
    shell::CToolState& tools = wxGetApp().ToolState();
    EXPECT_TRUE(tools.IsHotspotToolPressed(shell::HotspotTool::ImageHotspot));
    EXPECT_TRUE(guitest::PumpUntil([] {
        return ButtonPressed(cmd::kHotspotImage) && !ButtonPressed(cmd::kHotspotSelection);
    }));

    guitest::Input input;
    input.Click(CanvasScreenPoint(kJumpX, kJumpY));
    ASSERT_EQ(hall.GetHotspots().GetCount(), 1);
    auto* jump = dynamic_cast<CSceneImageHotspot*>(hall.GetHotspots().GetAt(0));
    ASSERT_NE(jump, nullptr);
    const Box placed = BoxOf(*jump);
    EXPECT_EQ(placed.left, kJumpX);
    EXPECT_EQ(placed.top, kJumpY);
    EXPECT_TRUE(guitest::PumpUntil([] {
        return ButtonPressed(cmd::kHotspotSelection) && !ButtonPressed(cmd::kHotspotImage);
    })) << "the selection tool's button is pressed again";
    // Its target is chosen in the properties window; here directly.
    jump->SetImage(yardPath);

    // An empty spot deselects it: the line to the yard's node is black; a click on the jump
    // selects it and the line turns red.
    input.Click(CanvasScreenPoint(20, 140));
    ASSERT_EQ(HotspotPage().GetEditor().GetSelectionCount(), 0);
    EXPECT_TRUE(guitest::PumpUntil([] { return ScreenColour(80, 30) == 0x000000u; }))
        << std::hex << ScreenColour(80, 30);
    input.Click(CanvasScreenPoint(placed.left + placed.width / 2, placed.top + placed.height / 2));
    ASSERT_EQ(HotspotPage().GetEditor().GetFirstSelected(), jump);
    EXPECT_TRUE(guitest::PumpUntil([] { return ScreenColour(80, 30) == 0xFF0000u; }))
        << "the selected jump's line is red, " << std::hex << ScreenColour(80, 30);

    // Leaving the hall at actual size and coming back moves no hotspot.
    HotspotPage().SelectScene(yardPath);
    EXPECT_EQ(BoxOf(*jump), placed);
    HotspotPage().SelectScene(hall.GetImagePath());
    EXPECT_EQ(BoxOf(*jump), placed);

    // Saved while fitted: the file holds image pixels.
    PressToolButton(cmd::kHotspotFitToWindow);
    ASSERT_TRUE(HotspotPage().IsFitToWindow());
    EXPECT_NE(BoxOf(*jump), placed) << "fitted to the window";
    // A scene shown in a viewer while the canvas is fitted marks its hotspots at picture
    // coordinates, and the canvas keeps its fitted figures.
    const Box fitted = BoxOf(*jump);
    MarkRecorder viewer;
    wxGetApp().ShowSceneInViewer(hall.GetImagePath(), viewer);
    ASSERT_EQ(viewer.marks.size(), 1u);
    EXPECT_EQ(viewer.marks[0],
              std::make_pair(placed.left + placed.width / 2, placed.top + placed.height / 2));
    EXPECT_EQ(BoxOf(*jump), fitted);
    const std::string saved = g_folder + "\\hotspots.vtp";
    g_boxes->QueueFileDialogAnswer(std::vector<std::string>{saved});
    SendCommand(cmd::kSaveProjectAs);
    ASSERT_TRUE(platform::fs::FileExists(saved));
    // Saved as it stands, so reopening asks nothing.
    const std::size_t boxes = g_boxes->Boxes().size();
    g_boxes->QueueFileDialogAnswer(std::vector<std::string>{saved});
    SendCommand(cmd::kOpenProject);
    ASSERT_EQ(g_boxes->Boxes().size(), boxes) << g_boxes->Boxes().back().text;

    CScene& reopened = SceneNamed("Hall");
    ASSERT_EQ(reopened.GetHotspots().GetCount(), 1);
    const auto* again = dynamic_cast<const CSceneImageHotspot*>(reopened.GetHotspots().GetAt(0));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetImage(), SceneNamed("Yard").GetImagePath());
    HotspotPage().UnscaleFigures();
    EXPECT_EQ(BoxOf(*again), placed) << "at its image position";
    HotspotPage().RescaleFigures();
}

}  // namespace

int main(int argc, char** argv) { return guitest::RunTestsInShell(argc, argv, g_folder, g_boxes); }
