// The pools behind the DOM: arena blocks, interned names, lifetime groups, and the rule that
// takes a node out of the live tree.

#include "platform/Assert.h"
#include "platform/xml/Exceptions.h"
#include "platform/xml/NodeImpl.h"
#include "platform/xml/WellFormed.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

namespace platform::xml {

namespace {

// Alignment of what the pools hand out, enough for pointers; a type stored here must not ask for
// more.
constexpr std::size_t kAlign = alignof(void*);
// Blocks grow by doubling up to this size; larger requests get a block of their own size.
constexpr std::size_t kMaxChunk = std::size_t{4} << 20;

// Rounds up to a multiple of kAlign, which must be a power of two for the mask to work. With
// 8-byte pointers 13 becomes (13 + 7) & ~7 = 16, while 0 stays 0.
std::size_t Aligned(std::size_t size) { return (size + kAlign - 1) & ~(kAlign - 1); }

}  // namespace

Pool::Pool(char* inlineStart, std::size_t inlineBytes, std::size_t nextChunk)
    : m_cursor(inlineStart),
      m_limit(inlineStart + inlineBytes),
      m_nextChunk(Aligned(std::max<std::size_t>(nextChunk, 64))),
      m_blockBytes(inlineBytes) {}

// The pool object and its inline area share one allocation, the area starting right behind the
// rounded-up object. The memory comes from a raw operator new, so it must be freed through
// Destroy.
Pool* Pool::Create(std::size_t inlineBytes, std::size_t nextChunk) {
    const std::size_t head = Aligned(sizeof(Pool));
    inlineBytes = Aligned(inlineBytes);
    void* memory = ::operator new(head + inlineBytes);
    return new (memory) Pool(static_cast<char*>(memory) + head, inlineBytes, nextChunk);
}

void Pool::Destroy(Pool* pool) {
    pool->~Pool();
    ::operator delete(pool);
}

Pool::~Pool() {
    // Frees the blocks only. Nodes, attributes and texts in them get no destructor call, so
    // nothing placed in a pool may own memory outside it.
    while (m_chunks) {
        Chunk* next = m_chunks->next;
        ::operator delete(m_chunks);
        m_chunks = next;
    }
}

void* Pool::Allocate(std::size_t size) {
    size = Aligned(size);
    if (static_cast<std::size_t>(m_limit - m_cursor) >= size) {
        void* p = m_cursor;
        m_cursor += size;
        return p;
    }
    return AllocateSlow(size);
}

void* Pool::AllocateSlow(std::size_t size) {
    const std::size_t header = Aligned(sizeof(Chunk));
    // With m_nextChunk at 1024, a request of 5000 gets a 5000-byte body and leaves the cursor at
    // the limit, so the next non-empty request comes here again; the block size still moves on to
    // 2048.
    const std::size_t body = std::max(size, m_nextChunk);
    // Through operator new, so that allocation counters see the blocks.
    auto* chunk = static_cast<Chunk*>(::operator new(header + body));
    chunk->next = m_chunks;
    chunk->size = body;
    m_chunks = chunk;
    m_blockBytes += body;
    if (m_nextChunk < kMaxChunk) m_nextChunk = std::min(kMaxChunk, m_nextChunk * 2);
    char* start = reinterpret_cast<char*>(chunk) + header;
    m_cursor = start + size;
    m_limit = start + body;
    return start;
}

// The copy has no terminating zero, so its length must be kept beside it. Empty text takes no
// memory and comes back as null; longer lengths than uint32_t can hold are refused.
const char* Pool::CopyText(std::string_view text) {
    if (text.empty()) return nullptr;
    if (text.size() > UINT32_MAX) throw CComError(CComError::kOutOfMemory);
    auto* p = static_cast<char*>(Allocate(text.size()));
    std::memcpy(p, text.data(), text.size());
    return p;
}

const std::string* Pool::Intern(std::string_view name) {
    if (!m_names) {
        // The first name lives in the pool itself, and the set is built only when a second,
        // different name arrives. NameSet must keep its elements in place as it grows, because
        // callers hold pointers to them.
        if (!m_hasFirstName) {
            m_firstName = name;
            m_hasFirstName = true;
            return &m_firstName;
        }
        if (m_firstName == name) return &m_firstName;
        m_names = std::make_unique<NameSet>();
    } else if (m_firstName == name) {
        return &m_firstName;
    }
    auto found = m_names->find(name);
    if (found != m_names->end()) return &*found;
    return &*m_names->emplace(name).first;
}

bool Pool::OwnsName(const std::string* name) const {
    if (m_hasFirstName && name == &m_firstName) return true;
    if (!m_names) return false;
    // Finding the text is not enough: an equal name interned by another pool has a different
    // address and is not owned here.
    const auto found = m_names->find(*name);
    return found != m_names->end() && &*found == name;
}

const std::string* Pool::InternProgramName(std::string_view name) {
    // Each thread remembers what it asked for, so that the lock is taken once per name.
    thread_local std::unordered_map<std::string_view, const std::string*> t_seen;
    if (auto found = t_seen.find(name); found != t_seen.end()) return found->second;
    static std::mutex mutex;
    static NameSet* names = new NameSet();  // never freed: handles may outlive static destruction
    const std::string* interned;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = names->find(name);
        interned = found != names->end() ? &*found : &*names->emplace(name).first;
    }
    // The key views the interned string, not the caller's, whose characters may be gone by the
    // next lookup.
    t_seen.emplace(*interned, interned);
    return interned;
}

