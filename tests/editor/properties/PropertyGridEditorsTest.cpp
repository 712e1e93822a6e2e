// The property grid's value editors, its Delete key, its label tip and its paint without a
// window: a fake host with a virtual clock, recording value editors and scripted modal services
// over a project of three scenes (two of them named alike).
#include "editor/properties/CPropertyGrid.h"
#include "editor/properties/CPropertyWndCore.h"
#include "editor/properties/ReadOnlyEditRule.h"
#include "model/property/CPropItem.h"
#include "model/property/CPropValue.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "project/CScene.h"
#include "resources/ResourceIds.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/editor/support/GridFakes.h"
#include "tests/model/support/TestBundle.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using editortest::EditorHarness;
using editortest::FakeGridHost;
using editortest::RecordingValueEditors;
using editortest::TestFigure;

// The ids are keys of the string table below and share it with the res:: ids, so a value equal to
// one of those would cost the table an entry. AddRow uses kShort unless told otherwise; kLong is
// there for a label that cannot fit a column of 100.
enum Label : unsigned { kShort = 1, kLong, kOther };

// The filter text ends in a blank on purpose: the grid appends the extension to it, and the web
// page test expects "Web Pages (.htm)". Trimming the blank would break that title.
std::map<unsigned, std::string> Strings() {
    return {{kShort, "Size"},
            {kLong, "A label much wider than its column"},
            {kOther, "Other"},
            {res::kStrEmptyValue, "(None)"},
            {res::kStrDefaultImage, "(Default)"},
            {res::kStrWebPageFileTitle, "Choose a Web Page"},
            {res::kStrWebPageFilesFilter, "Web Pages "},
            {res::kStrOutOfMemoryCaption, "Brimvale"},
            {res::kStrOutOfMemoryText, "Out of memory."}};
}

// Counts the read-backs of its rows.
class CountingFigure : public TestFigure {
public:
    CountingFigure() : TestFigure("figure", nullptr) {}
    // Only counts and reads nothing back, so these tests look at the row and its value directly.
    // TitledFigure further down is the figure that really copies a row's text.
    void ApplyProperties() override { ++applies; }
    int applies = 0;
};

// Project, settings, boxes and the drawing objects come from EditorHarness, a base class, and so
// exist before the members here are built. The fixture owns the rows while the grid holds plain
// pointers to them. Two scenes are both called "Hall" with different paths, which lets a test tell
// a lookup by path from a lookup by name.
class GridEditors : public ::testing::Test, public EditorHarness {
protected:
    GridEditors() {
        AddScene("\\a.jpg", "Hall", 0);
        AddScene("\\b.jpg", "Garden", 2);
        AddScene("\\c.jpg", "Hall", 1);
        grid.SetEditor(&valueEditor);
        grid.SetHost(&host);
        grid.SetClientWidth(200);  // columns of 100; the button area from x 185
        valueEditor.SetSurface(&figure);
        valueEditor.SetDrawing(&drawing);
        valueEditor.SetCanvas(&canvas);
        valueEditor.SetWindow(&window);
    }

    void AddScene(const std::string& path, const std::string& name, int kind) {
        auto scene = std::make_unique<CScene>();
        scene->SetImagePath(path);
        scene->SetName(name);
        scene->SetKind(kind);
        project.GetScenes().push_back(std::move(scene));
    }

    // The item is owned by rows, and the grid gets only its address. The returned reference
    // survives further AddRow calls, because the item lives on the heap and only the pointers move
    // when the vector grows; it ends with rows.clear().
    CPropItem& AddRow(int editorCode, const std::string& text,
                      CPropItem::ReadOnly readOnly = CPropItem::ReadOnly::No,
                      unsigned label = kShort) {
        rows.push_back(std::make_unique<CPropTextItem>(
            label, std::make_unique<CStringPropValue>(text, editorCode), CPropItem::kDisplayText,
            CPropItem::kEditButton, readOnly));
        grid.GetRows().push_back(rows.back().get());
        return *rows.back();
    }

