#include "platform/xml/CNode.h"

#include "platform/xml/NodeImpl.h"

#include <cstdint>

namespace platform::xml {

namespace {

const char kNotFound[] = "Not found";
const char kOutOfRange[] = "Index out of range";
const char kCycle[] = "An element cannot be added to itself or to one of its descendants";
const char kDeclaration[] = "version='1.0' encoding='UTF-8'";
const char kSchemaInstance[] = "http://www.w3.org/2001/XMLSchema-instance";

struct Scratch {
    std::weak_ptr<NodeImpl> document;
    std::uint64_t counter = 0;
};
// Per thread, so that a publish worker and the user-interface thread never share it.
thread_local Scratch t_scratch;

Document ScratchDocument() {
    if (auto existing = t_scratch.document.lock())
        return NodeAccess::WrapDocument(std::move(existing));
    auto document = std::make_shared<NodeImpl>(NodeType::Document, std::string(), std::string());
    document->scratch = true;
    t_scratch.document = document;
    return NodeAccess::WrapDocument(std::move(document));
}

// The namespace an unprefixed child name inherits from the element: the nearest xmlns.
std::string_view InheritedNamespace(const NodeImpl& element) {
    for (const NodeImpl* n = &element; n; n = n->parent) {
        for (const auto& [key, value] : n->attributes) {
            if (key == "xmlns") return value;
        }
    }
    return {};
}

bool Matches(const NodeImpl& child, std::string_view name, std::string_view inherited) {
    if (child.type != NodeType::Element || child.name != name) return false;
    for (const auto& [key, value] : child.attributes) {
        if (key == "xmlns") return value.empty();
    }
    return inherited.empty();
}

const std::shared_ptr<NodeImpl>& FindChild(const NodeImpl& parent, std::string_view name,
                                           int index) {
    const std::string_view inherited = InheritedNamespace(parent);
    int seen = 0;
    for (const auto& child : parent.children) {
        if (!Matches(*child, name, inherited)) continue;
        if (seen == index) return child;
        ++seen;
    }
    throw CXmlException(seen > 0 ? kOutOfRange : kNotFound);
}

void MoveContent(NodeImpl& from, NodeImpl& to) {
    for (auto& child : from.children) {
        child->parent = &to;
        to.children.push_back(std::move(child));
    }
    from.children.clear();
    for (auto& attribute : from.attributes) to.attributes.push_back(std::move(attribute));
    from.attributes.clear();
}

}  // namespace

CNode::CNode() : m_document(ScratchDocument()) {
    m_node = Node::CreateElement("tmp" + std::to_string(t_scratch.counter++));
}

bool CNode::IsDetached() const { return NodeAccess::Impl(m_document)->scratch; }

const Node& CNode::Element() const {
    if (!m_node) throw CComError(CComError::kPointer);
    return m_node;
}

int CNode::CountChildElements(std::string_view name) const {
    const NodeImpl& self = *NodeAccess::Impl(Element());
    const std::string_view inherited = InheritedNamespace(self);
    int count = 0;
    for (const auto& child : self.children) count += Matches(*child, name, inherited) ? 1 : 0;
    return count;
}

bool CNode::HasChildElement(std::string_view name) const {
    const NodeImpl& self = *NodeAccess::Impl(Element());
    const std::string_view inherited = InheritedNamespace(self);
    for (const auto& child : self.children) {
        if (Matches(*child, name, inherited)) return true;
    }
    return false;
}

Node CNode::GetChildElementAt(std::string_view name, int index) const {
    return NodeAccess::Wrap(FindChild(*NodeAccess::Impl(Element()), name, index));
}

std::string CNode::GetChildTextAt(std::string_view name, int index) const {
    const NodeImpl& child = *FindChild(*NodeAccess::Impl(Element()), name, index);
    if (child.children.empty()) return std::string();
    if (child.children.size() == 1 && child.children.front()->type == NodeType::Text) {
        return child.children.front()->value;
    }
    return NodeAccess::Wrap(std::const_pointer_cast<NodeImpl>(child.shared_from_this()))
        .TextContent();
}

std::string CNode::InheritedNamespaceOfElement() const {
    return std::string(InheritedNamespace(*NodeAccess::Impl(Element())));
}

std::size_t CNode::NextChildElement(std::string_view name, std::string_view inherited,
                                    std::size_t from) const {
    const auto& children = NodeAccess::Impl(Element())->children;
    for (std::size_t i = from; i < children.size(); ++i) {
        if (Matches(*children[i], name, inherited)) return i;
    }
    return static_cast<std::size_t>(-1);
}

Node CNode::ChildAtPosition(std::size_t position) const {
    return NodeAccess::Wrap(NodeAccess::Impl(Element())->children[position]);
}

std::string CNode::TextOf(const Node& element) {
    const NodeImpl& child = *NodeAccess::Impl(element);
    if (child.children.empty()) return std::string();
    if (child.children.size() == 1 && child.children.front()->type == NodeType::Text) {
        return child.children.front()->value;
    }
    return element.TextContent();
}

Node CNode::NewMemberElement(std::string_view name) const {
    Node element = Node::CreateElement(std::string(name));
    // A member is in no namespace; under a default namespace it must say so.
    if (!InheritedNamespace(*NodeAccess::Impl(Element())).empty())
        element.SetAttribute("xmlns", "");
    return element;
}

Node CNode::TakeContentOf(std::string_view name, CNode& object) const {
    Node fresh = NewMemberElement(name);
    NodeImpl& target = *NodeAccess::Impl(fresh);
    std::vector<std::pair<std::string, std::string>> own = std::move(target.attributes);
    target.attributes.clear();
    MoveContent(*NodeAccess::Impl(object.Element()), target);
    for (auto& attribute : own) {
        if (!fresh.GetAttribute(attribute.first)) target.attributes.push_back(std::move(attribute));
    }
    object.m_document = m_document;
    object.m_node = fresh;
    return fresh;
}

void CNode::AppendValueElement(std::string_view name, const CSchemaType& value) {
    const Node& self = Element();
    Node fresh = NewMemberElement(name);
    fresh.SetTextContent(value.ToString());
    self.AppendChild(fresh);
}

void CNode::InsertValueElementAt(std::string_view name, const CSchemaType& value, int index) {
    const Node& self = Element();
    Node reference = GetChildElementAt(name, index);
    Node fresh = NewMemberElement(name);
    fresh.SetTextContent(value.ToString());
    self.InsertBefore(fresh, reference);
}

void CNode::ReplaceValueElementAt(std::string_view name, const CSchemaType& value, int index) {
    const Node& self = Element();
    Node old = GetChildElementAt(name, index);
    Node fresh = NewMemberElement(name);
    fresh.SetTextContent(value.ToString());
    self.ReplaceChild(fresh, old);
}

void CNode::AppendObjectElement(std::string_view name, CNode& object) {
    const Node self = Element();
    if (object.Element().Contains(self)) throw CXmlException(kCycle);
    self.AppendChild(TakeContentOf(name, object));
}

void CNode::InsertObjectElementAt(std::string_view name, CNode& object, int index) {
    const Node self = Element();
    if (object.Element().Contains(self)) throw CXmlException(kCycle);
    Node reference = GetChildElementAt(name, index);
    self.InsertBefore(TakeContentOf(name, object), reference);
}

void CNode::ReplaceObjectElementAt(std::string_view name, CNode& object, int index) {
    const Node self = Element();
    if (object.Element().Contains(self)) throw CXmlException(kCycle);
    Node old = GetChildElementAt(name, index);
    self.ReplaceChild(TakeContentOf(name, object), old);
}

void CNode::RemoveChildElementAt(std::string_view name, int index) {
    Element().RemoveChild(GetChildElementAt(name, index));
}

void CNode::RemoveChildElements(std::string_view name) {
    NodeImpl& self = *NodeAccess::Impl(Element());
    const std::string inherited(InheritedNamespace(self));
    auto& children = self.children;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (Matches(*children[i], name, inherited)) {
            children[i]->parent = nullptr;
            continue;
        }
        if (kept != i) children[kept] = std::move(children[i]);
        ++kept;
    }
    children.resize(kept);
}

void CNode::MakeRootOfNewDocument(std::string_view rootName, std::string_view namespaceUri) {
    Document document;
    document.AsNode().AppendChild(Node::CreateProcessingInstruction("xml", kDeclaration));
    Node root = Node::CreateElement(std::string(rootName));
    MoveContent(*NodeAccess::Impl(Element()), *NodeAccess::Impl(root));
    if (!namespaceUri.empty()) root.SetAttribute("xmlns", std::string(namespaceUri));
    root.SetAttribute("xmlns:xsi", kSchemaInstance);
    document.AsNode().AppendChild(root);
    m_document = std::move(document);
    m_node = std::move(root);
}

}  // namespace platform::xml
