/*
 * Pins down how IniFile parses, answers and rewrites profile-style text, and how the file-level
 * profile functions behave on disk. Most tests work in memory: Parse turns text into an IniFile,
 * lookups or edits run on it, and Text() gives the bytes to compare or parse again. The reading
 * and editing tests share kSample, so a change to that text touches lookups, replacement and
 * removal alike. Parameterised suites hold the value, integer, round-trip and line-end rules as
 * tables. The tests at the end go through real paths in a temporary folder that is made and
 * removed around each one.
 */
#include "platform/ini/IniFile.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/ini/PrivateProfile.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

namespace fs = platform::fs;
using platform::ini::IniFile;

// A hand-edited file with the quirks the profile functions accept.
constexpr const char* kSample =
    "; settings\r\n"
    "orphan=before any section\r\n"
    "[Dir]\r\n"
    "  Skin =  C:\\skins  \r\n"
    "quoted=\"  padded  \"\r\n"
    "single='x'\r\n"
    "lonely quote=\"\r\n"
    "novalue\r\n"
    ";skin=commented\r\n"
    "empty=\r\n"
    "eq=a=b\r\n"
    "\r\n"
    "[font]\r\n"
    "size=120\r\n"
    "[ dir ]\r\n"
    "skin=second copy\r\n"
    "image=from second copy\r\n"
    "[unclosed\r\n"
    "k=v\r\n";

struct ReadCase {
    const char* name;
    const char* section;
    const char* key;
    const char* expected;  // nullptr: not found
};

class IniRead : public ::testing::TestWithParam<ReadCase> {};

// Checks a lookup through both Find and GetString. Find tells a missing key from an empty value,
// which GetString cannot do by itself: "empty" yields a found "", while "novalue" yields no value
// and so the default.
TEST_P(IniRead, FindsValueAsProfileFunctionsDo) {
    const ReadCase& c = GetParam();
    IniFile file = IniFile::Parse(kSample);
    auto value = file.Find(c.section, c.key);
    if (c.expected == nullptr) {
        // The streamed *value is evaluated only when the expectation fails, which is just when the
        // optional holds something to print.
        EXPECT_FALSE(value.has_value()) << *value;
        EXPECT_EQ(file.GetString(c.section, c.key, "dflt"), "dflt");
    } else {
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.expected);
    }
}

