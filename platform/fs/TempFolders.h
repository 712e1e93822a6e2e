#pragma once
// The temporary folder and what this program owns in it: lone temporary files, the folders of
// jobs held for their life (HeldTempFolder) and the files they hold, and the sweep that removes
// those of holders that are gone. Paths are Windows-form (see Path.h); failures throw IoError
// (FileSystem.h).

#include <string>
#include <string_view>

namespace platform::fs {

// The user's temporary folder ($TMPDIR, else /tmp) in Windows form, without a trailing backslash.
std::string TempFolder();
// Creates a new empty file with a unique name: prefix, hexadecimal digits, extension.
// Throws IoError when none can be created.
std::string MakeTempFile(std::string_view prefix, std::string_view extension = ".tmp");
// The same, owned by this process: prefix, the 14 digits of a folder that the process holds
// as a HeldTempFolder of that prefix while any such file of it is there, 6 more digits,
// extension. The file outlives the call: its caller removes it with RemoveTempFile, or leaves
// it, and then the holder stays to the process's end; once the process is gone, the next
// RemoveDeadTempFolders of that prefix and extension removes it. A forked child shares its
// parent's holder. Thread-safe.
std::string MakeHeldTempFile(std::string_view prefix, std::string_view extension = ".tmp");
// Deletes a file as RemoveFile does; for a MakeHeldTempFile file the holder goes with the last
// of its files. False when nothing was deleted.
bool RemoveTempFile(std::string_view path);

// A job's folder in the temporary folder, held for the object's life: prefix, 8 hexadecimal
// digits of the process id and 6 more, and, when made with a file extension, an empty file
// (0600) of the same name and that extension beside it. The folder (0700) is made first and
// locked (flock) before anything is put in it or beside it, and stays locked until the object
// has removed it, so a later job tells a live job's folder from a dead one's by the lock alone
// (RemoveDeadTempFolders), in any pid namespace on this machine.
class HeldTempFolder {
public:
    HeldTempFolder() = default;
    // Throws IoError when none can be made.
    static HeldTempFolder Make(std::string_view prefix, std::string_view fileExtension = {});
    // Removes what it holds.
    ~HeldTempFolder();
    HeldTempFolder(HeldTempFolder&& other) noexcept;
    HeldTempFolder& operator=(HeldTempFolder&& other) noexcept;
    HeldTempFolder(const HeldTempFolder&) = delete;
    HeldTempFolder& operator=(const HeldTempFolder&) = delete;

    // Windows form; empty for none.
    const std::string& Path() const { return m_folder; }
    // The file beside the folder; empty when made without an extension.
    const std::string& FilePath() const { return m_file; }
    // Removes the file, then the folder with everything in it (only the very folder made,
    // never one that took its name since), then lets the lock go. Later calls do nothing.
    void Remove();
    // Lets go of this object's hold without removing anything: for a forked child's copy of a
    // holder that its parent still keeps (the lock stays the parent's).
    void Abandon();

private:
    std::string m_folder;
    std::string m_file;
    int m_lock = -1;
};

// Removes from the temporary folder the folders HeldTempFolder made with this prefix and file
// extension whose holder is gone: those of this user, of the exact name form, that this call
// can lock. The file beside each goes first, then the folder with everything in it; a file of
// that form without its folder is not a job's and stays. With a file extension it also removes
// this user's files of MakeHeldTempFile's form whose holding folder is gone or dead.
void RemoveDeadTempFolders(std::string_view prefix, std::string_view fileExtension = {});
// Creates a new empty folder with a unique name under the temporary folder. Throws IoError.
std::string MakeTempFolder(std::string_view prefix);

}  // namespace platform::fs
