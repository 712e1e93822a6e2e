// The skin and map pages created from their templates in a frame, their canvas windows on
// scripted surfaces: the skin canvas dialog with its window control, placing and deleting a
// control with the one-per-skin flags following, and the map picture fitted and at actual size
// with the map items kept in picture coordinates.
#include "core/CProgramSettings.h"
#include "core/CViewerBase.h"
#include "editor/common/CPageContext.h"
#include "editor/common/CToolState.h"
#include "editor/framework/CCanvasDlg.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/framework/VirtualKeys.h"
#include "editor/pages/map/CMapPage.h"
#include "editor/pages/map/CMapToolbox.h"
#include "editor/pages/map/MapCommands.h"
#include "editor/pages/skin/CSkinCanvasDlg.h"
#include "editor/pages/skin/CSkinPage.h"
#include "editor/properties/CPropertyWnd.h"
#include "model/figure/CElement.h"
#include "model/hotspot/CCompass.h"
#include "model/hotspot/CMapHotspot.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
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

#include <algorithm>
#include <string>

namespace {

namespace gfx = platform::gfx;
namespace ui = platform::ui;

class CanvasPages : public ::testing::Test, protected editortest::PageWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
        frame = new wxFrame(nullptr, wxID_ANY, "pages", wxDefaultPosition, wxSize(820, 600));
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        // A frame goes at the next idle time: while the scripted surfaces its canvas windows
        // were made on still exist.
        bvtest::Flush();
        platform::resources::SetCurrentResourceLibrary(nullptr);
    }

    wxFrame* frame = nullptr;
};

TEST_F(CanvasPages, TheSkinPageDesignsTheWindowControlOverTheSkinControls) {
    auto* page = new CSkinPage(Context());
    page->CreatePage(frame);
    CSkinCanvasDlg& dialog = page->GetCanvasDlg();
    EXPECT_EQ(dialog.GetWindowControl().GetWidth(), 400);
    EXPECT_EQ(dialog.GetWindowControl().GetHeight(), 300);
    EXPECT_NE(dialog.GetWindowControl().GetTitle(), "") << "initialised as new";
    EXPECT_EQ(dialog.GetEditor().GetDrawing(), &project.GetSkinControls());
    EXPECT_EQ(dialog.GetEditor().GetSurface(), &dialog.GetWindowControl());
    EXPECT_EQ(dialog.GetEditor().GetTool(), &dialog.GetSelectionTool());
    ui::ScriptedSurface& surface = *surfaces.Last();
    EXPECT_EQ(dialog.GetCanvasWindow().GetLogicalRect(), (gfx::Rect{10, 10, 410, 310}))
        << "at placeholder 1011";
    // The surface is the part of it inside the dialog's client area.
    const wxSize client = dialog.GetClientSize();
    EXPECT_EQ(surface.GetRect(),
              (gfx::Rect{10, 10, std::min(410, client.x), std::min(310, client.y)}));
    // 400 x 300 in the dialog: what lacks of the margin of 40 on a side scrolls.
    const wxSize size = dialog.GetSize();
    EXPECT_EQ(dialog.GetScrollRanges(),
              (gfx::Size{std::max(400 - size.x + 40, 0), std::max(300 - size.y + 40, 0)}));

    // Larger than the dialog: it scrolls, and only the part inside is painted.
    dialog.GetWindowControl().SetWidth(800);
    dialog.GetWindowControl().SetHeight(600);
    EXPECT_EQ(dialog.GetScrollRanges(), (gfx::Size{800 - size.x + 40, 600 - size.y + 40}));
    EXPECT_EQ(surface.GetRect().right, dialog.GetClientSize().x);
}

