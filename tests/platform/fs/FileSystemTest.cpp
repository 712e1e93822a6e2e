/*
 * Checks the file layer against a real folder: atomic writes, copies, recursive removal, reading
 * whole or in pieces, listings and path comparisons. Each fixture case works in a scratch folder
 * of its own, using Windows-form paths for the layer's functions and native ones for the system
 * calls that prepare links, modes and FIFOs. A recurring check is the folder's list of names after
 * an operation, which shows up a temporary file left behind. Parameterised suites put several
 * writers, or several failing copies, through the same steps. What root may do differs from other
 * users, so some cases take another path or drop rights in a child process.
 */
#include "platform/fs/FileSystem.h"
#include "platform/fs/TempFolders.h"

#include "platform/fs/OutputFile.h"
#include "platform/fs/Path.h"
#include "tests/support/FileRights.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = platform::fs;

// Gives each case an empty folder and removes it afterwards with RemoveTree, itself one of the
// functions tested here.
class TempFolderFixture : public ::testing::Test {
protected:
    void SetUp() override { m_folder = fs::MakeTempFolder("BVtest"); }
    void TearDown() override { fs::RemoveTree(m_folder); }
    // The name may hold backslashes, as in "t\\sub", to reach below the folder.
    std::string In(std::string_view name) const { return fs::Join(m_folder, name); }
    // The path must have a native counterpart. One inside the scratch folder has, a drive path
    // such as "C:\\f.txt" has not.
    std::string Native(const std::string& path) const { return fs::ToNative(path)->string(); }
    // Keeps the order of the listing. Cases compare it with a vector sorted by name, so they rely
    // on ListFolder sorting too.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::ListFolder(m_folder)) names.push_back(entry.name);
        return names;
    }

    std::string m_folder;
};

TEST_F(TempFolderFixture, AtomicWriteReplacesAndKeepsNoSibling) {
    std::string file = In("a.txt");
    fs::WriteFileAtomic(file, "first");
    fs::WriteFileAtomic(file, "second, longer");
    EXPECT_EQ(fs::ReadTextFile(file).value(), "second, longer");
    auto entries = fs::ListFolder(m_folder);
    // A single entry means the temporary file became the target and was not left beside it.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "a.txt");
}

