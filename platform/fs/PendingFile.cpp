#include "platform/fs/PendingFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fs {
namespace {

std::atomic<bool> g_forceNamed{false};

constexpr char kPrefix[] = ".bv-";
constexpr std::size_t kPrefixLength = sizeof kPrefix - 1;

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
    static const char* kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string s;
    for (int i = 0; i < 8; ++i) s += kDigits[rng() % 36];
    return s;
}

// The process id a named temporary carries, or 0 for any other name (an older temporary
// without one included: its writer cannot be told, so it is never removed).
pid_t OwnerOf(const char* name) {
    if (std::strncmp(name, kPrefix, kPrefixLength) != 0) return 0;
    const char* p = name + kPrefixLength;
    long long pid = 0;
    const char* digits = p;
    while (*p >= '0' && *p <= '9' && p - digits < 10) pid = pid * 10 + (*p++ - '0');
    if (p == digits || *p != '-' || pid <= 0 || pid > 0x7fffffff) return 0;
    return static_cast<pid_t>(pid);
}

bool UnnamedFilesUsable() {
    // Naming an unnamed file goes through its descriptor's link in /proc.
    static const bool usable = ::access("/proc/self/fd", X_OK) == 0;
    return usable;
}

}  // namespace

// Only "no such process" says a process is gone: one of another user answers EPERM.
bool ProcessIsGone(pid_t pid) { return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH; }

void RemoveOrphanedTemporaries(const std::string& folder) {
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(folderFd), &::closedir);
    if (!dir) {
        ::close(folderFd);
        return;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        const pid_t owner = OwnerOf(entry->d_name);
        if (owner == 0 || owner == ::getpid() || !ProcessIsGone(owner)) continue;
        struct stat st {};
        if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode)) {
            ::unlinkat(folderFd, entry->d_name, 0);
        }
    }
}

void ForceNamedTemporaries(bool force) { g_forceNamed = force; }

PendingFile::~PendingFile() { Discard(); }

int PendingFile::Open(const std::string& target, mode_t mode) {
    Discard();
    m_target = target;
    m_folder = FolderOf(target);
    RemoveOrphanedTemporaries(m_folder);
    if (!g_forceNamed && UnnamedFilesUsable()) {
        m_fd = ::open(m_folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
        if (m_fd >= 0) return 0;
        // A file system without unnamed files says so in one of these ways; anything else
        // (no folder, no permission, a full disk) would stop a named sibling as well.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = OwnPrefix(m_folder) + RandomSuffix();
        m_fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (m_fd >= 0) {
            m_named = name;
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

int PendingFile::LinkUnder(const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0
                                                                                            : errno;
}

int PendingFile::Close() {
    const int fd = m_fd;
    m_fd = -1;
    return fd >= 0 && ::close(fd) != 0 ? errno : 0;
}

int PendingFile::Replace() {
    if (m_fd < 0 && m_named.empty()) return EBADF;
    if (m_named.empty()) {
        // An unnamed file cannot be renamed over the target: it gets a sibling's name first,
        // which the rename takes away at once (a writer killed in between leaves a named
        // temporary like any other, removed by the next write).
        for (int attempt = 0; attempt < 100 && m_named.empty(); ++attempt) {
            const std::string name = OwnPrefix(m_folder) + RandomSuffix();
            const int error = LinkUnder(name);
            if (error == 0) {
                m_named = name;
            } else if (error != EEXIST) {
                Discard();
                return error;
            }
        }
        if (m_named.empty()) {
            Discard();
            return EEXIST;
        }
    }
    if (const int error = Close()) {
        Discard();
        return error;
    }
    if (::rename(m_named.c_str(), m_target.c_str()) != 0) {
        const int error = errno;
        Discard();
        return error;
    }
    m_named.clear();
    return 0;
}

int PendingFile::CreateNew() {
    if (m_fd < 0 && m_named.empty()) return EBADF;
    if (m_named.empty()) {
        // linkat never replaces: a name already taken is refused with EEXIST.
        const int error = LinkUnder(m_target);
        if (error != 0) {
            Discard();
            return error;
        }
        return Close();
    }
    if (const int error = Close()) {
        Discard();
        return error;
    }
    int error = 0;
    if (::renameat2(AT_FDCWD, m_named.c_str(), AT_FDCWD, m_target.c_str(), RENAME_NOREPLACE) != 0) {
        error = errno;
        if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
            // A file system without the no-replace rename: a hard link refuses a taken name too.
            error = ::link(m_named.c_str(), m_target.c_str()) == 0 ? 0 : errno;
        } else {
            Discard();
            return error;
        }
        ::unlink(m_named.c_str());
    }
    m_named.clear();
    return error;
}

void PendingFile::Discard() {
    Close();
    if (!m_named.empty()) ::unlink(m_named.c_str());
    m_named.clear();
}

}  // namespace platform::fs
