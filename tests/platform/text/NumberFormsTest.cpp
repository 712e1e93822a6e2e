/*
 * Runs the integer reader, the double reader and the double writer against tables of texts and
 * values. Each table row becomes a test of its own, and the row's name becomes the last part of
 * the test name. In the rows shown the readers take the longest number at the start of a text,
 * give 0 where none starts there, and clamp what is too large. A last fixture repeats some of the
 * forms under a decimal-comma locale, which is process-wide state that it saves and puts back.
 */
#include "platform/text/NumberForms.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace platform::text {
namespace {

// GoogleTest builds the test name from the name field, so it must be unique within the table and
// hold only letters, digits and underscores.
struct IntReadCase {
    const char* name;
    const char* text;
    std::int32_t expected;
};

class ParseInt32 : public ::testing::TestWithParam<IntReadCase> {};

TEST_P(ParseInt32, ReadsThePrefix) {
    EXPECT_EQ(ParseInt32Prefix(GetParam().text), GetParam().expected);
}

// Blanks, tabs and newlines may stand before the sign but not after it, and a second sign ends the
// number before any digit, so "- 3" and "+-3" both give 0. Values outside 32 bits clamp instead of
// wrapping: 2147483648 is one above the maximum and reads as 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Forms, ParseInt32,
    ::testing::Values(
        IntReadCase{"digits_then_letters", "12abc", 12}, IntReadCase{"letters_only", "abc", 0},
        IntReadCase{"empty", "", 0}, IntReadCase{"leading_blank_minus", " -7", -7},
        IntReadCase{"leading_tab_newline", "\t\n42abc", 42}, IntReadCase{"plus_sign", "+7", 7},
        IntReadCase{"sign_only", "-", 0}, IntReadCase{"double_sign", "+-3", 0},
        IntReadCase{"blank_after_sign", "- 3", 0}, IntReadCase{"decimal_point_stops", "3.9", 3},
        IntReadCase{"max", "2147483647", 2147483647},
        IntReadCase{"min", "-2147483648", std::numeric_limits<std::int32_t>::min()},
        IntReadCase{"saturates_above", "2147483648", 2147483647},
        IntReadCase{"saturates_far_above", "99999999999999999999999", 2147483647},
        IntReadCase{"saturates_below", "-2147483649", std::numeric_limits<std::int32_t>::min()},
        IntReadCase{"leading_zeros", "000123", 123}),
    [](const auto& info) { return std::string(info.param.name); });

struct FloatWriteCase {
    const char* name;
    double value;
    const char* expected;
};

class FormatG : public ::testing::TestWithParam<FloatWriteCase> {};

