#include "platform/xml/CNode.h"

#include "platform/xml/NodeImpl.h"

#include <cstdint>
#include <vector>

namespace platform::xml {

namespace {

const char kNotFound[] = "Not found";
const char kOutOfRange[] = "Index out of range";
const char kCycle[] = "An element cannot be added to itself or to one of its descendants";
const char kDeclaration[] = "version='1.0' encoding='UTF-8'";
const char kSchemaInstance[] = "http://www.w3.org/2001/XMLSchema-instance";

struct Scratch {
    // Only a marker: detached elements are made on their own, never added to it.
    Document document;
    std::uint64_t counter = 0;
    Scratch() { NodeAccess::Impl(document)->scratch = true; }
};
// Per thread, so that a publish worker and the user-interface thread never share it.
thread_local Scratch t_scratch;

Document ScratchDocument() { return t_scratch.document; }

// The namespace an unprefixed child name inherits from the element: the nearest xmlns.
std::string_view InheritedNamespace(const NodeImpl& element) {
    for (const NodeImpl* n = &element; n; n = n->parent) {
        for (std::uint32_t i = 0; i < n->attributeCount; ++i) {
            if (*n->attributes[i].name == "xmlns") return n->attributes[i].Value();
        }
    }
    return {};
}

bool Matches(const NodeImpl& child, std::string_view name, std::string_view inherited) {
    if (child.type != NodeType::Element || *child.name != name) return false;
    for (std::uint32_t i = 0; i < child.attributeCount; ++i) {
        if (*child.attributes[i].name == "xmlns") return child.attributes[i].size == 0;
    }
    return inherited.empty();
}

NodeImpl* FindChild(const NodeImpl& parent, std::string_view name, int index) {
    const std::string_view inherited = InheritedNamespace(parent);
    int seen = 0;
    for (NodeImpl* child : parent) {
        if (!Matches(*child, name, inherited)) continue;
        if (seen == index) return child;
        ++seen;
    }
    throw CXmlException(seen > 0 ? kOutOfRange : kNotFound);
}

// A copy of the node and everything below it in the pool; names the source's pool interned
// are interned again there.
NodeImpl* CopyInto(Pool& pool, Pool& source, const NodeImpl& node) {
    NodeImpl* copy = pool.NewNode(node.type);
    if (node.name) copy->name = source.OwnsName(node.name) ? pool.Intern(*node.name) : node.name;
    if (node.textSize) copy->SetText(node.Text());
    copy->inlineText = node.inlineText;
    for (std::uint32_t i = 0; i < node.attributeCount; ++i) {
        const Attribute& attribute = node.attributes[i];
        copy->AppendAttribute(
            source.OwnsName(attribute.name) ? pool.Intern(*attribute.name) : attribute.name,
            attribute.Value());
    }
    if (node.childCount) {
        copy->children = pool.AllocateArray<NodeImpl*>(node.childCount);
        copy->childCount = copy->childCapacity = node.childCount;
        for (std::uint32_t i = 0; i < node.childCount; ++i) {
            NodeImpl* child = CopyInto(pool, source, *node.children[i]);
            child->parent = copy;
            copy->children[i] = child;
        }
    }
    return copy;
}

// A record's pool up to this size is copied out of rather than joined: beyond it, its blocks
// are large and full enough, and a copy would hold the record twice for a while.
constexpr std::size_t kCopiedPoolBytes = std::size_t{64} << 10;

// True when no handle holds a node below the element.
bool NoHandleBelow(const NodeImpl& element) {
    for (const NodeImpl* child : element) {
        if (child->handles != 0 || !NoHandleBelow(*child)) return false;
    }
    return true;
}

// The children and attributes of one element go to another, whose pool lives as long.
// A small record built on its own (a small pool of its group's own, nothing below it held by
// a handle) is copied into the other pool instead, so that its pool goes with the record's
// handle: a document built record by record then lies in few large blocks, not in one small
// pool per record.
void MoveContent(NodeImpl& from, NodeImpl& to) {
    if (from.pool != to.pool && from.pool->BlockBytes() <= kCopiedPoolBytes &&
        from.pool->IsAlone() && NoHandleBelow(from)) {
        Pool& source = *from.pool;
        to.ExpandText();
        if (to.childCount != 0) from.ExpandText();
        if (from.inlineText) {
            to.SetInlineText(from.Text());
        } else if (to.childCount == 0 && from.childCount != 0) {
            // The usual case, a fresh member: an array of the exact size.
            to.children = to.pool->AllocateArray<NodeImpl*>(from.childCount);
            to.childCapacity = from.childCount;
            for (const NodeImpl* child : from) {
                NodeImpl* copy = CopyInto(*to.pool, source, *child);
                copy->parent = &to;
                to.children[to.childCount++] = copy;
            }
        } else {
            for (const NodeImpl* child : from) {
                to.InsertChildAt(to.childCount, CopyInto(*to.pool, source, *child));
            }
        }
        for (std::uint32_t i = 0; i < from.attributeCount; ++i) {
            const Attribute& attribute = from.attributes[i];
            to.AppendAttribute(
                source.OwnsName(attribute.name) ? to.pool->Intern(*attribute.name) : attribute.name,
                attribute.Value());
        }
        // What stays behind is held by nothing and goes with the source pool.
        from.childCount = 0;
        from.inlineText = false;
        from.text = nullptr;
        from.textSize = 0;
        from.attributeCount = 0;
        return;
    }
    Pool::Merge(to.pool, from.pool);
    from.ExpandText();
    to.ExpandText();
    for (NodeImpl* child : from) to.InsertChildAt(to.childCount, child);
    from.childCount = 0;
    for (std::uint32_t i = 0; i < from.attributeCount; ++i) {
        const Attribute& attribute = from.attributes[i];
        to.AppendAttribute(attribute.name, attribute.Value());
    }
    from.attributeCount = 0;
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
    for (const NodeImpl* child : self) count += Matches(*child, name, inherited) ? 1 : 0;
    return count;
}

bool CNode::HasChildElement(std::string_view name) const {
    const NodeImpl& self = *NodeAccess::Impl(Element());
    const std::string_view inherited = InheritedNamespace(self);
    for (const NodeImpl* child : self) {
        if (Matches(*child, name, inherited)) return true;
    }
    return false;
}

Node CNode::GetChildElementAt(std::string_view name, int index) const {
    return NodeAccess::Wrap(FindChild(*NodeAccess::Impl(Element()), name, index));
}

std::string CNode::GetChildTextAt(std::string_view name, int index) const {
    NodeImpl& child = *FindChild(*NodeAccess::Impl(Element()), name, index);
    if (child.inlineText) return std::string(child.Text());
    if (child.childCount == 0) return std::string();
    if (child.childCount == 1 && child.children[0]->type == NodeType::Text) {
        return std::string(child.children[0]->Text());
    }
    return NodeAccess::Wrap(&child).TextContent();
}

std::string CNode::InheritedNamespaceOfElement() const {
    return std::string(InheritedNamespace(*NodeAccess::Impl(Element())));
}

std::size_t CNode::NextChildElement(std::string_view name, std::string_view inherited,
                                    std::size_t from) const {
    const NodeImpl& self = *NodeAccess::Impl(Element());
    for (std::size_t i = from; i < self.childCount; ++i) {
        if (Matches(*self.children[i], name, inherited)) return i;
    }
    return static_cast<std::size_t>(-1);
}

Node CNode::ChildAtPosition(std::size_t position) const {
    return NodeAccess::Wrap(NodeAccess::Impl(Element())->children[position]);
}

std::string CNode::TextOf(const Node& element) {
    const NodeImpl& child = *NodeAccess::Impl(element);
    if (child.inlineText) return std::string(child.Text());
    if (child.childCount == 0) return std::string();
    if (child.childCount == 1 && child.children[0]->type == NodeType::Text) {
        return std::string(child.children[0]->Text());
    }
    return element.TextContent();
}

Node CNode::NewMemberElement(std::string_view name) const {
    // Made in this element's pool: members cost no pool of their own.
    Node element = NodeAccess::CreateNear(Element(), NodeType::Element, name, {});
    // A member is in no namespace; under a default namespace it must say so.
    if (!InheritedNamespace(*NodeAccess::Impl(Element())).empty())
        element.SetAttribute("xmlns", "");
    return element;
}

Node CNode::TakeContentOf(std::string_view name, CNode& object) const {
    Node fresh = NewMemberElement(name);
    NodeImpl& target = *NodeAccess::Impl(fresh);
    // The member's own xmlns goes after the object's attributes, unless they hold one.
    const Attribute* own = target.attributes;
    const std::uint32_t ownCount = target.attributeCount;
    target.attributes = nullptr;
    target.attributeCount = target.attributeCapacity = 0;
    MoveContent(*NodeAccess::Impl(object.Element()), target);
    for (std::uint32_t i = 0; i < ownCount; ++i) {
        if (!fresh.GetAttribute(*own[i].name)) target.AppendAttribute(own[i].name, own[i].Value());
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
    std::vector<NodeImpl*> removed;
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < self.childCount; ++i) {
        NodeImpl* child = self.children[i];
        if (Matches(*child, name, inherited)) {
            removed.push_back(child);
            continue;
        }
        self.children[kept++] = child;
    }
    self.childCount = kept;
    for (NodeImpl* child : removed) Orphan(child);
}

void CNode::MakeRootOfNewDocument(std::string_view rootName, std::string_view namespaceUri) {
    Document document;
    document.AsNode().AppendChild(Node::CreateProcessingInstruction("xml", kDeclaration));
    Node root = NodeAccess::CreateNear(document.AsNode(), NodeType::Element, rootName, {});
    MoveContent(*NodeAccess::Impl(Element()), *NodeAccess::Impl(root));
    if (!namespaceUri.empty()) root.SetAttribute("xmlns", std::string(namespaceUri));
    root.SetAttribute("xmlns:xsi", kSchemaInstance);
    document.AsNode().AppendChild(root);
    m_document = std::move(document);
    m_node = std::move(root);
}

}  // namespace platform::xml
