// Document::Serialize: our own writer, so the bytes of a file depend on the tree alone.

#include "platform/text/Utf8.h"
#include "platform/xml/Dom.h"
#include "platform/xml/Exceptions.h"
#include "platform/xml/NodeImpl.h"

#include <cstdio>

namespace platform::xml {

namespace {

bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Where a refused character stands, for the message; built only when something is refused.
struct Place {
    std::string_view kind;
    std::string_view name;
    std::string Text() const {
        return std::string(kind) + (name.empty() ? "" : " ") + std::string(name);
    }
};

[[noreturn]] void RefuseChar(char32_t c, const Place& where) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    throw CXmlException(std::string("Character ") + code + " cannot be written to XML (in " +
                        where.Text() + ")");
}

// Walks the text once, refusing what XML 1.0 cannot hold and escaping what markup needs.
void WriteEscaped(std::string& out, std::string_view text, bool attribute, const Place& where) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (static_cast<unsigned char>(c) >= 0x80) {
            const std::size_t start = pos;
            const auto cp = text::DecodeUtf8(text, pos);
            if (!cp) throw CXmlException("Text is not valid UTF-8 (in " + where.Text() + ")");
            if (!IsXmlChar(*cp)) RefuseChar(*cp, where);
            out.append(text.substr(start, pos - start));
            continue;
        }
        ++pos;
        switch (c) {
            case '&':
                out += "&amp;";
                continue;
            case '<':
                out += "&lt;";
                continue;
            case '>':
                out += "&gt;";
                continue;
            default:
                break;
        }
        if (attribute) {
            // An attribute value's white space would be normalised on reading.
            if (c == '"') {
                out += "&quot;";
                continue;
            }
            if (c == '\t') {
                out += "&#9;";
                continue;
            }
            if (c == '\n') {
                out += "&#10;";
                continue;
            }
            if (c == '\r') {
                out += "&#13;";
                continue;
            }
        }
        if (!IsXmlChar(static_cast<unsigned char>(c)))
            RefuseChar(static_cast<unsigned char>(c), where);
        out += c;
    }
}

void CheckPlain(std::string_view text, const Place& where) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto cp = text::DecodeUtf8(text, pos);
        if (!cp) throw CXmlException("Text is not valid UTF-8 (in " + where.Text() + ")");
        if (!IsXmlChar(*cp)) RefuseChar(*cp, where);
    }
}

bool IsNameStart(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0xC0;
}

bool IsNameChar(char32_t c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7;
}

void CheckName(std::string_view name) {
    std::size_t pos = 0;
    bool first = true;
    while (pos < name.size()) {
        const auto cp = text::DecodeUtf8(name, pos);
        if (!cp || !(first ? IsNameStart(*cp) : IsNameChar(*cp))) {
            throw CXmlException("Invalid XML name \"" + std::string(name) + "\"");
        }
        first = false;
    }
    if (first) throw CXmlException("Invalid XML name (empty)");
}

void WriteNode(std::string& out, const NodeImpl& node) {
    switch (node.type) {
        case NodeType::Element: {
            CheckName(node.name);
            out += '<';
            out += node.name;
            for (const auto& [name, value] : node.attributes) {
                CheckName(name);
                out += ' ';
                out += name;
                out += "=\"";
                WriteEscaped(out, value, true, Place{"attribute", name});
                out += '"';
            }
            if (node.children.empty()) {
                out += "/>";
                return;
            }
            out += '>';
            for (const auto& child : node.children) WriteNode(out, *child);
            out += "</";
            out += node.name;
            out += '>';
            return;
        }
        case NodeType::Text: {
            const NodeImpl* owner = node.parent;
            WriteEscaped(out, node.value, false,
                         owner ? Place{"element", owner->name} : Place{"text", {}});
            return;
        }
        case NodeType::Comment:
            if (node.value.find("--") != std::string::npos ||
                (!node.value.empty() && node.value.back() == '-')) {
                throw CXmlException("A comment cannot hold \"--\" or end with \"-\"");
            }
            CheckPlain(node.value, Place{"comment", {}});
            out += "<!--";
            out += node.value;
            out += "-->";
            return;
        case NodeType::ProcessingInstruction:
            CheckName(node.name);
            if (node.value.find("?>") != std::string::npos) {
                throw CXmlException("A processing instruction cannot hold \"?>\"");
            }
            CheckPlain(node.value, Place{"processing instruction", node.name});
            out += "<?";
            out += node.name;
            if (!node.value.empty()) {
                out += ' ';
                out += node.value;
            }
            out += "?>";
            return;
        case NodeType::DocumentFragment:
        case NodeType::Document:
            for (const auto& child : node.children) WriteNode(out, *child);
            return;
    }
}

}  // namespace

std::string Document::Serialize() const {
    std::string out;
    WriteNode(out, *NodeAccess::Impl(*this));
    return out;
}

}  // namespace platform::xml
