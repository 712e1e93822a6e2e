#include "projectio/ProjectWriterDocument.h"

#include "platform/fs/FileSystem.h"
#include "platform/xml/Dom.h"

#include <string>

namespace projectio {

void WriteDocument(std::string_view path, platform::xml::CNode& root, std::string_view rootName) {
    root.MakeRootOfNewDocument(rootName, "");
    // Serialise first: a document that cannot be written as XML never touches the file.
    const std::string bytes = root.GetDocument().Serialize(platform::xml::Layout::Indented);
    platform::fs::WriteFileAtomic(path, bytes);
}

}  // namespace projectio
