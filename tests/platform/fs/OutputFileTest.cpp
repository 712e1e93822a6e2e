/*
 * Runs WriteOutputFile and CopyOutputFile against real files in a temporary folder that is made
 * afresh for each test and removed with it. Set-up goes through other file helpers or
 * std::filesystem, and ReadTextFile then shows what is on disk. A write returns 0 or an errno; a
 * CopyOutcome carries the same kind of number plus the side that failed.
 */
#include "platform/fs/OutputFile.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace platform::fs {
namespace {

class OutputFileTest : public ::testing::Test {
protected:
    OutputFileTest() : m_folder(MakeTempFolder("bvout")) {}
    ~OutputFileTest() override { RemoveTree(m_folder); }
    std::string Path(const std::string& name) const { return Join(m_folder, name); }
    // std::filesystem needs the native form, while the functions under test take the backslash
    // form from Path(). The dereference requires that m_folder maps to a path on this machine.
    std::filesystem::path Native(const std::string& name) const { return *ToNative(Path(name)); }
    std::string m_folder;
};

TEST_F(OutputFileTest, WritesAndReplacesAReadOnlyFile) {
    ASSERT_EQ(WriteOutputFile(Path("a.txt"), "one", 3), 0);
    // permissions() replaces the whole mode by default, so the owner's write bit is gone before
    // the second write.
    std::filesystem::permissions(Native("a.txt"), std::filesystem::perms::owner_read);
    ASSERT_EQ(WriteOutputFile(Path("a.txt"), "two!", 4), 0);
    EXPECT_EQ(ReadTextFile(Path("a.txt")), "two!");
}

TEST_F(OutputFileTest, ALinkAtTheTargetIsReplacedNotWrittenThrough) {
    WriteFileAtomic(Path("outside.txt"), std::string("keep"));
    std::filesystem::create_symlink(Native("outside.txt"), Native("link.txt"));
    ASSERT_EQ(WriteOutputFile(Path("link.txt"), "new", 3), 0);
    ASSERT_EQ(CopyOutputFile(Path("link.txt"), Path("link2.txt")).errorNumber, 0);
    // Unlike link2.txt, this target already exists as a link; a copy that followed it would turn
    // "keep" into "new".
    std::filesystem::create_symlink(Native("outside.txt"), Native("link3.txt"));
    ASSERT_EQ(CopyOutputFile(Path("link.txt"), Path("link3.txt")).errorNumber, 0);
    EXPECT_EQ(ReadTextFile(Path("outside.txt")), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(Native("link.txt")));
    EXPECT_EQ(ReadTextFile(Path("link3.txt")), "new");
}

// The same file reached by its own path, through another spelling and through a hard link:
// nothing is written, so nothing is emptied, and the copy counts as made.
TEST_F(OutputFileTest, ASourceThatIsItsOwnTargetIsLeftWhole) {
    CreateFolder(Path("sub"));
    WriteFileAtomic(Path("sub\\pic.jpg"), std::string("picture"));
    std::filesystem::create_hard_link(Native("sub\\pic.jpg"), Native("hard.jpg"));
    // The second spelling walks back to the same file and the hard link has a different name, so
    // comparing the path strings as given would miss both.
    for (const std::string& target :
         {Path("sub\\pic.jpg"), Path("sub\\.\\..\\sub\\pic.jpg"), Path("hard.jpg")}) {
        const CopyOutcome outcome = CopyOutputFile(Path("sub\\pic.jpg"), target);
        EXPECT_EQ(outcome.side, CopySide::None) << target;
        EXPECT_EQ(outcome.errorNumber, 0) << target;
        EXPECT_EQ(ReadTextFile(Path("sub\\pic.jpg")), "picture") << target;
    }
}

TEST_F(OutputFileTest, FailuresNameTheirSideAndErrno) {
    const CopyOutcome missing = CopyOutputFile(Path("gone"), Path("t"));
    EXPECT_EQ(missing.side, CopySide::Source);
    EXPECT_EQ(missing.errorNumber, ENOENT);
    WriteFileAtomic(Path("s"), std::string("s"));
    const CopyOutcome noFolder = CopyOutputFile(Path("s"), Path("none\\t"));
    EXPECT_EQ(noFolder.side, CopySide::Target);
    EXPECT_EQ(noFolder.errorNumber, ENOENT);
    EXPECT_EQ(CopyOutputFile(Path("s"), Path("t")).side, CopySide::None);
    EXPECT_EQ(ReadTextFile(Path("t")), "s");
    // A drive-letter path has no native form here, which is reported as ENOENT too.
    EXPECT_EQ(WriteOutputFile("C:\\x.txt", "x", 1), ENOENT);
    EXPECT_EQ(CopyOutputFile(m_folder, Path("u")).side, CopySide::Source);
}

}  // namespace
}  // namespace platform::fs
