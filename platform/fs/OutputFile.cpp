#include "platform/fs/OutputFile.h"

#include "platform/fs/Path.h"
#include "platform/fs/PendingFile.h"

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

// A new temporary for the target, with the mode a new output file gets.
int OpenTarget(const std::string& native, PendingFile& out) {
    return out.Open(native, 0644).value();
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

}  // namespace

int WriteOutputFile(std::string_view path, const void* data, std::size_t size) {
    const auto native = ToNative(path);
    if (!native) return ENOENT;
    PendingFile target;
    if (const int error = OpenTarget(native->string(), target)) return error;
    if (const int error = WriteAll(target.Fd(), static_cast<const std::uint8_t*>(data), size)) {
        return error;
    }
    return target.Replace().value();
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
    PendingFile out;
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
        if (const int error = WriteAll(out.Fd(), buffer.data(), static_cast<std::size_t>(got))) {
            return {error, CopySide::Target};
        }
    }
    if (const int error = out.Replace().value()) return {error, CopySide::Target};
    return {};
}

void OutputSweeps::Before(std::string_view target) {
    const auto native = ToNative(target);
    if (!native) return;
    std::string folder = native->parent_path().string();
    if (folder.empty()) folder = ".";
    if (m_swept.insert(folder).second) RemoveOrphanedTemporaries(folder);
}

}  // namespace platform::fs
