// The skin's window control over a recording canvas window: size through the window, the
// defaults, the progress-bar layout and its placed flag, the property tree and its read-back,
// and the export.

#include "model/skin/CWindowControl.h"

#include "model/CElementVisitor.h"
#include "model/property/CPropValue.h"
#include "resources/ResourceIds.h"
#include "tests/model/support/EnglishLanguage.h"
#include "tests/model/support/FakeCanvasWnd.h"
#include "tests/model/support/FakeEditor.h"
#include "tests/model/support/RecordingPropertyWnd.h"
#include "tests/model/support/SkinControlTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using modeltest::FakeCanvas;
using modeltest::FakeCanvasWnd;
using modeltest::RowAt;
using modeltest::Text;

// Drives a window control through a property window that records its calls, with a fake canvas and
// a 400 x 300 fake window behind it. Most edits follow one round: InitNew sets the defaults, Fill
// builds the rows, a test types into a row's value, and ApplyProperties reads the rows back into
// the control, its window and its canvas. The members are built in declared order and destroyed in
// reverse, so the English texts are loaded before the control exists, and the control goes before
// the window and canvas it refers to.
class WindowControl : public ::testing::Test {
protected:
    // The window's log is emptied first, so what it holds afterwards dates from this fill or
    // later.
    void Fill() {
        window.calls.clear();
        control.FillProperties();
    }
    // A fill starts with ClearItems and adds its groups anew, so look a row up again after each
    // Fill instead of keeping a pointer from before it.
    CPropItem* Row(std::initializer_list<std::string> path) { return RowAt(wnd, path); }
    // Dereferences the row unchecked, so call it only after Fill has built the tree.
    CPropValue& LoadingScreen() { return *Row({"Behavior", "Loading Screen"})->GetValue(); }
    std::string Picture(const std::string& name) const { return modeltest::ModelFixture(name); }

    EnglishLanguage english;
    RecordingPropertyWnd wnd;
    modeltest::ScopedSkinPropertyWnd registered{wnd};
    FakeCanvas canvas;
    FakeCanvasWnd window{&canvas, 400, 300};
    CWindowControl control{window};
};

TEST_F(WindowControl, InitNewGivesTheDefaultsAndResetsTheCanvas) {
    // Start from values that differ from the defaults, or the checks below could not tell a reset
    // from a canvas left alone.
    canvas.backColor = 0x123456;
    canvas.backImage = "\\old.jpg";
    control.InitNew();
    const std::string defaultImage = Text(res::kStrDefaultImage);
    EXPECT_EQ(control.GetTitle(), Text(res::kStrWindowTitleDefault));
    EXPECT_EQ(control.GetHScrollbarColor(), 0xC8D0D4u);
    EXPECT_EQ(control.GetVScrollbarColor(), 0xC8D0D4u);
    for (const std::string& image : {control.GetHScrollbarImage(), control.GetHScrollbarMOImage(),
                                     control.GetHScrollbarMDImage(), control.GetVScrollbarImage(),
                                     control.GetVScrollbarMOImage(), control.GetVScrollbarMDImage(),
                                     control.GetWaitingImage()})
        EXPECT_EQ(image, defaultImage);
    EXPECT_EQ(control.GetWaitingColor(), 0xA56E3Au);
    // The default bar for 400 x 300: x is a fifth of the width (80), the width three fifths (240),
    // y nine tenths of the height (270), and the height is fixed at 20.
    EXPECT_EQ(control.GetProgressBarX(), 80);
    EXPECT_EQ(control.GetProgressBarY(), 270);
    EXPECT_EQ(control.GetProgressBarWidth(), 240);
    EXPECT_EQ(control.GetProgressBarHeight(), 20);
    EXPECT_FALSE(control.IsProgressBarPlaced());
    EXPECT_EQ(canvas.backColor, 0xFFFFFFu);
    EXPECT_EQ(canvas.backImage, "");
    // The fake logs the path after the call name, so the trailing space is the empty path: the
    // image was cleared before the single load.
    EXPECT_EQ(canvas.calls, std::vector<std::string>{"LoadBackground "});
    EXPECT_EQ(control.GetDisplayName(), Text(res::kStrWindowControlName));
}

