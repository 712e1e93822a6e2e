#pragma once
// Writing a standard ZIP archive with deflate-compressed entries. Entry names are given in
// Windows form and stored with "/" between folders; a folder entry ends with "/". Every entry
// carries the same fixed time (1980-01-01 00:00), so an archive of the same files is the same
// bytes on every run.

#include <cstddef>
#include <memory>
#include <string_view>

namespace platform::zip {

class ZipWriter {
public:
    // Creates or replaces the archive file; null when it cannot be created.
    static std::unique_ptr<ZipWriter> Create(std::string_view path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Each returns 0 on success and a non-zero result otherwise (the file cannot be read, the
    // archive cannot be written). A folder entry's name gets its trailing "/" here.
    int AddFolder(std::string_view name);
    int AddFile(std::string_view name, std::string_view filePath);
    int AddBytes(std::string_view name, const void* data, std::size_t size);
    // Writes the central directory and closes the file; 0 on success. Later calls do nothing.
    int Close();

private:
    explicit ZipWriter(void* handle);
    void* m_handle;
};

}  // namespace platform::zip
