#pragma once
// The handle base of the typed element classes. A handle designates one element and the
// document it belongs to, and stores no value of its own: copies share the element, and a
// change through one copy is seen through every other. Each typed class derives from CNode
// and turns each member into eleven one-line accessors over the protected operations below,
// plus EachX (a CChildRange, below) for a member that can repeat.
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

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform::xml {

template <class Item>
class CChildRange;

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

    // The matching children in document order, each visited once: a walk over every child of a
    // member costs one pass over the element's children, where GetXAt(i) for each i would
    // scan from the first child every time.
    template <class Item>
    CChildRange<Item> EachChildElement(std::string_view name) const {
        return CChildRange<Item>(*this, name);
    }

    template <class Value>
    Value GetValueAt(std::string_view name, int index) const {
        return Value(GetChildTextAt(name, index));
    }
    template <class Handle>
    Handle GetObjectAt(std::string_view name, int index) const {
        return Handle(*this, GetChildElementAt(name, index));
    }

private:
    template <class Item>
    friend class CChildRange;

    // The namespace that an unprefixed member name of this element inherits.
    std::string InheritedNamespaceOfElement() const;
    // The position, among all children, of the first child from position `from` on that the
    // name matches; std::size_t(-1) when none does.
    std::size_t NextChildElement(std::string_view name, std::string_view inherited,
                                 std::size_t from) const;
    Node ChildAtPosition(std::size_t position) const;
    static std::string TextOf(const Node& element);

    const Node& Element() const;
    Node NewMemberElement(std::string_view name) const;
    Node TakeContentOf(std::string_view name, CNode& object) const;

    Document m_document;
    Node m_node;
};

// The children of one element that a member name matches, walked once in document order:
//     for (const CSceneType scene : sceneSet.EachScene()) ...
// Item is a typed element class or a value type. The range holds its own handle on the
// element, so it may be taken from a temporary. Each step resumes at the child after the last
// one, so the walk is linear in the element's children. Changing the element's children during
// a walk is not supported.
template <class Item>
class CChildRange {
public:
    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Item;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Item;

        iterator() = default;
        Item operator*() const {
            Node child = m_range->m_parent.ChildAtPosition(m_position);
            if constexpr (std::is_base_of_v<CNode, Item>) {
                return Item(m_range->m_parent, std::move(child));
            } else {
                return Item(CNode::TextOf(child));
            }
        }
        iterator& operator++() {
            m_position = m_range->Next(m_position + 1);
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const iterator& a, const iterator& b) {
            return a.m_position == b.m_position;
        }

    private:
        friend class CChildRange;
        iterator(const CChildRange* range, std::size_t position)
            : m_range(range),
              m_position(position) {}
        const CChildRange* m_range = nullptr;
        std::size_t m_position = 0;
    };

    iterator begin() const { return iterator(this, Next(0)); }
    iterator end() const { return iterator(this, kEnd); }

private:
    friend class CNode;
    static constexpr std::size_t kEnd = static_cast<std::size_t>(-1);

    CChildRange(const CNode& parent, std::string_view name)
        : m_parent(parent),
          m_name(name),
          m_inherited(parent.InheritedNamespaceOfElement()) {}

    std::size_t Next(std::size_t from) const {
        return m_parent.NextChildElement(m_name, m_inherited, from);
    }

    CNode m_parent;
    std::string_view m_name;
    std::string m_inherited;
};

}  // namespace platform::xml