    // A point 10 pixels below the row's upper edge, assuming an unscrolled grid: row 0 gives 10,
    // row 1 gives kRowHeight + 10.
    static int RowY(int row) { return row * CPropertyGrid::kRowHeight + 10; }
    // With a client width of 200 the button area runs from 185, so x 195 hits the button and not
    // the value text.
    void ClickButton(int row) { grid.OnLButtonDown(195, RowY(row)); }

    // Runs while valueEditor is being initialised and hands out the address of editors. That
    // address stays good when a test assigns a fresh RecordingValueEditors, since the assignment
    // replaces the content and not the object.
    CPageContext ValueContext() {
        CPageContext context = Context();
        context.SetValueEditors(&editors);
        return context;
    }

    modeltest::ScopedLibrary library{modeltest::MakeLibrary(Strings(), {})};
    platform::ui::ScopedModalServices installed{boxes};
    // Must stay declared above valueEditor, whose initialiser calls ValueContext() and passes on a
    // pointer to this member.
    RecordingValueEditors editors;
    CDrawingEditor valueEditor{ValueContext()};
    CountingFigure figure;
    FakeGridHost host;
    CPropertyGrid grid;
    std::vector<std::unique_ptr<CPropItem>> rows;
};

// One editor opened from a row's button: how the row starts, what the dialog answers, and what
// the row holds afterwards.
struct EditorCase {
    const char* name;
    int editorCode;
    // Runs in both passes, before the click, and may change the row's text as well as its value.
    std::function<void(CPropItem&)> prepare;
    // Runs only in the OK pass. Without it the editor finds no queued answer, which plays the part
    // of Cancel.
    std::function<void(RecordingValueEditors&)> answer;
    std::string text;  // the row's text afterwards
    // Runs only in the OK pass, after the text was compared; it sees both the request the editor
    // got and the value it left.
    std::function<void(const RecordingValueEditors&, const CPropValue&)> check;
};

