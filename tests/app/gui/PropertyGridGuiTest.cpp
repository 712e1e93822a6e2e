// The property grid of the real shell's skin page, edited with the window system's pointer and
// keys (wxUIActionSimulator): Tab, Enter and Escape in the edit box, Delete in the read-only
// box, the label tip on the screen, and the loading-screen editor run as the modal dialog it
// is; the action editor from an image control's row over a project of two scenes; and the
// compass's view editor from the map page. Every step waits on the program's state, never on
// time.
#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "app/CProjectLifecycle.h"
#include "editor/common/CDirectionDlg.h"
#include "editor/framework/CCanvasDlg.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/pages/hotspots/CHotspotPage.h"
#include "editor/pages/map/CMapPage.h"
#include "editor/pages/path/CPathPage.h"
#include "editor/pages/path/CPathPageCore.h"
#include "editor/pages/skin/CSkinCanvasDlg.h"
#include "editor/pages/skin/CSkinPage.h"
#include "editor/properties/CDragSourceWnd.h"
#include "editor/properties/CPropertyGridWnd.h"
#include "editor/properties/CPropertyWnd.h"
#include "editor/properties/editors/CProgressBarEditorDlg.h"
#include "editor/properties/editors/CSceneDialogs.h"
#include "editor/properties/editors/CViewEditorDlg.h"
#include "model/CFigureList.h"
#include "model/dialog/CColorRectElement.h"
#include "model/hotspot/CCompass.h"
#include "model/hotspot/CSceneHotspot.h"
#include "model/property/CPropItem.h"
#include "model/property/CPropValue.h"
#include "model/skin/CImageControl.h"
#include "model/skin/CWindowControl.h"
#include "model/tourpath/CFrameFigure.h"
#include "platform/fs/Path.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "platform/gfx/Font.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/radiobut.h>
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

// Whether the screen picture of a cell shows the text as the grid draws it: black in its font
// on white, at some place near the cell's top-left corner. With whole, none of the text lies
// right of the cell; otherwise a text that the cell's right edge cuts off matches too.
bool CellShowsText(const wxImage& cell, const std::string& text, bool whole) {
    namespace gfx = platform::gfx;
    const gfx::Size extent = gfx::Font().TextExtent(text);
    // Drawn wider and taller than the cell: what falls right of it tells whether the cell cut it.
    const auto inkRightOf = [](const gfx::Bitmap& b, int left) {
        for (int y = 0; y < b.Height(); ++y)
            for (int x = left; x < b.Width(); ++x)
                if (gfx::RedOf(b.GetPixel(x, y)) != 0xFF) return true;
        return false;
    };
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 20; ++dx) {
            gfx::Bitmap drawn(cell.GetWidth() + extent.width + 24, cell.GetHeight() + 8, 0xFFFFFF);
            {
                gfx::DrawContext dc(drawn);
                dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
                dc.TextOut({dx, dy}, text);
            }
            if (whole && inkRightOf(drawn, cell.GetWidth())) continue;
            bool same = true;
            for (int y = 0; same && y < cell.GetHeight(); ++y)
                for (int x = 0; same && x < cell.GetWidth(); ++x) {
                    const gfx::Color c = drawn.GetPixel(x, y);
                    same = cell.GetRed(x, y) == gfx::RedOf(c) &&
                           cell.GetGreen(x, y) == gfx::GreenOf(c) &&
                           cell.GetBlue(x, y) == gfx::BlueOf(c);
                }
            if (same) return true;
        }
    return false;
}

// The screen picture of a rectangle of the window's client area.
wxImage ScreenOf(wxWindow& window, const wxRect& client) {
    const wxPoint at = window.ClientToScreen(client.GetTopLeft());
    return guitest::ScreenImage(at.x, at.y, client.width, client.height);
}

// The inside of a row's label cell from where its text starts (the grid clips the text there),
// and of its value cell as far as the grid's window shows it, within the grid lines.
wxRect LabelCell(const CPropertyGrid& grid, int row) {
    return {CPropertyGrid::kLeftMargin + 2, row * CPropertyGrid::kRowHeight + 1,
            grid.GetLabelWidth() - 2, CPropertyGrid::kRowHeight - 1};
}
wxRect ValueCell(const CPropertyGrid& grid, wxWindow& window, int row) {
    const int left = CPropertyGrid::kLeftMargin + grid.GetLabelWidth() + 1;
    // The panel's frame covers the window's last column.
    return {left, row * CPropertyGrid::kRowHeight + 1, window.GetClientSize().GetWidth() - left - 2,
            CPropertyGrid::kRowHeight - 1};
}

// The dark pixels the screen shows in the window's client rectangle: the text drawn there.
int DarkPixels(wxWindow& window, const wxRect& client) {
    const wxImage image = ScreenOf(window, client);
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            count += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 0x60;
    return count;
}

