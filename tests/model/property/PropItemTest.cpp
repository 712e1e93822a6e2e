/*
 * Checks property grid rows and groups: their labels, values, resets and tree links, and above all
 * the pixels they paint. The painting tests draw into a small white bitmap and compare it either
 * with a bitmap built by a reference drawing or with a colour worked out for each pixel. Where
 * drawing state matters, the context is first given deliberately awkward settings, and the same
 * settings are checked again after the paint. The fixtures hold the language object, so it exists
 * before a test body makes a row or looks up a string. Variants of one behaviour are run from
 * parameter tables.
 */
#include "model/property/CPropItem.h"

#include "model/property/CPropValue.h"
#include "platform/gfx/SystemColors.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"
#include "tests/model/support/EnglishLanguage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using platform::gfx::Bitmap;
using platform::gfx::Color;
using platform::gfx::DrawContext;
using platform::gfx::Rect;

constexpr Color kWhite = 0xFFFFFF;
constexpr Color kBlack = 0x000000;
// Differs from the white background and from black, so text painted in a default or leftover
// colour fails the bitmap comparison.
constexpr Color kGridText = 0x102030;
// Asked of the platform instead of written as a number, so the expected pixels follow the system's
// own setting.
const Color kButtonFace = platform::gfx::SystemColor(platform::gfx::SysColor::Face3D);

// Every row made here carries the same label, which the label test relies on. The row takes
// ownership of the value, so a test must set the value up before the call, or reach it afterwards
// through GetValue.
std::unique_ptr<CPropTextItem> TextRow(std::unique_ptr<CPropValue> value, int displayKind,
                                       int editKind,
                                       CPropItem::ReadOnly readOnly = CPropItem::ReadOnly::No) {
    return std::make_unique<CPropTextItem>(res::kStrWidthLabel, std::move(value), displayKind,
                                           editKind, readOnly);
}

// The grid's state before a row paints: what every DrawValue must leave as it found it.
void PrepareGrid(DrawContext& dc) {
    dc.SetTextColor(kGridText);
    dc.SetBackgroundMode(platform::gfx::BackgroundMode::Transparent);
    // Right and bottom alignment would put text left of and above its anchor point. A row that
    // draws at its top-left without choosing its own alignment therefore misses the reference
    // picture.
    dc.SetTextAlign(platform::gfx::text_align::kRight | platform::gfx::text_align::kBottom);
    // The pen and brush numbers are repeated in ExpectGridStateKept and as kPen and kBrush in the
    // expander test, so all three places must change together.
    dc.SetPen({0x0000FF, 1, platform::gfx::PenStyle::Solid});
    dc.SetBrush({0x00FF00, platform::gfx::BrushStyle::Solid});
}

// Call this after the paint on a context that went through PrepareGrid; a fresh context would fail
// on the text colour.
void ExpectGridStateKept(const DrawContext& dc) {
    EXPECT_EQ(dc.GetTextColor(), kGridText);
    EXPECT_EQ(dc.GetBackgroundMode(), platform::gfx::BackgroundMode::Transparent);
    EXPECT_EQ(dc.GetTextAlign(),
              platform::gfx::text_align::kRight | platform::gfx::text_align::kBottom);
    EXPECT_EQ(dc.GetPen(), (platform::gfx::Pen{0x0000FF, 1, platform::gfx::PenStyle::Solid}));
    EXPECT_EQ(dc.GetBrush(), (platform::gfx::Brush{0x00FF00, platform::gfx::BrushStyle::Solid}));
    // PrepareGrid selects no font, so the state to return to is the default one. This matters most
    // for the font row, which has to draw in a different font.
    EXPECT_EQ(dc.GetFont().Descriptor(), platform::gfx::Font().Descriptor());
}