// Each case runs twice on a new row, first cancelled and then answered. Both passes must open
// exactly one editor and apply once; only the second may change the row's text.
TEST_F(GridEditors, EachValueEditorOpensWithTheRowsFieldsAndWritesTheAnswerBack) {
    const std::vector<EditorCase> cases = {
        {"loading screen", CPropValue::kEditorLoadingScreen,
         [](CPropItem& row) {
             CPropValue& v = *row.GetValue();
             v.SetWaitingImage("\\wait.gif");
             v.SetWaitingColor(0x0000FF);
             v.SetProgressBarX(5), v.SetProgressBarY(6), v.SetProgressBarWidth(70),
                 v.SetProgressBarHeight(8);
         },
         [](RecordingValueEditors& e) {
             // All six answers differ from the prepared fields, so one that is swapped or not
             // written back shows up. The row's text is expected to stay "screen", because this
             // editor changes only the value's fields.
             e.loadingScreenAnswers.push_back(
                 LoadingScreenFields{"(Default)", 0x00FF00, 1, 2, 3, 4});
         },
         "screen",
         [](const RecordingValueEditors& e, const CPropValue& v) {
             EXPECT_EQ(e.loadingScreens.at(0),
                       (LoadingScreenFields{"\\wait.gif", 0x0000FF, 5, 6, 70, 8}));
             EXPECT_EQ((LoadingScreenFields{v.GetWaitingImage(), v.GetWaitingColor(),
                                            v.GetProgressBarX(), v.GetProgressBarY(),
                                            v.GetProgressBarWidth(), v.GetProgressBarHeight()}),
                       (LoadingScreenFields{"(Default)", 0x00FF00, 1, 2, 3, 4}));
         }},
        {"action to a scene", CPropValue::kEditorAction,
         [](CPropItem& row) {
             row.GetValue()->SetActionKind(2);
             row.GetValue()->SetHref("http://old");
             row.GetValue()->SetTargetKind(3);
         },
         [](RecordingValueEditors& e) {
             // The answer carries a path, yet the row must read "Garden": the text is the name of
             // the scene found under "\\b.jpg". The old link and target travel through unchanged.
             e.actionAnswers.push_back(ActionFields{1, "\\b.jpg", "http://old", 3});
         },
         "Garden",
         [](const RecordingValueEditors& e, const CPropValue& v) {
             // The path is empty although the row was created with the text "screen": the value
             // keeps its text and its string apart, and the action editor is given the string.
             EXPECT_EQ(e.actions.at(0), (ActionFields{2, "", "http://old", 3}));
             EXPECT_EQ(
                 (ActionFields{v.GetActionKind(), v.GetString(), v.GetHref(), v.GetTargetKind()}),
                 (ActionFields{1, "\\b.jpg", "http://old", 3}));
         }},
        {"action to a web page", CPropValue::kEditorAction, [](CPropItem&) {},
         [](RecordingValueEditors& e) {
             // With kind 2 and no scene path the row shows the link itself, where the case before
             // showed a scene name.
             e.actionAnswers.push_back(ActionFields{2, "", "http://new", 1});
         },
         "http://new",
         [](const RecordingValueEditors&, const CPropValue& v) {
             EXPECT_EQ(v.GetTargetKind(), 1);
         }},
        {"any scene", CPropValue::kEditorScene,
         [](CPropItem& row) { row.GetValue()->SetString("\\a.jpg"); },
         [](RecordingValueEditors& e) { e.sceneAnswers.push_back("\\b.jpg"); }, "Garden",
         [](const RecordingValueEditors& e, const CPropValue& v) {
             EXPECT_EQ(e.scenePicks.at(0).path, "\\a.jpg");
             EXPECT_EQ(e.scenePicks.at(0).list, SceneListKind::All);
             EXPECT_EQ(v.GetString(), "\\b.jpg");
         }},
        {"no scene gives the row's clear text", CPropValue::kEditorScene,
         [](CPropItem& row) { row.SetResetKind(CPropItem::kResetDefaultImage); },
         [](RecordingValueEditors& e) { e.sceneAnswers.push_back(""); }, "(Default)",
         [](const RecordingValueEditors&, const CPropValue& v) { EXPECT_EQ(v.GetString(), ""); }},
        {"a panorama", CPropValue::kEditorSceneOrNone, [](CPropItem&) {},
         [](RecordingValueEditors& e) { e.sceneAnswers.push_back("\\c.jpg"); }, "Hall",
         [](const RecordingValueEditors& e, const CPropValue&) {
             // The same kind of scene answer as above, but the editor code must narrow the list
             // offered. The picked "\\c.jpg" then appears under its name, "Hall".
             EXPECT_EQ(e.scenePicks.at(0).list, SceneListKind::PanoramasOnly);
         }},
        {"no panorama gives the default text", CPropValue::kEditorSceneOrNone, [](CPropItem&) {},
         [](RecordingValueEditors& e) { e.sceneAnswers.push_back(""); }, "(None)",
         [](const RecordingValueEditors&, const CPropValue&) {}},
        {"a view", CPropValue::kEditorView,
         [](CPropItem& row) {
             CPropValue& v = *row.GetValue();
             v.SetText("abc");
             v.SetMarkerImage("\\compass.gif");
             v.SetMarkerX(30), v.SetMarkerY(40), v.SetAngle(90);
             v.SetString("\\a.jpg");
         },
         [](RecordingValueEditors& e) {
             // Both numbers lose their fraction toward zero: -45.7 becomes the text "-45", where
             // rounding or flooring would give "-46", and 359.9 becomes the angle 359, not 360.
             e.viewAnswers.push_back(ViewChoice{-45.7, 359.9f});
         },
         "-45",
         [](const RecordingValueEditors& e, const CPropValue& v) {
             const ViewRequest& opened = e.views.at(0);
             EXPECT_EQ(opened.pan, 0) << "a text that is no number opens at pan 0";
             EXPECT_EQ(opened.compassImage, "\\compass.gif");
             EXPECT_EQ(opened.mapLeft, 30);
             EXPECT_EQ(opened.mapTop, 40);
             EXPECT_EQ(opened.angle, 90.0f);
             EXPECT_EQ(opened.scenePath, "\\a.jpg");
             EXPECT_EQ(v.GetAngle(), 359);
         }},
    };
    for (const EditorCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(ok ? "OK" : "Cancel");
            // The grid's pointers go first, then the items they point to, so the grid is never
            // left with rows that were already destroyed.
            grid.GetRows().clear();
            rows.clear();
            editors = RecordingValueEditors();
            figure.applies = 0;
            CPropItem& row = AddRow(c.editorCode, "screen");
            c.prepare(row);
            // Taken after prepare, since the view case replaces "screen" with "abc" there.
            const std::string before = row.GetText();
            if (ok) c.answer(editors);
            ClickButton(0);
            EXPECT_EQ(editors.Calls(), 1);
            EXPECT_EQ(figure.applies, 1) << "the editor applies after OK and Cancel alike";
            if (!ok) {
                EXPECT_EQ(row.GetText(), before);
                continue;
            }
            EXPECT_EQ(row.GetText(), c.text);
            c.check(editors, *row.GetValue());
        }
    }
}

