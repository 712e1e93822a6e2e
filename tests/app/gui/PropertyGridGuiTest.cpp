// The property grid of the real shell's skin page, edited with the window system's pointer and
// keys (wxUIActionSimulator): Tab, Enter and Escape in the edit box, Delete in the read-only
// box, the label tip on the screen, and the loading-screen editor run as the modal dialog it
// is. Every step waits on the program's state, never on time.
#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "editor/properties/CPropertyGridWnd.h"
#include "editor/properties/CPropertyWnd.h"
#include "editor/properties/editors/CProgressBarEditorDlg.h"
#include "editor/pages/skin/CSkinCanvasDlg.h"
#include "editor/pages/skin/CSkinPage.h"
#include "model/CFigureList.h"
#include "model/dialog/CColorRectElement.h"
#include "model/property/CPropItem.h"
#include "model/property/CPropValue.h"
#include "model/skin/CWindowControl.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <wx/scrolbar.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <string>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace {

std::string g_folder;
platform::ui::ScriptedModalServices* g_boxes = nullptr;

using guitest::Frame;
using guitest::SendCommand;

constexpr unsigned kTipColour = 0xFFFFE1;  // RGB(255, 255, 225) as 0xRRGGBB

CSkinPage& Page() {
    return dynamic_cast<CSkinPage&>(Frame().GetPageHost().PageWindow(shell::Page::Skin));
}

// The number of screen pixels of the colour in the window's client rectangle.
int ScreenPixelsOf(wxWindow& window, const wxRect& client, unsigned colour) {
    const wxPoint at = window.ClientToScreen(client.GetTopLeft());
    const wxImage image = guitest::ScreenImage(at.x, at.y, client.width, client.height);
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const unsigned rgb = (unsigned(image.GetRed(x, y)) << 16) |
                                 (unsigned(image.GetGreen(x, y)) << 8) | image.GetBlue(x, y);
            count += rgb == colour;
        }
    return count;
}

wxScrollBar* FindScrollBar(wxWindow& window) {
    for (wxWindow* child : window.GetChildren()) {
        if (auto* bar = dynamic_cast<wxScrollBar*>(child)) return bar;
        if (wxScrollBar* inner = FindScrollBar(*child)) return inner;
    }
    return nullptr;
}

// Every test opens tests/fixtures/editor/two_controls.sk (a 480 x 320 window, a viewer at
// (20, 20, 160 x 100) and a map) with the window control's rows in the properties window.
class PropertyGridOnSkin : public ::testing::Test {
protected:
    void SetUp() override {
        Frame().GetPageHost().ShowPage(shell::Page::Skin);
        g_boxes->QueueFileDialogAnswer(
            std::vector<std::string>{guitest::FixturePath("editor\\two_controls.sk")});
        const std::size_t boxes = g_boxes->Boxes().size();
        SendCommand(cmd::kOpenSkin);
        ASSERT_EQ(g_boxes->Boxes().size(), boxes)
            << "the skin did not open: " << g_boxes->Boxes().back().text;
        ASSERT_TRUE(guitest::PumpUntil([&] { return Surface().IsShownOnScreen(); }));
        ASSERT_EQ(Properties().GetShownFigure(), &Window());
        Move(-30, -30, Surface());
    }
    void TearDown() override {
        if (wxWindow::GetCapture()) wxWindow::GetCapture()->ReleaseMouse();
        EXPECT_TRUE(guitest::Flush());
    }

    static CWindowControl& Window() { return Page().GetCanvasDlg().GetWindowControl(); }
    static CPropertyWnd& Properties() { return *Page().GetPropertyWnd(); }
    static CPropertyGridWnd& Grid() { return Properties().GetGridWindow(); }
    static wxWindow& Surface() {
        return *static_cast<wxWindow*>(
            Page().GetCanvasDlg().GetCanvasWindow().GetSurface()->GetHandle());
    }
    static bool SkinPageShown() {
        return Frame().GetPageHost().PageWindow(shell::Page::Skin).IsShownOnScreen();
    }

