#pragma once
// Whether bytes form a document that Document::Parse takes, told without building it: expat
// with the parser's settings and the parser's own refusals (a document type declaration,
// elements nested deeper than a parse allows), but no node, name or text kept. A check so costs
// the scan of the bytes and expat's buffers, not a tree of the document, and can be fed a file
// piece by piece as it is read.

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform::xml {

// Fed the bytes in order; a fault shows from the Feed or Finish at which the scan meets it, as
// a CXmlException with the parser's reason. Nothing more is taken after a fault.
class WellFormedCheck {
public:
    WellFormedCheck();
    ~WellFormedCheck();
    WellFormedCheck(const WellFormedCheck&) = delete;
    WellFormedCheck& operator=(const WellFormedCheck&) = delete;

    void Feed(std::string_view bytes);
    // The end of the bytes: throws when the document is unfinished or has no root element.
    void Finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// How many tree nodes the calling thread has made so far, by any parse, the binding or
// Node::Create*: what a caller promised to build no tree can be held to it.
std::uint64_t NodesMadeOnThisThread();

}  // namespace platform::xml
