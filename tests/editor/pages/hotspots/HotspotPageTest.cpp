// The scene hotspot page created from its template in a frame, its canvas windows on scripted
// surfaces, over a two-scene fixture: the hall on a 1160 x 664 picture with a jump to the yard
// and a web address hotspot, the yard on a 16 x 8 one, each with its link-map node. The page
// is laid out for a frame 400 x 300 larger than the design size, so the canvas dialog is
// 816 x 460 and fits the hall at 0.693.
#include "core/CProgramSettings.h"
#include "editor/common/CPageContext.h"
#include "editor/common/CToolState.h"
#include "editor/framework/CCanvasDlg.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/pages/hotspots/CHotspotPage.h"
#include "editor/pages/hotspots/CLinkMap.h"
#include "editor/pages/hotspots/HotspotCommands.h"
#include "editor/properties/CPropertyWnd.h"
#include "model/CFigureList.h"
#include "model/figure/CResizeHandle.h"
#include "model/hotspot/CSceneHotspot.h"
#include "model/tourpath/CPointMarker.h"
#include "platform/fs/Path.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/editor/support/PageWorld.h"
#include "tests/model/support/FakeElementServices.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/WxWait.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/toolbar.h>

#include <string>
#include <vector>

namespace {

namespace gfx = platform::gfx;
namespace ui = platform::ui;
using shell::HotspotTool;

constexpr gfx::Color kBlack = 0x000000;
constexpr gfx::Color kRed = 0x0000FF;
constexpr shell::FrameExcess kExcess{400, 300};

struct Box {
    int left, top, width, height;
    friend bool operator==(const Box&, const Box&) = default;
};
Box BoxOf(const CFigure& f) { return {f.GetLeft(), f.GetTop(), f.GetWidth(), f.GetHeight()}; }
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << b.left << "," << b.top << " " << b.width << "x" << b.height;
}

class HotspotPage : public ::testing::Test, protected editortest::PageWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
        CPointMarker::ClearMaxPosition();
        hall = &AddScene(Fixture("map_1160x664.png"), "Hall");
        yard = &AddScene(Fixture("pic_16x8.png"), "Yard");
        jump = &AddHotspot<CSceneImageHotspot>(*hall, 400, 200, 60, 40);
        jump->SetImage(yard->GetImagePath());
        url = &AddHotspot<CSceneUrlHotspot>(*hall, 800, 400, 60, 40);
        AddNode(hall->GetImagePath(), 20, 20);
        AddNode(yard->GetImagePath(), 120, 20);

        frame = new wxFrame(nullptr, wxID_ANY, "hotspots", wxDefaultPosition, wxSize(1220, 900));
        page = new CHotspotPage(Context());
        page->CreatePage(frame);
        page->LayoutPage(wxRect(0, 0, 796 + kExcess.width, 416 + kExcess.height), kExcess);
        page->Show();
        // As the page host does when it shows the page: the list catches up and selects its
        // first row, the hall.
        page->GetListPanel().MarkChanged();
        page->SyncSceneList();
        ASSERT_EQ(page->GetShownScene(), hall->GetImagePath());
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        bvtest::Flush();
        CPointMarker::ClearMaxPosition();
        platform::resources::SetCurrentResourceLibrary(nullptr);
    }

    static std::string Fixture(const std::string& name) {
        return platform::fs::FromNative(bvtest::FixturesDir() + "/editor/" + name);
    }
    CScene& AddScene(const std::string& path, const std::string& name) {
        auto scene = std::make_unique<CScene>();
        scene->SetImagePath(path);
        scene->SetName(name);
        project.GetScenes().push_back(std::move(scene));
        return *project.GetScenes().back();
    }
    template <typename Hotspot>
    Hotspot& AddHotspot(CScene& scene, int left, int top, int width, int height) {
        auto& h = static_cast<Hotspot&>(scene.GetHotspots().Add(std::make_unique<Hotspot>()));
        h.SetRect(left, top, width, height);
        return h;
    }
    void AddNode(const std::string& path, int x, int y) {
        auto node = std::make_unique<CPointMarker>();
        node->SetRect(x, y, CPointMarker::kSize, CPointMarker::kSize);
        node->SetName(path);
        project.GetLinkMap().Add(std::move(node));
    }
    // As the command map does before it calls the page.
    void ChooseTool(HotspotTool tool) {
        tools.ClearHotspotToolFlags();
        tools.PressHotspotTool(tool);
        page->SelectTool(tool);
    }
    ui::ScriptedSurface& Surface() {
        return static_cast<ui::ScriptedSurface&>(*page->GetCanvasWindow().GetSurface());
    }
    CCanvasDlg& Dialog() { return *page->GetCanvasDlg(); }
    const CPropertyWndCore& Properties() { return page->GetPropertyWnd()->GetCore(); }
    // The centre of a hotspot as it shows now, in canvas window pixels.
    static gfx::Point Centre(const CFigure& f) {
        return {f.GetLeft() + f.GetWidth() / 2, f.GetTop() + f.GetHeight() / 2};
    }
    void ClickAt(gfx::Point p) {
        Surface().PressLeft(p.x, p.y);
        Surface().ReleaseLeft(p.x, p.y);
    }
    gfx::Color LinkLineColour() {
        gfx::Bitmap bitmap(200, 100);
        gfx::DrawContext dc(bitmap);
        page->GetLinkMapDlg()->GetCanvas().Draw(dc);
        // Halfway between the hall's node centre (30, 30) and the yard's (130, 30).
        return bitmap.GetPixel(80, 30);
    }

    CScene* hall = nullptr;
    CScene* yard = nullptr;
    CSceneImageHotspot* jump = nullptr;
    CSceneUrlHotspot* url = nullptr;
    wxFrame* frame = nullptr;
    CHotspotPage* page = nullptr;
};