// A search by the name "Hall" would meet "\\a.jpg" first, as that scene was added first. Expecting
// "\\c.jpg" proves that the path from the answer is kept and the name serves only for display.
TEST_F(GridEditors, TwoScenesNamedAlikeStayApartByTheirPaths) {
    CPropItem& row = AddRow(CPropValue::kEditorAction, "");
    editors.actionAnswers.push_back(ActionFields{0, "\\c.jpg", "", 0});
    ClickButton(0);
    EXPECT_EQ(row.GetValue()->GetString(), "\\c.jpg");
    EXPECT_EQ(row.GetText(), "Hall");
}

// Sizes stay in tenths of a point all the way: 95 is 9.5 pt, and a detour through whole points
// would turn it into 90 or 100.
TEST_F(GridEditors, TheFontDialogOpensInTenthsAndItsChoiceBecomesTheDefaultFont) {
    CPropItem& row = AddRow(CPropValue::kEditorFont, "");
    CFontInfo font;
    font.SetName("Arial");
    font.SetSize(95);
    font.SetBold(true);
    font.SetUnderline(true);
    row.GetValue()->SetFont(font);

    // An empty optional is the dialog's Cancel. The font must stay as it was, yet the figure is
    // still applied once.
    boxes.QueueFontAnswer(std::nullopt);
    ClickButton(0);
    ASSERT_EQ(boxes.FontDialogs().size(), 1u);
    const platform::ui::FontChoice opened = boxes.FontDialogs().front();
    EXPECT_EQ(opened.faceName, "Arial");
    EXPECT_EQ(opened.sizeTenths, 95);
    EXPECT_TRUE(opened.bold);
    // The row's font is underlined, but the dialog is not told so.
    EXPECT_FALSE(opened.underline);
    EXPECT_EQ(row.GetValue()->GetFont().GetSize(), 95);
    EXPECT_EQ(figure.applies, 1);

    platform::ui::FontChoice unchanged = opened;
    // Underline is switched on in the answer to show that it is ignored: after OK the row's font
    // has none, although it started with one. Size, face and bold do reach the default font in the
    // settings.
    unchanged.underline = true;
    boxes.QueueFontAnswer(unchanged);
    ClickButton(0);
    EXPECT_EQ(row.GetValue()->GetFont().GetSize(), 95) << "an unchanged OK keeps 9.5 pt";
    EXPECT_FALSE(row.GetValue()->GetFont().IsUnderline());
    EXPECT_EQ(settings.GetDefaultFont().GetSize(), 95);
    EXPECT_EQ(settings.GetDefaultFont().GetFaceName(), "Arial");
    EXPECT_TRUE(settings.GetDefaultFont().IsBold());
}