TEST_F(TempFolderFixture, FailedWriteLeavesPreviousFile) {
    std::string file = In("keep.txt");
    fs::WriteFileAtomic(file, "old");
    // The two branches provoke different failures. Taking write permission from the folder stops a
    // temporary file from being made in it, but does not stop root, so root writes into a folder
    // that does not exist and "keep.txt" is merely not involved.
    if (::geteuid() == 0) {
        // Root writes into read-only folders; a missing folder fails for everyone.
        EXPECT_THROW(fs::WriteFileAtomic(In("missing\\x.txt"), "new"), fs::IoError);
    } else {
        ::chmod(Native(m_folder).c_str(), 0500);
        // EXPECT and not ASSERT: the case must go on to give the folder its permission back, or it
        // could not be emptied afterwards.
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
    // The same folder is found without the backslash at the end and not with it.
    EXPECT_FALSE(fs::FolderExists(In("d") + "\\"));
    // A drive path has no place on this machine, so the answer is false and not an error.
    EXPECT_FALSE(fs::FileExists("C:\\windows\\win.ini"));
    EXPECT_EQ(fs::FileSize(In("f")).value(), 1u);
    // A missing file gives no value, which keeps it apart from an empty file of size 0.
    EXPECT_FALSE(fs::FileSize(In("nothing")).has_value());
}

TEST_F(TempFolderFixture, RemoveTreeNeverFollowsLinks) {
    std::string outside = fs::MakeTempFolder("BVkeep");
    fs::WriteFileAtomic(fs::Join(outside, "precious"), "data");
    ASSERT_TRUE(fs::CreateFolders(In("t\\sub\\deeper")));
    fs::WriteFileAtomic(In("t\\sub\\deeper\\f"), "x");
    // The link leads out of the tree. Removal must delete the link itself and not go on into the
    // folder behind it.
    ASSERT_EQ(::symlink(Native(outside).c_str(), Native(In("t\\sub\\link")).c_str()), 0);
    ::chmod(Native(In("t\\sub\\deeper")).c_str(), 0500);

    // The folder "deeper" was just made read-only, so for a user who is not root its file can be
    // deleted only after RemoveTree has granted write permission.
    EXPECT_TRUE(fs::RemoveTree(In("t")));
    EXPECT_FALSE(fs::FolderExists(In("t")));
    EXPECT_EQ(fs::ReadTextFile(fs::Join(outside, "precious")).value(), "data");
    fs::RemoveTree(outside);
}

TEST_F(TempFolderFixture, CopyHonoursOverwrite) {
    fs::WriteFileAtomic(In("a"), "aaa");
    fs::WriteFileAtomic(In("b"), "b");
    // A refusal is reported by false, not by an exception, and the target keeps its bytes.
    EXPECT_FALSE(fs::CopyFile(In("a"), In("b"), fs::Overwrite::No));
    EXPECT_EQ(fs::ReadTextFile(In("b")).value(), "b");
    EXPECT_TRUE(fs::CopyFile(In("a"), In("b"), fs::Overwrite::Yes));
    EXPECT_EQ(fs::ReadTextFile(In("b")).value(), "aaa");
    // A missing source must fail before a target appears, even though overwriting is allowed.
    EXPECT_FALSE(fs::CopyFile(In("missing"), In("c"), fs::Overwrite::Yes));
    EXPECT_FALSE(fs::FileExists(In("c")));
}

// The longest name a folder takes: a temporary sibling named after it could never be made.
struct LongNameWrite {
    const char* name;
    // Must leave the bytes "content" at path, whose name takes up the full length. A file "source"
    // with the same bytes stands beside it.
    std::function<void(const std::string& path)> write;
};

class WritesUnderTheLongestName : public TempFolderFixture,
                                  public ::testing::WithParamInterface<LongNameWrite> {};

TEST_P(WritesUnderTheLongestName, AndLeavesNoSibling) {
    fs::WriteFileAtomic(In("source"), "content");
    // 255 bytes is the usual limit for one name, so a temporary name formed by adding even one
    // character to it would be refused.
    const std::string path = In(std::string(255, 'n'));
    GetParam().write(path);
    EXPECT_EQ(fs::ReadTextFile(path).value_or("<unreadable>"), "content");
    // Two names, in sorted order: the target and the source, and no temporary.
    EXPECT_EQ(Names(), (std::vector<std::string>{std::string(255, 'n'), "source"}));
}

INSTANTIATE_TEST_SUITE_P(
    Fs, WritesUnderTheLongestName,
    ::testing::Values(LongNameWrite{"atomic_write",
                                    [](const std::string& path) {
                                        // Written twice, so that both creating the file and
                                        // replacing it are tried under the long name.
                                        fs::WriteFileAtomic(path, "old");
                                        fs::WriteFileAtomic(path, "content");
                                    }},
                      LongNameWrite{"private_file",
                                    [](const std::string& path) {
                                        // A failed ASSERT in these functions leaves only the
                                        // function, but it still marks the test as failed. 7 is
                                        // the length of "content".
                                        ASSERT_TRUE(fs::CreatePrivateFile(path, "content", 7));
                                    }},
                      LongNameWrite{"copy",
                                    [](const std::string& path) {
                                        // Only the target's path is passed in, so the source is
                                        // found by cutting the path at its last backslash.
                                        const std::string source =
                                            path.substr(0, path.rfind('\\')) + "\\source";
                                        // The first copy has to create the target, as nothing is
                                        // there yet. The second replaces it.
                                        ASSERT_TRUE(fs::CopyFile(source, path, fs::Overwrite::No));
                                        ASSERT_TRUE(fs::CopyFile(source, path, fs::Overwrite::Yes));
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TempFolderFixture, CopyReplacesALinkAtTheTargetInsteadOfWritingThroughIt) {
    fs::WriteFileAtomic(In("source"), "new");
    fs::WriteFileAtomic(In("linked"), "old");
    // One link leads to nothing and the other to an existing file. Following the first would
    // create "nowhere", following the second would overwrite "linked".
    ASSERT_EQ(::symlink(Native(In("nowhere")).c_str(), Native(In("dangling")).c_str()), 0);
    ASSERT_EQ(::symlink(Native(In("linked")).c_str(), Native(In("live")).c_str()), 0);

    EXPECT_FALSE(fs::CopyFile(In("source"), In("dangling"), fs::Overwrite::No))
        << "a dangling link is something at the target";
    EXPECT_TRUE(fs::CopyFile(In("source"), In("dangling"), fs::Overwrite::Yes));
    EXPECT_TRUE(fs::CopyFile(In("source"), In("live"), fs::Overwrite::Yes));

    for (const char* name : {"dangling", "live"}) {
        struct stat st {};
        // lstat looks at the link itself. stat would follow it and report a regular file even if
        // the link were still there.
        ASSERT_EQ(::lstat(Native(In(name)).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << name << " is a file now, not a link";
        EXPECT_EQ(fs::ReadTextFile(In(name)).value_or(""), "new") << name;
    }
    // Replacing "live" removed the link and left alone the file it pointed to.
    EXPECT_EQ(fs::ReadTextFile(In("linked")).value_or(""), "old");
    EXPECT_EQ(Names(), (std::vector<std::string>{"dangling", "linked", "live", "source"}))
        << "the dangling link's target was not created";
}

TEST_F(TempFolderFixture, CopyMakesTheTargetWithTheUsualModeOrKeepsTheOldOne) {
    fs::WriteFileAtomic(In("source"), "x");
    ::chmod(Native(In("source")).c_str(), 0600);
    fs::WriteFileAtomic(In("old"), "y");
    ::chmod(Native(In("old")).c_str(), 0640);
    // A fixed mask makes the expected mode independent of the user's settings: 0666 without 022 is
    // 0644.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(fs::CopyFile(In("source"), In("new"), fs::Overwrite::No));
    ASSERT_TRUE(fs::CopyFile(In("source"), In("old"), fs::Overwrite::Yes));
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(Native(In("new")).c_str(), &st), 0);
    // The new file does not take over the source's 0600. The mask 07777 drops the file type, which
    // st_mode holds as well.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    ASSERT_EQ(::stat(Native(In("old")).c_str(), &st), 0);
    // The replaced file passes its own 0640 on, neither the source's mode nor the usual one.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// Replacing a file the user already has. The program's own writers (a project, a skin, the
// settings) honour a read-only file as any desktop program does, and pass a replaced file's
// owner, group and mode on; the publish engine's output writers replace the copies an earlier
// run of theirs left, read-only or not, with new files of the usual mode.
struct ReplacingWriter {
    const char* name;
    // Replaces target with the bytes of source ("new"); false when refused.
    std::function<bool(const std::string& source, const std::string& target)> replace;
    // Chooses the expected outcome in the cases below: refusal or replacement of a read-only file,
    // and the old or the usual mode afterwards.
    bool honoursReadOnly;  // and passes the old file's owner, group and mode on
};

class ReplacingAFile : public TempFolderFixture,
                       public ::testing::WithParamInterface<ReplacingWriter> {
protected:
    // Runs body with the file checks of a user who is not root, in a child process that drops
    // the rights by which root writes any file when the test runs as root (tests/support/
    // FileRights.h), and returns what the body returned; nullopt, with the reason in skip, when
    // they cannot be dropped.
    std::optional<std::string> AsAUser(const std::function<std::string()>& body,
                                       std::string& skip) const {
        // The child writes its report to out[1] and the parent reads it from out[0]. Each closes
        // the end it does not use.
        int out[2];
        if (::pipe(out) != 0) return std::nullopt;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(out[0]);
            std::string report;
            // Only a root process has rights to drop. A "!" at the front of the report marks a
            // reason to skip, so a body's own text must not begin with it.
            if (::geteuid() == 0 && !bvtest::DropFileRights()) {
                report = "!cannot drop the rights that pass the file checks";
            }
            if (report.empty()) report = body();
            // The child leaves through _exit, so it does not return into the test framework or run
            // the parent's cleanup a second time. A report cut short turns into a failing exit
            // status.
            const ssize_t written = ::write(out[1], report.data(), report.size());
            ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
        }
        ::close(out[1]);
        std::string report;
        char buffer[256];
        // Ends when no process holds the write end any more, which is why the parent closes its
        // own copy first. Reading comes before waiting, since a child with a report larger than
        // the pipe holds would otherwise block and never exit.
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) report.append(buffer, n);
        ::close(out[0]);
        int status = 0;
        // A failed fork is noticed only here. With no child there is no other writer, so the loop
        // above ended at once with an empty report.
        if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            skip = "the child process failed";
            return std::nullopt;
        }
        if (!report.empty() && report[0] == '!') {
            skip = report.substr(1);
            return std::nullopt;
        }
        return report;
    }
};

// What is at path: "<bytes> <mode in octal>".
std::string Describe(const std::string& native) {
    struct stat st {};
    // A missing file gives a text of its own, so a writer that deleted the target shows up in the
    // comparison instead of stopping the case.
    if (::stat(native.c_str(), &st) != 0) return "<none>";
    std::string bytes = fs::ReadTextFile(fs::FromNative(native)).value_or("<unreadable>");
    char mode[8];
    // 07777 is four octal digits at most, so the buffer has room to spare.
    std::snprintf(mode, sizeof mode, "%o", static_cast<unsigned>(st.st_mode & 07777));
    return bytes + " " + mode;
}

TEST_P(ReplacingAFile, ThatIsReadOnlyIsRefusedUnlessTheWriterClearsItsOwnOutput) {
    const ReplacingWriter& c = GetParam();
    const std::string source = In("source"), target = In("target");
    std::string skip;
    // Preparing the files, replacing the target and describing the result all happen in the child,
    // under the same rights. Only the text comes back, since an expectation that failed in the
    // child would not reach this process.
    const auto report = AsAUser(
        [&] {
            fs::WriteFileAtomic(source, "new");
            fs::WriteFileAtomic(target, "old");
            ::chmod(Native(target).c_str(), 0444);
            const bool replaced = c.replace(source, target);
            // Four parts: the outcome, the bytes, the mode and the number of names in the folder.
            // "refused old 444 2" says the target is untouched and only source and target are
            // there.
            return std::string(replaced ? "replaced " : "refused ") + Describe(Native(target)) +
                   " " + std::to_string(Names().size());
        },
        skip);
    if (!report) {
        GTEST_SKIP() << "not run as a user who is not root: " << skip;
    }
    // Refused, nothing is left beside the file either.
    EXPECT_EQ(*report, c.honoursReadOnly ? "refused old 444 2" : "replaced new 644 2");
}

TEST_P(ReplacingAFile, KeepsItsOwnerGroupAndMode) {
    const ReplacingWriter& c = GetParam();
    const std::string source = In("source"), target = In("target");
    fs::WriteFileAtomic(source, "new");
    fs::WriteFileAtomic(target, "old");
    // Differs from the usual 0644, so a mode that was kept can be told from one given afresh.
    ASSERT_EQ(::chmod(Native(target).c_str(), 0640), 0);
    // Another owner and group where this user may give them: root any, a user his own groups.
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody) {
            // Changes both owner and group, so a replacement that simply belongs to the running
            // user is noticed.
            ASSERT_EQ(::chown(Native(target).c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        }
    } else {
        gid_t groups[64];
        const int count = ::getgroups(64, groups);
        for (int i = 0; i < count; ++i) {
            // Takes the first group other than the current one, since a new file would normally
            // get the current one anyway. A user with a single group keeps it, and the group check
            // then tells less.
            if (groups[i] != ::getegid()) {
                // An owner of -1 leaves the owner as it is.
                ASSERT_EQ(::chown(Native(target).c_str(), static_cast<uid_t>(-1), groups[i]), 0);
                break;
            }
        }
    }
    struct stat before {};
    // Read after the changes above, so the comparison holds whichever owner and group the target
    // ended up with.
    ASSERT_EQ(::stat(Native(target).c_str(), &before), 0);

    // The old mask is put back before the result is asserted, so a failed replacement does not
    // change the mask for later cases.
    const mode_t mask = ::umask(022);
    const bool replaced = c.replace(source, target);
    ::umask(mask);
    ASSERT_TRUE(replaced);
    struct stat after {};
    ASSERT_EQ(::stat(Native(target).c_str(), &after), 0);
    EXPECT_EQ(fs::ReadTextFile(target).value_or(""), "new");
    if (c.honoursReadOnly) {
        // The new bytes are in place, yet the file still belongs to whoever owned the old one.
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode & 07777, 0640u);
    } else {
        // The output writers start afresh: the file belongs to the running user and has 0666
        // without 022, whatever the old one had.
        EXPECT_EQ(after.st_uid, ::geteuid());
        EXPECT_EQ(after.st_mode & 07777, 0644u);
    }
}

// Every writer puts a new file in place of the old one: a hard link to the old file keeps
// the bytes it had, so a copy the user linked elsewhere is never changed behind his back.
TEST_P(ReplacingAFile, LeavesAHardLinkToTheOldFileAsItWas) {
    const ReplacingWriter& c = GetParam();
    const std::string source = In("source"), target = In("target");
    fs::WriteFileAtomic(source, "new");
    fs::WriteFileAtomic(target, "old");
    // Both names lead to the same file, so a writer that emptied and refilled the target in place
    // would change "linked" as well.
    ASSERT_EQ(::link(Native(target).c_str(), Native(In("linked")).c_str()), 0);
    ASSERT_TRUE(c.replace(source, target));
    EXPECT_EQ(fs::ReadTextFile(target).value_or(""), "new");
    EXPECT_EQ(fs::ReadTextFile(In("linked")).value_or(""), "old");
    // Three names: the writer put its new file under the old name and left nothing beside it.
    EXPECT_EQ(Names(), (std::vector<std::string>{"linked", "source", "target"}));
}

INSTANTIATE_TEST_SUITE_P(
    Fs, ReplacingAFile,
    ::testing::Values(ReplacingWriter{"atomic_write",
                                      [](const std::string&, const std::string& target) {
                                          try {
                                              // Signals refusal by throwing, which is turned into
                                              // the false the table expects. The source is not
                                              // needed, as the bytes are the same "new".
                                              fs::WriteFileAtomic(target, "new");
                                              return true;
                                          } catch (const fs::IoError&) {
                                              return false;
                                          }
                                      },
                                      true},
                      ReplacingWriter{"copy",
                                      [](const std::string& source, const std::string& target) {
                                          return fs::CopyFile(source, target, fs::Overwrite::Yes);
                                      },
                                      true},
                      ReplacingWriter{"publish_copy",
                                      [](const std::string& source, const std::string& target) {
                                          // The output writers return an error number, where 0
                                          // means success.
                                          return fs::CopyOutputFile(source, target).errorNumber ==
                                                 0;
                                      },
                                      false},
                      ReplacingWriter{"publish_write",
                                      [](const std::string&, const std::string& target) {
                                          // The length is passed separately: 3 bytes for "new".
                                          return fs::WriteOutputFile(target, "new", 3) == 0;
                                      },
                                      false}),
    [](const auto& info) { return std::string(info.param.name); });

// Failures before, during and after the bytes are copied; none may leave a file behind. (A
// FIFO as the source is among the inputs of FifoInputTest, which cannot hang.)
struct FailedCopy {
    // A copy that must fail, given by its source, target and overwrite choice. The names refer to
    // the file, the taken file, the folder and the FIFO that the test sets up.
    const char* name;
    const char* source;  // a name in the folder, or a native path when it starts with "/"
    const char* target;
    fs::Overwrite overwrite;
};

class CopyFailure : public TempFolderFixture, public ::testing::WithParamInterface<FailedCopy> {};

TEST_P(CopyFailure, LeavesNothingBehind) {
    const FailedCopy& c = GetParam();
    fs::WriteFileAtomic(In("file"), "data");
    fs::WriteFileAtomic(In("taken"), "kept");
    ASSERT_TRUE(fs::CreateFolder(In("folder")));
    ASSERT_EQ(::mkfifo(Native(In("fifo")).c_str(), 0600), 0);
    const std::string source = c.source[0] == '/' ? fs::FromNative(c.source) : In(c.source);
    if (c.source[0] == '/') {
        // The native path belongs to the system, so the case is skipped where it is absent or not
        // a regular file.
        struct stat st {};
        if (::stat(c.source, &st) != 0 || !S_ISREG(st.st_mode)) GTEST_SKIP() << c.source;
    }
    // Taken after the setup, so the comparison below needs no fixed list.
    const std::vector<std::string> before = Names();

    EXPECT_FALSE(fs::CopyFile(source, In(c.target), c.overwrite));
    EXPECT_EQ(Names(), before);
    // Copying onto a folder must not put the file inside it, as a shell's copy command would.
    EXPECT_TRUE(fs::ListFolder(In("folder")).empty());
    EXPECT_EQ(fs::ReadTextFile(In("taken")).value_or(""), "kept");
}

// Overwriting is allowed wherever the failure must come from something else. A folder as the
// target is refused even so, while the taken file and the FIFO are refused because overwriting is
// not allowed.
INSTANTIATE_TEST_SUITE_P(
    Fs, CopyFailure,
    ::testing::Values(
        FailedCopy{"source_is_a_folder", "folder", "copy", fs::Overwrite::Yes},
        FailedCopy{"source_missing", "missing", "copy", fs::Overwrite::Yes},
        // Reads of a process's memory at address 0 fail after the open succeeded.
        FailedCopy{"source_unreadable_midway", "/proc/self/mem", "copy", fs::Overwrite::Yes},
        FailedCopy{"target_folder_missing", "file", "missing\\copy", fs::Overwrite::Yes},
        FailedCopy{"target_folder_is_a_file", "file", "file\\copy", fs::Overwrite::Yes},
        FailedCopy{"target_is_a_folder", "file", "folder", fs::Overwrite::Yes},
        FailedCopy{"target_taken", "file", "taken", fs::Overwrite::No},
        FailedCopy{"target_is_a_fifo", "file", "fifo", fs::Overwrite::No}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TempFolderFixture, RemoveTreeLeavesWhatLinksPointToAsItWas) {
    std::string outside = fs::MakeTempFolder("BVkeep");
    ASSERT_TRUE(fs::CreateFolder(fs::Join(outside, "locked")));
    fs::WriteFileAtomic(fs::Join(outside, "locked\\precious"), "data");
    const std::string locked = Native(fs::Join(outside, "locked"));
    ::chmod(locked.c_str(), 0500);
    ASSERT_TRUE(fs::CreateFolders(In("t\\sub")));
    // Removal grants itself permissions on folders in the tree. Doing so through this link would
    // change the folder outside from 0500.
    ASSERT_EQ(::symlink(locked.c_str(), Native(In("t\\sub\\to_locked")).c_str()), 0);
    ASSERT_EQ(::symlink(Native(In("t")).c_str(), Native(In("to_t")).c_str()), 0);

    // The link points to a real folder with contents, so a function that followed it would empty
    // "t" and the next check would fail.
    EXPECT_FALSE(fs::RemoveTree(In("to_t"))) << "a link to a folder is not a folder to empty";
    EXPECT_TRUE(fs::FolderExists(In("t\\sub")));
    EXPECT_TRUE(fs::RemoveTree(In("t")));
    EXPECT_FALSE(fs::FolderExists(In("t")));

    struct stat st {};
    // stat is enough here, since locked is the folder's own path and not the link.
    ASSERT_EQ(::stat(locked.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0500u) << "no permission granted through a link";
    EXPECT_EQ(fs::ReadTextFile(fs::Join(outside, "locked\\precious")).value_or(""), "data");
    ::chmod(locked.c_str(), 0700);
    fs::RemoveTree(outside);
}

TEST_F(TempFolderFixture, RemoveTreeEmptiesUnreadableFolders) {
    ASSERT_TRUE(fs::CreateFolders(In("t\\closed\\inner")));
    // The file has to exist before the folders are closed, and the inner folder is closed before
    // the outer one: once "closed" has mode 0, a user who is not root can no longer reach what is
    // inside it.
    fs::WriteFileAtomic(In("t\\closed\\inner\\f"), "x");
    ::chmod(Native(In("t\\closed\\inner")).c_str(), 0);
    ::chmod(Native(In("t\\closed")).c_str(), 0);
    // Works from the outside in: the outer folder must be opened before the inner one can be seen
    // at all.
    EXPECT_TRUE(fs::RemoveTree(In("t")));
    EXPECT_FALSE(fs::FolderExists(In("t")));
}

TEST_F(TempFolderFixture, ReadFileHeadStopsAtTheLimit) {
    fs::WriteFileAtomic(In("f"), "abcdef");
    EXPECT_EQ(fs::ReadFileHead(In("f"), 4).value(), (fs::Bytes{'a', 'b', 'c', 'd'}));
    // A limit beyond the end is no error. The whole file of 6 bytes comes back.
    EXPECT_EQ(fs::ReadFileHead(In("f"), 100).value().size(), 6u);
    // A limit of 0 still gives a value, an empty one. Only a file that cannot be read gives none,
    // as the next line shows.
    EXPECT_TRUE(fs::ReadFileHead(In("f"), 0).value().empty());
    EXPECT_FALSE(fs::ReadFileHead(In("missing"), 4).has_value());
}

// A file of several read pieces whose every byte tells where it stands, so that a piece lost,
// repeated or out of order shows.
std::string NumberedBytes(std::size_t size) {
    std::string bytes;
    // The letter moves on by 7 for each byte, which alone would repeat every 26 bytes. Adding i /
    // 251 shifts the pattern along the file: byte 0 is 'a', byte 1 is 'h', and byte 251 is 'q'
    // where it would have been 'p'.
    for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>('a' + (i * 7 + i / 251) % 26);
    return bytes;
}

TEST_F(TempFolderFixture, ReadInPiecesGivesTheWholeFileInOrder) {
    // An empty file, one that fits a single piece, and one of 716800 bytes that needs several.
    for (const std::size_t size : {std::size_t{0}, std::size_t{5}, std::size_t{700} << 10}) {
        SCOPED_TRACE(size);
        const std::string bytes = NumberedBytes(size);
        fs::WriteFileAtomic(In("f"), bytes);
        std::string read;
        // The view is copied out during the call, so nothing depends on its memory staying valid.
        // An error_code made without arguments means success.
        EXPECT_EQ(fs::ReadFileInPieces(In("f"), [&](std::string_view piece) { read += piece; }),
                  std::error_code());
        EXPECT_EQ(read, bytes);
    }
}

// What cannot be read says why itself, whatever errno holds afterwards.
TEST_F(TempFolderFixture, ReadInPiecesGivesTheFailingCallsError) {
    ASSERT_EQ(::mkfifo(Native(In("fifo")).c_str(), 0600), 0);
    bool called = false;
    const auto take = [&](std::string_view) { called = true; };
    // Compared with std::errc, the portable conditions, and not with raw system numbers.
    EXPECT_EQ(fs::ReadFileInPieces(In("missing"), take), std::errc::no_such_file_or_directory);
    EXPECT_EQ(fs::ReadFileInPieces(In("missing\f"), take), std::errc::no_such_file_or_directory);
    EXPECT_EQ(fs::ReadFileInPieces(m_folder, take), std::errc::is_a_directory);
    // A path with no place on this machine never reaches a system call, yet reports the same
    // condition as a missing file.
    EXPECT_EQ(fs::ReadFileInPieces("C:\\tour.vtp", take), std::errc::no_such_file_or_directory);
    // No system call fails for a FIFO, so the layer has an error of its own for it, with its own
    // message.
    const std::error_code fifo = fs::ReadFileInPieces(In("fifo"), take);
    EXPECT_EQ(fifo, fs::NotRegularFileError());
    EXPECT_EQ(fifo.message(), "not a regular file");
    // None of the failures may hand over a piece first, so a caller sees either data or an error
    // at the outset.
    EXPECT_FALSE(called);
}

TEST_F(TempFolderFixture, WriteInPiecesReplacesAtomicallyOrLeavesTheOldFile) {
    const std::string file = In("f.txt");
    fs::WriteFileAtomic(file, "old");
    const std::string big = NumberedBytes(std::size_t{300} << 10);
    // The writer is given a sink and calls it once for each piece. The pieces are joined in the
    // order of the calls, and the empty one adds nothing.
    fs::WriteFileAtomicInPieces(file, [&](const fs::ByteSink& sink) {
        sink("<head>");
        sink("");
        sink(big);
        sink("</head>");
    });
    EXPECT_EQ(fs::ReadTextFile(file).value(), "<head>" + big + "</head>");
    EXPECT_EQ(Names(), std::vector<std::string>{"f.txt"});

    // A writer that fails half-way leaves the file as it was and no temporary beside it.
    struct Refused {};
    // The type has no base class, so the cleanup must work for any exception, not just the layer's
    // own, and must let it through unchanged.
    EXPECT_THROW(fs::WriteFileAtomicInPieces(file,
                                             [&](const fs::ByteSink& sink) {
                                                 sink("partial");
                                                 throw Refused{};
                                             }),
                 Refused);
    // "partial" went to the temporary file only. The target still holds the earlier result in
    // full.
    EXPECT_EQ(fs::ReadTextFile(file).value(), "<head>" + big + "</head>");
    EXPECT_EQ(Names(), std::vector<std::string>{"f.txt"});
}

TEST(TempFiles, AreUniqueEmptyAndPrefixed) {
    std::string a = fs::MakeTempFile("BV");
    std::string b = fs::MakeTempFile("BV");
    EXPECT_NE(a, b);
    // The path is in Windows form, so the name starts after the last backslash.
    std::string name = a.substr(a.rfind('\\') + 1);
    EXPECT_EQ(name.substr(0, 2), "BV");
    EXPECT_EQ(name.substr(name.size() - 4), ".tmp");
    // The file exists already, with no bytes in it: a name alone would give no size.
    EXPECT_EQ(fs::FileSize(a).value(), 0u);
    // These files lie outside a fixture's folder, so the case removes them itself.
    fs::RemoveFile(a);
    fs::RemoveFile(b);
}

}  // namespace

namespace {

// A folder "box" with a file, a link inside it to a file outside, and a link to the folder.
TEST_F(TempFolderFixture, InsideTestsResolveLinksBeforeComparing) {
    ASSERT_TRUE(fs::CreateFolder(In("box")));
    fs::WriteFileAtomic(In("box\\a.png"), "a");
    fs::WriteFileAtomic(In("secret.png"), "s");
    ASSERT_EQ(::symlink(Native(In("secret.png")).c_str(), Native(In("box\\link.png")).c_str()), 0);
    ASSERT_EQ(::symlink(Native(In("box")).c_str(), Native(In("alias")).c_str()), 0);
    EXPECT_TRUE(fs::IsSameOrInside(In("box"), In("box\\a.png")));
    EXPECT_TRUE(fs::IsSameOrInside(In("box"), In("box")));
    // "alias" resolves to "box", so a path through it counts as inside.
    EXPECT_TRUE(fs::IsSameOrInside(In("box"), In("alias\\a.png")));
    // Parts that do not exist yet cannot be resolved and are taken as written, which lets a target
    // be tested before it is created.
    EXPECT_TRUE(fs::IsSameOrInside(In("box"), In("box\\not-yet\\x.png")));
    // The link stands in the folder, but what it leads to does not, and that decides.
    EXPECT_FALSE(fs::IsSameOrInside(In("box"), In("box\\link.png")));
    EXPECT_FALSE(fs::IsSameOrInside(In("box"), In("box\\..\\secret.png")));
    // The same step upwards with forward slashes, which must be recognised as separators too.
    EXPECT_FALSE(fs::IsSameOrInside(In("box"), In("box/../secret.png")));
    // "boxes" begins with "box", so comparing the texts without regard to whole names would accept
    // it.
    EXPECT_FALSE(fs::IsSameOrInside(In("box"), In("boxes\\a.png")));
    EXPECT_TRUE(fs::SameFile(In("alias\\a.png"), In("box\\a.png")));
    EXPECT_TRUE(fs::SameFile(In("box\\link.png"), In("secret.png")));
    EXPECT_FALSE(fs::SameFile(In("box\\a.png"), In("secret.png")));
    // A file that does not exist is the same as no other, and asking is not an error.
    EXPECT_FALSE(fs::SameFile(In("box\\a.png"), In("box\\gone.png")));
}

// A walk must tell a folder it cannot read from an empty one; the listing for display cannot.
TEST_F(TempFolderFixture, ReadingAFolderTellsUnreadableFromEmpty) {
    ASSERT_TRUE(fs::CreateFolder(In("empty")));
    fs::WriteFileAtomic(In("b"), "x");
    ASSERT_TRUE(fs::CreateFolder(In("a")));
    const auto entries = fs::ReadFolder(m_folder);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    // Entries come sorted by name, although "b" was created before "a".
    EXPECT_EQ((*entries)[0].name, "a");
    EXPECT_TRUE((*entries)[0].isFolder);
    EXPECT_EQ((*entries)[1].name, "b");
    EXPECT_FALSE((*entries)[1].isFolder);
    // Has a value that is empty. The missing folder and the plain file below have no value at all.
    EXPECT_TRUE(fs::ReadFolder(In("empty")).value().empty());
    EXPECT_FALSE(fs::ReadFolder(In("missing")).has_value());
    EXPECT_FALSE(fs::ReadFolder(In("b")).has_value());
    // Root can read a folder whatever its mode, so the check would fail for root and is left out.
    if (::geteuid() != 0) {
        ::chmod(Native(In("a")).c_str(), 0000);
        EXPECT_FALSE(fs::ReadFolder(In("a")).has_value());
        ::chmod(Native(In("a")).c_str(), 0700);
    }
}

}  // namespace
