// The editor pages of the real shell used as a user uses them, the pointer and the keys coming
// from the window system (wxUIActionSimulator). The skin page: every kind placed from the
// toolbar and the toolbox by clicks on the canvas, the skin window resized from its frame, the
// splitter dragged and kept through a frame resize, a control locked through the canvas's
// context menu, and the canvas on the screen.
#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "editor/common/CToolState.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/pages/skin/CSkinCanvasDlg.h"
#include "editor/pages/skin/CSkinPage.h"
#include "editor/pages/skin/CSkinToolStrip.h"
#include "editor/pages/skin/SkinTools.h"
#include "editor/properties/CDragSourceWnd.h"
#include "editor/properties/CPropertyWnd.h"
#include "model/CFigureList.h"
#include "model/property/CPropItem.h"
#include "model/skin/CButtonControl.h"
#include "model/skin/CWindowControl.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/image.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

std::string g_folder;
platform::ui::ScriptedModalServices* g_boxes = nullptr;

using guitest::Frame;
using guitest::SendCommand;

CSkinPage& Page() {
    return dynamic_cast<CSkinPage&>(Frame().GetPageHost().PageWindow(shell::Page::Skin));
}
CSkinCanvasDlg& Dialog() { return Page().GetCanvasDlg(); }
CFigureList& Controls() { return wxGetApp().GetProject().GetSkinControls(); }
// The window the toolkit shows the skin window in.
wxWindow& Surface() {
    return *static_cast<wxWindow*>(Dialog().GetCanvasWindow().GetSurface()->GetHandle());
}

std::string RowText(CPropertyWnd& wnd, unsigned label) {
    const std::string wanted = platform::resources::LoadString(label);
    for (const CPropItem* row : wnd.GetCore().GetGrid().GetRows())
        if (row->GetLabel() == wanted) return row->GetText();
    return "?";
}

// Pixels of the screen rectangle unlike its top-left pixel.
int PixelsUnlikeTheCorner(const wxRect& screen) {
    const wxImage image = guitest::ScreenImage(screen.x, screen.y, screen.width, screen.height);
    const unsigned char* p = image.GetData();
    int unlike = 0;
    for (int i = 0; i < screen.width * screen.height; ++i)
        if (p[3 * i] != p[0] || p[3 * i + 1] != p[1] || p[3 * i + 2] != p[2]) ++unlike;
    return unlike;
}

// Each test starts on the skin page with an empty skin: what a test placed is deleted, the
// selection tool is pressed, the controls toolbar shows and the skin window is 400 x 300.
class SkinPageGui : public ::testing::Test {
protected:
    void SetUp() override {
        Frame().GetPageHost().ShowPage(shell::Page::Skin);
        SendCommand(cmd::kShowSkinPage);
        Page().OnShowControls();
        ClearSkin();
        if (Dialog().GetWindowControl().IsLocked()) Dialog().GetWindowControl().ToggleLock();
        Dialog().GetWindowControl().SetWidth(400);
        Dialog().GetWindowControl().SetHeight(300);
        SendCommand(cmd::kSkinSelection);
        ASSERT_TRUE(guitest::PumpUntil([] { return Surface().IsShownOnScreen(); }));
        m_input.MoveAway(Frame().ClientToScreen(wxPoint(-30, -30)));
    }
    void TearDown() override {
        if (wxWindow::GetCapture()) wxWindow::GetCapture()->ReleaseMouse();
        EXPECT_TRUE(guitest::Flush());
    }

    // Deletes every control as the user does: a click on it and the Delete key.
    void ClearSkin() {
        while (Controls().GetCount() > 0) {
            const int count = Controls().GetCount();
            CFigure& top = *Controls().GetAt(count - 1);
            if (top.IsLocked()) top.ToggleLock();
            Dialog().GetEditor().ClearSelection();
            Dialog().GetEditor().Select(&top);
            Dialog().GetEditor().OnDelete();
            ASSERT_EQ(Controls().GetCount(), count - 1);
        }
        Page().ResetSelection();
    }

    void Click(const wxPoint& client, wxWindow& window) {
        m_input.Click(window.ClientToScreen(client));
    }
    void Move(const wxPoint& client, wxWindow& window) {
        m_input.MoveTo(window.ClientToScreen(client));
    }

    guitest::Input m_input;
};

