/*
 * Takes backslash paths apart, converts them between absolute and project-relative form, and
 * probes, compares and copies files through platform::fs. MakeRelativePath and MakeAbsolutePath
 * work as a pair: one swaps the localized default-image text for a fixed token, the other swaps it
 * back. CopyFileJournaled finds a free name in the target folder, copies, and records the pair in
 * one process-wide journal. That journal keeps pairs only between EnableFileJournal and
 * ClearFileJournal, and GetJournaledSource leads from a copy back to its source.
 */
#include "core/FileHelpers.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace fs = platform::fs;

namespace {

// std::tolower is undefined for negative values other than EOF, and a plain char above 127 can be
// negative, hence the cast.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // This form of std::equal reads as many characters of b as a has, so the sizes must match
    // first.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The localized texts are looked up on every call: the library is the one running.
std::string DefaultImageText() { return platform::resources::LoadString(res::kStrDefaultImage); }
std::string EmptyValueText() { return platform::resources::LoadString(res::kStrEmptyValue); }

// An empty localized text (a string missing from the library) matches only an empty path.
bool EndsWithLocalized(std::string_view path, const std::string& text) {
    // EndsWith accepts an empty tail for every path, so a missing text would otherwise match them
    // all.
    return text.empty() ? path.empty() : EndsWith(path, text);
}

// An absolute path taken apart: the root it cannot climb above and its folder or file names.
struct AbsolutePath {
    std::string root;
    // True for drive and UNC roots; under a plain "\" root, names must match in case too.
    bool caseless = false;
    // Views into the string given to SplitAbsolute, which must outlive this object.
    std::vector<std::string_view> names;
};

// "C:\Tours\a.vtp" gives root "c:" and names "Tours" and "a.vtp". The root is lowered so that
// roots compare with ==, while names keep their spelling for the result. A relative path gives
// nullopt.
std::optional<AbsolutePath> SplitAbsolute(std::string_view path) {
    AbsolutePath split;
    std::string_view rest;
    if (path.size() >= 2 && path[1] == ':') {
        // "C:name" is relative to the drive's current folder: no relative path from it.
        if (path.size() > 2 && path[2] != '\\') return std::nullopt;
        split.root = std::string(1, Lower(path[0])) + ":";
        split.caseless = true;
        rest = path.substr(2);
    } else if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
        // \\server\share is the root of a UNC path.
        std::size_t server = path.find('\\', 2);
        // For "\\srv\pics\a.jpg" server is 5 and share is 10, so the root is "\\srv\pics". When
        // either backslash is lacking, the whole path becomes the root and no names follow.
        std::size_t share = server == std::string_view::npos ? server : path.find('\\', server + 1);
        if (share == std::string_view::npos) share = path.size();
        for (char c : path.substr(0, share)) split.root += Lower(c);
        split.caseless = true;
        rest = path.substr(share);
    } else if (!path.empty() && path[0] == '\\') {
        split.root = "\\";
        rest = path;
    } else {
        return std::nullopt;
    }
    std::size_t start = 0;
    while (start < rest.size()) {
        std::size_t end = rest.find('\\', start);
        if (end == std::string_view::npos) end = rest.size();
        // Empty pieces are dropped, so the leading backslash of rest and doubled or trailing ones
        // add no name.
        if (end > start) split.names.push_back(rest.substr(start, end - start));
        start = end + 1;
    }
    return split;
}

// Pairs of source and copy, kept in order of recording. Each method holds the mutex for its whole
// body, and SourceOf returns a string of its own, so no caller keeps a reference into the list.
class FileJournal {
public:
    void Enable() {
        std::lock_guard lock(m_mutex);
        m_enabled = true;
    }
    // Switches recording off as well; later copies are dropped until the next Enable.
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_enabled = false;
        m_entries.clear();
    }
    void Record(std::string_view source, std::string_view copy) {
        std::lock_guard lock(m_mutex);
        if (m_enabled) m_entries.emplace_back(std::string(source), std::string(copy));
    }
    std::string SourceOf(std::string_view path) const {
        std::lock_guard lock(m_mutex);
        // The first match wins: if one copy path was recorded twice, the earlier source is
        // returned. An unknown path comes back unchanged.
        for (const auto& [source, copy] : m_entries) {
            if (copy == path) return source;
        }
        return std::string(path);
    }

private:
    mutable std::mutex m_mutex;
    bool m_enabled = false;
    std::vector<std::pair<std::string, std::string>> m_entries;
};

FileJournal& Journal() {
    static FileJournal journal;
    return journal;
}

}  // namespace

