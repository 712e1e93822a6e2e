/*
 * Checks path functions on the program's backslash form: mapping to and from the machine's own
 * form, resolving against a folder, normalizing, and telling absolute from relative. No test
 * creates a file, so the expected results are plain text. The first three groups are tables in
 * which each row runs as its own test. A row's name field becomes part of the test name, so it
 * must be unique within its table and hold only letters, digits and underscores.
 */
#include "platform/fs/Path.h"

#include <gtest/gtest.h>

namespace {

using platform::fs::ResolveAgainst;
using platform::fs::ToNative;

struct NativeCase {
    const char* name;
    const char* windows;
    const char* native;  // nullptr: no file on this machine
};

class ToNativeTest : public ::testing::TestWithParam<NativeCase> {};

TEST_P(ToNativeTest, MapsWindowsFormOntoThisMachine) {
    const NativeCase& c = GetParam();
    auto native = ToNative(c.windows);
    // Without a native form there is nothing to convert back, so the round trip below is skipped.
    if (c.native == nullptr) {
        EXPECT_FALSE(native.has_value());
        return;
    }
    ASSERT_TRUE(native.has_value());
    EXPECT_EQ(native->string(), c.native);
    // The round trip must give the exact input, so neither direction may tidy dots:
    // ".\\img\\a.jpg" becomes "./img/a.jpg" and comes back with its leading dot.
    EXPECT_EQ(platform::fs::FromNative(*native), std::string(c.windows));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ToNativeTest,
    ::testing::Values(NativeCase{"rooted", "\\home\\u\\p\\t.vtp", "/home/u/p/t.vtp"},
                      NativeCase{"dot_relative", ".\\img\\a.jpg", "./img/a.jpg"},
                      NativeCase{"parent_relative", "..\\a.jpg", "../a.jpg"},
                      NativeCase{"bare_name", "b.jpg", "b.jpg"},
                      NativeCase{"drive_letter_is_not_here", "C:\\a\\b.jpg", nullptr},
                      NativeCase{"unc_is_not_here", "\\\\server\\share\\a", nullptr},
                      NativeCase{"empty", "", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

struct ResolveCase {
    const char* name;
    const char* folder;
    // When this is absolute, the folder plays no part in the result.
    const char* path;
    const char* expected;
};

class ResolveTest : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveTest, RemovesDotSegmentsLexically) {
    const ResolveCase& c = GetParam();
    EXPECT_EQ(ResolveAgainst(c.folder, c.path), c.expected);
}

// Each ".." removes the name before it, whichever separator surrounds it. In slash_separates_too
// the names are o, p, img; two ".." drop img and p, leaving "\\o\\x.jpg". At the root a further
// ".." is discarded, so three of them from "C:\\p" still give "C:\\a.jpg".
INSTANTIATE_TEST_SUITE_P(
    Paths, ResolveTest,
    ::testing::Values(
        ResolveCase{"dot", "C:\\p", ".\\img\\a.jpg", "C:\\p\\img\\a.jpg"},
        ResolveCase{"dot_dot", "C:\\p", "..\\a.jpg", "C:\\a.jpg"},
        ResolveCase{"bare_drive_folder", "C:", "a.jpg", "C:\\a.jpg"},
        ResolveCase{"never_above_root", "C:\\p", "..\\..\\..\\a.jpg", "C:\\a.jpg"},
        ResolveCase{"rooted_linux", "\\home\\u\\p", ".\\img\\..\\a.jpg", "\\home\\u\\p\\a.jpg"},
        ResolveCase{"rooted_never_above_root", "\\home", "..\\..\\x", "\\x"},
        ResolveCase{"absolute_ignores_folder", "\\home", "\\tmp\\.\\x", "\\tmp\\x"},
        ResolveCase{"slash_separates_too", "\\o\\p", ".\\img\\../../x.jpg", "\\o\\x.jpg"},
        ResolveCase{"slash_in_an_absolute_path", "\\o", "\\s\\a/../b.png", "\\s\\b.png"},
        ResolveCase{"slash_dots_in_a_skin_value", "\\s\\k", ".\\./../../v.png", "\\v.png"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NormalizeCase {
    const char* name;
    const char* path;
    const char* expected;
};

class NormalizeTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeTest, TreatsBothSeparatorsAlikeAndResolvesDots) {
    EXPECT_EQ(platform::fs::Normalize(GetParam().path), GetParam().expected);
}

// A relative path has no root to stop at, so a ".." with no name left to remove is kept: in
// relative_climb_is_kept the first drops img and the second stays, giving "..\\x.jpg". A leading
// ".\\" disappears, and an empty path stays empty, whereas ToNative gives no value for it.
INSTANTIATE_TEST_SUITE_P(
    Paths, NormalizeTest,
    ::testing::Values(NormalizeCase{"absolute_dot_dot", "\\skin\\..\\secret.txt", "\\secret.txt"},
                      NormalizeCase{"absolute_with_slashes", "\\a/b\\./c/../d", "\\a\\b\\d"},
                      NormalizeCase{"relative_stays_inside", ".\\img/./a.jpg", "img\\a.jpg"},
                      NormalizeCase{"relative_climb_is_kept", ".\\img\\../../x.jpg", "..\\x.jpg"},
                      NormalizeCase{"relative_climbs_twice", "./../../v.png", "..\\..\\v.png"},
                      NormalizeCase{"drive", "C:/a/../b", "C:\\b"}, NormalizeCase{"empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PathTest, AbsoluteMeansLeadingBackslashOrDriveColon) {
    EXPECT_TRUE(platform::fs::IsAbsolute("\\home"));
    // The drive colon is enough, even with no separator after it.
    EXPECT_TRUE(platform::fs::IsAbsolute("C:a"));
    EXPECT_FALSE(platform::fs::IsAbsolute(".\\a"));
    EXPECT_FALSE(platform::fs::IsAbsolute(""));
    EXPECT_FALSE(platform::fs::IsAbsolute("/home/u"));  // forward slashes are not our form
}

}  // namespace
