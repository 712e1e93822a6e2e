#include "publish/CPublishSnapshot.h"

#include "project/CProjectDocument.h"
#include "projectio/ContentFile.h"
#include "projectio/ProjectFiles.h"
#include "projectio/SkinWriter.h"

CPublishSnapshot::CPublishSnapshot(CProjectDocument& document, platform::secret::SecretStore& store)
    // What a killed publish left goes before this one makes its own.
    : m_file(MakeTempFileClearingOrphans()),
      // Held before anything is written, so that a failed save or load still removes the skin
      // files the writer may already have gathered.
      m_folder(projectio::SkinResourceFolder(m_file.GetPath())) {
    projectio::SaveProjectAs(m_file.GetPath(), document, projectio::RecentList::Leave,
                             projectio::OutputPath::Write, store);
    // Read as an open reads a project: parsed as the file is read, without the white space
    // that only lays it out, which the engine never reads. The GUI thread so pays for a save
    // and a parse of content, not for the file's text and a tree of its layout besides.
    m_root = CVirtualTourType(projectio::detail::LoadContent(m_file.GetPath()));
}
