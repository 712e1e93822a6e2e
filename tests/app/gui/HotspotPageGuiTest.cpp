// The scene hotspot page's link map in the real shell under a virtual display: a project with
// two scenes, a jump from the first to the second and their two link-map nodes is opened through
// the Open command; the map shows both nodes and, with the first scene shown, a black line from
// its node to the second's.
#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/pages/hotspots/CHotspotPage.h"
#include "editor/pages/hotspots/CLinkMap.h"
#include "model/CFigureList.h"
#include "model/tourpath/CPointMarker.h"
#include "platform/ui/ScriptedModalServices.h"
#include "project/CProject.h"
#include "resources/CommandIds.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <string>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

platform::ui::ScriptedModalServices* g_boxes = nullptr;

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

TEST(HotspotPageGui, TheLinkMapShowsTheNodesAndTheJumpAsABlackLine) {
    g_boxes->QueueFileDialogAnswer(
        std::vector<std::string>{guitest::FixturePath("editor\\linktour\\linktour.vtp")});
    SendCommand(cmd::kOpenProject);
    ASSERT_TRUE(g_boxes->Boxes().empty()) << g_boxes->Boxes().front().text;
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

}  // namespace

int main(int argc, char** argv) {
    std::string folder;
    return guitest::RunTestsInShell(argc, argv, folder, g_boxes);
}
