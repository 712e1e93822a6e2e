#pragma once
// The one way this program replaces a file on disk: the bytes go to a temporary in the
// target's folder, which takes the target's name only once it is complete, so a write that
// fails or is killed leaves the target as it was.
//
// The temporary is an unnamed file (O_TMPFILE) where the file system makes one: it dies with
// its process, whatever kills it, and gets a name only for the instant between its link and
// the rename over the target. Elsewhere it is a named sibling ".bv-<pid>-<8 of [0-9a-z]>",
// created 0600 so that no one else may open it while it is written, and given its final mode
// just before the rename.
//
// Its writer holds a lock on it (flock) from before it has a name a sweep matches until after
// the rename, and a sweep unlinks a temporary only while it holds that lock itself. So a
// writer's temporary is never taken from under it, whatever pid namespace either runs in, and
// a killed writer's goes with the next sweep, whatever process now has its pid. Writers do not
// sweep: whoever writes into a folder sweeps it once (RemoveOrphanedTemporaries), a single
// file's save before it writes, a publish job the first time it writes into each folder.
//
// Paths here are native; the callers in platform/fs and platform/zip turn Windows-form paths
// into native ones first.

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <system_error>

namespace platform::fs {

class PendingFile {
public:
    PendingFile() = default;
    ~PendingFile();  // an uncommitted temporary goes
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Opens a new temporary for reading and writing in the folder of target (a native path).
    // The file gets mode as a new file of that mode gets it (less the process's creation mask)
    // unless SetFinalMode gives another. No error, or the failing call's (system category).
    std::error_code Open(const std::string& target, mode_t mode);
    int Fd() const { return m_fd; }
    // The mode the file takes just before it gets the target's name (the mode of the file it
    // replaces), in place of a new file's.
    void SetFinalMode(mode_t mode) { m_finalMode = mode; }

    // Closes the temporary and gives it the target's name: Replace renames it over whatever
    // has the name (a link there is replaced, never followed); CreateNew refuses with EEXIST
    // when anything, a dangling link too, has it. No error, or the failing call's (system
    // category) with the temporary gone and the target as it was.
    std::error_code Replace();
    std::error_code CreateNew();
    // Closes and removes the temporary, leaving the target as it was.
    void Discard();

private:
    int OpenNamed();
    int NameUnnamed();
    int LinkUnder(const std::string& name);
    // Gives the file its final mode and closes the writing descriptor, keeping the lock in a
    // second one until Release.
    int Finish();
    void Release();

    std::string m_target;
    std::string m_folder;
    std::string m_named;  // the temporary's name, while it has one
    int m_fd = -1;
    int m_held = -1;  // the lock's descriptor once m_fd is closed
    mode_t m_newMode = 0;
    std::optional<mode_t> m_finalMode;
};

// True when the name has the exact form of a named temporary: ".bv-", the writer's process id
// (decimal, no leading zero), "-" and 8 characters of [0-9a-z], nothing after.
bool IsTemporaryName(const std::string& name);

// Removes the named temporaries in the native folder whose writer is gone: regular files of
// the exact form, each unlinked while this call holds its lock. A temporary whose writer still
// holds it stays, and so does every other name (a folder, a link, a user's file).
void RemoveOrphanedTemporaries(const std::string& folder);

// For tests: true makes every temporary a named sibling, as on a file system without unnamed
// files. Inherited by a child process made with fork.
void ForceNamedTemporaries(bool force);
// For tests: called with the native folder whenever RemoveOrphanedTemporaries reads one, and
// with each new temporary's descriptor and name ("" for an unnamed one) as Open returns it.
// An empty function removes the hook. Set them while no file is written.
void SetSweepHook(std::function<void(const std::string& folder)> hook);
void SetOpenHook(std::function<void(int fd, const std::string& name)> hook);

}  // namespace platform::fs