// What plain text at the rectangle's top-left, cut to it, looks like in the colour.
Bitmap ReferenceText(int width, int height, const Rect& rect, const std::string& text,
                     Color color) {
    // The drawing context starts fresh here, without PrepareGrid, so the picture doesn't depend on
    // the awkward alignment, pen and brush that the row under test is given.
    Bitmap bmp(width, height, kWhite);
    DrawContext dc(bmp);
    dc.SetBackgroundMode(platform::gfx::BackgroundMode::Transparent);
    dc.SetTextColor(color);
    dc.SetClip(rect);
    dc.TextOut({rect.left, rect.top}, text);
    return bmp;
}

// Counts exact matches only, so blended edge pixels don't count. Tests use it to prove that
// something was painted, since two blank bitmaps would also compare equal.
int CountPixels(const Bitmap& bmp, Color color) {
    int count = 0;
    for (int y = 0; y < bmp.Height(); ++y)
        for (int x = 0; x < bmp.Width(); ++x) count += bmp.GetPixel(x, y) == color ? 1 : 0;
    return count;
}

class PropItem : public ::testing::Test {
protected:
    // A new fixture is built for each test, so this object lives from before the test body until
    // after it.
    EnglishLanguage m_language;
};

struct ResetCase {
    const char* name;
    int resetKind;
    unsigned textId;  // 0: the empty text
};

// Parameterised tests need a base class that carries the parameter type, so the language member is
// repeated here instead of being inherited from PropItem.
class TextRowReset : public ::testing::TestWithParam<ResetCase> {
protected:
    EnglishLanguage m_language;
};

TEST_P(TextRowReset, WritesTheKindsTextAndClearsTheActionFields) {
    const ResetCase& c = GetParam();
    const std::string expected = c.textId ? platform::resources::LoadString(c.textId) : "";
    // If a lookup gave an empty string, the case could no longer be told from a reset to the empty
    // text, so the test stops here.
    ASSERT_TRUE(c.textId == 0 || !expected.empty());

    // Each field starts with something other than its cleared state, so a reset that skips one of
    // them is noticed.
    auto value = std::make_unique<CStringPropValue>("\\tour\\hall.jpg", CPropValue::kEditorAction);
    value->SetString("\\tour\\hall.jpg");
    value->SetHref("http://example.org");
    value->SetActionKind(2);
    value->SetTargetKind(3);
    auto row = TextRow(std::move(value), CPropItem::kDisplayTextOrFont, CPropItem::kEditButton);
    row->SetResetKind(c.resetKind);

    EXPECT_EQ(row->ResetValue(), expected);
    EXPECT_EQ(row->GetText(), expected);
    // The text a row shows and the string its value holds are separate. In the default_image case
    // GetText gives the loaded text while GetString is empty.
    const CPropValue& reset = *row->GetValue();
    EXPECT_EQ(reset.GetString(), "");
    EXPECT_EQ(reset.GetHref(), "");
    EXPECT_EQ(reset.GetActionKind(), 0);
    EXPECT_EQ(reset.GetTargetKind(), 0);
}