TEST_F(WindowControl, SizeIsTheWindowsAndPlacementIsFixedAtTheOrigin) {
    EXPECT_EQ(control.GetWidth(), 400);
    EXPECT_EQ(control.GetHeight(), 300);
    control.SetWidth(640);
    control.SetHeight(480);
    // Each setter resizes the window first and then refits the parent's scroll bars, so the bars
    // see the new size.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"SetWidth 640", "UpdateParentScrollBars",
                                                      "SetHeight 480", "UpdateParentScrollBars"}));
    EXPECT_EQ(control.GetWidth(), 640);
    control.SetLeft(5);
    control.SetTop(6);
    // The 9 and 10 are dropped along with the position: SetBounds does not resize the window, only
    // SetWidth and SetHeight do.
    control.SetBounds(7, 8, 9, 10);
    control.MoveBy(3, 3);
    EXPECT_EQ(control.GetLeft(), 0);
    EXPECT_EQ(control.GetTop(), 0);
    EXPECT_EQ(control.GetWidth(), 640);
    EXPECT_EQ(control.GetHeight(), 480);
    EXPECT_EQ(control.CreateAt(1, 1), nullptr);
    EXPECT_EQ(control.CloneAt(1, 1), nullptr);
}

// A stored size of 0 or less loads and saves unchanged: the setters take any value.
TEST_F(WindowControl, SettersStoreSizesOfZeroOrLess) {
    control.InitNew();
    control.SetWidth(0);
    control.SetHeight(-7);
    EXPECT_EQ(control.GetWidth(), 0);
    EXPECT_EQ(control.GetHeight(), -7);
    const std::string text = modeltest::ExportText(control);
    EXPECT_NE(text.find("<Width>0</Width><Height>-7</Height>"), std::string::npos) << text;
    // The default layout of such a window divides by nothing.
    EXPECT_EQ(CWindowControl::DefaultProgressBar(0, -7), (platform::gfx::Rect{0, -6, 0, 14}));
}

class VisitorOfWindow : public CElementVisitorTrue {
public:
    explicit VisitorOfWindow(bool answer) : m_answer(answer) {}
    // Keeps the address it is given, so a test can check that the very same control reached the
    // visitor.
    bool VisitWindowControl(CWindowControl* control) override {
        visited = control;
        return m_answer;
    }
    CWindowControl* visited = nullptr;

private:
    bool m_answer;
};

TEST_F(WindowControl, AcceptAnswersWhatItsVisitSays) {
    // Both answers are tried, so an Accept that returned a constant would fail on one of them.
    for (bool answer : {true, false}) {
        VisitorOfWindow visitor(answer);
        EXPECT_EQ(control.Accept(visitor), answer);
        EXPECT_EQ(visitor.visited, &control);
    }
}

TEST_F(WindowControl, LoadPictureReloadsTheCanvasBackground) {
    control.SetBackImage("\\tour\\back.jpg");
    // Setting the path only stores it; the picture is read when LoadPicture is called, so a reader
    // can set everything first and load once.
    EXPECT_TRUE(canvas.calls.empty());
    control.LoadPicture();
    EXPECT_EQ(canvas.calls, std::vector<std::string>{"LoadBackground \\tour\\back.jpg"});
}

struct LayoutCase {
    // Becomes the suffix of the test's name, so it must be unique in its suite and hold only
    // letters, digits and underscores.
    const char* name;
    int width, height;
    platform::gfx::Rect bar;  // left, top, right, bottom
};

// Needs no fixture state: the layout is a static function of width and height alone.
class DefaultProgressBar : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(DefaultProgressBar, FollowsTheWindowSize) {
    const LayoutCase& c = GetParam();
    EXPECT_EQ(CWindowControl::DefaultProgressBar(c.width, c.height), c.bar);
}