// Every label of the rows in the grid's view but the categories' is drawn whole on the screen;
// the first that is not is named.
std::string FirstCutLabel(CPropertyWnd& wnd) {
    const CPropertyGrid& grid = wnd.GetCore().GetGrid();
    CPropertyGridWnd& window = wnd.GetGridWindow();
    const int shown = window.GetParent()->GetClientSize().GetHeight() / CPropertyGrid::kRowHeight;
    const std::vector<CPropItem*>& rows = grid.GetRows();
    for (int i = 0; i < std::min<int>(shown, static_cast<int>(rows.size())); ++i) {
        const CPropItem& row = *rows[static_cast<std::size_t>(i)];
        if (row.IsHeader() || i == grid.GetSelectedRow()) continue;
        if (!CellShowsText(ScreenOf(window, LabelCell(grid, i)), row.GetLabel(), true))
            return row.GetLabel();
    }
    return {};
}

// The x in the grid's window of the middle of the value cells' part in view.
int ValueMiddle(CPropertyWnd& wnd) {
    const int left = CPropertyGrid::kLeftMargin + wnd.GetCore().GetGrid().GetLabelWidth();
    return (left + wnd.GetGridWindow().GetClientSize().GetWidth()) / 2;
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
    // The middle of the value cells' part in view.
    static int ValueX() { return ValueMiddle(Properties()); }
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

// Screen pixels of the grid's client area that differ from the frame, in the part of the grid
// its scrolling panel shows, left of the panel's scroll bar and frame.
int PixelsUnlike(const platform::gfx::Bitmap& frame, wxWindow& grid, wxWindow& properties) {
    const wxPoint at = grid.ClientToScreen(wxPoint(0, 0));
    const wxRect panel(grid.GetParent()->ClientToScreen(wxPoint(0, 0)),
                       grid.GetParent()->GetClientSize());
    const wxScrollBar* bar = FindScrollBar(properties);
    const int right = bar && bar->IsShownOnScreen() ? bar->GetScreenRect().x : panel.GetRight() + 1;
    // The panel's frame covers the grid's last two columns and rows.
    const int width = std::min(frame.Width(), right - at.x) - 2;
    const int height = std::min(frame.Height(), panel.GetBottom() + 1 - at.y) - 2;
    const wxImage screen = guitest::ScreenImage(at.x, at.y, width, height);
    int unlike = 0;
    for (int y = 0; y < screen.GetHeight(); ++y)
        for (int x = 0; x < screen.GetWidth(); ++x)
            unlike += frame.GetPixel(x, y) != platform::gfx::Rgb(screen.GetRed(x, y),
                                                                 screen.GetGreen(x, y),
                                                                 screen.GetBlue(x, y));
    return unlike;
}

TEST_F(PropertyGridOnSkin, RowsThatChangeWhileThePageIsHiddenAreOnTheScreenWhenItReturns) {
    CPageHostDlg& host = Frame().GetPageHost();
    CPropertyGrid& grid = Properties().GetCore().GetGrid();
    const wxSize client = Grid().GetClientSize();
    const platform::gfx::Size size{client.x, client.y};
    const std::optional<platform::gfx::Bitmap> rows = grid.Paint(size);
    ASSERT_TRUE(rows);
    ASSERT_TRUE(guitest::PumpUntil([&] { return PixelsUnlike(*rows, Grid(), Properties()) == 0; }));

    host.ShowPage(shell::Page::SceneList);
    ASSERT_TRUE(guitest::PumpUntil([] { return !SkinPageShown(); }));
    // The window's rows go while nobody sees the grid.
    Properties().ClearItems();
    Properties().EndUpdate(Window());
    const std::optional<platform::gfx::Bitmap> empty = grid.Paint(size);
    ASSERT_TRUE(empty);
    ASSERT_FALSE(*empty == *rows) << "the emptied grid looks as the filled one";

    host.ShowPage(shell::Page::Skin);
    ASSERT_TRUE(guitest::PumpUntil([] { return SkinPageShown(); }));
    EXPECT_TRUE(guitest::PumpUntil([&] { return PixelsUnlike(*empty, Grid(), Properties()) == 0; }))
        << PixelsUnlike(*empty, Grid(), Properties()) << " pixels still show the rows that were";
}

TEST_F(PropertyGridOnSkin, ShiftTabCommitsTheTitleAsTabDoes) {
    TypeTitle("Wharf");
    Key(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(guitest::PumpUntil([] { return Window().GetTitle() == "Wharf"; }));
    EXPECT_EQ(RowItem(Row(res::kStrTitleLabel)).GetText(), "Wharf");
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
    })) << "the label '"
        << rows[longest]->GetLabel() << "' fits its column";
    Move(ValueX(), RowY(longest), Grid());
    EXPECT_TRUE(guitest::PumpUntil([&] {
        return ScreenPixelsOf(Grid(), labelCell, kTipColour) == 0;
    })) << "leaving the column takes the tip away";
}

CDragSourceWnd* FindSplitter(wxWindow& window) {
    for (wxWindow* child : window.GetChildren()) {
        if (auto* bar = dynamic_cast<CDragSourceWnd*>(child)) return bar;
        if (CDragSourceWnd* inner = FindSplitter(*child)) return inner;
    }
    return nullptr;
}

