#pragma once
// Path and file helpers on Windows-form paths (see platform/fs/Path.h). The helpers that take a
// path apart look for the backslash and the dot only; paths compare exactly unless said
// otherwise. Nothing here has a length limit.
//
// The default-image text: an image setting that uses the built-in default image holds, in
// memory, the localized string 62699; saved files hold "_defaultvalue_" ("default" is read as
// the same). String 62746 stands in memory for an empty value.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

inline constexpr const char* kDefaultValueToken = "_defaultvalue_";

// The part after the last backslash; the whole path without one; empty after a trailing one.
std::string GetFileName(std::string_view path);
// GetFileName cut before its last dot; the whole name when it has no dot.
std::string GetFileBaseName(std::string_view path);
// GetFileName from its first dot to the end, dot included; empty without a dot.
std::string GetFileExtension(std::string_view path);
// The part before the last backslash; the whole path without one ("C:\b.jpg" gives "C:").
std::string GetFolderPath(std::string_view path);
// The path with the extension (".vtp") appended unless it ends with it, ignoring case.
std::string EnsureExtension(std::string_view path, std::string_view extension);
// ".\" + folder + "\" + name; empty when name is empty.
std::string MakeDotRelativePath(std::string_view folder, std::string_view name);

// The path relative to the folder of the base file: ".\img\a.jpg" below it, "..\a.jpg" beside
// it. The localized default-image text gives "_defaultvalue_". A path on another drive or root,
// or a relative path, is returned unchanged. Drive and UNC paths compare folder names ignoring
// case; rooted paths ("\home\u\...") name folders of this machine, whose names are
// case-sensitive, and compare exactly.
std::string MakeRelativePath(std::string_view baseFile, std::string_view path);
std::string ToRelativePath(std::string baseFile, std::string path);

// An absolute path is returned unchanged. "_defaultvalue_" and "default" give the localized
// default-image text. Without a base (empty) a relative path is returned unchanged; an empty
// path stays empty. Otherwise the path is resolved against the folder of the base file, "." and
// ".." removed lexically (".." never climbs above the root), whether or not the file exists.
// Does not touch the process's current folder.
std::string MakeAbsolutePath(std::string_view baseFile, std::string_view path);

// The reference a skin file holds for a file gathered into its folder: empty for a path ending
// with the localized empty-value text, "_defaultvalue_" for one ending with the default-image
// text (an empty localized text matches only an empty path), else
// MakeDotRelativePath(folder, GetFileName(path)).
std::string MakeSkinResourcePath(std::string_view folder, std::string_view path);

// A new, empty, uniquely named file "BV<hex>.tmp" in the user's temporary folder, private
// (0600); its first 14 hexadecimal digits name the folder this process holds for its life
// (platform::fs::MakeHeldTempFile), so that a later publish job removes a file whose process is
// gone, in any pid namespace. Throws platform::fs::IoError when none can be created.
std::string MakeHeldTempFile();
// A new temporary file holding the bytes of a binary resource of the current language library
// (the new-project template is type "XML", id 388); empty when the library lacks it.
// Throws platform::fs::IoError when the file cannot be written.
std::string ExtractResourceToTempFile(unsigned id, std::string_view type);

// Size in bytes of a readable file; 0 when it cannot be opened.
std::uint64_t GetFileLength(std::string_view path);
// True when both files can be read completely and hold the same bytes. A file that cannot be
// read never equals anything, not even another unreadable or an empty file.
bool CompareFiles(std::string_view a, std::string_view b);
// True for an existing regular file this process can read (a folder is not a file).
bool FileExists(std::string_view path);
// True for an existing folder; a path ending with a backslash is not found.
bool FolderExists(std::string_view path);
// True when the file exists, or when it can be created (it is created and deleted again).
// An existing file that cannot be read is left alone and answers false.
bool CanCreateFile(std::string_view path);

// Copies a file into a folder for a project or skin file and returns the copy's path:
// - the default-image text is returned unchanged and an empty source gives "" (nothing copied);
// - a source already in the folder is journalled and returned;
// - a file of the same name with the same bytes is reused (not journalled); one with other
//   bytes makes the name numbered: a.jpg, a1.jpg, a12.jpg, a123.jpg...;
// - otherwise the source is copied and the pair journalled.
// Throws platform::fs::IoError when the copy fails; nothing is journalled then.
std::string CopyFileJournaled(std::string_view source, std::string_view destinationFolder);
// The same, where a name in the folder for which `reserved` answers true counts as taken by
// other bytes although no file holds it yet (a name promised to another value of the same save).
std::string CopyFileJournaled(std::string_view source, std::string_view destinationFolder,
                              const std::function<bool(std::string_view)>& reserved);
// The candidate after `path` when its name is taken: the n-th numbering of the name before,
// a.jpg, a1.jpg, a12.jpg, a123.jpg (the name splits at its first dot).
std::string NextNumberedName(std::string_view path, int n);

// The process-wide file journal: while it is on, the copies made by CopyFileJournaled are
// recorded so that a publish error can name the user's own file. Thread-safe.
void EnableFileJournal();
// Switches the journal off and forgets every entry.
void ClearFileJournal();
// Records a copy while the journal is on; does nothing while it is off.
void JournalFileCopy(std::string_view source, std::string_view copy);
// The source of the first entry whose copy is the path; the path itself when there is none.
std::string GetJournaledSource(std::string_view path);

// Switches the journal on for its lifetime; the end switches it off and empties it.
class CFileJournalGuard {
public:
    CFileJournalGuard() { EnableFileJournal(); }
    virtual ~CFileJournalGuard() { ClearFileJournal(); }
    CFileJournalGuard(const CFileJournalGuard&) = delete;
    CFileJournalGuard& operator=(const CFileJournalGuard&) = delete;
};

// Deletes the file when it goes out of scope (it does not create it); a failed delete is
// ignored.
class CTempFile {
public:
    explicit CTempFile(std::string path) : m_path(std::move(path)) {}
    virtual ~CTempFile();
    CTempFile(const CTempFile&) = delete;
    CTempFile& operator=(const CTempFile&) = delete;
    const std::string& GetPath() const { return m_path; }

private:
    std::string m_path;
};

// Deletes the folder with everything in it when it goes out of scope (it does not create it);
// links inside are removed, never followed; failures are ignored.
class CTempFolder {
public:
    explicit CTempFolder(std::string path) : m_path(std::move(path)) {}
    virtual ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;
    const std::string& GetPath() const { return m_path; }

private:
    std::string m_path;
};
