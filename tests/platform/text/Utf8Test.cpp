/*
 * Checks UTF-8 validation, conversion between UTF-8 and UTF-16, and case handling that is limited
 * to ASCII letters. Validation reports malformed bytes, whereas the converters go on past them and
 * put U+FFFD in their place. Non-ASCII text is written as byte escapes, so the tests don't depend
 * on the encoding of the source.
 */
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

struct ValidityCase {
    const char* name;
    std::string bytes;
    bool valid;
};

class Utf8Validity : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(Utf8Validity, AcceptsOnlyWellFormedSequences) {
    EXPECT_EQ(IsValidUtf8(GetParam().bytes), GetParam().valid);
}

// The false rows each break one rule: C0 AF spells the slash (0x2F) in two bytes where one is
// enough, ED A0 80 would be the surrogate U+D800, and F4 90 80 80 would be U+110000, one past the
// last code point.
INSTANTIATE_TEST_SUITE_P(Sequences, Utf8Validity,
                         ::testing::Values(ValidityCase{"ascii", "abc", true},
                                           ValidityCase{"two_bytes", "\xC3\xA4", true},
                                           ValidityCase{"three_bytes", "\xE2\x82\xAC", true},
                                           ValidityCase{"four_bytes", "\xF0\x9F\x98\x80", true},
                                           ValidityCase{"latin1_byte", "\xE4", false},
                                           ValidityCase{"truncated", "\xE2\x82", false},
                                           ValidityCase{"overlong_slash", "\xC0\xAF", false},
                                           ValidityCase{"surrogate", "\xED\xA0\x80", false},
                                           ValidityCase{"above_unicode", "\xF4\x90\x80\x80", false},
                                           ValidityCase{"lone_continuation", "\x80", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Utf16, RoundTripsAcrossThePlanes) {
    // Four characters of one, two, three and four bytes, which become 1 + 1 + 1 + 2 UTF-16 units.
    const std::string text = "a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80";
    const std::u16string units = Utf8ToUtf16(text);
    ASSERT_EQ(units.size(), 5u);  // the emoji takes a surrogate pair
    // U+1F600 less 0x10000 is 0xF600; its upper ten bits (0x3D) are added to 0xD800 and its lower
    // ten (0x200) to 0xDC00.
    EXPECT_EQ(units[3], 0xD83D);
    EXPECT_EQ(units[4], 0xDE00);
    EXPECT_EQ(Utf16ToUtf8(units), text);
}

TEST(Utf16, ReplacesWhatCannotBeConverted) {
    // One bad byte costs one replacement character, and the valid letter after it survives.
    EXPECT_EQ(Utf8ToUtf16("a\xE4z"), (std::u16string{u'a', 0xFFFD, u'z'}));
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx");
}

TEST(AsciiCase, IgnoresNonAsciiBytes) {
    EXPECT_TRUE(EqualsIgnoreAsciiCase("Scene.JPG", "scene.jpg"));
    // The two letters differ only in their second byte, by 0x20 just as ASCII cases do, so folding
    // bytes blindly could confuse them.
    EXPECT_FALSE(EqualsIgnoreAsciiCase("\xC3\x84", "\xC3\xA4"));
    EXPECT_EQ(ToUpperAscii("a.bmp\xC3\xA4"), "A.BMP\xC3\xA4");
    EXPECT_EQ(ToLowerAscii("FileMRU"), "filemru");
}

}  // namespace
}  // namespace platform::text
