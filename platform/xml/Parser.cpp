// Document::Parse: expat builds the tree. No DTD is accepted, so no entity can be declared
// and nothing outside the bytes given is ever read.

#include "platform/text/Utf8.h"
#include "platform/xml/Dom.h"
#include "platform/xml/Exceptions.h"
#include "platform/xml/NodeImpl.h"
#include "platform/xml/ParseContent.h"
#include "platform/xml/WellFormed.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::xml {

namespace {

// Deeper nesting is refused so that recursive walks over a hostile file cannot exhaust the
// stack.
constexpr int kMaxDepth = 4096;

// The pool of an element handed out (a project's scene with its hotspots: some tens of
// kilobytes) grows from a block well below the size the allocator maps on its own, so that the
// blocks of one element are reused for the next.
constexpr std::size_t kStreamedInline = std::size_t{8} << 10;
constexpr std::size_t kStreamedNext = std::size_t{16} << 10;

struct ParserDeleter {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using ParserHandle = std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserDeleter>;

// Whether the bytes fed end the document.
enum class Piece { More, Last };
// Whether white space that only lays the file out between elements is dropped (a content
// parse) or kept as text.
enum class Spacing { Keep, Drop };
// What ends the text gathered so far: an element starting, or anything else.
enum class TextEnd { Other, Element };

// The tree is built bottom-up: the children of every open element gather on a stack and go
// into one array of the exact size in the pool when the element ends, and text gathers in a
// buffer until the next node starts, so that adjacent pieces become one text node.
struct BuildState {
    XML_Parser parser = nullptr;
    Pool* pool = nullptr;
    NodeImpl* document = nullptr;
    std::vector<NodeImpl*> open;        // the document, then every open element
    std::vector<NodeImpl*> pending;     // the children gathered so far, all levels
    std::vector<std::size_t> starts;    // where each open node's children begin in pending
    std::vector<char> elementChildren;  // per open node: whether an element child came yet
    std::string text;                   // text of the node being gathered
    bool hasText = false;
    // Leave out white space that only lays element content out (ParseContent).
    bool dropLayout = false;
    int depth = 0;
    std::string refusal;  // set when we stopped the parser ourselves
    // Handing elements out as they end (ChildStream): the document's handle, held from the
    // start so that a handle taken and dropped in take never frees the tree being built.
    const ChildStream* stream = nullptr;
    std::optional<Document> documentHandle;
    Pool* mainPool = nullptr;
    bool rootInNoNamespace = false;
    bool parentChosen = false;
    NodeImpl* streamParent = nullptr;
    // The element being gathered to be handed out, in a pool of its own; null when none is.
    NodeImpl* streamed = nullptr;
    std::unique_ptr<Pool, Pool::Deleter> streamedPool;
    std::exception_ptr fault;  // what take threw
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// White space between the children of an element that has element children: the layout of
// the file, not a value (a value's element holds no element).
bool IsLayoutSpace(const BuildState& state, bool beforeElement) {
    if (state.open.size() < 2) return false;  // around the root it is kept
    if (!beforeElement && !state.elementChildren.back()) return false;
    return std::all_of(state.text.begin(), state.text.end(), IsSpace);
}

void FlushText(BuildState& state, TextEnd end = TextEnd::Other) {
    if (!state.hasText) return;
    if (state.dropLayout && IsLayoutSpace(state, end == TextEnd::Element)) {
        state.text.clear();
        state.hasText = false;
        return;
    }
    NodeImpl* node = state.pool->NewNode(NodeType::Text);
    node->SetText(state.text);
    node->parent = state.open.back();
    state.pending.push_back(node);
    state.text.clear();
    state.hasText = false;
}

void Adopt(BuildState& state, NodeImpl* node) {
    const bool element = node->type == NodeType::Element;
    FlushText(state, element ? TextEnd::Element : TextEnd::Other);
    if (element) state.elementChildren.back() = 1;
    node->parent = state.open.back();
    state.pending.push_back(node);
}

// Ends the innermost open node: its gathered children move into its own array, or the text
// of a value element into the element itself.
void Close(BuildState& state) {
    NodeImpl* node = state.open.back();
    const std::size_t start = state.starts.back();
    if (state.hasText && node->type == NodeType::Element && state.pending.size() == start) {
        node->SetText(state.text);
        node->inlineText = true;
        state.text.clear();
        state.hasText = false;
    }
    FlushText(state);
    const std::size_t count = state.pending.size() - start;
    if (count > UINT32_MAX) throw CComError(CComError::kOutOfMemory);
    if (count) {
        node->children = state.pool->AllocateArray<NodeImpl*>(count);
        std::memcpy(node->children, state.pending.data() + start, sizeof(NodeImpl*) * count);
        node->childCount = node->childCapacity = static_cast<std::uint32_t>(count);
    }
    state.pending.resize(start);
    state.starts.pop_back();
    state.elementChildren.pop_back();
    state.open.pop_back();
}

void Refuse(BuildState& state, const char* reason) {
    if (state.refusal.empty()) state.refusal = reason;
    XML_StopParser(state.parser, XML_FALSE);
}

// True when the attributes put the element in no namespace, given that its parent is in none:
// the binding's rule for a member.
bool InNoNamespace(const XML_Char** attributes) {
    for (const XML_Char** a = attributes; *a; a += 2) {
        if (std::strcmp(a[0], "xmlns") == 0) return *a[1] == '\0';
    }
    return true;
}

// What the element starting now is to a ChildStream.
enum class StreamRole { None, Parent, Streamed };

StreamRole RoleOf(BuildState& state, const XML_Char* name, const XML_Char** attributes) {
    const ChildStream* stream = state.stream;
    if (!stream || state.streamed) return StreamRole::None;
    const std::size_t level = state.open.size();  // the document and the open elements
    if (level == 1) {
        state.rootInNoNamespace = InNoNamespace(attributes);
        return StreamRole::None;
    }
    if (!state.rootInNoNamespace) return StreamRole::None;
    if (level == 2) {
        if (state.parentChosen || stream->parent != name || !InNoNamespace(attributes))
            return StreamRole::None;
        state.parentChosen = true;
        return StreamRole::Parent;
    }
    return level == 3 && state.open.back() == state.streamParent && stream->child == name &&
                   InNoNamespace(attributes)
               ? StreamRole::Streamed
               : StreamRole::None;
}

// The streamed element has ended: out of the tree it goes, to take and then away.
void HandOut(BuildState& state) {
    NodeImpl* element = state.streamed;
    state.pending.pop_back();
    state.streamed = nullptr;
    state.pool = state.mainPool;
    Node handle = NodeAccess::Wrap(element);
    state.streamedPool.release();  // the handle owns it now
    try {
        state.stream->take(*state.documentHandle, handle);
    } catch (...) {
        state.fault = std::current_exception();
        XML_StopParser(state.parser, XML_FALSE);
    }
    element->parent = nullptr;
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& state = *static_cast<BuildState*>(data);
    if (++state.depth > kMaxDepth) {
        Refuse(state, "Elements are nested too deeply");
        return;
    }
    const StreamRole role = RoleOf(state, name, attributes);
    if (role == StreamRole::Streamed) {
        // Text before it belongs to the parent, in the parent's pool.
        FlushText(state, TextEnd::Element);
        state.streamedPool.reset(Pool::Create(kStreamedInline, kStreamedNext));
        state.pool = state.streamedPool.get();
    }
    NodeImpl* element = state.pool->NewNode(NodeType::Element);
    if (role == StreamRole::Streamed) state.streamed = element;
    if (role == StreamRole::Parent) state.streamParent = element;
    element->name = state.pool->Intern(name);
    std::uint32_t count = 0;
    for (const XML_Char** a = attributes; *a; a += 2) ++count;
    if (count) {
        element->attributes = state.pool->AllocateArray<Attribute>(count);
        element->attributeCapacity = count;
        for (const XML_Char** a = attributes; *a; a += 2) {
            const std::string_view value(a[1]);
            element->attributes[element->attributeCount++] =
                Attribute{state.pool->Intern(a[0]), state.pool->CopyText(value),
                          static_cast<std::uint32_t>(value.size())};
        }
    }
    Adopt(state, element);
    state.open.push_back(element);
    state.starts.push_back(state.pending.size());
    state.elementChildren.push_back(0);
}

void XMLCALL OnEnd(void* data, const XML_Char*) {
    auto& state = *static_cast<BuildState*>(data);
    --state.depth;
    const bool streamed = state.streamed && state.open.back() == state.streamed;
    Close(state);
    if (streamed) HandOut(state);
}

void AppendTextTo(BuildState& state, const XML_Char* text, int length) {
    state.text.append(text, static_cast<std::size_t>(length));
    state.hasText = true;
}

void XMLCALL OnText(void* data, const XML_Char* text, int length) {
    AppendTextTo(*static_cast<BuildState*>(data), text, length);
}

NodeImpl* NewNode(BuildState& state, NodeType type, std::string_view name, std::string_view text) {
    NodeImpl* node = state.pool->NewNode(type);
    if (type == NodeType::Element || type == NodeType::ProcessingInstruction)
        node->name = state.pool->Intern(name);
    if (!text.empty()) node->SetText(text);
    return node;
}

void XMLCALL OnComment(void* data, const XML_Char* text) {
    auto& state = *static_cast<BuildState*>(data);
    Adopt(state, NewNode(state, NodeType::Comment, {}, text));
}

void XMLCALL OnInstruction(void* data, const XML_Char* target, const XML_Char* text) {
    auto& state = *static_cast<BuildState*>(data);
    Adopt(state, NewNode(state, NodeType::ProcessingInstruction, target, text));
}

void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    Refuse(*static_cast<BuildState*>(data), "A document type declaration is not allowed");
}

void XMLCALL OnDeclaration(void*, const XML_Char*, const XML_Char*, int) {
    // Taken from the raw bytes before parsing, so that its spelling survives.
}

// Everything expat has no handler for arrives here; of it only the white space between the
// top-level nodes is content worth keeping.
void XMLCALL OnDefault(void* data, const XML_Char* text, int length) {
    auto& state = *static_cast<BuildState*>(data);
    if (state.depth != 0) return;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
    }
    AppendTextTo(state, text, length);
}

bool IsDeclarationSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where the value of the declaration's encoding pseudo-attribute stands in its data.
struct ValueSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Reads the declaration's pseudo-attributes as the parser does: white space between them, each
// a name running up to "=" or white space, "=" with optional white space around it, and a
// value in single or double quotes. Nullopt when the data (from the first name) are not such
// a list, which the parser refuses, or name no encoding.
std::optional<ValueSpan> EncodingValue(std::string_view data) {
    std::size_t pos = 0;
    for (;;) {
        const std::size_t spaceBegin = pos;
        while (pos < data.size() && IsDeclarationSpace(data[pos])) ++pos;
        if (pos == data.size()) return std::nullopt;
        if (pos == spaceBegin && pos != 0) return std::nullopt;  // no space before the name
        const std::size_t nameBegin = pos;
        while (pos < data.size() && data[pos] != '=' && !IsDeclarationSpace(data[pos])) ++pos;
        const std::string_view name = data.substr(nameBegin, pos - nameBegin);
        while (pos < data.size() && IsDeclarationSpace(data[pos])) ++pos;
        if (name.empty() || pos == data.size() || data[pos] != '=') return std::nullopt;
        ++pos;
        while (pos < data.size() && IsDeclarationSpace(data[pos])) ++pos;
        if (pos == data.size() || (data[pos] != '"' && data[pos] != '\'')) return std::nullopt;
        const std::size_t close = data.find(data[pos], pos + 1);
        if (close == std::string_view::npos) return std::nullopt;
        if (name == "encoding") return ValueSpan{pos + 1, close};
        pos = close + 1;
    }
}

// The declaration's data as written (between "<?xml" and "?>"), with a non-UTF-8 encoding
// name replaced, since the document is always written back in UTF-8. No pseudo-attribute
// value can hold "?>", so the first one ends the declaration.
std::optional<std::string> RawDeclaration(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (bytes.substr(0, 5) != "<?xml" || bytes.size() < 6) return std::nullopt;
    if (!IsDeclarationSpace(bytes[5])) return std::nullopt;
    const std::size_t end = bytes.find("?>");
    if (end == std::string_view::npos) return std::nullopt;
    std::size_t begin = 5;
    while (begin < end && IsDeclarationSpace(bytes[begin])) ++begin;
    std::string data(bytes.substr(begin, end - begin));
    const auto value = EncodingValue(data);
    if (!value) return data;
    const std::string_view name =
        std::string_view(data).substr(value->begin, value->end - value->begin);
    if (!text::EqualsIgnoreAsciiCase(name, "UTF-8"))
        data.replace(value->begin, value->end - value->begin, "UTF-8");
    return data;
}

std::string ParserReason(const BuildState& state) {
    if (!state.refusal.empty()) return state.refusal;
    std::string reason = XML_ErrorString(XML_GetErrorCode(state.parser));
    reason += " at line " + std::to_string(XML_GetCurrentLineNumber(state.parser)) + ", column " +
              std::to_string(XML_GetCurrentColumnNumber(state.parser) + 1);
    return reason;
}

// What the declaration's data can be told from: the bytes from the start up to its end, or
// enough of them to see that there is none.
bool DeclarationDecided(std::string_view head) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (head.size() < kMark.size() && kMark.substr(0, head.size()) == head) return false;
    if (head.substr(0, 3) == kMark) head.remove_prefix(3);
    if (head.size() < 6) return false;
    if (head.substr(0, 5) != "<?xml" || !IsDeclarationSpace(head[5])) return true;
    return head.find("?>") != std::string_view::npos;
}