    // The row with the label, scrolled into the panel's view; -1 when there is none.
    static int Row(unsigned label) {
        const std::string wanted = platform::resources::LoadString(label);
        const std::vector<CPropItem*>& rows = Properties().GetCore().GetGrid().GetRows();
        const auto it = std::find_if(rows.begin(), rows.end(),
                                     [&](const CPropItem* r) { return r->GetLabel() == wanted; });
        if (it == rows.end()) return -1;
        const int row = static_cast<int>(it - rows.begin());
        ScrollTo(row);
        return row;
    }
    static void ScrollTo(int row) {
        wxScrollBar* bar = FindScrollBar(Properties());
        if (!bar || !bar->IsShown()) return;
        wxScrollEvent scroll(wxEVT_SCROLL_THUMBTRACK, bar->GetId(),
                             std::max(0, row * CPropertyGrid::kRowHeight - 40));
        scroll.SetEventObject(bar);
        bar->GetEventHandler()->ProcessEvent(scroll);
        EXPECT_TRUE(guitest::Flush());
    }
    static CPropItem& RowItem(int row) {
        return *Properties().GetCore().GetGrid().GetRows()[static_cast<std::size_t>(row)];
    }
    static int RowY(int row) { return row * CPropertyGrid::kRowHeight + 10; }
    static int ValueX() { return Grid().GetClientSize().GetWidth() * 3 / 4; }
    static int ButtonX() {
        const CPropertyGrid& grid = Properties().GetCore().GetGrid();
        return CPropertyGrid::kLeftMargin + grid.GetLabelWidth() + grid.GetValueWidth() - 25;
    }

    void Move(int x, int y, wxWindow& window) {
        m_input.MouseMove(window.ClientToScreen(wxPoint(x, y)));
        EXPECT_TRUE(guitest::Flush());
    }
    void Click(int x, int y, wxWindow& window) {
        Move(x, y, window);
        m_input.MouseDown();
        EXPECT_TRUE(guitest::Flush());
        m_input.MouseUp();
        EXPECT_TRUE(guitest::Flush());
    }
    void Key(int key, int modifiers = wxMOD_NONE) {
        m_input.Char(key, modifiers);
        EXPECT_TRUE(guitest::Flush());
    }
    void Type(const char* text) {
        m_input.Text(text);
        EXPECT_TRUE(guitest::Flush());
    }
    // Opens the title's edit box and replaces its text with the typed one.
    void TypeTitle(const char* text) {
        const int row = Row(res::kStrTitleLabel);
        ASSERT_GE(row, 0);
        Click(ValueX(), RowY(row), Grid());
        ASSERT_TRUE(guitest::PumpUntil([] { return Grid().EditBox().IsShownOnScreen(); }));
        Key('A', wxMOD_CONTROL);
        Type(text);
    }

    wxUIActionSimulator m_input;
};

TEST_F(PropertyGridOnSkin, TabCommitsTheTitleIntoTheRowAndTheWindow) {
    TypeTitle("Pier");
    Key(WXK_TAB);
    EXPECT_TRUE(guitest::PumpUntil([] { return Window().GetTitle() == "Pier"; }));
    EXPECT_EQ(RowItem(Row(res::kStrTitleLabel)).GetText(), "Pier");
    EXPECT_FALSE(Grid().EditBox().IsShown());
}

TEST_F(PropertyGridOnSkin, EnterCommitsAndThePageStays) {
    TypeTitle("Quay");
    Key(WXK_RETURN);
    EXPECT_TRUE(guitest::PumpUntil([] { return Window().GetTitle() == "Quay"; }));
    EXPECT_TRUE(SkinPageShown());
    EXPECT_FALSE(Grid().EditBox().IsShown());
}

TEST_F(PropertyGridOnSkin, EscapeKeepsTheTextAndAClickOnAControlCommitsItIntoTheWindow) {
    TypeTitle("Dock");
    Key(WXK_ESCAPE);
    EXPECT_TRUE(Grid().EditBox().IsShown());
    EXPECT_EQ(bvwx::Utf8(Grid().EditBox().GetValue()), "Dock");
    EXPECT_TRUE(SkinPageShown());
    EXPECT_NE(Window().GetTitle(), "Dock");

    Click(100, 70, Surface());  // the viewer
    EXPECT_TRUE(guitest::PumpUntil([] { return Window().GetTitle() == "Dock"; }));
    EXPECT_NE(Properties().GetShownFigure(), &Window()) << "the viewer's rows show now";
}

