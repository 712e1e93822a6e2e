// The canvas dialog's rules without its window: fit scale, the two layouts, scroll ranges, the
// shared scroll arithmetic, and the figures rescaled between the layouts.
#include "editor/framework/CBackgroundElement.h"
#include "editor/framework/CCanvas.h"
#include "editor/framework/CCanvasDlgCore.h"
#include "editor/framework/CCanvasWnd.h"
#include "editor/framework/CanvasLayout.h"
#include "editor/framework/ScrollFunctions.h"
#include "editor/properties/CPropertyWndCore.h"
#include "model/COlePicture.h"
#include "model/property/CPropItem.h"
#include "platform/fs/Path.h"
#include "project/CScene.h"
#include "resources/ResourceIds.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/model/support/TestBundle.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

using platform::gfx::Rect;
using platform::gfx::Size;

// The rectangles hold edges in dialog coordinates. An empty optional means that the layout gives
// no value, so the window and the scroll ranges stay as they are; that is not the same as a range
// of 0, which switches scrolling off.
struct LayoutCase {
    const char* name;
    Size dialog;
    Size picture;
    float scale;
    std::optional<Rect> fitted;
    std::optional<Rect> actual;
    std::optional<Size> actualRanges;
};

class CanvasLayoutRules : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CanvasLayoutRules, PlaceTheCanvasWindow) {
    const LayoutCase& c = GetParam();
    // An exact comparison of floats works here because the expected scales 0.125, 0.25, 0.5 and 1
    // are powers of two.
    EXPECT_EQ(canvaslayout::FitScale(c.dialog, c.picture), c.scale);
    const canvaslayout::Layout fitted = canvaslayout::FitToWindow(c.dialog, c.picture);
    EXPECT_EQ(fitted.window, c.fitted);
    EXPECT_EQ(fitted.scrollRange, (Size{0, 0})) << "the fitted layout never scrolls";
    const canvaslayout::Layout actual = canvaslayout::ActualSize(c.dialog, c.picture);
    EXPECT_EQ(actual.window, c.actual);
    EXPECT_EQ(actual.scrollRange, c.actualRanges);
}

