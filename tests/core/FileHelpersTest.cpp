/*
 * Tests the path helpers and the journaled file operations. The helpers that work on text run over
 * tables of rows, where a fixture class receives one row per test and a shared body compares the
 * result with the expected text. The helpers that touch files run in a fixture that makes a fresh
 * temporary folder for each test and removes it afterwards. Fixtures that depend on localized
 * texts hold a TestLanguage for the length of the test, and one test leaves it out to see how
 * empty texts behave. The copy journal outlives a single call, so tests switch it on with a guard
 * and the disk fixture clears it at the end.
 */
#include "core/FileHelpers.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "tests/core/TestLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = platform::fs;

// Localized text that can stand where a path is expected. Saving turns it into the token
// _defaultvalue_, loading turns the token back into it, and a journaled copy hands it back
// untouched.
const std::string kDefaultImage = TestLanguage::kDefaultImage;
const std::string kEmptyValue = TestLanguage::kEmptyValue;

// The examples hold in both path forms: drive paths as project files from elsewhere store them,
// and rooted paths as this machine has them.
struct SplitCase {
    const char* name;
    // A plain function pointer, so one test body can run the name, base name, extension and folder
    // functions alike. A function put in a row must have exactly this signature.
    std::string (*split)(std::string_view);
    const char* path;
    const char* expected;
};

class PathSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PathSplit, TakesThePathApart) {
    // The left side is a std::string, so the comparison is by text although the expected value is
    // a plain pointer.
    EXPECT_EQ(GetParam().split(GetParam().path), GetParam().expected);
}

