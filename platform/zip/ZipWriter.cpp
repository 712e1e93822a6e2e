#include "platform/zip/ZipWriter.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <string>

namespace platform::zip {
namespace {

constexpr int kReadFailure = -1000;

std::string EntryName(std::string_view name) {
    std::string entry(name);
    for (char& c : entry) {
        if (c == '\\') c = '/';
    }
    return entry;
}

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
    int result = zipOpenNewFileInZip(handle, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                     method, method == 0 ? 0 : Z_DEFAULT_COMPRESSION);
    if (result != ZIP_OK) return result;
    if (size > 0) result = zipWriteInFileInZip(handle, data, static_cast<unsigned>(size));
    const int closed = zipCloseFileInZip(handle);
    return result != ZIP_OK ? result : closed;
}

}  // namespace

std::unique_ptr<ZipWriter> ZipWriter::Create(std::string_view path) {
    const auto native = fs::ToNative(path);
    if (!native) return nullptr;
    // A link at the archive's name is replaced, never written through.
    struct stat st {};
    if (::lstat(native->c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::unlink(native->c_str()) != 0) {
        return nullptr;
    }
    void* handle = zipOpen64(native->c_str(), APPEND_STATUS_CREATE);
    if (handle == nullptr) return nullptr;
    return std::unique_ptr<ZipWriter>(new ZipWriter(handle));
}

ZipWriter::ZipWriter(void* handle) : m_handle(handle) {}

ZipWriter::~ZipWriter() { Close(); }

int ZipWriter::AddFolder(std::string_view name) {
    if (m_handle == nullptr) return ZIP_PARAMERROR;
    std::string entry = EntryName(name);
    if (entry.empty() || entry.back() != '/') entry += '/';
    return AddEntry(m_handle, entry, nullptr, 0, 0);
}

int ZipWriter::AddFile(std::string_view name, std::string_view filePath) {
    if (m_handle == nullptr) return ZIP_PARAMERROR;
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
    const int result = zipClose(m_handle, nullptr);
    m_handle = nullptr;
    return result;
}

}  // namespace platform::zip
