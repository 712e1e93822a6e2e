/*
 * Works out the start dialog's answers in static functions that keep no state, so a result follows
 * from the arguments, the disk and the user's replies. The two Accept functions handle OK: they
 * turn the typed text into a path, test it, show the message for a failed test and return a choice
 * only when the tests pass. The skin functions work by index, so SkinPathOf and SkinPreviewOf need
 * the list that SkinEntries built, in its order. A returned choice only names files; loading them
 * is left to the caller.
 */
#include "app/CProjectStartRules.h"

#include "core/FileHelpers.h"
#include "core/MessageBoxes.h"
#include "core/UserPaths.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/text/Utf8.h"
#include "platform/xml/WellFormed.h"
#include "project/CRecentProjects.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <system_error>

namespace shell {

namespace {

constexpr std::string_view kProjectExtension = ".vtp";
constexpr std::string_view kSkinExtension = ".sk";
// How much of a name after the prefix is read for its number (the system's path length).
constexpr std::size_t kMaxNumberText = 259;

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
    return text.size() >= end.size() &&
           platform::text::ToLowerAscii(text.substr(text.size() - end.size())) ==
               platform::text::ToLowerAscii(end);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() &&
           platform::text::ToLowerAscii(text.substr(0, start.size())) ==
               platform::text::ToLowerAscii(start);
}

// The decimal number at the start of the text, saturated; 0 when there is none.
long long LeadingNumber(std::string_view text) {
    // The cut bounds the scan: digits beyond the first 259 bytes do not count.
    text = text.substr(0, std::min(text.size(), kMaxNumberText));
    constexpr long long kLargest = std::numeric_limits<long long>::max();
    long long number = 0;
    for (const char c : text) {
        // The cast matters because isdigit is undefined for negative values, which bytes of
        // non-ASCII names can be where char is signed.
        if (!std::isdigit(static_cast<unsigned char>(c))) {
            break;
        }
        const int digit = c - '0';
        // Tested before multiplying, so the sum cannot overflow. With 922337203685477580 read so
        // far, a next digit 7 still fits and gives the largest value, while 8 lowers the limit to
        // ...579 and saturates.
        if (number > (kLargest - digit) / 10) {
            return kLargest;
        }
        number = number * 10 + digit;
    }
    return number;
}

}  // namespace

std::string CProjectStartRules::ProposeProjectPath(std::string_view projectFolder,
                                                   std::string_view prefix,
                                                   const std::vector<std::string>& fileNames) {
    long long largest = 0;
    for (const std::string& name : fileNames) {
        if (!StartsWithIgnoringCase(name, prefix) ||
            !EndsWithIgnoringCase(name, kProjectExtension)) {
            continue;
        }
        const std::string base = GetFileBaseName(name);
        // The largest number counts, not the first gap: for prefix "Tour", the files tour3.vtp,
        // Tour12b.vtp and Tour.vtp give 3, 12 and 0, so Tour13.vtp is proposed. With no matching
        // file the proposal is Tour1.vtp.
        largest = std::max(largest, LeadingNumber(std::string_view(base).substr(prefix.size())));
    }
    // A saturated number has no successor; the proposal then names that largest number again.
    const long long next = largest < std::numeric_limits<long long>::max() ? largest + 1 : largest;
    return platform::fs::Join(
        projectFolder, std::string(prefix) + std::to_string(next) + std::string(kProjectExtension));
}

std::string CProjectStartRules::ProposeProjectPath(std::string_view projectFolder,
                                                   std::string_view prefix) {
    std::vector<std::string> names;
    for (const platform::fs::FolderEntry& entry : platform::fs::ListFolder(projectFolder)) {
        // A subfolder named like a project file must not raise the number.
        if (!entry.isFolder) {
            names.push_back(entry.name);
        }
    }
    return ProposeProjectPath(projectFolder, prefix, names);
}