TEST_F(PropertyGridOnSkin, DeleteInAnImageRowResetsItToTheDefaultImage) {
    const int row = Row(res::kStrHScrollbarImageLabel);
    ASSERT_GE(row, 0);
    const std::string picture = guitest::FixturePath("model\\pic_6x2.gif");
    g_boxes->QueueFileDialogAnswer(std::vector<std::string>{picture});
    Click(ButtonX(), RowY(row), Grid());
    ASSERT_TRUE(guitest::PumpUntil([&] { return RowItem(row).GetText() == picture; }));

    const int valueText =
        CPropertyGrid::kLeftMargin + Properties().GetCore().GetGrid().GetLabelWidth() + 10;
    Click(valueText, RowY(row), Grid());
    CReadOnlyEdit& box = Grid().EditBox();
    ASSERT_TRUE(guitest::PumpUntil([&] { return box.IsShownOnScreen() && !box.IsEditable(); }));
    Key(WXK_DELETE);
    const std::string defaultImage = platform::resources::LoadString(res::kStrDefaultImage);
    EXPECT_TRUE(guitest::PumpUntil([&] { return bvwx::Utf8(box.GetValue()) == defaultImage; }));
    EXPECT_EQ(RowItem(row).GetText(), defaultImage);
}

TEST_F(PropertyGridOnSkin, ALongLabelShowsItsTipOnTheScreen) {
    const std::vector<CPropItem*>& rows = Properties().GetCore().GetGrid().GetRows();
    ASSERT_FALSE(rows.empty());
    // The visible row with the longest label that is no category.
    int longest = -1;
    const int visible = Grid().GetParent()->GetClientSize().GetHeight() / CPropertyGrid::kRowHeight;
    for (int i = 0; i < std::min<int>(visible, static_cast<int>(rows.size())); ++i)
        if (!rows[i]->IsHeader() &&
            (longest < 0 || rows[i]->GetLabel().size() > rows[longest]->GetLabel().size()))
            longest = i;
    ASSERT_GE(longest, 0);
    const wxRect labelCell(CPropertyGrid::kLeftMargin, longest * CPropertyGrid::kRowHeight,
                           Properties().GetCore().GetGrid().GetLabelWidth(),
                           CPropertyGrid::kRowHeight);
    ASSERT_EQ(ScreenPixelsOf(Grid(), labelCell, kTipColour), 0);
    // Entering the label from another row arms the tip.
    Move(40, RowY(longest == 0 ? 1 : 0), Grid());
    Move(40, RowY(longest), Grid());
    EXPECT_TRUE(guitest::PumpUntil([&] {
        return ScreenPixelsOf(Grid(), labelCell, kTipColour) > 20;
    })) << "the label '" << rows[longest]->GetLabel() << "' fits its column";
    Move(ValueX(), RowY(longest), Grid());
    EXPECT_TRUE(guitest::PumpUntil(
        [&] { return ScreenPixelsOf(Grid(), labelCell, kTipColour) == 0; }))
        << "leaving the column takes the tip away";
}

// Runs the steps on the loading-screen editor once its modal loop shows it; the button click
// that opens it returns only when the dialog has closed. The watcher looks for the dialog each
// time the modal loop turns (a timer run from the main loop, not from the queue of pending
// events, so the steps may pump events themselves); what it waits for is the dialog's state.
class EditorWatcher : public wxTimer {
public:
    explicit EditorWatcher(std::function<void(CProgressBarEditorDlg&)> act) : m_act(std::move(act)) {
        StartOnce(1);
    }
    void Notify() override {
        for (wxWindow* top : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<CProgressBarEditorDlg*>(top);
            if (dialog && dialog->IsModal() && dialog->IsShownOnScreen()) {
                m_act(*dialog);
                return;
            }
        }
        StartOnce(1);
    }

private:
    std::function<void(CProgressBarEditorDlg&)> m_act;
};