TEST_F(HotspotPage, TheCanvasShowsTheScenesPictureAndHotspotsAndFollowsTheFrame) {
    EXPECT_EQ(Dialog().GetDrawing(), &hall->GetHotspots());
    EXPECT_EQ(page->GetEditor().GetDrawing(), &hall->GetHotspots());
    EXPECT_EQ(page->GetEditor().GetSurface(), &page->GetSurface());
    EXPECT_EQ(page->GetEditor().GetTool(), &page->GetSelectionTool());
    EXPECT_EQ(Dialog().GetCanvas().GetBackImage(), hall->GetImagePath());
    EXPECT_TRUE(Dialog().GetCanvas().IsStretchBackground());
    EXPECT_EQ(Dialog().GetCanvas().GetBackColor(), 0xFFFFFFu);
    EXPECT_EQ(CSceneHotspot::GetPropertyWnd(), page->GetPropertyWnd());
    // The link map selected the hall's node.
    EXPECT_EQ(page->GetLinkMapDlg()->GetEditor().GetFirstSelected(), project.GetLinkMap().GetAt(0));

    // Template rectangles: canvas 164,70 416x160; properties 584,28 212x388; toolbar 164,28
    // 416 wide.
    EXPECT_EQ(Dialog().GetRect(), wxRect(164, 70, 416 + 400, 160 + 300)) << "wider and taller";
    EXPECT_EQ(page->GetPropertyWnd()->GetRect(), wxRect(584 + 400, 28, 212, 388 + 300))
        << "taller and moved right";
    ASSERT_NE(page->GetToolBar(), nullptr);
    EXPECT_EQ(page->GetToolBar()->GetRect().GetLeft(), 164);
    EXPECT_EQ(page->GetToolBar()->GetRect().GetWidth(), 416 + 400) << "wider";
    // Fitted: 1160 x 664 at 460 / 664 in 816 x 460.
    auto& window = page->GetCanvasWindow();
    EXPECT_EQ(window.GetLogicalRect().Height(), 460);
    EXPECT_EQ(window.GetLogicalRect().Width(), static_cast<int>(1160 * (460.0f / 664)));
}

// Fit is current: a second fit scales nothing; actual size gives back every hotspot's exact
// image rectangle, and leaving the scene at actual size changes none; leaving while fitted
// gives image pixels too, and loading again fits them once.
TEST_F(HotspotPage, ViewModesScaleTheHotspotsOnlyWhenTheModeChanges) {
    const Box image{400, 200, 60, 40};
    const Box fitted = BoxOf(*jump);
    EXPECT_LT(fitted.width, image.width);
    EXPECT_NE(fitted, image);

    page->OnFitToWindow();
    EXPECT_EQ(BoxOf(*jump), fitted) << "a second fit scales nothing";
    page->OnActualSize();
    EXPECT_EQ(BoxOf(*jump), image);
    EXPECT_EQ(BoxOf(*url), (Box{800, 400, 60, 40}));
    page->OnActualSize();
    page->LeaveScene();
    EXPECT_EQ(BoxOf(*jump), image) << "leaving at actual size changes no hotspot";
    page->LoadScene(hall->GetImagePath());
    EXPECT_EQ(BoxOf(*jump), image);

    page->OnFitToWindow();
    EXPECT_EQ(BoxOf(*jump), fitted);
    page->UnscaleFigures();
    EXPECT_EQ(BoxOf(*jump), image);
    page->RescaleFigures();
    EXPECT_EQ(BoxOf(*jump), fitted);

    // The other scene and back: the hall's hotspots were left in image pixels.
    page->SelectScene(yard->GetImagePath());
    EXPECT_EQ(page->GetShownScene(), yard->GetImagePath());
    EXPECT_EQ(Dialog().GetDrawing(), &yard->GetHotspots());
    EXPECT_EQ(BoxOf(*jump), image);
    page->SelectScene(hall->GetImagePath());
    EXPECT_EQ(BoxOf(*jump), fitted);
    EXPECT_TRUE(page->IsFitToWindow()) << "the mode persists across scenes";
}