// The odd sizes pin the rounding: 375 * 9 / 10 = 337.5 gives 337, and for 7 x 9 the left is 7 / 5
// = 1, the top 81 / 10 = 8 and the bottom 8 + 20 = 28.
INSTANTIATE_TEST_SUITE_P(
    Windows, DefaultProgressBar,
    ::testing::Values(LayoutCase{"w400_h300", 400, 300, {80, 270, 320, 290}},
                      LayoutCase{"w500_h375_truncates", 500, 375, {100, 337, 400, 357}},
                      LayoutCase{"w7_h9", 7, 9, {1, 8, 5, 28}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowControl, AnUnplacedBarFollowsTheWindowAtEachFill) {
    control.InitNew();
    // Written straight to the fake's fields, as if the window had been resized without the control
    // being told; the bar catches up only at the next fill.
    window.width = 500;
    window.height = 375;
    Fill();
    EXPECT_EQ(control.GetProgressBarX(), 100);
    EXPECT_EQ(control.GetProgressBarY(), 337);
    EXPECT_EQ(control.GetProgressBarWidth(), 300);
    EXPECT_EQ(control.GetProgressBarHeight(), 20);
    CPropValue& screen = LoadingScreen();
    // The row's value carries the new layout too, so the bar must be recomputed before the loading
    // screen row is filled.
    EXPECT_EQ(screen.GetProgressBarX(), 100);
    EXPECT_EQ(screen.GetProgressBarWidth(), 300);
    EXPECT_EQ(screen.GetWaitingColor(), 0xA56E3Au);
    EXPECT_EQ(screen.GetWaitingImage(), Text(res::kStrDefaultImage));
}

struct FlagCase {
    const char* name;
    int left, top, width, height;
    bool placed;
};

// WindowControl is already a ::testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ProgressBarFlag : public WindowControl, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(ProgressBarFlag, IsPlacedUnlessTheBarIsTheDefaultOfA400x300Window) {
    const FlagCase& c = GetParam();
    control.InitNew();
    // The window's size does not matter to the comparison.
    window.width = 640;
    window.height = 480;
    control.SetProgressBarX(c.left);
    control.SetProgressBarY(c.top);
    control.SetProgressBarWidth(c.width);
    control.SetProgressBarHeight(c.height);
    // Call this after all four parts are set, since it compares the whole bar with 80, 270, 240,
    // 20.
    control.UpdateProgressBarFlag();
    EXPECT_EQ(control.IsProgressBarPlaced(), c.placed);
    Fill();
    if (c.placed) {
        // The top, width and height cases keep a left of 80, which still proves the bar was not
        // laid out again: that would give 640 / 5 = 128.
        EXPECT_EQ(control.GetProgressBarX(), c.left);
    } else {
        EXPECT_EQ(control.GetProgressBarX(), 128);  // follows the 640 x 480 window
        EXPECT_EQ(control.GetProgressBarY(), 432);
    }
}

// Each case after the first changes exactly one part, so a comparison that skipped a part would
// fail on its own case.
INSTANTIATE_TEST_SUITE_P(Loaded, ProgressBarFlag,
                         ::testing::Values(FlagCase{"default", 80, 270, 240, 20, false},
                                           FlagCase{"left", 81, 270, 240, 20, true},
                                           FlagCase{"top", 80, 0, 240, 20, true},
                                           FlagCase{"width", 80, 270, 239, 20, true},
                                           FlagCase{"height", 80, 270, 240, 21, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The flag is worked out afresh at each call, not just raised: x = 5 sets it, and going back to 80
// clears it.
TEST_F(WindowControl, UpdateProgressBarFlagAlsoClearsIt) {
    control.InitNew();
    control.SetProgressBarX(5);
    control.UpdateProgressBarFlag();
    ASSERT_TRUE(control.IsProgressBarPlaced());
    control.SetProgressBarX(80);
    control.UpdateProgressBarFlag();
    EXPECT_FALSE(control.IsProgressBarPlaced());
}

TEST_F(WindowControl, FillsThreeGroupsThenRepaintsItsEditor) {
    modeltest::FakeDrawingEditor editor;
    window.editor = &editor;
    control.InitNew();
    Fill();
    // Pins the labels, their nesting and their order; parentheses enclose the children of a row.
    EXPECT_EQ(modeltest::TreeOf(wnd),
              "Placement(Size(Width,Height)) "
              "General(Title,Background Color,Background Image,"
              "Horizontal Scroll Bar(Color,Bar Image,Mouse-Over Image,Mouse-Down Image),"
              "Vertical Scroll Bar(Color,Bar Image,Mouse-Over Image,Mouse-Down Image)) "
              "Behavior(Loading Screen)");
    EXPECT_EQ(wnd.Calls(),
              (std::vector<std::string>{"ClearItems", "AddItem Placement", "AddItem General",
                                        "AddItem Behavior", "EndUpdate"}));
    // ApplyProperties depends on this link: once the rows are cleared it applies nothing.
    EXPECT_EQ(wnd.GetShownFigure(), &control);
    EXPECT_EQ(editor.invalidations, 1);

    const CPropItem* backImage = Row({"General", "Background Image"});
    EXPECT_EQ(backImage->GetText(), Text(res::kStrEmptyValue));  // an empty path shows the default
    // The two kinds of reset differ in what they store: this one leaves an empty path, while the
    // scroll bar images go back to the default image text.
    EXPECT_EQ(backImage->GetResetKind(), CPropItem::kResetDefaultText);
    EXPECT_EQ(backImage->GetValue()->GetKind(), CPropValue::kEditorPictureFile);
    const CPropItem* bar = Row({"General", "Vertical Scroll Bar", "Bar Image"});
    EXPECT_EQ(bar->GetText(), Text(res::kStrDefaultImage));  // as stored
    EXPECT_EQ(bar->GetResetKind(), CPropItem::kResetDefaultImage);
    EXPECT_EQ(Row({"General", "Horizontal Scroll Bar", "Color"})->GetColor(), 0xC8D0D4u);
    EXPECT_EQ(Row({"General", "Horizontal Scroll Bar"})->IsHeader(), false);
    EXPECT_EQ(Row({"Behavior", "Loading Screen"})->GetValue()->GetKind(),
              CPropValue::kEditorLoadingScreen);
    EXPECT_EQ(Row({"Behavior", "Loading Screen"})->GetText(), Text(res::kStrDefaultImage));
}

// The path travels only in the row's value; the visible text is the default image text or nothing.
TEST_F(WindowControl, ALoadingScreenWithAPictureShowsAnEmptyText) {
    control.InitNew();
    control.SetWaitingImage("\\tour\\wait.jpg");
    Fill();
    EXPECT_EQ(Row({"Behavior", "Loading Screen"})->GetText(), "");
    EXPECT_EQ(LoadingScreen().GetWaitingImage(), "\\tour\\wait.jpg");
}

struct TypedSizeCase {
    const char* name;
    std::string width, height;
    int expectedWidth, expectedHeight;
};

class TypedWindowSize : public WindowControl,
                        public ::testing::WithParamInterface<TypedSizeCase> {};

// The minimum of 10 belongs to typed sizes, so -40 and 9 both become 10 while 10 and 11 stay. The
// setters used for stored sizes do not apply it.
TEST_P(TypedWindowSize, IsRaisedToTen) {
    const TypedSizeCase& c = GetParam();
    control.InitNew();
    Fill();
    Row({"Placement", "Size", "Width"})->GetValue()->SetText(c.width);
    Row({"Placement", "Size", "Height"})->GetValue()->SetText(c.height);
    // Dropped so that the log below holds only what ApplyProperties does.
    window.calls.clear();
    control.ApplyProperties();
    EXPECT_EQ(control.GetWidth(), c.expectedWidth);
    EXPECT_EQ(control.GetHeight(), c.expectedHeight);
    // The scroll bars are fitted once, at the end.
    ASSERT_FALSE(window.calls.empty());
    EXPECT_EQ(window.calls.back(), "UpdateParentScrollBars");
}

INSTANTIATE_TEST_SUITE_P(Rows, TypedWindowSize,
                         ::testing::Values(TypedSizeCase{"five_and_zero", "5", "0", 10, 10},
                                           TypedSizeCase{"negative", "-40", "9", 10, 10},
                                           TypedSizeCase{"ten", "10", "11", 10, 11},
                                           TypedSizeCase{"large", "1200", "900", 1200, 900}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowControl, ABackgroundPictureSizesAnUnlockedWindowOnce) {
    control.InitNew();
    Fill();
    Row({"General", "Background Image"})->GetValue()->SetText(Picture("pic_5x3.png"));
    control.ApplyProperties();
    EXPECT_EQ(canvas.backImage, Picture("pic_5x3.png"));
    // The picture's 5 x 3 is taken as it is, although both sides are below the minimum of 10 for
    // typed sizes.
    EXPECT_EQ(control.GetWidth(), 5);
    EXPECT_EQ(control.GetHeight(), 3);
    // No Fill has run since, so ApplyProperties itself writes the new size into the rows;
    // otherwise the grid would show the old one, and the next apply would read it back. The redraw
    // comes last to show it.
    EXPECT_EQ(Row({"Placement", "Size", "Width"})->GetInt(), 5);
    EXPECT_EQ(Row({"Placement", "Size", "Height"})->GetInt(), 3);
    EXPECT_EQ(wnd.Calls().back(), "RedrawGrid");
    EXPECT_EQ(canvas.calls.back(), "LoadBackground " + Picture("pic_5x3.png"));

    // The same picture again keeps the size the user typed since.
    Fill();
    Row({"Placement", "Size", "Width"})->GetValue()->SetText("250");
    wnd.ForgetCalls();
    control.ApplyProperties();
    EXPECT_EQ(control.GetWidth(), 250);
    // An unchanged picture path leaves the size rows alone, so there is nothing to redraw.
    EXPECT_TRUE(wnd.Calls().empty());
}

TEST_F(WindowControl, ALockedWindowKeepsItsSizeAndAppliesTheRest) {
    control.InitNew();
    // Lock before filling, as the fill is what marks the size rows read-only.
    control.ToggleLock();
    Fill();
    EXPECT_TRUE(Row({"Placement", "Size", "Width"})->IsReadOnly());
    EXPECT_TRUE(Row({"Placement", "Size", "Height"})->IsReadOnly());
    // Setting the value directly gets past the read-only row, so this shows that ApplyProperties
    // heeds the lock as well. 20 is above the minimum, so only the lock can keep the width at 400.
    Row({"Placement", "Size", "Width"})->GetValue()->SetText("20");
    Row({"General", "Background Image"})->GetValue()->SetText(Picture("pic_5x3.png"));
    Row({"General", "Title"})->GetValue()->SetText("Harbour");
    Row({"General", "Background Color"})->GetValue()->SetColor(0x0000FF);
    control.ApplyProperties();
    EXPECT_EQ(control.GetWidth(), 400);
    EXPECT_EQ(control.GetHeight(), 300);
    EXPECT_EQ(canvas.backImage, Picture("pic_5x3.png"));
    EXPECT_EQ(canvas.backColor, 0x0000FFu);
    EXPECT_EQ(control.GetTitle(), "Harbour");
}

// With no picture size to take over, the window stays at 400 x 300 instead of shrinking to
// nothing.
TEST_F(WindowControl, APictureThatDoesNotLoadChangesNoSize) {
    control.InitNew();
    Fill();
    Row({"General", "Background Image"})->GetValue()->SetText(Picture("not_a_picture.jpg"));
    control.ApplyProperties();
    EXPECT_EQ(control.GetWidth(), 400);
    EXPECT_EQ(control.GetHeight(), 300);
}

TEST_F(WindowControl, ClearedRowsStoreTheirResetTexts) {
    control.InitNew();
    // Both paths start out different from their reset texts, so each check below needs a real
    // change.
    control.SetBackImage("\\tour\\back.jpg");
    control.SetHScrollbarImage("\\tour\\h.gif");
    Fill();
    CPropItem* backImage = Row({"General", "Background Image"});
    CPropItem* bar = Row({"General", "Horizontal Scroll Bar", "Bar Image"});
    backImage->ResetValue();
    bar->ResetValue();
    control.ApplyProperties();
    // The row shows a placeholder text for an empty path, but the path stored must be empty and
    // not that placeholder.
    EXPECT_EQ(control.GetBackImage(), "");
    EXPECT_EQ(control.GetHScrollbarImage(), Text(res::kStrDefaultImage));
}

TEST_F(WindowControl, AChangedBarIsPlacedAndStaysPlaced) {
    control.InitNew();
    Fill();
    // One changed part is enough: 100 instead of 270 marks the whole bar as placed.
    LoadingScreen().SetProgressBarY(100);
    LoadingScreen().SetWaitingColor(0x00FF00);
    LoadingScreen().SetWaitingImage("\\tour\\wait.jpg");
    control.ApplyProperties();
    EXPECT_TRUE(control.IsProgressBarPlaced());
    EXPECT_EQ(control.GetProgressBarY(), 100);
    EXPECT_EQ(control.GetWaitingColor(), 0x00FF00u);
    EXPECT_EQ(control.GetWaitingImage(), "\\tour\\wait.jpg");

    // Back to the default layout by hand: still placed, so the bar no longer follows the size.
    Fill();
    // Editing raises the flag without comparing against the default, unlike UpdateProgressBarFlag,
    // so typing 270 again does not clear it.
    LoadingScreen().SetProgressBarY(270);
    control.ApplyProperties();
    EXPECT_TRUE(control.IsProgressBarPlaced());
    window.width = 800;
    Fill();
    // A bar that still followed the window would be at 800 / 5 = 160.
    EXPECT_EQ(control.GetProgressBarX(), 80);
}

TEST_F(WindowControl, AppliesNothingWhileAnotherFigureIsShown) {
    control.InitNew();
    Fill();
    Row({"General", "Title"})->GetValue()->SetText("Harbour");
    // Takes the control off the property window, so the title typed above must not reach it.
    wnd.ClearItems();
    control.ApplyProperties();
    EXPECT_EQ(control.GetTitle(), Text(res::kStrWindowTitleDefault));
}

TEST_F(WindowControl, ExportsTheDefaults) {
    // The export is compared as a whole text, so a change to a default, an element name or the
    // order of elements shows up here.
    control.InitNew();
    EXPECT_EQ(modeltest::ExportText(control, "\\tour\\a.sk"),
              modeltest::SkinFixture("window_default.xml"));
}

// In the order the readers call them.
TEST_F(WindowControl, SettersThenExportGiveBackTheStoredElement) {
    control.InitNew();
    // The colour's three bytes all differ, so a swapped red and blue would show in the exported
    // text.
    control.SetBackColor(0x030201);
    control.SetTitle("Harbour");
    control.SetWidth(640);
    control.SetHeight(0);
    control.SetBackImage("\\tour\\back.jpg");
    control.SetHScrollbarColor(0x1E140A);
    control.SetHScrollbarImage("\\tour\\h.gif");
    control.SetHScrollbarMOImage("\\tour\\hmo.gif");
    control.SetHScrollbarMDImage("\\tour\\hmd.gif");
    control.SetVScrollbarColor(0x3C3228);
    control.SetVScrollbarImage("\\tour\\v.gif");
    control.SetVScrollbarMOImage("\\tour\\vmo.gif");
    control.SetVScrollbarMDImage("\\tour\\vmd.gif");
    control.SetWaitingColor(0xFF8000);
    control.SetProgressBarX(-5);
    control.SetProgressBarY(7);
    control.SetProgressBarWidth(300);
    control.SetProgressBarHeight(12);
    control.SetWaitingImage("\\tour\\wait.jpg");
    // Comes after the four bar setters, because it judges the finished bar; -5, 7, 300, 12 is not
    // the default and counts as placed.
    control.UpdateProgressBarFlag();
    control.LoadPicture();
    EXPECT_EQ(modeltest::ExportText(control), modeltest::SkinFixture("window_loaded.xml"));
}

}  // namespace
