#include "platform/fs/FileSystem.h"

#include "platform/fs/Path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = platform::fs;

class TempFolderFixture : public ::testing::Test {
protected:
    void SetUp() override { m_folder = fs::MakeTempFolder("BVtest"); }
    void TearDown() override { fs::RemoveTree(m_folder); }
    std::string In(const char* name) const { return fs::Join(m_folder, name); }
    std::string Native(const std::string& path) const { return fs::ToNative(path)->string(); }

    std::string m_folder;
};

TEST_F(TempFolderFixture, AtomicWriteReplacesAndKeepsNoSibling) {
    std::string file = In("a.txt");
    fs::WriteFileAtomic(file, "first");
    fs::WriteFileAtomic(file, "second, longer");
    EXPECT_EQ(fs::ReadTextFile(file).value(), "second, longer");
    auto entries = fs::ListFolder(m_folder);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "a.txt");
}

TEST_F(TempFolderFixture, FailedWriteLeavesPreviousFile) {
    std::string file = In("keep.txt");
    fs::WriteFileAtomic(file, "old");
    if (::geteuid() == 0) {
        // Root writes into read-only folders; a missing folder fails for everyone.
        EXPECT_THROW(fs::WriteFileAtomic(In("missing\\x.txt"), "new"), fs::IoError);
    } else {
        ::chmod(Native(m_folder).c_str(), 0500);
        EXPECT_THROW(fs::WriteFileAtomic(file, "new"), fs::IoError);
        ::chmod(Native(m_folder).c_str(), 0700);
    }
    EXPECT_EQ(fs::ReadTextFile(file).value(), "old");
}

TEST_F(TempFolderFixture, ExistenceDistinguishesFilesAndFolders) {
    fs::WriteFileAtomic(In("f"), "x");
    ASSERT_TRUE(fs::CreateFolder(In("d")));
    EXPECT_TRUE(fs::FileExists(In("f")));
    EXPECT_FALSE(fs::FolderExists(In("f")));
    EXPECT_TRUE(fs::FolderExists(In("d")));
    EXPECT_FALSE(fs::FileExists(In("d")));
    EXPECT_FALSE(fs::FolderExists(In("d") + "\\"));
    EXPECT_FALSE(fs::FileExists("C:\\windows\\win.ini"));
    EXPECT_EQ(fs::FileSize(In("f")).value(), 1u);
    EXPECT_FALSE(fs::FileSize(In("nothing")).has_value());
}

TEST_F(TempFolderFixture, RemoveTreeNeverFollowsLinks) {
    std::string outside = fs::MakeTempFolder("BVkeep");
    fs::WriteFileAtomic(fs::Join(outside, "precious"), "data");
    ASSERT_TRUE(fs::CreateFolders(In("t\\sub\\deeper")));
    fs::WriteFileAtomic(In("t\\sub\\deeper\\f"), "x");
    ASSERT_EQ(::symlink(Native(outside).c_str(), Native(In("t\\sub\\link")).c_str()), 0);
    ::chmod(Native(In("t\\sub\\deeper")).c_str(), 0500);

    EXPECT_TRUE(fs::RemoveTree(In("t")));
    EXPECT_FALSE(fs::FolderExists(In("t")));
    EXPECT_EQ(fs::ReadTextFile(fs::Join(outside, "precious")).value(), "data");
    fs::RemoveTree(outside);
}

TEST_F(TempFolderFixture, CopyHonoursOverwrite) {
    fs::WriteFileAtomic(In("a"), "aaa");
    fs::WriteFileAtomic(In("b"), "b");
    EXPECT_FALSE(fs::CopyFile(In("a"), In("b"), fs::Overwrite::No));
    EXPECT_EQ(fs::ReadTextFile(In("b")).value(), "b");
    EXPECT_TRUE(fs::CopyFile(In("a"), In("b"), fs::Overwrite::Yes));
    EXPECT_EQ(fs::ReadTextFile(In("b")).value(), "aaa");
    EXPECT_FALSE(fs::CopyFile(In("missing"), In("c"), fs::Overwrite::Yes));
    EXPECT_FALSE(fs::FileExists(In("c")));
}

TEST_F(TempFolderFixture, ReadFileHeadStopsAtTheLimit) {
    fs::WriteFileAtomic(In("f"), "abcdef");
    EXPECT_EQ(fs::ReadFileHead(In("f"), 4).value(), (fs::Bytes{'a', 'b', 'c', 'd'}));
    EXPECT_EQ(fs::ReadFileHead(In("f"), 100).value().size(), 6u);
    EXPECT_TRUE(fs::ReadFileHead(In("f"), 0).value().empty());
    EXPECT_FALSE(fs::ReadFileHead(In("missing"), 4).has_value());
}

TEST(TempFiles, AreUniqueEmptyAndPrefixed) {
    std::string a = fs::MakeTempFile("BV");
    std::string b = fs::MakeTempFile("BV");
    EXPECT_NE(a, b);
    std::string name = a.substr(a.rfind('\\') + 1);
    EXPECT_EQ(name.substr(0, 2), "BV");
    EXPECT_EQ(name.substr(name.size() - 4), ".tmp");
    EXPECT_EQ(fs::FileSize(a).value(), 0u);
    fs::RemoveFile(a);
    fs::RemoveFile(b);
}

}  // namespace
