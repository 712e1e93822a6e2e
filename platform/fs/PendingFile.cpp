#include "platform/fs/PendingFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fs {
namespace {

std::atomic<bool> g_forceNamed{false};
std::function<void(const std::string&)> g_sweepHook;
std::function<void(int, const std::string&)> g_openHook;

constexpr char kPrefix[] = ".bv-";
constexpr std::size_t kPrefixLength = sizeof kPrefix - 1;
constexpr std::size_t kRandomLength = 8;
constexpr char kRandomDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";

std::string FolderOf(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : target.substr(0, slash);
}

std::string OwnPrefix(const std::string& folder) {
    return folder + "/" + kPrefix + std::to_string(::getpid()) + "-";
}

std::string RandomSuffix() {
    static thread_local std::mt19937_64 rng{std::random_device{}() ^
                                            static_cast<std::uint64_t>(::getpid()) << 32};
    std::string s;
    for (std::size_t i = 0; i < kRandomLength; ++i) s += kRandomDigits[rng() % 36];
    return s;
}

bool UnnamedFilesUsable() {
    // Naming an unnamed file goes through its descriptor's link in /proc.
    static const bool usable = ::access("/proc/self/fd", X_OK) == 0;
    return usable;
}

// The process's file creation mask, read without changing it (umask() would change it for
// every thread for a moment). 022 where the kernel does not tell it.
mode_t CreationMask() {
    std::unique_ptr<FILE, int (*)(FILE*)> status(std::fopen("/proc/self/status", "re"),
                                                 &std::fclose);
    if (status) {
        char line[256];
        while (std::fgets(line, sizeof line, status.get())) {
            unsigned mask = 0;
            if (std::sscanf(line, "Umask: %o", &mask) == 1) return static_cast<mode_t>(mask);
        }
    }
    return 022;
}

// The writer's lock: whoever holds it owns the temporary. False only when another open file
// holds it (a sweep about to remove the file); a file system that keeps no locks answers
// otherwise, and a sweep there cannot take one either.
bool TakeLock(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        return errno != EWOULDBLOCK;
    }
    return true;
}

std::error_code SystemError(int errorNumber) {
    return errorNumber == 0 ? std::error_code()
                            : std::error_code(errorNumber, std::system_category());
}

void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

bool IsTemporaryName(const std::string& name) {
    if (name.compare(0, kPrefixLength, kPrefix) != 0) return false;
    std::size_t at = kPrefixLength;
    long long pid = 0;
    const std::size_t digits = at;
    while (at < name.size() && name[at] >= '0' && name[at] <= '9' && at - digits < 10) {
        pid = pid * 10 + (name[at++] - '0');
    }
    if (at == digits || name[digits] == '0' || pid > 0x7fffffff) return false;
    if (at >= name.size() || name[at] != '-') return false;
    ++at;
    if (name.size() - at != kRandomLength) return false;
    for (; at < name.size(); ++at) {
        if (std::strchr(kRandomDigits, name[at]) == nullptr || name[at] == '\0') return false;
    }
    return true;
}

void RemoveOrphanedTemporaries(const std::string& folder) {
    if (g_sweepHook) g_sweepHook(folder);
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(folderFd), &::closedir);
    if (!dir) {
        ::close(folderFd);
        return;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        if (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN) continue;
        if (!IsTemporaryName(entry->d_name)) continue;
        struct stat named {};
        if (::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(named.st_mode)) {
            continue;
        }
        const int fd = ::openat(folderFd, entry->d_name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held {};
        // Unlinked only while this lock keeps its writer (if any still runs) from it, and only
        // when the name still is the file locked.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
            ::unlinkat(folderFd, entry->d_name, 0);
        }
        ::close(fd);
    }
}

void ForceNamedTemporaries(bool force) { g_forceNamed = force; }

void SetSweepHook(std::function<void(const std::string&)> hook) { g_sweepHook = std::move(hook); }

void SetOpenHook(std::function<void(int, const std::string&)> hook) {
    g_openHook = std::move(hook);
}

PendingFile::~PendingFile() { Discard(); }