TEST_F(PropertyGridOnSkin, TheLoadingScreenEditorMovesTheBarAndEnterOrEscapeInItsGridKeepItOpen) {
    const int row = Row(res::kStrLoadingScreenLabel);
    ASSERT_GE(row, 0);
    const CPropValue& screen = *RowItem(row).GetValue();
    const int left = screen.GetProgressBarX();
    const int top = screen.GetProgressBarY();
    const int width = screen.GetProgressBarWidth();
    bool acted = false;
    EditorWatcher watcher([&](CProgressBarEditorDlg& dialog) {
        acted = true;
        // The press on the row's button opened the dialog and still holds the pointer: its
        // release comes first.
        m_input.MouseUp();
        EXPECT_TRUE(guitest::Flush());
        // The skin window (480 x 320) is larger than the canvas area: the bar is shown smaller.
        const double scale = dialog.GetLayout().GetScale();
        EXPECT_LT(scale, 1.0);
        // Enter and Escape in the embedded grid's box close nothing.
        CPropertyGridWnd& grid = dialog.GetPropertyWindow().GetGridWindow();
        const std::vector<CPropItem*>& rows =
            dialog.GetPropertyWindow().GetCore().GetGrid().GetRows();
        const auto typed = std::find_if(rows.begin(), rows.end(), [](const CPropItem* r) {
            return !r->IsGroup() && !r->IsReadOnly() && r->GetEditKind() == CPropItem::kEditBox;
        });
        ASSERT_NE(typed, rows.end());
        Click(grid.GetClientSize().GetWidth() * 3 / 4, RowY(static_cast<int>(typed - rows.begin())),
              grid);
        ASSERT_TRUE(guitest::PumpUntil([&] { return grid.EditBox().IsShownOnScreen(); }));
        Key(WXK_ESCAPE);
        EXPECT_TRUE(dialog.IsShown());
        EXPECT_TRUE(grid.EditBox().IsShown()) << "Escape keeps the box";
        Key(WXK_RETURN);
        EXPECT_TRUE(dialog.IsShown());
        EXPECT_FALSE(grid.EditBox().IsShown()) << "Enter commits the box";
        // A drag of the bar's middle by 10 canvas pixels to the right and 5 down.
        CColorRectElement& bar = dialog.GetBar();
        wxWindow& canvas =
            *static_cast<wxWindow*>(dialog.GetCanvasWindow().GetSurface()->GetHandle());
        const wxPoint middle(bar.GetLeft() + bar.GetWidth() / 2, bar.GetTop() + bar.GetHeight() / 2);
        const int startLeft = bar.GetLeft();
        const int startTop = bar.GetTop();
        Move(middle.x, middle.y, canvas);
        m_input.MouseDown();
        EXPECT_TRUE(guitest::Flush());
        for (int step = 1; step <= 5; ++step)
            Move(middle.x + 2 * step, middle.y + step, canvas);
        m_input.MouseUp();
        EXPECT_TRUE(guitest::Flush());
        EXPECT_EQ(bar.GetLeft(), startLeft + 10);
        EXPECT_EQ(bar.GetTop(), startTop + 5);
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(&dialog);
        dialog.GetEventHandler()->ProcessEvent(ok);
    });
    Click(ButtonX(), RowY(row), Grid());
    ASSERT_TRUE(guitest::PumpUntil([&] { return acted; }));
    const CPropValue& after = *RowItem(Row(res::kStrLoadingScreenLabel)).GetValue();
    EXPECT_NE(after.GetProgressBarX(), left);
    EXPECT_NE(after.GetProgressBarY(), top);
    EXPECT_EQ(after.GetProgressBarWidth(), width) << "the untouched width comes back as it was";
    EXPECT_EQ(Window().GetProgressBarWidth(), width);
    EXPECT_EQ(Window().GetProgressBarX(), after.GetProgressBarX());
}

}  // namespace

int main(int argc, char** argv) { return guitest::RunTestsInShell(argc, argv, g_folder, g_boxes); }
