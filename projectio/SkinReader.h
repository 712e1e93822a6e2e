#pragma once
// Reading the skin: the project's own (the Skin subtree of a project file) and a stand-alone
// skin file (*.sk), into the document's skin-control list and window control. Files the skin
// names are made absolute against the file being read; a stand-alone skin's files are copied
// into the project's resource folder, the folder beside the project file named after its base
// name (C:\Tours\castle.vtp keeps them in C:\Tours\castle).
//
// Both loaders replace the skin as a whole: the window control takes the file's window values,
// the skin-control list is emptied and then holds the file's controls in file order (the first
// at the bottom), and the document's findings get the one-per-skin kinds of the controls
// actually added. They roll nothing back: a failure leaves the window values and controls read
// before it (OpenSkinFile in ProjectFiles.h loads into a fresh skin for that reason). The
// caller's pages must have let go of the old controls, which are destroyed.
//
// Errors: platform::xml::CXmlException for a file that does not parse and for a missing
// element (a Skin without SkinElement, a SkinElement 0 without Window, a missing child of the
// window or of a control other than the six optional ButtonSet children); platform::fs::IoError
// when an existing file of a stand-alone skin cannot be copied. UI thread only.

#include "document/tour/CVirtualTourType.h"

#include <string>

class CProjectDocument;

namespace projectio {

// Rebuilds the document's skin from the Skin subtree of the parsed project file at projectPath.
// Paths are only made absolute against the project file; nothing is copied. A stored button of
// kind 16 becomes a kind-18 button. The progress bar counts as placed by the user unless it is
// the default one of a 400 x 300 window. The numbering is not reset here: the project loader
// resets every counter before its part loaders run.
void LoadProjectSkin(const std::string& projectPath, const CVirtualTourType& root,
                     CProjectDocument& document);

// Rebuilds the document's skin from the stand-alone skin file at skinPath (an absolute path; the
// root element's name is not looked at, so a project file gives its skin). The resource folder
// of projectPath (an absolute path) is created first; the skin's files are copied into it
// (CopyFileJournaled: a file of the same name and bytes is reused, a clash gets a numbered
// name). Only files inside the skin file's folder are taken: a file outside becomes the
// default image (one notice 63912 in the findings), a missing one keeps pointing where it
// resolved and is not copied (one notice 63911). The button, image, label and text-link
// numbering starts again at 1. The progress bar's placed flag stays as it was. A projectPath
// that is not absolute (a project without a file) throws ProjectFileError before anything is
// touched.
void LoadSkinFile(const std::string& skinPath, CProjectDocument& document,
                  const std::string& projectPath);

}  // namespace projectio
