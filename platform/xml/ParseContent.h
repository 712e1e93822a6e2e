#pragma once
// A parse for readers of the content: as Document::Parse, but without the white space that
// only lays the file out, that is, text of nothing but spaces, tabs and line breaks standing
// between the children of an element that has element children. A value's element holds no
// element, so its text is kept whatever it is, and so is the white space around the root
// element. An indented file of small values is a third layout nodes; leaving them out makes
// the tree that much smaller and faster to build and walk. A tree parsed this way no longer
// serialises to the bytes it was read from: documents that are written back as read take
// Document::Parse.

#include "platform/xml/Dom.h"

#include <string_view>

namespace platform::xml {

Document ParseContent(std::string_view bytes);

}  // namespace platform::xml
