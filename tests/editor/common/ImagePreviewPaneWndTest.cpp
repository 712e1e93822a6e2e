// The image preview pane's window in a dialog, on the toolkit's surfaces: made from its template
// with the surface covering it, mouse drags reaching the pane, and Enter and Escape kept from
// the dialog. The pane's rules themselves are tested in tests/viewer.
#include "editor/common/CImagePreviewPaneWnd.h"

#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "platform/wx/WxSurface.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WxTestEnvironment.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>

#include <vector>

namespace {

using platform::gfx::Point;

class PaneWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
        dialog = new wxDialog(nullptr, wxID_ANY, "preview", wxDefaultPosition, wxSize(500, 400));
        ok = new wxButton(dialog, wxID_OK, "OK", wxPoint(400, 330));
        new wxButton(dialog, wxID_CANCEL, "Cancel", wxPoint(300, 330));
        ok->SetDefault();
        dialog->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { buttons.push_back(e.GetId()); });
        pane = new CImagePreviewPaneWnd();
        pane->Create(dialog);
        pane->SetSize(10, 20, 300, 200);
        pane->SetOffsetCallback([this](int x, int y) { reported.push_back({x, y}); });
        dialog->Show();
    }
    void TearDown() override {
        if (dialog) dialog->Destroy();
        platform::resources::SetCurrentResourceLibrary(nullptr);
    }

    // The pane's surface window: the panel's one child.
    wxWindow& SurfaceWindow() {
        EXPECT_EQ(pane->GetChildren().size(), 1u);
        return *pane->GetChildren().front();
    }

    // A key as the toolkit first hands it round: the hook event, from the window up to the
    // dialog.
    static void PressKey(wxWindow& window, int keyCode) {
        wxKeyEvent hook(wxEVT_CHAR_HOOK);
        hook.m_keyCode = keyCode;
        hook.SetEventObject(&window);
        window.GetEventHandler()->ProcessEvent(hook);
    }

    static void Mouse(wxWindow& window, wxEventType type, int x, int y, bool leftDown) {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = y;
        event.m_leftDown = leftDown;
        event.SetEventObject(&window);
        window.GetEventHandler()->ProcessEvent(event);
    }

    platform::ui::WxSurfaceServices wxSurfaces;
    platform::ui::ScopedSurfaceServices install{wxSurfaces};
    wxDialog* dialog = nullptr;
    wxButton* ok = nullptr;
    CImagePreviewPaneWnd* pane = nullptr;
    std::vector<int> buttons;
    std::vector<Point> reported;
};

TEST_F(PaneWindowTest, TheSurfaceCoversThePanelAndFollowsItsSize) {
    EXPECT_EQ(SurfaceWindow().GetRect(), wxRect(0, 0, 300, 200));
    pane->SetSize(400, 250);
    EXPECT_EQ(SurfaceWindow().GetSize(), wxSize(400, 250));
    EXPECT_EQ(pane->GetPane().GetSurface()->GetRect(), (platform::gfx::Rect{0, 0, 400, 250}));
}

TEST_F(PaneWindowTest, DraggingInTheWindowPansThePicture) {
    pane->LoadImage(platform::fs::FromNative(bvtest::FixturesDir() + "/viewer/grid_1000x800.png"));
    wxWindow& surface = SurfaceWindow();
    Mouse(surface, wxEVT_LEFT_DOWN, 200, 100, true);
    Mouse(surface, wxEVT_MOTION, 150, 90, true);
    Mouse(surface, wxEVT_LEFT_UP, 150, 90, false);
    EXPECT_EQ(reported, (std::vector<Point>{{50, 10}}));
    EXPECT_FALSE(pane->GetPane().IsDragging());
}

TEST_F(PaneWindowTest, EnterAndEscapeInThePaneDoNothing) {
    for (const int key : {WXK_RETURN, WXK_NUMPAD_ENTER, WXK_ESCAPE}) PressKey(SurfaceWindow(), key);
    EXPECT_TRUE(buttons.empty());
    EXPECT_TRUE(dialog->IsShown());
    // Outside the pane the dialog takes Escape as its cancel button.
    PressKey(*ok, WXK_ESCAPE);
    EXPECT_EQ(buttons, (std::vector<int>{wxID_CANCEL}));
}

}  // namespace
