// The canvas without its window: background state and the snapshot at its window's size.

#include "editor/framework/CCanvas.h"

#include "editor/framework/CGridCanvas.h"
#include "editor/framework/CHeadlessCanvasWnd.h"
#include "model/CElementServices.h"
#include "model/CFigureList.h"
#include "model/CanvasDrawing.h"
#include "model/figure/CElement.h"
#include "model/hotspot/CCompass.h"
#include "model/hotspot/CMapHotspot.h"
#include "model/hotspot/CSceneHotspot.h"
#include "model/skin/CButtonControl.h"
#include "model/skin/CLabelControl.h"
#include "platform/fs/Path.h"
#include "platform/gfx/DrawContext.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/model/support/FakeElementServices.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace gfx = platform::gfx;

// Builds the path of a picture in the model fixtures. The joined string starts from a native
// directory name, so it passes through FromNative before a test hands it to SetBackImage.
std::string Fixture(const std::string& name) {
    return platform::fs::FromNative(bvtest::FixturesDir() + "/model/" + name);
}

// A solid figure in a colour that no background in these tests uses, so one pixel tells whether
// figure or background was painted there. Colours keep blue in the high byte, as kBlue further
// down shows, which makes 0x0000FF red.
class Block : public CElement {
public:
    Block(int left, int top, int width, int height) { SetRect(left, top, width, height); }
    void Draw(gfx::DrawContext& dc) override { dc.FillRect(GetRect(), 0x0000FF); }
};

// The fixture wires a canvas to a window and a figure list without any real window on screen. Both
// links are live: figures added and sizes changed after SetUp show up in the next Snapshot, so a
// test arranges its state first and takes the picture afterwards.
class Canvas : public ::testing::Test {
protected:
    void SetUp() override {
        canvas.SetWindow(&window);
        canvas.SetDrawing(&figures);
    }

    CCanvas canvas;
    // Takes the canvas's address, so it is declared after the canvas. The small 12 x 8 size keeps
    // pixel positions easy to work out by hand.
    CHeadlessCanvasWnd window{&canvas, 12, 8};
    CFigureList figures;
};

TEST_F(Canvas, StartsWhiteWithoutPicture) {
    EXPECT_EQ(canvas.GetBackColor(), 0xFFFFFFu);
    EXPECT_EQ(canvas.GetBackImage(), "");
    EXPECT_FALSE(canvas.GetBackPicture().IsValid());
    EXPECT_FALSE(canvas.IsStretchBackground());
}

TEST_F(Canvas, SnapshotHasTheWindowSizeAndShowsBackgroundAndFigures) {
    canvas.SetBackColor(0x203040);
    // Left 2, top 1 and a size of 3 x 3 cover pixels 2..4 by 1..3. The probe at (3, 2) is
    // therefore the figure's middle, while (0, 0) and (11, 7) are opposite corners of the window
    // and must show the background.
    figures.Add(std::make_unique<Block>(2, 1, 3, 3));
    const gfx::Bitmap shot = canvas.Snapshot();
    ASSERT_EQ(shot.Width(), 12);
    ASSERT_EQ(shot.Height(), 8);
    EXPECT_EQ(shot.GetPixel(0, 0), 0x203040u);
    EXPECT_EQ(shot.GetPixel(3, 2), 0x0000FFu);
    EXPECT_EQ(shot.GetPixel(11, 7), 0x203040u);

    window.SetWidth(5);
    window.SetHeight(4);
    EXPECT_EQ(canvas.Snapshot().GetSize(), (gfx::Size{5, 4}));
}

TEST_F(Canvas, SnapshotOfAWindowWithoutAreaIsEmpty) {
    // Three ways to have no area: a zero height, a negative one and no window at all. Each must
    // give an empty bitmap instead of a failed allocation or a null access.
    window.SetHeight(0);
    EXPECT_TRUE(canvas.Snapshot().IsEmpty());
    window.SetHeight(-4);
    EXPECT_TRUE(canvas.Snapshot().IsEmpty());
    canvas.SetWindow(nullptr);
    EXPECT_TRUE(canvas.Snapshot().IsEmpty());
}

