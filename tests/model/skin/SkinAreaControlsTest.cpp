// The viewer, map and agent information controls: what creation gives, the property trees and
// their read-back, the drawing on small bitmaps and the export against hand-written fixtures.

#include "model/CElementVisitor.h"
#include "model/figure/CDrawingTools.h"
#include "model/property/CPropValue.h"
#include "model/skin/CAgentInfoControl.h"
#include "model/skin/CMapControl.h"
#include "model/skin/CViewerControl.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "resources/ResourceIds.h"
#include "tests/model/support/EnglishLanguage.h"
#include "tests/model/support/RecordingPropertyWnd.h"
#include "tests/model/support/SkinControlTesting.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

namespace gfx = platform::gfx;
using gfx::Bitmap;
using gfx::Color;
using gfx::Rect;
using modeltest::RowAt;
using modeltest::Text;

// A colour the tests expect from no control, so a pixel that still has it was left untouched.
constexpr Color kPaper = 0x010203;

// Which Visit operation a control calls.
class KindVisitor : public CElementVisitorTrue {
public:
    bool VisitViewerControl(CViewerControl*) override { return Note("viewer"); }
    bool VisitMapControl(CMapControl*) override { return Note("map"); }
    bool VisitAgentInfoControl(CAgentInfoControl*) override { return Note("agent"); }
    // Grows with every call, so a control that called two operations, or one twice, would leave a
    // longer text than its tag.
    std::string visited;

private:
    // Returning false lets a test see that Accept passes the visitor's own result on.
    bool Note(const char* kind) {
        visited += kind;
        return false;
    }
};

struct KindCase {
    const char* name;
    // A factory rather than an object: test parameters are copied, which a unique_ptr does not
    // allow, and each test gets a prototype of its own.
    std::function<std::unique_ptr<CFigure>()> prototype;
    int x, y;
    // The third and fourth fields hold a size here, not edges, so bounds.bottom is the default
    // height. Width() must not be used on it: for the viewer it would give 200 - 10 = 190.
    Rect bounds;  // left, top, width, height
    unsigned displayName;
    const char* tree;
    const char* defaultFixture;
};

class SkinAreaKind : public ::testing::TestWithParam<KindCase> {
protected:
    // The tests find rows by their English labels, so the language must be in place before a tree
    // is filled.
    EnglishLanguage english;
    RecordingPropertyWnd wnd;
    // Declared after wnd, so it is destroyed first and the registration does not outlive the
    // window it refers to.
    modeltest::ScopedSkinPropertyWnd registered{wnd};
};

TEST_P(SkinAreaKind, CreationGivesTheDefaultSizeNameAndNoCopy) {
    const KindCase& c = GetParam();
    // The prototype lives only to the end of this statement; CreateAt returns a separate figure
    // that the test owns.
    const std::unique_ptr<CFigure> control = c.prototype()->CreateAt(c.x, c.y);
    ASSERT_NE(control, nullptr);
    control->InitNew();
    control->LoadPicture();
    EXPECT_EQ(
        (Rect{control->GetLeft(), control->GetTop(), control->GetWidth(), control->GetHeight()}),
        c.bounds);
    EXPECT_EQ(control->GetDisplayName(), Text(c.displayName));
    EXPECT_EQ(control->CloneAt(5, 5), nullptr);
    KindVisitor visitor;
    EXPECT_FALSE(control->Accept(visitor));
    // The case name doubles as the tag KindVisitor notes, so renaming a case breaks this check.
    EXPECT_EQ(visitor.visited, c.name);
}

TEST_P(SkinAreaKind, FillsItsTreeWithPlacementRowsReadOnlyWhenLocked) {
    const KindCase& c = GetParam();
    const std::unique_ptr<CFigure> control = c.prototype()->CreateAt(c.x, c.y);
    control->FillProperties();
    EXPECT_EQ(modeltest::TreeOf(wnd), c.tree);
    EXPECT_EQ(wnd.GetShownFigure(), control.get());
    EXPECT_EQ(RowAt(wnd, {"Placement", "Position", "X"})->GetInt(), c.x);
    EXPECT_EQ(RowAt(wnd, {"Placement", "Size", "Height"})->GetInt(), c.bounds.bottom);

    control->ToggleLock();
    control->FillProperties();
    EXPECT_TRUE(RowAt(wnd, {"Placement", "Position", "Y"})->IsReadOnly());
    EXPECT_TRUE(RowAt(wnd, {"Placement", "Size", "Width"})->IsReadOnly());
}

