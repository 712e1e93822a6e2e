#pragma once
// A small XML DOM. Node and Document are handles with shared ownership: a handle keeps its
// node (and the subtree below it) alive after the node was removed, replaced or moved, and a
// node can move freely from one document into another. Parsing uses expat with no DTD, no
// external entities and no network access; writing is our own deterministic serializer.
// The nodes of a document live in pools (see this folder's README): building and dropping a
// tree costs a few large allocations rather than several per node.
//
// Handles are not synchronised: one tree is used by one thread at a time.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::xml {

enum class NodeType { Element, Text, Comment, ProcessingInstruction, DocumentFragment, Document };

// How Document::Serialize lays a document out.
enum class Layout {
    // Exactly the nodes of the tree, no white space added.
    AsIs,
    // The tree with line breaks and indentation added on the way out; the tree itself is not
    // changed. A line break goes before the root element and after the document's last node.
    // Inside an element that has a child element, every child (text, comments and processing
    // instructions too) starts a line of its own, indented by two spaces per level below the
    // root, and the end tag starts a line at the element's own level. An element without child
    // elements is written as it stands, so that a text value reads back exactly.
    Indented,
};

struct NodeImpl;
struct NodeAccess;
class Document;

class Node {
public:
    // A null handle; every operation on it but the bool test is a programmer error.
    Node() = default;
    Node(const Node& other);
    Node(Node&& other) noexcept : m_impl(other.m_impl) { other.m_impl = nullptr; }
    Node& operator=(const Node& other);
    Node& operator=(Node&& other) noexcept;
    ~Node();

    static Node CreateElement(std::string name);
    static Node CreateText(std::string text);
    static Node CreateComment(std::string text);
    static Node CreateProcessingInstruction(std::string target, std::string data);
    static Node CreateDocumentFragment();

    explicit operator bool() const { return m_impl != nullptr; }
    // True when both handles designate the same node.
    friend bool operator==(const Node& a, const Node& b) { return a.m_impl == b.m_impl; }

    NodeType Type() const;
    // The element name or processing-instruction target; "#text", "#comment",
    // "#document-fragment" or "#document" for the other kinds.
    const std::string& Name() const;
    // The text of a text or comment node, the data of a processing instruction; valid while
    // the node lives and its value is not set again.
    std::string_view Value() const;
    void SetValue(std::string value) const;

    // The text of every text node below, in document order.
    std::string TextContent() const;
    // Replaces every child by one text node holding the text (by none for the empty text).
    void SetTextContent(std::string text) const;

    // The parent, or a null handle for a node in no tree.
    Node Parent() const;
    // True when this node is the other one or one of its ancestors.
    bool Contains(const Node& other) const;

    std::size_t ChildCount() const;
    Node ChildAt(std::size_t index) const;
    Node FirstChild() const;

    // Tree changes. A child that has a parent is first taken out of it. Each throws
    // CXmlException, leaving the tree unchanged, when the child is this node or one of its
    // ancestors, when this node cannot hold children, or when a document would get a second
    // element or non-white-space text. The reference node must be a child of this node.
    void AppendChild(const Node& child) const;
    void InsertBefore(const Node& child, const Node& reference) const;
    // The old child leaves the tree; a handle on it keeps it alive.
    void ReplaceChild(const Node& child, const Node& old) const;
    void RemoveChild(const Node& child) const;

    // Attributes of an element, in document order. Names are compared exactly.
    std::size_t AttributeCount() const;
    const std::string& AttributeName(std::size_t index) const;
    std::string_view AttributeValue(std::size_t index) const;
    std::optional<std::string> GetAttribute(std::string_view name) const;
    // Replaces the value of an existing attribute in place, else appends one.
    void SetAttribute(std::string name, std::string value) const;
    bool RemoveAttribute(std::string_view name) const;

    // The namespace that an unprefixed element name of this element is in: the value of the
    // nearest xmlns attribute on it or an ancestor; empty when there is none.
    std::string DefaultNamespace() const;

private:
    friend struct NodeAccess;
    // A new handle on the node.
    explicit Node(NodeImpl* impl);
    void CheckInsertable(const Node& child) const;
    // Before the child enters this node's tree: unites the lifetimes of the two pools.
    void Adopt(const Node& child) const;

    NodeImpl* m_impl = nullptr;
};

// Elements that Document::SerializeTo writes in place of the children of one element of the
// tree, made one at a time as the writer comes to them, so that a document of many records
// never stands in memory whole. The bytes are those of the tree with the made elements as the
// element's children, each under the given name.
struct GeneratedChildren {
    Node parent;  // an element of the document without children of its own
    std::string name;
    std::size_t count = 0;
    // The element whose attributes and children are written as child number index; the
    // writer lets it go once it is written.
    std::function<Node(std::size_t index)> make;
};

class Document {
public:
    // A new, empty document.
    Document();

    // Parses UTF-8, UTF-16, ISO-8859-1 or US-ASCII bytes (as the declaration or a byte-order
    // mark says). The declaration is kept as a processing instruction with target "xml" and
    // the original data (its encoding named UTF-8, since that is how it is written back);
    // comments, processing instructions and white space around the root element are kept.
    // A document type declaration is refused. Throws CXmlException with the parser's reason.
    static Document Parse(std::string_view bytes);

    // The document as UTF-8 without byte-order mark: the nodes of the tree, white space added
    // only as the layout says, text with &, < and > escaped and every CR in an element as
    // &#13; (a raw CR would read back as a line feed; the white space around the root element
    // is written as it stands). Throws CXmlException for a
    // character XML 1.0 forbids, invalid UTF-8, a bad name, or an unwritable comment or PI.
    std::string Serialize(Layout layout = Layout::AsIs) const;
    // The same bytes handed to the sink in pieces of about a megabyte, with the generated
    // children (when given) in their place. Throws as Serialize does, once the bytes before the
    // fault went to the sink.
    void SerializeTo(const std::function<void(std::string_view)>& sink, Layout layout,
                     const GeneratedChildren* generated = nullptr) const;

    Node AsNode() const { return m_node; }
    // The root element; a null handle when there is none.
    Node DocumentElement() const;
    friend bool operator==(const Document& a, const Document& b) { return a.m_node == b.m_node; }

private:
    friend struct NodeAccess;
    explicit Document(Node node) : m_node(std::move(node)) {}

    Node m_node;
};

}  // namespace platform::xml