// The properties window's splitter dragged 20 pixels up with the real pointer: the screen shows
// the tracker's two grey lines inside the properties window while the button is down, and
// neither once it is up.
TEST_F(PropertyGridOnSkin, ASplitterDragShowsTheTrackerOnTheScreenUntilTheRelease) {
    CDragSourceWnd* splitter = FindSplitter(Properties());
    ASSERT_NE(splitter, nullptr);
    wxWindow& owner = *splitter->GetParent();
    const wxRect bar = splitter->GetRect();
    // The part of the bar's width that the owner's client area shows.
    const int shown =
        std::min(bar.GetRight() + 1, owner.GetClientSize().GetWidth()) - std::max(bar.x, 0);
    ASSERT_GT(shown, 20);
    // The screen rows of the lines once the bar is 20 up: one above and one below its middle.
    const int middle = bar.y + bar.height / 2 - 20;
    const auto greyPixels = [&] {
        int count = 0;
        for (const int y : {middle - 1, middle + 1})
            count += ScreenPixelsOf(owner, wxRect(std::max(bar.x, 0), y, shown, 1), 0xC8C8C8);
        return count;
    };
    ASSERT_LT(greyPixels(), shown / 2) << "the rows are not grey before the drag";

    guitest::Input pointer;
    const wxPoint start =
        owner.ClientToScreen(wxPoint(bar.x + bar.width / 2, bar.y + bar.height / 2));
    pointer.MoveTo(start);
    pointer.Press();
    for (int step = 1; step <= 4; ++step) pointer.MoveTo(start + wxPoint(0, -5 * step));
    // Both rows grey across the bar, but for a window border's pixel at either end.
    EXPECT_TRUE(guitest::PumpUntil([&] { return greyPixels() >= 2 * (shown - 2); }))
        << "the tracker is not on the screen: " << greyPixels() << " grey pixels";
    pointer.Release();
    EXPECT_TRUE(guitest::PumpUntil([&] {
        return !splitter->GetTrackerLines()[0] && greyPixels() < shown / 2;
    })) << "the tracker stayed: "
        << greyPixels() << " grey pixels";
    EXPECT_EQ(splitter->GetRect().y, bar.y - 20) << "the bar moved with the drag";
}

// Runs the steps on a value editor once its modal loop shows it; the button press that opens it
// returns only when the dialog has closed. The watcher looks for the dialog each time the modal
// loop turns (a timer run from the main loop, not from the queue of pending events, so the
// steps may pump events themselves); what it waits for is the dialog's state.
template <class Dialog>
class ModalWatcher : public wxTimer {
public:
    explicit ModalWatcher(std::function<void(Dialog&)> act) : m_act(std::move(act)) {
        StartOnce(1);
    }
    void Notify() override {
        for (wxWindow* top : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<Dialog*>(top);
            if (dialog && dialog->IsModal() && dialog->IsShownOnScreen()) {
                m_act(*dialog);
                return;
            }
        }
        StartOnce(1);
    }

private:
    std::function<void(Dialog&)> m_act;
};
using EditorWatcher = ModalWatcher<CProgressBarEditorDlg>;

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
        Click(ValueMiddle(dialog.GetPropertyWindow()), RowY(static_cast<int>(typed - rows.begin())),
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
        const wxPoint middle(bar.GetLeft() + bar.GetWidth() / 2,
                             bar.GetTop() + bar.GetHeight() / 2);
        const int startLeft = bar.GetLeft();
        const int startTop = bar.GetTop();
        Move(middle.x, middle.y, canvas);
        m_input.MouseDown();
        EXPECT_TRUE(guitest::Flush());
        for (int step = 1; step <= 5; ++step) Move(middle.x + 2 * step, middle.y + step, canvas);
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

// The first row whose value opens the editor of the value kind, scrolled into the panel's view;
// -1 when there is none.
int RowOfKind(CPropertyWnd& wnd, int valueKind) {
    const std::vector<CPropItem*>& rows = wnd.GetCore().GetGrid().GetRows();
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const CPropItem* r) {
        return !r->IsGroup() && r->GetValue() && r->GetValue()->GetKind() == valueKind;
    });
    if (it == rows.end()) return -1;
    const int row = static_cast<int>(it - rows.begin());
    if (wxScrollBar* bar = FindScrollBar(wnd); bar && bar->IsShown()) {
        wxScrollEvent scroll(wxEVT_SCROLL_THUMBTRACK, bar->GetId(),
                             std::max(0, row * CPropertyGrid::kRowHeight - 40));
        scroll.SetEventObject(bar);
        bar->GetEventHandler()->ProcessEvent(scroll);
        EXPECT_TRUE(guitest::Flush());
    }
    return row;
}

// The screen point of the row's editor button.
wxPoint ButtonPoint(CPropertyWnd& wnd, int row) {
    const CPropertyGrid& grid = wnd.GetCore().GetGrid();
    const int x = CPropertyGrid::kLeftMargin + grid.GetLabelWidth() + grid.GetValueWidth() - 25;
    return wnd.GetGridWindow().ClientToScreen(
        wxPoint(x, row * CPropertyGrid::kRowHeight + CPropertyGrid::kRowHeight / 2));
}

wxPoint CentreOnScreen(wxWindow& window) {
    return window.ClientToScreen(
        wxPoint(window.GetClientSize().GetWidth() / 2, window.GetClientSize().GetHeight() / 2));
}

