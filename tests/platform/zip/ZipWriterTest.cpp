/*
 * Writes archives with ZipWriter into a temporary folder and reads them back through minizip's
 * unzip calls. The usual path is Create, some Add calls, then Close, and only after Close does the
 * archive stand under its name. The fixture owns the folder, so a test passes file names to Path
 * and leaves the cleaning up to it. Other tests stop short of Close, provoke failures, or look at
 * the raw entry flags and at what Python makes of a name.
 */
#include "platform/zip/ZipWriter.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"

#include <gtest/gtest.h>
#include <unzip.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform::zip {
namespace {

// One archive entry as the reader sees it, with the compression method and packed DOS time kept
// raw so that tests can compare them with the zip format's own numbers.
struct Entry {
    std::string name;
    std::string content;
    int method;
    unsigned long dosDate;
};

// Entries come back in archive order, which the tests index by. It returns a value, so it can't
// use ASSERT macros: an archive that doesn't open is recorded as a failure and gives an empty
// list.
std::vector<Entry> ReadEntries(const std::string& archive) {
    std::vector<Entry> entries;
    unzFile zip = unzOpen64(fs::ToNative(archive)->c_str());
    EXPECT_NE(zip, nullptr);
    if (zip == nullptr) return entries;
    for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
        char name[256];
        unz_file_info64 info{};
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        // Sized from the entry's stored uncompressed length, so that a single read fetches the
        // whole content.
        std::string content(info.uncompressed_size, '\0');
        EXPECT_EQ(unzOpenCurrentFile(zip), UNZ_OK);
        // Folder entries have no bytes, so they skip the read.
        if (!content.empty()) {
            EXPECT_EQ(
                unzReadCurrentFile(zip, content.data(), static_cast<unsigned>(content.size())),
                static_cast<int>(content.size()));
        }
        // minizip compares the CRC only once the whole content has been read, so the full read
        // above is what gives this result its meaning.
        EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK) << name;  // checks the CRC
        entries.push_back({name, content, static_cast<int>(info.compression_method), info.dosDate});
    }
    unzClose(zip);
    return entries;
}

class ZipWriterTest : public ::testing::Test {
protected:
    ZipWriterTest() : m_folder(fs::MakeTempFolder("bvzip")) {}
    ~ZipWriterTest() override { fs::RemoveTree(m_folder); }
    std::string Path(const std::string& name) const { return fs::Join(m_folder, name); }
    std::string m_folder;
};

TEST_F(ZipWriterTest, WritesFoldersAndDeflatedFilesWithSlashNamesAndAFixedTime) {
    const std::string text(5000, 'x');
    fs::WriteFileAtomic(Path("a.txt"), text);
    auto writer = ZipWriter::Create(Path("out.zip"));
    ASSERT_TRUE(writer);
    EXPECT_EQ(writer->AddFolder("Skin"), 0);
    EXPECT_EQ(writer->AddFile("Skin\\a.txt", Path("a.txt")), 0);
    // The content starts with a zero byte, so the length must come from the argument: taken as a C
    // string it would be empty.
    EXPECT_EQ(writer->AddBytes("b.bin", "\0\1\2", 3), 0);
    EXPECT_EQ(writer->Close(), 0);
    const auto entries = ReadEntries(Path("out.zip"));
    // Fatal, because the lines below index up to entry 2.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "Skin/");
    EXPECT_EQ(entries[1].name, "Skin/a.txt");
    EXPECT_EQ(entries[1].content, text);
    EXPECT_EQ(entries[1].method, 8);  // deflate
    EXPECT_EQ(entries[2].content, std::string("\0\1\2", 3));
    // The DOS date keeps the day from bit 16, the month from bit 21 and the years since 1980 from
    // bit 25. Day 1 and month 1 with all else zero is midnight on 1 January 1980.
    for (const Entry& e : entries) EXPECT_EQ(e.dosDate, 1u << 21 | 1u << 16) << e.name;
}

TEST_F(ZipWriterTest, SameInputGivesTheSameBytes) {
    fs::WriteFileAtomic(Path("a.txt"), std::string("hello"));
    for (const char* name : {"1.zip", "2.zip"}) {
        auto writer = ZipWriter::Create(Path(name));
        ASSERT_TRUE(writer);
        EXPECT_EQ(writer->AddFile("a.txt", Path("a.txt")), 0);
        EXPECT_EQ(writer->Close(), 0);
    }
    // Checked first, since two archives that both failed to appear could otherwise compare as
    // equal.
    ASSERT_TRUE(fs::FileExists(Path("1.zip")));
    EXPECT_EQ(fs::ReadFile(Path("1.zip")), fs::ReadFile(Path("2.zip")));
}

