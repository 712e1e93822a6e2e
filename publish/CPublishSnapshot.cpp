#include "publish/CPublishSnapshot.h"

#include "document/tour/CVirtualTourDoc.h"
#include "project/CProjectDocument.h"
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
    m_root = CVirtualTourType(CVirtualTourDoc().Load(m_file.GetPath()));
}