TEST_F(CanvasPages, PlacingAViewerSetsItsFlagAndReturnsToTheSelectionTool) {
    auto* page = new CSkinPage(Context());
    page->CreatePage(frame);
    CSkinCanvasDlg& dialog = page->GetCanvasDlg();
    ui::ScriptedSurface& surface = *surfaces.Last();

    tools.PressSkinTool(shell::SkinTool::Viewer);
    page->SelectTool(shell::SkinTool::Viewer);
    EXPECT_NE(dialog.GetEditor().GetTool(), &dialog.GetSelectionTool());
    surface.PressLeft(30, 40);
    surface.ReleaseLeft(30, 40);

    ASSERT_EQ(project.GetSkinControls().GetCount(), 1);
    CFigure& viewerControl = *project.GetSkinControls().GetAt(0);
    EXPECT_EQ(viewerControl.GetLeft(), 30);
    EXPECT_EQ(viewerControl.GetTop(), 40);
    EXPECT_TRUE(tools.HasUnique(shell::UniqueControl::Viewer));
    EXPECT_EQ(dialog.GetEditor().GetTool(), &dialog.GetSelectionTool());
    EXPECT_EQ(page->CurrentTool(), shell::SkinTool::Selection);
    EXPECT_TRUE(tools.IsSkinToolPressed(shell::SkinTool::Selection)) << "pressed again";
    EXPECT_FALSE(tools.IsSkinToolPressed(shell::SkinTool::Viewer));
    // The new control is selected: its bottom-right handle shows in the presented frame.
    const int handleX = viewerControl.GetLeft() + viewerControl.GetWidth() + 2;
    const int handleY = viewerControl.GetTop() + viewerControl.GetHeight() + 2;
    EXPECT_EQ(surface.LastFrame().GetPixel(handleX, handleY), 0xFF0000u);
    surface.MoveMouse(handleX + 3, handleY + 3, 0);
    EXPECT_EQ(surface.Cursor(), res::kHandleNwSeCursor) << "over the handle, its resize cursor";
    surface.MoveMouse(390, 290, 0);
    EXPECT_EQ(surface.Cursor(), ui::kArrowCursor);

    // A drag moves it; Delete removes it and its flag.
    surface.PressLeft(40, 50);
    surface.MoveMouse(45, 53, ui::kMkLButton);
    surface.ReleaseLeft(45, 53);
    EXPECT_EQ(viewerControl.GetLeft(), 35);
    EXPECT_EQ(viewerControl.GetTop(), 43);
    surface.KeyUp(vk::kDelete);
    EXPECT_EQ(project.GetSkinControls().GetCount(), 0);
    EXPECT_FALSE(tools.HasUnique(shell::UniqueControl::Viewer));
}

class MapItem : public CElement {};

TEST_F(CanvasPages, TheMapPageFitsThePictureAndKeepsItemsInPictureCoordinates) {
    CFigure& item = project.GetMapItems().Add(std::make_unique<MapItem>());
    static_cast<CElement&>(item).SetRect(101, 61, 40, 20);
    auto* page = new CMapPage(Context());
    page->CreatePage(frame);
    CCanvasDlg* dialog = page->GetCanvasDlg();
    ASSERT_NE(dialog, nullptr);
    auto& window = static_cast<CCanvasWnd&>(*page->GetEditor().GetWindow());

    // Twice the dialog's 580 x 332 on each axis: fitted at half the size.
    page->SetMapImage(platform::fs::FromNative(bvtest::FixturesDir() + "/editor/map_1160x664.png"));
    EXPECT_TRUE(dialog->IsFitMode());
    EXPECT_EQ(window.GetLogicalRect(), (gfx::Rect{0, 0, 580, 332}));
    EXPECT_EQ(item.GetLeft(), 50);
    EXPECT_EQ(item.GetWidth(), 20);
    EXPECT_EQ(dialog->GetCore().GetScrollRanges(), (gfx::Size{0, 0}));

    page->OnActualSize();
    EXPECT_EQ(window.GetLogicalRect(), (gfx::Rect{0, 0, 1160, 664}));
    EXPECT_EQ(window.GetSurface()->GetRect().Width(), dialog->GetClientSize().x)
        << "only the part inside the dialog exists";
    EXPECT_EQ(item.GetLeft(), 101) << "back at its exact picture coordinates";
    EXPECT_EQ(dialog->GetCore().GetScrollRanges(), (gfx::Size{600, 352}));

    page->OnFitToWindow();
    page->UnscaleFigures();
    EXPECT_EQ(item.GetLeft(), 101);
    page->RescaleFigures();
    EXPECT_EQ(item.GetLeft(), 50);
}

// The map page created, with the fixture picture at actual size (1160 x 664 in a 580 x 332
// dialog, so that it scrolls 600 x 352).
class MapPageCreated : public CanvasPages {
protected:
    void SetUp() override {
        CanvasPages::SetUp();
        page = new CMapPage(Context());
        page->CreatePage(frame);
        page->SetMapImage(
            platform::fs::FromNative(bvtest::FixturesDir() + "/editor/map_1160x664.png"));
        page->OnActualSize();
    }
    CCanvasWnd& Window() { return static_cast<CCanvasWnd&>(*page->GetEditor().GetWindow()); }
    ui::ScriptedSurface& Surface() {
        return static_cast<ui::ScriptedSurface&>(*Window().GetSurface());
    }
    CCanvasDlgCore& Core() { return page->GetCanvasDlg()->GetCore(); }

