// The skin and map pages created from their templates in a frame, their canvas windows on
// scripted surfaces: the skin canvas dialog with its window control, placing and deleting a
// control with the one-per-skin flags following, and the map picture fitted and at actual size
// with the map items kept in picture coordinates.
#include "core/CProgramSettings.h"
#include "core/CViewerBase.h"
#include "editor/framework/CCanvasDlg.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/common/CPageContext.h"
#include "editor/pages/skin/CSkinCanvasDlg.h"
#include "editor/common/CToolState.h"
#include "editor/framework/VirtualKeys.h"
#include "editor/pages/map/CMapPage.h"
#include "editor/pages/skin/CSkinPage.h"
#include "model/figure/CElement.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "project/CProject.h"
#include "resources/ResourceIds.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/model/support/FakeElementServices.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/WxWait.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>

namespace {

namespace gfx = platform::gfx;
namespace ui = platform::ui;

class CanvasPages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(BV_PROGRAM_DIR "/language/English.dll")));
        frame = new wxFrame(nullptr, wxID_ANY, "pages", wxDefaultPosition, wxSize(820, 600));
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        // A frame goes at the next idle time: while the scripted surfaces its canvas windows
        // were made on still exist.
        bvtest::Flush();
        platform::resources::SetCurrentResourceLibrary(nullptr);
    }

    CPageContext Context() {
        return CPageContext(project, settings, tools, {&viewer, &viewer, &viewer}, boxes, shell,
                            pages);
    }

    ui::ScriptedSurfaces surfaces;
    ui::ScopedSurfaceServices installedSurfaces{surfaces};
    ui::ScriptedModalServices boxes;
    ui::ScopedModalServices installedBoxes{boxes};
    modeltest::FakeElementServices services;
    ScopedElementServices installedServices{services};
    CProject project;
    CProgramSettings settings;
    shell::CToolState tools;
    editortest::NullViewer viewer;
    editortest::FakeShell shell;
    editortest::FakePages pages;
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
    EXPECT_EQ(surface.GetRect(), (gfx::Rect{10, 10, 410, 310})) << "at placeholder 1011";
    // 300 high in 332 leaves less than the margin of 40 below.
    EXPECT_EQ(dialog.GetScrollRanges(), (gfx::Size{0, 8}));

    // Larger than the dialog's 580 x 332: it scrolls, and only the part inside is painted.
    dialog.GetWindowControl().SetWidth(800);
    dialog.GetWindowControl().SetHeight(600);
    EXPECT_EQ(dialog.GetScrollRanges(), (gfx::Size{800 - 580 + 40, 600 - 332 + 40}));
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
    page->SetMapImage(
        platform::fs::FromNative(std::string(BV_FIXTURES_DIR) + "/editor/map_1160x664.png"));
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

}  // namespace
