// What buttons, text links, scene descriptions, status bars and thumbnails draw, on small
// bitmaps.

#include "model/skin/CSceneDescriptionControl.h"
#include "model/skin/CStatusbarControl.h"
#include "model/skin/CThumbnailControl.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "platform/ui/ScriptedModalServices.h"
#include "tests/model/skin/SkinControlSupport.h"

namespace {

using namespace skintest;
using platform::gfx::Bitmap;
using platform::gfx::Color;
using platform::gfx::DrawContext;
using platform::gfx::Rect;

// Pixels still of this colour after a draw show that the control left them alone.
constexpr Color kPaper = 0xFFFFFF;

// Counts over a half-open area: right and bottom are excluded, so {0, 0, 2, 20} covers columns 0
// and 1, 40 pixels. Each comparison adds 0 or 1, and an empty area gives 0.
int CountColor(const Bitmap& bmp, Color color, const Rect& area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) count += bmp.GetPixel(x, y) == color;
    return count;
}

// The longest horizontal run of the colour in any row.
int LongestRun(const Bitmap& bmp, Color color) {
    int longest = 0;
    for (int y = 0; y < bmp.Height(); ++y) {
        // The run restarts with each row, so pixels at the end of one row and the start of the
        // next never join into a false line.
        int run = 0;
        for (int x = 0; x < bmp.Width(); ++x) {
            run = bmp.GetPixel(x, y) == color ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// Pixels brighter than half on every channel: the white caption's, antialiased.
int CountLight(const Bitmap& bmp, const Rect& area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const Color c = bmp.GetPixel(x, y);
            // The test is strict, so kGrey, whose channels are exactly 128, does not count.
            // Neither does kBar, which has one channel at 0.
            count += platform::gfx::RedOf(c) > 128 && platform::gfx::GreenOf(c) > 128 &&
                     platform::gfx::BlueOf(c) > 128;
        }
    return count;
}

// --- text controls ---

struct UnderlineCase {
    const char* name;
    int behavior;
    bool fontUnderline;  // the font row's own choice
    bool underlined;
};

// In each case the font's own underline flag disagrees with the expected result, so a Draw that
// followed the font would fail all three.
class TextLinkUnderline : public SkinControlTest,
                          public ::testing::WithParamInterface<UnderlineCase> {};

TEST_P(TextLinkUnderline, OnlyBehaviourZeroUnderlinesWhateverTheFontSays) {
    const UnderlineCase& c = GetParam();
    CTextLinkControl link;
    link.InitNew();
    link.SetRect(0, 0, 100, 20);
    // Set after InitNew, which gives a new link its numbered default caption and would overwrite
    // this one.
    link.SetText("WWWW");
    CFontInfo font = m_services.defaultFont;
    font.SetUnderline(c.fontUnderline);
    link.SetTextFont(font);
    link.SetLinkBehavior(c.behavior);
    link.LoadPicture();
    Bitmap bmp(100, 20, kPaper);
    DrawContext dc(bmp);
    link.Draw(dc);
    // Without this guard a link that drew nothing would have a longest run of 0 and pass the cases
    // that expect no underline.
    ASSERT_GT(CountColor(bmp, kDefaultColor, {0, 0, 100, 20}), 0);
    // A line under four capitals is longer than any run inside a glyph.
    const int run = LongestRun(bmp, kDefaultColor);
    // The two limits leave a gap between 20 and 40, so the result does not hang on the exact glyph
    // widths of the font.
    if (c.underlined) {
        EXPECT_GE(run, 40);
    } else {
        EXPECT_LT(run, 20);
    }
    EXPECT_EQ(CountColor(bmp, kPaper, {0, 0, 1, 20}), 20);  // no frame, no background
}

INSTANTIATE_TEST_SUITE_P(Behaviour, TextLinkUnderline,
                         ::testing::Values(UnderlineCase{"always", 0, false, true},
                                           UnderlineCase{"under_the_mouse", 1, true, false},
                                           UnderlineCase{"never", 2, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AreaDrawCase {
    const char* name;
    // A factory rather than a finished control: the parameters are built when the tests are
    // registered, before the fixture's SetUp has run.
    std::function<std::unique_ptr<CFigure>()> prototype;
};

class TextAreaDraw : public SkinControlTest, public ::testing::WithParamInterface<AreaDrawCase> {};

// The control sits at (2, 3) in a bitmap 4 wider and 6 higher than itself, which leaves margins of
// 2 and 3 pixels where stray drawing would show.
TEST_P(TextAreaDraw, AFrameAndThePlaceholderTwoPixelsInUnfilled) {
    std::unique_ptr<CFigure> control = GetParam().prototype()->CreateAt(2, 3);
    control->InitNew();
    control->LoadPicture();
    const int w = control->GetWidth();
    const int h = control->GetHeight();
    Bitmap bmp(w + 4, h + 6, kPaper);
    DrawContext dc(bmp);
    control->Paint(dc);
    const Rect frame{2, 3, 2 + w, 3 + h};
    EXPECT_EQ(CountColor(bmp, 0x000000, {2, 3, 2 + w, 4}), w);  // top edge
    // The frame's bottom, 3 + h, is exclusive, so its last row is 2 + h.
    EXPECT_EQ(CountColor(bmp, 0x000000, {2, 2 + h, 2 + w, 3 + h}), w);
    // Columns 3 to 5 lie between the frame's left edge in column 2 and the text, and must hold no
    // text pixel.
    EXPECT_EQ(CountColor(bmp, kDefaultColor, {3, 4, 4 + 2, 2 + h}), 0);  // 2 pixels in
    EXPECT_GT(CountColor(bmp, kDefaultColor, {4, 4, 1 + w, 2 + h}), 0);
    EXPECT_EQ(bmp.GetPixel(frame.right - 2, frame.top + 1), kPaper);  // not filled
    EXPECT_EQ(CountColor(bmp, kDefaultColor, {0, 0, w + 4, 3}), 0);   // clipped to itself
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TextAreaDraw,
    ::testing::Values(AreaDrawCase{"scene_description",
                                   [] { return std::make_unique<CSceneDescriptionControl>(); }},
                      AreaDrawCase{"statusbar",
                                   [] { return std::make_unique<CStatusbarControl>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinControlTest, ButtonFaceAndEdgeFollowTheEffect) {
    CButtonControl button;
    // The kind is set before InitNew, because InitNew counts the button under the kind it has at
    // that moment.
    button.SetKind(9);
    button.InitNew();
    button.SetRect(0, 0, 50, 20);
    // An empty caption keeps text pixels away from the centre pixel sampled below.
    button.SetText("");
    button.LoadPicture();
    Bitmap with(50, 20, kPaper);
    DrawContext dc(with);
    button.Draw(dc);
    EXPECT_EQ(with.GetPixel(25, 10), CButtonControl::kFaceColor);
    EXPECT_NE(with.GetPixel(0, 0), CButtonControl::kFaceColor);  // the raised edge

    // No LoadPicture follows, so the second draw also shows that the effect is read at drawing
    // time. With neither effect nor caption, the whole bitmap must stay paper.
    button.SetButtonEffect(false);
    Bitmap without(50, 20, kPaper);
    DrawContext plain(without);
    button.Draw(plain);
    EXPECT_EQ(without, Bitmap(50, 20, kPaper));
}

TEST_F(SkinControlTest, ButtonCaptionAlignsTwoPixelsInside) {
    CButtonControl button;
    button.SetKind(9);
    button.InitNew();
    button.SetRect(0, 0, 60, 20);
    // Without the face and edge, the caption is all that can put pixels into the counted columns.
    button.SetButtonEffect(false);
    button.SetText("III");
    button.LoadPicture();
    // Value 0 aligns left and 2 aligns right. The same loaded button is redrawn for both, with
    // nothing but the alignment changed.
    for (int align : {0, 2}) {
        button.SetTextAlign(align);
        Bitmap bmp(60, 20, kPaper);
        DrawContext dc(bmp);
        button.Draw(dc);
        const bool left = align == 0;
        // The two outermost columns on the aligned side stay empty: 0 and 1 on the left, 58 and 59
        // on the right.
        EXPECT_EQ(CountColor(bmp, kDefaultColor, left ? Rect{0, 0, 2, 20} : Rect{58, 0, 60, 20}), 0)
            << align;
        // The caption must then show within the next ten columns, 2 to 11 or 48 to 57. The left
        // area includes columns 0 and 1, but the check above has found those empty.
        EXPECT_GT(CountColor(bmp, kDefaultColor, left ? Rect{0, 0, 12, 20} : Rect{48, 0, 58, 20}),
                  0)
            << align;
    }
}

// --- thumbnails ---

// Unlike every colour of the preview, the white captions included.
constexpr Color kCanvas = 0x0A0B0C;
// SetUp does not pass this colour to the strip: it is the selection colour the control starts
// with.
constexpr Color kSelect = 0xFF0000;
constexpr Color kBar = 0x00FFFF;  // a scroll bar colour unlike the 3-D edge's
// The face of the scroll bar's thumb. No test sets it, so the control must bring it itself.
constexpr Color kGrey = 0x808080;
constexpr Color kBorder = 0x0000FF;
constexpr Color kBack = 0x203040;

// Records the size of every composition asked for, and can stand for an exhausted memory.
class ProbeThumbnail : public CThumbnailControl {
public:
    // Mutable because MakeComposition is const yet has to record its calls.
    mutable std::vector<platform::gfx::Size> asked;
    bool outOfMemory = false;

protected:
    std::optional<Bitmap> MakeComposition(int width, int height) const override {
        // Recorded before the memory check, so a failed request is listed too.
        asked.push_back({width, height});
        if (outOfMemory) return std::nullopt;
        return CThumbnailControl::MakeComposition(width, height);
    }
};

class ThumbnailDraw : public SkinControlTest {
protected:
    // The base SetUp comes first, then the colours, and LoadPicture last, because the strip takes
    // up colours such as the selection colour when it loads.
    void SetUp() override {
        SkinControlTest::SetUp();
        m_services.windowControl.SetHScrollbarColor(kBar);
        m_services.windowControl.SetVScrollbarColor(kBar);
        m_thumbnail.SetBorderColor(kBorder);
        m_thumbnail.SetBackColor(kBack);
        m_thumbnail.LoadPicture();
    }
    // Draws on a fresh canvas each time, so two results can be compared pixel by pixel. Without a
    // clip, the strip may draw on the whole bitmap.
    Bitmap Draw(int width, int height, std::optional<Rect> clip = std::nullopt) {
        Bitmap bmp(width, height, kCanvas);
        DrawContext dc(bmp);
        if (clip) dc.SetClip(*clip);
        m_thumbnail.Draw(dc);
        return bmp;
    }

    ProbeThumbnail m_thumbnail;
    platform::ui::ScriptedModalServices m_modal;
    // Declared after m_modal, so it is built on a finished object and destroyed before the object
    // it refers to.
    platform::ui::ScopedModalServices m_modalInstalled{m_modal};
};

// The expected box is 80 by 50 and centred across the strip: (100 - 80) / 2 = 10. Its right and
// bottom edges are exclusive, so (89, 56) is its last pixel.
TEST_F(ThumbnailDraw, LineModeGeometryOfANewStrip) {
    m_thumbnail.SetRect(0, 0, 100, 80);
    const Bitmap bmp = Draw(100, 80);
    // The box (10, 7, 90, 57): its frame and the band of brush around the picture.
    EXPECT_EQ(bmp.GetPixel(10, 7), kSelect);
    EXPECT_EQ(bmp.GetPixel(89, 56), kSelect);
    // One pixel further in than the frame and still in the selection colour, so the band is more
    // than one pixel thick. Columns 9 and 90 on either side already belong to the background.
    EXPECT_EQ(bmp.GetPixel(11, 30), kSelect);
    EXPECT_EQ(bmp.GetPixel(9, 30), kBack);
    EXPECT_EQ(bmp.GetPixel(90, 30), kBack);
    EXPECT_EQ(bmp.GetPixel(50, 6), kBack);
    EXPECT_NE(bmp.GetPixel(50, 30), kSelect);  // the placeholder picture
    // The caption, light on the dark background, from the box's bottom edge down only.
    EXPECT_EQ(CountLight(bmp, {1, 1, 10, 64}), 0);
    EXPECT_EQ(CountLight(bmp, {10, 1, 90, 7}), 0);
    // Rows 57 to 63, the gap between the box and the bar, are where the caption shows.
    EXPECT_GT(CountLight(bmp, {10, 57, 90, 64}), 0);
    // The bar (2, 64, 98, 79) and the thumb (35, 63, 54, 79), grey inside its raised edge.
    EXPECT_EQ(bmp.GetPixel(25, 70), kBar);
    EXPECT_EQ(bmp.GetPixel(75, 70), kBar);
    // Column 34 is the last of the bar before the thumb. Column 35 is the raised edge, neither bar
    // nor grey, and the grey face runs from 36 to 52 with the far edge in 53.
    EXPECT_EQ(bmp.GetPixel(34, 70), kBar);
    EXPECT_NE(bmp.GetPixel(35, 70), kBar);
    EXPECT_NE(bmp.GetPixel(35, 70), kGrey);
    EXPECT_EQ(bmp.GetPixel(36, 70), kGrey);
    EXPECT_EQ(bmp.GetPixel(52, 70), kGrey);
    EXPECT_NE(bmp.GetPixel(53, 70), kGrey);
    // The thumb starts one row above the bar: row 63 is its edge, so its face is already grey in
    // row 64, the bar's first row.
    EXPECT_EQ(bmp.GetPixel(36, 64), kGrey);
    // The border lies over everything.
    for (Rect edge :
         {Rect{0, 0, 100, 1}, Rect{0, 79, 100, 80}, Rect{0, 0, 1, 80}, Rect{99, 0, 100, 80}})
        EXPECT_EQ(CountColor(bmp, kBorder, edge), edge.Width() * edge.Height());
}

TEST_F(ThumbnailDraw, TheThumbOfAThousandPixelStripStartsAt378) {
    m_thumbnail.SetRect(0, 0, 1000, 80);
    const Bitmap bmp = Draw(1000, 80);
    // The thumb covers columns 378 to 396, the same 19 pixels as the 35 to 53 of the 100-pixel
    // strip, so its position changes with the width and its length does not.
    EXPECT_EQ(bmp.GetPixel(377, 70), kBar);
    EXPECT_NE(bmp.GetPixel(378, 70), kBar);
    EXPECT_EQ(bmp.GetPixel(379, 70), kGrey);
    EXPECT_EQ(bmp.GetPixel(395, 70), kGrey);
    EXPECT_NE(bmp.GetPixel(396, 70), kGrey);
}

TEST_F(ThumbnailDraw, GridModeRowsAndColumns) {
    m_thumbnail.SetRect(0, 0, 200, 150);
    m_thumbnail.SetLineMode(false);
    // With the scene names hidden, no caption can colour the gap between the rows that is sampled
    // below.
    m_thumbnail.SetSceneNameVisible(false);
    const Bitmap bmp = Draw(200, 150);
    for (int y : {10, 80}) {
        // Boxes 80 wide start at 8 and 96, a step of 88. A third would start at 184, where the
        // scroll bar begins, so column 180 is background.
        for (int x : {8, 96}) {
            EXPECT_EQ(bmp.GetPixel(x, y), kSelect) << x << "," << y;
            EXPECT_EQ(bmp.GetPixel(x - 1, y + 5), kBack) << x << "," << y;
        }
        EXPECT_EQ(bmp.GetPixel(180, y + 5), kBack) << y;
    }
    EXPECT_EQ(bmp.GetPixel(50, 9), kBack);
    EXPECT_EQ(bmp.GetPixel(50, 70), kBack);  // between the rows
    // The vertical bar (184, 2, 199, 148) with the thumb (183, 54, 199, 73).
    EXPECT_EQ(bmp.GetPixel(190, 40), kBar);
    EXPECT_EQ(bmp.GetPixel(190, 53), kBar);
    EXPECT_EQ(bmp.GetPixel(190, 55), kGrey);
    EXPECT_EQ(bmp.GetPixel(190, 71), kGrey);
}

TEST_F(ThumbnailDraw, GridModeNarrowStripStartsEveryRowAtOne) {
    m_thumbnail.SetRect(0, 0, 96, 150);
    m_thumbnail.SetLineMode(false);
    m_thumbnail.SetSceneNameVisible(false);
    const Bitmap bmp = Draw(96, 150);
    // The box starts right beside the one-pixel border in column 0, and both rows share that
    // start.
    EXPECT_EQ(bmp.GetPixel(1, 10), kSelect);
    EXPECT_EQ(bmp.GetPixel(1, 80), kSelect);
    EXPECT_EQ(bmp.GetPixel(1, 9), kBack);
}

TEST_F(ThumbnailDraw, AClippedDrawComposesOnlyTheClippedPartWithTheSamePixels) {
    m_thumbnail.SetRect(10, 5, 100, 80);
    const Bitmap whole = Draw(130, 100);
    const Rect clip{30, 20, 70, 90};
    // The unclipped draw above has already been recorded, so the list is emptied before the draw
    // being measured.
    m_thumbnail.asked.clear();
    const Bitmap part = Draw(130, 100, clip);
    ASSERT_EQ(m_thumbnail.asked.size(), 1u);
    // The strip covers (10, 5) to (110, 85). Its overlap with the clip is columns 30 to 69 and
    // rows 20 to 84, which gives 40 by 65. The clip's last five rows lie below the strip and add
    // nothing.
    EXPECT_EQ(m_thumbnail.asked[0], (platform::gfx::Size{40, 65}));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 130; ++x) {
            const bool inside = clip.Contains({x, y});
            ASSERT_EQ(part.GetPixel(x, y), inside ? whole.GetPixel(x, y) : kCanvas)
                << x << "," << y;
        }
}

struct HugeCase {
    const char* name;
    bool lineMode;
    // Used for both the width and the height of the thumbnails.
    int elementSize;
};

class ThumbnailHuge : public ThumbnailDraw, public ::testing::WithParamInterface<HugeCase> {};

TEST_P(ThumbnailHuge, AHugeStoredStripComposesWhatIsSeen) {
    const HugeCase& c = GetParam();
    // The strip reaches from -50000 to 50000 both ways, so it covers the bitmap completely. A
    // composition of its full size would need ten thousand million pixels, but only 64 by 48 may
    // be requested.
    m_thumbnail.SetRect(-50000, -50000, 100000, 100000);
    m_thumbnail.SetLineMode(c.lineMode);
    m_thumbnail.SetElementWidth(c.elementSize);
    m_thumbnail.SetElementHeight(c.elementSize);
    const Bitmap bmp = Draw(64, 48);
    ASSERT_EQ(m_thumbnail.asked.size(), 1u);
    EXPECT_EQ(m_thumbnail.asked[0], (platform::gfx::Size{64, 48}));
    EXPECT_EQ(CountColor(bmp, kCanvas, {0, 0, 64, 48}), 0);
    // The stored size must come back unchanged, so any limit the drawing applies may not be
    // written into the control.
    EXPECT_EQ(m_thumbnail.GetElementWidth(), c.elementSize);  // kept as stored
    EXPECT_TRUE(m_modal.Boxes().empty());
}

// Zero and negative sizes could stop a layout loop from advancing or lead to a division by zero.
// At 2147483647, the largest 32-bit int, adding even one pixel of spacing overflows.
INSTANTIATE_TEST_SUITE_P(Sizes, ThumbnailHuge,
                         ::testing::Values(HugeCase{"line", true, 80}, HugeCase{"grid", false, 80},
                                           HugeCase{"line_zero_thumbnails", true, 0},
                                           HugeCase{"grid_zero_thumbnails", false, 0},
                                           HugeCase{"grid_negative_thumbnails", false, -7},
                                           HugeCase{"line_largest_thumbnails", true, 2147483647},
                                           HugeCase{"grid_largest_thumbnails", false, 2147483647}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThumbnailDraw, ThumbnailsBelowOnePixelDrawAsOne) {
    m_thumbnail.SetRect(0, 0, 100, 80);
    m_thumbnail.SetElementWidth(0);
    m_thumbnail.SetElementHeight(-3);
    const Bitmap zero = Draw(100, 80);
    const platform::xml::Node set =
        FirstElement(m_thumbnail.ExportSkinElement(kDocument).GetNode());
    EXPECT_EQ(IntAt(set, "ElementWidth"), 0);  // stored values are kept
    EXPECT_EQ(IntAt(set, "ElementHeight"), -3);
    m_thumbnail.SetElementWidth(1);
    m_thumbnail.SetElementHeight(1);
    // Sizes 0 and -3 must give exactly the bitmap that 1 and 1 give, while the export above still
    // shows the stored values.
    EXPECT_EQ(zero, Draw(100, 80));
}

TEST_F(ThumbnailDraw, AnEmptyStripDrawsNothingAndShowsNoBox) {
    for (Rect r : {Rect{0, 0, 0, 80}, Rect{0, 0, 100, 0}}) {
        // SetRect takes a width and a height. The right and bottom of these rectangles serve as
        // such because both start at 0.
        m_thumbnail.SetRect(r.left, r.top, r.right, r.bottom);
        EXPECT_EQ(Draw(20, 20), Bitmap(20, 20, kCanvas));
    }
    EXPECT_TRUE(m_thumbnail.asked.empty());
    EXPECT_TRUE(m_modal.Boxes().empty());
}

// Two failures in a row give one box. The successful draw between them and the last failure makes
// the message due again, so the count ends at 2.
TEST_F(ThumbnailDraw, AFailedCompositionShowsTheBoxOnceUntilADrawSucceeds) {
    m_thumbnail.SetRect(0, 0, 100, 80);
    m_thumbnail.outOfMemory = true;
    EXPECT_EQ(Draw(100, 80), Bitmap(100, 80, kCanvas));
    Draw(100, 80);
    ASSERT_EQ(m_modal.Boxes().size(), 1u);
    EXPECT_EQ(m_modal.Boxes()[0].caption, Text(res::kStrOutOfMemoryCaption));
    m_thumbnail.outOfMemory = false;
    Draw(100, 80);
    m_thumbnail.outOfMemory = true;
    Draw(100, 80);
    EXPECT_EQ(m_modal.Boxes().size(), 2u);
}

TEST_F(ThumbnailDraw, SelectColourChangesTheDrawingOnlyAfterLoadPicture) {
    m_thumbnail.SetRect(0, 0, 100, 80);
    m_thumbnail.SetSelectColor(0x00FF00);
    // The setter alone has no visible effect: the box keeps the old colour until LoadPicture takes
    // up the new one.
    EXPECT_EQ(Draw(100, 80).GetPixel(10, 7), kSelect);
    m_thumbnail.LoadPicture();
    EXPECT_EQ(Draw(100, 80).GetPixel(10, 7), 0x00FF00u);
}

TEST_F(ThumbnailDraw, ABarImageThatDoesNotLoadGivesNoThumb) {
    m_services.windowControl.SetHScrollbarImage("\\no\\such\\bar.png");
    m_thumbnail.SetRect(0, 0, 100, 80);
    const Bitmap bmp = Draw(100, 80);
    // Column 40 lies within the thumb's usual 35 to 53, so seeing the bar's colour there means the
    // thumb is missing.
    EXPECT_EQ(bmp.GetPixel(40, 70), kBar);
    EXPECT_EQ(CountColor(bmp, kGrey, {20, 60, 80, 80}), 0);  // between the arrows
}

}  // namespace
