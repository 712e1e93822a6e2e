// Document::Serialize: our own writer, so the bytes of a file depend on the tree alone.

#include "platform/text/Utf8.h"
#include "platform/xml/Dom.h"
#include "platform/xml/Exceptions.h"
#include "platform/xml/NodeImpl.h"

#include <cstdio>
#include <functional>

namespace platform::xml {

namespace {

bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Where a refused character stands, for the message; built only when something is refused.
struct Place {
    std::string_view kind;
    // Empty when the place has no name of its own. Both views only borrow, so a Place must not
    // outlive the strings it names.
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

// Where a text stands decides its escapes: Attribute also escapes double quotes, tabs and line
// ends, Content escapes carriage returns, TopLevel none of these.
enum class TextKind { Content, Attribute, TopLevel };

// Walks the text once, refusing what XML 1.0 cannot hold and escaping what markup needs.
void WriteEscaped(std::string& out, std::string_view text, TextKind kind, const Place& where) {
    const bool attribute = kind == TextKind::Attribute;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // Non-ASCII text is decoded only to be checked; the original bytes are copied as they
            // stand. DecodeUtf8 moves pos past the sequence, and the continue skips the increment
            // meant for single bytes.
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
            // Needed in content, where the sequence ]]> may not appear; escaping every > spares
            // looking back at the two characters before it.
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
        // A parser reads a raw CR (alone or before a line feed) as a line feed; as a reference
        // it reads back as itself, so a text holding CR LF saves, reopens and saves again to the
        // same bytes. Around the root element only white space stands, where no reference may.
        if (c == '\r' && kind != TextKind::TopLevel) {
            out += "&#13;";
            continue;
        }
        if (!IsXmlChar(static_cast<unsigned char>(c)))
            RefuseChar(static_cast<unsigned char>(c), where);
        out += c;
    }
}

// Comments and processing instructions have no character references, so a character cannot be
// escaped there and is either fit to stand or refused.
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

// The middle dot, 0xB7, lies below the 0xC0 threshold of IsNameStart, so it needs its own test.
// The name a-1 passes, 1a does not.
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

// Decides whether an element's children go on lines of their own. An element with text alone stays
// on one line, since added white space would become part of its value.
bool HoldsElements(const NodeImpl& node) {
    for (const NodeImpl* child : node) {
        if (child->type == NodeType::Element) return true;
    }
    return false;
}

// The length of the node as written when nothing needs escaping: a close estimate that
// Serialize reserves once.
std::size_t PlainSize(const NodeImpl& node, Layout layout, int depth) {
    const bool indented = layout == Layout::Indented;
    std::size_t size = 0;
    switch (node.type) {
        case NodeType::Text:
            return node.textSize;
        case NodeType::Comment:
            return node.textSize + 7;
        case NodeType::ProcessingInstruction:
            // Two marks of two characters plus the blank before the text, which is counted even
            // when there is no text.
            return node.name->size() + node.textSize + 5;
        case NodeType::DocumentFragment:
        case NodeType::Document:
            for (const NodeImpl* child : node) size += PlainSize(*child, layout, depth);
            // The two line feeds of WriteDocument: one before the root element, one at the end.
            return size + (indented && node.type == NodeType::Document ? 2 : 0);
        case NodeType::Element:
            break;
    }
    // Two tags cost five characters besides the names: <a></a> is 2 * 1 + 5 = 7. An element
    // written in the short form is overestimated, so <a/> counts as 7 instead of 4.
    size = 2 * node.name->size() + 5;
    for (std::uint32_t i = 0; i < node.attributeCount; ++i)
        size += node.attributes[i].name->size() + node.attributes[i].size + 4;
    if (node.inlineText) return size + node.textSize;
    const bool indent = indented && HoldsElements(node);
    // Follows the line breaks of WriteElement and has to change with them. Indented at depth 0, an
    // a holding an empty b counts 7 + 3 + 7 + 1 = 18 against 15 written, the difference being b's
    // unused end tag.
    for (const NodeImpl* child : node) {
        if (indent) size += 1 + 2 * static_cast<std::size_t>(depth + 1);
        size += PlainSize(*child, layout, depth + 1);
    }
    return size + (indent ? 1 + 2 * static_cast<std::size_t>(depth) : 0);
}

// One pass over the tree. The indented layout is written here rather than inserted into the
// tree as text nodes, which would cost a search and a shift of the child list per child.
class Writer {
public:
    using Sink = std::function<void(std::string_view)>;
    // Text, sink and generated children are held by reference or pointer, so they must outlive the
    // writer.
    Writer(std::string& out, Layout layout, const Sink* sink = nullptr,
           const GeneratedChildren* generated = nullptr)
        : m_out(out),
          m_layout(layout),
          m_sink(sink),
          m_generated(generated),
          m_generatedParent(generated ? NodeAccess::Impl(generated->parent) : nullptr) {}

