#pragma once
// The project and skin readers' parse of a file: its content only, without the white space
// that lays the file out (platform/xml/ParseContent.h), since they read values and never write
// the tree back. Fails as CXmlDocument::Load does.

#include "platform/Error.h"
#include "platform/fs/FileSystem.h"
#include "platform/xml/Exceptions.h"
#include "platform/xml/ParseContent.h"

#include <functional>
#include <string>
#include <utility>

namespace projectio::detail {

// What LoadContent throws when its stop test turned true: the parse was given up, no fault.
class LoadStopped final : public platform::Error {
public:
    LoadStopped() : platform::Error("The file was not read to its end.") {}
};

// The file is parsed as it is read, so neither its bytes nor a copy of them stand in memory
// whole; the stream's elements are handed out as they end. The stop test, when given, is asked
// before each piece of the file (a few hundred kilobytes), so a reader on another thread can
// give a long parse up.
inline platform::xml::Document LoadContent(const std::string& path,
                                           platform::xml::ChildStream stream = {},
                                           const std::function<bool()>& stop = {}) {
    platform::xml::ContentParser parser(std::move(stream));
    if (platform::fs::ReadFileInPieces(path, [&](std::string_view piece) {
            if (stop && stop()) throw LoadStopped();
            parser.Feed(piece);
        })) {
        throw platform::xml::CXmlException("The file cannot be read: " + path, 0, path);
    }
    return parser.Finish();
}

}  // namespace projectio::detail