std::string CProjectStartRules::CompleteProjectPath(std::string_view typed) {
    std::string path(typed);
    // Empty text stays empty, so CheckProjectPath can refuse it. A typed "C:\Work\Tour" becomes
    // "C:\Work\Tour.VTP", while "C:\Work\Tour.xml" keeps its own extension.
    if (!path.empty() && GetFileExtension(path).empty()) {
        path += ".VTP";
    }
    return path;
}

CProjectStartRules::PathCheck CProjectStartRules::CheckProjectPath(std::string_view path) {
    if (path.empty() || !platform::fs::IsAbsolute(path) || GetFileName(path).empty()) {
        return PathCheck::Unusable;
    }
    // Existence is tested before creatability, so a file already there leads to the replace
    // question and not to the unusable-path message.
    if (FileExists(path)) {
        return PathCheck::Exists;
    }
    return CanCreateFile(path) ? PathCheck::Usable : PathCheck::Unusable;
}

std::vector<std::string> CProjectStartRules::SkinEntries(std::string_view noSkinText,
                                                         std::string_view skinFolder) {
    std::vector<std::string> skins;
    for (const platform::fs::FolderEntry& entry : platform::fs::ListFolder(skinFolder)) {
        // The length test drops a file named just ".sk", which would otherwise show as a blank
        // entry.
        if (!entry.isFolder && EndsWithIgnoringCase(entry.name, kSkinExtension) &&
            entry.name.size() > kSkinExtension.size()) {
            skins.push_back(entry.name.substr(0, entry.name.size() - kSkinExtension.size()));
        }
    }
    // Sorting comes before the no-skin text goes in; the other way round that text could move away
    // from index 0, which the lookups rely on. Names equal but for case keep the order of the
    // folder listing.
    std::stable_sort(skins.begin(), skins.end(), [](const std::string& a, const std::string& b) {
        return platform::text::ToLowerAscii(a) < platform::text::ToLowerAscii(b);
    });
    skins.insert(skins.begin(), std::string(noSkinText));
    return skins;
}

std::string CProjectStartRules::SkinPathOf(std::string_view skinFolder,
                                           const std::vector<std::string>& entries,
                                           std::size_t index) {
    // An index past the end is treated like the no-skin entry. That also covers a negative list
    // selection converted to size_t, which becomes a huge number.
    if (index == 0 || index >= entries.size()) {
        return {};
    }
    return platform::fs::Join(skinFolder, entries[index] + std::string(kSkinExtension));
}

std::optional<std::string> CProjectStartRules::SkinPreviewOf(
    std::string_view skinFolder, const std::vector<std::string>& entries, std::size_t index) {
    // The range test is repeated here because SkinPathOf answers an empty path for these cases,
    // and SkinSnapshotOf would still build a file name from that.
    if (index == 0 || index >= entries.size()) {
        return std::nullopt;
    }
    return SkinSnapshotOf(SkinPathOf(skinFolder, entries, index));
}

std::string CProjectStartRules::SkinSnapshotOf(std::string_view skinFile) {
    // "C:\Skins\Blue.sk" gives "C:\Skins\Blue\_PREVIEW.SKP". The path is only composed; whether
    // the snapshot exists is not tested.
    return platform::fs::Join(
        platform::fs::Join(GetFolderPath(skinFile), GetFileBaseName(skinFile)), "_PREVIEW.SKP");
}

std::vector<ProjectListEntry> CProjectStartRules::ReadProjectList(const std::string& configPath) {
    std::vector<ProjectListEntry> entries;
    for (const std::string& value : ReadRecentProjects(configPath)) {
        // An entry is made without testing that its file still exists; a file that is gone is
        // refused in AcceptOpenProject.
        entries.push_back({GetFileName(value), MakeAbsolutePath(configPath, value)});
    }
    return entries;
}

std::string CProjectStartRules::NewProjectOutputPath(std::string_view publishFolder,
                                                     std::string_view projectPath) {
    const std::string base = GetFileBaseName(projectPath);
    // "D:\Out" and "C:\Work\Tour3.vtp" give "D:\Out\Tour3\Tour3.html". The parts are simply
    // concatenated, so a trailing backslash on the folder would be doubled.
    return std::string(publishFolder) + "\\" + base + "\\" + base + ".html";
}