// The last case uses a reset kind outside the three named ones and expects the empty text. The
// names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, TextRowReset,
                         ::testing::Values(ResetCase{"empty", CPropItem::kResetEmpty, 0},
                                           ResetCase{"default_image", CPropItem::kResetDefaultImage,
                                                     res::kStrDefaultImage},
                                           ResetCase{"default_text", CPropItem::kResetDefaultText,
                                                     res::kStrEmptyValue},
                                           ResetCase{"other_kind_is_empty", 7, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropItem, RowsTakeLabelsAndDescriptionsFromTheLanguageLibrary) {
    auto row = TextRow(std::make_unique<CIntPropValue>(3), CPropItem::kDisplayText,
                       CPropItem::kEditBox, CPropItem::ReadOnly::Yes);
    row->SetDescription(res::kStrWidthDescription);
    EXPECT_EQ(row->GetLabel(), platform::resources::LoadString(res::kStrWidthLabel));
    EXPECT_EQ(row->GetDescription(), platform::resources::LoadString(res::kStrWidthDescription));
    // Without these two checks, failed lookups on both sides would compare equal as empty strings.
    EXPECT_FALSE(row->GetLabel().empty());
    EXPECT_FALSE(row->GetDescription().empty());
    EXPECT_TRUE(row->IsReadOnly());
    row->SetReadOnlyFlag(false);
    EXPECT_FALSE(row->IsReadOnly());
    EXPECT_EQ(row->GetEditKind(), CPropItem::kEditBox);
    // No reset kind was set on this row, so this pins the default.
    EXPECT_EQ(row->GetResetKind(), CPropItem::kResetEmpty);
}

TEST_F(PropItem, SetIntWritesTheNumberAsText) {
    auto text = TextRow(std::make_unique<CStringPropValue>("x"), CPropItem::kDisplayText,
                        CPropItem::kEditBox);
    text->SetInt(-3);
    EXPECT_EQ(text->GetText(), "-3");
    auto number =
        TextRow(std::make_unique<CIntPropValue>(0), CPropItem::kDisplayText, CPropItem::kEditBox);
    // The largest 32-bit signed number has to come back unchanged.
    number->SetInt(2147483647);
    EXPECT_EQ(number->GetInt(), 2147483647);
}

TEST_F(PropItem, AddChildShowsTheRowAndAHeaderGroup) {
    CPropGroupItem header(res::kStrPlacementGroup, CPropGroupItem::Kind::Header,
                          CPropGroupItem::ChildValues::Shown);
    auto sub = std::make_unique<CPropGroupItem>(res::kStrSizeGroup, CPropGroupItem::Kind::SubGroup,
                                                CPropGroupItem::ChildValues::Shown);
    auto width =
        TextRow(std::make_unique<CIntPropValue>(1), CPropItem::kDisplayText, CPropItem::kEditBox);
    // A group starts hidden and collapsed; the checks below show that gaining a child makes a
    // header visible.
    EXPECT_FALSE(header.IsVisible());
    EXPECT_FALSE(header.IsExpanded());
    EXPECT_TRUE(header.IsHeader());

    // Ownership moves into the group, and the returned pointer is how the test keeps reaching the
    // row. It stays usable after the sub-group itself is moved into the header, because only the
    // owning pointer moves, not the object.
    CPropTextItem* widthRow = sub->AddChild(std::move(width));
    EXPECT_FALSE(sub->IsVisible()) << "a sub-group shows only once it is added";
    EXPECT_TRUE(widthRow->IsVisible());
    EXPECT_EQ(widthRow->GetParent(), sub.get());

    CPropGroupItem* subRow = header.AddChild(std::move(sub));
    EXPECT_TRUE(header.IsVisible());
    EXPECT_TRUE(subRow->IsVisible());
    EXPECT_EQ(subRow->GetParent(), &header);
    EXPECT_EQ(header.GetParent(), nullptr);
    EXPECT_EQ(header.GetChildCount(), 1);
    EXPECT_EQ(header.GetChild(0), subRow);
    // An index past the last child gives null, and so does any child lookup on a plain row.
    EXPECT_EQ(header.GetChild(1), nullptr);
    EXPECT_EQ(subRow->GetChild(0), widthRow);
    EXPECT_EQ(widthRow->GetChildCount(), 0);
    EXPECT_EQ(widthRow->GetChild(0), nullptr);
    EXPECT_TRUE(header.IsGroup());
    EXPECT_FALSE(widthRow->IsGroup());
    EXPECT_EQ(header.GetValue(), nullptr);
}

// A sub-group with two rows of 10 and 20.
std::unique_ptr<CPropGroupItem> TenTwenty(CPropGroupItem::Kind kind,
                                          CPropGroupItem::ChildValues childValues) {
    auto group = std::make_unique<CPropGroupItem>(res::kStrSizeGroup, kind, childValues);
    group->AddChild(
        TextRow(std::make_unique<CIntPropValue>(10), CPropItem::kDisplayText, CPropItem::kEditBox));
    group->AddChild(
        TextRow(std::make_unique<CIntPropValue>(20), CPropItem::kDisplayText, CPropItem::kEditBox));
    return group;
}

TEST_F(PropItem, SubGroupPaintsItsChildrensValuesInGrey) {
    const Rect rect{4, 2, 76, 22};
    Bitmap bmp(80, 24, kWhite);
    DrawContext dc(bmp);
    PrepareGrid(dc);
    // The temporary group lives until the end of this statement, long enough for the paint. The
    // children's values are joined with a comma and no space.
    TenTwenty(CPropGroupItem::Kind::SubGroup, CPropGroupItem::ChildValues::Shown)
        ->DrawValue(dc, rect);
    EXPECT_EQ(bmp, ReferenceText(80, 24, rect, "10,20", 0x808080));
    EXPECT_GT(CountPixels(bmp, 0x808080), 0);
    ExpectGridStateKept(dc);
}

TEST_F(PropItem, HeadersAndHiddenValuesPaintNoValue) {
    // Each pair breaks just one of the two conditions for painting: the first is a header with its
    // values shown, the second a sub-group with them hidden.
    for (const auto& [kind, childValues] :
         {std::pair{CPropGroupItem::Kind::Header, CPropGroupItem::ChildValues::Shown},
          std::pair{CPropGroupItem::Kind::SubGroup, CPropGroupItem::ChildValues::Hidden}}) {
        Bitmap bmp(80, 24, kWhite);
        DrawContext dc(bmp);
        TenTwenty(kind, childValues)->DrawValue(dc, {4, 2, 76, 22});
        EXPECT_EQ(bmp, Bitmap(80, 24, kWhite));
    }
}

struct TextPaintCase {
    const char* name;
    int displayKind;
    CPropItem::ReadOnly readOnly;
    Color color;
};

class TextRowPaint : public ::testing::TestWithParam<TextPaintCase> {
protected:
    EnglishLanguage m_language;
};

// "&" is shown as it is, and the text is cut at the value rectangle.
TEST_P(TextRowPaint, DrawsPlainTextAtTheTopLeftInTheRowsColour) {
    const TextPaintCase& c = GetParam();
    const std::string text = "R&D WWWWWWWWWWWWWWWW";
    const Rect rect{3, 2, 50, 22};
    auto row = TextRow(std::make_unique<CStringPropValue>(text), c.displayKind, CPropItem::kEditBox,
                       c.readOnly);
    Bitmap bmp(60, 24, kWhite);
    DrawContext dc(bmp);
    PrepareGrid(dc);
    // The value rectangle is 47 pixels wide. Text that fitted inside it would pass even if the row
    // didn't clip at all.
    ASSERT_GT(dc.GetTextExtent(text).width, rect.Width()) << "the text must reach past the row";
    row->DrawValue(dc, rect);
    EXPECT_EQ(bmp, ReferenceText(60, 24, rect, text, c.color));
    EXPECT_GT(CountPixels(bmp, c.color), 0);
    // The reference is clipped in the same way, so a clip that had no effect would spoil both
    // pictures alike. Checking columns 50 to 59 directly catches that.
    for (int y = 0; y < 24; ++y)
        for (int x = 50; x < 60; ++x) ASSERT_EQ(bmp.GetPixel(x, y), kWhite) << x << ", " << y;
    ExpectGridStateKept(dc);
}

// Being read-only changes the colour for the plain text kind alone; a text-or-font row keeps the
// grid's colour either way.
INSTANTIATE_TEST_SUITE_P(Kinds, TextRowPaint,
                         ::testing::Values(TextPaintCase{"text", CPropItem::kDisplayText,
                                                         CPropItem::ReadOnly::No, kGridText},
                                           TextPaintCase{"read_only_text", CPropItem::kDisplayText,
                                                         CPropItem::ReadOnly::Yes, kButtonFace},
                                           TextPaintCase{"text_or_font",
                                                         CPropItem::kDisplayTextOrFont,
                                                         CPropItem::ReadOnly::No, kGridText},
                                           TextPaintCase{"read_only_text_or_font_keeps_grid_colour",
                                                         CPropItem::kDisplayTextOrFont,
                                                         CPropItem::ReadOnly::Yes, kGridText}),
                         [](const auto& info) { return std::string(info.param.name); });

// A display kind with no drawing of its own must leave the bitmap untouched rather than fall back
// to text.
TEST_F(PropItem, OtherDisplayKindsPaintNothing) {
    auto row = TextRow(std::make_unique<CStringPropValue>("abc"), 9, CPropItem::kEditBox);
    Bitmap bmp(40, 20, kWhite);
    DrawContext dc(bmp);
    row->DrawValue(dc, {0, 0, 40, 20});
    EXPECT_EQ(bmp, Bitmap(40, 20, kWhite));
}

TEST_F(PropItem, FontRowDrawsTheFontsDescriptionInTheFont) {
    CFontInfo font;
    font.SetName("DejaVu Serif");
    font.SetSize(120);
    font.SetBold(true);
    // The string must not show up in the picture: with the font editor kind, the row paints the
    // font's description instead.
    auto value = std::make_unique<CStringPropValue>("ignored", CPropValue::kEditorFont);
    value->SetFont(font);
    auto row = TextRow(std::move(value), CPropItem::kDisplayTextOrFont, CPropItem::kEditButton);

    // The tall row tests vertical centring and the low one tests what happens when the text is
    // higher than the row.
    for (const int rowHeight : {40, 8}) {
        const Rect rect{5, 3, 150, 3 + rowHeight};
        Bitmap bmp(160, 50, kWhite);
        DrawContext dc(bmp);
        PrepareGrid(dc);
        row->DrawValue(dc, rect);
        ExpectGridStateKept(dc);

        Bitmap reference(160, 50, kWhite);
        DrawContext ref(reference);
        // The font has to be selected before the text is measured below, or the centring would use
        // the default font's height.
        ref.SetFont(font.CreateFont(CFontInfo::Underline::Ignore));
        ref.SetBackgroundMode(platform::gfx::BackgroundMode::Transparent);
        ref.SetTextColor(kGridText);
        ref.SetClip(rect);
        const std::string text = font.Describe();
        // Were the text 19 high, the 40-pixel row would give 3 + 21 / 2 = 13. The 8-pixel row
        // would give 3 + (-11) / 2 = -2, which is raised to 3, so the text keeps its top and loses
        // its bottom to the clip.
        const int y =
            std::max(rect.top, rect.top + (rect.Height() - ref.GetTextExtent(text).height) / 2);
        ref.TextOut({rect.left, y}, text);
        EXPECT_EQ(bmp, reference) << "row height " << rowHeight;
        EXPECT_GT(CountPixels(bmp, kGridText), 0);
    }
}

// With the text "a" h pixels high in a row h + 4 (or h + 5) high, the swatch starts 2 pixels
// right of the left edge, is 20 wide, and leaves 2 pixels below.
TEST_F(PropItem, ColourRowDrawsACentredSwatch) {
    constexpr Color kSwatch = 0x3366CC;
    auto row = TextRow(std::make_unique<CColorPropValue>(kSwatch), CPropItem::kDisplaySwatch,
                       CPropItem::kEditColorDialog);
    for (const int extra : {4, 5}) {
        Bitmap bmp(60, 40, kWhite);
        DrawContext dc(bmp);
        PrepareGrid(dc);
        // Measured on the context in use, so the test holds whatever size the default font has.
        const int textHeight = dc.GetTextExtent("a").height;
        const Rect rect{10, 3, 58, 3 + textHeight + extra};
        row->DrawValue(dc, rect);
        ExpectGridStateKept(dc);

        // With a text height of 13 and 4 extra, the row's bottom is 20 and the swatch covers y 3
        // to 17; with 5 extra it covers 3 to 18. The odd pixel goes to the swatch, not to the
        // margins.
        const Rect swatch{12, 3, 32, rect.bottom - 2};
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 60; ++x) {
                const bool inside = swatch.Contains({x, y});
                const bool edge = inside && (x == swatch.left || x == swatch.right - 1 ||
                                             y == swatch.top || y == swatch.bottom - 1);
                const Color expected = edge ? kBlack : inside ? kSwatch : kWhite;
                // Stops at the first wrong pixel, which keeps one misplaced edge from flooding the
                // output.
                ASSERT_EQ(bmp.GetPixel(x, y), expected)
                    << "extra " << extra << " at " << x << ", " << y;
            }
        }
    }
}

