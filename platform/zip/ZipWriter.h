#pragma once
// Writing a standard ZIP archive with deflate-compressed entries. Entry names are given in
// Windows form and stored with "/" between folders; a folder entry ends with "/"; a name with
// bytes outside ASCII (UTF-8) carries the UTF-8 flag (general-purpose bit 11), so unzip tools
// read it as UTF-8. Every entry carries the same fixed time (1980-01-01 00:00), so an archive
// of the same files is the same bytes on every run. The archive is written through POSIX calls
// of our own, so a failed write keeps its errno (a full disk tells itself apart).

#include <cstddef>
#include <memory>
#include <string_view>

namespace platform::zip {

class ZipWriter {
public:
    // Starts an archive that will create or replace the file (a link there is replaced, never
    // written through);
    // null when it cannot be created, with the errno value in *errorNumber when given.
    static std::unique_ptr<ZipWriter> Create(std::string_view path, int* errorNumber = nullptr);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Each returns 0 on success and a non-zero result otherwise (the file cannot be read, the
    // archive cannot be written). A folder entry's name gets its trailing "/" here.
    int AddFolder(std::string_view name);
    int AddFile(std::string_view name, std::string_view filePath);
    int AddBytes(std::string_view name, const void* data, std::size_t size);
    // Writes the central directory and gives the complete archive its name, replacing what
    // had it; 0 on success. Until then the file at the name is as it was, and stays so when
    // a write failed. Later calls do nothing. Only this call commits: a writer destroyed
    // before it discards the archive.
    int Close();
    // Drops the archive: the file at the name stays as it was. Later calls do nothing. The
    // destructor discards likewise.
    void Discard();
    // The errno value of the first write, seek or close of the archive file that failed; 0 when
    // none did (a failure to read a file being added is no error of the archive).
    int ErrorNumber() const;

    struct Io;

private:
    ZipWriter(void* handle, std::unique_ptr<Io> io);
    void* m_handle;
    std::unique_ptr<Io> m_io;
};

}  // namespace platform::zip
