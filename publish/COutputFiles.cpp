/*
 * Passes each output change straight to platform::fs and returns its result unaltered; only the
 * removal of an empty folder adds tests of its own.
 */
#include "publish/COutputFiles.h"

#include "platform/fs/FileSystem.h"

int CDiskOutputFiles::WriteFile(std::string_view path, std::span<const std::uint8_t> bytes) {
    return platform::fs::WriteOutputFile(path, bytes.data(), bytes.size());
}

platform::fs::CopyOutcome CDiskOutputFiles::CopyFile(std::string_view source,
                                                     std::string_view target) {
    return platform::fs::CopyOutputFile(source, target);
}

bool CDiskOutputFiles::CreateFolder(std::string_view path) {
    return platform::fs::CreateFolder(path);
}

bool CDiskOutputFiles::RemoveFile(std::string_view path) { return platform::fs::RemoveFile(path); }

bool CDiskOutputFiles::RemoveEmptyFolder(std::string_view path) {
    // RemoveTree takes a folder with its contents, so a missing or non-empty one is refused before
    // the call.
    if (!platform::fs::FolderExists(path) || !platform::fs::ListFolder(path).empty()) return false;
    return platform::fs::RemoveTree(path);
}