TEST_F(GridEditors, AWebPageRowOpensTheHtmlDialogWithoutAStartFolder) {
    // A folder is set so that the empty initialFolder below means something: the web page dialog
    // must not pick up the image folder.
    settings.SetImageFolder("\\pictures\\x.jpg");
    CPropItem& row = AddRow(CPropValue::kEditorWebPageFile, "");
    boxes.QueueFileDialogAnswer(std::vector<std::string>{"\\site\\index.html"});
    ClickButton(0);
    ASSERT_EQ(boxes.FileDialogs().size(), 1u);
    const platform::ui::FileDialogRequest request = boxes.FileDialogs().front();
    EXPECT_EQ(request.title, "Choose a Web Page");
    ASSERT_EQ(request.filters.size(), 1u);
    EXPECT_EQ(request.filters.front().first, "Web Pages (.htm)");
    // The pattern takes both extensions, while the title shown to the user names only .htm.
    EXPECT_EQ(request.filters.front().second, "*.htm;*.html");
    EXPECT_EQ(request.initialFolder, "");
    EXPECT_EQ(row.GetText(), "\\site\\index.html");
}

TEST_F(GridEditors, OnReadOnlyRowsPicturesAndViewsOpenNothingAndTheOthersTheirEditor) {
    struct Case {
        int editorCode;
        int calls;  // value editors opened
        int fileDialogs;
    };
    // No answers are queued in this test, so each editor that opens is cancelled; what counts is
    // whether it opened at all.
    const CPropItem::ReadOnly ro = CPropItem::ReadOnly::Yes;
    for (const Case& c :
         {Case{CPropValue::kEditorPictureFile, 0, 0}, Case{CPropValue::kEditorView, 0, 0},
          Case{CPropValue::kEditorAction, 1, 0}, Case{CPropValue::kEditorScene, 1, 0},
          Case{CPropValue::kEditorSceneOrNone, 1, 0}, Case{CPropValue::kEditorLoadingScreen, 1, 0},
          Case{CPropValue::kEditorSoundFile, 0, 1}}) {
        SCOPED_TRACE(c.editorCode);
        grid.GetRows().clear();
        editors = RecordingValueEditors();
        // The record of file dialogs grows across the cases, unlike editors, which is replaced
        // each time. Hence the difference is compared, not the total.
        const std::size_t filesBefore = boxes.FileDialogs().size();
        AddRow(c.editorCode, "x", ro);
        ClickButton(0);
        EXPECT_EQ(editors.Calls(), c.calls);
        EXPECT_EQ(boxes.FileDialogs().size() - filesBefore,
                  static_cast<std::size_t>(c.fileDialogs));
    }
}

