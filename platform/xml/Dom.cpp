/*
 * Implements the DOM handles over pooled nodes. A non-null handle counts once on its node and once
 * on that node's pool; giving up these counts decides when a detached subtree is orphaned and when
 * memory goes. A node made on its own starts in a small pool. Insertion first checks that the
 * child may go in, then merges the two pools, takes the child out of its old parent and links it.
 * An element may keep a single text inside itself instead of in a child node, so handing out a
 * child or appending one expands that text first.
 */
#include "platform/xml/Dom.h"

#include "platform/Assert.h"
#include "platform/xml/Exceptions.h"
#include "platform/xml/NodeImpl.h"

#include <cstdio>
#include <cstring>

namespace platform::xml {

namespace {

// Node::Name returns a reference, so the fixed names need strings that outlive the call.
const std::string kTextName = "#text";
const std::string kCommentName = "#comment";
const std::string kFragmentName = "#document-fragment";
const std::string kDocumentName = "#document";
const std::string kEmptyName;

bool CanHoldChildren(NodeType type) {
    return type == NodeType::Element || type == NodeType::DocumentFragment ||
           type == NodeType::Document;
}

// Accepts the four XML white space characters. Empty text passes too, so an empty text node may
// stand directly under a document.
bool IsWhiteSpace(std::string_view text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    }
    return true;
}

// Walks depth first and skips comments and processing instructions: <a>x<!--c--><b>y</b></a> gives
// "xy". An element with inline text has no child nodes to visit, so its own text is the whole
// answer.
void AppendText(const NodeImpl& node, std::string& out) {
    if (node.inlineText) {
        out += node.Text();
        return;
    }
    for (const NodeImpl* child : node) {
        if (child->type == NodeType::Text) {
            out += child->Text();
        } else if (child->type == NodeType::Element || child->type == NodeType::DocumentFragment) {
            AppendText(*child, out);
        }
    }
}

// Takes a node that a handle holds out of its parent; it stays live through the handle.
void Detach(NodeImpl* node) {
    NodeImpl* parent = node->parent;
    if (!parent) return;
    // The index has to be found while the node is still in the parent's child list.
    parent->EraseChildAt(parent->IndexOf(node));
    node->parent = nullptr;
}

// A pool that holds one node made on its own starts with room for the node and a few members
// in its own allocation, so that a small detached record costs one allocation.
constexpr std::size_t kSmallPoolInline = 320;
constexpr std::size_t kSmallPoolNext = 512;

NodeImpl* NewNode(Pool* pool, NodeType type, std::string_view name, std::string_view text) {
    NodeImpl* node = pool->NewNode(type);
    // Only these two kinds carry a name of their own; Node::Name answers for the others by type.
    if (type == NodeType::Element || type == NodeType::ProcessingInstruction)
        node->name = pool->Intern(name);
    if (!text.empty()) node->SetText(text);
    return node;
}

Node CreateAlone(NodeType type, std::string_view name, std::string_view text) {
    // No handle counts on the pool yet, so the unique_ptr frees it if making the node throws. It
    // lets go only after Wrap has returned a handle.
    std::unique_ptr<Pool, Pool::Deleter> pool(Pool::Create(kSmallPoolInline, kSmallPoolNext));
    Node node = NodeAccess::Wrap(NewNode(pool.get(), type, name, text));
    pool.release();  // the handle owns it now
    return node;
}

std::string ComErrorText(std::int32_t code) {
    char text[48];
    // The cast makes a negative code print as its 32-bit pattern: -1 becomes 0xFFFFFFFF. The
    // longest result takes 24 characters and the terminator, well within the buffer.
    std::snprintf(text, sizeof text, "XML DOM error 0x%08X", static_cast<unsigned>(code));
    return text;
}

}  // namespace

CComError::CComError(std::int32_t code) : platform::Error(ComErrorText(code), {}, code) {}

Node::Node(NodeImpl* impl) : m_impl(impl) {
    if (!m_impl) return;
    // The node's count tells whether a handle still holds this very node; the pool's count keeps
    // the memory behind it. Both must change together, here and in the destructor.
    ++m_impl->handles;
    m_impl->pool->AddRef();
}

Node::Node(const Node& other) : Node(other.m_impl) {}

