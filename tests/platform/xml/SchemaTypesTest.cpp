/*
 * Checks how the XML schema value types read text and write it back. Two case tables drive the
 * parameterised tests, one for boolean text and one for the written form of ints, floats and
 * strings. The second table is a function so that it can be rebuilt under another locale, a
 * process-wide setting which that test has to put back.
 */
#include "platform/xml/SchemaTypes.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace platform::xml {
namespace {

struct BooleanCase {
    // Becomes part of the test name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    const char* text;
    bool expected;
};

class SchemaBooleanText : public ::testing::TestWithParam<BooleanCase> {};

TEST_P(SchemaBooleanText, IsTrueOnlyForTrueAndOne) {
    // Both text constructors are tried: a character pointer taken by the bool constructor instead
    // would make even "false" true.
    EXPECT_EQ(CSchemaBoolean(GetParam().text).GetValue(), GetParam().expected);
    EXPECT_EQ(CSchemaBoolean(std::string(GetParam().text)).GetValue(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SchemaBooleanText,
    ::testing::Values(BooleanCase{"true", "true", true}, BooleanCase{"one", "1", true},
                      BooleanCase{"false_literal", "false", false},
                      BooleanCase{"upper_case", "TRUE", false},
                      BooleanCase{"capitalised", "True", false}, BooleanCase{"yes", "yes", false},
                      BooleanCase{"zero", "0", false}, BooleanCase{"leading_space", " true", false},
                      BooleanCase{"empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SchemaBoolean, WritesTrueAndFalse) {
    EXPECT_EQ(CSchemaBoolean(true).ToString(), "true");
    EXPECT_EQ(CSchemaBoolean(false).ToString(), "false");
}

struct ValueFormCase {
    const char* name;
    std::string written;   // ToString of the value
    std::string expected;  // the file form
};

// ToString runs while the table is built, so the locale at the time of the call is the one tested.
std::vector<ValueFormCase> ValueForms() {
    // Floats keep six significant digits and a three-digit exponent, so 1234567 gives
    // 1.23457E+006. Numbers beyond the float range, such as 1e39, stop at the largest float, while
    // "inf" reads as 0.
    return {
        {"int_negative", CSchemaInt(-180).ToString(), "-180"},
        {"int_min", CSchemaInt(-2147483647 - 1).ToString(), "-2147483648"},
        {"int_from_text", CSchemaInt(" 42abc").ToString(), "42"},
        {"int_saturated_text", CSchemaInt("99999999999").ToString(), "2147483647"},
        {"float_whole", CSchemaFloat(100.0f).ToString(), "100"},
        {"float_negative", CSchemaFloat(-180.0f).ToString(), "-180"},
        {"float_half", CSchemaFloat(0.5f).ToString(), "0.5"},
        {"float_third", CSchemaFloat(1.0f / 3.0f).ToString(), "0.333333"},
        {"float_exponent", CSchemaFloat(1234567.0f).ToString(), "1.23457E+006"},
        {"float_from_text", CSchemaFloat("1.5e2").ToString(), "150"},
        {"float_empty_text", CSchemaFloat("").ToString(), "0"},
        {"float_rate", CSchemaFloat("75.9").ToString(), "75.9"},
        {"float_beyond_range_saturates", CSchemaFloat("1e60").ToString(), "3.40282E+038"},
        {"float_just_beyond_range", CSchemaFloat("1e39").ToString(), "3.40282E+038"},
        {"float_negative_beyond_range", CSchemaFloat("-1e39").ToString(), "-3.40282E+038"},
        {"float_inf_reads_as_zero", CSchemaFloat("inf").ToString(), "0"},
        {"float_nan_reads_as_zero", CSchemaFloat("NaN").ToString(), "0"},
        {"string_unchanged", CSchemaString(" a\r\nb ").ToString(), " a\r\nb "},
    };
}

class SchemaValueForms : public ::testing::TestWithParam<ValueFormCase> {};

TEST_P(SchemaValueForms, WriteTheFileForm) { EXPECT_EQ(GetParam().written, GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Forms, SchemaValueForms, ::testing::ValuesIn(ValueForms()),
                         [](const auto& info) { return std::string(info.param.name); });

// The same table, built and checked while a decimal-comma locale is active.
TEST(SchemaValueFormsDecimalComma, WriteTheFileForm) {
    // Only queries the locale; the copy is needed because later setlocale calls may overwrite the
    // returned string.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    bool set = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
        if (std::setlocale(LC_ALL, name)) {
            set = true;
            break;
        }
    }
    // A failed setlocale changes nothing, so skipping here leaves nothing to restore.
    if (!set) GTEST_SKIP() << "no decimal-comma locale installed";
    // EXPECT, unlike ASSERT, lets a mismatch still reach the restoring call below.
    for (const ValueFormCase& c : ValueForms()) EXPECT_EQ(c.written, c.expected) << c.name;
    EXPECT_FLOAT_EQ(CSchemaFloat("0.25").GetValue(), 0.25f);
    std::setlocale(LC_ALL, previous.c_str());
}

// Leading spaces and a sign are accepted, reading stops at the first non-digit, and text without
// digits gives 0.
TEST(SchemaInt, ReadsIntegersAsTheFormatDoes) {
    EXPECT_EQ(CSchemaInt("12abc").GetValue(), 12);
    EXPECT_EQ(CSchemaInt("abc").GetValue(), 0);
    EXPECT_EQ(CSchemaInt(" -7").GetValue(), -7);
    EXPECT_EQ(CSchemaInt("+7").GetValue(), 7);
}

}  // namespace
}  // namespace platform::xml