// A caller that leaves before Close without an error (an early return, an exception passing
// through) has not written the whole archive: the earlier archive stays, and nothing beside it.
TEST_F(ZipWriterTest, OneLeftWithoutCloseKeepsTheEarlierArchive) {
    {
        auto writer = ZipWriter::Create(Path("out.zip"));
        ASSERT_TRUE(writer);
        ASSERT_EQ(writer->AddBytes("a.txt", "first", 5), 0);
        ASSERT_EQ(writer->AddBytes("b.txt", "second", 6), 0);
        ASSERT_EQ(writer->Close(), 0);
    }
    const auto earlier = fs::ReadFile(Path("out.zip"));
    {
        auto writer = ZipWriter::Create(Path("out.zip"));
        ASSERT_TRUE(writer);
        // One entry against the earlier two, so a wrongly replaced archive would show in the count
        // as well as in the bytes. The block's end destroys the writer without Close.
        ASSERT_EQ(writer->AddBytes("a.txt", "first", 5), 0);
    }
    EXPECT_EQ(fs::ReadFile(Path("out.zip")), earlier);
    EXPECT_EQ(ReadEntries(Path("out.zip")).size(), 2u);
    // Just out.zip is left, so the abandoned writer has removed any working file of its own.
    EXPECT_EQ(fs::ListFolder(m_folder).size(), 1u);
}

TEST_F(ZipWriterTest, FailuresAreReported) {
    int error = 0;
    EXPECT_FALSE(ZipWriter::Create(Path("no\\such\\folder.zip"), &error));
    EXPECT_EQ(error, ENOENT);
    auto writer = ZipWriter::Create(Path("out.zip"));
    ASSERT_TRUE(writer);
    EXPECT_NE(writer->AddFile("gone.txt", Path("gone.txt")), 0);
    // The folder exists and still can't be added as a file, so it is not enough that the source
    // path is there.
    EXPECT_NE(writer->AddFile("folder", m_folder), 0);
}

// A full disk keeps its errno through the archive's writes, so the caller can say "disk full".
TEST_F(ZipWriterTest, AFullDiskKeepsItsErrno) {
    if (::access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full on this machine";
    }
    auto writer = ZipWriter::Create("\\dev\\full");
    ASSERT_TRUE(writer);
    const std::string bytes(200000, 'x');
    int result = writer->AddBytes("a.txt", bytes.data(), bytes.size());
    // 200000 equal bytes deflate to very little, which may sit in a buffer until Close. Either
    // call may therefore be the one that meets the full disk.
    if (result == 0) result = writer->Close();
    EXPECT_NE(result, 0);
    EXPECT_EQ(writer->ErrorNumber(), ENOSPC);
}

// Names outside ASCII carry the UTF-8 flag (bit 11); ASCII names stay as they were.
TEST_F(ZipWriterTest, NonAsciiNamesCarryTheUtf8Flag) {
    const std::string archive = Path("names.zip");
    {
        auto writer = ZipWriter::Create(archive);
        ASSERT_TRUE(writer);
        // C3 A9 is one accented letter in UTF-8. The escape ends at the dot, which is not a hex
        // digit.
        ASSERT_EQ(writer->AddBytes("logo_\xC3\xA9.png", "e", 1), 0);
        ASSERT_EQ(writer->AddBytes("plain.png", "p", 1), 0);
        ASSERT_EQ(writer->Close(), 0);
    }
    // Walks the archive itself because Entry doesn't carry the flags.
    unzFile zip = unzOpen64(fs::ToNative(archive)->c_str());
    ASSERT_NE(zip, nullptr);
    std::vector<std::pair<std::string, bool>> flags;
    for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
        char name[256];
        unz_file_info64 info{};
        unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        flags.emplace_back(name, (info.flag & (1u << 11)) != 0);
    }
    unzClose(zip);
    EXPECT_EQ(flags, (std::vector<std::pair<std::string, bool>>{{"logo_\xC3\xA9.png", true},
                                                                {"plain.png", false}}));

    // The common reader decodes the name as UTF-8 only with the flag.
    const std::string command =
        "python3 -c \"import sys, zipfile; "
        "sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).namelist()[0]"
        ".encode('utf-8'))\" '" +
        fs::ToNative(archive)->string() + "' 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string read;
    char buffer[256];
    // Reads to the end of the pipe before pclose, so that the child can finish writing.
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        read.append(buffer, got);
    const int status = ::pclose(pipe);
    // The shell exits with 127 when it can't find the command. Other Python failures go on to the
    // comparison and fail there.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) GTEST_SKIP() << "no python3";
    EXPECT_EQ(read, "logo_\xC3\xA9.png");
}

}  // namespace
}  // namespace platform::zip