TEST_F(GridEditors, DeleteResetsAnEditorRowToItsClearTextUnlessItHoldsNothing) {
    struct Case {
        const char* text;
        int resetKind;
        std::string cleared;  // what the box shows afterwards; empty for nothing done
    };
    for (const Case& c : {Case{"(None)", CPropItem::kResetEmpty, ""},
                          Case{"(Default)", CPropItem::kResetDefaultImage, ""},
                          Case{"Hall", CPropItem::kResetEmpty, ""},
                          Case{"Hall", CPropItem::kResetDefaultImage, "(Default)"},
                          Case{"Hall", CPropItem::kResetDefaultText, "(None)"}}) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.resetKind));
        grid.GetRows().clear();
        figure.applies = 0;
        CPropItem& row = AddRow(CPropValue::kEditorAction, c.text);
        row.SetResetKind(c.resetKind);
        CPropValue& value = *row.GetValue();
        // All four fields start with something in them, so a reset that forgets one is caught
        // below.
        value.SetString("\\a.jpg");
        value.SetActionKind(2);
        value.SetHref("http://x");
        value.SetTargetKind(3);
        // x 60 lies in the label column, so the click selects the row without pressing its button.
        grid.OnLButtonDown(60, RowY(0));  // selects the row
        // The box's own rule first, as the read-only box applies it, then the grid's.
        const bool clears = shell::DeleteClearsValue(true, c.text, "(None)", "(Default)");
        const std::string shown = clears ? grid.ClearSelectedValue() : std::string();
        EXPECT_EQ(shown, c.cleared);
        // An empty result alone is ambiguous: "Hall" with kResetEmpty is really reset and applied
        // once, yet also shows "". This flag separates it from rows left alone, and a row reading
        // "(None)" counts as left alone whichever of the two rules stops it.
        const bool reset = clears && std::string(c.text) != "(None)";
        EXPECT_EQ(figure.applies, reset ? 1 : 0);
        if (!reset) {
            EXPECT_EQ(row.GetText(), c.text);
            EXPECT_EQ(value.GetHref(), "http://x");
            continue;
        }
        EXPECT_EQ(row.GetText(), c.cleared);
        EXPECT_EQ(value.GetString(), "");
        EXPECT_EQ(value.GetActionKind(), 0);
        EXPECT_EQ(value.GetHref(), "");
        EXPECT_EQ(value.GetTargetKind(), 0);
    }
}

TEST_F(GridEditors, DeleteWithoutASelectedEditorRowResetsNothing) {
    AddRow(CPropValue::kEditorAction, "Hall");
    // The row exists but was not clicked, so there is no selection to clear.
    EXPECT_EQ(grid.ClearSelectedValue(), "");
    rows.push_back(std::make_unique<CPropTextItem>(kOther, std::make_unique<CStringPropValue>("t"),
                                                   CPropItem::kDisplayText, CPropItem::kEditBox));
    // With this reset kind a button row would become "(None)". The row keeps "t" because it has an
    // edit box and no value editor, not because it lacks something to reset to.
    rows.back()->SetResetKind(CPropItem::kResetDefaultText);
    grid.GetRows().push_back(rows.back().get());
    grid.OnLButtonDown(60, RowY(1));
    EXPECT_EQ(grid.ClearSelectedValue(), "");
    EXPECT_EQ(rows.back()->GetText(), "t");
    EXPECT_EQ(figure.applies, 0);
}

// Pixels of the colour in the label cell of the row.
int TipPixels(const platform::gfx::Bitmap& frame, int row) {
    int count = 0;
    // The band is half open, so the first line of the next row is not counted. The count works
    // only as long as the rows themselves are not painted in the tip's colour.
    for (int y = row * CPropertyGrid::kRowHeight; y < (row + 1) * CPropertyGrid::kRowHeight; ++y)
        for (int x = CPropertyGrid::kLeftMargin; x < CPropertyGrid::kLeftMargin + 100; ++x)
            count += frame.GetPixel(x, y) == CPropertyGrid::kTipBackColor;
    return count;
}

// The label tip over a painted frame: a long label on row 0, a short one on row 1.
class GridTip : public GridEditors {
protected:
    // The base constructor has already set host and width, so this paint gives each tip test a
    // finished frame to start from.
    GridTip() {
        AddRow(CPropValue::kEditorAction, "", CPropItem::ReadOnly::No, kLong);
        AddRow(CPropValue::kEditorAction, "", CPropItem::ReadOnly::No, kShort);
        grid.Paint({200, 60});
    }
    // Tests for a frame before dereferencing it, and asks for more than 50 pixels so that a few
    // stray ones do not pass for a tip.
    bool TipShown() const { return host.presented && TipPixels(*host.presented, 0) > 50; }
};

