#pragma once
// Private to projectio/: how the project and skin writers put a built document on disk. The
// layout is ours and fixed, since the unsaved-changes test compares bytes: the declaration, a
// line break, the root element with every element that holds elements indented by two spaces
// per level, a final line break. Value elements keep their text exactly; an empty value is an
// empty element.

#include "platform/xml/CNode.h"

#include <string_view>

namespace projectio {

// Makes the detached root the root element of a new document named rootName, lays it out and
// writes it to the path atomically (a sibling renamed over the target, so a failure leaves the
// old file or none), with the generated children, when given, in their place. The bytes go to
// the file as they are laid out, so that a large project never stands in memory as text.
// Throws platform::xml::CXmlException for content XML cannot hold and platform::fs::IoError
// when the file cannot be written.
void WriteDocument(std::string_view path, platform::xml::CNode& root, std::string_view rootName,
                   const platform::xml::GeneratedChildren* generated = nullptr);

}  // namespace projectio
