#pragma once
// The project and skin readers' parse of a file: its content only, without the white space
// that lays the file out (platform/xml/ParseContent.h), since they read values and never write
// the tree back. Fails as CXmlDocument::Load does.

#include "platform/fs/FileSystem.h"
#include "platform/xml/Exceptions.h"
#include "platform/xml/ParseContent.h"

#include <optional>
#include <string>

namespace projectio::detail {

inline platform::xml::Document LoadContent(const std::string& path) {
    platform::xml::Document document;
    {
        // The bytes go as soon as the tree is built, before the readers make the model.
        const std::optional<std::string> bytes = platform::fs::ReadTextFile(path);
        if (!bytes) {
            throw platform::xml::CXmlException("The file cannot be read: " + path, 0, path);
        }
        document = platform::xml::ParseContent(*bytes);
    }
    return document;
}

}  // namespace projectio::detail