TEST_F(Canvas, SettingThePathDoesNotLoadAndLoadingReadsTheFile) {
    // Setting the path and reading the file are separate steps: the picture stays invalid until
    // LoadBackground runs, so code that changes the path has to call it before the new picture can
    // show.
    canvas.SetBackImage(Fixture("pic_5x3.png"));
    EXPECT_FALSE(canvas.GetBackPicture().IsValid());
    canvas.LoadBackground();
    ASSERT_TRUE(canvas.GetBackPicture().IsValid());
    EXPECT_EQ(canvas.GetBackPicture().GetWidth(), 5);

    // A snapshot shows it centred, 1:1.
    const gfx::Color inside = canvas.GetBackPicture().GetImage()->pixels.GetPixel(0, 0);
    // Centring puts the 5 x 3 picture at ((12 - 5) / 2, (8 - 3) / 2) = (3, 2) with integer
    // division, so it covers 3..7 by 2..4. The probes take its first and last pixel and the white
    // neighbours at x = 2 and x = 8.
    const gfx::Bitmap shot = canvas.Snapshot();
    EXPECT_EQ(shot.GetPixel(3, 2), inside);
    EXPECT_EQ(shot.GetPixel(2, 2), 0xFFFFFFu);
    EXPECT_EQ(shot.GetPixel(7, 4), inside);
    EXPECT_EQ(shot.GetPixel(8, 4), 0xFFFFFFu);

    // Once stretched, the picture reaches the window's corner, where the centred one left white.
    canvas.SetStretchBackground();
    EXPECT_EQ(canvas.Snapshot().GetPixel(0, 0), inside);
}

TEST_F(Canvas, APathThatNamesNoPictureLeavesNone) {
    // A valid picture is loaded first so that the second load has something to discard. Without it
    // the final check would also hold for a load that simply kept the old picture on failure.
    canvas.SetBackImage(Fixture("pic_5x3.png"));
    canvas.LoadBackground();
    canvas.SetBackImage(Fixture("not_a_picture.jpg"));
    canvas.LoadBackground();
    EXPECT_FALSE(canvas.GetBackPicture().IsValid());
}

TEST_F(Canvas, ResetGivesWhiteAndNoPicture) {
    // Colour, path and loaded picture are all moved away from their starting values first, so each
    // of the three checks after the reset can fail on its own.
    canvas.SetBackColor(0x123456);
    canvas.SetBackImage(Fixture("pic_5x3.png"));
    canvas.LoadBackground();
    canvas.ResetBackground();
    EXPECT_EQ(canvas.GetBackColor(), 0xFFFFFFu);
    EXPECT_EQ(canvas.GetBackImage(), "");
    EXPECT_FALSE(canvas.GetBackPicture().IsValid());
}

// A figure (10, 10, 40, 20), selected, in an 80 x 60 window of an editor's canvas.
class CanvasSelection : public editortest::EditorHarness, public ::testing::Test {
protected:
    // AddFigure comes from the harness base, which is complete before this initializer runs. The
    // body then links canvas, editor and window and selects the figure, so each test starts with a
    // selection to draw.
    CanvasSelection() : figure(AddFigure("a", 10, 10, 40, 20)) {
        editorCanvas.SetEditor(&editor);
        editorCanvas.SetWindow(&editorWindow);
        editor.Select(&figure);
    }

    gfx::Bitmap Draw() {
        // Starts green, a colour the canvas is not expected to leave behind: where a test then
        // finds white, the canvas has painted its background there.
        gfx::Bitmap bitmap(80, 60, 0x00FF00);
        gfx::DrawContext dc(bitmap);
        dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
        editorCanvas.Draw(dc);
        return bitmap;
    }

    CCanvas editorCanvas;
    CHeadlessCanvasWnd editorWindow{&editorCanvas, 80, 60};
    editortest::TestFigure& figure;
};

constexpr gfx::Color kBlue = 0xFF0000;
constexpr gfx::Color kWhite = 0xFFFFFF;

