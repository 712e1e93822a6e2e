#include "publish/CPublishSnapshot.h"

#include "platform/xml/Dom.h"
#include "project/CProjectDocument.h"
#include "projectio/ContentFile.h"
#include "projectio/ProjectFiles.h"

namespace {

platform::fs::HeldTempFolder MakeHeldProjectFiles() {
    platform::fs::RemoveDeadTempFolders("BV", ".tmp");
    return platform::fs::HeldTempFolder::Make("BV", ".tmp");
}

}  // namespace

CPublishSnapshot::CPublishSnapshot(CProjectDocument& document, platform::secret::SecretStore& store)
    // What a killed publish left goes before this one makes its own. The skin folder is made
    // and held with the file, before anything is written, so that a failed save still removes
    // the skin files the writer may already have gathered.
    : m_files(MakeHeldProjectFiles()) {
    platform::xml::Document options;
    projectio::SaveProjectAs(m_files.FilePath(), document, projectio::RecentList::Leave,
                             projectio::OutputPath::Write, store, &options);
    m_options = CVirtualTourType(std::move(options));
}

std::optional<CVirtualTourType> CPublishSnapshot::ReadDocument(
    const std::function<bool()>& stop) const {
    // Read as an open reads a project: parsed as the file is read, without the white space
    // that only lays it out, which the engine never reads.
    try {
        return CVirtualTourType(projectio::detail::LoadContent(m_files.FilePath(), {}, stop));
    } catch (const projectio::detail::LoadStopped&) {
        return std::nullopt;
    }
}