Node& Node::operator=(const Node& other) {
    if (this != &other) *this = Node(other);
    return *this;
}

Node& Node::operator=(Node&& other) noexcept {
    if (this != &other) {
        // The former node moves into a local that is destroyed at the end of the block, so its
        // counts are given up only after this handle has its new node. The counts of the incoming
        // node just change hands.
        Node old(std::move(*this));
        m_impl = other.m_impl;
        other.m_impl = nullptr;
    }
    return *this;
}

Node::~Node() {
    if (!m_impl) return;
    Pool* pool = m_impl->pool;
    // A node out of every tree that loses its last handle stops being live, and so do its
    // descendants that no handle holds; when this was the group's last handle, the pools go
    // with everything in them and there is nothing to walk.
    if (--m_impl->handles == 0 && !m_impl->parent && pool->GroupHandles() > 1) Orphan(m_impl);
    // Must come last, since it can free the node along with its pool. Until here this handle is
    // still included in GroupHandles, which is why the test above compares with 1 and not 0.
    pool->Release();
}

// Makes a parentless node in the pool that near already uses, which spares the small pool that
// CreateAlone would set up. The handle near must not be null.
Node NodeAccess::CreateNear(const Node& near, NodeType type, std::string_view name,
                            std::string_view text) {
    NodeImpl* node = near.m_impl->pool->NewNode(type);
    if (type == NodeType::Element || type == NodeType::ProcessingInstruction)
        node->name = Pool::InternProgramName(name);
    if (!text.empty()) node->SetText(text);
    return Wrap(node);
}

Node Node::CreateElement(std::string name) { return CreateAlone(NodeType::Element, name, {}); }

Node Node::CreateText(std::string text) { return CreateAlone(NodeType::Text, {}, text); }

Node Node::CreateComment(std::string text) { return CreateAlone(NodeType::Comment, {}, text); }

Node Node::CreateProcessingInstruction(std::string target, std::string data) {
    return CreateAlone(NodeType::ProcessingInstruction, target, data);
}

Node Node::CreateDocumentFragment() { return CreateAlone(NodeType::DocumentFragment, {}, {}); }

NodeType Node::Type() const {
    BV_ASSERT(m_impl, "null node handle");
    return m_impl->type;
}

const std::string& Node::Name() const {
    BV_ASSERT(m_impl, "null node handle");
    switch (m_impl->type) {
        case NodeType::Element:
        case NodeType::ProcessingInstruction:
            return m_impl->name ? *m_impl->name : kEmptyName;
        case NodeType::Text:
            return kTextName;
        case NodeType::Comment:
            return kCommentName;
        case NodeType::DocumentFragment:
            return kFragmentName;
        case NodeType::Document:
            return kDocumentName;
    }
    return kEmptyName;
}

std::string_view Node::Value() const {
    BV_ASSERT(m_impl, "null node handle");
    // An element's text field may hold its inline child text, which is no value of its own.
    if (m_impl->type == NodeType::Element) return {};
    return m_impl->Text();
}

void Node::SetValue(std::string value) const {
    BV_ASSERT(m_impl, "null node handle");
    // Elements are silently left alone; their text is changed through SetTextContent.
    if (m_impl->type == NodeType::Element) return;
    m_impl->SetText(value);
}

std::string Node::TextContent() const {
    BV_ASSERT(m_impl, "null node handle");
    if (m_impl->type == NodeType::Text || m_impl->inlineText) return std::string(m_impl->Text());
    // The common case of a value element: one text child, or none.
    if (m_impl->childCount == 0) return std::string();
    // A single child that is not text falls through to the recursive walk, which also handles
    // mixed content.
    if (m_impl->childCount == 1 && m_impl->children[0]->type == NodeType::Text) {
        return std::string(m_impl->children[0]->Text());
    }
    std::string out;
    AppendText(*m_impl, out);
    return out;
}

void Node::SetTextContent(std::string text) const {
    BV_ASSERT(m_impl, "null node handle");
    if (m_impl->type == NodeType::Text || m_impl->type == NodeType::Comment ||
        m_impl->type == NodeType::ProcessingInstruction) {
        m_impl->SetText(text);
        return;
    }
    if (m_impl->type == NodeType::Document) throw CXmlException("A document holds no text");
    if (m_impl->type == NodeType::Element) {
        // No text node is made here. ChildCount still reports one child for inline text, and
        // ChildAt or FirstChild creates the real node when somebody asks for it.
        m_impl->SetInlineText(text);
        return;
    }
    m_impl->ClearChildren();
    if (text.empty()) return;
    m_impl->InsertChildAt(0, NewNode(m_impl->pool, NodeType::Text, {}, text));
}