// The frame runs on (10, 10) to (49, 29): every pixel of its top and left edges is blue or
// white, and both occur on each.
void ExpectDottedFrame(const gfx::Bitmap& bitmap) {
    // Counts both colours instead of fixing a dot pattern, so the phase of the dots may change.
    // The sum proves that no third colour occurs, and the two checks above zero rule out a solid
    // line.
    int blue = 0;
    int white = 0;
    for (int x = 10; x < 50; ++x) {
        const gfx::Color pixel = bitmap.GetPixel(x, 10);
        blue += pixel == kBlue;
        white += pixel == kWhite;
    }
    EXPECT_EQ(blue + white, 40);
    EXPECT_GT(blue, 0);
    EXPECT_GT(white, 0);
    blue = white = 0;
    // Rows 11 to 28 are 18 pixels. Row 10 was counted with the top edge and row 29 belongs to the
    // bottom edge, so both corners stay out of this count.
    for (int y = 11; y < 29; ++y) {
        const gfx::Color pixel = bitmap.GetPixel(10, y);
        blue += pixel == kBlue;
        white += pixel == kWhite;
    }
    EXPECT_EQ(blue + white, 18);
    EXPECT_GT(blue, 0);
    EXPECT_GT(white, 0);
}

TEST_F(CanvasSelection, FrameIsBlueDotsOnWhiteAndHandlesAreBlueOutlines) {
    const gfx::Bitmap bitmap = Draw();
    ExpectDottedFrame(bitmap);
    // The bottom-right handle's square spans 52..57 x 32..37: outline blue, inside untouched.
    EXPECT_EQ(bitmap.GetPixel(52, 32), kBlue);
    EXPECT_EQ(bitmap.GetPixel(57, 37), kBlue);
    EXPECT_EQ(bitmap.GetPixel(54, 34), kWhite) << "the hollow brush leaves the background";
}

TEST_F(CanvasSelection, ALockedSelectionIsFramedWithoutHandles) {
    figure.ToggleLock();
    const gfx::Bitmap bitmap = Draw();
    // This is the corner of the bottom-right handle, blue while the figure is unlocked. White here
    // means that the handle was left out, not that it moved.
    EXPECT_EQ(bitmap.GetPixel(52, 32), kWhite);
    EXPECT_EQ(bitmap.GetPixel(2, 2), kWhite) << "no top-left handle either";
    ExpectDottedFrame(bitmap);
}

TEST_F(CanvasSelection, RenderToBitmapHasNoHandlesAndIsTheSkinPreviewDrawing) {
    // A background that is neither the frame's blue nor its white makes a stray selection pixel
    // visible. Figure a is still selected during this test, so the renderings have something to
    // leave out.
    editorCanvas.SetBackColor(0x336699);
    AddFigure("b", 30, 20, 10, 10);
    const gfx::Bitmap rendered = editorCanvas.RenderToBitmap(editorWindow);
    gfx::Bitmap preview(80, 60);
    gfx::DrawContext dc(preview);
    DrawCanvas(
        dc,
        {{80, 60}, 0x336699, &editorCanvas.GetBackPicture(), COlePicture::Stretch::No, &drawing});
    // Comparing whole bitmaps covers the dotted frame as well as the handles, since DrawCanvas is
    // given the drawing but no selection. The single pixel after it names the spot where a handle
    // would be.
    EXPECT_EQ(rendered, preview);
    EXPECT_EQ(rendered.GetPixel(52, 32), 0x336699u);
    EXPECT_EQ(editorCanvas.Snapshot(), preview);
}

// Controls of the skin, map and scene-hotspot pages standing at the end of the int range, as
// a typed X, Y, Width or Height of 2147483647 leaves them: selected, each is drawn with its
// frame and handles without an edge wrapping round (the sanitizer run stops at a wrapped sum),
// and what reaches the window is what the clamped geometry shows.
constexpr int kFar = 2147483647;

struct FarControlCase {
    // Also becomes the suffix of the generated test's name, so it has to be unique in the table
    // and made of letters, digits and underscores, as GoogleTest demands.
    const char* name;
    int left, top, width, height;
    bool inWindow;  // the frame's top-left corner lies in the 80 x 60 window
};

class FarSelection : public CanvasSelection, public ::testing::WithParamInterface<FarControlCase> {
protected:
    // Declared before the scoped installer, which takes a reference to it. Both exist before the
    // test body creates its first control.
    modeltest::FakeElementServices services;
    ScopedElementServices installedServices{services};
};

