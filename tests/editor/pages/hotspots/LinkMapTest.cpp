// The scene hotspot page's link map, created with the page in a frame on scripted surfaces:
// which lines the map draws from the selected scene's node, the hover tip, the double click,
// the node places on a narrow map and the purge of stale nodes.
#include "core/CProgramSettings.h"
#include "editor/common/CPageContext.h"
#include "editor/common/CToolState.h"
#include "editor/pages/hotspots/CHotspotPage.h"
#include "editor/pages/hotspots/CLinkMap.h"
#include "model/CFigureList.h"
#include "model/hotspot/CSceneHotspot.h"
#include "model/tourpath/CPointMarker.h"
#include "platform/fs/Path.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "project/CProject.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/editor/support/PageWorld.h"
#include "tests/model/support/FakeElementServices.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/WxWait.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>
#include <vector>

namespace {

namespace gfx = platform::gfx;
namespace ui = platform::ui;

constexpr gfx::Color kWhite = 0xFFFFFF;
constexpr gfx::Color kBlack = 0x000000;
constexpr gfx::Color kRed = 0x0000FF;

class LinkMap : public ::testing::Test, protected editortest::PageWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
        CPointMarker::ClearMaxPosition();
        frame = new wxFrame(nullptr, wxID_ANY, "link map", wxDefaultPosition, wxSize(820, 600));
        page = new CHotspotPage(Context());
        page->CreatePage(frame);
        ASSERT_NE(page->GetLinkMapDlg(), nullptr);
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        bvtest::Flush();
        CPointMarker::ClearMaxPosition();
        platform::resources::SetCurrentResourceLibrary(nullptr);
    }

    CLinkMapDlg& Map() { return *page->GetLinkMapDlg(); }
    ui::ScriptedSurface& Surface() {
        return static_cast<ui::ScriptedSurface&>(*Map().GetSurface().GetSurface());
    }

    CScene& AddScene(const std::string& path, const std::string& name) {
        auto scene = std::make_unique<CScene>();
        scene->SetImagePath(path);
        scene->SetName(name);
        project.GetScenes().push_back(std::move(scene));
        return *project.GetScenes().back();
    }
    CPointMarker& AddNode(const std::string& path, int x, int y) {
        auto node = std::make_unique<CPointMarker>();
        node->SetRect(x, y, CPointMarker::kSize, CPointMarker::kSize);
        node->SetName(path);
        return static_cast<CPointMarker&>(project.GetLinkMap().Add(std::move(node)));
    }
    template <typename Hotspot>
    Hotspot& AddHotspot(CScene& scene) {
        return static_cast<Hotspot&>(scene.GetHotspots().Add(std::make_unique<Hotspot>()));
    }
    gfx::Bitmap Paint() {
        gfx::Bitmap bitmap(200, 200);
        gfx::DrawContext dc(bitmap);
        Map().GetCanvas().Draw(dc);
        return bitmap;
    }

    wxFrame* frame = nullptr;
    CHotspotPage* page = nullptr;
};

// Node centres: A (30, 30), B (130, 30), C (30, 130); lines run along y 30 and x 30.
TEST_F(LinkMap, LinesRunFromTheSelectedScenesNodeToItsJumpTargetsOnly) {
    CScene& a = AddScene("\\t\\a.jpg", "Hall");
    AddScene("\\t\\b.jpg", "Kitchen");
    AddScene("\\t\\c.jpg", "Garden");
    AddNode("\\t\\a.jpg", 20, 20);
    AddNode("\\t\\b.jpg", 120, 20);
    AddNode("\\t\\c.jpg", 20, 120);
    AddNode("\\t\\gone.jpg", 120, 120);
    AddHotspot<CSceneImageHotspot>(a).SetImage("\\t\\b.jpg");
    auto& second = AddHotspot<CSceneImageHotspot>(a);
    second.SetImage("\\t\\b.jpg");
    AddHotspot<CSceneUrlHotspot>(a);

    // No selection: no lines, nothing highlighted.
    gfx::Bitmap plain = Paint();
    EXPECT_EQ(plain.GetPixel(80, 30), kWhite);
    EXPECT_NE(plain.GetPixel(30, 30), kRed);

    page->ShowSceneOnLinkMap("\\t\\a.jpg");
    gfx::Bitmap lines = Paint();
    EXPECT_EQ(lines.GetPixel(80, 30), kBlack) << "the line from A to B";
    EXPECT_EQ(lines.GetPixel(30, 80), kWhite) << "A has no jump to C";
    EXPECT_EQ(lines.GetPixel(80, 80), kWhite) << "nor to the node of no scene";
    EXPECT_EQ(lines.GetPixel(30, 30), kRed) << "the selected node is highlighted";

    // The second of the two jumps to B is selected on the hotspot canvas: its line is drawn
    // red after the black one; the first selected draws under the black second.
    Map().GetCanvas().SetHotspotSelected([&](const CFigure& h) { return &h == &second; });
    EXPECT_EQ(Paint().GetPixel(80, 30), kRed);
    Map().GetCanvas().SetHotspotSelected(
        [&](const CFigure& h) { return &h == a.GetHotspots().GetAt(0); });
    EXPECT_EQ(Paint().GetPixel(80, 30), kBlack);

    // A node whose scene is unknown draws no lines.
    page->ShowSceneOnLinkMap("\\t\\gone.jpg");
    EXPECT_EQ(Paint().GetPixel(80, 30), kWhite);
    // A path without a node keeps the selection.
    page->ShowSceneOnLinkMap("\\t\\nowhere.jpg");
    EXPECT_EQ(Map().GetEditor().GetFirstSelected(), project.GetLinkMap().GetAt(3));
}

