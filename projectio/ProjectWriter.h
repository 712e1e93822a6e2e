#pragma once
// Writing a project file (*.vtp) from a project document. The file depends only on the
// document, the target's folder and name and the timeline's column width (from which frame
// times are taken), so writing an unchanged project again gives the same bytes: the
// unsaved-changes test relies on it.
//
// Children in file order: Software, Version, Skin (SkinWriter.h, with its files gathered into
// the resource folder), SceneSet, TourPathSet (each path row of the project with the frames in
// its row ordered by left edge, then DefaultPath), LinkMap, Map (MapHotspot, FilePath),
// PublishOption. Every value is written, an empty one as an empty element; file paths are
// relative to the project file (ToRelativePath); integers "%li", floats "%G", flags
// "true"/"false". Time markers in the frame list are not frames and are skipped.
//
// The scenes' elements are made one at a time as the file is written and let go once written,
// and the bytes go to the temporary file as they are laid out, so that a save needs little
// memory beyond the project's own.
//
// The two publish passwords are written in their protected form; they are protected before
// anything is written or copied, so a password that cannot be protected fails the save with
// nothing touched. A password that did not open when the project was read is written back as it
// was read. UI thread only.

#include "document/tour/CSceneType.h"
#include "platform/secret/SecretStore.h"
#include "platform/xml/Dom.h"
#include "project/CProject.h"
#include "projectio/ProjectFiles.h"

#include <string>

class CProjectDocument;

namespace projectio {

// Writes the document to the absolute path atomically (a failed save leaves the old file or
// none, and no temporary). The recent list gets the path after the file was written. Throws
// platform::xml::CXmlException for content XML cannot hold, platform::fs::IoError for a file
// that cannot be written or a skin file that cannot be copied, ProjectFileError for a password
// that cannot be protected. With publishOptions, a written file also gives its PublishOption
// element there, as a parse of the file's content gives it: a document whose VirtualTour root
// holds that element alone, laid out and parsed as the file is, so its values are the file's.
void SaveProjectFile(const std::string& path, CProjectDocument& document, RecentList recent,
                     OutputPath output,
                     platform::secret::SecretStore& store = platform::secret::DefaultStore(),
                     platform::xml::Document* publishOptions = nullptr);

// The detached Scene element of the scene at index (its SID), paths relative to path.
CSceneType SaveScene(int index, const CProject::SceneArray& scenes, const std::string& path);

}  // namespace projectio