    CMapPage* page = nullptr;
};

// Each hotspot tool and the compass tool places one figure of its kind; the selection tool is
// pressed and current again after it, so a second figure needs the tool again.
TEST_F(MapPageCreated, EachToolPlacesOneFigureOfItsKindThenTheSelectionToolIsBack) {
    struct Case {
        shell::MapTool tool;
        const char* name;
        bool (*isKind)(const CFigure&);
    };
    const Case cases[] = {
        {shell::MapTool::ImageHotspot, "image",
         [](const CFigure& f) { return dynamic_cast<const CMapImageHotspot*>(&f) != nullptr; }},
        {shell::MapTool::UrlHotspot, "url",
         [](const CFigure& f) { return dynamic_cast<const CMapUrlHotspot*>(&f) != nullptr; }},
        {shell::MapTool::SoundHotspot, "sound",
         [](const CFigure& f) { return dynamic_cast<const CMapSoundHotspot*>(&f) != nullptr; }},
        {shell::MapTool::TourHotspot, "tour",
         [](const CFigure& f) { return dynamic_cast<const CMapTourHotspot*>(&f) != nullptr; }},
        {shell::MapTool::Compass, "compass",
         [](const CFigure& f) { return dynamic_cast<const CCompass*>(&f) != nullptr; }},
    };
    int placed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // As the command map does before calling the page.
        tools.ClearMapToolFlags();
        tools.PressMapTool(c.tool);
        page->SelectTool(c.tool);
        EXPECT_EQ(page->GetEditor().GetTool(), &page->GetCreationTool());
        const int x = 20 + 60 * placed;
        Surface().PressLeft(x, 30);
        Surface().ReleaseLeft(x, 30);
        ASSERT_EQ(project.GetMapItems().GetCount(), ++placed);
        const CFigure& figure = *project.GetMapItems().GetAt(placed - 1);
        EXPECT_TRUE(c.isKind(figure));
        EXPECT_EQ(figure.GetLeft(), x);
        EXPECT_EQ(page->GetEditor().GetTool(), &page->GetSelectionTool());
        EXPECT_EQ(page->CurrentTool(), shell::MapTool::Selection);
        EXPECT_TRUE(tools.IsMapToolPressed(shell::MapTool::Selection));
        EXPECT_FALSE(tools.IsMapToolPressed(c.tool));
        // The new figure's properties show.
        const CPropertyWndCore& properties = page->GetPropertyWnd()->GetCore();
        ASSERT_GE(properties.GetSelectedObject(), 0);
        EXPECT_EQ(properties.GetObjectNames()[properties.GetSelectedObject()],
                  figure.GetDisplayName());
        EXPECT_EQ(properties.GetShownFigure(), &figure);

        // A second press with the selection tool places nothing.
        Surface().PressLeft(x, 200);
        Surface().ReleaseLeft(x, 200);
        EXPECT_EQ(project.GetMapItems().GetCount(), placed);
    }
}

TEST_F(MapPageCreated, TheCursorNamesThePressedToolElseTheHandlesElseTheMap) {
    CFigure& item = project.GetMapItems().Add(std::make_unique<MapItem>());
    static_cast<CElement&>(item).SetRect(300, 100, 40, 40);
    struct Case {
        shell::MapTool tool;
        int x, y;
        unsigned cursor;
    };
    const Case cases[] = {
        {shell::MapTool::TourHotspot, 320, 120, 274},
        {shell::MapTool::SoundHotspot, 10, 10, 257},
        {shell::MapTool::UrlHotspot, 10, 10, 272},
        {shell::MapTool::ImageHotspot, 10, 10, 261},
        {shell::MapTool::Compass, 320, 120, 387},
        // The selection tool: over a figure its move cursor, elsewhere the map's own.
        {shell::MapTool::Selection, 10, 10, 357},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tool));
        tools.ClearMapToolFlags();
        tools.PressMapTool(c.tool);
        Surface().MoveMouse(c.x, c.y, 0);
        EXPECT_EQ(Surface().Cursor(), c.cursor);
    }
    Surface().MoveMouse(320, 120, 0);
    EXPECT_NE(Surface().Cursor(), 357u) << "a figure gives the handle editor's cursor";
    EXPECT_NE(Surface().Cursor(), ui::kArrowCursor);
}

