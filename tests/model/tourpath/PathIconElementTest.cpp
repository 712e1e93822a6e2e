/*
 * Tests a tour path's row in the path list: how a new path gets its name, how its properties reach
 * the property window and come back, which row counts as selected, and what the row draws. The
 * fixtures build on each other: PathRow supplies the time marker and a fake editor, PathRows adds
 * a recording property window, and PathDraw and PathMarks render into a bitmap and examine its
 * pixels. The editor's selection list is shared state that decides both GetSelectedPath and the
 * colours of a drawn row. Property tests fill the window first, then edit its rows, then apply
 * them.
 */
#include "model/tourpath/CPathIconElement.h"

#include "core/CFontInfo.h"
#include "model/property/CPropItem.h"
#include "model/property/CPropValue.h"
#include "model/tourpath/CTimeMarker.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "platform/gfx/SystemColors.h"
#include "resources/ResourceIds.h"
#include "tests/model/support/FakeEditor.h"
#include "tests/model/support/RecordingPropertyWnd.h"
#include "tests/model/support/TestBundle.h"
#include "tests/model/tourpath/TourPathFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

namespace gfx = platform::gfx;
using gfx::Bitmap;
using gfx::Color;
using gfx::DrawContext;
using modeltest::FakeDrawingEditor;
using modeltest::TourPathTest;

// Differs from black, from kGrey and from the mark colours below, so a pixel the row left alone
// can be told from those it painted.
constexpr Color kBack = gfx::Rgb(9, 8, 7);
constexpr Color kGrey = 0x808080;

class PathRow : public TourPathTest {
protected:
    PathRow() {
        // services.frames takes ownership of the marker and services.timeMarker merely points at
        // it. The marker therefore sits in the frame list in every test here, yet it must not
        // count as a frame: the no_frames case expects a length of 0.
        services.timeMarker = static_cast<CTimeMarker*>(
            &services.frames.Add(std::make_unique<CTimeMarker>(0, 0, 10, 1200)));
        services.pathListEditor = &editor;
    }
    std::string Prefix() const { return Text(res::kStrPathNamePrefix); }

    // Tests put rows into its selection to have them treated as selected; the order in that list
    // matters to GetSelectedPath.
    FakeDrawingEditor editor;
};

// The expected number is text because two cases expect 2147483648, which does not fit an int.
struct NamingCase {
    const char* name;
    std::vector<std::string> others;  // names after the prefix; "-" stands alone
    std::string number;
};

class PathNaming : public PathRow, public ::testing::WithParamInterface<NamingCase> {};

TEST_P(PathNaming, ANewPathIsNumberedAfterTheHighestNumberedOne) {
    int top = 0;
    for (const std::string& other : GetParam().others) {
        // The slide-show row has a name without a number to count, so its presence must leave the
        // first numbered path at 1.
        AddPath(other == "-" ? Text(res::kStrSlideshowPathName) : Prefix() + other, top);
        top += 20;
    }
    // This element is not added to the list, so the rows above are the only ones its number can
    // come from.
    CPathIconElement fresh;
    fresh.InitNew();
    EXPECT_EQ(fresh.GetName(), Prefix() + GetParam().number);
}

