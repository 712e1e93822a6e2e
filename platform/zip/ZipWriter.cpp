/*
 * Builds a zip archive through minizip, whose file calls are replaced by callbacks over one
 * descriptor, so that the bytes go to a pending temporary file or straight to a device or FIFO.
 * Create opens the target and hands the callbacks the Io record as their opaque pointer; the
 * record keeps the descriptor and the first errno, and must live as long as the library's handle.
 * Each Add call opens, fills and closes one entry. Close finishes the archive and only then lets
 * the temporary take the target's name, while Discard, which the destructor runs, gives the
 * temporary up.
 */
#include "platform/zip/ZipWriter.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/PendingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>

namespace platform::zip {

// The archive file's descriptor and the first errno a call on it gave. The archive is written
// to a temporary that takes its name once complete; only a device or FIFO at the name (no
// file to replace) is written in place.
struct ZipWriter::Io {
    fs::PendingFile pending;
    bool inPlace = false;
    int fd = -1;
    int error = 0;
    void Keep(int errorNumber) {
        // The first error is kept because later calls often fail only as a consequence.
        if (error == 0) error = errorNumber;
    }
};

namespace {

using Io = ZipWriter::Io;

Io& IoOf(voidpf opaque) { return *static_cast<Io*>(opaque); }

// The file was opened by Create; the name the library passes is the target's.
voidpf ZCALLBACK OpenArchive(voidpf opaque, const void*, int mode) {
    Io& io = IoOf(opaque);
    if ((mode & ZLIB_FILEFUNC_MODE_CREATE) == 0 || io.fd < 0) return nullptr;
    return &io;
}

uLong ZCALLBACK ReadArchive(voidpf opaque, voidpf, void* buffer, uLong size) {
    Io& io = IoOf(opaque);
    const ssize_t got = ::read(io.fd, buffer, size);
    if (got < 0) {
        io.Keep(errno);
        return 0;
    }
    return static_cast<uLong>(got);
}

uLong ZCALLBACK WriteArchive(voidpf opaque, voidpf, const void* buffer, uLong size) {
    Io& io = IoOf(opaque);
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    uLong done = 0;
    while (done < size) {
        // write may take only part of the buffer, so the rest is offered again; after an error the
        // short count tells the library.
        const ssize_t written = ::write(io.fd, bytes + done, size - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            io.Keep(errno);
            break;
        }
        done += static_cast<uLong>(written);
    }
    return done;
}

ZPOS64_T ZCALLBACK TellArchive(voidpf opaque, voidpf) {
    Io& io = IoOf(opaque);
    const off_t at = ::lseek(io.fd, 0, SEEK_CUR);
    if (at < 0) {
        io.Keep(errno);
        return static_cast<ZPOS64_T>(-1);
    }
    return static_cast<ZPOS64_T>(at);
}

long ZCALLBACK SeekArchive(voidpf opaque, voidpf, ZPOS64_T offset, int origin) {
    Io& io = IoOf(opaque);
    const int whence = origin == ZLIB_FILEFUNC_SEEK_CUR   ? SEEK_CUR
                       : origin == ZLIB_FILEFUNC_SEEK_END ? SEEK_END
                                                          : SEEK_SET;
    if (::lseek(io.fd, static_cast<off_t>(offset), whence) < 0) {
        io.Keep(errno);
        return -1;
    }
    return 0;
}

// A temporary stays open until Close has given it its name (an unnamed one would die with
// its descriptor).
int ZCALLBACK CloseArchive(voidpf opaque, voidpf) {
    Io& io = IoOf(opaque);
    if (!io.inPlace) return 0;
    const int fd = io.fd;
    // Cleared before the close, so that a failed close is not tried again on a number that may
    // belong to another file by then.
    io.fd = -1;
    if (fd >= 0 && ::close(fd) != 0) {
        io.Keep(errno);
        return -1;
    }
    return 0;
}

int ZCALLBACK ArchiveError(voidpf opaque, voidpf) { return IoOf(opaque).error; }

bool IsAscii(const std::string& name) {
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Bit 11 of an entry's flags declares its name to be UTF-8; plain ASCII names go without it.
constexpr uLong kUtf8NameFlag = 1u << 11;

constexpr int kReadFailure = -1000;

std::string EntryName(std::string_view name) {
    std::string entry(name);
    for (char& c : entry) {
        if (c == '\\') c = '/';
    }
    return entry;
}

// One fixed stamp, so the time of writing never shows in the archive. Months count from 0, making
// this 1 January 1980, the first day a zip date can express.
zip_fileinfo FixedTime() {
    zip_fileinfo info{};
    info.tmz_date.tm_year = 1980;
    info.tmz_date.tm_mon = 0;
    info.tmz_date.tm_mday = 1;
    return info;
}

int AddEntry(void* handle, const std::string& name, const void* data, std::size_t size,
             int method) {
    const zip_fileinfo info = FixedTime();
    // Negative window bits ask for deflate data without a zlib header, as zip entries hold it.
    // Method 0 stores the bytes unchanged.
    int result = zipOpenNewFileInZip4_64(handle, name.c_str(), &info, nullptr, 0, nullptr, 0,
                                         nullptr, method, method == 0 ? 0 : Z_DEFAULT_COMPRESSION,
                                         0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr,
                                         0, 0, IsAscii(name) ? 0 : kUtf8NameFlag, 0);
    if (result != ZIP_OK) return result;
    if (size > 0) result = zipWriteInFileInZip(handle, data, static_cast<unsigned>(size));
    // An opened entry is closed even after a failed write, and the earlier error wins.
    const int closed = zipCloseFileInZip(handle);
    return result != ZIP_OK ? result : closed;
}

}  // namespace

std::unique_ptr<ZipWriter> ZipWriter::Create(std::string_view path, int* errorNumber) {
    const auto fail = [errorNumber](int error) -> std::unique_ptr<ZipWriter> {
        if (errorNumber != nullptr) *errorNumber = error;
        return nullptr;
    };
    const auto native = fs::ToNative(path);
    if (!native) return fail(ENOENT);
    // A link at the archive's name is replaced, never written through.
    auto io = std::make_unique<Io>();
    struct stat st {};
    io->inPlace =
        ::lstat(native->c_str(), &st) == 0 && (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode));
    if (io->inPlace) {
        io->fd = ::open(native->c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (io->fd < 0) return fail(errno);
    } else {
        if (const std::error_code error = io->pending.Open(native->string(), 0644)) {
            return fail(error.value());
        }
        io->fd = io->pending.Fd();
    }
    zlib_filefunc64_def functions{};
    functions.zopen64_file = OpenArchive;
    functions.zread_file = ReadArchive;
    functions.zwrite_file = WriteArchive;
    functions.ztell64_file = TellArchive;
    functions.zseek64_file = SeekArchive;
    functions.zclose_file = CloseArchive;
    functions.zerror_file = ArchiveError;
    // The callbacks keep this raw address; moving the unique_ptr into the writer below leaves the
    // object where it is.
    functions.opaque = io.get();
    void* handle = zipOpen2_64(native->c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
    if (handle == nullptr) {
        if (io->inPlace) ::close(io->fd);
        return fail(io->error != 0 ? io->error : EIO);
    }
    return std::unique_ptr<ZipWriter>(new ZipWriter(handle, std::move(io)));
}

ZipWriter::ZipWriter(void* handle, std::unique_ptr<Io> io)
    : m_handle(handle),
      m_io(std::move(io)) {}

// A caller that leaves without Close, early and without an error, has not written the whole
// archive: it never takes the name of an earlier whole one.
ZipWriter::~ZipWriter() { Discard(); }

int ZipWriter::ErrorNumber() const { return m_io ? m_io->error : 0; }

int ZipWriter::AddFolder(std::string_view name) {
    if (m_handle == nullptr) return ZIP_PARAMERROR;
    std::string entry = EntryName(name);
    // The trailing slash is what marks an entry as a folder: docs becomes docs/, and docs/ stays.
    if (entry.empty() || entry.back() != '/') entry += '/';
    return AddEntry(m_handle, entry, nullptr, 0, 0);
}

int ZipWriter::AddFile(std::string_view name, std::string_view filePath) {
    if (m_handle == nullptr) return ZIP_PARAMERROR;
    // Read in full before the entry is opened, so an unreadable file leaves no half-made entry
    // behind.
    const auto bytes = fs::ReadFile(filePath);
    if (!bytes) return kReadFailure;
    return AddEntry(m_handle, EntryName(name), bytes->data(), bytes->size(), Z_DEFLATED);
}

int ZipWriter::AddBytes(std::string_view name, const void* data, std::size_t size) {
    if (m_handle == nullptr) return ZIP_PARAMERROR;
    return AddEntry(m_handle, EntryName(name), data, size, Z_DEFLATED);
}

int ZipWriter::Close() {
    if (m_handle == nullptr) return 0;
    int result = zipClose(m_handle, nullptr);
    // The handle is gone whatever zipClose returned, so a further Close does nothing and returns
    // 0, and the Add methods refuse.
    m_handle = nullptr;
    if (m_io->inPlace) return result;
    m_io->fd = -1;
    // A kept errno counts as failure even if the library reports success; the temporary is then
    // discarded and never takes the archive's name.
    if (result != ZIP_OK || m_io->error != 0) {
        m_io->pending.Discard();
        return result != ZIP_OK ? result : ZIP_ERRNO;
    }
    if (const std::error_code error = m_io->pending.Replace()) {
        m_io->Keep(error.value());
        result = ZIP_ERRNO;
    }
    return result;
}

void ZipWriter::Discard() {
    // The library's handle has to be released while the descriptor still works, since zipClose
    // writes the archive's directory through the callbacks. For a temporary those bytes are then
    // thrown away.
    if (m_handle != nullptr) zipClose(m_handle, nullptr);
    m_handle = nullptr;
    if (m_io->inPlace) return;
    m_io->fd = -1;
    m_io->pending.Discard();
}

}  // namespace platform::zip
