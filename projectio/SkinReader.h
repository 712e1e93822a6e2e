#pragma once
// Reading the skin: the project's own (the Skin subtree of a project file) and a stand-alone
// skin file (*.sk), into the document's skin-control list and window control. Files the skin
// names are made absolute against the file being read; a stand-alone skin's files are copied
// into the project's resource folder.

#include "document/tour/CVirtualTourType.h"

#include <string>

class CProjectDocument;

namespace projectio {

// Rebuilds the document's skin from the Skin subtree of the parsed project file at projectPath.
void LoadProjectSkin(const std::string& projectPath, const CVirtualTourType& root,
                     CProjectDocument& document);

}  // namespace projectio
