#pragma once
// What a publish reads: the open project written to a temporary project file exactly as the
// project writer writes it (with the local output path, the recent list left alone). The engine
// reads that file read back as the generated element tree, as the project reader parses a file:
// its content, without the white space that lays the file out. The engine never sees the
// element model, so a published tour is what a saved and reopened project would publish.
//
// The snapshot is made on the UI thread and costs it the write alone: the read-back is the
// publish worker's (ReadDocument), before the engine's first step. What the UI thread's part
// of a job reads (the output chosen, its questions, the FTP login) is the file's PublishOption
// element, which the writer gives back as the file holds it (GetOptions).
//
// The file journal is on while the snapshot lives, so that a publish error can name the
// author's own file rather than the copy in the temporary skin folder. The temporary project
// file ("BV<hex>.tmp") and the skin folder beside it are held for the snapshot's life
// (platform::fs::HeldTempFolder): a later snapshot, in this process or another, removes them
// only once their holder is gone, killed or not. The end removes, in this order, the options'
// tree, the journal's entries, the temporary project file and the skin folder with its
// contents; a constructor that fails leaves none of them behind.
//
// Made and destroyed on the UI thread; it must outlive every job that reads it.

#include "core/FileHelpers.h"
#include "document/tour/CVirtualTourType.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TempFolders.h"
#include "platform/secret/SecretStore.h"

#include <functional>
#include <optional>
#include <string>

class CProjectDocument;

class CPublishSnapshot {
public:
    // Throws what SaveProjectAs throws; the writer's notices go to the document's findings.
    explicit CPublishSnapshot(CProjectDocument& document, platform::secret::SecretStore& store =
                                                              platform::secret::DefaultStore());
    CPublishSnapshot(const CPublishSnapshot&) = delete;
    CPublishSnapshot& operator=(const CPublishSnapshot&) = delete;

    // A VirtualTour root holding the file's PublishOption element alone, with the values a
    // read-back of the file gives. UI thread only.
    const CVirtualTourType& GetOptions() const { return m_options; }
    // The file read back, a tree of the calling thread's own; each call reads the file anew. Any
    // thread, one call at a time. The stop test, asked as the file is read, gives the read up:
    // nullopt then. Throws CXmlException for a file that does not read back (one that cannot be
    // read among them), as an open of the file would.
    std::optional<CVirtualTourType> ReadDocument(const std::function<bool()>& stop = {}) const;
    // The temporary project file; the engine resolves the document's relative paths against it.
    const std::string& GetProjectFile() const { return m_files.FilePath(); }
    // The folder beside it into which the writer gathered the skin's files.
    const std::string& GetSkinFolder() const { return m_files.Path(); }

private:
    // Destroyed in the reverse order: the held files last.
    platform::fs::HeldTempFolder m_files;
    CFileJournalGuard m_journal;
    CVirtualTourType m_options;
};