std::string GetFileName(std::string_view path) {
    std::size_t slash = path.rfind('\\');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Cuts at the last dot, whereas GetFileExtension starts at the first: "a.tar.gz" has base name
// "a.tar" and extension ".tar.gz".
std::string GetFileBaseName(std::string_view path) {
    std::string name = GetFileName(path);
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string GetFileExtension(std::string_view path) {
    std::string name = GetFileName(path);
    std::size_t dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// No trailing backslash is kept, so "C:\t.vtp" gives "C:" and "\t.vtp" gives an empty string;
// MakeAbsolutePath restores the root in both cases.
std::string GetFolderPath(std::string_view path) {
    std::size_t slash = path.rfind('\\');
    return std::string(slash == std::string_view::npos ? path : path.substr(0, slash));
}

// The extension must bring its own dot. Case is ignored: "Tour.VTP" stays as it is for ".vtp".
std::string EnsureExtension(std::string_view path, std::string_view extension) {
    if (path.size() >= extension.size() &&
        EqualsIgnoringCase(path.substr(path.size() - extension.size()), extension))
        return std::string(path);
    return std::string(path) + std::string(extension);
}

std::string MakeDotRelativePath(std::string_view folder, std::string_view name) {
    if (name.empty()) return {};
    return ".\\" + std::string(folder) + "\\" + std::string(name);
}

// From "C:\Tours\a\t.vtp" to "C:\Tours\img\p.jpg" one folder is common and one is climbed, giving
// "..\img\p.jpg". Paths with different roots, or not absolute, come back unchanged.
std::string MakeRelativePath(std::string_view baseFile, std::string_view path) {
    const std::string defaultText = DefaultImageText();
    if (!defaultText.empty() && path == defaultText) return kDefaultValueToken;

    auto from = SplitAbsolute(baseFile);
    auto to = SplitAbsolute(path);
    // The test for empty names also protects pop_back below, which is undefined on an empty
    // vector.
    if (!from || !to || from->root != to->root || from->names.empty() || to->names.empty())
        return std::string(path);
    from->names.pop_back();  // the base is a file: start from its folder

    auto same = [&](std::string_view a, std::string_view b) {
        return from->caseless ? EqualsIgnoringCase(a, b) : a == b;
    };
    // The target's own name always stays in the result, even when a folder shares it.
    std::size_t common = 0;
    while (common < from->names.size() && common + 1 < to->names.size() &&
           same(from->names[common], to->names[common]))
        ++common;

    std::string relative;
    const std::size_t ups = from->names.size() - common;
    if (ups == 0) relative = ".\\";
    for (std::size_t i = 0; i < ups; ++i) relative += "..\\";
    for (std::size_t i = common; i < to->names.size(); ++i) {
        if (i > common) relative += '\\';
        relative.append(to->names[i]);
    }
    return relative;
}

std::string ToRelativePath(std::string baseFile, std::string path) {
    return MakeRelativePath(baseFile, path);
}

std::string MakeAbsolutePath(std::string_view baseFile, std::string_view path) {
    if (fs::IsAbsolute(path)) return std::string(path);
    // The result here is the localized text, not a path, so callers must be ready for it.
    if (path == kDefaultValueToken || path == "default") return DefaultImageText();
    if (baseFile.empty() || path.empty()) return std::string(path);

    std::string folder;
    if (baseFile.find('\\') == std::string_view::npos) {
        // A bare file name has no folder of its own: the current folder stands in.
        folder = fs::CurrentFolder();
    } else {
        folder = GetFolderPath(baseFile);
        // A file at the root ("\t.vtp", "C:\t.vtp") has the root as its folder.
        if (folder.empty() && baseFile[0] == '\\') folder = "\\";
        if (folder.size() == 2 && folder[1] == ':') folder += '\\';
        // A base such as "sub\t.vtp" is itself relative, so its folder is first resolved against
        // the current one.
        if (!fs::IsAbsolute(folder)) folder = fs::ResolveAgainst(fs::CurrentFolder(), folder);
    }
    return fs::ResolveAgainst(folder, path);
}

std::string MakeSkinResourcePath(std::string_view folder, std::string_view path) {
    if (EndsWithLocalized(path, EmptyValueText())) return {};
    if (EndsWithLocalized(path, DefaultImageText())) return kDefaultValueToken;
    // The original folder is dropped: "C:\pics\a.png" with folder "skin" gives ".\skin\a.png".
    return MakeDotRelativePath(folder, GetFileName(path));
}

std::string MakeHeldTempFile() { return fs::MakeHeldTempFile("BV", ".tmp"); }

std::string ExtractResourceToTempFile(unsigned id, std::string_view type) {
    std::string path = MakeHeldTempFile();
    auto bytes = platform::resources::LoadBinary(type, id);
    // With a missing or empty resource nothing is written, yet the caller still gets the temporary
    // file's path.
    if (bytes && !bytes->empty()) fs::WriteFileAtomic(path, bytes->data(), bytes->size());
    return path;
}

// A missing file and an empty one both give 0, which is why CompareFiles asks fs::FileSize
// directly.
std::uint64_t GetFileLength(std::string_view path) { return fs::FileSize(path).value_or(0); }

bool CompareFiles(std::string_view a, std::string_view b) {
    auto sizeA = fs::FileSize(a);
    auto sizeB = fs::FileSize(b);
    // Files of different size are told apart here without reading either; a file without a size
    // equals nothing.
    if (!sizeA || !sizeB || *sizeA != *sizeB) return false;
    auto bytesA = fs::ReadFile(a);
    auto bytesB = fs::ReadFile(b);
    return bytesA && bytesB && *bytesA == *bytesB;
}

bool FileExists(std::string_view path) { return fs::FileExists(path); }

bool FolderExists(std::string_view path) { return fs::FolderExists(path); }

bool CanCreateFile(std::string_view path) {
    if (fs::FileExists(path)) return true;
    // Create it exclusively from an empty file, so that a file that exists but cannot be read
    // is never replaced, then take the probe away again.
    try {
        CTempFile empty(MakeHeldTempFile());
        if (!fs::CopyFile(empty.GetPath(), path, fs::Overwrite::No)) return false;
    } catch (const fs::IoError&) {
        return false;
    }
    // Reached only when the exclusive copy above created the file, so a file that was there before
    // is not removed.
    fs::RemoveFile(path);
    return true;
}

std::string NextNumberedName(std::string_view path, int n) {
    // The name splits at its first dot so that stem and extension add up to the name.
    const std::string name = GetFileName(path);
    const std::string extension = GetFileExtension(path);
    const std::string stem = name.substr(0, name.size() - extension.size());
    // "C:\out\a.jpg" with 1 gives "C:\out\a1.jpg". The path needs a folder part, since
    // GetFolderPath returns a bare name whole.
    return GetFolderPath(path) + "\\" + stem + std::to_string(n) + extension;
}

std::string CopyFileJournaled(std::string_view source, std::string_view destinationFolder) {
    return CopyFileJournaled(source, destinationFolder, {});
}

// Returns the path to use for the source inside the folder. An empty source or the default-image
// text comes back as given, and a failed copy throws IoError.
std::string CopyFileJournaled(std::string_view source, std::string_view destinationFolder,
                              const std::function<bool(std::string_view)>& reserved) {
    const std::string defaultText = DefaultImageText();
    if (source.empty()) return {};
    if (!defaultText.empty() && source == defaultText) return std::string(source);

    // Calling an empty std::function throws, so it is tested first; the two-argument overload
    // passes one, and then no name is reserved.
    const auto isReserved = [&](const std::string& name) { return reserved && reserved(name); };
    std::string target = fs::Join(destinationFolder, GetFileName(source));
    if (target == source) {
        JournalFileCopy(source, target);
        return target;
    }
    // Each round numbers the previous candidate, so the digits pile up: a.jpg, a1.jpg, a12.jpg,
    // a123.jpg.
    for (int n = 1; isReserved(target) || fs::FileExists(target); ++n) {
        // An identical file already there is reused, with no copy and no new journal entry. A
        // reserved name is passed over even when its content matches.
        if (!isReserved(target) && CompareFiles(source, target)) return target;
        target = NextNumberedName(target, n);
    }
    if (!fs::CopyFile(source, target, fs::Overwrite::Yes))
        throw fs::IoError("copy", std::string(source), "cannot be copied to " + target);
    // Recorded after the copy, so a failure leaves no entry for a file that was not made.
    JournalFileCopy(source, target);
    return target;
}

void EnableFileJournal() { Journal().Enable(); }
void ClearFileJournal() { Journal().Clear(); }
void JournalFileCopy(std::string_view source, std::string_view copy) {
    Journal().Record(source, copy);
}
std::string GetJournaledSource(std::string_view path) { return Journal().SourceOf(path); }

CTempFile::~CTempFile() {
    if (!m_path.empty()) fs::RemoveTempFile(m_path);
}

CTempFolder::~CTempFolder() {
    // Destructors are noexcept by default: an exception leaving this one would end the program
    // through std::terminate.
    try {
        if (!m_path.empty()) fs::RemoveTree(m_path);
    } catch (...) {
        // A temporary folder that cannot go is left behind; a destructor never throws.
    }
}
