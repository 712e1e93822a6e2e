#pragma once
// The project and skin readers' parse of a file: its content only, without the white space
// that lays the file out (platform/xml/ParseContent.h), since they read values and never write
// the tree back. Fails as CXmlDocument::Load does.

#include "platform/fs/FileSystem.h"
#include "platform/xml/Exceptions.h"
#include "platform/xml/ParseContent.h"

#include <string>
#include <utility>

namespace projectio::detail {

// The file is parsed as it is read, so neither its bytes nor a copy of them stand in memory
// whole; the stream's elements are handed out as they end.
inline platform::xml::Document LoadContent(const std::string& path,
                                           platform::xml::ChildStream stream = {}) {
    platform::xml::ContentParser parser(std::move(stream));
    if (!platform::fs::ReadFileInPieces(path,
                                        [&](std::string_view piece) { parser.Feed(piece); })) {
        throw platform::xml::CXmlException("The file cannot be read: " + path, 0, path);
    }
    return parser.Finish();
}

}  // namespace projectio::detail