    // Hands what is gathered to the sink, if any.
    void Flush() {
        // The sink never gets an empty piece. What it gets is a view of the buffer, which is
        // emptied right after, so it has to use or copy the bytes during the call.
        if (!m_sink || m_out.empty()) return;
        (*m_sink)(m_out);
        m_out.clear();
    }

    void WriteNode(const NodeImpl& node, int depth) {
        switch (node.type) {
            case NodeType::Element:
                WriteElement(node, depth);
                return;
            case NodeType::Text: {
                const NodeImpl* owner = node.parent;
                const bool topLevel = owner && owner->type == NodeType::Document;
                WriteEscaped(
                    m_out, node.Text(), topLevel ? TextKind::TopLevel : TextKind::Content,
                    owner && owner->name ? Place{"element", *owner->name} : Place{"text", {}});
                return;
            }
            case NodeType::Comment:
                // The final hyphen matters because the closing mark follows at once: a- would come
                // out as <!--a--->, which XML forbids.
                if (node.Text().find("--") != std::string::npos ||
                    (!node.Text().empty() && node.Text().back() == '-')) {
                    throw CXmlException("A comment cannot hold \"--\" or end with \"-\"");
                }
                CheckPlain(node.Text(), Place{"comment", {}});
                m_out += "<!--";
                m_out += node.Text();
                m_out += "-->";
                return;
            case NodeType::ProcessingInstruction:
                CheckName(*node.name);
                // The first ?> ends the instruction, and there is no way to escape it.
                if (node.Text().find("?>") != std::string::npos) {
                    throw CXmlException("A processing instruction cannot hold \"?>\"");
                }
                CheckPlain(node.Text(), Place{"processing instruction", *node.name});
                m_out += "<?";
                m_out += *node.name;
                if (node.textSize != 0) {
                    m_out += ' ';
                    m_out += node.Text();
                }
                m_out += "?>";
                return;
            case NodeType::DocumentFragment:
                for (const NodeImpl* child : node) WriteNode(*child, depth);
                return;
            case NodeType::Document:
                WriteDocument(node);
                return;
        }
    }

private:
    bool Indented() const { return m_layout == Layout::Indented; }

    void LineBreak(int depth) {
        m_out += '\n';
        m_out.append(2 * static_cast<std::size_t>(depth), ' ');
    }

    void FlushWhenFull() {
        // Runs only after a whole child is written, so no piece ends inside a tag or a multi-byte
        // character; one long text can still take the buffer past kPiece.
        if (m_sink && m_out.size() >= kPiece) Flush();
    }