TEST_F(GridTip, AWideLabelShowsAfter500MsInTheTipColourAndANarrowOneNever) {
    grid.OnMouseMove(40, RowY(0));
    // The two steps pin the limit exactly: nothing at 499 ms, the tip at 500.
    host.Advance(grid, 499);
    EXPECT_FALSE(host.presented);
    host.Advance(grid, 1);
    EXPECT_TRUE(TipShown());
    EXPECT_TRUE(host.timers.empty()) << "the timer stops when it fired";

    // Drops the first tip's frame, which would otherwise be taken for a tip on row 1.
    host.presented.reset();
    grid.OnMouseMove(40, RowY(1));
    host.Advance(grid, 1000);
    EXPECT_FALSE(host.presented) << "a label that fits shows no tip";
}

TEST_F(GridTip, TheSameRowIsNotArmedAgainUntilAnotherRowWasEntered) {
    grid.OnMouseMove(40, RowY(0));
    host.Advance(grid, 500);
    ASSERT_TRUE(TipShown());
    host.presented.reset();
    // None of these three moves enters another row's label, so row 0 stays remembered, even across
    // the value column, and no new timer may lead to a tip.
    grid.OnMouseMove(41, RowY(0));
    grid.OnMouseMove(150, RowY(0));  // the value column
    grid.OnMouseMove(40, RowY(0));
    host.Advance(grid, 1000);
    EXPECT_FALSE(host.presented);
    // Touching row 1 makes the grid forget row 0, so the return arms the timer afresh and the full
    // 500 ms are needed again.
    grid.OnMouseMove(40, RowY(1));
    grid.OnMouseMove(40, RowY(0));
    host.Advance(grid, 500);
    EXPECT_TRUE(TipShown());
}

TEST_F(GridTip, LeavingTheLabelColumnStopsTheTipAndTheRepaintRemovesIt) {
    grid.OnMouseMove(40, RowY(0));
    host.Advance(grid, 200);
    const int repaints = host.repaints;
    grid.OnMouseMove(150, RowY(0));
    EXPECT_TRUE(host.timers.empty());
    EXPECT_GT(host.repaints, repaints);
    host.Advance(grid, 1000);
    EXPECT_FALSE(host.presented);

    // The detour over row 1 is needed: going straight back to row 0 would not arm the tip, as the
    // test before shows.
    grid.OnMouseMove(40, RowY(1));
    grid.OnMouseMove(40, RowY(0));
    host.Advance(grid, 500);
    ASSERT_TRUE(TipShown());
    const std::optional<platform::gfx::Bitmap> frame = grid.Paint({200, 60});
    ASSERT_TRUE(frame);
    EXPECT_EQ(TipPixels(*frame, 0), 0) << "the next repaint shows the rows without the tip";
}

// Two failures in a row give one box; the paint that succeeds between them and the third failure
// allows the second box.
TEST_F(GridEditors, TheOutOfMemoryBoxShowsOnceUntilAPaintSucceeds) {
    host.failFrames = true;
    EXPECT_FALSE(grid.Paint({200, 60}));
    EXPECT_FALSE(grid.Paint({200, 60}));
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    host.failFrames = false;
    EXPECT_TRUE(grid.Paint({200, 60}));
    host.failFrames = true;
    EXPECT_FALSE(grid.Paint({200, 60}));
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes().back().text, "Out of memory.");
}