// A chosen hotspot tool stays chosen across scenes and places into the scene shown now.
TEST_F(HotspotPage, TheChosenToolPersistsAndPlacesIntoTheSceneShown) {
    ChooseTool(HotspotTool::TourHotspot);
    page->SelectScene(yard->GetImagePath());
    EXPECT_EQ(page->CurrentTool(), HotspotTool::TourHotspot);
    EXPECT_EQ(page->GetEditor().GetTool(), &page->GetCreationTool());
    ClickAt({10, 10});
    ASSERT_EQ(yard->GetHotspots().GetCount(), 1);
    EXPECT_NE(dynamic_cast<CSceneTourHotspot*>(yard->GetHotspots().GetAt(0)), nullptr);
    EXPECT_EQ(hall->GetHotspots().GetCount(), 2);
    EXPECT_EQ(page->GetEditor().GetTool(), &page->GetSelectionTool());
}

TEST_F(HotspotPage, AfterAUrlHotspotIsPlacedTheSelectionToolIsBackWithItsRows) {
    ChooseTool(HotspotTool::UrlHotspot);
    EXPECT_EQ(page->GetEditor().GetTool(), &page->GetCreationTool());
    ClickAt({30, 300});
    ASSERT_EQ(hall->GetHotspots().GetCount(), 3);
    CFigure& placed = *hall->GetHotspots().GetAt(2);
    EXPECT_NE(dynamic_cast<CSceneUrlHotspot*>(&placed), nullptr);
    EXPECT_EQ(placed.GetLeft(), 30);
    EXPECT_EQ(page->GetEditor().GetTool(), &page->GetSelectionTool());
    EXPECT_EQ(page->CurrentTool(), HotspotTool::Selection);
    EXPECT_TRUE(tools.IsHotspotToolPressed(HotspotTool::Selection));
    EXPECT_FALSE(tools.IsHotspotToolPressed(HotspotTool::UrlHotspot));
    ASSERT_GE(Properties().GetSelectedObject(), 0);
    EXPECT_EQ(Properties().GetObjectNames()[Properties().GetSelectedObject()],
              placed.GetDisplayName());
    EXPECT_EQ(Properties().GetShownFigure(), &placed);

    // Placed while fitted, it grows to image pixels at actual size.
    const int fittedWidth = placed.GetWidth();
    page->OnActualSize();
    EXPECT_GT(placed.GetWidth(), fittedWidth);
}

// With the sound tool the cursor is the sound cursor even over a selected hotspot's handle;
// after one is placed the handle gives its resize cursor again, and an empty spot the
// canvas's own.
TEST_F(HotspotPage, TheCursorFollowsTheSoundToolThenTheHandles) {
    page->OnActualSize();
    page->GetEditor().Select(jump);
    // The jump's bottom-right handle lies just outside its corner.
    const int hx = jump->GetLeft() + jump->GetWidth() + CResizeHandle::kSize / 2 + 1;
    const int hy = jump->GetTop() + jump->GetHeight() + CResizeHandle::kSize / 2 + 1;
    ASSERT_EQ(page->GetEditor().HandleCursorAt(hx, hy), res::kHandleNwSeCursor);

    ChooseTool(HotspotTool::SoundHotspot);
    Surface().MoveMouse(hx, hy, 0);
    EXPECT_EQ(Surface().Cursor(), 257u);
    ClickAt({30, 300});
    ASSERT_EQ(hall->GetHotspots().GetCount(), 3);
    page->GetEditor().Select(jump);
    Surface().MoveMouse(hx, hy, 0);
    EXPECT_EQ(Surface().Cursor(), res::kHandleNwSeCursor);
    Surface().MoveMouse(5, 5, 0);
    EXPECT_EQ(Surface().Cursor(), CHotspotEditor::kCanvasCursor);
}