// A toolbar button sends its command as a click on it does; then a real click on the canvas
// places the kind. Afterwards the selection tool's button is pressed again, and a kind a skin
// holds once shows disabled.
TEST_F(SkinPageGui, EveryKindIsPlacedFromTheToolbarAndTheToolboxByACanvasClick) {
    const shell::CToolState& tools = wxGetApp().ToolState();
    int placed = 0;
    const auto placeFrom = [&](wxToolBar& bar, int command) {
        const int wxId = bvwx::ToWxId(command);
        bar.OnLeftClick(wxId, true);
        ASSERT_TRUE(guitest::Flush());
        ASSERT_NE(Dialog().GetEditor().GetTool(), &Dialog().GetSelectionTool())
            << "command " << command;
        ASSERT_TRUE(guitest::PumpUntil([&] { return bar.GetToolState(wxId); }))
            << "the button shows the command pressed: " << command;
        const wxPoint at(10 + 12 * placed, 10 + 8 * placed);
        Click(at, Surface());
        ++placed;
        ASSERT_EQ(Controls().GetCount(), placed) << "command " << command;
        EXPECT_EQ(Controls().GetAt(placed - 1)->GetLeft(), at.x);
        EXPECT_EQ(Dialog().GetEditor().GetTool(), &Dialog().GetSelectionTool());
        EXPECT_TRUE(tools.IsSkinToolPressed(shell::SkinTool::Selection));
        const int selection = bvwx::ToWxId(cmd::kSkinSelection);
        EXPECT_TRUE(guitest::PumpUntil([&] {
            return bar.GetToolState(selection) && !bar.GetToolState(wxId);
        })) << "the selection tool's button is pressed again after "
            << command;
    };

    wxToolBar& toolbar = *Page().GetToolbar()->GetToolBar();
    for (const skintools::ToolRow& row : skintools::ToolRows()) {
        if (row.tool == shell::SkinTool::Selection) continue;
        placeFrom(toolbar, row.command);
        if (row.onePerSkin) {
            EXPECT_TRUE(guitest::PumpUntil([&] {
                return !toolbar.GetToolEnabled(bvwx::ToWxId(row.command));
            })) << "a second control of command "
                << row.command << " cannot be chosen";
        } else {
            EXPECT_TRUE(toolbar.GetToolEnabled(bvwx::ToWxId(row.command)));
        }
    }

    // The buttons header, clicked, shows the toolbox.
    wxButton& header = *Page().GetButtonsHeader();
    Click(wxPoint(header.GetSize().x / 2, header.GetSize().y / 2), header);
    ASSERT_TRUE(guitest::PumpUntil([] { return Page().GetToolbox()->IsShownOnScreen(); }));
    wxToolBar& toolbox = *Page().GetToolbox()->GetToolBar();
    for (const bvwx::ToolbarEntry& entry :
         bvwx::LoadToolbarEntries(res::kSkinToolboxEntriesTemplate)) {
        if (entry.id == 0 || entry.id == cmd::kSkinSelection) continue;
        placeFrom(toolbox, entry.id);
        const auto* button = dynamic_cast<CButtonControl*>(Controls().GetAt(placed - 1));
        ASSERT_NE(button, nullptr);
        const auto kind =
            std::find_if(skintools::ButtonKindRows().begin(), skintools::ButtonKindRows().end(),
                         [&](const skintools::ButtonKindRow& r) { return r.command == entry.id; });
        ASSERT_NE(kind, skintools::ButtonKindRows().end());
        EXPECT_EQ(button->GetKind(), kind->kind);
    }
    EXPECT_EQ(placed, 11 + 19);
    if (const char* dir = std::getenv("BV_SCREENSHOT_DIR"); dir && guitest::Flush()) {
        const wxRect r = Page().GetScreenRect();
        guitest::DistinctColours(r.x, r.y, r.width, r.height,
                                 std::string(dir) + "/editorpages_toolbox.png");
    }
}

// A press right of the skin window and a drag: the width follows, the height stays although
// the pointer went below the bottom edge, and the properties window shows the new size.
TEST_F(SkinPageGui, AFrameDragResizesTheSkinWindowAndItsRows) {
    CPropertyWnd& properties = *Page().GetPropertyWnd();
    wxWindow& dialog = Dialog();
    const platform::gfx::Rect skin = Dialog().GetCanvasWindow().GetLogicalRect();
    const wxPoint start(skin.right + 10, skin.top + 100);
    Move(start, dialog);
    m_input.Press();
    for (const wxPoint step : {wxPoint(start.x + 10, start.y), wxPoint(start.x + 25, start.y + 5),
                               wxPoint(start.x + 40, skin.bottom + 20)})
        Move(step, dialog);
    m_input.Release();
    EXPECT_EQ(Dialog().GetWindowControl().GetWidth(), 440);
    EXPECT_EQ(Dialog().GetWindowControl().GetHeight(), 300) << "the right edge stays latched";
    EXPECT_FALSE(Dialog().GetFrame().IsDragging());
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    EXPECT_EQ(properties.GetShownFigure(), &Dialog().GetWindowControl());
    EXPECT_EQ(RowText(properties, res::kStrWidthLabel), "440");
    EXPECT_EQ(RowText(properties, res::kStrHeightLabel), "300");

    // Locked, the window keeps its size.
    Dialog().GetWindowControl().ToggleLock();
    Move(start + wxPoint(40, 0), dialog);
    m_input.Press();
    Move(start + wxPoint(80, 0), dialog);
    m_input.Release();
    EXPECT_EQ(Dialog().GetWindowControl().GetWidth(), 440);
}