// Two figures that fill one properties window with a Title row each.
class TitledFigure : public TestFigure {
public:
    TitledFigure(std::string name, CPropertyWndCore& wnd, std::string title)
        : TestFigure(std::move(name), nullptr),
          m_wnd(wnd),
          title(std::move(title)) {}
    // The title is read after ClearItems, so an edit committed into this figure by then ends up in
    // the new row. EndUpdate receives the figure, which ties the rows to it.
    void FillProperties() override {
        m_wnd.ClearItems();
        m_row = new CPropTextItem(kShort, std::make_unique<CStringPropValue>(title),
                                  CPropItem::kDisplayText, CPropItem::kEditBox);
        m_wnd.AddItem(std::unique_ptr<CPropItem>(m_row));
        m_wnd.EndUpdate(*this);
    }
    void ApplyProperties() override {
        ++applies;
        // Needs the row to be alive, so an open box has to be committed before the window drops
        // its items. Before the first fill there is no row and the title stays.
        if (m_row) title = m_row->GetText();
    }

private:
    CPropertyWndCore& m_wnd;
    // Not owned: the window takes the item in AddItem, and this pointer is good only until the
    // items are cleared.
    CPropItem* m_row = nullptr;

public:
    std::string title;
    int applies = 0;
};

TEST_F(GridEditors, AnOpenBoxIsCommittedIntoTheShownFigureBeforeAnotherRefillsTheRows) {
    CPropertyWndCore wnd;
    wnd.SetGridEditor(&valueEditor);
    wnd.GetGrid().SetHost(&host);
    wnd.GetGrid().SetClientWidth(200);
    TitledFigure first("first", wnd, "One");
    TitledFigure second("second", wnd, "Two");
    first.FillProperties();
    // x 150 is in the value column, left of the button area, and the row is an edit box row, so
    // the click opens the box.
    wnd.GetGrid().OnLButtonDown(150, RowY(0));
    ASSERT_TRUE(host.editShown);
    host.editText = "Typed";
    // A click on the other figure: the editor's selection moves first, then it fills.
    valueEditor.SetSurface(&second);
    // The surface is already the second figure when the commit happens. The typed text must
    // therefore go to the figure that filled the rows, not to the one now selected, or "Typed"
    // would land in the wrong title.
    second.FillProperties();
    EXPECT_EQ(first.title, "Typed");
    EXPECT_EQ(first.applies, 1);
    EXPECT_EQ(second.title, "Two");
    EXPECT_EQ(second.applies, 0);
    EXPECT_EQ(wnd.GetGrid().GetEditingRow(), -1);
    EXPECT_EQ(wnd.GetGrid().GetRows().front()->GetText(), "Two");
}

TEST_F(GridEditors, BothViewButtonsCommitAnOpenBoxBeforeTheyRefillTheRows) {
    CPropertyWndCore wnd;
    wnd.SetGridEditor(&valueEditor);
    wnd.GetGrid().SetHost(&host);
    wnd.GetGrid().SetClientWidth(200);
    TitledFigure titled("titled", wnd, "One");
    valueEditor.SetSurface(&titled);
    titled.FillProperties();
    const std::vector<std::pair<std::string, std::function<void()>>> buttons = {
        {"Alphabetical", [&] { wnd.OnAlphabetical(); }},
        {"Categorized", [&] { wnd.OnCategorized(); }},
    };
    for (const auto& [name, press] : buttons) {
        SCOPED_TRACE(name);
        titled.applies = 0;
        // Each pass reopens the box on the row that the previous press refilled. The typed text is
        // the button's name, so it differs from the title before it: "One", then "Alphabetical",
        // then "Categorized".
        wnd.GetGrid().OnLButtonDown(150, RowY(0));
        ASSERT_TRUE(host.editShown);
        host.editText = name;
        // Refilling first would build the row from the old title and lose the typed text; the
        // checks on title and row text below would both notice.
        press();
        EXPECT_EQ(titled.title, name);
        EXPECT_EQ(titled.applies, 1);
        EXPECT_EQ(wnd.GetGrid().GetEditingRow(), -1);
        ASSERT_FALSE(wnd.GetGrid().GetRows().empty());
        EXPECT_EQ(wnd.GetGrid().GetRows().front()->GetText(), name) << "the refilled row";
    }
}

}  // namespace