TEST_F(LinkMap, HoveringShowsTheScenesNameBelowThePointerAndADoubleClickSelectsIt) {
    // The list panel shows the kitchen first; the hall's node is the one on the map.
    AddScene("\\t\\b.jpg", "Kitchen");
    AddScene("\\t\\a.jpg", "Hall");
    AddNode("\\t\\a.jpg", 20, 20);
    page->GetListPanel().MarkChanged();
    page->SyncSceneList();
    ASSERT_EQ(page->GetCurrentScene(), "\\t\\b.jpg");
    // The tip's face, and where its top begins.
    const auto tipTop = [&]() -> int {
        const gfx::Bitmap& shown = Surface().LastFrame();
        for (int y = 0; y < shown.Height(); ++y) {
            for (int x = 0; x < shown.Width(); ++x) {
                if (shown.GetPixel(x, y) == CCanvasWnd::kTipBackColor) return y;
            }
        }
        return -1;
    };
    Surface().MoveMouse(25, 25, 0);
    EXPECT_EQ(tipTop(), -1) << "not before the mouse rested";
    surfaces.Advance(CCanvasWnd::kTipDelayMs);
    EXPECT_GE(tipTop(), 45) << "drawn from 20 pixels below the pointer";
    EXPECT_LE(tipTop(), 47);
    // Off the node it goes at once.
    Surface().MoveMouse(150, 150, 0);
    surfaces.Advance(CCanvasWnd::kTipDelayMs);
    EXPECT_EQ(tipTop(), -1);

    Surface().DoubleClickLeft(150, 150);
    EXPECT_EQ(page->GetCurrentScene(), "\\t\\b.jpg") << "empty space selects nothing";
    Surface().DoubleClickLeft(25, 25);
    EXPECT_EQ(page->GetCurrentScene(), "\\t\\a.jpg");
}

// On a 100 pixel wide map the third node starts a new row: the next x plus 50 would pass the
// width after the second.
TEST_F(LinkMap, NewNodesFillRowsTwentyApartAndWrapBeforeTheEdge) {
    Map().Place(wxRect(0, 0, 100, 100));
    for (const char* path : {"\\t\\a.jpg", "\\t\\b.jpg", "\\t\\c.jpg"}) page->AddLinkMapNode(path);
    std::vector<std::pair<int, int>> places;
    for (int i = 0; i < project.GetLinkMap().GetCount(); ++i) {
        const CFigure& node = *project.GetLinkMap().GetAt(i);
        places.emplace_back(node.GetLeft(), node.GetTop());
    }
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{20, 20}, {40, 20}, {20, 40}}));
    EXPECT_EQ(static_cast<const CPointMarker&>(*project.GetLinkMap().GetAt(2)).GetName(),
              "\\t\\c.jpg");
    // The limits of the 100 x 100 map hold: a node dragged past them stays inside.
    project.GetLinkMap().GetAt(0)->SetLeft(500);
    EXPECT_EQ(project.GetLinkMap().GetAt(0)->GetLeft(), 80);
}

