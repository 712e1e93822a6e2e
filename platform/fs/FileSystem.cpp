#include "platform/fs/FileSystem.h"

#include "platform/fs/Path.h"
#include "platform/fs/PendingFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform::fs {

namespace stdfs = std::filesystem;

IoError::IoError(const std::string& operation, const std::string& path, const std::string& reason)
    : platform::Error(operation + ": " + path + ": " + reason, path) {}

IoError::IoError(const std::string& operation, const std::string& path, int errorNumber)
    : platform::Error(operation + ": " + path + ": " + std::strerror(errorNumber), path,
                      errorNumber) {}

namespace {

struct FdCloser {
    int fd;
    ~FdCloser() {
        if (fd >= 0) ::close(fd);
    }
};

std::string Native(std::string_view path) {
    auto native = ToNative(path);
    return native ? native->string() : std::string();
}

bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool CopyContent(int in, int out) {
    std::uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        if (!WriteAll(out, buffer, static_cast<std::size_t>(n))) return false;
    }
}

// Opens a regular file for reading; -1 for anything else. A blocking open of a FIFO waits for
// a writer that may never come, and opening a device can act on it, so the path is checked
// before the open, and the open itself does not wait in case something else took the name
// meanwhile; the descriptor is made blocking again once it is known to be a regular file.
std::error_code SystemError(int errorNumber) {
    return std::error_code(errorNumber, std::system_category());
}

std::error_code KindError(mode_t mode) {
    return S_ISDIR(mode) ? SystemError(EISDIR) : NotRegularFileError();
}