// Names match without regard to case, and blanks around names and values are dropped, so "  Skin =
// C:\skins  " answers to "SKIN". The header "[ dir ]" counts as a second "Dir" section: "skin"
// comes from the first copy, but "image" exists only in the second and is still found. One
// enclosing pair of quotes is removed after trimming, which is how "  padded  " keeps its blanks,
// while a single quote mark is no pair and stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniRead,
    ::testing::Values(ReadCase{"trimmed_value", "dir", "skin", "C:\\skins"},
                      ReadCase{"names_ignore_case", "DIR", "SKIN", "C:\\skins"},
                      ReadCase{"quotes_keep_blanks", "dir", "quoted", "  padded  "},
                      ReadCase{"single_quotes_removed", "dir", "single", "x"},
                      ReadCase{"lone_quote_kept", "dir", "lonely quote", "\""},
                      ReadCase{"empty_value_is_found", "dir", "empty", ""},
                      ReadCase{"value_holds_equals", "dir", "eq", "a=b"},
                      ReadCase{"line_without_equals_is_no_key", "dir", "novalue", nullptr},
                      ReadCase{"comment_is_no_key", "dir", ";skin", nullptr},
                      ReadCase{"keys_before_sections_belong_nowhere", "", "orphan", nullptr},
                      ReadCase{"key_of_other_section_not_found", "font", "skin", nullptr},
                      ReadCase{"repeated_section_searched_after_first", "dir", "image",
                               "from second copy"},
                      ReadCase{"header_without_bracket", "unclosed", "k", "v"},
                      ReadCase{"missing_section", "ftp", "host", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntCase {
    const char* name;
    const char* text;
    int expected;
};

class IniParseInt : public ::testing::TestWithParam<IntCase> {};

// ParseInt takes text straight, with no section or key involved, so these cases fix the number
// format apart from any lookup.
TEST_P(IniParseInt, ReadsProfileIntegerForm) {
    EXPECT_EQ(IniFile::ParseInt(GetParam().text), GetParam().expected);
}

// Decimal text out of range clamps to INT_MAX or INT_MIN, but hexadecimal is taken as a 32-bit
// pattern: 0xFFFFFFFF becomes -1, not INT_MAX. Digits are read up to the first character that does
// not fit, so "12abc" gives 12, and text without digits, a bare "0x" included, gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniParseInt,
    ::testing::Values(IntCase{"decimal", "47", 47}, IntCase{"negative", "-1", -1},
                      IntCase{"hex_colour", "0x00FF0000", 0x00FF0000},
                      IntCase{"hex_lower_case", "0xff", 255},
                      IntCase{"hex_all_bits", "0xFFFFFFFF", -1},
                      IntCase{"stops_at_junk", "12abc", 12}, IntCase{"no_digits", "abc", 0},
                      IntCase{"empty", "", 0}, IntCase{"bare_0x", "0x", 0},
                      IntCase{"saturates_high", "99999999999999999999", INT_MAX},
                      IntCase{"saturates_low", "-99999999999999999999", INT_MIN},
                      IntCase{"int_min_exact", "-2147483648", INT_MIN}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, MissingKeyGivesDefaultInt) {
    IniFile file = IniFile::Parse("[font]\nbold=1\n");
    // The section exists here and just the key is missing, which must still lead to the caller's
    // default.
    EXPECT_EQ(file.GetInt("font", "size", 100), 100);
    EXPECT_EQ(file.GetInt("FONT", "Bold", 0), 1);
}

TEST(IniFile, WriteReplacesInPlaceAndKeepsTheRest) {
    IniFile file = IniFile::Parse(kSample);
    // Two sections match "DIR" and both hold the key. The write changes the first match, the same
    // one a read returns, so the new value is visible at once.
    ASSERT_TRUE(file.SetString("DIR", "skin", "D:\\new"));
    // The sample has CRLF line ends, yet the searches below expect a bare LF, as Text() writes
    // ordinary lines that way. The changed line also loses the blanks around its equals sign.
    std::string text = file.Text();
    // The first copy's key keeps its spelling; comments and the second copy stay as read.
    EXPECT_NE(text.find("Skin=D:\\new\n"), std::string::npos) << text;
    EXPECT_NE(text.find("; settings\n"), std::string::npos);
    EXPECT_NE(text.find("skin=second copy\n"), std::string::npos);
    // Reading the written text again shows that the untouched second copy does not hide the new
    // value.
    EXPECT_EQ(IniFile::Parse(text).GetString("dir", "skin", ""), "D:\\new");
}

TEST(IniFile, WriteAppendsKeyToSectionBeforeBlankLines) {
    IniFile file = IniFile::Parse("[a]\nx=1\n\n[b]\ny=2\n");
    // The blank line between the sections parses as part of [a]. Adding z after it would glue the
    // key to [b] visually, so the new line goes right after x=1 and the separator stays.
    ASSERT_TRUE(file.SetString("A", "z", "3"));
    EXPECT_EQ(file.Text(), "[a]\nx=1\nz=3\n\n[b]\ny=2\n");
}

TEST(IniFile, WriteCreatesSection) {
    IniFile file;
    ASSERT_TRUE(file.SetString("startup", "startup", "33"));
    // The second write finds the section made by the first and appends to it, so there is one
    // header and the keys keep the order of writing.
    file.SetInt("startup", "laststartup", -1);
    EXPECT_EQ(file.Text(), "[startup]\nstartup=33\nlaststartup=-1\n");
}

struct RoundTripCase {
    const char* name;
    std::string value;
};

// Each value is written, turned to text and parsed again, so writer and reader must agree on
// quoting.
class IniRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(IniRoundTrip, ValueReadsBackUnchanged) {
    IniFile file;
    ASSERT_TRUE(file.SetString("s", "k", GetParam().value));
    EXPECT_EQ(IniFile::Parse(file.Text()).GetString("s", "k", "missing"), GetParam().value);
}

// Blanks and quotes need care because reading trims a value and then takes off one pair of quotes.
// Written bare, "  a b  " would return as "a b", and a value with its own enclosing quotes would
// return without them. The 1000-character value shows that no fixed-size limit cuts it.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniRoundTrip,
    ::testing::Values(RoundTripCase{"plain", "\\home\\u\\samples"},
                      RoundTripCase{"leading_and_trailing_blanks", "  a b  "},
                      RoundTripCase{"enclosed_in_quotes", "\"quoted\""},
                      RoundTripCase{"equals_and_semicolon", "a=b;c"},
                      RoundTripCase{"utf8", "\xC3\xA4rger"}, RoundTripCase{"empty", ""},
                      RoundTripCase{"longer_than_a_path_buffer", std::string(1000, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

// Saving a file read with nothing changed, then reading and saving it again, writes the same
// bytes, however its lines end; the values read are those of the first reading.
struct LineEndCase {
    const char* name;
    std::string text;
    std::string firstText;  // Text() of the first reading
    std::string host;       // [ftp] host as read
};

class IniLineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(IniLineEnds, ASecondSaveWritesTheBytesOfTheFirst) {
    const LineEndCase& c = GetParam();
    const IniFile first = IniFile::Parse(c.text);
    EXPECT_EQ(first.Text(), c.firstText);
    // Parsing the saved text again stands for the next run; comparing the two texts catches line
    // ends that would shrink by one CR with each save.
    const IniFile second = IniFile::Parse(first.Text());
    EXPECT_EQ(second.Text(), first.Text());
    EXPECT_EQ(second.GetString("ftp", "host", "missing"), c.host);
}

// A CR directly before CRLF belongs to the line and is written back as CR CR LF. Were it saved as
// CR LF, the next reading would take that CR for part of the line end and the bytes would change
// again. The value is still "a", since the trailing CR is trimmed, while a CR between other
// characters stays in the value.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniLineEnds,
    ::testing::Values(
        LineEndCase{"cr_before_cr_lf", "[ftp]\r\r\nhost=a\r\r\n", "[ftp]\r\r\nhost=a\r\r\n", "a"},
        LineEndCase{"cr_lf", "[ftp]\r\nhost=a\r\n", "[ftp]\nhost=a\n", "a"},
        LineEndCase{"lf", "[ftp]\nhost=a\n", "[ftp]\nhost=a\n", "a"},
        LineEndCase{"cr_at_the_end_without_lf", "[ftp]\nhost=a\r", "[ftp]\nhost=a\n", "a"},
        LineEndCase{"cr_inside_a_line", "[ftp]\nhost=a\rb\r\r\n", "[ftp]\nhost=a\rb\r\r\n",
                    "a\rb"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IniFile, RefusesLineBreakThatWouldInjectKeys) {
    IniFile file = IniFile::Parse("[dir]\nimage=a\n");
    // Written as it stands, this value would become three lines and add a [ftp] section on the
    // next reading. A lone CR is refused as well, and the file keeps its old text after both
    // refusals.
    EXPECT_FALSE(file.SetString("dir", "image", "x\n[ftp]\npassword=p"));
    EXPECT_FALSE(file.SetString("dir", "image", "x\ry"));
    EXPECT_EQ(file.Text(), "[dir]\nimage=a\n");
}

TEST(IniFile, RemoveKeyFromEveryCopy) {
    IniFile file = IniFile::Parse(kSample);
    // The key goes from both copies of the section. If just the first were removed, the lookup
    // below would find "second copy" instead of nothing. The return value tells whether anything
    // was removed, so a repeat gives false.
    EXPECT_TRUE(file.RemoveKey("dir", "SKIN"));
    EXPECT_FALSE(file.Find("dir", "skin").has_value());
    EXPECT_FALSE(file.RemoveKey("dir", "skin"));
    EXPECT_EQ(file.GetString("dir", "image", ""), "from second copy");
}

// Gives each test its own folder, so no file from one test is there for the next. TearDown also
// runs after a failed ASSERT.
class PrivateProfileFile : public ::testing::Test {
protected:
    void SetUp() override { m_folder = fs::MakeTempFolder("BVini"); }
    void TearDown() override { fs::RemoveTree(m_folder); }
    std::string m_folder;
};

TEST_F(PrivateProfileFile, MissingFileGivesDefaultsAndWriteCreatesIt) {
    std::string path = fs::Join(m_folder, "last.ini");
    EXPECT_EQ(platform::ini::ReadProfileString(path, "dir", "skin", ".\\skin"), ".\\skin");
    EXPECT_EQ(platform::ini::ReadProfileInt(path, "font", "size", 100), 100);
    // Reading defaults must leave no file behind; the first write creates it.
    EXPECT_FALSE(fs::FileExists(path));

    ASSERT_TRUE(platform::ini::WriteProfileString(path, "font", "color", "0x00FF0000"));
    // The section is matched without case, so no second header appears, while the new key is
    // stored in the spelling given here.
    ASSERT_TRUE(platform::ini::WriteProfileString(path, "Font", "Size", "95"));
    EXPECT_EQ(fs::ReadTextFile(path).value(), "[font]\ncolor=0x00FF0000\nSize=95\n");
    EXPECT_EQ(platform::ini::ReadProfileInt(path, "FONT", "COLOR", 0), 0x00FF0000);
}

TEST_F(PrivateProfileFile, WriteIntoMissingFolderFailsQuietly) {
    std::string path = fs::Join(m_folder, "no\\such\\last.ini");
    // Parent folders are not created by a write. The profile function reports the failure as
    // false, while IniFile::Save on the same path throws IoError.
    EXPECT_FALSE(platform::ini::WriteProfileString(path, "dir", "skin", "x"));
    EXPECT_THROW(IniFile().Save(path), fs::IoError);
}

}  // namespace
