// Writers stopped inside their write. A child process writes under a file-size limit below
// the new file's size, so the kernel stops it inside the very write that crosses the limit:
// with SIGXFSZ at its default action the child dies there, as a killed writer does; with it
// ignored the write fails with EFBIG, as on a full disk. The parent waits for the child to end
// and then looks at the folder: the old file has its old bytes and no new name is there, or,
// where temporaries are named siblings, the next write into the folder removes the one the
// dead child left.
#include "platform/fs/FileSystem.h"
#include "platform/fs/OutputFile.h"
#include "platform/fs/Path.h"
#include "platform/fs/PendingFile.h"
#include "platform/zip/ZipWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = platform::fs;

constexpr rlim_t kLimit = 16 * 1024;

struct Writer {
    const char* name;
    // Replaces target with the bytes of source; false when the write failed.
    std::function<bool(const std::string& source, const std::string& target)> write;
};

bool AtomicWrite(const std::string& source, const std::string& target) {
    try {
        const auto bytes = fs::ReadFile(source);
        fs::WriteFileAtomic(target, bytes->data(), bytes->size());
        return true;
    } catch (const fs::IoError&) {
        return false;
    }
}

bool AtomicWriteInPieces(const std::string& source, const std::string& target) {
    try {
        fs::WriteFileAtomicInPieces(target, [&](const fs::ByteSink& sink) {
            fs::ReadFileInPieces(source, [&](std::string_view piece) {
                for (std::size_t at = 0; at < piece.size(); at += 1000) {
                    sink(piece.substr(at, 1000));
                }
            });
        });
        return true;
    } catch (const fs::IoError&) {
        return false;
    }
}

bool Archive(const std::string& source, const std::string& target) {
    auto zip = platform::zip::ZipWriter::Create(target);
    return zip && zip->AddFile("a.bin", source) == 0 && zip->Close() == 0;
}

const Writer kWriters[] = {
    {"atomic_write", AtomicWrite},
    {"atomic_write_in_pieces", AtomicWriteInPieces},
    {"copy", [](const std::string& s,
                const std::string& t) { return fs::CopyFile(s, t, fs::Overwrite::Yes); }},
    {"publish_write",
     [](const std::string& s, const std::string& t) {
         const auto bytes = fs::ReadFile(s);
         return fs::WriteOutputFile(t, bytes->data(), bytes->size()) == 0;
     }},
    {"publish_copy",
     [](const std::string& s, const std::string& t) {
         return fs::CopyOutputFile(s, t).errorNumber == 0;
     }},
    {"archive", Archive},
};

enum class Stop { Killed, Refused };
enum class Temporaries { Unnamed, Named };

struct Case {
    Writer writer;
    Stop stop;
    Temporaries temporaries;
};

std::string Name(const Case& c) {
    return std::string(c.writer.name) + (c.stop == Stop::Killed ? "_killed" : "_refused") +
           (c.temporaries == Temporaries::Named ? "_named" : "");
}

class InterruptedWrite : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        m_folder = fs::MakeTempFolder("BVcut");
        // Bytes that no archive compresses below the limit.
        std::mt19937 random(43);
        std::string bytes(4 * kLimit, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        fs::WriteFileAtomic(In("source.bin"), bytes);
        m_old = std::string(1000, 'o');
        fs::WriteFileAtomic(In("target"), m_old);
    }
    void TearDown() override {
        fs::ForceNamedTemporaries(false);
        fs::RemoveTree(m_folder);
    }
    std::string In(std::string_view name) const { return fs::Join(m_folder, name); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::ListFolder(m_folder)) names.push_back(entry.name);
        return names;
    }

    // Runs the writer in a child under the size limit; the child's wait status.
    int RunInChild(const Case& c) {
        const pid_t child = ::fork();
        if (child == 0) {
            const rlimit limit{kLimit, kLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, c.stop == Stop::Killed ? SIG_DFL : SIG_IGN);
            ::_exit(c.writer.write(In("source.bin"), In("target")) ? 0 : 3);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        return status;
    }

    std::string m_folder;
    std::string m_old;
};

TEST_P(InterruptedWrite, LeavesTheOldFileWholeAndNothingThatStays) {
    const Case& c = GetParam();
    fs::ForceNamedTemporaries(c.temporaries == Temporaries::Named);
    const int status = RunInChild(c);
    if (c.stop == Stop::Killed) {
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    } else {
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
    }
    EXPECT_EQ(fs::ReadTextFile(In("target")).value_or("<none>"), m_old);

    const std::vector<std::string> whole{"source.bin", "target"};
    std::vector<std::string> names = Names();
    if (c.stop == Stop::Killed && c.temporaries == Temporaries::Named) {
        // The dead writer's sibling carries its process id; the next write removes it.
        ASSERT_EQ(names.size(), 3u) << ::testing::PrintToString(names);
        EXPECT_EQ(names[0].rfind(".bv-", 0), 0u) << names[0];
        fs::WriteFileAtomic(In("other"), std::string("x"));
        EXPECT_EQ(Names(), (std::vector<std::string>{"other", "source.bin", "target"}));
    } else {
        EXPECT_EQ(names, whole);
    }

    // Without the limit the same writer replaces the file whole, leaving nothing beside it.
    ASSERT_TRUE(c.writer.write(In("source.bin"), In("target")));
    if (std::string(c.writer.name) != "archive") {
        EXPECT_EQ(fs::ReadFile(In("target")), fs::ReadFile(In("source.bin")));
    }
    names = Names();
    names.erase(std::remove(names.begin(), names.end(), "other"), names.end());
    EXPECT_EQ(names, whole);
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Writer& writer : kWriters) {
        for (Stop stop : {Stop::Killed, Stop::Refused}) {
            for (Temporaries t : {Temporaries::Unnamed, Temporaries::Named}) {
                cases.push_back({writer, stop, t});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Fs, InterruptedWrite, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return Name(info.param); });

// A named temporary whose writer still runs is never taken from under it, whoever looks.
TEST(NamedTemporaries, OfALiveWriterStayAndOfADeadOneGo) {
    const std::string folder = fs::MakeTempFolder("BVsweep");
    const std::string native = fs::ToNative(folder)->string();
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t live = ::fork();
    if (live == 0) {
        // Stays alive until the parent closes its end of the pipe.
        ::close(ready[1]);
        char byte;
        while (::read(ready[0], &byte, 1) > 0) {}
        ::_exit(0);
    }
    ::close(ready[0]);
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);

    const std::string ofLive = ".bv-" + std::to_string(live) + "-abcdefgh";
    const std::string ofDead = ".bv-" + std::to_string(dead) + "-abcdefgh";
    for (const std::string& name :
         {ofLive, ofDead, std::string(".bv-oldname"), std::string(".bv-") + std::to_string(dead)}) {
        fs::WriteFileAtomic(fs::Join(folder, name), std::string("partial"));
    }
    fs::WriteFileAtomic(fs::Join(folder, "a"), std::string("x"));

    std::vector<std::string> names;
    for (const auto& entry : fs::ListFolder(folder)) names.push_back(entry.name);
    std::vector<std::string> expected{ofLive, ".bv-oldname", ".bv-" + std::to_string(dead), "a"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << "only the dead writer's temporary goes";

    ::close(ready[1]);
    ASSERT_EQ(::waitpid(live, nullptr, 0), live);
    fs::RemoveTree(folder);
}

}  // namespace