// The page host purges right after the hotspot page showed its scene: the shown scene's node
// stays highlighted with the line to its jump target while the stale nodes go.
TEST_F(LinkMap, PurgeLeavesTheShownScenesNodeHighlightedWithItsLines) {
    CScene& a = AddScene("\\t\\a.jpg", "Hall");
    AddScene("\\t\\b.jpg", "Kitchen");
    AddNode("\\t\\a.jpg", 20, 20);
    AddNode("\\t\\b.jpg", 120, 20);
    AddNode("\\t\\gone.jpg", 20, 120);
    AddNode("\\t\\a.jpg", 120, 120);
    AddHotspot<CSceneImageHotspot>(a).SetImage("\\t\\b.jpg");
    page->ShowSceneOnLinkMap("\\t\\a.jpg");
    Map().GetEditor().Select(project.GetLinkMap().GetAt(2));
    ASSERT_EQ(Paint().GetPixel(30, 30), kRed);
    ASSERT_EQ(Map().GetEditor().GetSelection().size(), 2u);

    page->PurgeLinkMapNodes();
    ASSERT_EQ(project.GetLinkMap().GetCount(), 2);
    EXPECT_EQ(Map().GetEditor().GetSelection(),
              (std::vector<CFigure*>{project.GetLinkMap().GetAt(0)}));
    const gfx::Bitmap after = Paint();
    EXPECT_EQ(after.GetPixel(30, 30), kRed) << "the shown scene's node is highlighted";
    EXPECT_EQ(after.GetPixel(80, 30), kBlack) << "the line from A to B";
    EXPECT_EQ(after.GetPixel(30, 130), kWhite) << "the stale node is gone";
}

// A layout only changes where a node beyond the map's edge shows: narrower, the node at
// (150, 40) is drawn, hit and dragged at the edge; wider again, it is back where it was stored,
// and only a drag moves it for good.
TEST_F(LinkMap, ANarrowerMapNeverRewritesAStoredNodePosition) {
    AddScene("\\t\\a.jpg", "Hall");
    CPointMarker& far = AddNode("\\t\\a.jpg", 150, 40);
    page->ShowSceneOnLinkMap("\\t\\a.jpg");
    Map().Place(wxRect(0, 0, 100, 200));
    Map().Place(wxRect(0, 0, 90, 200));
    EXPECT_EQ(std::make_pair(far.GetLeft(), far.GetTop()), std::make_pair(150, 40));
    const int edge = Map().GetSurface().GetWidth() - CLinkMapDlg::kNodeMargin;
    EXPECT_EQ(far.GetShownRect().left, edge);
    gfx::Bitmap narrow = Paint();
    EXPECT_EQ(narrow.GetPixel(edge + 10, 50), kRed) << "drawn at the edge";
    EXPECT_TRUE(far.HitTest(edge + 10, 50));
    EXPECT_FALSE(far.HitTest(160, 50));

    Map().Place(wxRect(0, 0, 400, 200));
    EXPECT_EQ(std::make_pair(far.GetLeft(), far.GetTop()), std::make_pair(150, 40));
    gfx::Bitmap wide = Paint();
    EXPECT_EQ(wide.GetPixel(160, 50), kRed) << "back where it was stored";
    EXPECT_EQ(wide.GetPixel(edge + 10, 50), kWhite);

    // A drag on the narrow map starts where the node shows.
    Map().Place(wxRect(0, 0, 90, 200));
    far.MoveBy(-5, 0);
    EXPECT_EQ(far.GetLeft(), edge - 5);
}

TEST_F(LinkMap, PurgeKeepsTheFirstNodeOfEachSceneAndNothingElse) {
    struct Case {
        const char* name;
        std::vector<std::string> scenes;
        std::vector<std::string> nodes;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"no_scenes_keeps_all", {}, {"\\a", "\\b"}, {"\\a", "\\b"}},
        {"stale_and_twice", {"\\a", "\\b"}, {"\\a", "\\x", "\\b", "\\a"}, {"\\a", "\\b"}},
        {"all_current", {"\\a", "\\b"}, {"\\b", "\\a"}, {"\\b", "\\a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project.GetScenes().clear();
        project.GetLinkMap().RemoveAll();
        for (const std::string& s : c.scenes) AddScene(s, s);
        for (const std::string& n : c.nodes) AddNode(n, 20, 20);
        // The first node is selected: a purge that removes nodes leaves no pointer to one.
        Map().GetEditor().Select(project.GetLinkMap().GetAt(static_cast<int>(c.nodes.size()) - 1));
        page->PurgeLinkMapNodes();
        std::vector<std::string> kept;
        for (int i = 0; i < project.GetLinkMap().GetCount(); ++i) {
            kept.push_back(
                static_cast<const CPointMarker&>(*project.GetLinkMap().GetAt(i)).GetName());
        }
        EXPECT_EQ(kept, c.kept);
        for (CFigure* selected : Map().GetEditor().GetSelection()) {
            EXPECT_TRUE(project.GetLinkMap().Contains(selected));
        }
        Map().GetEditor().ClearSelection();
    }
}

}  // namespace