// The toolbar's buttons send their ids up to the frame and show what its update handler says;
// every one is a check button with its command's tip.
TEST_F(HotspotPage, TheToolbarSendsTheHotspotCommandsAndShowsTheirState) {
    wxToolBar* bar = page->GetToolBar();
    ASSERT_NE(bar, nullptr);
    const int commands[] = {cmd::kHotspotFitToWindow, cmd::kHotspotActualSize,
                            cmd::kHotspotSelection,   cmd::kHotspotImage,
                            cmd::kHotspotUrl,         cmd::kHotspotSound,
                            cmd::kHotspotTour};
    ASSERT_EQ(bar->GetToolsCount(), 8u) << "seven buttons and the separator";
    EXPECT_TRUE(bar->GetToolByPos(2)->IsSeparator());
    for (int id : commands) {
        SCOPED_TRACE(id);
        wxToolBarToolBase* tool = bar->FindById(bvwx::ToWxId(id));
        ASSERT_NE(tool, nullptr);
        EXPECT_TRUE(tool->CanBeToggled());
        EXPECT_FALSE(tool->GetShortHelp().empty());
        EXPECT_EQ(bvwx::Utf8(tool->GetShortHelp()),
                  platform::resources::LoadString(*hotspotcmd::TipStringId(id)));
    }

    std::vector<int> sent;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { sent.push_back(bvwx::FromWxId(e.GetId())); });
    bar->OnLeftClick(bvwx::ToWxId(cmd::kHotspotSound), true);
    bar->OnLeftClick(bvwx::ToWxId(cmd::kHotspotActualSize), true);
    EXPECT_EQ(sent, (std::vector<int>{cmd::kHotspotSound, cmd::kHotspotActualSize}));

    frame->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) {
        const int id = bvwx::FromWxId(e.GetId());
        e.Check(id == cmd::kHotspotSelection || id == cmd::kHotspotFitToWindow);
    });
    bar->UpdateWindowUI();
    EXPECT_TRUE(bar->GetToolState(bvwx::ToWxId(cmd::kHotspotSelection)));
    EXPECT_TRUE(bar->GetToolState(bvwx::ToWxId(cmd::kHotspotFitToWindow)));
    EXPECT_FALSE(bar->GetToolState(bvwx::ToWxId(cmd::kHotspotActualSize)));
    EXPECT_FALSE(bar->GetToolState(bvwx::ToWxId(cmd::kHotspotSound)));
}

// A right press on a hotspot that is not selected opens menu 386 without selecting it; its
// command acts on the selection as it was.
TEST_F(HotspotPage, ARightClickKeepsTheSelectionAndItsCommandActsOnIt) {
    const std::vector<ui::MenuItem>& menu = page->GetSelectionTool().GetMenu();
    ASSERT_FALSE(menu.empty());
    for (const ui::MenuItem& item : menu) {
        EXPECT_TRUE(item.enabled) << item.id;
        EXPECT_FALSE(item.checked) << item.id;
    }
    ClickAt(Centre(*jump));
    ASSERT_EQ(page->GetEditor().GetSelection(), (std::vector<CFigure*>{jump}));
    boxes.QueuePopupAnswer(0);
    Surface().PressRight(Centre(*url).x, Centre(*url).y);
    EXPECT_EQ(page->GetEditor().GetSelection(), (std::vector<CFigure*>{jump}));
    boxes.QueuePopupAnswer(32786);
    Surface().PressRight(Centre(*url).x, Centre(*url).y);
    EXPECT_TRUE(jump->IsLocked());
    EXPECT_FALSE(url->IsLocked());
    EXPECT_EQ(page->GetEditor().GetSelection(), (std::vector<CFigure*>{jump}));
}

// At actual size the hall scrolls; a drag on an empty spot moves the picture with the mouse,
// so at the left end a drag to the right scrolls nothing.
TEST_F(HotspotPage, ADragOnAnEmptySpotScrollsWithTheMouseClampedAtTheEnds) {
    page->OnActualSize();
    CCanvasDlgCore& core = Dialog().GetCore();
    ASSERT_GT(core.GetScrollRanges().width, 0);
    Surface().PressLeft(5, 5);
    Surface().MoveMouse(35, 5, ui::kMkLButton);
    EXPECT_EQ(core.GetHorizontalPosition(), 0);
    EXPECT_EQ(page->GetCanvasWindow().GetLogicalRect().left, 0);
    Surface().MoveMouse(5, 5, ui::kMkLButton);
    Surface().MoveMouse(-25, 15, ui::kMkLButton);
    Surface().ReleaseLeft(-25, 15);
    EXPECT_GT(core.GetHorizontalPosition(), 0) << "a drag to the left scrolls right";
    EXPECT_EQ(page->GetCanvasWindow().GetLogicalRect().left, -core.GetHorizontalPosition());
    EXPECT_EQ(BoxOf(*jump), (Box{400, 200, 60, 40})) << "nothing moved but the view";
}

