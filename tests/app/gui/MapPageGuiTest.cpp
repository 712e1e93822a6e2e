// The map page in the real shell under a virtual display: a project with a map picture, two map
// hotspots and a compass is opened through the Open command; the page shows the picture fitted
// and at actual size with scroll bars, and the real pointer and keyboard (XTest, through the
// toolkit's action simulator) select, drag and nudge a hotspot, which keeps its place on the
// picture through every change of layout while the properties window follows the selection.
#include "app/CEditorApp.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "app/CProjectLifecycle.h"
#include "editor/common/CToolState.h"
#include "editor/framework/CCanvasDlg.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/pages/map/CMapPage.h"
#include "editor/pages/map/CMapToolbox.h"
#include "editor/properties/CPropertyGridWnd.h"
#include "editor/properties/CPropertyWnd.h"
#include "model/CFigureList.h"
#include "model/figure/CFigure.h"
#include "model/hotspot/CCompass.h"
#include "model/property/CPropItem.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/app/gui/GuiSupport.h"

#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/odcombo.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

wxIMPLEMENT_APP_NO_MAIN(CEditorApp);

namespace platform::gfx {
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}
}  // namespace platform::gfx

namespace {

namespace gfx = platform::gfx;

// The fixture's map picture and items, in picture coordinates.
constexpr int kPictureWidth = 1600;
constexpr int kPictureHeight = 1200;
constexpr gfx::Rect kImageHotspot{400, 300, 440, 330};
constexpr gfx::Rect kUrlHotspot{1300, 950, 1322, 972};
constexpr gfx::Rect kCompass{200, 800, 240, 848};
// The picture is 0x4080C0 but for a square of 0xC04020 from (1400, 1000) to (1500, 1100).
constexpr unsigned kPictureColour = 0x4080C0;
constexpr unsigned kSquareColour = 0xC04020;

platform::ui::ScriptedModalServices* g_boxes = nullptr;
std::string g_folder;

using guitest::Frame;
CMapPage& MapPage() { return Frame().GetPageHost().GetMapPage(); }
CCanvasDlg& Dialog() { return *MapPage().GetCanvasDlg(); }
CCanvasWnd& CanvasWindow() { return static_cast<CCanvasWnd&>(*MapPage().GetEditor().GetWindow()); }
wxWindow& SurfaceWindow() {
    return *static_cast<wxWindow*>(CanvasWindow().GetSurface()->GetHandle());
}
CFigureList& MapItems() { return wxGetApp().GetProject().GetMapItems(); }
CFigure& Item(int index) { return *MapItems().GetAt(index); }

using guitest::SendCommand;

gfx::Rect RectOf(const CFigure& figure) {
    return {figure.GetLeft(), figure.GetTop(), figure.GetLeft() + figure.GetWidth(),
            figure.GetTop() + figure.GetHeight()};
}

// The dialog's window size, which the layouts fit into.
gfx::Size DialogSize() {
    const wxSize size = Dialog().GetSize();
    return {size.x, size.y};
}

// The fit scale as the layouts compute it, in single precision, never above 1.
float FitScale() {
    const gfx::Size dialog = DialogSize();
    const float sx = static_cast<float>(dialog.width) / kPictureWidth;
    const float sy = static_cast<float>(dialog.height) / kPictureHeight;
    return std::min(std::min(sx, sy), 1.0f);
}

int Scaled(int value, float factor) { return static_cast<int>(static_cast<float>(value) * factor); }

gfx::Rect ScaledRect(const gfx::Rect& r, float factor) {
    const int left = Scaled(r.left, factor);
    const int top = Scaled(r.top, factor);
    return {left, top, left + Scaled(r.Width(), factor), top + Scaled(r.Height(), factor)};
}

// Where a point of the canvas window (its own client coordinates) is on the screen: through the
// dialog that holds it, so that a canvas window placed elsewhere than its logical rectangle
// says misses.
wxPoint ScreenPoint(int x, int y) {
    const gfx::Rect logical = CanvasWindow().GetLogicalRect();
    return Dialog().ClientToScreen(wxPoint(logical.left + x, logical.top + y));
}

unsigned ScreenColour(const wxPoint& p) { return guitest::ScreenColour(p.x, p.y); }

// The real pointer: moves in steps, as a hand does, each event waited for until the program
// has handled it.
class Pointer {
public:
    void MoveTo(const wxPoint& p) { m_input.MoveTo(p); }
    void Press() { m_input.Press(); }
    void Release() { m_input.Release(); }
    void Click(const wxPoint& p) { m_input.Click(p); }
    void Drag(const wxPoint& from, int dx, int dy) {
        MoveTo(from);
        Press();
        constexpr int kSteps = 4;
        for (int i = 1; i <= kSteps; ++i) MoveTo(from + wxPoint(dx * i / kSteps, dy * i / kSteps));
        Release();
    }
    void Key(int keyCode, int modifiers = wxMOD_NONE) { m_input.Key(keyCode, modifiers); }
    void Type(const std::string& text) { m_input.Type(text); }

private:
    guitest::Input m_input;
};

wxPoint Centre(const gfx::Rect& r) {
    return ScreenPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The text of the row with the label, among the rows the properties window shows.
std::string RowText(unsigned labelId) {
    const std::string label = platform::resources::LoadString(labelId);
    for (const CPropItem* row : MapPage().GetPropertyWnd()->GetCore().GetGrid().GetRows()) {
        if (row->GetLabel() == label) return row->GetText();
    }
    return "(no row " + label + ")";
}

// What the properties window shows: the figure, the object list's choice and its position rows.
void ExpectShown(const CFigure& figure, const std::string& where) {
    CPropertyWnd& wnd = *MapPage().GetPropertyWnd();
    EXPECT_EQ(wnd.GetShownFigure(), &figure) << where;
    EXPECT_EQ(bvwx::Utf8(wnd.GetObjectList().GetValue()), figure.GetDisplayName()) << where;
}

// The rows show the figure as the project stores it, in picture coordinates at every scale.
void ExpectPositionRows(const gfx::Rect& stored, const std::string& where) {
    EXPECT_EQ(RowText(res::kStrXLabel), std::to_string(stored.left)) << where;
    EXPECT_EQ(RowText(res::kStrYLabel), std::to_string(stored.top)) << where;
    EXPECT_EQ(RowText(res::kStrWidthLabel), std::to_string(stored.Width())) << where;
    EXPECT_EQ(RowText(res::kStrHeightLabel), std::to_string(stored.Height())) << where;
}

// The fitted layout: the canvas window holds the picture scaled into the dialog, centred, and
// the dialog does not scroll.
void ExpectFitted(const std::string& where) {
    const gfx::Size dialog = DialogSize();
    const float s = FitScale();
    const int width = Scaled(kPictureWidth, s);
    const int height = Scaled(kPictureHeight, s);
    const int x = width < dialog.width ? (dialog.width - width) / 2 : 0;
    const int y = height < dialog.height ? (dialog.height - height) / 2 : 0;
    EXPECT_TRUE(Dialog().IsFitMode()) << where;
    EXPECT_EQ(CanvasWindow().GetLogicalRect(), (gfx::Rect{x, y, x + width, y + height})) << where;
    EXPECT_EQ(gfx::FromWxRect(SurfaceWindow().GetRect()), CanvasWindow().GetLogicalRect())
        << where << ": the whole canvas window is inside the dialog";
    EXPECT_EQ(Dialog().GetCore().GetScrollRanges(), (gfx::Size{0, 0})) << where;
    EXPECT_EQ(Dialog().GetScrollRange(wxHORIZONTAL) - Dialog().GetScrollThumb(wxHORIZONTAL), 0)
        << where;
    EXPECT_EQ(Dialog().GetScrollRange(wxVERTICAL) - Dialog().GetScrollThumb(wxVERTICAL), 0)
        << where;
    EXPECT_EQ(Dialog().GetClientSize(), Dialog().GetSize()) << where << ": no scroll bars";
}

class MapPageGui : public ::testing::Test {
protected:
    // Each case opens the fixture project as the user does (the map page needs its scenes), so
    // that it meets the map as opened, as in a process of its own: what a case before placed or
    // selected is given up at the save question.
    void SetUp() override {
        const bool modified = wxGetApp().GetLifecycle().IsProjectModified();
        if (modified) g_boxes->QueueAnswer(platform::ui::kIdNo);
        const std::size_t boxes = g_boxes->Boxes().size();
        g_boxes->QueueFileDialogAnswer(
            std::vector<std::string>{guitest::FixturePath("editor\\maptour\\maptour.vtp")});
        SendCommand(cmd::kOpenProject);
        const std::vector<platform::ui::RecordedBox> shown = g_boxes->Boxes();
        ASSERT_EQ(shown.size(), boxes + (modified ? 1 : 0))
            << (shown.empty() ? std::string() : shown.back().text);
        ASSERT_EQ(wxGetApp().GetProject().GetScenes().size(), 1u);
        ASSERT_EQ(MapItems().GetCount(), 3);
        ASSERT_EQ(MapPage().MapImage(), guitest::FixturePath("editor\\maptour\\plan.png"));
        SendCommand(cmd::kShowMapPage);
        ASSERT_TRUE(guitest::PumpUntil([] { return SurfaceWindow().IsShownOnScreen(); }));
    }
};

TEST_F(MapPageGui, AHotspotKeepsItsPlaceOnThePictureThroughFitAndActualSize) {
    CMapPage& page = MapPage();
    ASSERT_TRUE(page.HasMapImage());
    ASSERT_EQ(page.GetCanvasDlg(), &Dialog());
    CFigure& image = Item(0);
    CFigure& url = Item(1);
    CFigure& compass = Item(2);
    Pointer pointer;

    // Fitted at start: the items are held scaled down by the fit scale.
    ExpectFitted("at start");
    const float s = FitScale();
    ASSERT_LT(s, 1.0f) << "the picture is larger than the dialog";
    EXPECT_EQ(RectOf(image), ScaledRect(kImageHotspot, s));
    EXPECT_EQ(RectOf(url), ScaledRect(kUrlHotspot, s));
    EXPECT_EQ(RectOf(compass), ScaledRect(kCompass, s));
    // The picture is stretched over the canvas window.
    EXPECT_TRUE(guitest::PumpUntil([] {
        return ScreenColour(ScreenPoint(5, 5)) == kPictureColour;
    })) << std::hex
        << ScreenColour(ScreenPoint(5, 5));
    // Nothing selected: the map's own entry and its picture size.
    CFigure& surface = *page.GetEditor().GetSurface();
    ExpectShown(surface, "nothing selected");
    EXPECT_EQ(RowText(res::kStrWidthLabel), std::to_string(kPictureWidth));
    EXPECT_EQ(RowText(res::kStrHeightLabel), std::to_string(kPictureHeight));

    // A click selects the image hotspot; a drag moves it in fitted coordinates.
    pointer.Click(Centre(RectOf(image)));
    ASSERT_EQ(page.GetEditor().GetFirstSelected(), &image);
    ExpectShown(image, "after the click");
    const gfx::Rect fitted = RectOf(image);
    pointer.Drag(Centre(fitted), 8, 6);
    EXPECT_EQ(RectOf(image), fitted.Offset(8, 6));
    ExpectShown(image, "after the drag");
    // The dragged item alone goes back by the inverse, truncated; the rows show it so.
    const float inverse = static_cast<float>(1.0 / s);
    ExpectPositionRows(ScaledRect(fitted.Offset(8, 6), inverse), "after the drag");

    // Actual size: the item moved while fitted is scaled back by the inverse, truncated; the
    // others come back exactly as they were.
    SendCommand(cmd::kMapActualSize);
    EXPECT_FALSE(Dialog().IsFitMode());
    EXPECT_EQ(RectOf(image), ScaledRect(fitted.Offset(8, 6), inverse));
    EXPECT_EQ(RectOf(url), kUrlHotspot);
    EXPECT_EQ(RectOf(compass), kCompass);
    EXPECT_EQ(CanvasWindow().GetLogicalRect(), (gfx::Rect{0, 0, kPictureWidth, kPictureHeight}));
    // Only the part inside the dialog exists; the dialog scrolls over the rest.
    const gfx::Size dialog = DialogSize();
    const gfx::Size ranges{kPictureWidth - dialog.width + 20, kPictureHeight - dialog.height + 20};
    EXPECT_EQ(Dialog().GetCore().GetScrollRanges(), ranges);
    EXPECT_EQ(Dialog().GetScrollRange(wxHORIZONTAL) - Dialog().GetScrollThumb(wxHORIZONTAL),
              ranges.width);
    EXPECT_EQ(Dialog().GetScrollRange(wxVERTICAL) - Dialog().GetScrollThumb(wxVERTICAL),
              ranges.height);
    // Only the part inside the dialog exists as a window.
    const gfx::Rect inside{0, 0, dialog.width, dialog.height};
    EXPECT_EQ(gfx::FromWxRect(SurfaceWindow().GetRect()).Intersect(inside),
              gfx::FromWxRect(SurfaceWindow().GetRect()));

    // Scrolled to the bar's end on both axes: the canvas window moves inside the dialog.
    for (const int orientation : {wxHORIZONTAL, wxVERTICAL}) {
        const int end = orientation == wxHORIZONTAL ? ranges.width : ranges.height;
        wxScrollWinEvent track(wxEVT_SCROLLWIN_THUMBTRACK, end, orientation);
        track.SetEventObject(&Dialog());
        Dialog().ProcessWindowEvent(track);
        ASSERT_TRUE(guitest::Flush());
        EXPECT_EQ(Dialog().GetScrollPos(orientation), end);
    }
    EXPECT_EQ(Dialog().GetCore().GetHorizontalPosition(), ranges.width);
    EXPECT_EQ(Dialog().GetCore().GetVerticalPosition(), ranges.height);
    EXPECT_EQ(
        CanvasWindow().GetLogicalRect(),
        (gfx::Rect{0, 0, kPictureWidth, kPictureHeight}.Offset(-ranges.width, -ranges.height)));
    // The bottom-right of the picture shows where the scroll put it.
    EXPECT_TRUE(guitest::PumpUntil([] {
        return ScreenColour(ScreenPoint(1450, 1050)) == kSquareColour;
    })) << std::hex
        << ScreenColour(ScreenPoint(1450, 1050));
    EXPECT_EQ(ScreenColour(ScreenPoint(1350, 1050)), kPictureColour);

    // The URL hotspot, out of sight before the scroll: a click, a drag and two nudges move it
    // by exactly as much on the picture.
    const gfx::Rect before = RectOf(url);
    pointer.Click(Centre(before));
    ASSERT_EQ(page.GetEditor().GetFirstSelected(), &url);
    ExpectShown(url, "the URL hotspot clicked");
    pointer.Drag(Centre(before), 30, 20);
    EXPECT_EQ(RectOf(url), before.Offset(30, 20));
    pointer.Key(WXK_RIGHT);
    pointer.Key(WXK_DOWN);
    const gfx::Rect edited = before.Offset(31, 21);
    EXPECT_EQ(RectOf(url), edited);
    ExpectShown(url, "after the nudges");
    ExpectPositionRows(edited, "after the nudges");
    const gfx::Rect imageEdited = RectOf(image);
    const gfx::Rect compassEdited = RectOf(compass);

    // Fit and actual size again, with no edit between: back at the exact picture coordinates.
    SendCommand(cmd::kMapFitToWindow);
    ExpectFitted("fitted again");
    EXPECT_EQ(RectOf(url), ScaledRect(edited, s));
    ExpectShown(url, "fitted again");
    ExpectPositionRows(edited, "fitted again");
    // The shell's commits see the picture coordinates, and the page goes on fitted.
    page.UnscaleFigures();
    EXPECT_EQ(RectOf(url), edited);
    EXPECT_EQ(RectOf(image), imageEdited);
    page.RescaleFigures();
    EXPECT_EQ(RectOf(url), ScaledRect(edited, s));
    // The fit command does nothing while fitted: the items are not scaled twice.
    SendCommand(cmd::kMapFitToWindow);
    EXPECT_EQ(RectOf(url), ScaledRect(edited, s));
    SendCommand(cmd::kMapActualSize);
    EXPECT_EQ(RectOf(url), edited);
    EXPECT_EQ(RectOf(image), imageEdited);
    EXPECT_EQ(RectOf(compass), compassEdited);
    EXPECT_EQ(Dialog().GetCore().GetHorizontalPosition(), 0) << "a layout starts at the origin";
    EXPECT_EQ(CanvasWindow().GetLogicalRect(), (gfx::Rect{0, 0, kPictureWidth, kPictureHeight}));

    // A click on the bare picture selects nothing: the map's own entry again.
    pointer.Click(ScreenPoint(100, 100));
    EXPECT_EQ(page.GetEditor().GetSelectionCount(), 0);
    ExpectShown(surface, "the bare picture clicked");
    SendCommand(cmd::kMapFitToWindow);
    ExpectFitted("fitted at the end");
}

// The project saved under the name in the run's folder; its map items as the file holds them.
std::vector<std::string> SavedMapItems(const std::string& name) {
    const std::string saved = g_folder + "\\" + name;
    g_boxes->QueueFileDialogAnswer(std::vector<std::string>{saved});
    SendCommand(cmd::kSaveProjectAs);
    const std::optional<std::string> text = platform::fs::ReadTextFile(saved);
    std::vector<std::string> items;
    if (!text) return items;
    const std::string open = "<MapHotspotElement>";
    const std::string close = "</MapHotspotElement>";
    for (std::size_t at = text->find(open); at != std::string::npos; at = text->find(open, at)) {
        const std::size_t end = text->find(close, at);
        if (end == std::string::npos) break;
        items.push_back(text->substr(at, end + close.size() - at));
        at = end;
    }
    return items;
}

// While the picture is fitted, the rows show and take the items as the project stores them:
// the URL hotspot's 22 x 22 reads 22 x 22, and an X typed for the image hotspot is stored as
// typed while every other item stays as it was saved, to the byte.
TEST_F(MapPageGui, AnXTypedWhileFittedMovesNoOtherItem) {
    ExpectFitted("at start");
    ASSERT_LT(FitScale(), 1.0f);
    CFigure& image = Item(0);
    CFigure& url = Item(1);
    const std::vector<std::string> before = SavedMapItems("map_before.vtp");
    ASSERT_EQ(before.size(), 3u);

    Pointer pointer;
    pointer.Click(Centre(RectOf(url)));
    ASSERT_EQ(MapPage().GetEditor().GetFirstSelected(), &url);
    ExpectPositionRows(kUrlHotspot, "the URL hotspot clicked");
    pointer.Click(Centre(RectOf(image)));
    ASSERT_EQ(MapPage().GetEditor().GetFirstSelected(), &image);
    ExpectPositionRows(kImageHotspot, "the image hotspot clicked");

    CPropertyWnd& wnd = *MapPage().GetPropertyWnd();
    const std::string xLabel = platform::resources::LoadString(res::kStrXLabel);
    const std::vector<CPropItem*>& rows = wnd.GetCore().GetGrid().GetRows();
    const auto xRow = std::find_if(rows.begin(), rows.end(),
                                   [&](const CPropItem* r) { return r->GetLabel() == xLabel; });
    ASSERT_NE(xRow, rows.end());
    const int row = static_cast<int>(xRow - rows.begin());
    CPropertyGridWnd& grid = wnd.GetGridWindow();
    const int valueX = (CPropertyGrid::kLeftMargin + wnd.GetCore().GetGrid().GetLabelWidth() +
                        grid.GetClientSize().GetWidth()) /
                       2;
    pointer.Click(grid.ClientToScreen(wxPoint(valueX, row * CPropertyGrid::kRowHeight + 10)));
    ASSERT_TRUE(guitest::PumpUntil([&] { return grid.EditBox().IsShownOnScreen(); }));
    pointer.Key('A', wxMOD_CONTROL);
    pointer.Type("403");
    pointer.Key(WXK_RETURN);
    ASSERT_TRUE(guitest::PumpUntil([&] { return !grid.EditBox().IsShown(); }));
    ExpectPositionRows(kImageHotspot.Offset(3, 0), "after the typed X");

    const std::vector<std::string> after = SavedMapItems("map_after.vtp");
    ASSERT_EQ(after.size(), 3u);
    EXPECT_NE(after[0], before[0]) << "the typed X is saved";
    EXPECT_NE(after[0].find("403"), std::string::npos) << after[0];
    EXPECT_EQ(after[1], before[1]) << "the URL hotspot moved";
    EXPECT_EQ(after[2], before[2]) << "the compass moved";
}

// The toolbox's compass button, a click on the bare map, and the selection tool is pressed
// again with the new compass's properties shown; then a text file chosen as the map picture
// is refused and the picture stays.
TEST_F(MapPageGui, TheToolboxPlacesACompassAndATextFileDoesNotReplaceThePicture) {
    CMapPage& page = MapPage();
    ASSERT_NE(page.GetToolbox(), nullptr);
    wxToolBar* bar = page.GetToolbox()->GetToolBar();
    ASSERT_NE(bar, nullptr);
    shell::CToolState& tools = wxGetApp().ToolState();
    const int items = MapItems().GetCount();
    const auto pressed = [bar](int id) { return bar->GetToolState(bvwx::ToWxId(id)); };

    // The button sends its command as a click on it does.
    bar->OnLeftClick(bvwx::ToWxId(cmd::kMapCompass), true);
    ASSERT_TRUE(guitest::Flush());
    EXPECT_TRUE(tools.IsMapToolPressed(shell::MapTool::Compass));
    EXPECT_EQ(page.GetEditor().GetTool(), &page.GetCreationTool());
    EXPECT_TRUE(guitest::PumpUntil([&] { return pressed(cmd::kMapCompass); }))
        << "the button shows the command map's state";
    EXPECT_FALSE(pressed(cmd::kMapSelection));

    // A real click on the bare map places the compass there.
    Pointer pointer;
    pointer.Click(ScreenPoint(30, 20));
    ASSERT_EQ(MapItems().GetCount(), items + 1);
    CFigure& placed = Item(items);
    EXPECT_NE(dynamic_cast<CCompass*>(&placed), nullptr);
    EXPECT_EQ(page.GetEditor().GetTool(), &page.GetSelectionTool());
    EXPECT_TRUE(tools.IsMapToolPressed(shell::MapTool::Selection));
    EXPECT_FALSE(tools.IsMapToolPressed(shell::MapTool::Compass));
    EXPECT_TRUE(guitest::PumpUntil([&] {
        return pressed(cmd::kMapSelection) && !pressed(cmd::kMapCompass);
    })) << "the selection tool's button is pressed again";
    ExpectShown(placed, "the placed compass");

    // A text file named like a picture: asked first (the map holds one), then refused.
    const std::string picture = page.MapImage();
    const std::size_t boxes = g_boxes->Boxes().size();
    g_boxes->QueueAnswer(platform::ui::kIdYes);
    g_boxes->QueueFileDialogAnswer(
        std::vector<std::string>{guitest::FixturePath("editor\\not_a_picture.jpg")});
    SendCommand(cmd::kMapOpenImage);
    ASSERT_EQ(g_boxes->Boxes().size(), boxes + 2);
    EXPECT_EQ(g_boxes->Boxes().back().caption,
              platform::resources::LoadString(res::kStrBadPictureCaption));
    EXPECT_EQ(page.MapImage(), picture);
    EXPECT_EQ(MapItems().GetCount(), items + 1);
    EXPECT_TRUE(guitest::PumpUntil([] {
        return ScreenColour(ScreenPoint(300, 5)) == kPictureColour;
    })) << "the picture still shows";
}

// The toolbox as the user meets it: its toolbar fills the strip (one left at its default size
// is an empty grey square of a few pixels), and a real click on the first button, Open a map
// picture, reaches its command, which first asks before the held picture is replaced.
TEST_F(MapPageGui, TheToolboxShowsItsButtonsAndARealClickOpensAPicture) {
    CMapPage& page = MapPage();
    ASSERT_NE(page.GetToolbox(), nullptr);
    wxToolBar* bar = page.GetToolbox()->GetToolBar();
    ASSERT_NE(bar, nullptr);
    const int buttons = bar->GetToolsCount();
    ASSERT_GT(buttons, 10);
    EXPECT_GE(bar->GetSize().x, 10 * CMapToolbox::kImageSize);
    EXPECT_GE(bar->GetSize().y, CMapToolbox::kImageSize);

    const wxPoint origin = bar->GetScreenPosition();
    const wxSize button = bar->GetToolSize();

    const std::string picture = page.MapImage();
    const std::size_t boxes = g_boxes->Boxes().size();
    g_boxes->QueueAnswer(platform::ui::kIdNo);
    Pointer pointer;
    pointer.MoveTo(origin + wxPoint(button.x / 2, bar->GetSize().y / 2));
    // The toolkit's own button takes the press and release, so no event of ours tells that
    // they arrived: the command's question does.
    wxUIActionSimulator().MouseClick();
    EXPECT_TRUE(guitest::PumpUntil([&] { return g_boxes->Boxes().size() == boxes + 1; }))
        << "the click reached no button";
    EXPECT_EQ(page.MapImage(), picture);
}

}  // namespace

int main(int argc, char** argv) { return guitest::RunTestsInShell(argc, argv, g_folder, g_boxes); }
