/*
 * Completes the page path of a publish job and decides whether the job may use it.
 * CheckJobPagePath runs the chain: NormalizePagePath first, since CheckOutputPath refuses relative
 * paths, then the tests of the path and of its folder, with a message box on refusal. The FTP
 * functions work on names alone and reuse NormalizePagePath, so the extension rule stays in one
 * place.
 */
#include "publish/OutputPathCheck.h"

#include "core/FileHelpers.h"
#include "core/MessageBoxes.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/text/Utf8.h"
#include "resources/ResourceIds.h"

#include <algorithm>

namespace publish {
namespace {

constexpr std::size_t kMaxPath = 260;

// Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as control
// characters without the cast.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

}  // namespace

bool CheckOutputPath(std::string_view pagePath) {
    // The empty test comes first because back() below needs a character. The size is in bytes, so
    // 259 is the longest accepted.
    if (pagePath.empty() || pagePath.size() >= kMaxPath) return false;
    if (!platform::fs::IsAbsolute(pagePath)) return false;
    if (pagePath.back() == '\\' || pagePath.back() == '/') return false;
    if (!platform::text::IsValidUtf8(pagePath)) return false;
    const std::string name = GetFileName(pagePath);
    if (std::any_of(name.begin(), name.end(), IsControl)) return false;
    return !platform::fs::FolderExists(pagePath);
}

PageFormat PageFormatOf(int activeFormat) {
    return activeFormat == 0 ? PageFormat::Applet : PageFormat::Other;
}

std::string NormalizePagePath(std::string_view pagePath, std::string_view projectFile,
                              PageFormat format) {
    // Returned before back() is called; CheckOutputPath then refuses the empty path.
    if (pagePath.empty()) return {};
    std::string path(pagePath);
    const auto endsWith = [&](std::string_view end) {
        return path.size() >= end.size() && path.substr(path.size() - end.size()) == end;
    };
    if (path.back() != '\\' && path.back() != '/' && format == PageFormat::Applet) {
        // "a.htm" stays, "a.HTM" becomes "a.HTM.html", and a path that is only ".htm" becomes
        // ".htm.html".
        if (path.size() <= 4 || (!endsWith(".htm") && !endsWith(".html"))) path += ".html";
    }
    return MakeAbsolutePath(projectFile, path);
}

bool CheckJobPagePath(std::string_view outputPath, std::string_view projectFile, PageFormat format,
                      std::string_view programFolder) {
    const std::string pagePath = NormalizePagePath(outputPath, projectFile, format);
    if (CheckOutputPath(pagePath) &&
        !IsProgramOutputFolder(GetFolderPath(pagePath), programFolder)) {
        return true;
    }
    OwnedMessageBoxById(platform::ui::kMbIconError, res::kStrPublishFolderTakenText,
                        res::kStrPublishFolderTakenCaption);
    return false;
}

std::string FtpJobPageName(std::string_view fileName) {
    const std::size_t cut = fileName.find_last_of("\\/");
    std::string name(cut == std::string_view::npos ? fileName : fileName.substr(cut + 1));
    // Tested after the cut, so "a\.." and a name ending with a separator get the default too.
    if (name.empty() || name == "." || name == "..") return "NoName.html";
    return name;
}

std::string FtpPublishedPageName(std::string_view fileName) {
    // The job's page path is its folder and this name; any folder stands in for it here.
    return GetFileName(NormalizePagePath(platform::fs::Join("\\ftp", FtpJobPageName(fileName)), "",
                                         PageFormat::Applet));
}

bool IsProgramOutputFolder(std::string_view outputFolder, std::string_view programFolder) {
    if (outputFolder.empty() || programFolder.empty()) return false;
    if (platform::fs::ResolveLinks(outputFolder) == platform::fs::ResolveLinks(programFolder)) {
        return true;
    }
    return platform::fs::IsSameOrInside(platform::fs::Join(programFolder, "resource"),
                                        outputFolder);
}

}  // namespace publish