Node Node::Parent() const {
    BV_ASSERT(m_impl, "null node handle");
    NodeImpl* parent = m_impl->parent;
    return parent ? Node(parent) : Node();
}

bool Node::Contains(const Node& other) const {
    BV_ASSERT(m_impl && other.m_impl, "null node handle");
    // Climbs from the other node to its root, so the cost is the depth of that node, not the size
    // of this subtree.
    for (const NodeImpl* n = other.m_impl; n; n = n->parent) {
        if (n == m_impl) return true;
    }
    return false;
}

std::size_t Node::ChildCount() const {
    BV_ASSERT(m_impl, "null node handle");
    return m_impl->inlineText ? 1 : m_impl->childCount;
}

Node Node::ChildAt(std::size_t index) const {
    BV_ASSERT(m_impl, "null node handle");
    // Inline text is not in the child array, so it must become a real node before indexing. The
    // method is const for the handle, yet it can change how the node is stored.
    m_impl->ExpandText();
    BV_ASSERT(index < m_impl->childCount, "child index out of range");
    return Node(m_impl->children[index]);
}

Node Node::FirstChild() const {
    BV_ASSERT(m_impl, "null node handle");
    m_impl->ExpandText();
    return m_impl->childCount == 0 ? Node() : Node(m_impl->children[0]);
}

// Runs before a change touches either tree, so a refusal leaves both as they were.
void Node::CheckInsertable(const Node& child) const {
    BV_ASSERT(m_impl && child.m_impl, "null node handle");
    if (!CanHoldChildren(m_impl->type)) throw CXmlException("This node cannot hold children");
    if (child.m_impl->type == NodeType::Document)
        throw CXmlException("A document cannot be a child");
    // Linking a node below itself would close a loop, and walks along the parent pointers such as
    // Contains would not end.
    if (child.Contains(*this)) {
        throw CXmlException("An element cannot be added to itself or to one of its descendants");
    }
    if (m_impl->type != NodeType::Document) return;
    if (child.m_impl->type == NodeType::DocumentFragment) {
        throw CXmlException("A document fragment cannot be added to a document");
    }
    if (child.m_impl->type == NodeType::Text && !IsWhiteSpace(child.m_impl->Text())) {
        throw CXmlException("A document cannot hold text outside its root element");
    }
    if (child.m_impl->type == NodeType::Element) {
        for (const NodeImpl* existing : *m_impl) {
            // Skipping the child itself lets the present root element be moved to another place in
            // its own document.
            if (existing->type == NodeType::Element && existing != child.m_impl) {
                throw CXmlException("A document can hold one root element only");
            }
        }
    }
}

// Linked nodes point directly at each other, so a handle on either side must from now on keep the
// memory of both pools.
void Node::Adopt(const Node& child) const { Pool::Merge(m_impl->pool, child.m_impl->pool); }

void Node::AppendChild(const Node& child) const {
    CheckInsertable(child);
    Adopt(child);
    Detach(child.m_impl);
    // Inline text becomes a real first child so that the new one lands after it. The count is read
    // after Detach: appending A to its own parent with A, B, C finds two children left and gives
    // B, C, A.
    m_impl->ExpandText();
    m_impl->InsertChildAt(m_impl->childCount, child.m_impl);
}

void Node::InsertBefore(const Node& child, const Node& reference) const {
    CheckInsertable(child);
    BV_ASSERT(reference.m_impl && reference.m_impl->parent == m_impl,
              "reference node is not a child of this node");
    // The child is already in place; going on would detach the reference and leave no position to
    // look up.
    if (child == reference) return;
    Adopt(child);
    Detach(child.m_impl);
    // The position is looked up after Detach because removing an earlier sibling shifts it. Moving
    // A before C in A, B, C finds C at 1 and gives B, A, C; the earlier index 2 would put A last.
    m_impl->InsertChildAt(m_impl->IndexOf(reference.m_impl), child.m_impl);
}