// The press on a row's button opened a modal dialog and still holds the button down: it goes
// up, and asking the server where the pointer is makes a round trip, so the release is done
// there before the toolkit's queue is flushed.
void ReleaseHeldButton() {
    wxUIActionSimulator sim;
    sim.MouseUp();
    wxGetMousePosition();
    EXPECT_TRUE(guitest::Flush());
}

// A real click on the dialog's button; the dialog's modal loop then ends. A click that does
// not close it fails the test and the dialog is closed, so that the run goes on.
void ClickToClose(guitest::Input& pointer, wxDialog& dialog, int buttonId) {
    pointer.Click(CentreOnScreen(bvwx::Control(dialog, buttonId)));
    EXPECT_TRUE(guitest::PumpUntil([&] { return !dialog.IsModal(); })) << "still open";
    if (dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
}

// What the box held goes into the row's picture on the screen once the box goes, whichever key
// closed it.
TEST_F(PropertyGridOnSkin, TheRowShowsTheCommittedTitleOnTheScreenAfterEnterTabOrShiftTab) {
    struct Case {
        const char* title;
        int key;
        int modifiers;
    };
    for (const Case& c : {Case{"Quay", WXK_RETURN, wxMOD_NONE}, Case{"Pier", WXK_TAB, wxMOD_NONE},
                          Case{"Mole", WXK_TAB, wxMOD_SHIFT}}) {
        SCOPED_TRACE(c.title);
        const int row = Row(res::kStrTitleLabel);
        ASSERT_GE(row, 0);
        const CPropertyGrid& grid = Properties().GetCore().GetGrid();
        const std::string before = Window().GetTitle();
        ASSERT_TRUE(guitest::PumpUntil([&] {
            return CellShowsText(ScreenOf(Grid(), ValueCell(grid, Grid(), row)), before, false);
        })) << "the row shows '"
            << before << "' before the edit";
        TypeTitle(c.title);
        Key(c.key, c.modifiers);
        ASSERT_TRUE(guitest::PumpUntil(
            [&] { return Window().GetTitle() == c.title && !Grid().EditBox().IsShown(); }));
        EXPECT_TRUE(guitest::PumpUntil([&] {
            return CellShowsText(ScreenOf(Grid(), ValueCell(grid, Grid(), row)), c.title, false);
        })) << "the screen still shows the value before the edit";
    }
}

// The column line dragged with the real pointer stays where it was dropped when the rows are
// filled again (the Categorized button refills them).
TEST_F(PropertyGridOnSkin, ADraggedColumnLineStaysThroughARefill) {
    const int row = Row(res::kStrTitleLabel);
    ASSERT_GE(row, 0);
    const CPropertyGrid& grid = Properties().GetCore().GetGrid();
    // A column line on the screen: the grid-line grey down the middle of the row.
    const auto lineAt = [&](int x) {
        const wxImage image =
            ScreenOf(Grid(), wxRect(x, row * CPropertyGrid::kRowHeight + 3, 1, 14));
        for (int y = 0; y < image.GetHeight(); ++y)
            if (image.GetRed(0, y) != 0xC9 || image.GetGreen(0, y) != 0xC8 ||
                image.GetBlue(0, y) != 0xC8)
                return false;
        return true;
    };
    const int from = CPropertyGrid::kLeftMargin + grid.GetLabelWidth();
    const int to = from - 30;
    ASSERT_TRUE(guitest::PumpUntil([&] { return lineAt(from) && !lineAt(to); }));

    guitest::Input pointer;
    const wxPoint start = Grid().ClientToScreen(wxPoint(from, RowY(row)));
    pointer.MoveTo(start);
    pointer.Press();
    for (int step = 1; step <= 3; ++step) pointer.MoveTo(start - wxPoint(10 * step, 0));
    pointer.Release();
    ASSERT_TRUE(guitest::PumpUntil([&] { return lineAt(to) && !lineAt(from); }))
        << "the drag did not move the line";

    // The button's own handler fills the rows again; the click has reached it once this counts.
    wxWindow& categorized = bvwx::Control(Properties(), res::kPropertyWndCategorizedButton);
    int pressed = 0;
    const auto count = [&pressed](wxCommandEvent& event) {
        ++pressed;
        event.Skip();
    };
    categorized.Bind(wxEVT_BUTTON, count);
    pointer.Click(CentreOnScreen(categorized));
    const bool refilled = guitest::PumpUntil([&] { return pressed == 1; });
    categorized.Unbind(wxEVT_BUTTON, count);
    ASSERT_TRUE(refilled) << "the click did not reach the Categorized button";
    ASSERT_EQ(Row(res::kStrTitleLabel), row);
    EXPECT_TRUE(guitest::PumpUntil([&] { return lineAt(to) && !lineAt(from); }))
        << "the refill put the line back";
}

// A picture of an image row, kept in the inside form, is read in the native one: in the row and
// in the read-only box a click on its text opens.
TEST_F(PropertyGridOnSkin, AnImageRowAndItsBoxShowThePictureInTheNativeForm) {
    const int row = Row(res::kStrHScrollbarImageLabel);
    ASSERT_GE(row, 0);
    const std::string picture = guitest::FixturePath("model\\pic_6x2.gif");
    std::string native = picture;
    std::replace(native.begin(), native.end(), '\\', '/');
    ASSERT_NE(native, picture);
    g_boxes->QueueFileDialogAnswer(std::vector<std::string>{picture});
    Click(ButtonX(), RowY(row), Grid());
    ASSERT_TRUE(guitest::PumpUntil([&] { return RowItem(row).GetText() == picture; }));
    const CPropertyGrid& grid = Properties().GetCore().GetGrid();
    // Another row selected, the image row's whole cell shows its text (no editor button).
    Click(40, RowY(Row(res::kStrTitleLabel)), Grid());
    ASSERT_EQ(Row(res::kStrHScrollbarImageLabel), row);
    EXPECT_TRUE(guitest::PumpUntil([&] {
        return CellShowsText(ScreenOf(Grid(), ValueCell(grid, Grid(), row)), native, false);
    })) << "the row does not show "
        << native;

    Click(CPropertyGrid::kLeftMargin + grid.GetLabelWidth() + 10, RowY(row), Grid());
    CReadOnlyEdit& box = Grid().EditBox();
    ASSERT_TRUE(guitest::PumpUntil([&] { return box.IsShownOnScreen() && !box.IsEditable(); }));
    EXPECT_EQ(bvwx::Utf8(box.GetValue()), native);
    Key(WXK_ESCAPE);
}

// The description under the grid is that of a row of the figure shown, never of another's.
TEST_F(PropertyGridOnSkin, AnotherFiguresRowsTakeThePreviousRowsDescriptionAway) {
    wxWindow& description = bvwx::Control(Properties(), res::kPropertyWndDescription);
    const wxRect area(wxPoint(0, 0), description.GetClientSize());
    const int row = Row(res::kStrTitleLabel);
    ASSERT_GE(row, 0);
    ASSERT_FALSE(RowItem(row).GetDescription().empty());
    Click(40, RowY(row), Grid());
    ASSERT_TRUE(guitest::PumpUntil([&] { return DarkPixels(description, area) > 20; }))
        << "the title's description is not on the screen";

    Click(100, 70, Surface());  // the viewer
    ASSERT_TRUE(guitest::PumpUntil([] { return Properties().GetShownFigure() != &Window(); }));
    EXPECT_TRUE(guitest::PumpUntil([&] { return DarkPixels(description, area) == 0; }))
        << "the window's description stayed under the viewer's rows";
}

// Opens the fixture project as the user does, declining to save the one before.
void OpenProject(const std::string& fixture) {
    const bool modified = wxGetApp().GetLifecycle().IsProjectModified();
    if (modified) g_boxes->QueueAnswer(platform::ui::kIdNo);
    g_boxes->QueueFileDialogAnswer(std::vector<std::string>{guitest::FixturePath(fixture)});
    const std::size_t boxes = g_boxes->Boxes().size();
    SendCommand(cmd::kOpenProject);
    EXPECT_EQ(g_boxes->Boxes().size(), boxes + (modified ? 1 : 0))
        << "the project did not open: " << g_boxes->Boxes().back().text;
}

// The skin with an image control placed on its bare window, over a project of the two scenes
// Hall and Yard.
class ActionEditorOnSkin : public PropertyGridOnSkin {
protected:
    static void SetUpTestSuite() { OpenProject("editor\\linktour\\linktour.vtp"); }
    void SetUp() override {
        ASSERT_EQ(wxGetApp().GetProject().GetScenes().size(), 2u);
        PropertyGridOnSkin::SetUp();
        if (HasFatalFailure()) return;
        SendCommand(cmd::kSkinImage);
        m_pointer.Click(Surface().ClientToScreen(wxPoint(300, 200)));
        ASSERT_TRUE(guitest::PumpUntil([] {
            return dynamic_cast<const CImageControl*>(Properties().GetShownFigure()) != nullptr;
        }));
    }

    guitest::Input m_pointer;
};

TEST_F(ActionEditorOnSkin, TheImageRowsButtonOpensTheActionEditorFilledAndOkShowsTheChosenScene) {
    const auto& image = dynamic_cast<const CImageControl&>(*Properties().GetShownFigure());
    const std::string yard = guitest::FixturePath("editor\\linktour\\yard.png");
    struct Step {
        const char* name;
        int selectedAtOpening;  // the entry of the row's scene
        int choose;             // the entry chosen, -1 for none
        int button;
        std::string textAfter;
    };
    // A new control's empty panorama action selects the first scene; the second opening
    // selects what the first one chose.
    const std::vector<Step> steps = {
        {"the second scene and OK", 0, 1, wxID_OK, "Yard"},
        {"opened again and cancelled", 1, 0, wxID_CANCEL, "Yard"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const int row = RowOfKind(Properties(), CPropValue::kEditorAction);
        ASSERT_GE(row, 0);
        bool acted = false;
        ModalWatcher<CActionEditorDlg> watcher([&](CActionEditorDlg& dialog) {
            acted = true;
            ReleaseHeldButton();
            EXPECT_TRUE(bvwx::Control<wxRadioButton>(dialog, res::kActionPanoramaRadio).GetValue());
            EXPECT_FALSE(dialog.GetWebPanel().IsShown());
            wxComboBox& list = dialog.GetSceneList();
            EXPECT_TRUE(list.IsShownOnScreen());
            EXPECT_EQ(list.GetCount(), 2u);
            if (list.GetCount() == 2) {
                EXPECT_EQ(bvwx::Utf8(list.GetString(0)), "Hall");
                EXPECT_EQ(bvwx::Utf8(list.GetString(1)), "Yard");
            }
            EXPECT_EQ(list.GetSelection(), step.selectedAtOpening);
            if (step.choose >= 0 && step.choose < static_cast<int>(list.GetCount())) {
                list.SetSelection(step.choose);
                wxCommandEvent chosen(wxEVT_COMBOBOX, list.GetId());
                chosen.SetEventObject(&list);
                list.GetEventHandler()->ProcessEvent(chosen);
            }
            ClickToClose(m_pointer, dialog, step.button);
        });
        m_pointer.MoveTo(ButtonPoint(Properties(), row));
        m_pointer.Press();  // returns once the dialog has closed
        ASSERT_TRUE(guitest::PumpUntil([&] { return acted; }));
        const int after = RowOfKind(Properties(), CPropValue::kEditorAction);
        ASSERT_GE(after, 0);
        EXPECT_EQ(RowItem(after).GetText(), step.textAfter);
        EXPECT_EQ(RowItem(after).GetValue()->GetString(), yard);
        EXPECT_EQ(image.GetActionImagePath(), yard) << "the control read its row back";
        EXPECT_EQ(image.GetActionKind(), 0);
    }
}

// The hall's jump on the hotspot page, clicked with the real pointer where the fitted picture
// draws it; its properties window once it shows the jump's rows, null when it does not.
CPropertyWnd* ShowTheHallsJump(guitest::Input& pointer) {
    SendCommand(cmd::kShowHotspotPage);
    CHotspotPage& hotspots = Frame().GetPageHost().GetHotspotPage();
    CCanvasWnd& canvas = hotspots.GetCanvasWindow();
    EXPECT_TRUE(guitest::PumpUntil([&] {
        return static_cast<wxWindow*>(canvas.GetSurface()->GetHandle())->IsShownOnScreen();
    }));
    const CProject& project = wxGetApp().GetProject();
    if (project.GetScenes().empty()) return nullptr;
    CScene& hall = *project.GetScenes().front();
    hotspots.SelectScene(hall.GetImagePath());
    if (hall.GetHotspots().GetCount() == 0) return nullptr;
    const CFigure& jump = *hall.GetHotspots().GetAt(0);
    const platform::gfx::Rect logical = canvas.GetLogicalRect();
    pointer.Click(hotspots.GetCanvasDlg()->ClientToScreen(
        wxPoint(logical.left + jump.GetLeft() + jump.GetWidth() / 2,
                logical.top + jump.GetTop() + jump.GetHeight() / 2)));
    CPropertyWnd& rows = *hotspots.GetPropertyWnd();
    if (!guitest::PumpUntil([&] {
            return dynamic_cast<const CSceneImageHotspot*>(rows.GetShownFigure()) != nullptr;
        }))
        return nullptr;
    return &rows;
}

// A scene hotspot and a slide-show keyframe clicked with the real pointer, over a project of
// the two scenes Hall and Yard.
class OnTheHallsRows : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProject("editor\\linktour\\linktour.vtp"); }
    void TearDown() override {
        if (wxWindow::GetCapture()) wxWindow::GetCapture()->ReleaseMouse();
        EXPECT_TRUE(guitest::Flush());
    }

    guitest::Input m_pointer;
};

