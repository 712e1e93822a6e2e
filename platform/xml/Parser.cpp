// Document::Parse: expat builds the tree. No DTD is accepted, so no entity can be declared
// and nothing outside the bytes given is ever read.

#include "platform/text/Utf8.h"
#include "platform/xml/Dom.h"
#include "platform/xml/Exceptions.h"
#include "platform/xml/NodeImpl.h"

#include <expat.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::xml {

namespace {

// Deeper nesting is refused so that recursive walks over a hostile file cannot exhaust the
// stack.
constexpr int kMaxDepth = 4096;

struct ParserDeleter {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
using ParserHandle = std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserDeleter>;

struct BuildState {
    XML_Parser parser = nullptr;
    std::shared_ptr<NodeImpl> document;
    NodeImpl* current = nullptr;
    int depth = 0;
    std::string refusal;  // set when we stopped the parser ourselves
};

void Adopt(BuildState& state, std::shared_ptr<NodeImpl> node) {
    node->parent = state.current;
    state.current->children.push_back(std::move(node));
}

void Refuse(BuildState& state, const char* reason) {
    if (state.refusal.empty()) state.refusal = reason;
    XML_StopParser(state.parser, XML_FALSE);
}

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& state = *static_cast<BuildState*>(data);
    if (++state.depth > kMaxDepth) {
        Refuse(state, "Elements are nested too deeply");
        return;
    }
    auto element = std::make_shared<NodeImpl>(NodeType::Element, name, std::string());
    for (const XML_Char** a = attributes; *a; a += 2) element->attributes.emplace_back(a[0], a[1]);
    NodeImpl* raw = element.get();
    Adopt(state, std::move(element));
    state.current = raw;
}

void XMLCALL OnEnd(void* data, const XML_Char*) {
    auto& state = *static_cast<BuildState*>(data);
    --state.depth;
    state.current = state.current->parent;
}

void AppendTextTo(BuildState& state, const XML_Char* text, int length) {
    auto& children = state.current->children;
    if (!children.empty() && children.back()->type == NodeType::Text) {
        children.back()->value.append(text, static_cast<std::size_t>(length));
        return;
    }
    Adopt(state, std::make_shared<NodeImpl>(NodeType::Text, std::string(),
                                            std::string(text, static_cast<std::size_t>(length))));
}

void XMLCALL OnText(void* data, const XML_Char* text, int length) {
    AppendTextTo(*static_cast<BuildState*>(data), text, length);
}

void XMLCALL OnComment(void* data, const XML_Char* text) {
    auto& state = *static_cast<BuildState*>(data);
    Adopt(state, std::make_shared<NodeImpl>(NodeType::Comment, std::string(), text));
}

void XMLCALL OnInstruction(void* data, const XML_Char* target, const XML_Char* text) {
    auto& state = *static_cast<BuildState*>(data);
    Adopt(state, std::make_shared<NodeImpl>(NodeType::ProcessingInstruction, target, text));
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

}  // namespace

Document Document::Parse(std::string_view bytes) {
    ParserHandle parser(XML_ParserCreate(nullptr));
    if (!parser) throw CComError(CComError::kOutOfMemory);
    BuildState state;
    state.parser = parser.get();
    state.document = std::make_shared<NodeImpl>(NodeType::Document, std::string(), std::string());
    state.current = state.document.get();
    if (auto declaration = RawDeclaration(bytes)) {
        Adopt(state, std::make_shared<NodeImpl>(NodeType::ProcessingInstruction, "xml",
                                                std::move(*declaration)));
    }

    XML_SetUserData(parser.get(), &state);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetElementHandler(parser.get(), OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser.get(), OnText);
    XML_SetCommentHandler(parser.get(), OnComment);
    XML_SetProcessingInstructionHandler(parser.get(), OnInstruction);
    XML_SetStartDoctypeDeclHandler(parser.get(), OnDoctype);
    XML_SetXmlDeclHandler(parser.get(), OnDeclaration);
    XML_SetDefaultHandlerExpand(parser.get(), OnDefault);

    // expat takes an int length; feed large inputs in pieces.
    constexpr std::size_t kChunk = std::size_t{1} << 28;
    std::size_t offset = 0;
    do {
        const std::size_t length = std::min(kChunk, bytes.size() - offset);
        const bool last = offset + length == bytes.size();
        if (XML_Parse(parser.get(), bytes.data() + offset, static_cast<int>(length),
                      last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            throw CXmlException(ParserReason(state));
        }
        offset += length;
    } while (offset < bytes.size());
    return NodeAccess::WrapDocument(std::move(state.document));
}

}  // namespace platform::xml