void Node::ReplaceChild(const Node& child, const Node& old) const {
    CheckInsertable(child);
    BV_ASSERT(old.m_impl && old.m_impl->parent == m_impl, "old node is not a child of this node");
    if (child == old) return;
    Adopt(child);
    Detach(child.m_impl);
    const std::size_t at = m_impl->IndexOf(old.m_impl);
    // The new child takes over the slot, so no sibling moves. With its parent cleared, the old
    // node is orphaned once its last handle goes.
    old.m_impl->parent = nullptr;
    child.m_impl->parent = m_impl;
    m_impl->children[at] = child.m_impl;
}

void Node::RemoveChild(const Node& child) const {
    BV_ASSERT(m_impl && child.m_impl && child.m_impl->parent == m_impl,
              "node is not a child of this node");
    Detach(child.m_impl);
}

std::size_t Node::AttributeCount() const {
    BV_ASSERT(m_impl, "null node handle");
    return m_impl->attributeCount;
}

const std::string& Node::AttributeName(std::size_t index) const {
    BV_ASSERT(m_impl && index < m_impl->attributeCount, "attribute index out of range");
    return *m_impl->attributes[index].name;
}

std::string_view Node::AttributeValue(std::size_t index) const {
    BV_ASSERT(m_impl && index < m_impl->attributeCount, "attribute index out of range");
    return m_impl->attributes[index].Value();
}

std::optional<std::string> Node::GetAttribute(std::string_view name) const {
    BV_ASSERT(m_impl, "null node handle");
    for (std::uint32_t i = 0; i < m_impl->attributeCount; ++i) {
        const Attribute& attribute = m_impl->attributes[i];
        // An attribute with an empty value gives an empty string, which callers can tell apart
        // from nullopt for a missing one.
        if (*attribute.name == name) return std::string(attribute.Value());
    }
    return std::nullopt;
}

void Node::SetAttribute(std::string name, std::string value) const {
    BV_ASSERT(m_impl, "null node handle");
    if (m_impl->type != NodeType::Element) throw CXmlException("Only an element has attributes");
    for (std::uint32_t i = 0; i < m_impl->attributeCount; ++i) {
        Attribute& attribute = m_impl->attributes[i];
        if (*attribute.name == name) {
            // The pointer and the size describe the value together, so both are replaced. The
            // attribute keeps its position in document order.
            attribute.value = m_impl->pool->CopyText(value);
            attribute.size = static_cast<std::uint32_t>(value.size());
            return;
        }
    }
    m_impl->AppendAttribute(m_impl->pool->Intern(name), value);
}

bool Node::RemoveAttribute(std::string_view name) const {
    BV_ASSERT(m_impl, "null node handle");
    for (std::uint32_t i = 0; i < m_impl->attributeCount; ++i) {
        if (*m_impl->attributes[i].name == name) {
            // Closes the gap and keeps the order of the rest: removing index 1 of 4 moves two
            // entries down. The ranges overlap, hence memmove; for the last attribute nothing is
            // moved.
            std::memmove(m_impl->attributes + i, m_impl->attributes + i + 1,
                         sizeof(Attribute) * (m_impl->attributeCount - i - 1));
            --m_impl->attributeCount;
            return true;
        }
    }
    return false;
}

std::string Node::DefaultNamespace() const {
    BV_ASSERT(m_impl, "null node handle");
    for (const NodeImpl* n = m_impl; n; n = n->parent) {
        for (std::uint32_t i = 0; i < n->attributeCount; ++i) {
            // The nearest declaration wins even when it is empty: xmlns="" ends the search and
            // hides an outer namespace.
            if (*n->attributes[i].name == "xmlns") return std::string(n->attributes[i].Value());
        }
    }
    return std::string();
}

Document::Document() : m_node(CreateAlone(NodeType::Document, {}, {})) {}

Node Document::DocumentElement() const {
    // Comments, processing instructions and white space before the root are passed over. The first
    // element is the root, since CheckInsertable refuses a second one.
    for (NodeImpl* child : *NodeAccess::Impl(m_node)) {
        if (child->type == NodeType::Element) return NodeAccess::Wrap(child);
    }
    return Node();
}

}  // namespace platform::xml
