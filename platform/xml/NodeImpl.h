#pragma once
// Private to platform/xml: the storage behind Node and Document handles. A parent owns its
// children through shared pointers and each child points back at its parent without owning
// it; a handle is one more owner, so a removed, replaced or moved node lives while any
// handle refers to it. A node going away clears its children's back pointers.

#include "platform/xml/Dom.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::xml {

struct NodeImpl : std::enable_shared_from_this<NodeImpl> {
    NodeType type;
    std::string name;   // element name or processing-instruction target
    std::string value;  // text, comment or processing-instruction data
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::shared_ptr<NodeImpl>> children;
    NodeImpl* parent = nullptr;
    bool scratch = false;  // a document: the per-thread scratch document of detached handles

    NodeImpl(NodeType t, std::string n, std::string v)
        : type(t),
          name(std::move(n)),
          value(std::move(v)) {}
    NodeImpl(const NodeImpl&) = delete;
    NodeImpl& operator=(const NodeImpl&) = delete;
    ~NodeImpl() {
        for (auto& child : children) child->parent = nullptr;
    }

    std::size_t IndexOf(const NodeImpl* child) const {
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (children[i].get() == child) return i;
        }
        return children.size();
    }
};

// Access for the parser, the writer and the binding runtime.
struct NodeAccess {
    static const std::shared_ptr<NodeImpl>& Impl(const Node& node) { return node.m_impl; }
    static Node Wrap(std::shared_ptr<NodeImpl> impl) { return Node(std::move(impl)); }
    static const std::shared_ptr<NodeImpl>& Impl(const Document& doc) { return doc.m_node.m_impl; }
    static Document WrapDocument(std::shared_ptr<NodeImpl> impl) {
        return Document(Node(std::move(impl)));
    }
};

}  // namespace platform::xml