// The jump's rows in the properties window as it comes up and widened: on the screen the
// column line stands at half the grid's client width each time, whatever its labels, and a
// label its half cuts shows its tip when the pointer comes to rest on it.
TEST_F(OnTheHallsRows, TheColumnLineStandsAtHalfTheGridAndACutLabelShowsItsTip) {
    CPropertyWnd* rows = ShowTheHallsJump(m_pointer);
    ASSERT_NE(rows, nullptr) << "the jump's rows do not show";
    CPropertyGridWnd& window = rows->GetGridWindow();
    const CPropertyGrid& grid = rows->GetCore().GetGrid();
    const std::vector<CPropItem*>& shown = grid.GetRows();
    // A row below the first whose label cell is not filled by the selection.
    int plain = -1;
    for (int i = 1; i < static_cast<int>(shown.size()) && plain < 0; ++i)
        if (!shown[static_cast<std::size_t>(i)]->IsHeader() && i != grid.GetSelectedRow())
            plain = i;
    ASSERT_GT(plain, 0);
    // The grid-line grey down the middle of that row at x, in the grid's window.
    const auto lineAt = [&](int x) {
        const wxImage image =
            ScreenOf(window, wxRect(x, plain * CPropertyGrid::kRowHeight + 3, 1, 14));
        for (int y = 0; y < image.GetHeight(); ++y)
            if (image.GetRed(0, y) != 0xC9 || image.GetGreen(0, y) != 0xC8 ||
                image.GetBlue(0, y) != 0xC8)
                return false;
        return true;
    };
    const auto lineAtHalf = [&] {
        const int half = CPropertyGrid::kLeftMargin + window.GetClientSize().GetWidth() / 2;
        return lineAt(half) && !lineAt(half - 8) && !lineAt(half + 8);
    };
    const int narrow = window.GetClientSize().GetWidth();
    EXPECT_TRUE(guitest::PumpUntil(lineAtHalf)) << "no column line at half of " << narrow;

    const std::string cut = FirstCutLabel(*rows);
    ASSERT_FALSE(cut.empty()) << "every label fits half of " << narrow;
    const auto at = std::find_if(shown.begin(), shown.end(),
                                 [&](const CPropItem* r) { return r->GetLabel() == cut; });
    ASSERT_NE(at, shown.end());
    const int cutRow = static_cast<int>(at - shown.begin());
    const wxRect labelCell(CPropertyGrid::kLeftMargin, cutRow * CPropertyGrid::kRowHeight,
                           grid.GetLabelWidth(), CPropertyGrid::kRowHeight);
    m_pointer.MoveTo(
        window.ClientToScreen(wxPoint(40, (cutRow == 0 ? 1 : 0) * CPropertyGrid::kRowHeight + 10)));
    EXPECT_TRUE(guitest::Flush());
    m_pointer.MoveTo(window.ClientToScreen(wxPoint(40, cutRow * CPropertyGrid::kRowHeight + 10)));
    EXPECT_TRUE(guitest::PumpUntil([&] {
        return ScreenPixelsOf(window, labelCell, kTipColour) > 20;
    })) << "the cut label '"
        << cut << "' shows no tip";
    m_pointer.MoveTo(window.ClientToScreen(
        wxPoint(ValueMiddle(*rows), cutRow * CPropertyGrid::kRowHeight + 10)));
    EXPECT_TRUE(
        guitest::PumpUntil([&] { return ScreenPixelsOf(window, labelCell, kTipColour) == 0; }));

    const wxRect before = rows->GetRect();
    rows->Place(wxRect(before.x, before.y, before.width + 90, before.height));
    EXPECT_TRUE(guitest::PumpUntil([&] {
        return window.GetClientSize().GetWidth() > narrow && lineAtHalf();
    })) << "no column line at half of "
        << window.GetClientSize().GetWidth();
    rows->Place(before);
    EXPECT_TRUE(guitest::PumpUntil(
        [&] { return window.GetClientSize().GetWidth() == narrow && lineAtHalf(); }));
}