namespace {
// Per thread, so that counting costs no synchronisation on the parser's busiest path.
thread_local std::uint64_t t_nodesMade = 0;
}  // namespace

std::uint64_t NodesMadeOnThisThread() { return t_nodesMade; }

NodeImpl* Pool::NewNode(NodeType type) {
    ++t_nodesMade;
    return new (Allocate(sizeof(NodeImpl))) NodeImpl(this, type);
}

Pool* Pool::Root() {
    Pool* root = this;
    while (root->m_up) root = root->m_up;
    // Path compression: every pool on the way points at the root from now on.
    for (Pool* p = this; p != root;) {
        Pool* next = p->m_up;
        p->m_up = root;
        p = next;
    }
    return root;
}

void Pool::Merge(Pool* a, Pool* b) {
    a = a->Root();
    b = b->Root();
    if (a == b) return;
    // Handles are counted at the root alone, so b's count moves over to a. The member lists join
    // end to end: a group A and a group B, C become A, B, C, the list Release walks.
    a->m_handles += b->m_handles;
    b->m_handles = 0;
    b->m_up = a;
    a->m_lastMember->m_nextMember = b;
    a->m_lastMember = b->m_lastMember;
}

void Pool::Release() {
    Pool* root = Root();
    BV_ASSERT(root->m_handles > 0, "pool released more often than held");
    if (--root->m_handles != 0) return;
    // The last handle takes the whole group with it. The next member is read before Destroy, as
    // the link lies in the memory being freed.
    for (Pool* p = root; p;) {
        Pool* next = p->m_nextMember;
        Destroy(p);
        p = next;
    }
}

void NodeImpl::ExpandTextSlow() {
    // Turns inline text into a real text child. The bytes are not copied: the new node comes from
    // the same pool, so both live equally long.
    NodeImpl* node = pool->NewNode(NodeType::Text);
    node->text = text;
    node->textSize = textSize;
    text = nullptr;
    textSize = 0;
    inlineText = false;
    children = pool->AllocateArray<NodeImpl*>(1);
    childCapacity = 1;
    children[0] = node;
    childCount = 1;
    node->parent = this;
}

void NodeImpl::SetInlineText(std::string_view value) {
    ClearChildren();
    inlineText = false;
    text = nullptr;
    textSize = 0;
    if (value.empty()) return;
    SetText(value);
    inlineText = true;
}

void NodeImpl::InsertChildAt(std::size_t index, NodeImpl* child) {
    BV_ASSERT(!inlineText, "an element's inline text is expanded before a child goes in");
    if (childCount == childCapacity) {
        if (childCount == UINT32_MAX) throw CComError(CComError::kOutOfMemory);
        // Capacity runs 4, 8, 16 and so on, capped at UINT32_MAX instead of wrapping. The old
        // array stays in the pool unused until the group is freed.
        const std::uint32_t capacity =
            childCapacity == 0 ? 4
                               : (childCapacity > UINT32_MAX / 2 ? UINT32_MAX : childCapacity * 2);
        NodeImpl** grown = pool->AllocateArray<NodeImpl*>(capacity);
        if (childCount) std::memcpy(grown, children, sizeof(NodeImpl*) * childCount);
        children = grown;
        childCapacity = capacity;
    }
    // index may equal childCount, which appends and moves nothing; anything larger would make the
    // length wrap.
    std::memmove(children + index + 1, children + index, sizeof(NodeImpl*) * (childCount - index));
    children[index] = child;
    ++childCount;
    child->parent = this;
}

void NodeImpl::EraseChildAt(std::size_t index) {
    std::memmove(children + index, children + index + 1,
                 sizeof(NodeImpl*) * (childCount - index - 1));
    --childCount;
}

void NodeImpl::ClearChildren() {
    if (inlineText) {
        inlineText = false;
        text = nullptr;
        textSize = 0;
    }
    NodeImpl** old = children;
    const std::uint32_t count = childCount;
    childCount = 0;
    for (std::uint32_t i = 0; i < count; ++i) Orphan(old[i]);
}

void NodeImpl::AppendAttribute(const std::string* attributeName, std::string_view value) {
    if (attributeCount == attributeCapacity) {
        const std::uint32_t capacity = attributeCapacity == 0 ? 2 : attributeCapacity * 2;
        Attribute* grown = pool->AllocateArray<Attribute>(capacity);
        if (attributeCount) std::memcpy(grown, attributes, sizeof(Attribute) * attributeCount);
        attributes = grown;
        attributeCapacity = capacity;
    }
    // CopyText runs before the count goes up, so a refused value leaves the attribute list as it
    // was.
    attributes[attributeCount++] =
        Attribute{attributeName, pool->CopyText(value), static_cast<std::uint32_t>(value.size())};
}

void Orphan(NodeImpl* child) {
    child->parent = nullptr;
    if (child->handles != 0) return;
    // Nothing holds it: it and every descendant nothing holds stop being live. The walk only
    // matters for a handle further down, so it is skipped when the group has no handle at all.
    if (child->pool->GroupHandles() == 0) return;
    std::vector<NodeImpl*> stack{child};
    while (!stack.empty()) {
        NodeImpl* node = stack.back();
        stack.pop_back();
        // A held grandchild becomes the root of its own subtree and keeps its children; an unheld
        // one is taken apart in turn. The explicit stack spares the call stack in deep trees.
        for (NodeImpl* grandchild : *node) {
            grandchild->parent = nullptr;
            if (grandchild->handles == 0) stack.push_back(grandchild);
        }
        node->childCount = 0;
    }
}

}  // namespace platform::xml