// Every move of a drag on empty map scrolls by the whole offset from the press point, against
// the drag, and never past the ends.
TEST_F(MapPageCreated, ADragOnEmptyMapScrollsAgainstTheDragClampedToTheRange) {
    ASSERT_EQ(Core().GetScrollRanges(), (gfx::Size{600, 352}));
    CMapSelectionTool& tool = page->GetSelectionTool();
    tool.OnDragEmpty(-30, -10);
    EXPECT_EQ(Core().GetHorizontalPosition(), 30);
    EXPECT_EQ(Core().GetVerticalPosition(), 10);
    EXPECT_EQ(Window().GetLogicalRect().left, -30) << "the picture follows the mouse";
    EXPECT_EQ(Window().GetLogicalRect().top, -10);
    tool.OnDragEmpty(-1000, 0);
    EXPECT_EQ(Core().GetHorizontalPosition(), 600);
    EXPECT_EQ(Core().GetVerticalPosition(), 10) << "no vertical offset, no vertical step";
    tool.OnDragEmpty(50, 2000);
    EXPECT_EQ(Core().GetHorizontalPosition(), 550);
    EXPECT_EQ(Core().GetVerticalPosition(), 0);
    EXPECT_EQ(Window().GetLogicalRect().left, -550);
}

// A right press opens menu 386; its command goes to the canvas window, which locks the
// selection; a dismissed menu changes nothing.
TEST_F(MapPageCreated, TheRightButtonMenuSendsItsCommandToTheCanvas) {
    const std::vector<ui::MenuItem> items = mapcmd::LoadPopupItems(res::kMapItemMenuTemplate);
    std::vector<int> ids;
    for (const ui::MenuItem& item : items) ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<int>{32784, 32785, 32786})) << "no copy or paste for map items";

    CFigure& item = project.GetMapItems().Add(std::make_unique<MapItem>());
    static_cast<CElement&>(item).SetRect(100, 100, 40, 40);
    page->GetEditor().Select(&item);
    boxes.QueuePopupAnswer(0);
    Surface().PressRight(110, 110);
    EXPECT_FALSE(item.IsLocked());
    boxes.QueuePopupAnswer(32786);
    Surface().PressRight(110, 110);
    EXPECT_TRUE(item.IsLocked());
}

// The toolbox's buttons send their command ids up to the frame and show the state the frame's
// update handler gives them; each tip is its command's string.
TEST_F(MapPageCreated, TheToolboxSendsTheMapCommandsAndShowsTheirState) {
    CMapToolbox* toolbox = page->GetToolbox();
    ASSERT_NE(toolbox, nullptr);
    wxToolBar* bar = toolbox->GetToolBar();
    ASSERT_NE(bar, nullptr);
    const int commands[] = {cmd::kMapOpenImage,  cmd::kMapRemove,       cmd::kMapFitToWindow,
                            cmd::kMapActualSize, cmd::kMapSelection,    cmd::kMapImageHotspot,
                            cmd::kMapUrlHotspot, cmd::kMapSoundHotspot, cmd::kMapTourHotspot,
                            cmd::kMapCompass};
    for (int id : commands) {
        SCOPED_TRACE(id);
        wxToolBarToolBase* tool = bar->FindById(bvwx::ToWxId(id));
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(bvwx::Utf8(tool->GetShortHelp()),
                  platform::resources::LoadString(mapcmd::TipStringId(id)));
        EXPECT_FALSE(tool->GetShortHelp().empty());
        const bool check = id != cmd::kMapOpenImage && id != cmd::kMapRemove;
        EXPECT_EQ(tool->CanBeToggled(), check);
    }
    EXPECT_EQ(mapcmd::TipStringId(32784), 0u) << "no tip for other ids";

    std::vector<int> sent;
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent& e) { sent.push_back(bvwx::FromWxId(e.GetId())); });
    bar->OnLeftClick(bvwx::ToWxId(cmd::kMapCompass), true);
    bar->OnLeftClick(bvwx::ToWxId(cmd::kMapOpenImage), false);
    EXPECT_EQ(sent, (std::vector<int>{cmd::kMapCompass, cmd::kMapOpenImage}));

    frame->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) {
        const int id = bvwx::FromWxId(e.GetId());
        e.Enable(id != cmd::kMapRemove);
        e.Check(id == cmd::kMapSelection);
    });
    bar->UpdateWindowUI();
    EXPECT_FALSE(bar->GetToolEnabled(bvwx::ToWxId(cmd::kMapRemove)));
    EXPECT_TRUE(bar->GetToolEnabled(bvwx::ToWxId(cmd::kMapCompass)));
    EXPECT_TRUE(bar->GetToolState(bvwx::ToWxId(cmd::kMapSelection)));
    EXPECT_FALSE(bar->GetToolState(bvwx::ToWxId(cmd::kMapCompass)));
}

}  // namespace