// Feeds the bytes to the state's parser. expat takes an int length, so large inputs go in
// pieces. A stop sets failed and throws what a handler threw, else the parser's reason.
void ParseInPieces(BuildState& state, std::string_view bytes, Piece piece, bool& failed) {
    constexpr std::size_t kChunk = std::size_t{1} << 28;
    std::size_t offset = 0;
    do {
        const std::size_t length = std::min(kChunk, bytes.size() - offset);
        const bool final = piece == Piece::Last && offset + length == bytes.size();
        if (XML_Parse(state.parser, bytes.data() + offset, static_cast<int>(length),
                      final ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            failed = true;
            if (state.fault) std::rethrow_exception(state.fault);
            throw CXmlException(ParserReason(state));
        }
        offset += length;
    } while (offset < bytes.size());
}

// One parse, fed in pieces. The declaration is read off the raw bytes, so the first bytes wait
// until they show whether one is there and where it ends.
class Builder {
public:
    Builder(Spacing spacing, std::size_t sizeHint, const ChildStream* stream)
        : m_parser(XML_ParserCreate(nullptr)) {
        if (!m_parser) throw CComError(CComError::kOutOfMemory);
        m_state.parser = m_parser.get();
        m_state.dropLayout = spacing == Spacing::Drop;
        m_state.stream = stream && stream->take ? stream : nullptr;
        // Most of a document is its nodes; a first block of about the text's size leaves few
        // blocks to allocate and free.
        std::unique_ptr<Pool, Pool::Deleter> pool(
            Pool::Create(0, std::clamp<std::size_t>(sizeHint, 4096, std::size_t{4} << 20)));
        m_state.pool = m_state.mainPool = pool.get();
        m_state.document = m_state.pool->NewNode(NodeType::Document);
        // From here the handle owns the pool.
        m_state.documentHandle = NodeAccess::WrapDocument(m_state.document);
        pool.release();
        m_state.open.push_back(m_state.document);
        m_state.starts.push_back(0);
        m_state.elementChildren.push_back(0);

        XML_Parser parser = m_parser.get();
        XML_SetUserData(parser, &m_state);
        XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
        XML_SetElementHandler(parser, OnStart, OnEnd);
        XML_SetCharacterDataHandler(parser, OnText);
        XML_SetCommentHandler(parser, OnComment);
        XML_SetProcessingInstructionHandler(parser, OnInstruction);
        XML_SetStartDoctypeDeclHandler(parser, OnDoctype);
        XML_SetXmlDeclHandler(parser, OnDeclaration);
        XML_SetDefaultHandlerExpand(parser, OnDefault);
    }

    void Feed(std::string_view bytes) {
        if (m_failed) throw CXmlException("The parse already failed");
        if (!m_decided) {
            if (m_head.empty() && DeclarationDecided(bytes)) {
                Decide(bytes);
                Parse(bytes, Piece::More);
                return;
            }
            m_head.append(bytes);
            if (!DeclarationDecided(m_head)) return;
            Decide(m_head);
            Parse(m_head, Piece::More);
            m_head = std::string();
            return;
        }
        Parse(bytes, Piece::More);
    }

    Document Finish() {
        if (m_failed) throw CXmlException("The parse already failed");
        if (!m_decided) Decide(m_head);
        Parse(m_head, Piece::Last);
        m_head = std::string();
        Close(m_state);
        return std::move(*m_state.documentHandle);
    }

private:
    void Decide(std::string_view head) {
        m_decided = true;
        if (auto declaration = RawDeclaration(head)) {
            Adopt(m_state, NewNode(m_state, NodeType::ProcessingInstruction, "xml", *declaration));
        }
    }

    void Parse(std::string_view bytes, Piece piece) {
        ParseInPieces(m_state, bytes, piece, m_failed);
    }

    ParserHandle m_parser;
    BuildState m_state;
    bool m_decided = false;
    bool m_failed = false;
    std::string m_head;
};

}  // namespace