TEST_P(FormatG, WritesPercentGWithThreeExponentDigits) {
    EXPECT_EQ(FormatDoubleG(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FormatG,
    ::testing::Values(FloatWriteCase{"whole", 100.0, "100"},
                      FloatWriteCase{"negative_whole", -180.0, "-180"},
                      FloatWriteCase{"half", 0.5, "0.5"},
                      FloatWriteCase{"third", 1.0 / 3.0, "0.333333"},
                      FloatWriteCase{"zero", 0.0, "0"},
                      FloatWriteCase{"six_digits_stay_fixed", 999999.0, "999999"},
                      FloatWriteCase{"rounds_into_exponent", 999999.5, "1E+006"},
                      FloatWriteCase{"million_and_more", 1234567.0, "1.23457E+006"},
                      FloatWriteCase{"small_fixed", 0.0001, "0.0001"},
                      FloatWriteCase{"small_exponent", 0.00001234, "1.234E-005"},
                      FloatWriteCase{"large_exponent", 1e300, "1E+300"},
                      FloatWriteCase{"infinity", std::numeric_limits<double>::infinity(), "INF"},
                      FloatWriteCase{"rounds_sixth_digit", 75.90000152587891, "75.9"}),
    [](const auto& info) { return std::string(info.param.name); });

// The width is a minimum, not a limit: exponent 6 is padded to 06, but 300 keeps its three digits.
TEST(FormatG, TakesOtherExponentWidths) {
    EXPECT_EQ(FormatDoubleG(1234567.0, 2), "1.23457E+06");
    EXPECT_EQ(FormatDoubleG(1e-300, 2), "1E-300");
}

// The case option touches only the exponent letter, so 12.5, which needs no exponent, looks the
// same either way.
TEST(FormatG, WritesALowerCaseExponentOnRequest) {
    EXPECT_EQ(FormatDoubleG(0.00005, 3, ExponentCase::Lower), "5e-005");
    EXPECT_EQ(FormatDoubleG(1e6, 3, ExponentCase::Lower), "1e+006");
    EXPECT_EQ(FormatDoubleG(12.5, 3, ExponentCase::Lower), "12.5");
}

struct FloatReadCase {
    const char* name;
    const char* text;
    double expected;
};

class ParseDouble : public ::testing::TestWithParam<FloatReadCase> {};

TEST_P(ParseDouble, ReadsTheLongestPrefix) {
    const double value = ParseDoublePrefix(GetParam().text);
    // Holds for every row, including "1e999" and the infinity and NaN words: a caller gets a
    // finite number whatever the text says.
    EXPECT_TRUE(std::isfinite(value)) << GetParam().text;
    if (std::isinf(GetParam().expected)) {
        EXPECT_EQ(value, GetParam().expected);
    } else {
        // Allows a few units in the last place, since the expected literal and the parsed text may
        // round differently.
        EXPECT_DOUBLE_EQ(value, GetParam().expected);
    }
}

// An exponent mark without digits is given back, so "1.5e" reads as 1.5. 1e999 lies beyond the
// largest double (about 1.8e308) and clamps to it with its sign kept, while 1e-999 falls to 0. The
// words for infinity and NaN, which strtod would accept, count as text without a number and give
// 0.
INSTANTIATE_TEST_SUITE_P(
    Forms, ParseDouble,
    ::testing::Values(
        FloatReadCase{"exponent", "1.5e2", 150.0},
        FloatReadCase{"three_digit_exponent", "1.23457E+006", 1234570.0},
        FloatReadCase{"empty", "", 0.0}, FloatReadCase{"letters", "abc", 0.0},
        FloatReadCase{"leading_space_sign", "  -0.25", -0.25},
        FloatReadCase{"plus_sign", "+2.5", 2.5}, FloatReadCase{"double_sign", "+-2", 0.0},
        FloatReadCase{"dangling_exponent", "1.5e", 1.5},
        FloatReadCase{"trailing_text", "7.5kg", 7.5},
        FloatReadCase{"comma_is_not_a_point", "3,75", 3.0},
        FloatReadCase{"leading_point", ".5", 0.5},
        FloatReadCase{"huge_saturates", "1e999", std::numeric_limits<double>::max()},
        FloatReadCase{"negative_huge_saturates", "-1e999", -std::numeric_limits<double>::max()},
        FloatReadCase{"tiny", "1e-999", 0.0}, FloatReadCase{"inf_is_no_decimal_number", "inf", 0.0},
        FloatReadCase{"negative_infinity_word", "-Infinity", 0.0},
        FloatReadCase{"nan_is_no_decimal_number", "NaN", 0.0},
        FloatReadCase{"signed_nan", "+nan", 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

// A program that sets a decimal-comma locale (as a German desktop does) must still write and
// read the file forms with a point.
class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // A null locale only asks for the current one. The returned text belongs to the C library
        // and a later setlocale may overwrite it, so it is copied before the loop below.
        m_previous = std::setlocale(LC_ALL, nullptr);
        // Systems spell the same locale differently; the first name that setlocale accepts stays
        // set for the test body.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name)) return;
        }
        GTEST_SKIP() << "no decimal-comma locale installed";
    }
    // Runs after a skip too, and keeps the comma locale from leaking into later tests of the same
    // process.
    void TearDown() override { std::setlocale(LC_ALL, m_previous.c_str()); }

private:
    std::string m_previous;
};

TEST_F(DecimalCommaLocale, FormsStayLocaleIndependent) {
    // Proves that the C library really uses a comma now; without this the checks below could pass
    // under a point locale and show nothing.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    EXPECT_EQ(FormatDoubleG(0.5), "0.5");
    EXPECT_EQ(FormatDoubleG(1234567.0), "1.23457E+006");
    EXPECT_DOUBLE_EQ(ParseDoublePrefix("1.5e2"), 150.0);
    // The comma ends the number even though the active locale would take it as the decimal point.
    EXPECT_DOUBLE_EQ(ParseDoublePrefix("3,75"), 3.0);
    EXPECT_EQ(FormatInteger(-1234567), "-1234567");
    // The point groups thousands in German, yet it ends the integer here: the result is 1, not
    // 1234.
    EXPECT_EQ(ParseInt32Prefix(" 1.234"), 1);
}

}  // namespace
}  // namespace platform::text
