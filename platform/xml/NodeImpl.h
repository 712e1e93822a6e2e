#pragma once
// Private to platform/xml: the storage behind Node and Document handles (the README of this
// folder gives the design). Nodes, their child and attribute arrays and their texts live in a
// pool, a bump arena; names are interned once per pool. Pools that nodes have moved between
// form one lifetime group, freed as a whole when the last handle on any node of it goes. A
// node is live while a handle refers to it or its parent is live; a node that stops being
// live clears its children's back pointers, so a handle on one of them finds no parent.

#include "platform/xml/Dom.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

namespace platform::xml {

struct NodeImpl;

class Pool {
public:
    // A pool whose arena starts with inlineBytes in the pool's own allocation, then blocks
    // from nextChunk on, growing. Freed by Destroy (or with its group).
    static Pool* Create(std::size_t inlineBytes, std::size_t nextChunk);
    static void Destroy(Pool* pool);
    struct Deleter {
        void operator()(Pool* pool) const { Destroy(pool); }
    };
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Raw memory for trivially destructible objects, aligned for pointers.
    void* Allocate(std::size_t size);
    template <class T>
    T* AllocateArray(std::size_t count) {
        return static_cast<T*>(Allocate(sizeof(T) * count));
    }
    // A copy of the bytes in the arena (no terminator).
    const char* CopyText(std::string_view text);
    // The pool's one copy of the name.
    const std::string* Intern(std::string_view name);
    // The process's one copy of a name the program itself gives its elements (the binding's
    // member and root names, a fixed set); a name read from a file goes to Intern instead.
    static const std::string* InternProgramName(std::string_view name);

    NodeImpl* NewNode(NodeType type);

    // The lifetime group: the pool at its root holds the count of handles on nodes of every
    // pool in it and the list of its pools.
    Pool* Root();
    static void Merge(Pool* a, Pool* b);
    // True for a pool in a group of its own.
    bool IsAlone() { return Root() == this && !m_nextMember; }
    // The bytes of the pool's arena blocks.
    std::size_t BlockBytes() const { return m_blockBytes; }
    // True when the name is one this pool interned (not one of the program's names).
    bool OwnsName(const std::string* name) const;
    // One handle more or less on a node of the group; the last one frees every pool of it.
    void AddRef() { ++Root()->m_handles; }
    void Release();
    std::size_t GroupHandles() { return Root()->m_handles; }

private:
    struct Chunk {
        Chunk* next;
        std::size_t size;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>()(s);
        }
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    };

    using NameSet = std::unordered_set<std::string, NameHash, NameEqual>;

    Pool(char* inlineStart, std::size_t inlineBytes, std::size_t nextChunk);
    ~Pool();
    void* AllocateSlow(std::size_t size);

    char* m_cursor = nullptr;
    char* m_limit = nullptr;
    Chunk* m_chunks = nullptr;
    std::size_t m_nextChunk;
    std::size_t m_blockBytes = 0;
    // Most small pools hold one name of their own (a detached element's); the set is made
    // for the second.
    std::string m_firstName;
    bool m_hasFirstName = false;
    std::unique_ptr<NameSet> m_names;

    Pool* m_up = nullptr;          // toward the group's root; null at the root
    std::size_t m_handles = 0;     // at the root: handles on nodes of the group
    Pool* m_nextMember = nullptr;  // the group's pools, a list from the root
    Pool* m_lastMember = this;     // at the root: the list's end
};

struct Attribute {
    const std::string* name;
    const char* value;
    std::uint32_t size;
    std::string_view Value() const { return {value, size}; }
};

struct NodeImpl {
    Pool* pool;                         // where the node's memory is
    NodeImpl* parent = nullptr;         // not owning
    const std::string* name = nullptr;  // element name or processing-instruction target
    // Text, comment or processing-instruction data; for an element with inline text, the
    // text of its one child (see ExpandText).
    const char* text = nullptr;
    std::uint32_t textSize = 0;
    std::uint32_t handles = 0;
    NodeImpl** children = nullptr;
    std::uint32_t childCount = 0;
    std::uint32_t childCapacity = 0;
    Attribute* attributes = nullptr;
    std::uint32_t attributeCount = 0;
    std::uint32_t attributeCapacity = 0;
    NodeType type : 8;
    bool scratch = false;  // a document: the per-thread scratch document of detached handles
    // An element whose one child is a text holds the text itself (text, textSize) and no
    // child array, until something asks for its children or adds one; a value element, most
    // of a document, then costs one node instead of two and an array.
    bool inlineText = false;

    NodeImpl(Pool* p, NodeType t) : pool(p), type(t) {}

    std::string_view Text() const { return {text, textSize}; }
    // Makes the inline text a child text node again, before the children are handed out or
    // changed; nothing for any other node.
    void ExpandText() {
        if (inlineText) ExpandTextSlow();
    }
    void ExpandTextSlow();
    // Replaces the children by the text, held inline (no text at all for the empty one).
    void SetInlineText(std::string_view value);
    void SetText(std::string_view value) {
        text = pool->CopyText(value);
        textSize = static_cast<std::uint32_t>(value.size());
    }
    NodeImpl* const* begin() const { return children; }
    NodeImpl* const* end() const { return children + childCount; }

    std::size_t IndexOf(const NodeImpl* child) const {
        for (std::uint32_t i = 0; i < childCount; ++i) {
            if (children[i] == child) return i;
        }
        return childCount;
    }
    // Puts the child at the index (0 .. count), growing the array in the pool.
    void InsertChildAt(std::size_t index, NodeImpl* child);
    void EraseChildAt(std::size_t index);
    // Takes every child out, as Orphan does each.
    void ClearChildren();
    void AppendAttribute(const std::string* attributeName, std::string_view value);
};

// The child leaves its parent's array (already done by the caller) and stops being live unless
// a handle holds it: its own children lose their back pointer to it in turn.
void Orphan(NodeImpl* child);

// Access for the parser, the writer and the binding runtime.
struct NodeAccess {
    static NodeImpl* Impl(const Node& node) { return node.m_impl; }
    static Node Wrap(NodeImpl* impl) { return Node(impl); }
    static NodeImpl* Impl(const Document& doc) { return doc.m_node.m_impl; }
    static Document WrapDocument(NodeImpl* impl) { return Document(Node(impl)); }
    // A new node in the pool of an existing one, so that building a member costs no pool.
    static Node CreateNear(const Node& near, NodeType type, std::string_view name,
                           std::string_view text);
};

}  // namespace platform::xml
