/*
 * Adds a path to an archive by recursion: a file is written at once, a folder passes each entry
 * back in with its own name joined to the prefix.
 */
#include "publish/CFolderZipper.h"

#include "core/FileHelpers.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/zip/ZipWriter.h"

#include <string>

namespace {

std::string Under(std::string_view prefix, std::string_view name) {
    return prefix.empty() ? std::string(name) : std::string(prefix) + "\\" + std::string(name);
}

}  // namespace

int CFolderZipper::AddFolder(platform::zip::ZipWriter& archive, std::string_view prefix,
                             std::string_view path) const {
    if (!prefix.empty()) {
        if (const int result = archive.AddFolder(prefix)) return result;
    }
    const std::string name = GetFileName(path);
    if (!platform::fs::FolderExists(path)) return archive.AddFile(Under(prefix, name), path);
    // With prefix "a" and a folder "b" holding "c.txt", inner is "a\b": the nested call writes
    // that folder entry, then the file as "a\b\c.txt".
    const std::string inner = Under(prefix, name);
    for (const auto& entry : platform::fs::ListFolder(path)) {
        if (entry.name.empty() || entry.name.front() == '.') continue;
        if (const int result = AddFolder(archive, inner, platform::fs::Join(path, entry.name))) {
            return result;
        }
    }
    return 0;
}