// The smaller ratio decides the fit: for large_picture 500 / 4000 = 0.125 beats 400 / 2000 = 0.2,
// so the picture is 250 high and starts at (400 - 250) / 2 = 75. At actual size a scroll range is
// the picture plus 20 less the dialog, and not below 0: 4000 + 20 - 500 = 3520, while 300 + 20 -
// 500 gives 0. A dialog side of 0 would make the scale 0, so 1 is used instead.
INSTANTIATE_TEST_SUITE_P(Table, CanvasLayoutRules,
                         ::testing::Values(LayoutCase{"large_picture",
                                                      {500, 400},
                                                      {4000, 2000},
                                                      0.125f,
                                                      Rect{0, 75, 500, 325},
                                                      Rect{0, 0, 4000, 2000},
                                                      Size{3520, 1620}},
                                           LayoutCase{"small_picture_is_not_enlarged",
                                                      {500, 400},
                                                      {300, 200},
                                                      1.0f,
                                                      Rect{100, 100, 400, 300},
                                                      Rect{100, 100, 400, 300},
                                                      Size{0, 0}},
                                           LayoutCase{"equal_ratios",
                                                      {400, 200},
                                                      {800, 400},
                                                      0.5f,
                                                      Rect{0, 0, 400, 200},
                                                      Rect{0, 0, 800, 400},
                                                      Size{420, 220}},
                                           LayoutCase{"tall_picture",
                                                      {500, 400},
                                                      {400, 1600},
                                                      0.25f,
                                                      Rect{200, 0, 300, 400},
                                                      Rect{50, 0, 450, 1600},
                                                      Size{0, 1220}},
                                           LayoutCase{"unloadable_picture_moves_nothing",
                                                      {500, 400},
                                                      {0, 0},
                                                      1.0f,
                                                      std::nullopt,
                                                      std::nullopt,
                                                      std::nullopt},
                                           LayoutCase{"zero_dialog_gives_scale_one",
                                                      {0, 0},
                                                      {4000, 2000},
                                                      1.0f,
                                                      Rect{0, 0, 4000, 2000},
                                                      Rect{0, 0, 4000, 2000},
                                                      Size{4020, 2020}},
                                           LayoutCase{"zero_dialog_height_gives_scale_one",
                                                      {500, 0},
                                                      {4000, 2000},
                                                      1.0f,
                                                      Rect{0, 0, 4000, 2000},
                                                      Rect{0, 0, 4000, 2000},
                                                      Size{3520, 2020}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScrollCase {
    const char* name;
    int code;
    int thumb;
    int step;
    int position;
    int maximum;
    int newPosition;
    // The old position less the new one, which is the distance the content moves: scrolling down
    // from 10 to 26 gives -16. It counts the distance really covered, so a line up from 3 gives 3
    // and not the step of 8.
    int returned;
};

class ScrollRule : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollRule, MovesThePositionAndReportsTheOffset) {
    const ScrollCase& c = GetParam();
    // The functions change the position they are given, so each direction starts from its own
    // copy.
    int vertical = c.position;
    EXPECT_EQ(HandleVScroll(c.code, c.thumb, c.step, vertical, c.maximum), c.returned);
    EXPECT_EQ(vertical, c.newPosition);
    int horizontal = c.position;
    EXPECT_EQ(HandleHScroll(c.code, c.thumb, c.step, horizontal, c.maximum), c.returned);
    EXPECT_EQ(horizontal, c.newPosition);
}

// A page is two steps and a line is one: with step 8 a page goes from 10 to 26. An odd thumb
// position is rounded up to an even one, 7 to 8. With a maximum of 0 the position is put back from
// 10 to 0 but the result is 0, the one row where the result is not the old position less the new.
INSTANTIATE_TEST_SUITE_P(
    Table, ScrollRule,
    ::testing::Values(
        ScrollCase{"page_down", scroll::kPageDown, 0, 8, 10, 100, 26, -16},
        ScrollCase{"page_up", scroll::kPageUp, 0, 8, 30, 100, 14, 16},
        ScrollCase{"line_down", scroll::kLineDown, 0, 4, 10, 100, 14, -4},
        ScrollCase{"line_up_stops_at_zero", scroll::kLineUp, 0, 8, 3, 100, 0, 3},
        ScrollCase{"odd_thumb_rounds_up", scroll::kThumbTrack, 7, 8, 0, 100, 8, -8},
        ScrollCase{"even_thumb_position", scroll::kThumbPosition, 40, 8, 10, 100, 40, -30},
        ScrollCase{"page_down_stops_at_the_maximum", scroll::kPageDown, 0, 8, 95, 100, 100, -5},
        ScrollCase{"no_maximum_scrolls_nothing", scroll::kLineDown, 0, 8, 10, 0, 0, 0},
        ScrollCase{"other_code_changes_nothing", 8, 0, 8, 10, 100, 10, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct SkinScrollCase {
    const char* name;
    int skin, dialog, position;
    int range, newPosition, moved;
};

class SkinScrollRefit : public ::testing::TestWithParam<SkinScrollCase> {};

TEST_P(SkinScrollRefit, SetsRangeAndPosition) {
    const SkinScrollCase& c = GetParam();
    int position = c.position;
    // No row expects -7, so a function that forgot to set the range would fail.
    int range = -7;
    EXPECT_EQ(RefitSkinScroll(c.skin, c.dialog, position, range), c.moved);
    EXPECT_EQ(range, c.range);
    EXPECT_EQ(position, c.newPosition);
}

// Where there is a range it is the skin less the dialog plus 40: 510 - 500 + 40 = 50. A position
// beyond it lands one short of the range, 100 to 49, and the result is the 51 it moved back. A
// position inside it returns to 0, so 30 gives 30.
INSTANTIATE_TEST_SUITE_P(
    Table, SkinScrollRefit,
    ::testing::Values(SkinScrollCase{"small_window_no_range_height", 300, 400, 0, 0, 0, 0},
                      SkinScrollCase{"small_window_no_range_width", 400, 500, 0, 0, 0, 0},
                      SkinScrollCase{"large_window_width", 800, 500, 0, 340, 0, 0},
                      SkinScrollCase{"large_window_height", 600, 400, 0, 240, 0, 0},
                      SkinScrollCase{"beyond_a_shrunk_range", 510, 500, 100, 50, 49, 51},
                      SkinScrollCase{"inside_the_range_goes_home", 510, 500, 30, 50, 0, 30},
                      // A range gone to 0 puts a scrolled view at the origin, not a pixel off.
                      SkinScrollCase{"beyond_a_range_of_zero", 300, 400, 20, 0, 0, 20}),
    [](const auto& info) { return std::string(info.param.name); });

std::string Fixture(const std::string& name) {
    return platform::fs::FromNative(bvtest::FixturesDir() + "/" + name);
}

// Writes left, top, width and height for each figure in list order, unlike Rect, which holds
// edges. One string lets a test compare position, size and order at once.
std::string Rects(const CFigureList& list) {
    std::string text;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CFigure& f = *list.GetAt(i);
        text += "(" + std::to_string(f.GetLeft()) + "," + std::to_string(f.GetTop()) + "," +
                std::to_string(f.GetWidth()) + "," + std::to_string(f.GetHeight()) + ")";
    }
    return text;
}

// A 16 x 8 picture in a 2 x 1 dialog: fit scale 0.125, as 4000 x 2000 in 500 x 250.
class CanvasDialog : public ::testing::Test, public editortest::EditorHarness {
protected:
    void SetUp() override {
        dialog.SetDrawing(&drawing);
        dialog.SetDialogSize({2, 1});
        dialog.SetImagePath(Fixture("editor/pic_16x8.png"));
        AddFigure("a", 3, 5, 21, 11);
        AddFigure("b", 16, 8, 40, 80);
    }

    // The editor and the project come from the harness base class, so they are built before the
    // dialog and destroyed after it.
    CCanvasDlgCore dialog{editor, project};
};

// The figures as SetUp adds them. The first one does not divide evenly by 8, so scaling it down
// and up again would lose its coordinates and show in the comparison.
const char* const kPictureCoordinates = "(3,5,21,11)(16,8,40,80)";

TEST_F(CanvasDialog, FitThenActualSizeGivesBackTheExactPictureCoordinates) {
    EXPECT_EQ(editor.GetDrawing(), &drawing);
    EXPECT_EQ(dialog.GetPictureSize(), (Size{16, 8}));
    EXPECT_EQ(dialog.GetFitScale(), 0.125f);
    dialog.FitToWindow();
    EXPECT_TRUE(dialog.IsFitMode());
    EXPECT_EQ(window.placement, (Rect{0, 0, 2, 1}));
    // Scaling by 0.125 truncates: (3,5,21,11) would be (0.375,0.625,2.625,1.375) and becomes
    // (0,0,2,1), while (16,8,40,80) divides evenly.
    EXPECT_EQ(Rects(drawing), "(0,0,2,1)(2,1,5,10)");
    dialog.ActualSize();
    EXPECT_FALSE(dialog.IsFitMode());
    EXPECT_EQ(window.placement, (Rect{0, 0, 16, 8}));
    // The ranges follow the same margin of 20 as in the layout table: 16 + 20 - 2 = 34 and 8 + 20
    // - 1 = 27.
    EXPECT_EQ(dialog.GetScrollRanges(), (Size{34, 27}));
    // Scaling the fitted values back would turn the first figure into (0,0,16,8), so the exact
    // coordinates must have been kept from before the fit.
    EXPECT_EQ(Rects(drawing), kPictureCoordinates);
}

TEST_F(CanvasDialog, AnEditWhileFittedIsScaledBackWithTruncation) {
    dialog.FitToWindow();
    drawing.GetAt(0)->MoveBy(1, 0);
    dialog.ActualSize();
    // The edited figure stood at (1,0,2,1) in the fitted layout, and division by 0.125 makes that
    // (8,0,16,8). What the first truncation cut off is not recovered, while the second figure,
    // which was not edited, keeps its exact coordinates.
    EXPECT_EQ(Rects(drawing), "(8,0,16,8)(16,8,40,80)");
}

TEST_F(CanvasDialog, UnscaleAndRescaleActOnlyWhileFitted) {
    dialog.FitToWindow();
    dialog.UnscaleFigures();
    EXPECT_EQ(Rects(drawing), kPictureCoordinates);
    // Unscaling did not leave the fitted mode, so rescaling is allowed and arrives at the same
    // fitted values as before.
    dialog.RescaleFigures();
    EXPECT_EQ(Rects(drawing), "(0,0,2,1)(2,1,5,10)");
    dialog.ActualSize();
    // At actual size the figures already hold picture coordinates; dividing or multiplying them by
    // the fit scale here would corrupt them.
    dialog.UnscaleFigures();
    dialog.RescaleFigures();
    dialog.Relayout();  // at actual size only the layout is redone
    EXPECT_EQ(Rects(drawing), kPictureCoordinates);
}

TEST_F(CanvasDialog, SceneHotspotModeRescalesOnlyAScenesHotspotList) {
    dialog.SetSceneHotspotMode();
    dialog.FitToWindow();
    EXPECT_EQ(Rects(drawing), kPictureCoordinates) << "not a scene's hotspot list";
    dialog.ActualSize();
    EXPECT_EQ(Rects(drawing), kPictureCoordinates) << "nor at actual size";

    auto scene = std::make_unique<CScene>();
    scene->SetImagePath(Fixture("editor/pic_16x8.png"));
    // Taken before the scene is moved into the project. The reference stays valid because the move
    // hands over the pointer and leaves the scene where it is.
    CFigureList& hotspots = scene->GetHotspots();
    project.GetScenes().push_back(std::move(scene));
    auto hotspot = std::make_unique<editortest::TestFigure>("h", nullptr);
    hotspot->SetRect(8, 8, 16, 16);
    hotspots.Add(std::move(hotspot));
    // The mode set at the start still holds; what changes is that the drawing is now the hotspot
    // list of a scene in the project. That is enough for the fit to scale (8,8,16,16) down to
    // (1,1,2,2).
    dialog.SetDrawing(&hotspots);
    dialog.FitToWindow();
    EXPECT_EQ(Rects(hotspots), "(1,1,2,2)");
}

TEST_F(CanvasDialog, UnloadablePictureLeavesWindowAndFigures) {
    // Replaces the picture that SetUp loaded, so the size of 0 x 0 and the scale of 1 also show
    // that nothing is left over from the earlier one.
    dialog.SetImagePath(Fixture("model/not_a_picture.jpg"));
    EXPECT_EQ(dialog.GetPictureSize(), (Size{0, 0}));
    EXPECT_EQ(dialog.GetFitScale(), 1.0f);
    dialog.FitToWindow();
    dialog.ActualSize();
    // Still empty after both layouts, so the window has not been placed at all, not even at an
    // empty rectangle.
    EXPECT_EQ(window.placement, std::nullopt);
    EXPECT_EQ(Rects(drawing), kPictureCoordinates);
}

TEST_F(CanvasDialog, ScrollsWithinTheActualSizeRanges) {
    dialog.ActualSize();
    EXPECT_EQ(dialog.ScrollHorizontally(scroll::kPageDown, 0, CCanvasDlgCore::kScrollStep), -8);
    EXPECT_EQ(dialog.GetHorizontalPosition(), 8);
    // The thumb at 99 lies far beyond the range of 27 and stops there. The position stays at 27
    // although it is odd, so the maximum has the last word over the rounding to even positions.
    EXPECT_EQ(dialog.ScrollVertically(scroll::kThumbTrack, 99, CCanvasDlgCore::kScrollStep), -27);
    EXPECT_EQ(dialog.GetVerticalPosition(), 27);
    dialog.FitToWindow();
    EXPECT_EQ(dialog.GetHorizontalPosition(), 0) << "a layout starts at the top-left corner";
    EXPECT_EQ(dialog.GetScrollRanges(), (Size{0, 0}))
        << "no scrolling, though the 2 x 1 dialog is smaller than the margin";
}

// An edit while fitted: the edited figure is scaled back with truncation, the untouched ones
// come back exactly (c lies off the 8-pixel grid, which scaling would lose); moving a figure and
// back is no edit.
struct FittedEditCase {
    const char* name;
    // Runs while the fitted layout is in force, so its distances are in fitted pixels: a move by 1
    // here is 8 in the picture.
    std::function<void(CFigureList&)> edit;
    const char* afterActualSize;
};

// A parameterised test needs a fixture of its own, so this one takes the harness directly and the
// test body repeats the set-up of CanvasDialog with a third figure added.
class CanvasDialogEdit : public ::testing::TestWithParam<FittedEditCase>,
                         public editortest::EditorHarness {};

TEST_P(CanvasDialogEdit, ScalesBackTheEditedFigureAlone) {
    CCanvasDlgCore dialog{editor, project};
    dialog.SetDrawing(&drawing);
    dialog.SetDialogSize({2, 1});
    dialog.SetImagePath(Fixture("editor/pic_16x8.png"));
    AddFigure("a", 3, 5, 21, 11);
    AddFigure("b", 16, 8, 40, 80);
    AddFigure("c", 7, 9, 13, 17);
    dialog.FitToWindow();
    // Stops the test if the fit itself is wrong, because the edits and the expected results start
    // from these values. The third figure, (7,9,13,17), is truncated to (0,1,1,2) and could not be
    // restored from that.
    ASSERT_EQ(Rects(drawing), "(0,0,2,1)(2,1,5,10)(0,1,1,2)");
    GetParam().edit(drawing);
    dialog.ActualSize();
    EXPECT_EQ(Rects(drawing), GetParam().afterActualSize);
}

// The resize sets the fitted width to 6, so the second figure goes back from (2,1,6,10) to
// (16,8,48,80). A move and its reverse leave the fitted rectangle as it was, and the exact
// coordinates return; treating each call to MoveBy as an edit would give (0,0,16,8) instead.
INSTANTIATE_TEST_SUITE_P(
    Table, CanvasDialogEdit,
    ::testing::Values(FittedEditCase{"a_move", [](CFigureList& d) { d.GetAt(0)->MoveBy(1, 0); },
                                     "(8,0,16,8)(16,8,40,80)(7,9,13,17)"},
                      FittedEditCase{"a_resize", [](CFigureList& d) { d.GetAt(1)->SetWidth(6); },
                                     "(3,5,21,11)(16,8,48,80)(7,9,13,17)"},
                      FittedEditCase{"a_move_and_back",
                                     [](CFigureList& d) {
                                         d.GetAt(0)->MoveBy(1, 0);
                                         d.GetAt(0)->MoveBy(-1, 0);
                                     },
                                     "(3,5,21,11)(16,8,40,80)(7,9,13,17)"}),
    [](const auto& info) { return std::string(info.param.name); });

// The surface behind the figures: its name, and with nothing selected the size of the
// picture its canvas shows, read-only, as the layouts take it.
struct SurfaceCase {
    const char* name;
    const char* picture;
    // A scene of the project on the picture, with the size recorded from this one.
    const char* sceneRecordedFrom;
    const char* width;
    const char* height;
};

class BackgroundSurface : public ::testing::TestWithParam<SurfaceCase> {
protected:
    // The labels come from string resources, so the test supplies known ones and can compare the
    // rows as text. As a member the library is in place before the test body creates the surface.
    modeltest::ScopedLibrary library{
        modeltest::MakeLibrary({{res::kStrBackgroundName, "Background"},
                                {res::kStrPlacementGroup, "Placement"},
                                {res::kStrSizeGroup, "Size"},
                                {res::kStrWidthLabel, "Width"},
                                {res::kStrHeightLabel, "Height"}},
                               {})};
};

TEST_P(BackgroundSurface, ShowsThePictureSizeReadOnly) {
    const SurfaceCase& c = GetParam();
    CProject project;
    if (c.sceneRecordedFrom) {
        auto scene = std::make_unique<CScene>();
        // The scene names the same file as the canvas below. Its size is recorded from a different
        // picture, so a shown 5 x 3 can come only from the scene and not from the 16 x 8 file.
        scene->SetImagePath(Fixture(c.picture));
        COlePicture recorded;
        ASSERT_TRUE(recorded.LoadFromFile(Fixture(c.sceneRecordedFrom)));
        scene->UpdateImageInfo(recorded);
        project.GetScenes().push_back(std::move(scene));
    }
    CCanvas canvas;
    canvas.SetBackImage(Fixture(c.picture));
    CCanvasWnd window(&canvas);
    CBackgroundElement surface(project, &window);
    CPropertyWndCore wnd;
    // Has to come before FillProperties, which puts its rows into this window.
    surface.SetPropertyWnd(&wnd);
    EXPECT_EQ(surface.GetDisplayName(), "Background");

    surface.FillProperties();
    EXPECT_EQ(wnd.GetShownFigure(), &surface);
    std::string shown;
    // Flattens the rows into one string, a group as its label and a value as label=text, for
    // example "Placement;Size;Width=16;Height=8;". Comparing that string checks the order of the
    // rows and that there are no others.
    for (const CPropItem* row : wnd.GetGrid().GetRows()) {
        shown += row->GetLabel();
        if (!row->IsGroup()) {
            shown += "=" + row->GetText();
            EXPECT_TRUE(row->IsReadOnly()) << row->GetLabel();
        }
        shown += ";";
    }
    EXPECT_EQ(shown, std::string("Placement;Size;Width=") + c.width + ";Height=" + c.height + ";");
}

// A picture that cannot be loaded still gets its two size rows, both showing 0, so the grid keeps
// the same shape in all three cases.
INSTANTIATE_TEST_SUITE_P(
    Table, BackgroundSurface,
    ::testing::Values(SurfaceCase{"a_picture_file", "editor/pic_16x8.png", nullptr, "16", "8"},
                      SurfaceCase{"a_scene_picture_by_its_recorded_size", "editor/pic_16x8.png",
                                  "model/pic_5x3.png", "5", "3"},
                      SurfaceCase{"an_unloadable_picture", "model/not_a_picture.jpg", nullptr, "0",
                                  "0"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
