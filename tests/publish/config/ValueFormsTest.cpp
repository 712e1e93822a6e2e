/*
 * Checks the text forms that publish settings are written in: decimals, saturated integers, lists,
 * link targets, hex colours, escaped line breaks and file names with wide characters. Two
 * table-driven suites feed one case struct per run through a shared body, and the struct's name
 * becomes the test's suffix. The other tests call the converters directly. The expected strings
 * are exact, so a change of one digit, space or letter case in a form fails here.
 */
#include "publish/config/ValueForms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace publish;

struct DecimalCase {
    const char* name;
    double value;
    const char* expected;
};
class DecimalFormTest : public ::testing::TestWithParam<DecimalCase> {};
TEST_P(DecimalFormTest, WritesSixDigitsWithLowerCaseExponent) {
    EXPECT_EQ(DecimalForm(GetParam().value), GetParam().expected);
}
// Exponents have at least three digits, unlike the two of C's %g, so 0.00005 is "5e-005". 999999
// still fits six digits and stays plain, while 1e6 switches form. 9999995 has seven digits:
// rounding to six carries it to 10000000, so the exponent must be taken after rounding.
INSTANTIATE_TEST_SUITE_P(
    Forms, DecimalFormTest,
    ::testing::Values(DecimalCase{"small_one_digit", 0.00005, "5e-005"},
                      DecimalCase{"small_two_digits", 0.000015, "1.5e-005"},
                      DecimalCase{"million", 1e6, "1e+006"},
                      DecimalCase{"below_exponent_form", 999999.0, "999999"},
                      DecimalCase{"rounds_up_into_exponent", 9999995.0, "1e+007"},
                      DecimalCase{"whole", 45.0, "45"}, DecimalCase{"trailing_zero", 12.50, "12.5"},
                      DecimalCase{"six_digits", 123.4567, "123.457"},
                      DecimalCase{"negative", -0.25, "-0.25"},
                      DecimalCase{"infinity_writes_zero", std::numeric_limits<double>::infinity(),
                                  "0"},
                      DecimalCase{"nan_writes_zero", std::nan(""), "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Truncation goes towards zero, so -12.9 gives -12 and not the floor, -13. Converting an
// out-of-range double or NaN to int is undefined in C++, which is why those inputs have fixed
// results.
TEST(SaturateToInt, TruncatesSaturatesAndTakesNanAsZero) {
    EXPECT_EQ(SaturateToInt(-12.9), -12);
    EXPECT_EQ(SaturateToInt(89.99), 89);
    EXPECT_EQ(SaturateToInt(60.7), 60);
    EXPECT_EQ(SaturateToInt(1e20), std::numeric_limits<int>::max());
    EXPECT_EQ(SaturateToInt(-1e20), std::numeric_limits<int>::min());
    EXPECT_EQ(SaturateToInt(std::numeric_limits<double>::infinity()),
              std::numeric_limits<int>::max());
    EXPECT_EQ(SaturateToInt(std::nan("")), 0);
    EXPECT_EQ(AngleForm(-12.9), "-12");
    EXPECT_EQ(AngleForm(std::nan("")), "0");
}

TEST(ValueForms, ListFormsAndTargetWords) {
    EXPECT_EQ(ColourForm(255, 128, 0), "255, 128, 0");
    EXPECT_EQ(BoundsForm(10, 20, 300, 200), "10, 20, 300, 200");
    EXPECT_EQ(PointForm(-1, 2), "-1, 2");
    EXPECT_EQ(FlagForm(true), "true");
    EXPECT_EQ(TargetWord(0), "_blank");
    EXPECT_EQ(TargetWord(1), "_parent");
    EXPECT_EQ(TargetWord(2), "_self");
    EXPECT_EQ(TargetWord(3), "_top");
    // An index outside the list gives the same word as 3.
    EXPECT_EQ(TargetWord(-1), "_top");
    // Each channel takes two digits: 0 is padded to "00" and 16 is "10".
    EXPECT_EQ(FormatHexColour(255, 0, 16), "ff0010");
}

TEST(EscapeLineBreaks, LeavesNoLineBreakAndKeepsTheRest) {
    EXPECT_EQ(EscapeLineBreaks("one\r\ntwo"), "one\\r\\ntwo");
    // A backslash already in the text is not doubled, so the escaping can't be reversed without
    // ambiguity.
    EXPECT_EQ(EscapeLineBreaks("a\\b\tc"), "a\\b\tc");
    const std::string escaped = EscapeLineBreaks("\n\r\n\r");
    EXPECT_EQ(escaped.find_first_of("\r\n"), std::string::npos);
    // Four breaks become two characters each, a backslash and a letter.
    EXPECT_EQ(escaped.size(), 8u);
}

struct EncodingCase {
    const char* name;
    const char* text;
    bool above255;
    const char* fileName;  // EncodeCharsAbove255
};
class CharsAbove255 : public ::testing::TestWithParam<EncodingCase> {};
TEST_P(CharsAbove255, TellsAndEncodesWideCharacters) {
    EXPECT_EQ(HasCharsAbove255(GetParam().text), GetParam().above255);
    EXPECT_EQ(EncodeCharsAbove255(GetParam().text), GetParam().fileName);
}
// The limit applies to code points, not UTF-8 bytes: C3 A9 is U+00E9 (233) and stays, E2 82 AC is
// U+20AC and becomes "20ac". The euro literal is split because a hex escape would otherwise take
// in the following "1".
INSTANTIATE_TEST_SUITE_P(
    Encoding, CharsAbove255,
    ::testing::Values(EncodingCase{"ascii", "Skin_tour.zip", false, "Skin_tour.zip"},
                      EncodingCase{"latin_stays", "caf\xC3\xA9", false, "caf\xC3\xA9"},
                      EncodingCase{"euro",
                                   "\xE2\x82\xAC"
                                   "1",
                                   true, "20ac1"},
                      EncodingCase{"cjk", "Skin_\xE4\xB8\xAD.zip", true, "Skin_4e2d.zip"},
                      EncodingCase{"empty", "", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