// The open descriptor, or -1 with why in error.
int OpenRegularForRead(const std::string& native, struct stat& st, std::error_code& error) {
    if (native.empty()) {
        error = SystemError(ENOENT);
        return -1;
    }
    if (::stat(native.c_str(), &st) != 0) {
        error = SystemError(errno);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        error = KindError(st.st_mode);
        return -1;
    }
    int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        error = SystemError(errno);
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fstat(fd, &st) != 0) {
        error = SystemError(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = KindError(st.st_mode);
    } else if (::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = SystemError(errno);
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

int OpenRegularForRead(const std::string& native, struct stat& st) {
    std::error_code error;
    return OpenRegularForRead(native, st, error);
}

// Up to limit bytes from an open file; nullopt on a read error.
std::optional<Bytes> ReadUpTo(int fd, std::uint64_t sizeHint, std::size_t limit) {
    Bytes bytes;
    bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(sizeHint, limit)));
    std::uint8_t buffer[65536];
    while (bytes.size() < limit) {
        const std::size_t want = std::min(sizeof buffer, limit - bytes.size());
        ssize_t n = ::read(fd, buffer, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

stdfs::path FolderOf(const stdfs::path& native) {
    stdfs::path folder = native.parent_path();
    return folder.empty() ? stdfs::path(".") : folder;
}

// EACCES when a file is at native that this process may not write: replacing it by renaming
// a new file over it would go round its read-only mode, which a desktop honours. 0 otherwise
// (no file, or a link, which is replaced and never followed).
int RefuseUnwritable(const std::string& native) {
    struct stat st {};
    if (::lstat(native.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return 0;
    if (::faccessat(AT_FDCWD, native.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES)
        return EACCES;
    return 0;
}

// Gives the new file at fd the owner and group of the file it replaces at native where this
// process may set them (each alone, as a user may give a file a group of his but not another
// owner), and has it take that file's mode just before the rename; a new file, or one
// replacing a link, keeps the mode a new file gets.
void TakeOverOwnerAndMode(PendingFile& file, const std::string& native) {
    struct stat st {};
    if (::lstat(native.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
        // Not every owner or group can be given: the file is then the writer's, as a new one is.
        if (::fchown(file.Fd(), st.st_uid, static_cast<gid_t>(-1)) != 0) errno = 0;
        if (::fchown(file.Fd(), static_cast<uid_t>(-1), st.st_gid) != 0) errno = 0;
        // Set after the owner, as the rename's last step: a change of owner clears the
        // set-user and set-group bits, and the temporary stays private until then.
        file.SetFinalMode(st.st_mode & 07777);
    }
}

void SyncFolder(const stdfs::path& folder) {
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

}  // namespace

bool FileExists(std::string_view path) {
    std::string native = Native(path);
    if (native.empty()) return false;
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return ::access(native.c_str(), R_OK) == 0;
}

bool FolderExists(std::string_view path) {
    if (path.empty() || path.back() == '\\' || path.back() == '/') {
        // "\" alone is the root, which exists; any other trailing separator is not found.
        if (path != "\\") return false;
    }
    std::string native = Native(path);
    if (native.empty()) return false;
    struct stat st {};
    return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::uint64_t> FileSize(std::string_view path) {
    struct stat st {};
    int fd = OpenRegularForRead(Native(path), st);
    if (fd < 0) return std::nullopt;
    FdCloser closer{fd};
    return static_cast<std::uint64_t>(st.st_size);
}

std::optional<FileVersion> RegularFileVersion(std::string_view path) {
    const std::string native = Native(path);
    struct stat st {};
    if (native.empty() || ::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    return FileVersion{
        static_cast<std::uint64_t>(st.st_size),
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

std::optional<Bytes> ReadFile(std::string_view path) {
    struct stat st {};
    int fd = OpenRegularForRead(Native(path), st);
    if (fd < 0) return std::nullopt;
    FdCloser closer{fd};
    return ReadUpTo(fd, static_cast<std::uint64_t>(st.st_size),
                    std::numeric_limits<std::size_t>::max());
}

std::error_code ReadFileInPieces(std::string_view path,
                                 const std::function<void(std::string_view)>& take) {
    struct stat st {};
    std::error_code error;
    int fd = OpenRegularForRead(Native(path), st, error);
    if (fd < 0) return error;
    FdCloser closer{fd};
    // Large enough that a parser fed with the pieces spends its time parsing, not being called.
    std::vector<char> buffer(std::size_t{256} << 10);
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return SystemError(errno);
        }
        if (n == 0) return {};
        take(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    }
}

namespace {

class FileKindCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "platform.fs"; }
    std::string message(int) const override { return "not a regular file"; }
};

}  // namespace

std::error_code NotRegularFileError() {
    static const FileKindCategory category;
    return std::error_code(1, category);
}

std::optional<Bytes> ReadFileHead(std::string_view path, std::size_t limit) {
    struct stat st {};
    int fd = OpenRegularForRead(Native(path), st);
    if (fd < 0) return std::nullopt;
    FdCloser closer{fd};
    return ReadUpTo(fd, static_cast<std::uint64_t>(st.st_size), limit);
}

std::optional<std::string> ReadTextFile(std::string_view path) {
    auto bytes = ReadFile(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

int CheckReplaceable(std::string_view path) {
    auto native = ToNative(path);
    if (!native) return ENOENT;
    if (const int refused = RefuseUnwritable(native->string())) return refused;
    const stdfs::path folder = FolderOf(*native);
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return errno;
    if (!S_ISDIR(st.st_mode)) return ENOTDIR;
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return errno;
    return 0;
}

void WriteFileAtomic(std::string_view path, const void* data, std::size_t size) {
    WriteFileAtomicInPieces(path, [&](const ByteSink& sink) {
        sink(std::string_view(static_cast<const char*>(data), size));
    });
}

void WriteFileAtomicInPieces(std::string_view path,
                             const std::function<void(const ByteSink&)>& write) {
    const std::string where(path);
    auto native = ToNative(path);
    if (!native) throw IoError("write", where, "not a path on this machine");
    if (const int refused = RefuseUnwritable(native->string()))
        throw IoError("write", where, refused);
    // A save writes one file into its folder: it takes away what killed writers left there.
    RemoveOrphanedTemporaries(FolderOf(*native).string());
    PendingFile file;
    if (const std::error_code error = file.Open(native->string(), 0666)) {
        throw IoError("write", where, error.value());
    }
    const ByteSink sink = [&](std::string_view piece) {
        if (!WriteAll(file.Fd(), piece.data(), piece.size())) throw IoError("write", where, errno);
    };
    write(sink);  // what it throws leaves the temporary to go with file
    if (::fsync(file.Fd()) != 0) throw IoError("write", where, errno);
    TakeOverOwnerAndMode(file, native->string());
    if (const std::error_code error = file.Replace()) throw IoError("write", where, error.value());
    SyncFolder(FolderOf(*native));
}

bool CreatePrivateFile(std::string_view path, const void* data, std::size_t size) {
    const std::string where(path);
    auto native = ToNative(path);
    if (!native) throw IoError("create", where, "not a path on this machine");
    RemoveOrphanedTemporaries(FolderOf(*native).string());
    PendingFile file;
    if (const std::error_code error = file.Open(native->string(), 0600)) {
        throw IoError("create", where, error.value());
    }
    // 0600 whatever the creation mask.
    file.SetFinalMode(0600);
    if (!WriteAll(file.Fd(), data, size) || ::fsync(file.Fd()) != 0) {
        throw IoError("create", where, errno);
    }
    const std::error_code error = file.CreateNew();
    if (error == std::errc::file_exists) return false;
    if (error) throw IoError("create", where, error.value());
    SyncFolder(FolderOf(*native));
    return true;
}

bool CopyFile(std::string_view source, std::string_view target, Overwrite overwrite) {
    struct stat st {};
    int in = OpenRegularForRead(Native(source), st);
    if (in < 0) return false;
    FdCloser inCloser{in};
    auto native = ToNative(target);
    if (!native) return false;
    const std::string to = native->string();
    // Refused early to spare the copy; CreateNew decides for real.
    struct stat existing {};
    if (overwrite == Overwrite::No && ::lstat(to.c_str(), &existing) == 0) return false;
    if (RefuseUnwritable(to) != 0) return false;

    PendingFile file;
    if (file.Open(to, 0666)) return false;
    const bool copied = CopyContent(in, file.Fd()) && (::fsync(file.Fd()) == 0 || errno == EINVAL);
    if (!copied) return false;
    TakeOverOwnerAndMode(file, to);
    if (overwrite == Overwrite::Yes ? file.Replace() : file.CreateNew()) return false;
    SyncFolder(FolderOf(*native));
    return true;
}

void SweepTemporaries(std::string_view folder) {
    const auto native = ToNative(folder);
    if (native) RemoveOrphanedTemporaries(native->string());
}

bool RemoveFile(std::string_view path) {
    std::string native = Native(path);
    if (native.empty()) return false;
    struct stat st {};
    if (::lstat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(native.c_str()) == 0;
}

bool CreateFolder(std::string_view path) {
    std::string native = Native(path);
    if (native.empty()) return false;
    if (::mkdir(native.c_str(), 0777) == 0) return true;
    return FolderExists(path);
}

bool CreateNewFolder(std::string_view path) {
    std::string native = Native(path);
    return !native.empty() && ::mkdir(native.c_str(), 0777) == 0;
}

bool CreateFolders(std::string_view path) {
    auto native = ToNative(path);
    if (!native) return false;
    std::error_code ec;
    stdfs::create_directories(*native, ec);
    return stdfs::is_directory(*native, ec);
}

namespace {

bool RemoveFolderAt(int parentFd, const char* name);

// Opens a folder of a tree being deleted by its name in the parent, never through a link
// that stands there, and grants read, write and search permission on it so that it can be
// listed and emptied. -1 with errno set when it cannot be opened (ELOOP or ENOTDIR: a link or
// file has the name).
int OpenFolderAt(int parentFd, const char* name) {
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(parentFd, name, kFlags);
    if (fd < 0 && errno == EACCES) {
        // Unreadable: grant permission through the name; AT_SYMLINK_NOFOLLOW refuses a link.
        ::fchmodat(parentFd, name, 0700, AT_SYMLINK_NOFOLLOW);
        fd = ::openat(parentFd, name, kFlags);
    }
    if (fd >= 0) ::fchmod(fd, 0700);
    return fd;
}

struct Entry {
    std::string name;
    bool isFolder = false;
};

// The entries of an open folder. They are all read before any is deleted, since a folder
// changed while it is read may skip names.
std::optional<std::vector<Entry>> ReadEntries(int folderFd) {
    int listFd = ::dup(folderFd);
    if (listFd < 0) return std::nullopt;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(listFd), &::closedir);
    if (!dir) {
        ::close(listFd);
        return std::nullopt;
    }
    std::vector<Entry> entries;
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(dir.get());
        if (!e) break;
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        bool isFolder = e->d_type == DT_DIR;
        if (e->d_type == DT_UNKNOWN) {
            struct stat st {};
            isFolder = ::fstatat(folderFd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                       S_ISDIR(st.st_mode);
        }
        entries.push_back({e->d_name, isFolder});
    }
    if (errno != 0) return std::nullopt;
    return entries;
}

bool EmptyFolder(int folderFd) {
    auto entries = ReadEntries(folderFd);
    if (!entries) return false;
    bool ok = true;
    for (const Entry& entry : *entries) {
        if (entry.isFolder) {
            ok = RemoveFolderAt(folderFd, entry.name.c_str()) && ok;
        } else {
            ok = ::unlinkat(folderFd, entry.name.c_str(), 0) == 0 && ok;
        }
    }
    return ok;
}

bool RemoveFolderAt(int parentFd, const char* name) {
    int fd = OpenFolderAt(parentFd, name);
    if (fd < 0) {
        // Something took the folder's name after it was listed: delete that name alone.
        if (errno == ELOOP || errno == ENOTDIR) return ::unlinkat(parentFd, name, 0) == 0;
        return false;
    }
    bool ok = true;
    {
        FdCloser closer{fd};
        ok = EmptyFolder(fd);
    }
    return ::unlinkat(parentFd, name, AT_REMOVEDIR) == 0 && ok;
}

}  // namespace

bool RemoveTree(std::string_view path) {
    auto native = ToNative(path);
    if (!native) return false;
    struct stat st {};
    if (::lstat(native->c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) return false;  // a link to a folder is not a folder to empty
    int fd = OpenFolderAt(AT_FDCWD, native->c_str());
    if (fd < 0) return false;
    bool ok = true;
    {
        FdCloser closer{fd};
        ok = EmptyFolder(fd);
    }
    return ::rmdir(native->c_str()) == 0 && ok;
}

bool Rename(std::string_view from, std::string_view to) {
    std::string a = Native(from);
    std::string b = Native(to);
    if (a.empty() || b.empty()) return false;
    return ::rename(a.c_str(), b.c_str()) == 0;
}

std::vector<FolderEntry> ListFolder(std::string_view path) {
    std::vector<FolderEntry> entries;
    auto native = ToNative(path);
    if (!native) return entries;
    std::error_code ec;
    for (stdfs::directory_iterator it(*native, ec), end; !ec && it != end; it.increment(ec)) {
        FolderEntry e;
        e.name = it->path().filename().string();
        e.isFolder = it->is_directory(ec) && !it->is_symlink(ec);
        entries.push_back(std::move(e));
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

std::optional<std::vector<FolderEntry>> ReadFolder(std::string_view path) {
    auto native = ToNative(path);
    if (!native) return std::nullopt;
    std::vector<FolderEntry> entries;
    std::error_code ec;
    stdfs::directory_iterator it(*native, ec);
    for (const stdfs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        FolderEntry e;
        e.name = it->path().filename().string();
        std::error_code statError;
        e.isFolder = it->is_directory(statError) && !it->is_symlink(statError);
        entries.push_back(std::move(e));
    }
    if (ec) return std::nullopt;
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

std::string ExecutableFolder() {
    std::error_code ec;
    auto exe = stdfs::read_symlink("/proc/self/exe", ec);
    if (ec) return CurrentFolder();
    return FromNative(exe.parent_path());
}

}  // namespace platform::fs
