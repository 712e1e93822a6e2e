// Writers stopped inside their write. A child process writes under a file-size limit below
// the new file's size, so the kernel stops it inside the very write that crosses the limit:
// with SIGXFSZ at its default action the child dies there, as a killed writer does; with it
// ignored the write fails with EFBIG, as on a full disk. The parent waits for the child to end
// and then looks at the folder: the old file has its old bytes and no new name is there, or,
// where temporaries are named siblings, the next write into the folder removes the one the
// dead child left. Below the table: what a named temporary exposes while it is written, and
// which names a sweep takes (only a dead writer's, told by its lock, in any pid namespace).
#include "platform/fs/FileSystem.h"
#include "platform/fs/OutputFile.h"
#include "platform/fs/Path.h"
#include "platform/fs/PendingFile.h"
#include "platform/fs/TempFolders.h"
#include "platform/zip/ZipWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = platform::fs;

std::string GetFileNameOf(const std::string& native) {
    return native.substr(native.rfind('/') + 1);
}

std::string GetFileName(const std::string& path) { return path.substr(path.rfind('\\') + 1); }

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

// The named fallback's temporary, looked at as its writer opens it under a creation mask of
// 022: no one but its owner may open it, whichever writer made it. The file it becomes gets its
// mode only then: a new file the mode the mask leaves, a replaced one the old file's where the
// writer keeps it (the saves and the copy), else the new file's.
TEST(PrivateTemporaries, AreNoOnesButTheirOwnersUntilTheyTakeTheirName) {
    const std::string folder = fs::MakeTempFolder("BVmode");
    const std::string source = fs::Join(folder, "source.bin");
    fs::WriteFileAtomic(source, std::string(3000, 's'));
    const mode_t mask = ::umask(022);
    fs::ForceNamedTemporaries(true);
    std::vector<std::string> seen;
    fs::SetOpenHook([&](int fd, const std::string& name) {
        struct stat byFd {
        }, byName{};
        const bool named = !name.empty() && ::lstat(name.c_str(), &byName) == 0;
        if (::fstat(fd, &byFd) != 0 || !named) {
            seen.push_back("<no named temporary>");
            return;
        }
        char modes[32];
        std::snprintf(modes, sizeof modes, "%o %o", static_cast<unsigned>(byFd.st_mode & 07777),
                      static_cast<unsigned>(byName.st_mode & 07777));
        seen.emplace_back(modes);
    });
    const auto modeOf = [](const std::string& path) {
        struct stat st {};
        return ::stat(fs::ToNative(path)->c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    for (const Writer& writer : kWriters) {
        const std::string name = writer.name;
        const bool keepsMode =
            name == "atomic_write" || name == "atomic_write_in_pieces" || name == "copy";
        const std::string fresh = fs::Join(folder, name + ".new");
        const std::string replaced = fs::Join(folder, name + ".old");
        fs::WriteFileAtomic(replaced, std::string("private"));
        ::chmod(fs::ToNative(replaced)->c_str(), 0600);
        seen.clear();
        ASSERT_TRUE(writer.write(source, fresh)) << name;
        ASSERT_TRUE(writer.write(source, replaced)) << name;
        EXPECT_EQ(seen, (std::vector<std::string>{"600 600", "600 600"})) << name;
        EXPECT_EQ(modeOf(fresh), 0644u) << name;
        EXPECT_EQ(modeOf(replaced), keepsMode ? 0600u : 0644u) << name;
    }
    fs::SetOpenHook({});
    fs::ForceNamedTemporaries(false);
    ::umask(mask);
    fs::RemoveTree(folder);
}

// A child process the test talks to through two pipes: it tells the parent a line when it is
// ready and waits for the parent's word (or the parent's end of the pipe closing) to go on.
class Child {
public:
    // Runs body in the child; body's result is the child's exit code.
    explicit Child(const std::function<int(Child&)>& body) {
        int up[2], down[2];
        EXPECT_EQ(::pipe(up), 0);
        EXPECT_EQ(::pipe(down), 0);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(up[0]);
            ::close(down[1]);
            m_out = up[1];
            m_in = down[0];
            ::_exit(body(*this));
        }
        ::close(up[1]);
        ::close(down[0]);
        m_in = up[0];
        m_out = down[1];
    }
    ~Child() {
        if (m_out >= 0) ::close(m_out);
        if (m_in >= 0) ::close(m_in);
        if (m_pid > 0 && !m_waited) ::waitpid(m_pid, nullptr, 0);
    }
    pid_t Pid() const { return m_pid; }
    void Tell(const std::string& line) const {
        const std::string out = line + "\n";
        EXPECT_EQ(::write(m_out, out.data(), out.size()), static_cast<ssize_t>(out.size()));
    }
    // The next line from the other side; "" once it has closed its end.
    std::string Hear() const {
        std::string line;
        char c;
        while (::read(m_in, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    // The child's exit code, or -1 when it did not exit.
    int Wait() {
        int status = 0;
        m_waited = ::waitpid(m_pid, &status, 0) == m_pid;
        return m_waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    bool m_waited = false;
};

// Opens a named temporary for target in the child and tells its name. The writer then waits
// for the word: "replace" puts the bytes in place, "die" leaves without a clean-up, as a
// killed writer does.
int HoldTemporary(Child& self, const std::string& target) {
    fs::ForceNamedTemporaries(true);
    std::string named;
    fs::SetOpenHook([&](int, const std::string& name) { named = name; });
    fs::PendingFile file;
    if (file.Open(target, 0644) || named.empty()) return 2;
    if (::write(file.Fd(), "written", 7) != 7) return 2;
    self.Tell(named);
    if (self.Hear() == "replace") return file.Replace() ? 3 : 0;
    ::_exit(0);
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::ListFolder(folder)) names.push_back(entry.name);
    return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void MakeFile(const std::string& native) {
    const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0) << native;
    ASSERT_EQ(::write(fd, "mine", 4), 4);
    ::close(fd);
}

class NamedTemporaries : public ::testing::Test {
protected:
    ~NamedTemporaries() override { fs::RemoveTree(m_folder); }
    std::string In(const std::string& name) const { return fs::Join(m_folder, name); }
    std::string Native(const std::string& name) const { return fs::ToNative(In(name))->string(); }
    // What a save into the folder sweeps first.
    void SweepBySaving() const { fs::WriteFileAtomic(In("saved"), std::string("x")); }

    std::string m_folder = fs::MakeTempFolder("BVsweep");
};

// A live writer's temporary is never taken from under it, however it is swept; a dead one's
// goes, and so does one that carries a live process's id (pid 1) without its lock.
TEST_F(NamedTemporaries, OfALiveWriterStayAndOfADeadOneGo) {
    Child live([&](Child& self) { return HoldTemporary(self, Native("live")); });
    const std::string liveName = live.Hear();
    Child dead([&](Child& self) { return HoldTemporary(self, Native("dead")); });
    const std::string deadName = dead.Hear();
    dead.Tell("die");
    EXPECT_EQ(dead.Wait(), 0);
    ASSERT_FALSE(liveName.empty());
    ASSERT_FALSE(deadName.empty());
    MakeFile(Native(".bv-1-abcdefgh"));
    ASSERT_TRUE(Has(NamesIn(m_folder), GetFileNameOf(deadName)));

    SweepBySaving();
    EXPECT_EQ(NamesIn(m_folder), (std::vector<std::string>{GetFileNameOf(liveName), "saved"}));
    live.Tell("replace");
    EXPECT_EQ(live.Wait(), 0) << "the live writer's rename failed";
    EXPECT_EQ(fs::ReadTextFile(In("live")), "written");
}

// Names a writer never makes, however close to its own, beside a dead writer's temporary: the
// sweep takes the temporary and leaves each of them as it was.
struct NearMiss {
    const char* name;
    // The entry's name for the dead writer's id; made by make in the folder.
    std::function<std::string(pid_t dead)> entry;
    std::function<void(const std::string& native)> make;
};

const NearMiss kNearMisses[] = {
    {"notes", [](pid_t dead) { return ".bv-" + std::to_string(dead) + "-my notes.txt"; }, MakeFile},
    {"backup", [](pid_t) { return std::string(".bv-12345678-backup.vtp"); }, MakeFile},
    {"one_longer", [](pid_t dead) { return ".bv-" + std::to_string(dead) + "-abcdefghi"; },
     MakeFile},
    {"one_shorter", [](pid_t dead) { return ".bv-" + std::to_string(dead) + "-abcdefg"; },
     MakeFile},
    {"capitals", [](pid_t dead) { return ".bv-" + std::to_string(dead) + "-ABCDEFGH"; }, MakeFile},
    {"leading_zero", [](pid_t dead) { return ".bv-0" + std::to_string(dead) + "-abcdefgh"; },
     MakeFile},
    {"folder", [](pid_t dead) { return ".bv-" + std::to_string(dead) + "-abcdefgh"; },
     [](const std::string& native) { ASSERT_EQ(::mkdir(native.c_str(), 0700), 0); }},
    {"link", [](pid_t dead) { return ".bv-" + std::to_string(dead) + "-abcdefgh"; },
     [](const std::string& native) {
         const std::string target = native.substr(0, native.rfind('/')) + "/linked";
         MakeFile(target);
         ASSERT_EQ(::symlink(target.c_str(), native.c_str()), 0);
     }},
};

void PrintTo(const NearMiss& c, std::ostream* os) { *os << c.name; }

class NearMissNames : public NamedTemporaries, public ::testing::WithParamInterface<NearMiss> {};

TEST_P(NearMissNames, StayBesideTheDeadWritersTemporaryThatGoes) {
    const NearMiss& c = GetParam();
    Child dead([&](Child& self) { return HoldTemporary(self, Native("target")); });
    const std::string deadName = GetFileNameOf(dead.Hear());
    dead.Tell("die");
    EXPECT_EQ(dead.Wait(), 0);
    const std::string entry = c.entry(dead.Pid());
    c.make(Native(entry));
    std::vector<std::string> before = NamesIn(m_folder);
    ASSERT_TRUE(Has(before, deadName));

    SweepBySaving();
    std::vector<std::string> after = NamesIn(m_folder);
    before.erase(std::find(before.begin(), before.end(), deadName));
    before.push_back("saved");
    std::sort(before.begin(), before.end());
    EXPECT_EQ(after, before);
    struct stat st {};
    ASSERT_EQ(::lstat(Native(entry).c_str(), &st), 0);
    if (S_ISREG(st.st_mode)) {
        EXPECT_EQ(fs::ReadTextFile(In(entry)), "mine");
    }
    if (std::string(c.name) == "link") {
        EXPECT_EQ(fs::ReadTextFile(In("linked")), "mine");
    }
}

INSTANTIATE_TEST_SUITE_P(Fs, NearMissNames, ::testing::ValuesIn(kNearMisses),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs body in a new pid namespace: in the grandchild of this process, the first process of a
// namespace the child made (a user namespace with it where the process may not make one
// alone). The body's exit code; -1 with why in *refused when the kernel refuses the namespace.
int InNewPidNamespace(const std::function<int()>& body, std::string* refused) {
    int report[2];
    if (::pipe(report) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        int error = ::unshare(CLONE_NEWPID) == 0 ? 0 : errno;
        if (error != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWPID) == 0) {
            // The files the body makes are still this user's.
            const auto put = [](const char* file, const std::string& text) {
                const int fd = ::open(file, O_WRONLY);
                const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) ==
                                               static_cast<ssize_t>(text.size());
                if (fd >= 0) ::close(fd);
                return ok;
            };
            error = put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
                            put("/proc/self/setgroups", "deny") &&
                            put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")
                        ? 0
                        : errno;
        }
        if (error != 0) {
            const std::string why = std::strerror(error);
            if (::write(report[1], why.data(), why.size()) < 0) ::_exit(1);
            ::_exit(1);
        }
        ::close(report[1]);
        const pid_t first = ::fork();
        if (first == 0) ::_exit(body());
        int status = 0;
        ::waitpid(first, &status, 0);
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
    }
    ::close(report[1]);
    char why[256];
    const ssize_t n = ::read(report[0], why, sizeof why);
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (n > 0) {
        *refused = std::string(why, static_cast<std::size_t>(n));
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Writers and sweeps in different pid namespaces, as containers and sandboxed desktops sharing
// a folder are: a process id means nothing across them, the lock still does.
TEST_F(NamedTemporaries, OfALiveWriterStayAcrossPidNamespaces) {
    // A writer inside, swept from outside.
    std::string refused;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    const std::string inside = Native("inside");
    Child outer([&](Child&) {
        ::close(ready[0]);
        ::close(go[1]);
        std::string why;
        const int code = InNewPidNamespace(
            [&] {
                if (::getpid() != 1) return 4;
                fs::ForceNamedTemporaries(true);
                fs::PendingFile file;
                if (file.Open(inside, 0644) || ::write(file.Fd(), "inside", 6) != 6) return 2;
                if (::write(ready[1], "r", 1) != 1) return 2;
                char word;
                if (::read(go[0], &word, 1) != 1) return 2;
                return file.Replace() ? 3 : 0;
            },
            &why);
        if (code == -1) {
            if (::write(ready[1], why.data(), why.size()) < 0) return 1;
        }
        return code == -1 ? 100 : code;
    });
    ::close(ready[1]);
    ::close(go[0]);
    char first[256];
    const ssize_t n = ::read(ready[0], first, sizeof first);
    ::close(ready[0]);
    if (n != 1) {
        ::close(go[1]);
        outer.Wait();
        GTEST_SKIP() << "the kernel refuses a new pid namespace here: "
                     << std::string(first, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    }
    const std::vector<std::string> withTemporary = NamesIn(m_folder);
    ASSERT_EQ(withTemporary.size(), 1u);
    EXPECT_EQ(withTemporary[0].rfind(".bv-1-", 0), 0u) << withTemporary[0];
    fs::RemoveOrphanedTemporaries(fs::ToNative(m_folder)->string());
    EXPECT_EQ(NamesIn(m_folder), withTemporary) << "swept from outside";
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    ::close(go[1]);
    EXPECT_EQ(outer.Wait(), 0) << "the writer inside failed";
    EXPECT_EQ(fs::ReadTextFile(In("inside")), "inside");

    // A writer outside, swept from inside, where the writer's id is no process at all.
    fs::ForceNamedTemporaries(true);
    fs::PendingFile file;
    ASSERT_EQ(file.Open(Native("outside"), 0644), std::error_code());
    ASSERT_EQ(::write(file.Fd(), "outside", 7), 7);
    fs::ForceNamedTemporaries(false);
    const std::vector<std::string> outsideTemporary = NamesIn(m_folder);
    const std::string folder = fs::ToNative(m_folder)->string();
    const pid_t self = ::getpid();
    EXPECT_EQ(InNewPidNamespace(
                  [&] {
                      // The writer's id names no process in here.
                      if (::kill(self, 0) == 0 || errno != ESRCH) return 4;
                      fs::RemoveOrphanedTemporaries(folder);
                      return 0;
                  },
                  &refused),
              0)
        << refused;
    EXPECT_EQ(NamesIn(m_folder), outsideTemporary) << "swept from inside";
    EXPECT_EQ(file.Replace(), std::error_code());
    EXPECT_EQ(fs::ReadTextFile(In("outside")), "outside");
}

// The folders of jobs (a publish's temporary project with its skin folder, a preview's output)
// in the temporary folder: a dead job's go with the next job's sweep, a live one's stay, and
// so does everything else, a temporary file of that name form alone among them.
// A run that removes its lone temporary files leaves nothing: their holder goes with the last.
TEST(TempFilesOfDeadProcesses, ALoneFilesHolderGoesWithItsLastFile) {
    const std::string folder = fs::MakeTempFolder("BVlone");
    const char* oldTmp = std::getenv("TMPDIR");
    const std::string savedTmp = oldTmp ? oldTmp : "";
    ::setenv("TMPDIR", fs::ToNative(folder)->c_str(), 1);

    const std::string first = fs::MakeHeldTempFile("BV", ".tmp");
    const std::string second = fs::MakeHeldTempFile("BV", ".tmp");
    const std::string holder = GetFileName(first).substr(0, 16);
    EXPECT_EQ(GetFileName(second).substr(0, 16), holder) << "one holder for the process";
    std::vector<std::string> all{holder, GetFileName(first), GetFileName(second)};
    std::sort(all.begin(), all.end());
    EXPECT_EQ(NamesIn(folder), all);
    EXPECT_TRUE(fs::RemoveTempFile(first));
    EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{holder, GetFileName(second)}));
    EXPECT_TRUE(fs::RemoveTempFile(second));
    EXPECT_TRUE(NamesIn(folder).empty());
    EXPECT_FALSE(fs::RemoveTempFile(second));

    if (oldTmp) {
        ::setenv("TMPDIR", savedTmp.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
    fs::RemoveTree(folder);
}

TEST(TempFilesOfDeadProcesses, GoWithTheNextJobsSweepAndNothingElseDoes) {
    const std::string folder = fs::MakeTempFolder("BVorphans");
    const char* oldTmp = std::getenv("TMPDIR");
    const std::string savedTmp = oldTmp ? oldTmp : "";
    ::setenv("TMPDIR", fs::ToNative(folder)->c_str(), 1);

    // Each job fills its folder, tells its file's path, then waits (live) or dies (dead).
    // Each job fills its folder and makes a lone temporary file beside it (as the compression
    // preview does, which leaves its file), tells both paths, then waits (live) or dies (dead).
    const auto job = [](Child& self) {
        fs::HeldTempFolder held = fs::HeldTempFolder::Make("BV", ".tmp");
        fs::WriteFileAtomic(fs::Join(held.Path(), "skin.png"), std::string("png"));
        self.Tell(held.FilePath());
        self.Tell(fs::MakeHeldTempFile("BV", ".tmp"));
        if (self.Hear() == "die") ::_exit(0);
        return 0;
    };
    Child live(job);
    const std::string liveFile = live.Hear();
    const std::string liveLone = live.Hear();
    Child dead(job);
    const std::string deadFile = dead.Hear();
    const std::string deadLone = dead.Hear();
    dead.Tell("die");
    EXPECT_EQ(dead.Wait(), 0);
    ASSERT_TRUE(fs::FileExists(deadFile));
    ASSERT_TRUE(fs::FileExists(deadLone));
    ASSERT_TRUE(fs::FolderExists(deadFile.substr(0, deadFile.size() - 4)));
    // A lone file of that form whose holding folder is gone (its process ended), and one a
    // digit longer, which is no file of ours.
    const std::string orphan = fs::Join(folder, "BV00000001000000000001.tmp");
    fs::WriteFileAtomic(orphan, std::string("left by an ended run"));
    fs::WriteFileAtomic(fs::Join(folder, "BV000000010000000000012.tmp"), std::string("x"));
    // A job's folder that a process of id 1 seems to own, and no lock holds.
    const std::string unheld = fs::Join(folder, "BV00000001ABCDEF");
    ASSERT_TRUE(fs::CreateFolder(unheld));
    fs::WriteFileAtomic(unheld + ".tmp", std::string("project"));
    fs::WriteFileAtomic(fs::Join(folder, "BV0A1B2C.tmp"), std::string("older name"));
    fs::WriteFileAtomic(fs::Join(folder, "BV0A1B2C"), std::string("a file, no folder"));
    fs::WriteFileAtomic(fs::Join(folder, "other.tmp"), std::string("not ours"));
    ASSERT_TRUE(fs::CreateFolder(fs::Join(folder, "BV00000001ABCDEF0")));

    fs::RemoveDeadTempFolders("BV", ".tmp");

    const std::string liveName = GetFileName(liveFile);
    // The live job's lone file is named after its holding folder, which stays beside it.
    const std::string liveLoneName = GetFileName(liveLone);
    std::vector<std::string> expected{"BV00000001ABCDEF0",
                                      "BV000000010000000000012.tmp",
                                      "BV0A1B2C",
                                      "BV0A1B2C.tmp",
                                      liveName,
                                      liveName.substr(0, 16),
                                      liveLoneName,
                                      liveLoneName.substr(0, 16),
                                      "other.tmp"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(folder), expected);
    EXPECT_EQ(fs::ReadTextFile(fs::Join(liveFile.substr(0, liveFile.size() - 4), "skin.png")),
              "png");
    char digits[16];
    std::snprintf(digits, sizeof digits, "BV%08X", static_cast<unsigned>(live.Pid()));
    EXPECT_EQ(liveName.substr(0, 10), digits) << "the owner's id is in the name";

    live.Tell("end");
    EXPECT_EQ(live.Wait(), 0);
    EXPECT_FALSE(fs::FileExists(liveFile)) << "the holder's end removes its file";
    EXPECT_FALSE(fs::FolderExists(liveFile.substr(0, liveFile.size() - 4)));
    if (oldTmp) {
        ::setenv("TMPDIR", savedTmp.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
    fs::RemoveTree(folder);
}

}  // namespace
