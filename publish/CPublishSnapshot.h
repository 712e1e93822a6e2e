#pragma once
// What a publish reads: the open project written to a temporary project file exactly as the
// project writer writes it (with the local output path, the recent list left alone) and read
// back as the generated element tree, as the project reader parses a file: its content, without
// the white space that lays the file out. The engine never sees the element model, so a published
// tour is what a saved and reopened project would publish.
//
// The file journal is on while the snapshot lives, so that a publish error can name the
// author's own file rather than the copy in the temporary skin folder. The end removes, in
// this order, the temporary skin folder with its contents, the element tree, the journal's
// entries and the temporary project file; a constructor that fails leaves none of them behind.
//
// The element tree must outlive every job that reads it. UI thread only.

#include "core/FileHelpers.h"
#include "document/tour/CVirtualTourType.h"
#include "platform/secret/SecretStore.h"

#include <string>

class CProjectDocument;

class CPublishSnapshot {
public:
    // Throws what SaveProjectAs throws, and CXmlException for a file that does not read back;
    // the writer's notices go to the document's findings.
    explicit CPublishSnapshot(CProjectDocument& document, platform::secret::SecretStore& store =
                                                              platform::secret::DefaultStore());
    CPublishSnapshot(const CPublishSnapshot&) = delete;
    CPublishSnapshot& operator=(const CPublishSnapshot&) = delete;

    const CVirtualTourType& GetDocument() const { return m_root; }
    // The temporary project file; the engine resolves the document's relative paths against it.
    const std::string& GetProjectFile() const { return m_file.GetPath(); }
    // The folder beside it into which the writer gathered the skin's files.
    const std::string& GetSkinFolder() const { return m_folder.GetPath(); }

private:
    // Destroyed in the reverse order: the folder first, the file last.
    CTempFile m_file;
    CFileJournalGuard m_journal;
    CVirtualTourType m_root;
    CTempFolder m_folder;
};
