#include "platform/fs/OutputFile.h"

#include "platform/fs/Path.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include <string>
#include <vector>

namespace platform::fs {
namespace {

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// Opens the target for writing; a link there is unlinked first so the write lands in a new
// plain file, and a read-only file is made writable, as a copy left by an earlier run may be.
int OpenTarget(const std::string& native, Fd& out) {
    struct stat st {};
    if (::lstat(native.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            if (::unlink(native.c_str()) != 0) return errno;
        } else if (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0) {
            ::chmod(native.c_str(), st.st_mode | S_IWUSR);
        }
    }
    out.fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    return out.fd < 0 ? errno : 0;
}

int WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

int CloseChecked(Fd& file) {
    const int fd = file.fd;
    file.fd = -1;
    return ::close(fd) != 0 ? errno : 0;
}

}  // namespace

int WriteOutputFile(std::string_view path, const void* data, std::size_t size) {
    const auto native = ToNative(path);
    if (!native) return ENOENT;
    Fd target;
    if (const int error = OpenTarget(native->string(), target)) return error;
    if (const int error = WriteAll(target.fd, static_cast<const std::uint8_t*>(data), size)) {
        return error;
    }
    return CloseChecked(target);
}

CopyOutcome CopyOutputFile(std::string_view source, std::string_view target) {
    const auto nativeSource = ToNative(source);
    if (!nativeSource) return {ENOENT, CopySide::Source};
    const auto nativeTarget = ToNative(target);
    if (!nativeTarget) return {ENOENT, CopySide::Target};
    Fd in;
    in.fd = ::open(nativeSource->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in.fd < 0) return {errno, CopySide::Source};
    struct stat st {};
    if (::fstat(in.fd, &st) != 0) return {errno, CopySide::Source};
    if (!S_ISREG(st.st_mode)) return {EISDIR, CopySide::Source};
    // A source that already is its target (an author's file inside the output folder) stays as
    // it is: opening it for writing would empty it before a byte was read. A link at the target
    // is not the file itself; it is replaced below like any other.
    struct stat at {};
    if (::lstat(nativeTarget->c_str(), &at) == 0 && !S_ISLNK(at.st_mode) &&
        at.st_dev == st.st_dev && at.st_ino == st.st_ino) {
        return {};
    }
    Fd out;
    if (const int error = OpenTarget(nativeTarget->string(), out)) {
        return {error, CopySide::Target};
    }
    std::vector<std::uint8_t> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(in.fd, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            return {errno, CopySide::Source};
        }
        if (got == 0) break;
        if (const int error = WriteAll(out.fd, buffer.data(), static_cast<std::size_t>(got))) {
            return {error, CopySide::Target};
        }
    }
    if (const int error = CloseChecked(out)) return {error, CopySide::Target};
    return {};
}

}  // namespace platform::fs
