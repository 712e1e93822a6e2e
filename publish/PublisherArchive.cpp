// The skin archive: the skin files of this run, the thumbnails and the configuration text.
#include "publish/CPublisher.h"

#include "core/FileHelpers.h"
#include "platform/fs/Path.h"
#include "platform/text/Utf8.h"
#include "platform/zip/ZipWriter.h"
#include "publish/CFolderZipper.h"
#include "publish/PublishErrors.h"

#include <algorithm>

namespace {

// The files this run wrote into the skin folder, in publish order. Whatever else lies there
// (an earlier run's files, the user's own) is neither packed nor deleted.
std::vector<std::string> SkinFilesOfRun(const CPublishState& state) {
    std::vector<std::string> files;
    for (const std::string& target : state.publishedDestinations) {
        if (platform::text::EqualsIgnoreAsciiCase(GetFolderPath(target), state.skinFolder)) {
            files.push_back(target);
        }
    }
    return files;
}

}  // namespace

bool CPublisher::BuildSkinArchive() {
    const std::vector<std::string> skinFiles = SkinFilesOfRun(m_state);
    m_state.skinArchiveItemCount = static_cast<int>(skinFiles.size()) + 1;
    // An archive that cannot be written is a failed write like any other: its errno gives the
    // code (a full disk its own box), and the run ends with a box naming it. A file that
    // cannot be read into it has no errno of the archive's and counts as a failed write.
    int createError = 0;
    m_sweeps.Before(m_state.skinArchivePath);
    const auto archive = platform::zip::ZipWriter::Create(m_state.skinArchivePath, &createError);
    auto failed = [this, &archive, createError] {
        const int error = archive ? archive->ErrorNumber() : createError;
        // An archive cut short is not put in place of an earlier whole one.
        if (archive) archive->Discard();
        m_state.errorCode =
            error != 0 ? publish::ErrorCodeForWrite(error) : publish::kErrorWriteFailed;
        m_state.errorText = m_state.skinArchivePath;
        return false;
    };
    if (!archive) return failed();
    const CFolderZipper zipper;
    const std::string skinName = GetFileName(m_state.skinFolder);
    for (const std::string& file : skinFiles) {
        if (zipper.AddFolder(*archive, skinName, file) != 0) return failed();
    }
    for (const CThumbnailEntry& thumbnail : m_state.thumbnails) {
        if (zipper.AddFolder(*archive, "", thumbnail.path) != 0) return failed();
    }
    if (zipper.AddFolder(*archive, "", m_state.configPath) != 0) return failed();
    if (archive->Close() != 0) return failed();
    for (const std::string& file : skinFiles) {
        const bool authors =
            std::any_of(m_state.inPlaceTargets.begin(), m_state.inPlaceTargets.end(),
                        [&](const std::string& kept) {
                            return platform::text::EqualsIgnoreAsciiCase(kept, file);
                        });
        if (!authors) m_files.RemoveFile(file);
    }
    m_files.RemoveEmptyFolder(m_state.skinFolder);
    for (const CThumbnailEntry& thumbnail : m_state.thumbnails) m_files.RemoveFile(thumbnail.path);
    m_files.RemoveFile(m_state.configPath);
    return true;
}
