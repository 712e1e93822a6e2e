#pragma once
// The handle base of the typed element classes. A handle designates one element and the
// document it belongs to, and stores no value of its own: copies share the element, and a
// change through one copy is seen through every other. Each typed class derives from CNode
// and turns each member into eleven one-line accessors over the protected operations below.
//
// Children are matched by exact, case-sensitive element name in no namespace; indexes count
// only the matching children, from 0, in document order. A lookup past the end throws
// CXmlException "Index out of range" when some child matched and "Not found" when none did.
// An operation on a handle without an element throws CComError(kPointer).
//
// A default-constructed handle is detached: its element ("tmp" followed by a counter) lives in
// a scratch document of the calling thread. Adding it to a parent moves its content into a new
// member element of the parent's document and re-points the handle there. Scratch document and
// counter are per thread; a handle itself is used by one thread at a time.

#include "platform/xml/Dom.h"
#include "platform/xml/Exceptions.h"
#include "platform/xml/SchemaTypes.h"

#include <string>
#include <string_view>

namespace platform::xml {

class CNode {
public:
    virtual ~CNode() = default;
    CNode(const CNode&) = default;
    CNode& operator=(const CNode&) = default;

    const Document& GetDocument() const { return m_document; }
    const Node& GetNode() const { return m_node; }
    // True while the element lives in a scratch document, that is before the handle was added
    // to a parent (or built around a new document by the document wrapper).
    bool IsDetached() const;

    // Builds a new document around a detached handle: the declaration
    // <?xml version='1.0' encoding='UTF-8'?>, then a root element of the given name that
    // receives the handle's children and attributes and carries xmlns:xsi (and xmlns for a
    // non-empty namespace URI). The handle is re-pointed to the new root.
    void MakeRootOfNewDocument(std::string_view rootName, std::string_view namespaceUri);

protected:
    // A detached handle on a new "tmp<n>" element of this thread's scratch document.
    CNode();
    // A handle on a child element, in the parent's document.
    CNode(const CNode& parent, Node element)
        : m_document(parent.m_document),
          m_node(std::move(element)) {}
    // A handle on the root element of a loaded document; without root element the handle has
    // no element and every accessor throws CComError(kPointer).
    explicit CNode(Document document)
        : m_document(std::move(document)),
          m_node(m_document.DocumentElement()) {}

    int CountChildElements(std::string_view name) const;
    bool HasChildElement(std::string_view name) const;
    Node GetChildElementAt(std::string_view name, int index) const;
    std::string GetChildTextAt(std::string_view name, int index) const;

    void AppendValueElement(std::string_view name, const CSchemaType& value);
    void InsertValueElementAt(std::string_view name, const CSchemaType& value, int index);
    void ReplaceValueElementAt(std::string_view name, const CSchemaType& value, int index);

    // With an object, the object's children and attributes move into the new element and the
    // object is re-pointed to it; its former element stays where it was, empty. Insert and
    // Replace look the index up first: when that fails nothing has changed, neither the tree
    // nor the object. An object whose element is this element or one of its ancestors is
    // refused with CXmlException, leaving everything unchanged.
    void AppendObjectElement(std::string_view name, CNode& object);
    void InsertObjectElementAt(std::string_view name, CNode& object, int index);
    void ReplaceObjectElementAt(std::string_view name, CNode& object, int index);

    void RemoveChildElementAt(std::string_view name, int index);
    // Removes every matching child.
    void RemoveChildElements(std::string_view name);

    template <class Value>
    Value GetValueAt(std::string_view name, int index) const {
        return Value(GetChildTextAt(name, index));
    }
    template <class Handle>
    Handle GetObjectAt(std::string_view name, int index) const {
        return Handle(*this, GetChildElementAt(name, index));
    }

private:
    const Node& Element() const;
    Node NewMemberElement(std::string_view name) const;
    Node TakeContentOf(std::string_view name, CNode& object) const;

    Document m_document;
    Node m_node;
};

}  // namespace platform::xml
