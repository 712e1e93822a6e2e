#pragma once
// One job at a time in a folder: an exclusive lock (flock) on the folder itself, taken without
// waiting and held for the object's life. Nothing is written into the folder, so nothing is left
// behind when a holder is killed: the kernel lets the lock go with its process. A lock is held
// by one open folder, so two holders in one process exclude each other as two processes do; a
// child that a holder starts does not inherit it (the descriptor closes on exec).
//
// A HeldTempFolder (TempFolders.h) is locked in the same way, so a folder of a live job of
// that kind is Busy here too.

#include <string>
#include <string_view>

namespace platform::fs {

class FolderLock {
public:
    enum class State {
        None,         // nothing tried yet, or let go
        Held,         // this object holds the folder
        Busy,         // another holder has it: nothing is taken
        Unsupported,  // the file system keeps no locks there (ENOLCK, EOPNOTSUPP, ...)
        NotOpened,    // the folder cannot be opened (not there, no folder, no right to read it)
    };

    FolderLock() = default;
    // Tries once on the Windows-form folder (a link to a folder is followed: the lock is the
    // folder's, whatever name it is reached by).
    static FolderLock TryTake(std::string_view folder);
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State GetState() const { return m_state; }
    bool IsHeld() const { return m_state == State::Held; }
    // The errno value of Unsupported and NotOpened, 0 otherwise.
    int ErrorNumber() const { return m_error; }
    // Lets the lock go; later calls do nothing.
    void Release();

private:
    int m_fd = -1;
    State m_state = State::None;
    int m_error = 0;
};

}  // namespace platform::fs