    void WriteElement(const NodeImpl& node, int depth, const std::string* rename = nullptr) {
        // Generated children take the name given for the group in place of their own, in both
        // tags.
        const std::string& name = rename ? *rename : *node.name;
        CheckName(name);
        m_out += '<';
        m_out += name;
        for (std::uint32_t i = 0; i < node.attributeCount; ++i) {
            const Attribute& attribute = node.attributes[i];
            CheckName(*attribute.name);
            m_out += ' ';
            m_out += *attribute.name;
            m_out += "=\"";
            WriteEscaped(m_out, attribute.Value(), TextKind::Attribute,
                         Place{"attribute", *attribute.name});
            m_out += '"';
        }
        // Must come before the test for no children: the parent is required to have none and would
        // otherwise be closed as an empty element. With a count of 0 it takes that short form.
        if (&node == m_generatedParent && m_generated->count != 0) {
            WriteGenerated(name, depth);
            return;
        }
        if (node.childCount == 0 && !node.inlineText) {
            m_out += "/>";
            return;
        }
        m_out += '>';
        if (node.inlineText) {
            WriteEscaped(m_out, node.Text(), TextKind::Content, Place{"element", name});
        }
        const bool indent = Indented() && HoldsElements(node);
        for (const NodeImpl* child : node) {
            if (indent) LineBreak(depth + 1);
            WriteNode(*child, depth + 1);
            FlushWhenFull();
        }
        if (indent) LineBreak(depth);
        m_out += "</";
        m_out += name;
        m_out += '>';
    }

    // The generated children of the element whose start tag is written, as the tree would
    // hold them, then its end tag.
    void WriteGenerated(const std::string& name, int depth) {
        if (m_generatedParent->childCount != 0 || m_generatedParent->inlineText) {
            throw CXmlException("Generated children go to an element without children");
        }
        m_out += '>';
        for (std::size_t i = 0; i < m_generated->count; ++i) {
            // Each child is made, written and let go before the next, so the writer never holds
            // the generated list as a whole. It goes straight to WriteElement, hence make must
            // return an element.
            const Node child = m_generated->make(i);
            if (Indented()) LineBreak(depth + 1);
            WriteElement(*NodeAccess::Impl(child), depth + 1, &m_generated->name);
            FlushWhenFull();
        }
        if (Indented()) LineBreak(depth);
        m_out += "</";
        m_out += name;
        m_out += '>';
    }

    void WriteDocument(const NodeImpl& node) {
        for (const NodeImpl* child : node) {
            // Only elements get a line feed in front, so a comment or instruction after another
            // node follows it directly, and a document holding just <a/> begins with a line feed.
            if (Indented() && child->type == NodeType::Element) m_out += '\n';
            WriteNode(*child, 0);
        }
        if (Indented()) m_out += '\n';
    }

    static constexpr std::size_t kPiece = std::size_t{1} << 20;

    std::string& m_out;
    Layout m_layout;
    const Sink* m_sink;
    const GeneratedChildren* m_generated;
    const NodeImpl* m_generatedParent;
};

}  // namespace

std::string Document::Serialize(Layout layout) const {
    std::string out;
    // One allocation for the whole text: growing a string of megabytes step by step costs more
    // than the walk that sizes it.
    const NodeImpl& root = *NodeAccess::Impl(*this);
    const std::size_t size = PlainSize(root, layout, 0);
    // A thirty-second on top leaves room for escapes: 3,200,000 estimated bytes reserve 3,300,000.
    // Should they need more, the string grows as usual.
    out.reserve(size + size / 32);
    Writer(out, layout).WriteNode(root, 0);
    return out;
}

void Document::SerializeTo(const std::function<void(std::string_view)>& sink, Layout layout,
                           const GeneratedChildren* generated) const {
    std::string out;
    // Twice kPiece, so a buffer that has reached the flush size still has a mebibyte of room
    // before it must grow.
    out.reserve(std::size_t{1} << 21);
    // Generated children without a parent are ignored. A refused character throws from the walk,
    // and by then the sink may already hold earlier pieces.
    Writer writer(out, layout, &sink, generated && generated->parent ? generated : nullptr);
    writer.WriteNode(*NodeAccess::Impl(*this), 0);
    // Without this the last piece, still below kPiece, would not reach the sink.
    writer.Flush();
}

}  // namespace platform::xml