// The open that follows parses the file again into the project; this check only has to tell
// whether that parse can start, so it scans the bytes as they are read and builds nothing.
std::optional<std::string> CProjectStartRules::XmlFault(std::string_view path) {
    const std::string shown = ShownPath(path);
    try {
        platform::xml::WellFormedCheck check;
        // The reader's own answer says why: the system's text, or "not a regular file".
        if (const std::error_code error = platform::fs::ReadFileInPieces(
                path, [&](std::string_view piece) { check.Feed(piece); })) {
            return shown + ": " + error.message();
        }
        // Only the end of the input can show that an element was left open, so Finish must follow
        // the last piece. A failed read returns before this and is reported with its own reason.
        check.Finish();
        return std::nullopt;
    } catch (const std::exception& error) {
        return shown + ": " + error.what();
    }
}

bool CProjectStartRules::IsValidXmlFile(std::string_view path, platform::ui::WindowHandle owner) {
    const std::optional<std::string> fault = XmlFault(path);
    if (!fault) return true;
    platform::ui::ModalServices& services = platform::ui::CurrentModalServices();
    // Without an owner the box goes over the main window.
    services.ShowMessageBox(owner ? owner : services.MainWindow(), *fault,
                            platform::resources::LoadString(res::kStrTitle), platform::ui::kMbOk);
    return false;
}

std::optional<StartChoice> CProjectStartRules::AcceptNewProject(std::string_view typedPath,
                                                                std::string skinPath,
                                                                platform::ui::WindowHandle owner) {
    StartChoice choice;
    choice.mode = StartChoice::Mode::NewProject;
    // The extension is added before the check, so the file tested and named in the replace
    // question is the one the choice carries.
    choice.projectPath = CompleteProjectPath(TypedPath(typedPath));
    choice.skinPath = std::move(skinPath);
    switch (CheckProjectPath(choice.projectPath)) {
        case PathCheck::Usable:
            break;
        case PathCheck::Unusable:
            ShowError(kEm023, owner);
            return std::nullopt;
        case PathCheck::Exists:
            // No is preselected, and an answer other than Yes keeps the dialog open. Yes only lets
            // the choice through; nothing is deleted here.
            if (MessageBoxNamingFile(res::kStrTitle, res::kStrReplaceExistingFile,
                                     choice.projectPath,
                                     platform::ui::kMbYesNo | platform::ui::kMbIconQuestion |
                                         platform::ui::kMbDefButton2,
                                     owner) != platform::ui::kIdYes) {
                return std::nullopt;
            }
            break;
    }
    // The skin is tested last, so a refused path or replacement costs no read of it. An empty skin
    // path means no skin and skips the test.
    if (!choice.skinPath.empty() && !IsValidXmlFile(choice.skinPath, owner)) {
        ShowError(kEm051, owner);
        return std::nullopt;
    }
    return choice;
}

std::optional<StartChoice> CProjectStartRules::AcceptOpenProject(std::string_view typedPath,
                                                                 platform::ui::WindowHandle owner) {
    const std::string path = TypedPath(typedPath);
    // The absolute test comes first, so a relative path shows EM054 alone and is never looked up
    // against the current folder. Unlike for a new project, no extension is added: the file must
    // be typed by its full name.
    if (!platform::fs::IsAbsolute(path) || !IsValidXmlFile(path, owner)) {
        ShowError(kEm054, owner);
        return std::nullopt;
    }
    // The values are given by position: mode, skin path, project path. Reordering the two strings
    // in StartChoice would swap them here without a compiler error.
    return StartChoice{StartChoice::Mode::OpenProject, {}, path};
}

bool CProjectStartRules::ConfirmExit(platform::ui::WindowHandle owner) {
    // An answer other than OK counts as staying in the program.
    return MessageBoxById(res::kStrExitCaption, res::kStrExitText,
                          platform::ui::kMbOkCancel | platform::ui::kMbIconQuestion |
                              platform::ui::kMbDefButton2,
                          owner) == platform::ui::kIdOk;
}

}  // namespace shell
