/*
 * Escapes UTF-8 text for the places in a page where it is put: HTML text, attributes, markup,
 * script strings and links. EachCodePoint decodes the text and passes each code point to a lambda
 * that appends it as it is or escaped. Control characters and everything above 0x7E become ASCII
 * escapes there. LinkFileName works on bytes instead and leaves such characters alone.
 */
#include "publish/PageEscapes.h"

#include "platform/text/Utf8.h"

namespace publish {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char kHexDigits[] = "0123456789abcdef";

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F; }

template <typename Escape>
std::string EachCodePoint(std::string_view text, Escape escape) {
    std::string out;
    out.reserve(text.size());
    // The loop has no step of its own: DecodeUtf8 has to move pos forward, also past a malformed
    // sequence, which is written as U+FFFD.
    for (std::size_t pos = 0; pos < text.size();) {
        escape(out, platform::text::DecodeUtf8(text, pos).value_or(kReplacement));
    }
    return out;
}

void AppendEntity(std::string& out, char32_t c) {
    // The number is decimal: U+00E9 becomes "&#233;".
    out += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
}

void AppendHex(std::string& out, unsigned value, int digits) {
    // Highest digit first: 0xE9 with 2 digits gives 'e' at shift 4, then '9' at shift 0.
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += kHexDigits[(value >> shift) & 0xF];
}

// Everything but what the caller keeps as it is.
void AppendScriptEscape(std::string& out, char32_t c) {
    if (c == '\\') {
        out += "\\\\";
    } else if (c <= 0xFF) {
        out += "\\x";
        AppendHex(out, static_cast<unsigned>(c), 2);
    } else if (c <= 0xFFFF) {
        out += "\\u";
        AppendHex(out, static_cast<unsigned>(c), 4);
    } else {
        const char32_t v = c - 0x10000;
        out += "\\u";
        AppendHex(out, static_cast<unsigned>(0xD800 + (v >> 10)), 4);
        out += "\\u";
        AppendHex(out, static_cast<unsigned>(0xDC00 + (v & 0x3FF)), 4);
    }
}

bool IsScriptSpecial(char32_t c) {
    // The characters '<', '>' and '&' mean nothing special inside a script string, but a
    // "</script>" in the text would end the script element around it.
    return c == '\\' || c == '\'' || c == '"' || c == '<' || c == '>' || c == '&' || IsControl(c) ||
           c > 0x7E;
}

}  // namespace

std::string HtmlText(std::string_view text) {
    return EachCodePoint(text, [](std::string& out, char32_t c) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (IsControl(c) || c > 0x7E) {
            AppendEntity(out, c);
        } else {
            // Only 0x20 to 0x7E get here, so the cast loses nothing.
            out += static_cast<char>(c);
        }
    });
}

// A single quote is left as it is, so the value has to stand between double quotes.
std::string HtmlAttribute(std::string_view text) {
    return EachCodePoint(text, [](std::string& out, char32_t c) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '"') {
            out += "&quot;";
        } else if (IsControl(c) || c > 0x7E) {
            AppendEntity(out, c);
        } else {
            out += static_cast<char>(c);
        }
    });
}

// The text is markup already, so '&' and '<' keep their meaning.
std::string HtmlMarkup(std::string_view text) {
    return EachCodePoint(text, [](std::string& out, char32_t c) {
        if (IsControl(c) || c > 0x7E) {
            AppendEntity(out, c);
        } else {
            out += static_cast<char>(c);
        }
    });
}

std::string ScriptString(std::string_view text) {
    return EachCodePoint(text, [](std::string& out, char32_t c) {
        if (IsScriptSpecial(c)) {
            AppendScriptEscape(out, c);
        } else {
            out += static_cast<char>(c);
        }
    });
}

std::string LinkFileName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    // One pass over the input, so the '%' of an added escape is not escaped again: "50%#1" becomes
    // "50%25%231". A '#' or '?' left alone would end the path part of the link.
    for (const char c : name) {
        switch (c) {
            case '%':
                out += "%25";
                break;
            case '#':
                out += "%23";
                break;
            case '?':
                out += "%3F";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string LinkScriptString(std::string_view text) {
    return EachCodePoint(text, [](std::string& out, char32_t c) {
        // With space and '=' escaped too, "a=b c" is written a\x3db\x20c, which the script reads
        // back as the same text.
        if (IsScriptSpecial(c) || c == ' ' || c == '=') {
            AppendScriptEscape(out, c);
        } else {
            out += static_cast<char>(c);
        }
    });
}

}  // namespace publish
