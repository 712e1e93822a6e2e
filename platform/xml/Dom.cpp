#include "platform/xml/Dom.h"

#include "platform/Assert.h"
#include "platform/xml/Exceptions.h"
#include "platform/xml/NodeImpl.h"

#include <cstdio>

namespace platform::xml {

namespace {

const std::string kTextName = "#text";
const std::string kCommentName = "#comment";
const std::string kFragmentName = "#document-fragment";
const std::string kDocumentName = "#document";

bool CanHoldChildren(NodeType type) {
    return type == NodeType::Element || type == NodeType::DocumentFragment ||
           type == NodeType::Document;
}

bool IsWhiteSpace(std::string_view text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    }
    return true;
}

void AppendText(const NodeImpl& node, std::string& out) {
    for (const auto& child : node.children) {
        if (child->type == NodeType::Text) {
            out += child->value;
        } else if (child->type == NodeType::Element || child->type == NodeType::DocumentFragment) {
            AppendText(*child, out);
        }
    }
}

void Detach(const std::shared_ptr<NodeImpl>& node) {
    NodeImpl* parent = node->parent;
    if (!parent) return;
    parent->children.erase(parent->children.begin() +
                           static_cast<std::ptrdiff_t>(parent->IndexOf(node.get())));
    node->parent = nullptr;
}

std::string ComErrorText(std::int32_t code) {
    char text[48];
    std::snprintf(text, sizeof text, "XML DOM error 0x%08X", static_cast<unsigned>(code));
    return text;
}

}  // namespace

CComError::CComError(std::int32_t code) : platform::Error(ComErrorText(code), {}, code) {}

Node Node::CreateElement(std::string name) {
    return Node(std::make_shared<NodeImpl>(NodeType::Element, std::move(name), std::string()));
}

Node Node::CreateText(std::string text) {
    return Node(std::make_shared<NodeImpl>(NodeType::Text, std::string(), std::move(text)));
}

Node Node::CreateComment(std::string text) {
    return Node(std::make_shared<NodeImpl>(NodeType::Comment, std::string(), std::move(text)));
}

Node Node::CreateProcessingInstruction(std::string target, std::string data) {
    return Node(std::make_shared<NodeImpl>(NodeType::ProcessingInstruction, std::move(target),
                                           std::move(data)));
}

Node Node::CreateDocumentFragment() {
    return Node(
        std::make_shared<NodeImpl>(NodeType::DocumentFragment, std::string(), std::string()));
}

NodeType Node::Type() const {
    BV_ASSERT(m_impl, "null node handle");
    return m_impl->type;
}

const std::string& Node::Name() const {
    BV_ASSERT(m_impl, "null node handle");
    switch (m_impl->type) {
        case NodeType::Element:
        case NodeType::ProcessingInstruction:
            return m_impl->name;
        case NodeType::Text:
            return kTextName;
        case NodeType::Comment:
            return kCommentName;
        case NodeType::DocumentFragment:
            return kFragmentName;
        case NodeType::Document:
            return kDocumentName;
    }
    return m_impl->name;
}

const std::string& Node::Value() const {
    BV_ASSERT(m_impl, "null node handle");
    return m_impl->value;
}

void Node::SetValue(std::string value) const {
    BV_ASSERT(m_impl, "null node handle");
    m_impl->value = std::move(value);
}

std::string Node::TextContent() const {
    BV_ASSERT(m_impl, "null node handle");
    if (m_impl->type == NodeType::Text) return m_impl->value;
    // The common case of a value element: one text child, or none.
    const auto& children = m_impl->children;
    if (children.empty()) return std::string();
    if (children.size() == 1 && children.front()->type == NodeType::Text) {
        return children.front()->value;
    }
    std::string out;
    AppendText(*m_impl, out);
    return out;
}

void Node::SetTextContent(std::string text) const {
    BV_ASSERT(m_impl, "null node handle");
    if (m_impl->type == NodeType::Text || m_impl->type == NodeType::Comment ||
        m_impl->type == NodeType::ProcessingInstruction) {
        m_impl->value = std::move(text);
        return;
    }
    if (m_impl->type == NodeType::Document) throw CXmlException("A document holds no text");
    for (auto& child : m_impl->children) child->parent = nullptr;
    m_impl->children.clear();
    if (text.empty()) return;
    auto textNode = std::make_shared<NodeImpl>(NodeType::Text, std::string(), std::move(text));
    textNode->parent = m_impl.get();
    m_impl->children.push_back(std::move(textNode));
}

Node Node::Parent() const {
    BV_ASSERT(m_impl, "null node handle");
    NodeImpl* parent = m_impl->parent;
    return parent ? Node(parent->shared_from_this()) : Node();
}

bool Node::Contains(const Node& other) const {
    BV_ASSERT(m_impl && other.m_impl, "null node handle");
    for (const NodeImpl* n = other.m_impl.get(); n; n = n->parent) {
        if (n == m_impl.get()) return true;
    }
    return false;
}

std::size_t Node::ChildCount() const {
    BV_ASSERT(m_impl, "null node handle");
    return m_impl->children.size();
}

