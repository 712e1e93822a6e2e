#pragma once
// Writing the many files of an output folder (a published tour) where the caller must tell a
// full disk from a file in use: these report the errno value instead of throwing, and do not
// flush each file to disk (an output folder is written again as a whole when a run fails).
// Each file is written to a temporary and renamed over the target when complete (see
// PendingFile.h), so a run that fails or is killed leaves every file as it was or whole and new,
// never cut. A link at the target is replaced by a plain file, never written through; a
// replaced file gets the mode a new file gets, and a hard link to the old file keeps its bytes.
// These writers do not sweep the folder of what killed writers left (PendingFile.h): the job
// does, once per folder, through its OutputSweeps.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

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

// The folders one job has swept of killed writers' temporaries: each the first time the job
// writes into it, so that a job reads each folder once however many files it puts there. One
// thread at a time.
class OutputSweeps {
public:
    // Sweeps the folder of the file about to be written (a Windows-form path) unless this
    // job already has.
    void Before(std::string_view target);
    // A new job: every folder is swept again.
    void Clear() { m_swept.clear(); }

private:
    std::unordered_set<std::string> m_swept;  // native folders
};

}  // namespace platform::fs