struct ContentParser::State {
    explicit State(ChildStream s) : stream(std::move(s)), builder(Spacing::Drop, 0, &stream) {}
    ChildStream stream;
    Builder builder;
};

ContentParser::ContentParser(ChildStream stream)
    : m_state(std::make_unique<State>(std::move(stream))) {}

ContentParser::~ContentParser() = default;

void ContentParser::Feed(std::string_view bytes) { m_state->builder.Feed(bytes); }

Document ContentParser::Finish() { return m_state->builder.Finish(); }

namespace {

// The check keeps only the parser's depth and refusal of the build's state, so that it refuses
// exactly what a parse refuses; nothing else of the state is touched.
void XMLCALL OnCheckedStart(void* data, const XML_Char*, const XML_Char**) {
    auto& state = *static_cast<BuildState*>(data);
    if (++state.depth > kMaxDepth) Refuse(state, "Elements are nested too deeply");
}

void XMLCALL OnCheckedEnd(void* data, const XML_Char*) { --static_cast<BuildState*>(data)->depth; }

}  // namespace

struct WellFormedCheck::State {
    State() : parser(XML_ParserCreate(nullptr)) {
        if (!parser) throw CComError(CComError::kOutOfMemory);
        state.parser = parser.get();
        XML_SetUserData(parser.get(), &state);
        XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
        XML_SetElementHandler(parser.get(), OnCheckedStart, OnCheckedEnd);
        XML_SetStartDoctypeDeclHandler(parser.get(), OnDoctype);
    }

    void Parse(std::string_view bytes, Piece piece) {
        if (failed) throw CXmlException("The parse already failed");
        ParseInPieces(state, bytes, piece, failed);
    }

    ParserHandle parser;
    BuildState state;
    bool failed = false;
};

WellFormedCheck::WellFormedCheck() : m_state(std::make_unique<State>()) {}

WellFormedCheck::~WellFormedCheck() = default;

void WellFormedCheck::Feed(std::string_view bytes) { m_state->Parse(bytes, Piece::More); }

void WellFormedCheck::Finish() { m_state->Parse({}, Piece::Last); }

namespace {

Document Parse(std::string_view bytes, Spacing spacing) {
    Builder builder(spacing, bytes.size(), nullptr);
    builder.Feed(bytes);
    return builder.Finish();
}

}  // namespace

Document Document::Parse(std::string_view bytes) { return xml::Parse(bytes, Spacing::Keep); }

Document ParseContent(std::string_view bytes) { return xml::Parse(bytes, Spacing::Drop); }

}  // namespace platform::xml
