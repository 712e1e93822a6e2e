#pragma once
// The one way this program replaces a file on disk: the bytes go to a temporary in the
// target's folder, which takes the target's name only once it is complete, so a write that
// fails or is killed leaves the target as it was.
//
// The temporary is an unnamed file (O_TMPFILE) where the file system makes one: it dies with
// its process, whatever kills it, and gets a name only for the instant between its link and
// the rename over the target. Elsewhere it is a named sibling ".bv-<pid>-XXXXXX". Each open
// first removes such siblings whose writer is gone (never one whose writer still runs), so a
// killed write's leftovers go with the next write into the same folder.
//
// Paths here are native; the callers in platform/fs and platform/zip turn Windows-form paths
// into native ones first.

#include <string>
#include <sys/types.h>

namespace platform::fs {

class PendingFile {
public:
    PendingFile() = default;
    ~PendingFile();  // an uncommitted temporary goes
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Opens a new temporary for reading and writing in the folder of target (a native path),
    // with mode as a new file of that mode gets it (less the process's creation mask). 0, or
    // the errno value.
    int Open(const std::string& target, mode_t mode);
    int Fd() const { return m_fd; }

    // Closes the temporary and gives it the target's name: Replace renames it over whatever
    // has the name (a link there is replaced, never followed); CreateNew refuses with EEXIST
    // when anything, a dangling link too, has it. 0, or the errno value with the temporary
    // gone and the target as it was.
    int Replace();
    int CreateNew();
    // Closes and removes the temporary, leaving the target as it was.
    void Discard();

private:
    int Close();
    int LinkUnder(const std::string& name);

    std::string m_target;
    std::string m_folder;
    std::string m_named;  // the temporary's name, while it has one
    int m_fd = -1;
};

// True when no process has the id any more (a live process of another user counts as there).
bool ProcessIsGone(pid_t pid);

// Removes the named temporaries in the native folder whose writing process is gone.
void RemoveOrphanedTemporaries(const std::string& folder);

// For tests: true makes every temporary a named sibling, as on a file system without unnamed
// files. Inherited by a child process made with fork.
void ForceNamedTemporaries(bool force);

}  // namespace platform::fs