TEST_P(FarSelection, IsFramedOnEveryCanvasWithoutWrapping) {
    const FarControlCase& row = GetParam();
    // Factories instead of finished objects, because each pass needs a fresh control that the
    // drawing can own. The texts are more than trace labels: the test compares one of them with
    // "skin label" below, so renaming that entry means changing both places.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<CFigure>()>>> kinds{
        {"skin label", [] { return std::make_unique<CLabelControl>(); }},
        {"skin button", [] { return std::make_unique<CButtonControl>(); }},
        {"map picture hotspot", [] { return std::make_unique<CMapImageHotspot>(); }},
        {"map compass", [] { return std::make_unique<CCompass>(); }},
        {"scene picture hotspot", [] { return std::make_unique<CSceneImageHotspot>(); }},
    };
    for (const auto& [kind, make] : kinds) {
        SCOPED_TRACE(kind);
        // The selection holds plain pointers to figures that the drawing owns, so it is emptied
        // before the drawing is. The first pass also removes the fixture's own figure, after which
        // the member `figure` must not be used.
        editor.ClearSelection();
        drawing.RemoveAll();
        CFigure& control = drawing.Add(make());
        control.SetBounds(row.left, row.top, row.width, row.height);
        editor.Select(&control);
        // The whole canvas as the page paints it, then the selection alone to look at.
        Draw();
        gfx::Bitmap bitmap(80, 60, 0x00FF00);
        {
            gfx::DrawContext dc(bitmap);
            // In this mode the gaps of a dotted line stay unpainted, as in GDI. Since nothing but
            // the selection is drawn on this green bitmap, the white dots have to come from the
            // frame drawing itself.
            dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
            editorCanvas.DrawSelectionHandles(dc);
        }
        if (!row.inWindow) {
            EXPECT_EQ(bitmap, gfx::Bitmap(80, 60, 0x00FF00)) << "nothing of it is in the window";
            continue;
        }
        // Some kinds keep a size of their own; the frame is the size the control took, its far
        // edges past the window when that size is the range's end.
        const int left = control.GetLeft();
        const int top = control.GetTop();
        // Added in 64 bits because the sum can leave the int range: 10 + 2147483647 = 2147483657.
        // In plain int the test itself would overflow on the very rows it is there to check.
        const std::int64_t right = std::int64_t{left} + control.GetWidth();
        const std::int64_t bottom = std::int64_t{top} + control.GetHeight();
        // A label takes any size, so its frame runs to the window's end where the sum wrapped
        // round before and the edge went nowhere.
        if (std::string(kind) == "skin label") {
            EXPECT_EQ(right >= 80, row.width == kFar);
            EXPECT_EQ(bottom >= 60, row.height == kFar);
        }
        // Green is the untouched bitmap, so a pixel that is neither blue nor white means the edge
        // was not drawn there.
        const auto isFrame = [&](int x, int y) {
            const gfx::Color pixel = bitmap.GetPixel(x, y);
            return pixel == kBlue || pixel == kWhite;
        };
        // The limit is cut to the window's width. With a far right edge the loop runs over x =
        // 10..79 instead of about two billion columns, and GetPixel stays inside the bitmap.
        for (int x = left; x < std::min<std::int64_t>(right, 80); ++x) {
            ASSERT_TRUE(isFrame(x, top)) << "top edge at x = " << x;
        }
        for (int y = top; y < std::min<std::int64_t>(bottom, 60); ++y) {
            ASSERT_TRUE(isFrame(left, y)) << "left edge at y = " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FarSelection,
                         ::testing::Values(FarControlCase{"x", kFar, 10, 40, 20, false},
                                           FarControlCase{"y", 10, kFar, 40, 20, false},
                                           FarControlCase{"width", 10, 10, kFar, 20, true},
                                           FarControlCase{"height", 10, 10, 40, kFar, true},
                                           FarControlCase{"width_and_height", 10, 10, kFar, kFar,
                                                          true},
                                           FarControlCase{"all", kFar, kFar, kFar, kFar, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The tour-path page as the grid reads it.
struct FakeGridSource : CGridSource {
    // The visible range counts both ends: 0 to 94 are the 95 pixels of the fixture's window. The
    // fields are plain and changeable because the grid was built before a test alters them and
    // must ask again at each drawing.
    int GetVisibleLeft() const override { return left; }
    int GetVisibleRight() const override { return right; }
    int GetColumnWidth() const override { return column; }
    int GetRowHeight() const override { return row; }
    int GetPathCount() const override { return paths; }
    int left = 0;
    int right = 94;
    int column = 10;
    int row = 20;
    int paths = 2;
};

// A figure filling its rectangle with one colour.
class Bar : public CElement {
public:
    Bar(int left, int width, gfx::Color color) : m_color(color) { SetRect(left, 0, width, 60); }
    void Draw(gfx::DrawContext& dc) override { dc.FillRect(GetRect(), m_color); }

private:
    gfx::Color m_color;
};

class GridCanvas : public ::testing::Test {
protected:
    // The grid takes its scale and visible range from the source, and its figures and window from
    // these two links. A test changes the source or the figures first and then calls Draw.
    GridCanvas() {
        grid.SetWindow(&window);
        grid.SetDrawing(&figures);
    }
    gfx::Bitmap Draw() {
        gfx::Bitmap bitmap(95, 60, 0x000000);
        gfx::DrawContext dc(bitmap);
        grid.Draw(dc);
        return bitmap;
    }
    // Returns, in ascending order, the x of each pixel on row y that has exactly the grid colour.
    // Between two row lines that lists the column lines; on a row line it lists the full width.
    std::vector<int> GridColumns(const gfx::Bitmap& bitmap, int y) {
        std::vector<int> xs;
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.GetPixel(x, y) == CGridCanvas::kGridColor) xs.push_back(x);
        return xs;
    }

    FakeGridSource source;
    CGridCanvas grid{source};
    CHeadlessCanvasWnd window{&grid, 95, 60};
    CFigureList figures;
};

TEST_F(GridCanvas, StartScaleDrawsColumnsEveryTenPixelsAndShadesTheFifthBand) {
    const gfx::Bitmap bitmap = Draw();
    // There is no line at 0 or at 90. The expected lines are those with a whole column still
    // fitting behind them: 80 + 10 = 90 lies within the right end of 94, 90 + 10 = 100 does not.
    EXPECT_EQ(GridColumns(bitmap, 5), (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80}));
    for (int x = 0; x < 95; ++x) {
        const bool band = x >= 41 && x <= 49;
        EXPECT_EQ(bitmap.GetPixel(x, 5) == CGridCanvas::kBandColor, band) << x;
    }
    // Rows at 0, 20 and 40 across the whole width; columns stop at the last row.
    for (int y : {0, 20, 40}) EXPECT_EQ(GridColumns(bitmap, y).size(), 95u) << y;
    EXPECT_TRUE(GridColumns(bitmap, 45).empty());
    EXPECT_EQ(bitmap.GetPixel(90, 45), 0xFFFFFFu) << "the background fills the visible range";
}

TEST_F(GridCanvas, DoubleScaleHasNoBand) {
    source.column = 20;
    source.row = 40;
    const gfx::Bitmap bitmap = Draw();
    EXPECT_EQ(GridColumns(bitmap, 5), (std::vector<int>{20, 40, 60}));
    for (int x = 0; x < 95; ++x) EXPECT_NE(bitmap.GetPixel(x, 5), CGridCanvas::kBandColor);
}

TEST_F(GridCanvas, TheBottomFigureIsPaintedAgainOnTop) {
    figures.Add(std::make_unique<Bar>(30, 2, 0x0000FF));   // the time marker
    figures.Add(std::make_unique<Bar>(25, 10, 0x00FF00));  // a frame over it
    const gfx::Bitmap bitmap = Draw();
    // Row 50 is below the last row line, so no grid line interferes. The second bar covers 25..34
    // and was added later, so red at x = 30 can only come from painting the first bar again; x =
    // 26 shows that the second one was painted too.
    EXPECT_EQ(bitmap.GetPixel(30, 50), 0x0000FFu);
    EXPECT_EQ(bitmap.GetPixel(26, 50), 0x00FF00u);
}

TEST_F(GridCanvas, CostFollowsTheVisibleRangeNotTheWidth) {
    // The visible range stays at 0..999 while the window's width changes a hundredfold. Comparing
    // the context's visit counts instead of elapsed time gives the same result on any machine.
    source.right = 999;
    auto visits = [&](int width) {
        window.SetWidth(width);
        gfx::Bitmap bitmap(1000, 60);
        gfx::DrawContext dc(bitmap);
        grid.Draw(dc);
        return dc.VisitCount();
    };
    EXPECT_EQ(visits(100000), visits(1000));
}

}  // namespace