TEST_P(SkinAreaKind, AppliesItsPlacementRows) {
    const KindCase& c = GetParam();
    const std::unique_ptr<CFigure> control = c.prototype()->CreateAt(c.x, c.y);
    control->FillProperties();
    // Four different numbers, so two rows read into each other's field would show.
    RowAt(wnd, {"Placement", "Position", "X"})->SetInt(11);
    RowAt(wnd, {"Placement", "Position", "Y"})->SetInt(12);
    RowAt(wnd, {"Placement", "Size", "Width"})->SetInt(13);
    RowAt(wnd, {"Placement", "Size", "Height"})->SetInt(14);
    control->ApplyProperties();
    EXPECT_EQ(
        (Rect{control->GetLeft(), control->GetTop(), control->GetWidth(), control->GetHeight()}),
        (Rect{11, 12, 13, 14}));
}

TEST_P(SkinAreaKind, ExportsTheDefaults) {
    const KindCase& c = GetParam();
    const std::unique_ptr<CFigure> control = c.prototype()->CreateAt(c.x, c.y);
    // InitNew gives the defaults that are exported; LoadPicture is not called, so the export must
    // not depend on it.
    control->InitNew();
    EXPECT_EQ(modeltest::ExportText(static_cast<const CElement&>(*control), "\\tour\\a.sk"),
              modeltest::SkinFixture(c.defaultFixture));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SkinAreaKind,
    ::testing::Values(KindCase{"viewer", [] { return std::make_unique<CViewerControl>(); }, 10, 10,
                               Rect{10, 10, 200, 100}, res::kStrViewerControlName,
                               "Placement(Position(X,Y),Size(Width,Height)) "
                               "General(Background Color,Mask Image)",
                               "viewer_default.xml"},
                      KindCase{"map", [] { return std::make_unique<CMapControl>(); }, 0, 0,
                               Rect{0, 0, 100, 50}, res::kStrMapControlName,
                               "Placement(Position(X,Y),Size(Width,Height)) "
                               "General(Background Color,Border Color)",
                               "map_default.xml"},
                      KindCase{"agent", [] { return std::make_unique<CAgentInfoControl>(); }, 30,
                               40, Rect{30, 40, 160, 80}, res::kStrAgentInfoControlName,
                               "Placement(Position(X,Y),Size(Width,Height)) "
                               "General(Layout,Name,Phone,Fax,Website,Email,Agent Image)",
                               "agent_default.xml"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- viewer -------------------------------------------------------------------------------------

class Viewer : public ::testing::Test {
protected:
    void SetUp() override { viewer.SetRect(2, 3, 12, 8); }
    CPropItem* Row(std::initializer_list<std::string> path) { return RowAt(wnd, path); }

    EnglishLanguage english;
    RecordingPropertyWnd wnd;
    modeltest::ScopedSkinPropertyWnd registered{wnd};
    CViewerControl viewer;
};

// A newly chosen mask gives the control the picture's size, 7 x 4, even when the size rows are
// read-only. The new size is also written back to the rows, or the grid would go on showing 200 x
// 100.
TEST_F(Viewer, ANewMaskSizesTheControlAlsoWhenLocked) {
    for (bool locked : {false, true}) {
        // A fresh control for each pass, so the mask is new both times; on a control that already
        // had it the size would be left alone, as the next test shows.
        CViewerControl control;
        control.SetRect(0, 0, 200, 100);
        if (locked) control.ToggleLock();
        control.FillProperties();
        RowAt(wnd, {"General", "Mask Image"})
            ->GetValue()
            ->SetText(modeltest::ModelFixture("pic_7x4.jpg"));
        control.ApplyProperties();
        EXPECT_EQ(control.GetWidth(), 7) << locked;
        EXPECT_EQ(control.GetHeight(), 4) << locked;
        EXPECT_EQ(RowAt(wnd, {"Placement", "Size", "Width"})->GetInt(), 7);
        EXPECT_EQ(RowAt(wnd, {"Placement", "Size", "Height"})->GetInt(), 4);
        EXPECT_EQ(wnd.Calls().back(), "RedrawGrid");
    }
}

// Only a changed mask path sets the size. Here the row still holds the path the control already
// has, so the typed width of 50 stands and nothing has to be redrawn.
TEST_F(Viewer, TheSameMaskAgainKeepsATypedSize) {
    viewer.SetMaskImage(modeltest::ModelFixture("pic_7x4.jpg"));
    viewer.LoadPicture();
    viewer.FillProperties();
    Row({"Placement", "Size", "Width"})->SetInt(50);
    wnd.ForgetCalls();
    viewer.ApplyProperties();
    EXPECT_EQ(viewer.GetWidth(), 50);
    EXPECT_TRUE(wnd.Calls().empty());
}

TEST_F(Viewer, AClearedMaskIsAnEmptyPathAndTheFrameIsBack) {
    // Neither loading a mask through the setter nor clearing it resizes the control. It keeps the
    // 12 x 8 from SetUp, so the frame still ends at 2 + 12 - 1 = 13 and 3 + 8 - 1 = 10.
    viewer.SetMaskImage(modeltest::ModelFixture("pic_7x4.jpg"));
    viewer.LoadPicture();
    viewer.FillProperties();
    Row({"General", "Mask Image"})->ResetValue();
    viewer.ApplyProperties();
    EXPECT_EQ(viewer.GetMaskImage(), "");
    EXPECT_FALSE(viewer.GetMaskPicture().IsValid());
    Bitmap bitmap(20, 14, kPaper);
    gfx::DrawContext dc(bitmap);
    viewer.Paint(dc);
    EXPECT_EQ(bitmap.GetPixel(2, 3), 0x000000u);    // frame
    EXPECT_EQ(bitmap.GetPixel(13, 10), 0x000000u);  // its last pixel, right and bottom edge
    EXPECT_EQ(bitmap.GetPixel(3, 4), CViewerControl::kDefaultBackColor);
    EXPECT_EQ(bitmap.GetPixel(14, 4), kPaper);
}

TEST_F(Viewer, AMaskLargerThanTheControlIsCutNotScaled) {
    // The grid picture's pixel (x, y) is (x, y, 77); the name is drawn over the middle rows.
    viewer.SetRect(1, 1, 40, 20);
    viewer.SetMaskImage(
        platform::fs::FromNative(bvtest::FixturesDir() + "/platform/images/grid_200x100.png"));
    viewer.LoadPicture();
    ASSERT_EQ(viewer.GetMaskPicture().GetWidth(), 200);
    Bitmap bitmap(50, 30, kPaper);
    gfx::DrawContext dc(bitmap);
    viewer.Draw(dc);
    // Shifted by the control's corner, bitmap pixel (40, 1) shows the picture's (39, 0). If 200
    // pixels were squeezed into 40, that place would show a column near 195 instead.
    EXPECT_EQ(bitmap.GetPixel(1, 1), gfx::Rgb(0, 0, 77));
    EXPECT_EQ(bitmap.GetPixel(40, 1), gfx::Rgb(39, 0, 77));
    EXPECT_EQ(bitmap.GetPixel(41, 1), kPaper);
    EXPECT_EQ(bitmap.GetPixel(1, 21), kPaper);
}

TEST_F(Viewer, SettersThenExportGiveBackTheStoredElement) {
    CViewerControl control;
    control.InitNew();
    control.SetRect(3, 4, 320, 240);
    control.SetBackColor(0x400000);
    control.SetMaskImage("\\tour\\mask.png");
    control.LoadPicture();
    EXPECT_EQ(modeltest::ExportText(control), modeltest::SkinFixture("viewer_loaded.xml"));
}

// --- map ----------------------------------------------------------------------------------------

TEST(Map, DrawsItsFrameInTheBorderColourAroundTheBackground) {
    EnglishLanguage english;
    CMapControl map;
    // The control covers columns 1 to 40 and rows 1 to 20, so (40, 20) is the frame's last pixel
    // and (41, 21) lies just outside its corner.
    map.SetRect(1, 1, 40, 20);
    map.SetBorderColor(0x0000FF);
    map.SetBackColor(0x00FF00);
    Bitmap bitmap(44, 24, kPaper);
    gfx::DrawContext dc(bitmap);
    map.Paint(dc);
    EXPECT_EQ(bitmap.GetPixel(1, 1), 0x0000FFu);
    EXPECT_EQ(bitmap.GetPixel(40, 20), 0x0000FFu);
    EXPECT_EQ(bitmap.GetPixel(2, 2), 0x00FF00u);
    EXPECT_EQ(bitmap.GetPixel(41, 21), kPaper);
}

TEST(Map, WithoutVisibleFrameStillDrawsItsName) {
    EnglishLanguage english;
    CMapControl map;
    map.SetRect(0, 0, 60, 30);
    // With border and background both white, a black pixel can only come from the name. The white
    // corner still shows that the area was filled, as the paper has another colour.
    map.SetBorderColor(0xFFFFFF);
    map.SetBackColor(0xFFFFFF);
    Bitmap bitmap(60, 30, kPaper);
    gfx::DrawContext dc(bitmap);
    map.Draw(dc);
    int ink = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 60; ++x) ink += bitmap.GetPixel(x, y) == 0x000000 ? 1 : 0;
    }
    EXPECT_EQ(bitmap.GetPixel(0, 0), 0xFFFFFFu);
    EXPECT_GT(ink, 0);
}

TEST(Map, ColourRowsApplyAndSettersThenExportGiveBackTheStoredElement) {
    EnglishLanguage english;
    RecordingPropertyWnd wnd;
    modeltest::ScopedSkinPropertyWnd registered(wnd);
    CMapControl map;
    map.InitNew();
    map.SetRect(420, 20, 200, 150);
    map.FillProperties();
    RowAt(wnd, {"General", "Border Color"})->GetValue()->SetColor(0x0000FF);
    RowAt(wnd, {"General", "Background Color"})->GetValue()->SetColor(0x00FF00);
    map.ApplyProperties();
    EXPECT_EQ(map.GetBorderColor(), 0x0000FFu);
    EXPECT_EQ(map.GetBackColor(), 0x00FF00u);

    // A second control gets the same values through the setters, as a reader would do it, and must
    // export exactly the stored text.
    CMapControl loaded;
    loaded.InitNew();
    loaded.SetRect(420, 20, 200, 150);
    loaded.SetBackColor(0x00FF00);
    loaded.SetBorderColor(0x0000FF);
    loaded.LoadPicture();
    EXPECT_EQ(modeltest::ExportText(loaded), modeltest::SkinFixture("map_loaded.xml"));
}

// --- agent information --------------------------------------------------------------------------

struct AgentLayoutCase {
    const char* name;
    Rect bounds;  // left, top, right, bottom
    int lineHeight;
    bool sideBySide;
    gfx::Point origin;
    // The distance from one line's top to the next: lineHeight plus a gap of (text area height - 5
    // x lineHeight) / 4, or no gap when that is negative.
    int step;
    Rect box;
};

class AgentLayout : public ::testing::TestWithParam<AgentLayoutCase> {};

TEST_P(AgentLayout, PlacesTheLinesAndThePictureBox) {
    const AgentLayoutCase& c = GetParam();
    const CAgentInfoControl::Layout layout =
        CAgentInfoControl::ComputeLayout(c.bounds, c.lineHeight, c.sideBySide);
    EXPECT_EQ(layout.textOrigin.x, c.origin.x);
    EXPECT_EQ(layout.textOrigin.y, c.origin.y);
    EXPECT_EQ(layout.lineStep, c.step);
    EXPECT_EQ(layout.pictureBox, c.box);
}

// Side by side, the picture box is the left half at full height, so the text starts at 10 + 160 /
// 2 = 90. A height of 100 leaves (100 - 80) / 4 = 5, so the step is 21. Stacked, the box is the
// upper half and the text has only the lower 40. Odd sizes round down: 161 / 2 = 80.
INSTANTIATE_TEST_SUITE_P(
    Cards, AgentLayout,
    ::testing::Values(
        // (80 - 80) / 4 = 0: the five lines at T, T + 16, ..., T + 64.
        AgentLayoutCase{
            "side_by_side_no_gap", {10, 20, 170, 100}, 16, true, {90, 20}, 16, {10, 20, 90, 100}},
        AgentLayoutCase{
            "side_by_side_gap_5", {10, 20, 170, 120}, 16, true, {90, 20}, 21, {10, 20, 90, 120}},
        // (40 - 80) / 4 is negative: no gap; the text starts half way down.
        AgentLayoutCase{
            "stacked_negative_gap", {0, 0, 160, 80}, 16, false, {0, 40}, 16, {0, 0, 160, 40}},
        AgentLayoutCase{
            "odd_halves_truncate", {0, 0, 161, 81}, 16, true, {80, 0}, 16, {0, 0, 80, 81}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FitCase {
    const char* name;
    Rect box;
    gfx::Size picture;
    Rect drawn;
};

class AgentPictureFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(AgentPictureFit, ScalesDownNeverUpAndCentres) {
    const FitCase& c = GetParam();
    EXPECT_EQ(CAgentInfoControl::FitPicture(c.box, c.picture), c.drawn);
}

// 30 x 100 into the 100 x 50 box is halved to 15 x 50; the left margin is (100 - 15) / 2 = 42
// after truncation, so it runs from 5 + 42 = 47 to 62. A picture smaller than its box keeps its
// size and is centred: (200 - 40) / 2 = 80 and (100 - 20) / 2 = 40.
INSTANTIATE_TEST_SUITE_P(
    Pictures, AgentPictureFit,
    ::testing::Values(
        // 400 x 300 into 80 x 80: 80 x 60, 10 pixels below the box's top.
        FitCase{"wide_into_square", {0, 0, 80, 80}, {400, 300}, {0, 10, 80, 70}},
        FitCase{"never_enlarged", {0, 0, 200, 100}, {40, 20}, {80, 40, 120, 60}},
        FitCase{"tall_into_wide", {5, 5, 105, 55}, {30, 100}, {47, 5, 62, 55}},
        FitCase{"exact", {0, 0, 30, 20}, {30, 20}, {0, 0, 30, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

class Agent : public ::testing::Test {
protected:
    CPropItem* Row(std::initializer_list<std::string> path) { return RowAt(wnd, path); }

    EnglishLanguage english;
    RecordingPropertyWnd wnd;
    modeltest::ScopedSkinPropertyWnd registered{wnd};
    CAgentInfoControl agent;
};

TEST_F(Agent, LayoutRowIsSideBySideOnlyForTheFirstChoice) {
    struct Choice {
        std::string text;
        bool sideBySide;
    };
    // Each choice expects the opposite of the state left by the one before, so an apply that
    // ignored the row would fail. Any text other than the side-by-side one means stacked.
    for (const Choice& choice :
         {Choice{Text(res::kStrAgentStacked), false}, Choice{Text(res::kStrAgentSideBySide), true},
          Choice{"anything else", false}}) {
        agent.FillProperties();
        Row({"General", "Layout"})->GetValue()->SetText(choice.text);
        agent.ApplyProperties();
        EXPECT_EQ(agent.GetLayout(), choice.sideBySide) << choice.text;
    }
    agent.SetLayout(true);
    agent.FillProperties();
    EXPECT_EQ(Row({"General", "Layout"})->GetText(), Text(res::kStrAgentSideBySide));
    agent.SetLayout(false);
    agent.FillProperties();
    EXPECT_EQ(Row({"General", "Layout"})->GetText(), Text(res::kStrAgentStacked));
}

TEST_F(Agent, TextRowsApplyAndAClearedImageIsAnEmptyPath) {
    agent.SetAgentImage(modeltest::ModelFixture("pic_7x4.jpg"));
    agent.FillProperties();
    EXPECT_EQ(Row({"General", "Agent Image"})->GetResetKind(), CPropItem::kResetDefaultText);
    Row({"General", "Name"})->GetValue()->SetText("Ann Lee");
    Row({"General", "Email"})->GetValue()->SetText("ann@example.org");
    // The reset puts a default text in the row, which must not end up as the image path.
    Row({"General", "Agent Image"})->ResetValue();
    agent.ApplyProperties();
    EXPECT_EQ(agent.GetName(), "Ann Lee");
    EXPECT_EQ(agent.GetEmail(), "ann@example.org");
    EXPECT_EQ(agent.GetAgentImage(), "");
    EXPECT_FALSE(agent.GetPicture().IsValid());
}

// The columns of a colour in the rows of one line.
bool HasColor(const Bitmap& bitmap, Color color, int top, int bottom, int left, int right) {
    // Left and top are included, right and bottom are not, so adjoining ranges share no pixels; an
    // empty range finds nothing.
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (bitmap.GetPixel(x, y) == color) return true;
        }
    }
    return false;
}

TEST_F(Agent, WebsiteAndEmailValuesAreBlueTheRestBlack) {
    agent.SetRect(0, 0, 400, 200);
    agent.SetName("Ann");
    agent.SetPhone("555");
    agent.SetFax("556");
    agent.SetWebsite("www");
    agent.SetEmail("ann");
    Bitmap bitmap(400, 200, 0xFFFFFF);
    gfx::DrawContext dc(bitmap);
    // The values of all five lines start at one column, set by the width of the website caption
    // plus 2 pixels, so the test measures that caption to find where values begin.
    const gfx::Size caption = dc.GetTextExtent(Text(res::kStrAgentWebsiteCaption));
    agent.Draw(dc);
    // The agent's layout was not changed, so side by side is expected: the text begins at 200 and
    // the left half is the picture box.
    const CAgentInfoControl::Layout layout =
        CAgentInfoControl::ComputeLayout({0, 0, 400, 200}, caption.height, true);
    const int valueX = layout.textOrigin.x + caption.width + 2;
    for (int line = 0; line < 5; ++line) {
        const int top = layout.textOrigin.y + line * layout.lineStep;
        const int bottom = top + caption.height;
        const bool link = line >= 3;
        EXPECT_TRUE(HasColor(bitmap, 0x000000, top, bottom, layout.textOrigin.x, valueX))
            << "caption " << line;
        EXPECT_EQ(HasColor(bitmap, CAgentInfoControl::kLinkColor, top, bottom, valueX, 400), link)
            << "value " << line;
        EXPECT_EQ(HasColor(bitmap, 0x000000, top, bottom, valueX, 400), !link) << "value " << line;
    }
    // No frame, no background, nothing in the empty picture box.
    EXPECT_FALSE(HasColor(bitmap, 0x000000, 0, 200, 0, 200));
}

TEST_F(Agent, ThePictureFitsItsBoxAndTextStopsAtTheEdges) {
    agent.SetRect(10, 10, 40, 20);
    agent.SetName("A very long name that runs past the right edge");
    agent.SetAgentImage(modeltest::ModelFixture("pic_5x3.png"));
    agent.LoadPicture();
    // Taken from the loaded picture, so the checks do not depend on the exact colour stored in the
    // file.
    const Color picture = agent.GetPicture().GetImage()->pixels.GetPixel(0, 0);
    Bitmap bitmap(80, 50, kPaper);
    gfx::DrawContext dc(bitmap);
    // The left half of the card is the box, so the picture is centred at offsets (20 - 5) / 2 = 7
    // and (20 - 3) / 2 = 8 from (10, 10).
    agent.Draw(dc);
    // 5 x 3 in the 20 x 20 box at (10, 10): 1:1, from (17, 18) to (22, 21).
    EXPECT_EQ(bitmap.GetPixel(17, 18), picture);
    EXPECT_EQ(bitmap.GetPixel(21, 20), picture);
    EXPECT_EQ(bitmap.GetPixel(16, 18), kPaper);
    EXPECT_EQ(bitmap.GetPixel(22, 18), kPaper);
    EXPECT_EQ(bitmap.GetPixel(17, 21), kPaper);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 80; ++x) {
            // Inside the card anything may be drawn. Outside it not one pixel may change, which
            // shows that Draw itself cuts the long name at x = 50.
            if (x >= 10 && x < 50 && y >= 10 && y < 30) continue;
            ASSERT_EQ(bitmap.GetPixel(x, y), kPaper) << x << "," << y;
        }
    }
}

TEST_F(Agent, SettersThenExportGiveBackTheStoredElement) {
    CAgentInfoControl control;
    control.InitNew();
    control.SetRect(5, 6, 220, 100);
    // Side by side is the default, so stacked shows that the flag really reaches the export.
    control.SetLayout(false);
    control.SetAgentImage("\\tour\\agent.jpg");
    control.SetName("Ann Lee");
    control.SetPhone("555 0100");
    control.SetFax("555 0101");
    control.SetWebsite("www.example.org");
    control.SetEmail("ann@example.org");
    control.LoadPicture();
    EXPECT_EQ(modeltest::ExportText(control), modeltest::SkinFixture("agent_loaded.xml"));
}

}  // namespace