// The base name ends at the last dot but the extension starts at the first one, so the two do not
// add up to the file name: b.c.jpg gives b.c and .c.jpg. Dots in folder names do not count, as
// C:\a.d\b shows with an empty extension. The folder comes back without its trailing backslash, so
// a file in the drive root gives C: and one in the rooted root gives an empty text. A path without
// any backslash is returned whole as its own folder.
INSTANTIATE_TEST_SUITE_P(
    Examples, PathSplit,
    ::testing::Values(
        SplitCase{"name_of_file", GetFileName, "C:\\a\\b.jpg", "b.jpg"},
        SplitCase{"name_without_folder", GetFileName, "b.jpg", "b.jpg"},
        SplitCase{"name_after_trailing_backslash", GetFileName, "C:\\a\\", ""},
        SplitCase{"name_rooted", GetFileName, "\\home\\u\\b.jpg", "b.jpg"},
        SplitCase{"base_of_double_extension", GetFileBaseName, "C:\\a\\b.c.jpg", "b.c"},
        SplitCase{"base_ignores_dotted_folder", GetFileBaseName, "C:\\a.d\\b", "b"},
        SplitCase{"base_of_dot_file", GetFileBaseName, ".cfg", ""},
        SplitCase{"base_rooted", GetFileBaseName, "\\home\\u.d\\b.c.jpg", "b.c"},
        SplitCase{"extension_from_first_dot", GetFileExtension, "C:\\a\\b.c.jpg", ".c.jpg"},
        SplitCase{"extension_ignores_dotted_folder", GetFileExtension, "C:\\a.d\\b", ""},
        SplitCase{"extension_rooted", GetFileExtension, "\\home\\u.d\\b", ""},
        SplitCase{"folder_of_file", GetFolderPath, "C:\\a\\b.jpg", "C:\\a"},
        SplitCase{"folder_of_drive_file_has_no_backslash", GetFolderPath, "C:\\b.jpg", "C:"},
        SplitCase{"folder_with_trailing_backslash", GetFolderPath, "C:\\a\\", "C:\\a"},
        SplitCase{"folder_without_backslash", GetFolderPath, "b.jpg", "b.jpg"},
        SplitCase{"folder_rooted", GetFolderPath, "\\home\\u\\b.jpg", "\\home\\u"},
        SplitCase{"folder_of_root_file", GetFolderPath, "\\b.jpg", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Row for the helpers that take two texts. The values are std::string because some rows are put
// together at run time from a long name.
struct PairCase {
    const char* name;
    std::string base;
    std::string path;
    std::string expected;
};

// Gives each row its readable name in the test list. GoogleTest requires such names to be unique
// within a suite and made of letters, digits and underscores, so a new row must keep to that.
std::string CaseName(const ::testing::TestParamInfo<PairCase>& info) { return info.param.name; }

class EnsureExtensionCase : public ::testing::TestWithParam<PairCase> {};

TEST_P(EnsureExtensionCase, AppendsUnlessPresentIgnoringCase) {
    EXPECT_EQ(EnsureExtension(GetParam().base, GetParam().path), GetParam().expected);
}

// The check looks at the end of the name alone: a.vtp.bak contains .vtp but does not end in it, so
// it becomes a.vtp.bak.vtp. A match in other letter case leaves the name exactly as it was,
// without rewriting a.VTP to a.vtp.
INSTANTIATE_TEST_SUITE_P(Examples, EnsureExtensionCase,
                         ::testing::Values(PairCase{"other_case_kept", "a.VTP", ".vtp", "a.VTP"},
                                           PairCase{"added", "a", ".vtp", "a.vtp"},
                                           PairCase{"only_at_the_end", "a.vtp.bak", ".vtp",
                                                    "a.vtp.bak.vtp"}),
                         CaseName);

class LocalizedPaths : public ::testing::Test {
protected:
    // Built before the test body and destroyed after it, because GoogleTest makes a new fixture
    // object for each test.
    TestLanguage m_language;
};

class RelativePath : public ::testing::TestWithParam<PairCase> {
protected:
    // Needed by the row with the default image text, which can be recognised only while the
    // localized texts are available.
    TestLanguage m_language;
};

TEST_P(RelativePath, FromTheBaseFilesFolder) {
    // The base is a file, not a folder: its last part is dropped before the folders are compared,
    // so C:\p\t.vtp means relative to C:\p.
    EXPECT_EQ(MakeRelativePath(GetParam().base, GetParam().path), GetParam().expected);
}

// One path part of 300 characters, so a result cut to a shorter length shows up as a mismatch.
const std::string kLong(300, 'x');

INSTANTIATE_TEST_SUITE_P(
    Examples, RelativePath,
    ::testing::Values(
        PairCase{"below_base", "C:\\p\\t.vtp", "C:\\p\\img\\a.jpg", ".\\img\\a.jpg"},
        PairCase{"other_drive_unchanged", "C:\\p\\t.vtp", "D:\\a.jpg", "D:\\a.jpg"},
        PairCase{"beside_base", "C:\\p\\q\\t.vtp", "C:\\p\\a.jpg", "..\\a.jpg"},
        PairCase{"two_up_and_down", "C:\\p\\q\\t.vtp", "C:\\x\\y\\a.jpg", "..\\..\\x\\y\\a.jpg"},
        PairCase{"same_folder", "C:\\p\\t.vtp", "C:\\p\\a.jpg", ".\\a.jpg"},
        PairCase{"base_at_drive_root", "C:\\t.vtp", "C:\\a.jpg", ".\\a.jpg"},
        PairCase{"drive_folders_ignore_case", "c:\\P\\t.vtp", "C:\\p\\Img\\a.jpg", ".\\Img\\a.jpg"},
        PairCase{"relative_path_unchanged", "C:\\p\\t.vtp", ".\\img\\a.jpg", ".\\img\\a.jpg"},
        PairCase{"empty_path_unchanged", "C:\\p\\t.vtp", "", ""},
        PairCase{"default_image_text", "C:\\p\\t.vtp", TestLanguage::kDefaultImage,
                 "_defaultvalue_"},
        PairCase{"unc_share", "\\\\srv\\share\\p\\t.vtp", "\\\\SRV\\share\\p\\a.jpg", ".\\a.jpg"},
        PairCase{"unc_other_share", "\\\\srv\\one\\t.vtp", "\\\\srv\\two\\a.jpg",
                 "\\\\srv\\two\\a.jpg"},
        PairCase{"rooted_below_base", "\\home\\u\\p\\t.vtp", "\\home\\u\\p\\img\\a.jpg",
                 ".\\img\\a.jpg"},
        PairCase{"rooted_beside_base", "\\home\\u\\p\\t.vtp", "\\home\\u\\a.jpg", "..\\a.jpg"},
        PairCase{"rooted_to_drive_unchanged", "\\home\\u\\p\\t.vtp", "D:\\a.jpg", "D:\\a.jpg"},
        // Folders of this machine are case-sensitive: P and p are two folders.
        PairCase{"rooted_folders_keep_case", "\\home\\u\\P\\t.vtp", "\\home\\u\\p\\a.jpg",
                 "..\\p\\a.jpg"},
        PairCase{"long_names", "C:\\p\\t.vtp", "C:\\p\\" + kLong + "\\a.jpg",
                 ".\\" + kLong + "\\a.jpg"}),
    CaseName);

class AbsolutePath : public ::testing::TestWithParam<PairCase> {
protected:
    TestLanguage m_language;
};

// The reverse of MakeRelativePath: the base is again a file whose folder is the starting point.
TEST_P(AbsolutePath, AgainstTheBaseFilesFolder) {
    EXPECT_EQ(MakeAbsolutePath(GetParam().base, GetParam().path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, AbsolutePath,
    ::testing::Values(
        PairCase{"dot_relative", "C:\\p\\t.vtp", ".\\img\\a.jpg", "C:\\p\\img\\a.jpg"},
        PairCase{"dot_dot", "C:\\p\\t.vtp", "..\\a.jpg", "C:\\a.jpg"},
        PairCase{"base_at_drive_root", "C:\\t.vtp", "a.jpg", "C:\\a.jpg"},
        PairCase{"never_above_the_drive", "C:\\t.vtp", "..\\..\\a.jpg", "C:\\a.jpg"},
        PairCase{"default_word", "C:\\p\\t.vtp", "default", TestLanguage::kDefaultImage},
        PairCase{"default_token", "C:\\p\\t.vtp", "_defaultvalue_", TestLanguage::kDefaultImage},
        PairCase{"drive_path_unchanged", "C:\\p\\t.vtp", "D:\\x\\..\\a.jpg", "D:\\x\\..\\a.jpg"},
        PairCase{"rooted_path_unchanged", "C:\\p\\t.vtp", "\\srv\\a.jpg", "\\srv\\a.jpg"},
        PairCase{"empty_path_stays_empty", "C:\\p\\t.vtp", "", ""},
        PairCase{"no_base_unchanged", "", ".\\img\\a.jpg", ".\\img\\a.jpg"},
        PairCase{"rooted_dot_relative", "\\home\\u\\p\\t.vtp", ".\\img\\a.jpg",
                 "\\home\\u\\p\\img\\a.jpg"},
        PairCase{"rooted_dot_dot", "\\home\\u\\p\\t.vtp", "..\\a.jpg", "\\home\\u\\a.jpg"},
        PairCase{"rooted_never_above_root", "\\t.vtp", "..\\..\\a.jpg", "\\a.jpg"},
        PairCase{"long_names", "C:\\" + kLong + "\\t.vtp", ".\\a.jpg", "C:\\" + kLong + "\\a.jpg"}),
    CaseName);

TEST_F(LocalizedPaths, DefaultImageTextGoesOutAsTokenAndComesBackLocalized) {
    // The saved form must be the fixed token and not the localized text, so a project file does
    // not depend on the language it was saved under.
    const std::string saved = MakeRelativePath("\\home\\u\\p\\t.vtp", kDefaultImage);
    EXPECT_EQ(saved, "_defaultvalue_");
    EXPECT_EQ(MakeAbsolutePath("\\home\\u\\p\\t.vtp", saved), kDefaultImage);
}

TEST_F(LocalizedPaths, RelativeThenAbsoluteGivesThePathBack) {
    // One path below the base folder, one above it and one that shares no folder with it. The
    // first two pass through .\img\a.jpg and ..\a.jpg.
    for (const char* path : {"\\home\\u\\p\\img\\a.jpg", "\\home\\u\\a.jpg", "\\other\\b.png"}) {
        const std::string base = "\\home\\u\\p\\t.vtp";
        EXPECT_EQ(MakeAbsolutePath(base, MakeRelativePath(base, path)), path) << path;
    }
}

class SkinResourcePath : public ::testing::TestWithParam<PairCase> {
protected:
    TestLanguage m_language;
};

TEST_P(SkinResourcePath, NamesTheFileInTheSkinFolder) {
    // Here the first text is the skin's folder name and the second the full path of the resource.
    EXPECT_EQ(MakeSkinResourcePath(GetParam().base, GetParam().path), GetParam().expected);
}

// Only the file name of the path survives: skin t and C:\x\a.gif give .\t\a.gif, whatever folder
// the file came from. A path ending in a backslash has no file name, so the result is empty and
// not the bare skin folder. The text for an empty value gives an empty result even when a folder
// stands in front of it.
INSTANTIATE_TEST_SUITE_P(
    Examples, SkinResourcePath,
    ::testing::Values(PairCase{"file", "t", "C:\\x\\a.gif", ".\\t\\a.gif"},
                      PairCase{"rooted_file", "t", "\\home\\u\\a.gif", ".\\t\\a.gif"},
                      PairCase{"empty_value_text", "t", TestLanguage::kEmptyValue, ""},
                      PairCase{"ends_with_empty_value_text", "t", "C:\\x\\<nothing>", ""},
                      PairCase{"default_image_text", "t", TestLanguage::kDefaultImage,
                               "_defaultvalue_"},
                      PairCase{"trailing_backslash", "t", "C:\\x\\", ""}),
    CaseName);

// No TestLanguage is held here, so the texts to compare with are empty.
TEST(SkinResourcePathWithoutLibrary, EmptyLocalizedTextsMatchOnlyAnEmptyPath) {
    EXPECT_EQ(MakeSkinResourcePath("t", ""), "");
    // Every text ends with the empty text, so a plain ends-with comparison would take this path
    // for an empty value and lose the file.
    EXPECT_EQ(MakeSkinResourcePath("t", "C:\\x\\a.gif"), ".\\t\\a.gif");
    // An empty path equals an empty default image text, yet it must not come out as the token.
    EXPECT_EQ(MakeRelativePath("C:\\p\\t.vtp", ""), "");
}

// A real temporary folder for the file operations.
class FileHelpersOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = fs::MakeTempFolder("BVcore");
        // If a folder cannot be made, the fatal assertion in SetUp makes GoogleTest skip the test
        // body, so no test copies into a missing folder.
        ASSERT_TRUE(fs::CreateFolder(In("src")));
        ASSERT_TRUE(fs::CreateFolder(In("dst")));
    }
    void TearDown() override {
        // Journal entries would otherwise stay behind and could answer lookups in a later test.
        ClearFileJournal();
        fs::RemoveTree(m_folder);
    }
    // Names may contain backslashes to reach into subfolders, as in src\a.jpg.
    std::string In(const std::string& name) const { return fs::Join(m_folder, name); }
    // Returns the full path, so the result can go straight into the function under test.
    std::string Write(const std::string& name, std::string_view bytes) const {
        fs::WriteFileAtomic(In(name), bytes);
        return In(name);
    }
    std::string Read(const std::string& name) const {
        return fs::ReadTextFile(In(name)).value_or("<none>");
    }

    TestLanguage m_language;
    std::string m_folder;
};

TEST_F(FileHelpersOnDisk, CopyNumbersTheNameUntilItIsFreeOrHoldsTheSameBytes) {
    const std::string source = Write("src\\a.jpg", "mine");
    Write("dst\\a.jpg", "other");
    // The journal records copies while this object lives, so it has to exist before the copy.
    CFileJournalGuard guard;
    EXPECT_EQ(CopyFileJournaled(source, In("dst")), In("dst\\a1.jpg"));
    EXPECT_EQ(Read("dst\\a1.jpg"), "mine");
    EXPECT_EQ(Read("dst\\a.jpg"), "other");
    // The lookup runs from the copy back to the file it was made from.
    EXPECT_EQ(GetJournaledSource(In("dst\\a1.jpg")), source);

    // The same file again reuses the copy that holds its bytes and journals nothing new.
    EXPECT_EQ(CopyFileJournaled(source, In("dst")), In("dst\\a1.jpg"));

    // Each further attempt appends its number to the name tried before. With b.jpg, b1.jpg and
    // b12.jpg all taken by other bytes, the copy ends up as b123.jpg and not b3.jpg.
    Write("dst\\b.jpg", "1");
    Write("dst\\b1.jpg", "2");
    Write("dst\\b12.jpg", "3");
    const std::string b = Write("src\\b.jpg", "4");
    EXPECT_EQ(CopyFileJournaled(b, In("dst")), In("dst\\b123.jpg"));
    EXPECT_EQ(Read("dst\\b123.jpg"), "4");
}

TEST_F(FileHelpersOnDisk, SameBytesAreReusedWithoutCopyOrJournal) {
    const std::string source = Write("src\\a.jpg", "same");
    Write("dst\\a.jpg", "same");
    CFileJournalGuard guard;
    EXPECT_EQ(CopyFileJournaled(source, In("dst")), In("dst\\a.jpg"));
    // Still one file in the folder, so no numbered copy was added beside the equal one.
    EXPECT_EQ(fs::ListFolder(In("dst")).size(), 1u);
    // A path without an entry is answered with itself, which is how the tests recognise that
    // nothing was journaled.
    EXPECT_EQ(GetJournaledSource(In("dst\\a.jpg")), In("dst\\a.jpg"));
}

TEST_F(FileHelpersOnDisk, NumberingKeepsStemAndExtensionOfDottedNames) {
    const std::string source = Write("src\\a.b.jpg", "mine");
    Write("dst\\a.b.jpg", "other");
    // The number goes in front of the first dot, matching GetFileExtension, which takes .b.jpg as
    // the extension. The result is a1.b.jpg, not a.b1.jpg.
    EXPECT_EQ(CopyFileJournaled(source, In("dst")), In("dst\\a1.b.jpg"));
}

TEST_F(FileHelpersOnDisk, FileAlreadyInTheFolderIsJournalledNotCopied) {
    const std::string inPlace = Write("dst\\a.jpg", "x");
    CFileJournalGuard guard;
    // Source and target are the same file here. It must keep its name and not be treated as a
    // clash that needs a number.
    EXPECT_EQ(CopyFileJournaled(inPlace, In("dst")), inPlace);
    EXPECT_EQ(fs::ListFolder(In("dst")).size(), 1u);
    // Neither the default image text nor an empty path names a file, so both come back unchanged
    // and raise no error.
    EXPECT_EQ(CopyFileJournaled(kDefaultImage, In("dst")), kDefaultImage);
    EXPECT_EQ(CopyFileJournaled("", In("dst")), "");
}

TEST_F(FileHelpersOnDisk, FailedCopyThrowsAndJournalsNothing) {
    CFileJournalGuard guard;
    EXPECT_THROW(CopyFileJournaled(In("src\\missing.jpg"), In("dst")), fs::IoError);
    // The entry may be made only after the copy has succeeded, otherwise the journal would name a
    // copy that does not exist.
    EXPECT_EQ(GetJournaledSource(In("dst\\missing.jpg")), In("dst\\missing.jpg"));
    const std::string source = Write("src\\a.jpg", "x");
    // Copying does not create the target folder; a missing one is an error.
    EXPECT_THROW(CopyFileJournaled(source, In("no such folder")), fs::IoError);
}

TEST_F(FileHelpersOnDisk, JournalAnswersOnlyWhileTheGuardLives) {
    const std::string source = Write("src\\a.jpg", "x");
    CopyFileJournaled(source, In("dst"));  // journal off: nothing recorded
    EXPECT_EQ(GetJournaledSource(In("dst\\a.jpg")), In("dst\\a.jpg"));
    {
        CFileJournalGuard guard;
        // The journal stores plain texts, so neither of these files has to exist.
        JournalFileCopy("C:\\x\\a.jpg", "D:\\s\\a.jpg");
        JournalFileCopy("C:\\y\\a.jpg", "D:\\s\\a.jpg");
        EXPECT_EQ(GetJournaledSource("D:\\s\\a.jpg"), "C:\\x\\a.jpg");  // the first entry wins
        EXPECT_EQ(GetJournaledSource("D:\\s\\b.jpg"), "D:\\s\\b.jpg");
    }
    // The end of the guard's scope also ends the answers: the same lookup now gives the path
    // itself.
    EXPECT_EQ(GetJournaledSource("D:\\s\\a.jpg"), "D:\\s\\a.jpg");
    // Adding an entry with no guard alive has no effect on the lookup.
    JournalFileCopy("C:\\x\\a.jpg", "D:\\s\\a.jpg");
    EXPECT_EQ(GetJournaledSource("D:\\s\\a.jpg"), "D:\\s\\a.jpg");
}

TEST_F(FileHelpersOnDisk, CompareNeedsTwoCompletelyReadableEqualFiles) {
    const std::string a = Write("a", "12345");
    const std::string same = Write("same", "12345");
    const std::string other = Write("other", "12346");
    const std::string longer = Write("longer", "123456");
    const std::string empty = Write("empty", "");
    EXPECT_TRUE(CompareFiles(a, same));
    EXPECT_FALSE(CompareFiles(a, other));
    // The longer file starts with all the bytes of the shorter one, so comparing the common part
    // is not enough.
    EXPECT_FALSE(CompareFiles(a, longer));
    EXPECT_TRUE(CompareFiles(empty, Write("empty2", "")));
    // A missing file has length 0 like an empty one, but must not count as equal to it.
    EXPECT_FALSE(CompareFiles(In("missing"), empty));
    EXPECT_FALSE(CompareFiles(empty, In("missing")));
    EXPECT_FALSE(CompareFiles(In("missing"), In("missing too")));
    EXPECT_EQ(GetFileLength(longer), 6u);
    // Zero therefore does not tell an empty file from a missing one; callers that need the
    // difference must ask in another way.
    EXPECT_EQ(GetFileLength(In("missing")), 0u);
}

TEST_F(FileHelpersOnDisk, FolderExistsOnlyForFoldersWithoutTrailingBackslash) {
    const std::string file = Write("f", "x");
    EXPECT_TRUE(FolderExists(In("src")));
    EXPECT_FALSE(FolderExists(file));
    // The folder exists, but the form with a trailing backslash is refused, so callers have to
    // strip it first.
    EXPECT_FALSE(FolderExists(In("src") + "\\"));
    EXPECT_FALSE(FolderExists("C:\\a"));
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(In("src")));
}

TEST_F(FileHelpersOnDisk, CanCreateFileProbesWithoutLeavingOrReplacingAnything) {
    const std::string existing = Write("existing", "keep");
    EXPECT_TRUE(CanCreateFile(existing));
    // The probe opens a file that may hold data, so it must not truncate it.
    EXPECT_EQ(Read("existing"), "keep");
    EXPECT_TRUE(CanCreateFile(In("new.vtp")));
    // For a new name the probe has to remove whatever it created to find out.
    EXPECT_FALSE(fs::FileSize(In("new.vtp")).has_value());
    EXPECT_FALSE(CanCreateFile(In("missing folder\\new.vtp")));
    EXPECT_FALSE(CanCreateFile(In("src")));
    EXPECT_FALSE(CanCreateFile("C:\\x.vtp"));
    // Root is not stopped by mode bits, so this part would fail for that user.
    if (::geteuid() != 0) {
        const std::string locked = Write("locked", "secret");
        ::chmod(fs::ToNative(locked)->c_str(), 0200);
        // Mode 0200 leaves the owner the right to write but not to read, and that is not enough
        // for the probe to succeed.
        EXPECT_FALSE(CanCreateFile(locked));
        ::chmod(fs::ToNative(locked)->c_str(), 0600);
        // Readable again because the mode was set back to 0600 first.
        EXPECT_EQ(Read("locked"), "secret");
    }
}

TEST_F(FileHelpersOnDisk, TempHoldersDeleteWhatTheyHold) {
    // Declared outside the block so the path can still be checked after the holder is gone.
    std::string file;
    {
        CTempFile temp(MakeHeldTempFile());
        file = temp.GetPath();
        EXPECT_EQ(GetFileName(file).substr(0, 2), "BV");
        EXPECT_EQ(GetFileExtension(file), ".tmp");
        EXPECT_EQ(GetFolderPath(file), fs::TempFolder());
        EXPECT_TRUE(FileExists(file));
    }
    EXPECT_FALSE(FileExists(file));
    { CTempFile gone(In("never existed")); }  // a failed delete is ignored

    // Nested folders with files at two levels, so the holder has to delete the whole tree and not
    // just an empty folder.
    ASSERT_TRUE(fs::CreateFolders(In("tree\\a\\b")));
    Write("tree\\a\\b\\f", "x");
    Write("tree\\g", "y");
    { CTempFolder folder(In("tree")); }
    EXPECT_FALSE(FolderExists(In("tree")));
    { CTempFolder gone(In("never existed")); }
}

TEST_F(FileHelpersOnDisk, ResourceGoesToATempFileAndAMissingOneGivesAnEmptyFile) {
    CTempFile project(ExtractResourceToTempFile(388, "XML"));
    EXPECT_EQ(fs::ReadTextFile(project.GetPath()).value(),
              "<?xml version=\"1.0\"?>\n<VirtualTour/>\n");
    CTempFile missing(ExtractResourceToTempFile(389, "XML"));
    // Asking for the value also requires the file to exist: a missing resource gives a file of
    // length 0, not no file.
    EXPECT_EQ(fs::FileSize(missing.GetPath()).value(), 0u);
}

TEST_F(FileHelpersOnDisk, LongPathsAreNeitherCutNorRefused) {
    std::string deep = In(std::string(120, 'd'));
    // Adds three more parts of 120 characters, filled with e, f and g. Each part is short enough
    // for a file name, while the four together with their separators pass 480 characters.
    for (int i = 0; i < 3; ++i) deep = fs::Join(deep, std::string(120, static_cast<char>('e' + i)));
    ASSERT_TRUE(fs::CreateFolders(deep));
    const std::string source = Write("src\\a.jpg", "long");
    const std::string copy = CopyFileJournaled(source, deep);
    // Confirms that the path really is long, so the checks below are not passing on a short one.
    EXPECT_GT(copy.size(), 400u);
    EXPECT_EQ(fs::ReadTextFile(copy).value(), "long");
    const std::string base = fs::Join(deep, "t.vtp");
    EXPECT_EQ(MakeRelativePath(base, copy), ".\\a.jpg");
    EXPECT_EQ(MakeAbsolutePath(base, ".\\a.jpg"), copy);
}

}  // namespace