// The properties window lists the surface first, then the hotspots bottom to top; an empty
// click shows the surface, a click on a hotspot that hotspot; a selected jump's link-map line
// is red, black once it is no longer selected.
TEST_F(HotspotPage, TheSelectionKeepsThePropertiesAndTheLinkMapCurrent) {
    const std::vector<std::string> names = {page->GetSurface().GetDisplayName(),
                                            jump->GetDisplayName(), url->GetDisplayName()};
    EXPECT_EQ(LinkLineColour(), kBlack);
    ClickAt(Centre(*jump));
    EXPECT_EQ(Properties().GetObjectNames(), names);
    EXPECT_EQ(Properties().GetSelectedObject(), 1);
    EXPECT_EQ(Properties().GetShownFigure(), jump);
    EXPECT_EQ(LinkLineColour(), kRed);

    ClickAt({5, 5});
    EXPECT_EQ(Properties().GetObjectNames(), names);
    EXPECT_EQ(Properties().GetSelectedObject(), 0);
    EXPECT_EQ(Properties().GetShownFigure(), &page->GetSurface());
    EXPECT_EQ(LinkLineColour(), kBlack);
}

// Before the project's scenes go, nothing of the page may point into them: no drawing, no
// selection, no copied or moved hotspot, no properties of one; the page still takes events.
TEST_F(HotspotPage, AfterTheScenesAreForgottenNothingPointsIntoThem) {
    ClickAt(Centre(*url));
    page->GetEditor().OnCopy();
    ASSERT_FALSE(page->GetSelectionTool().GetClipboard().empty());
    ChooseTool(HotspotTool::ImageHotspot);

    page->ForgetScene(*yard);
    EXPECT_EQ(page->GetShownScene(), hall->GetImagePath()) << "not the scene shown";
    for (const auto& scene : project.GetScenes()) page->ForgetScene(*scene);
    project.GetScenes().clear();

    EXPECT_EQ(page->GetShownScene(), "");
    EXPECT_EQ(Dialog().GetCore().GetImagePath(), "");
    EXPECT_EQ(Dialog().GetCanvas().GetBackImage(), "");
    ASSERT_NE(Dialog().GetDrawing(), nullptr);
    EXPECT_EQ(Dialog().GetDrawing()->GetCount(), 0);
    EXPECT_EQ(page->GetEditor().GetDrawing(), Dialog().GetDrawing());
    EXPECT_EQ(page->GetCreationTool().GetDrawing(), Dialog().GetDrawing());
    EXPECT_EQ(page->GetSelectionTool().GetDrawing(), Dialog().GetDrawing());
    EXPECT_EQ(page->GetEditor().GetSelectionCount(), 0);
    EXPECT_TRUE(page->GetSelectionTool().GetClipboard().empty());
    EXPECT_TRUE(page->GetSelectionTool().GetMovedFigures().empty());
    EXPECT_TRUE(page->GetSelectionTool().GetPastedFigures().empty());
    EXPECT_EQ(Properties().GetShownFigure(), &page->GetSurface());

    // The jump tool is still chosen: a press places nothing without a scene.
    ClickAt({40, 40});
    EXPECT_EQ(Dialog().GetDrawing()->GetCount(), 0);
    Surface().MoveMouse(60, 60, 0);
    page->OnActualSize();
    page->OnFitToWindow();
    page->LeaveScene();
    page->GetLinkMapDlg()->GetEditor().Invalidate();
    EXPECT_EQ(LinkLineColour(), 0xFFFFFFu);
}

// The properties window is every scene hotspot's while the page lives, and no one's after: a
// hotspot filled later must not reach a destroyed window.
TEST_F(HotspotPage, ThePageTakesItsPropertiesWindowBackFromTheHotspots) {
    ASSERT_EQ(CSceneHotspot::GetPropertyWnd(), page->GetPropertyWnd());
    page->Destroy();
    page = nullptr;
    EXPECT_EQ(CSceneHotspot::GetPropertyWnd(), nullptr);
    jump->FillProperties();
}

}  // namespace
