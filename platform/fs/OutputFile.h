#pragma once
// Writing the many files of an output folder (a published tour) where the caller must tell a
// full disk from a file in use: these report the errno value instead of throwing, and do not
// flush each file to disk (an output folder is written again as a whole when a run fails).
// Each file is written to a temporary and renamed over the target when complete (see
// PendingFile.h), so a run that fails or is killed leaves every file as it was or whole and new,
// never cut. A link at the target is replaced by a plain file, never written through; a
// replaced file gets the mode a new file gets, and a hard link to the old file keeps its bytes.

#include <cstddef>
#include <string_view>

namespace platform::fs {

// Creates or replaces the file with the bytes. 0 on success, else the errno value;
// a path that cannot exist on this machine gives ENOENT.
int WriteOutputFile(std::string_view path, const void* data, std::size_t size);

// Which side of a copy failed.
enum class CopySide { None, Source, Target };
struct CopyOutcome {
    int errorNumber = 0;  // 0 on success
    CopySide side = CopySide::None;
};

// Copies a regular file (links followed on the source side) over the target. A read-only
// target left by an earlier run is replaced like any other. A target that is the source itself
// (the same device and inode) is left untouched and counts as copied.
CopyOutcome CopyOutputFile(std::string_view source, std::string_view target);

}  // namespace platform::fs
