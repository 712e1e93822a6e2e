#pragma once
// File and folder operations on Windows-form paths (see Path.h). A path that cannot exist on
// this machine behaves as a file or folder that is not there.

#include "platform/Error.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform::fs {

// A file-system operation that failed; what() names the operation, the path and the reason.
// Path() is the path; Code() is the errno value when the system gave one.
class IoError : public platform::Error {
public:
    IoError(const std::string& operation, const std::string& path, const std::string& reason);
    // The reason is the system's text for the errno value.
    IoError(const std::string& operation, const std::string& path, int errorNumber);
};

using Bytes = std::vector<std::uint8_t>;

// True for an existing regular file (links followed) that this process may read.
bool FileExists(std::string_view path);
// True for an existing folder. A path ending with a backslash is not found.
bool FolderExists(std::string_view path);
// Size in bytes of a readable regular file, nullopt when it cannot be opened.
std::optional<std::uint64_t> FileSize(std::string_view path);

// What tells one version of a regular file (links followed) from another, read in one look:
// its size and last modification time. Nullopt for anything else, or what cannot be examined.
struct FileVersion {
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;  // since the epoch
};
std::optional<FileVersion> RegularFileVersion(std::string_view path);

// Every reader here takes regular files only (links followed). A FIFO, device or socket is
// refused as a file that cannot be opened, without waiting for a writer to come.

// The whole file; nullopt when it cannot be opened or read completely.
std::optional<Bytes> ReadFile(std::string_view path);
// Same, with the bytes as a string.
std::optional<std::string> ReadTextFile(std::string_view path);
// The whole file handed to take in order, a piece at a time (each piece valid during the call),
// so that reading a large file needs no copy of it in memory. No error when it was read to its
// end; otherwise the failing call's error, maybe after some pieces went out: the system's (ENOENT
// for a path that cannot exist here, EISDIR for a folder), or NotRegularFileError(). What take
// throws passes on.
std::error_code ReadFileInPieces(std::string_view path,
                                 const std::function<void(std::string_view)>& take);
// What a reader answers for something that is neither a regular file nor a folder (a FIFO, a
// device, a socket): "not a regular file", of this layer's own category.
std::error_code NotRegularFileError();
// At most limit bytes from the start of the file, fewer when it is shorter; the rest is never
// read. Nullopt when it cannot be opened or read.
std::optional<Bytes> ReadFileHead(std::string_view path, std::size_t limit);

// Replaces the file atomically: writes a temporary in the same folder (see PendingFile.h: one
// that a killed writer leaves only for the next sweep, which this write makes first, to take
// away; private to this user until complete), flushes it to disk and renames it over the target (a
// link there is replaced, never followed), so a failure leaves the previous file as it was. A file
// there that this process may not write (a read-only one) is refused with EACCES, as writing it in
// place would be. The new file keeps the old one's owner and group where this process may give
// them, and its mode; a new file gets the usual mode. Throws IoError.
void WriteFileAtomic(std::string_view path, const void* data, std::size_t size);
inline void WriteFileAtomic(std::string_view path, std::string_view text) {
    WriteFileAtomic(path, text.data(), text.size());
}
// What WriteFileAtomic would refuse before writing a byte, so that a caller can refuse first
// and change nothing: EACCES for a file there that this process may not write, or a folder it
// may not write into; ENOENT for a path that cannot exist here or a folder that is not there.
// 0 otherwise (a full disk shows only when written).
int CheckReplaceable(std::string_view path);
// Where WriteFileAtomicInPieces puts the bytes: each piece goes to the file as it comes, so a
// writer hands over large pieces. Throws IoError when the file cannot take them.
using ByteSink = std::function<void(std::string_view)>;
// WriteFileAtomic with bytes that write hands to the sink piece by piece, so that a large file
// never stands in memory whole. When write throws, the temporary goes, the target stays as it
// was and the exception passes on.
void WriteFileAtomicInPieces(std::string_view path,
                             const std::function<void(const ByteSink&)>& write);

// Creates a new file that only its owner may read or write (mode 0600) holding the data,
// complete or not at all: the data go to a private temporary first, which is then linked under
// the name. Returns false, changing nothing, when something already has that name (so two
// processes racing to create it agree on the first one's content). Throws IoError otherwise.
bool CreatePrivateFile(std::string_view path, const void* data, std::size_t size);

// Copies a regular file; false when the source cannot be read or the target written.
// With Overwrite::No an existing target (a dangling link too) is left alone and false is
// returned. The copy is made in a temporary sibling and renamed into place: a link at the
// target is replaced, never written through, and a failed copy leaves nothing behind. A
// target this process may not write is refused and kept, and a replaced one passes on its
// owner, group and mode, as with WriteFileAtomic. It leaves the folder's sweep to its caller,
// which may copy many files into one folder (SweepTemporaries).
enum class Overwrite { No, Yes };
bool CopyFile(std::string_view source, std::string_view target, Overwrite overwrite);
// Removes from the folder the temporaries of writers that were killed (PendingFile.h).
// WriteFileAtomic and CreatePrivateFile do it before they write; a caller that puts many files
// into one folder does it once first.
void SweepTemporaries(std::string_view folder);

// Deletes a file (or a link, never what it points to); false when nothing was deleted.
bool RemoveFile(std::string_view path);
// Creates one folder; true when it exists afterwards.
bool CreateFolder(std::string_view path);
// Creates one folder that was not there; false when anything (a folder, a file, a link) already
// has the name or the folder cannot be made. True means this call made it, so the caller owns
// what it puts inside.
bool CreateNewFolder(std::string_view path);
// Creates a folder and every missing parent; true when it exists afterwards.
bool CreateFolders(std::string_view path);
// Deletes a folder with all its content. Links inside are removed, never followed, even when
// one takes a folder's place during the walk (each folder is opened relative to its parent
// without following a link); write permission is granted on the way down so read-only
// entries go too. A link to a folder is not a folder: false, nothing deleted. False when
// something could not be deleted.
bool RemoveTree(std::string_view path);
// Renames within one file system; false on failure.
bool Rename(std::string_view from, std::string_view to);

struct FolderEntry {
    std::string name;
    bool isFolder = false;
};
// Entries of a folder, sorted by name, without "." and ".."; empty when it cannot be read.
std::vector<FolderEntry> ListFolder(std::string_view path);
// The same, but nullopt when the folder cannot be read, so that a walk can tell an unreadable
// folder from an empty one.
std::optional<std::vector<FolderEntry>> ReadFolder(std::string_view path);

// The folder holding the running executable, in Windows form.
std::string ExecutableFolder();

}  // namespace platform::fs
