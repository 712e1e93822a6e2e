#include "projectio/ProjectFiles.h"

#include "projectio/ProjectWriter.h"
#include "projectio/SkinWriter.h"

// OpenProjectFile lies beside the project reader, OpenSkinFile beside the skin reader.

namespace projectio {

void SaveProjectAs(std::string_view path, CProjectDocument& document, RecentList recent,
                   OutputPath output, platform::secret::SecretStore& store) {
    SaveProjectFile(std::string(path), document, recent, output, store);
}

void SaveSkinAs(std::string_view path, CProjectDocument& document) {
    SaveSkinFile(std::string(path), document);
}

}  // namespace projectio