// The jump's Visible box opened with the real pointer in its value cell: the whole box, arrow
// and all, lies in the grid's part in view, its right end where the cell's is.
TEST_F(OnTheHallsRows, AComboBoxOpenedInANarrowValueCellShowsWhole) {
    CPropertyWnd* rows = ShowTheHallsJump(m_pointer);
    ASSERT_NE(rows, nullptr) << "the jump's rows do not show";
    const CPropertyGrid& grid = rows->GetCore().GetGrid();
    const std::vector<CPropItem*>& shown = grid.GetRows();
    const auto choice = std::find_if(shown.begin(), shown.end(), [](const CPropItem* r) {
        return !r->IsGroup() && r->GetEditKind() == CPropItem::kEditComboBox && !r->IsReadOnly();
    });
    ASSERT_NE(choice, shown.end());
    const int row = static_cast<int>(choice - shown.begin());
    CPropertyGridWnd& window = rows->GetGridWindow();
    m_pointer.Click(
        window.ClientToScreen(wxPoint(ValueMiddle(*rows), row * CPropertyGrid::kRowHeight + 10)));
    wxComboBox& box = window.ComboBox();
    ASSERT_TRUE(guitest::PumpUntil([&] { return box.IsShownOnScreen(); }));
    const wxRect inView = window.GetParent()->GetScreenRect().Intersect(window.GetScreenRect());
    const wxRect placed = box.GetScreenRect();
    EXPECT_TRUE(inView.Contains(placed))
        << "the box at " << placed.x << " + " << placed.width << " leaves the grid's " << inView.x
        << " + " << inView.width;
    EXPECT_GE(placed.width, box.GetBestSize().GetWidth());
    const platform::gfx::Rect cell = grid.InPlaceRect(row);
    EXPECT_EQ(placed.GetRight() + 1, window.ClientToScreen(wxPoint(cell.right, 0)).x);
    m_pointer.Key(WXK_ESCAPE);
    m_pointer.Click(window.ClientToScreen(wxPoint(40, row * CPropertyGrid::kRowHeight + 10)));
    EXPECT_TRUE(guitest::PumpUntil([&] { return !box.IsShown(); }));
}

