#include "platform/fs/FileSystem.h"

#include "platform/fs/Path.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::fs {

namespace stdfs = std::filesystem;

IoError::IoError(const std::string& operation, const std::string& path, const std::string& reason)
    : std::runtime_error(operation + ": " + path + ": " + reason),
      m_path(path) {}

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

std::string RandomHex(int digits) {
    static thread_local std::mt19937_64 rng{std::random_device{}() ^
                                            static_cast<std::uint64_t>(::getpid()) << 32};
    static const char* kHex = "0123456789ABCDEF";
    std::string s;
    for (int i = 0; i < digits; ++i) s += kHex[rng() & 15];
    return s;
}

// Opens a regular file for reading; -1 for anything else. A blocking open of a FIFO waits for
// a writer that may never come, and opening a device can act on it, so the path is checked
// before the open, and the open itself does not wait in case something else took the name
// meanwhile; the descriptor is made blocking again once it is known to be a regular file.
int OpenRegularForRead(const std::string& native, struct stat& st) {
    if (native.empty() || ::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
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

std::optional<Bytes> ReadFile(std::string_view path) {
    struct stat st {};
    int fd = OpenRegularForRead(Native(path), st);
    if (fd < 0) return std::nullopt;
    FdCloser closer{fd};
    return ReadUpTo(fd, static_cast<std::uint64_t>(st.st_size),
                    std::numeric_limits<std::size_t>::max());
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

void WriteFileAtomic(std::string_view path, const void* data, std::size_t size) {
    const std::string where(path);
    auto native = ToNative(path);
    if (!native) throw IoError("write", where, "not a path on this machine");
    stdfs::path folder = native->parent_path();
    if (folder.empty()) folder = ".";
    std::string tmpl = (folder / ("." + native->filename().string() + ".XXXXXX")).string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) throw IoError("write", where, std::strerror(errno));
    bool ok = WriteAll(fd, data, size) && ::fsync(fd) == 0;
    int err = errno;
    // Keep the mode an existing file had, else the usual mode for a new file.
    struct stat st {};
    mode_t mode = 0666;
    if (::stat(native->c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    ::fchmod(fd, mode);
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(name.data(), native->c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(name.data());
        throw IoError("write", where, std::strerror(err));
    }
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

bool CreatePrivateFile(std::string_view path, const void* data, std::size_t size) {
    const std::string where(path);
    auto native = ToNative(path);
    if (!native) throw IoError("create", where, "not a path on this machine");
    stdfs::path folder = native->parent_path();
    if (folder.empty()) folder = ".";
    std::string tmpl = (folder / ("." + native->filename().string() + ".XXXXXX")).string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());  // mode 0600 whatever the umask
    if (fd < 0) throw IoError("create", where, std::strerror(errno));
    bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, data, size) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    bool exists = false;
    if (ok && ::link(name.data(), native->c_str()) != 0) {
        ok = false;
        err = errno;
        exists = err == EEXIST;
    }
    ::unlink(name.data());
    if (exists) return false;
    if (!ok) throw IoError("create", where, std::strerror(err));
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool CopyFile(std::string_view source, std::string_view target, Overwrite overwrite) {
    std::string to = Native(target);
    if (to.empty()) return false;
    struct stat st {};
    int in = OpenRegularForRead(Native(source), st);
    if (in < 0) return false;
    FdCloser inCloser{in};
    int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    if (overwrite == Overwrite::No) flags |= O_EXCL;
    int out = ::open(to.c_str(), flags, 0666);
    if (out < 0) return false;
    FdCloser outCloser{out};
    std::uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        if (!WriteAll(out, buffer, static_cast<std::size_t>(n))) return false;
    }
    return ::fsync(out) == 0 || errno == EINVAL;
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

bool CreateFolders(std::string_view path) {
    auto native = ToNative(path);
    if (!native) return false;
    std::error_code ec;
    stdfs::create_directories(*native, ec);
    return stdfs::is_directory(*native, ec);
}

namespace {

bool RemoveTreeNative(const stdfs::path& folder) {
    std::error_code ec;
    // Grant ourselves write and search permission so that read-only folders can be emptied.
    ::chmod(folder.c_str(), 0700);
    bool ok = true;
    for (stdfs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const stdfs::path& entry = it->path();
        struct stat st {};
        if (::lstat(entry.c_str(), &st) != 0) {
            ok = false;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            ok = RemoveTreeNative(entry) && ok;
        } else if (::unlink(entry.c_str()) != 0) {
            ok = false;
        }
    }
    if (ec) ok = false;
    return ::rmdir(folder.c_str()) == 0 && ok;
}

}  // namespace

bool RemoveTree(std::string_view path) {
    auto native = ToNative(path);
    if (!native) return false;
    struct stat st {};
    if (::lstat(native->c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) return false;  // a link to a folder is not a folder to empty
    return RemoveTreeNative(*native);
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
        if (errno != EEXIST) throw IoError("create temporary file", path, std::strerror(errno));
    }
    throw IoError("create temporary file", folder, "no unique name found");
}

std::string MakeTempFolder(std::string_view prefix) {
    std::string folder = TempFolder();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = Join(folder, std::string(prefix) + RandomHex(6));
        std::string native = Native(path);
        if (::mkdir(native.c_str(), 0700) == 0) return path;
        if (errno != EEXIST) throw IoError("create temporary folder", path, std::strerror(errno));
    }
    throw IoError("create temporary folder", folder, "no unique name found");
}

std::string ExecutableFolder() {
    std::error_code ec;
    auto exe = stdfs::read_symlink("/proc/self/exe", ec);
    if (ec) return CurrentFolder();
    return FromNative(exe.parent_path());
}

}  // namespace platform::fs
