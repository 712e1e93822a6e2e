// The skin, map and scene hotspot pages created from their templates in a frame with their
// properties windows: a value box open over a figure's rows, Enter pressed (so the grid's commit
// is posted and has not run yet), then the figure leaves its drawing. Nothing is written through
// the destroyed figure, neither by the refill that follows nor by the posted commit, and no
// figure that stays takes what was typed.
#include "core/CProgramSettings.h"
#include "editor/common/CPageContext.h"
#include "editor/common/CToolState.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/framework/VirtualKeys.h"
#include "editor/pages/hotspots/CHotspotPage.h"
#include "editor/pages/hotspots/CHotspotSelectionTool.h"
#include "editor/pages/map/CMapPage.h"
#include "editor/pages/skin/CSkinCanvasDlg.h"
#include "editor/pages/skin/CSkinPage.h"
#include "editor/properties/CPropertyGridWnd.h"
#include "editor/properties/CPropertyWnd.h"
#include "model/CFigureList.h"
#include "model/hotspot/CCompass.h"
#include "model/hotspot/CMapHotspot.h"
#include "model/hotspot/CSceneHotspot.h"
#include "model/property/CPropItem.h"
#include "model/skin/CImageControl.h"
#include "model/skin/CLabelControl.h"
#include "model/tourpath/CPointMarker.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "resources/ResourceIds.h"
#include "tests/editor/support/PageWorld.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/WxWait.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace ui = platform::ui;

enum class PageKind { Skin, Map, Hotspots };
enum class Removal { DeleteKey, RemoveMap };

struct RemovalCase {
    const char* name;
    PageKind page;
    // The figure whose box is open; a second figure of the page's plain kind stays.
    std::unique_ptr<CFigure> (*make)();
    Removal how;
    // The figure that stays is selected after the removed one, and locked.
    bool keptSelectedAndLocked;
};

struct Box {
    int left, top, width, height;
    friend bool operator==(const Box&, const Box&) = default;
};
Box BoxOf(const CFigure& f) { return {f.GetLeft(), f.GetTop(), f.GetWidth(), f.GetHeight()}; }
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << b.left << "," << b.top << " " << b.width << "x" << b.height;
}

template <typename Figure>
std::unique_ptr<CFigure> Make() {
    return std::make_unique<Figure>();
}

std::string Fixture(const std::string& name) {
    return platform::fs::FromNative(bvtest::FixturesDir() + "/editor/" + name);
}

class FigureLeavingWithAnOpenBox : public ::testing::TestWithParam<RemovalCase>,
                                   protected editortest::PageWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
        CPointMarker::ClearMaxPosition();
        frame = new wxFrame(nullptr, wxID_ANY, "pages", wxDefaultPosition, wxSize(900, 600));
    }
    void TearDown() override {
        if (frame) frame->Destroy();
        bvtest::Flush();
        CPointMarker::ClearMaxPosition();
        platform::resources::SetCurrentResourceLibrary(nullptr);
    }

    // The page with the two figures in its drawing, shown as the page host shows it.
    void CreatePage(const RemovalCase& c) {
        switch (c.page) {
            case PageKind::Skin: {
                drawing = &project.GetSkinControls();
                AddFigures(c.make(), std::make_unique<CImageControl>());
                auto* page = new CSkinPage(Context());
                page->CreatePage(frame);
                Show(*page);
                editor = &page->GetCanvasDlg().GetEditor();
                tool = &page->GetCanvasDlg().GetSelectionTool();
                properties = page->GetPropertyWnd();
                break;
            }
            case PageKind::Map: {
                drawing = &project.GetMapItems();
                AddFigures(c.make(), std::make_unique<CMapUrlHotspot>());
                mapPage = new CMapPage(Context());
                mapPage->CreatePage(frame);
                mapPage->SetMapImage(Fixture("map_1160x664.png"));
                mapPage->OnActualSize();
                Show(*mapPage);
                editor = &mapPage->GetEditor();
                tool = &mapPage->GetSelectionTool();
                properties = mapPage->GetPropertyWnd();
                break;
            }
            case PageKind::Hotspots: {
                auto scene = std::make_unique<CScene>();
                scene->SetImagePath(Fixture("map_1160x664.png"));
                scene->SetName("Hall");
                drawing = &scene->GetHotspots();
                project.GetScenes().push_back(std::move(scene));
                AddFigures(c.make(), std::make_unique<CSceneUrlHotspot>());
                auto* page = new CHotspotPage(Context());
                page->CreatePage(frame);
                Show(*page);
                // As the page host does when it shows the page: the list selects the hall.
                page->GetListPanel().MarkChanged();
                page->SyncSceneList();
                editor = &page->GetEditor();
                tool = &page->GetSelectionTool();
                properties = page->GetPropertyWnd();
                break;
            }
        }
        ASSERT_NE(properties, nullptr);
        ASSERT_EQ(editor->GetDrawing(), drawing);
    }
    void AddFigures(std::unique_ptr<CFigure> doomed, std::unique_ptr<CFigure> kept) {
        removed = &drawing->Add(std::move(doomed));
        removed->SetBounds(40, 30, 60, 40);
        stays = &drawing->Add(std::move(kept));
        stays->SetBounds(240, 130, 60, 40);
    }
    template <typename Page>
    void Show(Page& page) {
        page.LayoutPage(wxRect(0, 0, 796, 416), {});
        page.Show();
        frame->Show();
        bvtest::Flush();
    }

    // Presses the value cell of the row with the label in the grid window and types the text.
    wxTextCtrl& TypeInto(const std::string& label, const std::string& text) {
        const std::vector<CPropItem*>& rows = properties->GetCore().GetGrid().GetRows();
        const auto found = std::find_if(rows.begin(), rows.end(), [&](const CPropItem* row) {
            return row->GetLabel() == label;
        });
        EXPECT_NE(found, rows.end()) << label;
        const int row = static_cast<int>(found - rows.begin());
        CPropertyGridWnd& grid = properties->GetGridWindow();
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        // The middle of the value cell's part in view.
        press.m_x = (CPropertyGrid::kLeftMargin + properties->GetCore().GetGrid().GetLabelWidth() +
                     grid.GetClientSize().GetWidth()) /
                    2;
        press.m_y = row * CPropertyGrid::kRowHeight + 10;
        press.m_leftDown = true;
        press.SetEventObject(&grid);
        grid.GetEventHandler()->ProcessEvent(press);
        wxTextCtrl& box = grid.EditBox();
        box.ChangeValue(wxString::FromUTF8(text));
        return box;
    }
    static void PressEnter(wxTextCtrl& box) {
        wxCommandEvent enter(wxEVT_TEXT_ENTER, box.GetId());
        enter.SetEventObject(&box);
        box.GetEventHandler()->ProcessEvent(enter);
    }
    ui::ScriptedSurface& CanvasSurface() {
        auto& window = static_cast<CCanvasWnd&>(*editor->GetWindow());
        return static_cast<ui::ScriptedSurface&>(*window.GetSurface());
    }

    wxFrame* frame = nullptr;
    CMapPage* mapPage = nullptr;
    CFigureList* drawing = nullptr;
    CDrawingEditor* editor = nullptr;
    CPropertySelectionTool* tool = nullptr;
    CPropertyWnd* properties = nullptr;
    CFigure* removed = nullptr;
    CFigure* stays = nullptr;
};