CMapPage& MapPage() { return Frame().GetPageHost().GetMapPage(); }
CPropertyWnd& MapProperties() { return *MapPage().GetPropertyWnd(); }
CPropItem& MapRowItem(int row) {
    return *MapProperties().GetCore().GetGrid().GetRows()[static_cast<std::size_t>(row)];
}
wxWindow& MapSurface() {
    auto& canvas = static_cast<CCanvasWnd&>(*MapPage().GetEditor().GetWindow());
    return *static_cast<wxWindow*>(canvas.GetSurface()->GetHandle());
}

// The map page over tests/fixtures/editor/maptour: a map picture and a compass linked to the
// project's one scene, Hall, pointing up (90 degrees) with an initial pan of 0.
class ViewEditorOnMap : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        OpenProject("editor\\maptour\\maptour.vtp");
        SendCommand(cmd::kShowMapPage);
        ASSERT_TRUE(guitest::PumpUntil([] { return MapSurface().IsShownOnScreen(); }));
    }
    void TearDown() override {
        if (wxWindow::GetCapture()) wxWindow::GetCapture()->ReleaseMouse();
        EXPECT_TRUE(guitest::Flush());
    }

    guitest::Input m_pointer;
};

TEST_F(ViewEditorOnMap, TheCompassesViewEditorOpensWithBothPanesAndOkWritesTheRow) {
    CCompass* compass = nullptr;
    CFigureList& items = wxGetApp().GetProject().GetMapItems();
    for (int i = 0; i < items.GetCount(); ++i)
        if (auto* c = dynamic_cast<CCompass*>(items.GetAt(i))) compass = c;
    ASSERT_NE(compass, nullptr);
    m_pointer.Click(
        MapSurface().ClientToScreen(wxPoint(compass->GetLeft() + compass->GetWidth() / 2,
                                            compass->GetTop() + compass->GetHeight() / 2)));
    ASSERT_TRUE(guitest::PumpUntil([&] { return MapProperties().GetShownFigure() == compass; }));
    const int row = RowOfKind(MapProperties(), CPropValue::kEditorView);
    ASSERT_GE(row, 0);
    ASSERT_FALSE(MapRowItem(row).IsReadOnly()) << "the compass is linked to a panorama";
    const std::string hall = guitest::FixturePath("editor\\maptour\\hall.png");

    bool acted = false;
    int pan = 0;
    float angle = 0;
    ModalWatcher<CViewEditorDlg> watcher([&](CViewEditorDlg& dialog) {
        acted = true;
        ReleaseHeldButton();
        // The linked panorama in the viewer, the map with the compass beside it.
        CPanoViewer& viewer = dialog.GetViewer();
        auto* viewerWindow = static_cast<wxWindow*>(viewer.GetHwnd());
        EXPECT_TRUE(viewerWindow && viewerWindow->IsShownOnScreen());
        EXPECT_EQ(viewer.GetScenePath(), hall);
        EXPECT_NE(viewer.GetCurrentScene(), nullptr);
        CDirectionDlg& direction = dialog.GetDirectionDlg();
        EXPECT_TRUE(direction.IsShownOnScreen());
        EXPECT_FLOAT_EQ(direction.GetAngle(), 90.0f);
        // The map shows at its own size with the compass at its place on it, (200, 800), also
        // while the map page holds its figures scaled to fit (brought back from the scaled
        // place, within a pixel).
        EXPECT_TRUE(MapPage().IsFitToWindow());
        EXPECT_LT(compass->GetTop(), 800) << "the page holds the compass scaled";
        const CDirectionRules& rules = direction.GetRules();
        EXPECT_NEAR(
            rules.MarkerOrigin().x - rules.BackgroundOrigin().x + rules.HorizontalPosition(), 200,
            1);
        EXPECT_NEAR(rules.MarkerOrigin().y - rules.BackgroundOrigin().y + rules.VerticalPosition(),
                    800, 1);
        // A press straight below the sector's centre turns the compass to 270 degrees, or
        // beside it where the picture ends below.
        auto& surface = *static_cast<wxWindow*>(direction.GetSurface()->GetHandle());
        const platform::gfx::Point centre = direction.GetCentre();
        const bool below = centre.y + 40 < surface.GetClientSize().GetHeight();
        const bool right = centre.x + 40 < surface.GetClientSize().GetWidth();
        const wxPoint at = below ? wxPoint(centre.x, centre.y + 40)
                                 : wxPoint(centre.x + (right ? 40 : -40), centre.y);
        const float wanted = below ? 270.0f : (right ? 0.0f : 180.0f);
        m_pointer.MoveTo(surface.ClientToScreen(at));
        m_pointer.Press();
        m_pointer.Release();
        EXPECT_TRUE(guitest::PumpUntil([&] { return direction.GetAngle() == wanted; }))
            << "the direction is " << direction.GetAngle();
        angle = direction.GetAngle();
        pan = CViewEditorCore::TruncatePan(viewer.GetPan());
        ClickToClose(m_pointer, dialog, wxID_OK);
    });
    m_pointer.MoveTo(ButtonPoint(MapProperties(), row));
    m_pointer.Press();  // returns once the dialog has closed
    ASSERT_TRUE(guitest::PumpUntil([&] { return acted; }));
    const int after = RowOfKind(MapProperties(), CPropValue::kEditorView);
    ASSERT_GE(after, 0);
    EXPECT_EQ(MapRowItem(after).GetText(), std::to_string(pan));
    EXPECT_EQ(MapRowItem(after).GetValue()->GetAngle(), static_cast<int>(angle));
    EXPECT_EQ(compass->GetCompassInitialAngle(), static_cast<int>(angle))
        << "the compass read its row back";
    EXPECT_EQ(compass->GetInitialAngle(), pan);
}

}  // namespace

int main(int argc, char** argv) { return guitest::RunTestsInShell(argc, argv, g_folder, g_boxes); }