Node Node::ChildAt(std::size_t index) const {
    BV_ASSERT(m_impl && index < m_impl->children.size(), "child index out of range");
    return Node(m_impl->children[index]);
}

Node Node::FirstChild() const {
    BV_ASSERT(m_impl, "null node handle");
    return m_impl->children.empty() ? Node() : Node(m_impl->children.front());
}

void Node::CheckInsertable(const Node& child) const {
    BV_ASSERT(m_impl && child.m_impl, "null node handle");
    if (!CanHoldChildren(m_impl->type)) throw CXmlException("This node cannot hold children");
    if (child.m_impl->type == NodeType::Document)
        throw CXmlException("A document cannot be a child");
    if (child.Contains(*this)) {
        throw CXmlException("An element cannot be added to itself or to one of its descendants");
    }
    if (m_impl->type != NodeType::Document) return;
    if (child.m_impl->type == NodeType::DocumentFragment) {
        throw CXmlException("A document fragment cannot be added to a document");
    }
    if (child.m_impl->type == NodeType::Text && !IsWhiteSpace(child.m_impl->value)) {
        throw CXmlException("A document cannot hold text outside its root element");
    }
    if (child.m_impl->type == NodeType::Element) {
        for (const auto& existing : m_impl->children) {
            if (existing->type == NodeType::Element && existing != child.m_impl) {
                throw CXmlException("A document can hold one root element only");
            }
        }
    }
}

void Node::AppendChild(const Node& child) const {
    CheckInsertable(child);
    Detach(child.m_impl);
    child.m_impl->parent = m_impl.get();
    m_impl->children.push_back(child.m_impl);
}

void Node::InsertBefore(const Node& child, const Node& reference) const {
    CheckInsertable(child);
    BV_ASSERT(reference.m_impl && reference.m_impl->parent == m_impl.get(),
              "reference node is not a child of this node");
    if (child == reference) return;
    Detach(child.m_impl);
    const std::size_t at = m_impl->IndexOf(reference.m_impl.get());
    child.m_impl->parent = m_impl.get();
    m_impl->children.insert(m_impl->children.begin() + static_cast<std::ptrdiff_t>(at),
                            child.m_impl);
}

void Node::ReplaceChild(const Node& child, const Node& old) const {
    CheckInsertable(child);
    BV_ASSERT(old.m_impl && old.m_impl->parent == m_impl.get(),
              "old node is not a child of this node");
    if (child == old) return;
    Detach(child.m_impl);
    const std::size_t at = m_impl->IndexOf(old.m_impl.get());
    old.m_impl->parent = nullptr;
    child.m_impl->parent = m_impl.get();
    m_impl->children[at] = child.m_impl;
}

void Node::RemoveChild(const Node& child) const {
    BV_ASSERT(m_impl && child.m_impl && child.m_impl->parent == m_impl.get(),
              "node is not a child of this node");
    Detach(child.m_impl);
}

std::size_t Node::AttributeCount() const {
    BV_ASSERT(m_impl, "null node handle");
    return m_impl->attributes.size();
}

const std::string& Node::AttributeName(std::size_t index) const {
    BV_ASSERT(m_impl && index < m_impl->attributes.size(), "attribute index out of range");
    return m_impl->attributes[index].first;
}

const std::string& Node::AttributeValue(std::size_t index) const {
    BV_ASSERT(m_impl && index < m_impl->attributes.size(), "attribute index out of range");
    return m_impl->attributes[index].second;
}

std::optional<std::string> Node::GetAttribute(std::string_view name) const {
    BV_ASSERT(m_impl, "null node handle");
    for (const auto& [key, value] : m_impl->attributes) {
        if (key == name) return value;
    }
    return std::nullopt;
}

void Node::SetAttribute(std::string name, std::string value) const {
    BV_ASSERT(m_impl, "null node handle");
    if (m_impl->type != NodeType::Element) throw CXmlException("Only an element has attributes");
    for (auto& [key, existing] : m_impl->attributes) {
        if (key == name) {
            existing = std::move(value);
            return;
        }
    }
    m_impl->attributes.emplace_back(std::move(name), std::move(value));
}

bool Node::RemoveAttribute(std::string_view name) const {
    BV_ASSERT(m_impl, "null node handle");
    auto& attributes = m_impl->attributes;
    for (auto it = attributes.begin(); it != attributes.end(); ++it) {
        if (it->first == name) {
            attributes.erase(it);
            return true;
        }
    }
    return false;
}

std::string Node::DefaultNamespace() const {
    BV_ASSERT(m_impl, "null node handle");
    for (const NodeImpl* n = m_impl.get(); n; n = n->parent) {
        for (const auto& [key, value] : n->attributes) {
            if (key == "xmlns") return value;
        }
    }
    return std::string();
}

Document::Document()
    : m_node(NodeAccess::Wrap(
          std::make_shared<NodeImpl>(NodeType::Document, std::string(), std::string()))) {}

Node Document::DocumentElement() const {
    for (const auto& child : NodeAccess::Impl(m_node)->children) {
        if (child->type == NodeType::Element) return NodeAccess::Wrap(child);
    }
    return Node();
}

}  // namespace platform::xml
