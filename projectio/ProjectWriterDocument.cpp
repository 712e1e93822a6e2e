#include "projectio/ProjectWriterDocument.h"

#include "platform/fs/FileSystem.h"
#include "platform/xml/Dom.h"

#include <string>

namespace projectio {

void WriteDocument(std::string_view path, platform::xml::CNode& root, std::string_view rootName,
                   const platform::xml::GeneratedChildren* generated) {
    root.MakeRootOfNewDocument(rootName, "");
    // A document that cannot be written as XML fails the write: the temporary goes and the
    // file stays as it was.
    platform::fs::WriteFileAtomicInPieces(path, [&](const platform::fs::ByteSink& sink) {
        root.GetDocument().SerializeTo(sink, platform::xml::Layout::Indented, generated);
    });
}

}  // namespace projectio
