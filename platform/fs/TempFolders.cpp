#include "platform/fs/TempFolders.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform::fs {

namespace {

std::string Native(std::string_view path) {
    auto native = ToNative(path);
    return native ? native->string() : std::string();
}

std::string RandomHex(int digits) {
    static thread_local std::mt19937_64 rng{std::random_device{}() ^
                                            static_cast<std::uint64_t>(::getpid()) << 32};
    static const char* kHex = "0123456789ABCDEF";
    std::string s;
    for (int i = 0; i < digits; ++i) s += kHex[rng() & 15];
    return s;
}

}  // namespace

std::string TempFolder() {
    const char* env = std::getenv("TMPDIR");
    std::string folder = (env && *env) ? env : "/tmp";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return FromNative(folder);
}

std::string MakeTempFile(std::string_view prefix, std::string_view extension) {
    std::string folder = TempFolder();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path =
            Join(folder, std::string(prefix) + RandomHex(6) + std::string(extension));
        std::string native = Native(path);
        int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST) throw IoError("create temporary file", path, errno);
    }
    throw IoError("create temporary file", folder, "no unique name found");
}

namespace {

std::string OwnerDigits(pid_t pid) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(pid));
    return digits;
}

bool IsHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

}  // namespace

namespace {

constexpr std::size_t kOwnedDigits = 14;

// Opens the folder at native without following a link and locks it without waiting. The
// descriptor, or -1 when it is no real folder, another holds its lock, or the name no longer
// is the folder locked. Where the file system keeps no locks the folder is open unlocked, and
// only a holder (mayGoUnlocked) takes it so: a sweep must never remove it.
int OpenLockedFolder(const std::string& native, bool mayGoUnlocked) {
    const int fd = ::open(native.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    int error = 0;
    do {
        error = ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
    } while (error == EINTR);
    struct stat held {
    }, named{};
    if ((error != 0 && (error == EWOULDBLOCK || !mayGoUnlocked)) || ::fstat(fd, &held) != 0 ||
        ::lstat(native.c_str(), &named) != 0 || held.st_dev != named.st_dev ||
        held.st_ino != named.st_ino) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

HeldTempFolder HeldTempFolder::Make(std::string_view prefix, std::string_view fileExtension) {
    const std::string folder = TempFolder();
    for (int attempt = 0; attempt < 100; ++attempt) {
        HeldTempFolder held;
        const std::string path =
            Join(folder, std::string(prefix) + OwnerDigits(::getpid()) + RandomHex(6));
        const std::string native = Native(path);
        if (::mkdir(native.c_str(), 0700) != 0) {
            if (errno == EEXIST) continue;
            throw IoError("create temporary folder", path, errno);
        }
        // Unlocked between the mkdir and the lock: a sweep may have taken it meanwhile, or
        // holds it now and is about to.
        held.m_lock = OpenLockedFolder(native, true);
        if (held.m_lock < 0) continue;
        held.m_folder = path;
        if (fileExtension.empty()) return held;
        const std::string file = path + std::string(fileExtension);
        const int fd = ::open(Native(file).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            // Another program's temporary file has the name: the folder goes, another is made.
            if (errno == EEXIST) continue;
            throw IoError("create temporary file", file, errno);
        }
        ::close(fd);
        held.m_file = file;
        return held;
    }
    throw IoError("create temporary folder", folder, "no unique name found");
}

HeldTempFolder::~HeldTempFolder() { Remove(); }

HeldTempFolder::HeldTempFolder(HeldTempFolder&& other) noexcept
    : m_folder(std::move(other.m_folder)),
      m_file(std::move(other.m_file)),
      m_lock(std::exchange(other.m_lock, -1)) {
    other.m_folder.clear();
    other.m_file.clear();
}

HeldTempFolder& HeldTempFolder::operator=(HeldTempFolder&& other) noexcept {
    if (this != &other) {
        Remove();
        m_folder = std::move(other.m_folder);
        m_file = std::move(other.m_file);
        m_lock = std::exchange(other.m_lock, -1);
        other.m_folder.clear();
        other.m_file.clear();
    }
    return *this;
}

void HeldTempFolder::Remove() {
    if (m_lock >= 0) {
        // The file first, while the folder's name is still taken: no other job can have made
        // a file of that name since.
        if (!m_file.empty()) RemoveFile(m_file);
        struct stat held {
        }, named{};
        if (::fstat(m_lock, &held) == 0 && ::lstat(Native(m_folder).c_str(), &named) == 0 &&
            SameFile(held, named)) {
            RemoveTree(m_folder);
        }
        ::close(m_lock);
    }
    m_lock = -1;
    m_folder.clear();
    m_file.clear();
}

namespace {

constexpr std::size_t kHeldFileDigits = kOwnedDigits + 6;

// The folders that own this process's MakeHeldTempFile files, one for each temporary folder and
// prefix while any of its files is there, and to the process's end where a file is left. A
// forked child shares its parent's and must not remove them.
class ProcessHolders {
public:
    ~ProcessHolders() {
        for (auto& [key, holder] : m_holders) {
            if (holder.pid == ::getpid()) {
                holder.folder.Remove();
            } else {
                holder.folder.Abandon();
            }
        }
    }
    // A new file beside the holder of that folder and prefix, made first where there is none.
    std::string MakeFile(const std::string& folder, std::string_view prefix,
                         std::string_view extension) {
        const std::lock_guard lock(m_mutex);
        Holder& holder = m_holders[folder + '\\' + std::string(prefix)];
        if (holder.folder.Path().empty()) {
            holder.folder = HeldTempFolder::Make(prefix);
            holder.pid = ::getpid();
        }
        const std::string& held = holder.folder.Path();
        std::string file = MakeTempFile(held.substr(held.rfind('\\') + 1), extension);
        holder.files.insert(file);
        return file;
    }
    // Deletes one of the files; the holder goes with its last. False when it is none of them.
    bool RemoveFile(const std::string& path, bool& removed) {
        const std::lock_guard lock(m_mutex);
        for (auto it = m_holders.begin(); it != m_holders.end(); ++it) {
            Holder& holder = it->second;
            if (holder.files.erase(path) == 0) continue;
            removed = ::platform::fs::RemoveFile(path);
            if (holder.files.empty() && holder.pid == ::getpid()) m_holders.erase(it);
            return true;
        }
        return false;
    }

private:
    struct Holder {
        HeldTempFolder folder;
        pid_t pid = 0;
        std::set<std::string> files;
    };
    std::mutex m_mutex;
    std::map<std::string, Holder> m_holders;
};

ProcessHolders& Holders() {
    static ProcessHolders holders;
    return holders;
}

bool IsHeldFileName(std::string_view name, std::string_view prefix, std::string_view extension) {
    return name.size() == prefix.size() + kHeldFileDigits + extension.size() &&
           name.starts_with(prefix) && name.ends_with(extension) &&
           IsHex(name.substr(prefix.size(), kHeldFileDigits));
}

}  // namespace

std::string MakeHeldTempFile(std::string_view prefix, std::string_view extension) {
    return Holders().MakeFile(TempFolder(), prefix, extension);
}

bool RemoveTempFile(std::string_view path) {
    bool removed = false;
    if (Holders().RemoveFile(std::string(path), removed)) return removed;
    return RemoveFile(path);
}

void HeldTempFolder::Abandon() {
    if (m_lock >= 0) ::close(m_lock);
    m_lock = -1;
    m_folder.clear();
    m_file.clear();
}

void RemoveDeadTempFolders(std::string_view prefix, std::string_view fileExtension) {
    const std::string folder = TempFolder();
    const std::vector<FolderEntry> entries = ListFolder(folder);
    for (const FolderEntry& entry : entries) {
        const std::string_view name = entry.name;
        if (!entry.isFolder || name.size() != prefix.size() + kOwnedDigits ||
            !name.starts_with(prefix) || !IsHex(name.substr(prefix.size()))) {
            continue;
        }
        const std::string path = Join(folder, name);
        const std::string native = Native(path);
        struct stat st {};
        if (::lstat(native.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
            continue;
        }
        const int lock = OpenLockedFolder(native, false);
        if (lock < 0) continue;
        if (!fileExtension.empty()) {
            const std::string file = native + std::string(fileExtension);
            struct stat fileStat {};
            if (::lstat(file.c_str(), &fileStat) == 0 && S_ISREG(fileStat.st_mode) &&
                fileStat.st_uid == ::geteuid()) {
                ::unlink(file.c_str());
            }
        }
        RemoveTree(path);
        ::close(lock);
    }
    if (fileExtension.empty()) return;
    // After the dead folders went: a held file whose folder is not there has lost its holder,
    // since the holder is made before any of its files and removed only when its process ends.
    for (const FolderEntry& entry : entries) {
        if (entry.isFolder || !IsHeldFileName(entry.name, prefix, fileExtension)) continue;
        const std::string holder = entry.name.substr(0, prefix.size() + kOwnedDigits);
        const std::string holderNative = Native(Join(folder, holder));
        const std::string native = Native(Join(folder, entry.name));
        struct stat st {};
        if (::lstat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
            continue;
        }
        struct stat holderStat {};
        if (::lstat(holderNative.c_str(), &holderStat) == 0) continue;
        ::unlink(native.c_str());
    }
}

std::string MakeTempFolder(std::string_view prefix) {
    std::string folder = TempFolder();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = Join(folder, std::string(prefix) + RandomHex(6));
        std::string native = Native(path);
        if (::mkdir(native.c_str(), 0700) == 0) return path;
        if (errno != EEXIST) throw IoError("create temporary folder", path, errno);
    }
    throw IoError("create temporary folder", folder, "no unique name found");
}

}  // namespace platform::fs