std::error_code PendingFile::Open(const std::string& target, mode_t mode) {
    Discard();
    m_target = target;
    m_folder = FolderOf(target);
    m_finalMode.reset();
    if (!g_forceNamed && UnnamedFilesUsable()) {
        // No one can open a file without a name: it is made with the mode a new file gets
        // here (the creation mask, a default ACL of the folder), which it keeps.
        m_fd = ::open(m_folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
        if (m_fd >= 0) {
            struct stat st {};
            m_newMode = ::fstat(m_fd, &st) == 0 ? st.st_mode & 07777 : mode & ~CreationMask();
            TakeLock(m_fd);
            if (g_openHook) g_openHook(m_fd, m_named);
            return {};
        }
        // A file system without unnamed files says so in one of these ways; anything else
        // (no folder, no permission, a full disk) would stop a named sibling as well.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return SystemError(errno);
    }
    m_newMode = mode & ~CreationMask();
    const int error = OpenNamed();
    if (error == 0 && g_openHook) g_openHook(m_fd, m_named);
    return SystemError(error);
}

int PendingFile::OpenNamed() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = OwnPrefix(m_folder) + RandomSuffix();
        const int fd =
            ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        // Between the open and the lock the file had a name and no owner: a sweep may have
        // taken it meanwhile (it holds the lock, or has already unlinked the file).
        struct stat st {};
        if (!TakeLock(fd) || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        m_fd = fd;
        m_named = name;
        return 0;
    }
    return EEXIST;
}

int PendingFile::LinkUnder(const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                            : errno;
}

int PendingFile::NameUnnamed() {
    // An unnamed file cannot be renamed over the target: it gets a sibling's name first,
    // which the rename takes away at once (a writer killed in between leaves a named
    // temporary like any other, removed by the next sweep). It is locked already.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = OwnPrefix(m_folder) + RandomSuffix();
        const int error = LinkUnder(name);
        if (error == 0) {
            m_named = name;
            return 0;
        }
        if (error != EEXIST) return error;
    }
    return EEXIST;
}

int PendingFile::Finish() {
    const mode_t mode = m_finalMode.value_or(m_newMode);
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) return errno;
    if ((st.st_mode & 07777) != mode && ::fchmod(m_fd, mode) != 0) return errno;
    // The lock is the open file's: a duplicate keeps it while the writing descriptor closes,
    // which is where some file systems report a write that failed.
    m_held = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (m_held < 0) return errno;
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) != 0 ? errno : 0;
}

void PendingFile::Release() {
    CloseFd(m_held);
    CloseFd(m_fd);
}

std::error_code PendingFile::Replace() {
    if (m_fd < 0) return SystemError(EBADF);
    if (m_named.empty()) {
        if (const int error = NameUnnamed()) {
            Discard();
            return SystemError(error);
        }
    }
    if (const int error = Finish()) {
        Discard();
        return SystemError(error);
    }
    if (::rename(m_named.c_str(), m_target.c_str()) != 0) {
        const int error = errno;
        Discard();
        return SystemError(error);
    }
    m_named.clear();
    Release();
    return {};
}

std::error_code PendingFile::CreateNew() {
    if (m_fd < 0) return SystemError(EBADF);
    if (m_named.empty()) {
        // linkat never replaces: a name already taken is refused with EEXIST.
        const mode_t mode = m_finalMode.value_or(m_newMode);
        struct stat st {};
        int error = ::fstat(m_fd, &st) != 0                                     ? errno
                    : (st.st_mode & 07777) != mode && ::fchmod(m_fd, mode) != 0 ? errno
                                                                                : 0;
        if (error == 0) error = LinkUnder(m_target);
        if (error != 0) {
            Discard();
            return SystemError(error);
        }
        const int fd = m_fd;
        m_fd = -1;
        return SystemError(::close(fd) != 0 ? errno : 0);
    }
    if (const int error = Finish()) {
        Discard();
        return SystemError(error);
    }
    int error = 0;
    if (::renameat2(AT_FDCWD, m_named.c_str(), AT_FDCWD, m_target.c_str(), RENAME_NOREPLACE) != 0) {
        error = errno;
        if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
            // A file system without the no-replace rename: a hard link refuses a taken name too.
            error = ::link(m_named.c_str(), m_target.c_str()) == 0 ? 0 : errno;
        } else {
            Discard();
            return SystemError(error);
        }
        ::unlink(m_named.c_str());
    }
    m_named.clear();
    Release();
    return SystemError(error);
}

void PendingFile::Discard() {
    // Unlinked while the lock is still held, so that no sweep has a part in it.
    if (!m_named.empty()) ::unlink(m_named.c_str());
    m_named.clear();
    Release();
}

}  // namespace platform::fs
