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

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::xml {

Document ParseContent(std::string_view bytes);

// Elements that a ContentParser hands out as each ends instead of keeping them in the tree:
// the children named child (in no namespace) of the root element's first child named parent
// (in no namespace), as the binding's members of those names find them. A reader turns each
// into its own objects at once and lets it go, so that a file of many such records never
// stands in memory whole. Nothing is handed out when the root element carries a default
// namespace: the elements then stay in the tree.
struct ChildStream {
    std::string parent;
    std::string child;
    // Called with the document being built (its root element not yet in it) and the element,
    // whole, its Parent() the parent element. The element leaves the tree when take returns,
    // and its memory goes with the last handle on it. take must not change the document.
    std::function<void(const Document& document, const Node& element)> take;
};

// ParseContent over bytes that come in pieces, fed in order; Finish gives the document. A
// fault shows from the Feed or Finish at which the parser meets it: CXmlException as from
// ParseContent, or what take threw, after which the parser takes nothing more.
class ContentParser {
public:
    explicit ContentParser(ChildStream stream = {});
    ~ContentParser();
    ContentParser(const ContentParser&) = delete;
    ContentParser& operator=(const ContentParser&) = delete;

    void Feed(std::string_view bytes);
    Document Finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace platform::xml