struct ExpanderCase {
    const char* name;
    int rowHeight;
    CPropGroupItem::Kind kind;
    bool expanded;
    // Expected width and height of the box in pixels, written out in the table so that the test
    // doesn't repeat the calculation it checks.
    int side;
};

class GroupExpander : public ::testing::TestWithParam<ExpanderCase> {
protected:
    EnglishLanguage m_language;
};

// The box's top-left is one pixel inside the rectangle; a header is filled with the button
// face, a sub-group with the current brush; the minus sign always, the bar of the plus only
// while collapsed, in the current pen.
TEST_P(GroupExpander, DrawsAPlusOrMinusBox) {
    const ExpanderCase& c = GetParam();
    constexpr Color kPen = 0x0000FF;
    constexpr Color kBrush = 0x00FF00;
    // The group has no children, so the box is expected even for an empty group.
    CPropGroupItem group(res::kStrSizeGroup, c.kind, CPropGroupItem::ChildValues::Shown);
    group.SetExpanded(c.expanded);
    Bitmap bmp(30, 30, kWhite);
    DrawContext dc(bmp);
    PrepareGrid(dc);
    group.DrawExpander(dc, {2, 3, 20, 3 + c.rowHeight});
    ExpectGridStateKept(dc);

    const Color fill = c.kind == CPropGroupItem::Kind::Header ? kButtonFace : kBrush;
    const Rect box{3, 4, 3 + c.side, 4 + c.side};
    // A side of 9 puts the lines at x 7 and y 8, the exact middle. A side of 6 covers x 3 to 8
    // with its line at 6, leaving three pixels before it and two after, so an even box is slightly
    // off centre.
    const int middleX = box.left + c.side / 2;
    const int middleY = box.top + c.side / 2;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            Color expected = kWhite;
            if (box.Contains({x, y})) {
                const bool outline =
                    x == box.left || x == box.right - 1 || y == box.top || y == box.bottom - 1;
                // The horizontal line is drawn in both states; collapsing adds the vertical one.
                const bool line = y == middleY || (!c.expanded && x == middleX);
                expected = outline || line ? kPen : fill;
            }
            ASSERT_EQ(bmp.GetPixel(x, y), expected) << x << ", " << y;
        }
    }
}

