// The one-job-a-folder lock: who else is refused while it is held, and when it is free again
// (its holder gone by release, by a kill, or only its child left).
#include "platform/fs/FolderLock.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = platform::fs;
using State = fs::FolderLock::State;

class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override { m_folder = fs::MakeTempFolder("BVlock"); }
    void TearDown() override { fs::RemoveTree(m_folder); }

    std::string m_folder;
};

// A forked child that takes the lock, says so on the pipe and waits to be killed.
pid_t ChildHolding(const std::string& folder) {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        fs::FolderLock lock = fs::FolderLock::TryTake(folder);
        const char state = lock.IsHeld() ? 'H' : 'N';
        if (::write(ready[1], &state, 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char state = 0;
    const bool said = ::read(ready[0], &state, 1) == 1 && state == 'H';
    ::close(ready[0]);
    if (!said && child > 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        return -1;
    }
    return child;
}

TEST_F(FolderLockTest, ASecondHolderInTheSameProcessIsRefusedUntilTheFirstLetsGo) {
    fs::FolderLock first = fs::FolderLock::TryTake(m_folder);
    ASSERT_EQ(first.GetState(), State::Held);
    EXPECT_EQ(fs::FolderLock::TryTake(m_folder).GetState(), State::Busy);

    // Moved, the hold stays one.
    fs::FolderLock moved = std::move(first);
    EXPECT_EQ(fs::FolderLock::TryTake(m_folder).GetState(), State::Busy);
    moved.Release();
    EXPECT_EQ(moved.GetState(), State::None);
    EXPECT_EQ(fs::FolderLock::TryTake(m_folder).GetState(), State::Held);
    // Nothing was written into the folder.
    EXPECT_TRUE(fs::ListFolder(m_folder).empty());
}

TEST_F(FolderLockTest, AnotherProcessHoldsItUntilItIsKilled) {
    const pid_t child = ChildHolding(m_folder);
    ASSERT_GT(child, 0);
    EXPECT_EQ(fs::FolderLock::TryTake(m_folder).GetState(), State::Busy);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(fs::FolderLock::TryTake(m_folder).GetState(), State::Held);
}

// The lock is the folder's, not its name's.
TEST_F(FolderLockTest, AFolderReachedThroughALinkIsTheSameFolder) {
    const std::string target = fs::Join(m_folder, "out");
    const std::string link = fs::Join(m_folder, "link");
    ASSERT_TRUE(fs::CreateFolder(target));
    ASSERT_EQ(::symlink("out", fs::ToNative(link)->c_str()), 0);
    fs::FolderLock held = fs::FolderLock::TryTake(link);
    ASSERT_EQ(held.GetState(), State::Held);
    EXPECT_EQ(fs::FolderLock::TryTake(target).GetState(), State::Busy);
}

// A program that the holder starts (the desktop's handler opening the folder) lives on after
// the job: it must not keep the folder.
TEST_F(FolderLockTest, AProgramTheHolderStartsDoesNotKeepIt) {
    fs::FolderLock held = fs::FolderLock::TryTake(m_folder);
    ASSERT_TRUE(held.IsHeld());
    int input[2];
    int execed[2];  // closed in the child by its exec
    ASSERT_EQ(::pipe(input), 0);
    ASSERT_EQ(::pipe2(execed, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(input[0], STDIN_FILENO);
        ::close(input[0]);
        ::close(input[1]);
        ::close(execed[0]);
        ::execl("/bin/cat", "cat", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(execed[1]);
    ASSERT_GT(child, 0);
    // Until the exec the child shares every descriptor of the holder's.
    char none = 0;
    EXPECT_EQ(::read(execed[0], &none, 1), 0);
    ::close(execed[0]);
    held.Release();
    // cat still runs: it waits for its input, which the test still holds open.
    EXPECT_EQ(fs::FolderLock::TryTake(m_folder).GetState(), State::Held);
    ::close(input[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(FolderLockTest, AFolderThatIsNotThereIsNotOpened) {
    const fs::FolderLock missing = fs::FolderLock::TryTake(fs::Join(m_folder, "missing"));
    EXPECT_EQ(missing.GetState(), State::NotOpened);
    EXPECT_EQ(missing.ErrorNumber(), ENOENT);
    const std::string file = fs::Join(m_folder, "file");
    fs::WriteFileAtomic(file, "x");
    const fs::FolderLock notAFolder = fs::FolderLock::TryTake(file);
    EXPECT_EQ(notAFolder.GetState(), State::NotOpened);
    EXPECT_EQ(notAFolder.ErrorNumber(), ENOTDIR);
}

}  // namespace