TEST_P(FigureLeavingWithAnOpenBox, NothingIsWrittenThroughItNorIntoAFigureThatStays) {
    const RemovalCase& c = GetParam();
    CreatePage(c);
    ASSERT_FALSE(HasFatalFailure());
    editor->ClearSelection();
    editor->Select(removed);
    if (c.keptSelectedAndLocked) {
        editor->Select(stays);
        stays->ToggleLock();
    }
    tool->OnSelectionChanged();
    ASSERT_EQ(properties->GetShownFigure(), removed);
    const Box keptBefore = BoxOf(*stays);
    const Box surfaceBefore = BoxOf(*editor->GetSurface());

    wxTextCtrl& box = TypeInto(platform::resources::LoadString(res::kStrXLabel), "77");
    ASSERT_TRUE(box.IsShown());
    PressEnter(box);
    switch (c.how) {
        case Removal::DeleteKey:
            CanvasSurface().KeyUp(vk::kDelete);
            break;
        case Removal::RemoveMap:
            boxes.QueueAnswer(ui::kIdOk);
            ASSERT_TRUE(mapPage->OnRemoveMap());
            break;
    }
    // The posted commit runs.
    ASSERT_TRUE(bvtest::Flush());

    EXPECT_FALSE(box.IsShown());
    EXPECT_EQ(properties->GetCore().GetGrid().GetEditingRow(), -1);
    EXPECT_FALSE(drawing->Contains(removed)) << "only the address is compared";
    const CFigure* shown = properties->GetShownFigure();
    EXPECT_TRUE(shown == editor->GetSurface() || drawing->Contains(shown))
        << "the window shows a figure that exists";
    EXPECT_EQ(BoxOf(*editor->GetSurface()), surfaceBefore);
    if (c.how == Removal::RemoveMap) {
        EXPECT_TRUE(drawing->IsEmpty());
        return;
    }
    ASSERT_EQ(drawing->GetCount(), 1);
    EXPECT_EQ(drawing->GetAt(0), stays);
    EXPECT_EQ(BoxOf(*stays), keptBefore);
    if (c.keptSelectedAndLocked) {
        EXPECT_EQ(shown, stays) << "the locked one stays selected";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FigureLeavingWithAnOpenBox,
    ::testing::Values(
        RemovalCase{"skin_image_control", PageKind::Skin, Make<CImageControl>, Removal::DeleteKey,
                    false},
        RemovalCase{"skin_label_with_a_locked_control_selected", PageKind::Skin,
                    Make<CLabelControl>, Removal::DeleteKey, true},
        RemovalCase{"map_image_hotspot", PageKind::Map, Make<CMapImageHotspot>, Removal::DeleteKey,
                    false},
        RemovalCase{"map_compass", PageKind::Map, Make<CCompass>, Removal::DeleteKey, false},
        RemovalCase{"map_tour_hotspot_with_a_locked_hotspot_selected", PageKind::Map,
                    Make<CMapTourHotspot>, Removal::DeleteKey, true},
        RemovalCase{"map_removed_under_a_sound_hotspot", PageKind::Map, Make<CMapSoundHotspot>,
                    Removal::RemoveMap, false},
        RemovalCase{"scene_image_hotspot", PageKind::Hotspots, Make<CSceneImageHotspot>,
                    Removal::DeleteKey, false},
        RemovalCase{"scene_sound_hotspot_with_a_locked_hotspot_selected", PageKind::Hotspots,
                    Make<CSceneSoundHotspot>, Removal::DeleteKey, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
