#include "publish/CPublishSnapshot.h"

#include "platform/xml/Dom.h"
#include "project/CProjectDocument.h"
#include "projectio/ContentFile.h"
#include "projectio/ProjectFiles.h"
#include "projectio/SkinWriter.h"

CPublishSnapshot::CPublishSnapshot(CProjectDocument& document, platform::secret::SecretStore& store)
    // What a killed publish left goes before this one makes its own.
    : m_file(MakeTempFileClearingOrphans()),
      // Held before anything is written, so that a failed save still removes the skin files
      // the writer may already have gathered.
      m_folder(projectio::SkinResourceFolder(m_file.GetPath())) {
    platform::xml::Document options;
    projectio::SaveProjectAs(m_file.GetPath(), document, projectio::RecentList::Leave,
                             projectio::OutputPath::Write, store, &options);
    m_options = CVirtualTourType(std::move(options));
}

std::optional<CVirtualTourType> CPublishSnapshot::ReadDocument(
    const std::function<bool()>& stop) const {
    // Read as an open reads a project: parsed as the file is read, without the white space
    // that only lays it out, which the engine never reads.
    try {
        return CVirtualTourType(projectio::detail::LoadContent(m_file.GetPath(), {}, stop));
    } catch (const projectio::detail::LoadStopped&) {
        return std::nullopt;
    }
}