// The bar dragged 100 pixels left with the real pointer; then the frame grows (the frame is
// kept maximised, so its page host is laid out for a larger excess as a larger screen gives).
TEST_F(SkinPageGui, ASplitterDragIsKeptThroughAFrameResize) {
    CDragSourceWnd& bar = *Page().GetSplitterWindow();
    const int offset = Page().GetSplitterOffset();
    const wxRect canvas = Dialog().GetRect();
    const wxRect properties = Page().GetPropertyWnd()->GetRect();
    const wxRect barRect = bar.GetRect();
    const wxPoint middle(bar.GetSize().x / 2, bar.GetSize().y / 2);
    Move(middle, bar);
    m_input.Press();
    for (const int dx : {-10, -40, -70, -100}) Move(middle + wxPoint(dx, 0), bar);
    ASSERT_FALSE(bar.GetTrackerLines()[0] == nullptr) << "the tracker shows during the drag";
    m_input.Release();
    ASSERT_EQ(Page().GetSplitterOffset(), offset - 100);
    EXPECT_EQ(Dialog().GetSize().x, canvas.width - 100);
    EXPECT_EQ(Page().GetPropertyWnd()->GetRect().x, properties.x - 100);
    EXPECT_EQ(Page().GetPropertyWnd()->GetSize().x, properties.width + 100);
    EXPECT_EQ(bar.GetRect().x, barRect.x - 100);

    const shell::FrameExcess excess = Frame().GetFrameExcess();
    Frame().GetPageHost().LayoutForExcess({excess.width + 80, excess.height + 40});
    EXPECT_EQ(Dialog().GetSize(), wxSize(canvas.width - 100 + 80, canvas.height + 40));
    EXPECT_EQ(Page().GetPropertyWnd()->GetRect().x, properties.x - 100 + 80);
    EXPECT_EQ(Page().GetPropertyWnd()->GetSize().x, properties.width + 100);
    EXPECT_EQ(bar.GetRect().x, barRect.x - 100 + 80);
    EXPECT_EQ(bar.GetSize().y, barRect.height + 40);
    // Back to the frame's own excess and the bar's first place.
    Frame().GetPageHost().LayoutForExcess(excess);
    Page().OnSplitterMoved(-Page().GetSplitterOffset());
    EXPECT_EQ(Dialog().GetRect(), canvas);
}

// A right click on a selected label opens menu 139; its Lock (the scripted answer) locks it.
TEST_F(SkinPageGui, TheContextMenuLocksTheSelectedControl) {
    SendCommand(cmd::kSkinLabel);
    Click(wxPoint(60, 60), Surface());
    ASSERT_EQ(Controls().GetCount(), 1);
    CFigure& label = *Controls().GetAt(0);
    Click(wxPoint(label.GetLeft() + 3, label.GetTop() + 3), Surface());
    ASSERT_EQ(Dialog().GetEditor().GetSelection(), std::vector<CFigure*>{&label});
    g_boxes->QueuePopupAnswer(cmd::kCanvasLock);
    m_input.MoveTo(Surface().ClientToScreen(wxPoint(label.GetLeft() + 3, label.GetTop() + 3)));
    wxUIActionSimulator sim;
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(guitest::PumpUntil([&] { return label.IsLocked(); }));
}

// The canvas on the screen: a placed viewer paints over the window's ground. The count is
// taken on the empty canvas too, so the check is known to fail there.
TEST_F(SkinPageGui, TheCanvasShowsThePlacedControlsOnTheScreen) {
    const wxRect window = Surface().GetScreenRect();
    ASSERT_TRUE(guitest::Flush());
    const int empty = PixelsUnlikeTheCorner(window);
    SendCommand(cmd::kSkinViewer);
    Click(wxPoint(40, 40), Surface());
    ASSERT_EQ(Controls().GetCount(), 1);
    const int area = window.width * window.height;
    EXPECT_LT(empty, area / 20) << "the empty canvas shows little but its ground";
    EXPECT_TRUE(guitest::PumpUntil([&] { return PixelsUnlikeTheCorner(window) >= area / 20; }))
        << "the viewer does not show on the canvas";
    if (const char* dir = std::getenv("BV_SCREENSHOT_DIR")) {
        const wxRect r = Page().GetScreenRect();
        guitest::DistinctColours(r.x, r.y, r.width, r.height,
                                 std::string(dir) + "/editorpages_skin.png");
    }
}

}  // namespace

int main(int argc, char** argv) { return guitest::RunTestsInShell(argc, argv, g_folder, g_boxes); }
