#include "projectio/SkinReader.h"

// FIXME: the skin reader is still to come; until then a project's skin is left as it was.
namespace projectio {

void LoadProjectSkin(const std::string&, const CVirtualTourType&, CProjectDocument&) {}

}  // namespace projectio