// The number is the leading integer after the prefix, and the new one is the highest plus one,
// with 0 as the floor. "7b" and "3" give 7 + 1 = 8, while "-9" gives 1 and not -8. "99999999999"
// is first held at 2147483647, so it ends at the same 2147483648 as the case before it, without
// wrapping to a negative number.
INSTANTIATE_TEST_SUITE_P(
    Names, PathNaming,
    ::testing::Values(NamingCase{"first_path", {"-"}, "1"},
                      NamingCase{"after_1_and_4", {"-", "1", "4"}, "5"},
                      NamingCase{"text_after_prefix_counts_0", {"x"}, "1"},
                      NamingCase{"leading_digits_only", {"7b", "3"}, "8"},
                      NamingCase{"negative_counts_for_nothing", {"-9"}, "1"},
                      NamingCase{"int_max_goes_one_past", {"2147483647"}, "2147483648"},
                      NamingCase{"beyond_int_saturates", {"99999999999"}, "2147483648"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathRow, NumberingLooksOnlyAtOtherRowsNamesThatBeginWithThePrefix) {
    // The prefix stands inside this name but not at its start, so the 7 must be ignored.
    AddPath("My" + Prefix() + "7", 20);
    CPathIconElement& self = AddPath(Prefix() + "9", 40);
    // The row is in the list under number 9 when it is renamed. Counting its own old name would
    // give 10; with both rows passed over, the result is 1.
    self.InitNew();
    EXPECT_EQ(self.GetName(), Prefix() + "1");
}

// A row's properties, filled into a recording window.
class PathRows : public PathRow {
protected:
    // The window is set for the class and not for one element, so it has to be in place before any
    // row's FillProperties runs.
    PathRows() { CPathIconElement::SetPropertyWnd(&wnd); }
    const std::vector<CPropItem*>& Rows() const { return wnd.Rows().GetShown(); }
    // Finds a row by its visible label, so a test does not depend on the order of the rows. The
    // window must have been filled before, because the fallback returns the first row.
    CPropItem& Row(unsigned label) const {
        for (CPropItem* row : Rows()) {
            if (row->GetLabel() == Text(label)) return *row;
        }
        // The ASSERT macros return without a value and so cannot be used in a function that
        // returns a reference. This records the failure and lets the test go on with some row.
        ADD_FAILURE() << "no row " << label;
        return *Rows().front();
    }

    RecordingPropertyWnd wnd;
};

TEST_F(PathRows, ShowNameLengthSoundAutoPlayAndLoop) {
    CPathIconElement& path = AddPath("Garden", 20);
    // Loop stays on as created, so the two yes-or-no rows show different values and a mix-up
    // between them would be noticed.
    path.SetAutoPlay(false);
    path.FillProperties();
    EXPECT_EQ(wnd.GridEditor(), &editor);
    // Stops the test here when too few calls were recorded, since the next lines index the first
    // two.
    ASSERT_GE(wnd.Calls().size(), 2u);
    // The grid needs its editor before the old items are cleared, and EndUpdate has to come last,
    // after all rows are in.
    EXPECT_EQ(wnd.Calls()[0], "SetGridEditor");
    EXPECT_EQ(wnd.Calls()[1], "ClearItems");
    EXPECT_EQ(wnd.Calls().back(), "EndUpdate");
    std::vector<std::string> labels, values;
    std::vector<bool> readOnly;
    for (const CPropItem* row : Rows()) {
        labels.push_back(row->GetLabel());
        values.push_back(row->GetText());
        readOnly.push_back(row->IsReadOnly());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{
                          Text(res::kStrPathNameLabel), Text(res::kStrPathLengthLabel),
                          Text(res::kStrPathSoundLabel), Text(res::kStrPathAutoPlayLabel),
                          Text(res::kStrPathLoopLabel)}));
    // The path has no frames and no sound, hence length 0 and the text for an empty value.
    EXPECT_EQ(values, (std::vector<std::string>{"Garden", "0", Text(res::kStrEmptyValue),
                                                Text(res::kStrNo), Text(res::kStrYes)}));
    // Length is the one row that cannot be edited, as it is worked out from the frames.
    EXPECT_EQ(readOnly, (std::vector<bool>{false, true, false, false, false}));

    const CPropItem& sound = Row(res::kStrPathSoundLabel);
    EXPECT_EQ(sound.GetDisplayKind(), CPropItem::kDisplayTextOrFont);
    EXPECT_EQ(sound.GetEditKind(), CPropItem::kEditButton);
    EXPECT_EQ(sound.GetResetKind(), CPropItem::kResetDefaultText);
    // The value's kind marks the text as a sound file, while the edit kind above gives the row its
    // button.
    EXPECT_EQ(sound.GetValue()->GetKind(), CPropValue::kEditorSoundFile);
    EXPECT_EQ(Row(res::kStrPathLoopLabel).GetDescription(), Text(res::kStrPathLoopDescription));
}

TEST_F(PathRows, TheSlideshowRowsNameIsReadOnly) {
    // What makes this the slide-show row is its name alone; it is added in the same way as the
    // others.
    AddPath(Text(res::kStrSlideshowPathName), 0).FillProperties();
    EXPECT_TRUE(Row(res::kStrPathNameLabel).IsReadOnly());
    EXPECT_FALSE(Row(res::kStrPathSoundLabel).IsReadOnly());
    EXPECT_FALSE(Row(res::kStrPathAutoPlayLabel).IsReadOnly());
    EXPECT_FALSE(Row(res::kStrPathLoopLabel).IsReadOnly());
}

// The lefts are pixel positions of frames in the tested row, and seconds is the length expected
// from them.
struct LengthCase {
    const char* name;
    std::vector<int> lefts;
    int seconds;
};

class PathLength : public PathRows, public ::testing::WithParamInterface<LengthCase> {};

// The length follows from the largest left edge, not from the frame added last: with a time step
// of 10, a left of 40 gives 40 / 10 + 1 = 5. A single frame at 0 gives 1, and 0 is kept for a row
// without frames.
TEST_P(PathLength, IsTheTimeOfTheRowsLastFrame) {
    CPathIconElement& path = AddPath("Garden", 20);
    for (int left : GetParam().lefts) AddFrame(left, 20);
    // If rows were not kept apart, this frame would raise the length to 90 / 10 + 1 = 10 in every
    // case.
    AddFrame(90, 40);  // another row's
    path.FillProperties();
    EXPECT_EQ(Row(res::kStrPathLengthLabel).GetInt(), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Frames, PathLength,
                         ::testing::Values(LengthCase{"lefts_0_10_40", {0, 10, 40}, 5},
                                           LengthCase{"out_of_order", {40, 0, 10}, 5},
                                           LengthCase{"one_at_0", {0}, 1},
                                           LengthCase{"no_frames", {}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A refreshes value of 0 also means that the typed name was not taken over; the test derives its
// expected window calls from it.
struct RenameCase {
    const char* name;
    std::string typed;  // "*" stands for the slide-show name
    std::string kept;
    int refreshes;
};

class PathRename : public PathRows, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(PathRename, RefusesEmptyReservedAndTakenNames) {
    const RenameCase& c = GetParam();
    AddPath(Text(res::kStrSlideshowPathName), 0);
    CPathIconElement& path = AddPath("Path1", 20);
    AddPath("Path2", 40);
    path.FillProperties();
    // Drops the calls made by the fill, so that the final comparison sees only what the edit and
    // the apply caused.
    wnd.ForgetCalls();
    const std::string typed = c.typed == "*" ? Text(res::kStrSlideshowPathName) : c.typed;
    // Plays the part of the user's typing: the text changes in the property row, and the path
    // learns of it in ApplyProperties.
    Row(res::kStrPathNameLabel).GetValue()->SetText(typed);
    path.ApplyProperties();
    EXPECT_EQ(path.GetName(), c.kept);
    // A name that was turned down must also vanish from the window, so the row shows the kept name
    // again.
    EXPECT_EQ(Row(res::kStrPathNameLabel).GetText(), c.kept);
    EXPECT_EQ(services.pathNameRefreshes, c.refreshes);
    // Retyping the path's own name lands here too: nothing changes, so the grid is redrawn and no
    // name refresh is sent. An accepted name does the reverse, with one refresh and no redraw.
    const bool refused = c.refreshes == 0;
    EXPECT_EQ(wnd.Calls(),
              refused ? std::vector<std::string>{"RedrawGrid"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Names, PathRename,
                         ::testing::Values(RenameCase{"empty", "", "Path1", 0},
                                           RenameCase{"slideshow_name", "*", "Path1", 0},
                                           RenameCase{"another_paths", "Path2", "Path1", 0},
                                           RenameCase{"its_own", "Path1", "Path1", 0},
                                           RenameCase{"new", "Garden walk", "Garden walk", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PathRows, ApplyReadsSoundAutoPlayAndLoop) {
    CPathIconElement& path = AddPath("Garden", 20);
    // Starts from another file, so the comparison after the apply proves that the sound was
    // replaced and not just left alone.
    path.SetSoundFile("\\tour\\old.au");
    path.FillProperties();
    Row(res::kStrPathSoundLabel).GetValue()->SetText("\\tour\\walk.au");
    Row(res::kStrPathAutoPlayLabel).GetValue()->SetText(Text(res::kStrNo));
    Row(res::kStrPathLoopLabel).GetValue()->SetText(Text(res::kStrNo));
    path.ApplyProperties();
    EXPECT_EQ(path.GetSoundFile(), "\\tour\\walk.au");
    EXPECT_FALSE(path.IsAutoPlay());
    EXPECT_FALSE(path.IsLoop());

    // For this row the default text is empty, so a reset followed by an apply removes the sound
    // from the path.
    Row(res::kStrPathSoundLabel).ResetValue();  // the Delete key: the default text
    Row(res::kStrPathLoopLabel).GetValue()->SetText(Text(res::kStrYes));
    // Applies the same rows again without a new fill. The name row still holds "Garden", which is
    // the path's own name and must survive.
    path.ApplyProperties();
    EXPECT_EQ(path.GetSoundFile(), "");
    EXPECT_TRUE(path.IsLoop());
    EXPECT_EQ(path.GetName(), "Garden");
}

TEST_F(PathRow, SelectedPathIsTheEditorsFirstSelectedRow) {
    CPathIconElement& first = AddPath("A", 20);
    CPathIconElement& second = AddPath("B", 40);
    EXPECT_EQ(CPathIconElement::GetSelectedPath(), nullptr);
    // The lower row comes first on purpose: the result follows the order of the selection, not
    // that of the list or of the positions.
    editor.selection = {&second, &first};
    EXPECT_EQ(CPathIconElement::GetSelectedPath(), &second);
    // With no path list open, there is no selection to ask, and the answer is null even though
    // rows exist.
    services.pathListEditor = nullptr;
    EXPECT_EQ(CPathIconElement::GetSelectedPath(), nullptr);
}

// Draws a row into a bitmap of the background colour.
class PathDraw : public PathRow {
protected:
    static Bitmap Draw(CPathIconElement& row) {
        // Larger than the 120-pixel-wide row that ends at y 40, which leaves background on the
        // right and below to show any painting outside the row.
        Bitmap bmp(140, 50, kBack);
        DrawContext dc(bmp);
        row.Draw(dc);
        return bmp;
    }
    // How many pixels of the rectangle satisfy the test.
    template <class Test>
    static int Count(const Bitmap& bmp, gfx::Rect r, Test test) {
        int count = 0;
        // Right and bottom are exclusive, so {1, 39, 120, 40} is a single line of 119 pixels. Each
        // passing test adds 1 to the count.
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) count += test(bmp.GetPixel(x, y));
        }
        return count;
    }
    // Text pixels: near black, or near white (lighter than the button face).
    static bool Dark(Color c) {
        // All three channels have to be low, so a strong single colour does not pass for text.
        return gfx::RedOf(c) < 64 && gfx::GreenOf(c) < 64 && gfx::BlueOf(c) < 64;
    }
    static bool Light(Color c) {
        return gfx::RedOf(c) > 230 && gfx::GreenOf(c) > 230 && gfx::BlueOf(c) > 230;
    }
};

TEST_F(PathDraw, UnselectedIsBlackOnTheButtonFaceInsideAMargin) {
    CPathIconElement& row = AddPath("Tour", 20);  // (0, 20) to (120, 40)
    const Bitmap bmp = Draw(row);
    const Color face = gfx::SystemColor(gfx::SysColor::Face3D);
    EXPECT_EQ(bmp.GetPixel(0, 25), kBack);
    EXPECT_EQ(bmp.GetPixel(60, 20), kBack);
    EXPECT_EQ(bmp.GetPixel(119, 25), kBack);
    EXPECT_EQ(bmp.GetPixel(1, 21), face);
    EXPECT_EQ(bmp.GetPixel(118, 38), face);
    EXPECT_EQ(bmp.GetPixel(0, 39), kBack);
    // The grey line takes y 39 from x 1 to 119. It reaches one column further right than the face,
    // which ends at 118, and leaves column 0 untouched.
    EXPECT_EQ(Count(bmp, {1, 39, 120, 40}, [](Color c) { return c == kGrey; }), 119);
    // Covers the start of the name only and stops above the grey line.
    const gfx::Rect name{2, 21, 40, 39};
    EXPECT_GT(Count(bmp, name, Dark), 0);
    EXPECT_EQ(Count(bmp, name, Light), 0);
}

TEST_F(PathDraw, SelectedIsWhiteOnBlack) {
    CPathIconElement& row = AddPath("Tour", 20);
    editor.selection = {&row};
    const Bitmap bmp = Draw(row);
    // The selected fill has no margin: it begins at the row's own corner, where an unselected row
    // leaves the background.
    EXPECT_EQ(bmp.GetPixel(0, 20), 0x000000u);
    EXPECT_EQ(bmp.GetPixel(119, 38), 0x000000u);
    // The grey line begins at x 1 here as well, so column 0 of the last line shows the black fill.
    EXPECT_EQ(bmp.GetPixel(0, 39), 0x000000u);
    EXPECT_EQ(bmp.GetPixel(120, 30), kBack);
    EXPECT_EQ(Count(bmp, {1, 39, 120, 40}, [](Color c) { return c == kGrey; }), 119);
    const gfx::Rect name{2, 20, 40, 39};
    EXPECT_GT(Count(bmp, name, Light), 0);
}

// A library whose four marks are solid colours of their own sizes, so a drawing shows which
// mark it drew and where.
constexpr Color kDefaultMark = gfx::Rgb(200, 0, 0);
constexpr Color kDefaultMarkSelected = gfx::Rgb(0, 200, 0);
constexpr Color kSlideshowMark = gfx::Rgb(0, 0, 200);
constexpr Color kSlideshowMarkSelected = gfx::Rgb(200, 200, 0);

// The sizes differ between the marks, so the extent of a colour shows whether a mark kept its own
// size or was stretched.
class PathMarks : public PathDraw {
protected:
    // "Slide Show" becomes the text of kStrSlideshowPathName, so a row added under that name is
    // the slide-show row while this library is in use.
    modeltest::ScopedLibrary library{modeltest::MakeLibrary(
        {{res::kStrSlideshowPathName, "Slide Show"}},
        {{"gif/193.gif", modeltest::SolidGif(6, 4, kDefaultMark)},
         {"gif/289.gif", modeltest::SolidGif(3, 3, kDefaultMarkSelected)},
         {"gif/391.gif", modeltest::SolidGif(5, 6, kSlideshowMark)},
         {"gif/392.gif", modeltest::SolidGif(4, 5, kSlideshowMarkSelected)}})};

    // The rectangle of the colour's pixels; empty when there are none.
    static gfx::Rect Ink(const Bitmap& bmp, Color color) {
        // Starts inside out, so the first matching pixel sets all four edges. If none matches, the
        // rectangle stays empty.
        gfx::Rect ink{bmp.Width(), bmp.Height(), 0, 0};
        for (int y = 0; y < bmp.Height(); ++y) {
            for (int x = 0; x < bmp.Width(); ++x) {
                if (bmp.GetPixel(x, y) != color) continue;
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                       std::max(ink.bottom, y + 1)};
            }
        }
        // Returns the plain zero rectangle instead of the inside-out one, so callers can compare
        // with gfx::Rect{}.
        return ink.IsEmpty() ? gfx::Rect{} : ink;
    }
    // This overload hides the one of PathDraw, which is why calls with a rectangle name that
    // class.
    static int Count(const Bitmap& bmp, Color color) {
        return PathDraw::Count(bmp, {0, 0, bmp.Width(), bmp.Height()},
                               [color](Color c) { return c == color; });
    }
};

TEST_F(PathMarks, TheDefaultPathShowsMark193Or289AtItsRightEnd) {
    CPathIconElement& row = AddPath("Tour", 20);
    row.SetDefault(true);
    // The place is measured from the mark as drawn last (193, 6 x 4 at first): from
    // 120 - 2 - 6 - 1 = 111 to 118, from 20 + (20 - 4) / 2 = 28, 4 high.
    Bitmap bmp = Draw(row);
    EXPECT_EQ(Ink(bmp, kDefaultMark), (gfx::Rect{111, 28, 118, 32}));
    // The place is 118 - 111 = 7 wide, one more than the mark, so the mark is stretched by a
    // column.
    EXPECT_EQ(Count(bmp, kDefaultMark), 7 * 4);
    EXPECT_EQ(Count(bmp, kDefaultMarkSelected), 0);

    // The order of the draws matters from here on: a draw places the mark by the size remembered
    // from the draw before it.
    editor.selection = {&row};
    bmp = Draw(row);  // 289 stretched into the place of 193
    EXPECT_EQ(Ink(bmp, kDefaultMarkSelected), (gfx::Rect{111, 28, 118, 32}));
    EXPECT_EQ(Count(bmp, kDefaultMark), 0);
    bmp = Draw(row);  // now measured from 289, 3 x 3
    // 120 - 2 - 3 - 1 = 114, and 20 + (20 - 3) / 2 = 28 after integer division.
    EXPECT_EQ(Ink(bmp, kDefaultMarkSelected), (gfx::Rect{114, 28, 118, 31}));

    // The flag alone brings the default mark; without it an ordinary row shows none of the four,
    // even when selected.
    row.SetDefault(false);
    bmp = Draw(row);
    EXPECT_EQ(Count(bmp, kDefaultMark) + Count(bmp, kDefaultMarkSelected), 0);
    EXPECT_EQ(Count(bmp, kSlideshowMark) + Count(bmp, kSlideshowMarkSelected), 0);
}

TEST_F(PathMarks, TheSlideshowPathShowsMark391Or392AfterItsName) {
    CPathIconElement& row = AddPath("Slide Show", 0);
    // One pixel is enough, since the context only measures text.
    Bitmap measure(1, 1);
    DrawContext dc(measure);
    // The expected place holds only if this is the font in which the row draws its name.
    dc.SetFont(CFontInfo().CreateFont(CFontInfo::Underline::Ignore));
    const int left = dc.GetTextExtent("Slide Show").width + 5;

    Bitmap bmp = Draw(row);
    // Centred in a height of 20: (20 - 6) / 2 = 7, ending at 13.
    EXPECT_EQ(Ink(bmp, kSlideshowMark), (gfx::Rect{left, 7, left + 5, 13}));
    EXPECT_EQ(Count(bmp, kSlideshowMark), 5 * 6);
    EXPECT_EQ(Count(bmp, kSlideshowMarkSelected), 0);
    EXPECT_EQ(Count(bmp, kDefaultMark), 0);

    editor.selection = {&row};
    bmp = Draw(row);
    // Measured from the selected mark at once, with nothing carried over from the previous draw:
    // (20 - 5) / 2 = 7, ending at 12.
    EXPECT_EQ(Ink(bmp, kSlideshowMarkSelected), (gfx::Rect{left, 7, left + 4, 12}));
    EXPECT_EQ(Count(bmp, kSlideshowMark), 0);
}

// A file may place a row at the end of the int range, as a typed X, Y, Width or Height of
// 2147483647 leaves it: the slide-show row, marked as the default path too, is drawn selected
// and not without a sum wrapping round (the sanitizer run stops at one), so nothing of it lands
// at the window's far left, and what shows is what the row's place gives.
constexpr int kFar = 2147483647;

// bottomInView matters only when inWindow is true, because the test leaves a case outside the
// window before it looks at the flag.
struct FarRowCase {
    const char* name;
    int left, top, width, height;
    bool inWindow;      // the row's top-left corner lies in the 140 x 50 window
    bool bottomInView;  // so do its bottom line and the slide-show mark centred in its height
};

class PathMarksFar : public PathMarks, public ::testing::WithParamInterface<FarRowCase> {};

TEST_P(PathMarksFar, AreDrawnWithoutWrapping) {
    const FarRowCase& c = GetParam();
    CPathIconElement& row = AddPath("Slide Show", 0);
    row.SetDefault(true);
    // Replaces the place given by AddPath, so the row keeps its name and flag but lies at the edge
    // of the int range.
    row.SetRect(c.left, c.top, c.width, c.height);
    Bitmap measure(1, 1);
    DrawContext dc(measure);
    dc.SetFont(CFontInfo().CreateFont(CFontInfo::Underline::Ignore));
    const int nameWidth = dc.GetTextExtent("Slide Show").width;
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        editor.selection.clear();
        if (selected) editor.selection.push_back(&row);
        const Bitmap bmp = Draw(row);
        if (!c.inWindow) {
            // Comparing whole bitmaps catches a stray pixel anywhere, including at the far left,
            // where a wrapped sum would land.
            EXPECT_EQ(bmp, Bitmap(140, 50, kBack)) << "nothing of it is in the window";
            continue;
        }
        const Color inside = selected ? 0x000000 : gfx::SystemColor(gfx::SysColor::Face3D);
        // The test must not overflow either: 10 + 2147483647 - 2 is formed in 64 bits and then cut
        // to the last window column, 139. With a width of 100 it gives 108, the last column of an
        // unselected face.
        const int farInside =
            static_cast<int>(std::min<std::int64_t>(std::int64_t{c.left} + c.width - 2, 139));
        // One pixel in from the corner lies inside the fill in both states, as the unselected
        // margin is one pixel wide.
        EXPECT_EQ(bmp.GetPixel(c.left + 1, c.top + 1), inside);
        EXPECT_EQ(bmp.GetPixel(farInside, c.top + 1), inside);
        // The default mark stands at the row's right end, centred in its height: past the
        // window's edge in every row here.
        EXPECT_EQ(Count(bmp, kDefaultMark) + Count(bmp, kDefaultMarkSelected), 0);
        const gfx::Rect mark = Ink(bmp, selected ? kSlideshowMarkSelected : kSlideshowMark);
        if (!c.bottomInView) {
            EXPECT_EQ(Count(bmp, kGrey), 0) << "the bottom line is below the window";
            EXPECT_EQ(mark, gfx::Rect{});
            continue;
        }
        // From one past the left edge to the window's end, on the row's last line.
        const int bottom = c.top + c.height;
        // Only the width case gets this far, so the int sums are small: the bottom is 10 + 20 =
        // 30, and the line fills x 11 to 139, which is 129 pixels.
        EXPECT_EQ(PathDraw::Count(bmp, {c.left + 1, bottom - 1, 140, bottom},
                                  [](Color color) { return color == kGrey; }),
                  140 - (c.left + 1));
        const int markLeft = c.left + nameWidth + 5;
        // Both states give 17: 10 + (20 - 6) / 2 and 10 + (20 - 5) / 2.
        const int markTop = c.top + (c.height - (selected ? 5 : 6)) / 2;
        EXPECT_EQ(mark, (gfx::Rect{markLeft, markTop, markLeft + (selected ? 4 : 5),
                                   markTop + (selected ? 5 : 6)}));
    }
}

// Each far value stands alone first, so a failure names the sum at fault; the last two cases
// combine them. A far x or y puts the row outside the window, while a far width or height leaves
// its corner in view.
INSTANTIATE_TEST_SUITE_P(Table, PathMarksFar,
                         ::testing::Values(FarRowCase{"x", kFar, 10, 100, 20, false, false},
                                           FarRowCase{"y", 10, kFar, 100, 20, false, false},
                                           FarRowCase{"width", 10, 10, kFar, 20, true, true},
                                           FarRowCase{"height", 10, 10, 100, kFar, true, false},
                                           FarRowCase{"width_and_height", 10, 10, kFar, kFar, true,
                                                      false},
                                           FarRowCase{"all", kFar, kFar, kFar, kFar, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
