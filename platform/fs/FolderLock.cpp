/*
 * Ties a folder's flock to one descriptor: TryTake opens the folder, asks for the lock without
 * waiting and records the outcome as a state with an errno value. m_fd is non-negative only while
 * the state is Held, since every failing path closes the descriptor or never gets one. Moves pass
 * it on, and Release closes it, which drops the lock.
 */
#include "platform/fs/FolderLock.h"

#include "platform/fs/Path.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace platform::fs {

FolderLock FolderLock::TryTake(std::string_view folder) {
    FolderLock lock;
    const auto native = ToNative(folder);
    if (!native) {
        lock.m_state = State::NotOpened;
        lock.m_error = ENOENT;
        return lock;
    }
    const int fd = ::open(native->c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        lock.m_state = State::NotOpened;
        lock.m_error = errno;
        return lock;
    }
    int error = 0;
    do {
        // errno goes into a local at once, because the close below may overwrite it.
        error = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    } while (error == EINTR);
    if (error == 0) {
        lock.m_fd = fd;
        lock.m_state = State::Held;
        return lock;
    }
    ::close(fd);
    if (error == EWOULDBLOCK) {
        lock.m_state = State::Busy;
    } else {
        // ENOLCK, EOPNOTSUPP, or a network file system that emulates the lock and refuses it on
        // a descriptor it cannot write (EBADF): no lock is to be had there at all.
        lock.m_state = State::Unsupported;
        lock.m_error = error;
    }
    return lock;
}

FolderLock::~FolderLock() { Release(); }

FolderLock::FolderLock(FolderLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_state(std::exchange(other.m_state, State::None)),
      m_error(std::exchange(other.m_error, 0)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        // Without this the descriptor held so far would leak and its folder stay locked.
        Release();
        m_fd = std::exchange(other.m_fd, -1);
        m_state = std::exchange(other.m_state, State::None);
        m_error = std::exchange(other.m_error, 0);
    }
    return *this;
}

void FolderLock::Release() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    // Busy, Unsupported and NotOpened stay readable after a release, along with their error
    // number.
    if (m_state == State::Held) m_state = State::None;
}

}  // namespace platform::fs
