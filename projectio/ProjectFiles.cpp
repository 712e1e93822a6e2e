#include "projectio/ProjectFiles.h"

#include "projectio/ProjectWriter.h"
#include "projectio/SkinWriter.h"

#include "platform/fs/FileSystem.h"

#include <string>

// OpenProjectFile lies beside the project reader, OpenSkinFile beside the skin reader.

namespace projectio {
namespace {

namespace fs = platform::fs;

// A save that will be refused (a read-only file or folder) is refused before the resource
// folder beside the file is made, so it leaves nothing behind. One that fails later (a full
// disk) takes away the resource folder it made, with what it copied into it; a folder that was
// there before keeps what it had, less what killed copies left in it (swept once here, not
// once per file copied into it).
template <class Save>
void SaveWithResourceFolder(const std::string& path, const Save& save) {
    if (const int refused = fs::CheckReplaceable(path)) throw fs::IoError("write", path, refused);
    const std::string folder = SkinResourceFolder(path);
    const bool madeHere = !fs::FolderExists(folder);
    if (!madeHere) fs::SweepTemporaries(folder);
    try {
        save();
    } catch (...) {
        if (madeHere && fs::FolderExists(folder)) fs::RemoveTree(folder);
        throw;
    }
}

}  // namespace

void SaveProjectAs(std::string_view path, CProjectDocument& document, RecentList recent,
                   OutputPath output, platform::secret::SecretStore& store,
                   platform::xml::Document* publishOptions) {
    const std::string file(path);
    SaveWithResourceFolder(
        file, [&] { SaveProjectFile(file, document, recent, output, store, publishOptions); });
}

void SaveSkinAs(std::string_view path, CProjectDocument& document) {
    const std::string file(path);
    SaveWithResourceFolder(file, [&] { SaveSkinFile(file, document); });
}

}  // namespace projectio