// Row heights of 20 and 17 give sides of 9 and 6. The even side is the case that pins down which
// way the middle lines are rounded.
INSTANTIATE_TEST_SUITE_P(
    Boxes, GroupExpander,
    ::testing::Values(
        ExpanderCase{"header_collapsed", 20, CPropGroupItem::Kind::Header, false, 9},
        ExpanderCase{"header_expanded", 20, CPropGroupItem::Kind::Header, true, 9},
        ExpanderCase{"sub_group_collapsed", 20, CPropGroupItem::Kind::SubGroup, false, 9},
        ExpanderCase{"sub_group_expanded", 20, CPropGroupItem::Kind::SubGroup, true, 9},
        ExpanderCase{"short_row_rounds_down", 17, CPropGroupItem::Kind::SubGroup, false, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// The expander call is also available on plain rows, where it must draw nothing.
TEST_F(PropItem, TextRowsDrawNoExpander) {
    auto row =
        TextRow(std::make_unique<CIntPropValue>(1), CPropItem::kDisplayText, CPropItem::kEditBox);
    Bitmap bmp(30, 30, kWhite);
    DrawContext dc(bmp);
    row->DrawExpander(dc, {0, 0, 20, 20});
    EXPECT_EQ(bmp, Bitmap(30, 30, kWhite));
}

}  // namespace
