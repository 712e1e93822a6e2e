/*
 * Tests the font description class: its text form, its pixel height, the font it creates and the
 * element it saves. Sizes are held in tenths of a point, which the text form shows in full and the
 * height calculation cuts to whole points. Heights also depend on a process-wide dots per inch
 * value, so tests that change it use a fixture that sets it back to 96.
 */
#include "core/CFontInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Goes through the setters, so the tests start from a default descriptor with these four values
// replaced.
CFontInfo Font(const char* face, int size, bool bold = false, bool italic = false) {
    CFontInfo font;
    font.SetName(face);
    font.SetSize(size);
    font.SetBold(bold);
    font.SetItalic(italic);
    return font;
}

// Restores the process-wide dots per inch after a test changes it.
class ScreenDpi : public ::testing::Test {
protected:
    // Runs even after a failed expectation, so other tests that count on 96 are not affected.
    void TearDown() override { CFontInfo::SetScreenPixelsPerInch(96); }
};

struct DescribeCase {
    const char* name;
    int size;
    const char* text;
};

class FontDescribe : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(FontDescribe, ShowsPointSize) {
    EXPECT_EQ(Font("Arial", GetParam().size).Describe(), GetParam().text);
}

// The size is divided by ten and the decimal is shown only when it is not zero: 95 gives 9.5pt,
// 100 gives 10pt. For -5 the whole part is 0, which has no sign of its own, so the minus must be
// kept separately to get -0.5pt.
INSTANTIATE_TEST_SUITE_P(Cases, FontDescribe,
                         ::testing::Values(DescribeCase{"whole_points", 100, "Arial,10pt"},
                                           DescribeCase{"half_point", 95, "Arial,9.5pt"},
                                           DescribeCase{"large", 1205, "Arial,120.5pt"},
                                           DescribeCase{"below_one_point", 5, "Arial,0.5pt"},
                                           DescribeCase{"zero", 0, "Arial,0pt"},
                                           DescribeCase{"negative", -15, "Arial,-1.5pt"},
                                           DescribeCase{"negative_below_one", -5, "Arial,-0.5pt"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FontInfo, NewDescriptorDefaults) {
    CFontInfo font;
    // The default size is therefore 100 tenths.
    EXPECT_EQ(font.Describe(), "System,10pt");
    EXPECT_FALSE(font.IsUnderline());
}

struct HeightCase {
    const char* name;
    int size;
    int dpi;
    int height;
};

class FontHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(FontHeight, WholePointsScaledAndRounded) {
    EXPECT_EQ(CFontInfo::LogicalHeight(GetParam().size, GetParam().dpi), GetParam().height);
}

// The tenths are cut to whole points, multiplied by the dots per inch, divided by 72, rounded and
// negated. Size 95 counts as 9 points: 9 * 96 / 72 = 12, so -12. Size 30 at 108 gives 3 * 108 / 72
// = 4.5, which rounds away from zero to -5. Size 5 is cut to 0 points and gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, FontHeight,
                         ::testing::Values(HeightCase{"ten_points_96dpi", 100, 96, -13},
                                           HeightCase{"cut_to_whole_points", 95, 96, -12},
                                           HeightCase{"nine_points", 90, 96, -12},
                                           HeightCase{"half_rounds_away_from_zero", 30, 108, -5},
                                           HeightCase{"twelve_at_120dpi", 120, 120, -20},
                                           HeightCase{"eleven_at_120dpi", 110, 120, -18},
                                           HeightCase{"ten_at_72dpi", 100, 72, -10},
                                           HeightCase{"below_a_point", 5, 96, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenDpi, DescriptorForTheDrawContext) {
    CFontInfo font = Font("Arial", 120, true, false);
    platform::gfx::FontDescriptor d = font.Descriptor(CFontInfo::Underline::Use);
    EXPECT_EQ(d.faceName, "Arial");
    // 12 * 96 / 72 = 16. The descriptor carries the height as a positive number, unlike
    // LogicalHeight.
    EXPECT_EQ(d.pixelHeight, 16);
    EXPECT_TRUE(d.bold);
    EXPECT_FALSE(d.italic);
    EXPECT_FALSE(d.underline) << "nothing set underline, so it is not drawn";

    CFontInfo::SetScreenPixelsPerInch(120);
    // The same font object gives a new height, so the resolution is read at each call and not
    // stored in the font.
    EXPECT_EQ(font.Descriptor(CFontInfo::Underline::Ignore).pixelHeight, 20);
    // Zero is not accepted as a resolution: the value goes back to 96 instead of staying at 120.
    CFontInfo::SetScreenPixelsPerInch(0);
    EXPECT_EQ(CFontInfo::ScreenPixelsPerInch(), 96);

    EXPECT_EQ(Font("Arial", 95).Descriptor(CFontInfo::Underline::Ignore),
              Font("Arial", 90).Descriptor(CFontInfo::Underline::Ignore))
        << "sizes are cut to whole points before scaling";
}

TEST(FontInfo, CreatesUsableFontsEvenForMissingFaces) {
    for (const char* face : {"System", "No Such Face 12345"}) {
        platform::gfx::Font font =
            Font(face, 100, false, true).CreateFont(CFontInfo::Underline::Use);
        // The font reports the face that was asked for, even when the machine does not have it and
        // another one is drawn.
        EXPECT_EQ(font.Descriptor().faceName, face);
        // 10 points at 96 dots per inch: 13.33, rounded to 13. This relies on the resolution being
        // at its default.
        EXPECT_EQ(font.Descriptor().pixelHeight, 13);
        EXPECT_TRUE(font.Descriptor().italic);
        // Some font file must have been found for the missing face too, otherwise text would have
        // no width.
        EXPECT_FALSE(font.FaceFile().empty()) << face;
        EXPECT_GT(font.Height(), 0);
        EXPECT_GT(font.TextExtent("Brimvale").width, 0);
    }
}

TEST(FontInfo, SaveWritesBoldItalicNameSizeInThisOrder) {
    CFontType saved = Font("Arial", 120, true, false).Save();
    // The saved element does not belong to a document yet; the caller has to place it.
    EXPECT_TRUE(saved.IsDetached());
    const platform::xml::Node& element = saved.GetNode();
    std::vector<std::pair<std::string, std::string>> children;
    // Collects the children in document order, because the order is part of what is checked.
    for (std::size_t i = 0; i < element.ChildCount(); ++i) {
        platform::xml::Node child = element.ChildAt(i);
        children.emplace_back(child.Name(), child.TextContent());
    }
    // The size is written in tenths, so 12 points are saved as 120.
    std::vector<std::pair<std::string, std::string>> want = {
        {"Bold", "true"}, {"Italic", "false"}, {"Name", "Arial"}, {"Size", "120"}};
    EXPECT_EQ(children, want);
}

TEST(FontInfo, SaveKeepsFaceTextAndNegativeSize) {
    // The face name contains markup characters that must be escaped in XML and come back as they
    // were.
    CFontType saved = Font("Noto Sans <CJK> & more", -5, false, true).Save();
    EXPECT_EQ(saved.GetName().GetValue(), "Noto Sans <CJK> & more");
    EXPECT_EQ(saved.GetSize().GetValue(), -5);
    EXPECT_TRUE(saved.GetItalic().GetValue());
    EXPECT_FALSE(saved.GetBold().GetValue());
}

}  // namespace
