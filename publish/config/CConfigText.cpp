/*
 * Gathers configuration lines as UTF-8 in a main text and in separate sections, both through
 * AppendLine, copies finished sections into the main text, and turns the whole text into the
 * file's bytes in one last step, Encode.
 */
#include "publish/config/CConfigText.h"

#include "platform/text/NumberForms.h"
#include "platform/text/Utf8.h"

namespace {

void AppendLine(std::string& text, std::string_view key, std::string_view value) {
    text.append(key);
    text += " = ";
    text.append(value);
    text += "\r\n";
}

}  // namespace

void CConfigSection::AddLine(std::string_view key, std::string_view value) {
    AppendLine(m_text, key, value);
}

void CConfigSection::AddBlankLine() { m_text += "\r\n"; }

void CConfigText::AddLine(std::string_view key, std::string_view value) {
    AppendLine(m_text, key, value);
}

void CConfigText::AddBlankLine() { m_text += "\r\n"; }

void CConfigText::AppendSection(std::string_view countKey, int count,
                                const CConfigSection& section) {
    AppendLine(m_text, countKey, platform::text::FormatInteger(count));
    m_text += section.Text();
    m_text += "\r\n";
}

void CConfigText::AppendText(const CConfigSection& section) { m_text += section.Text(); }

std::string CConfigText::Encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // Only a starting size: a two-byte UTF-8 character above U+00FF grows to six bytes.
    out.reserve(text.size());
    for (const char16_t unit : platform::text::Utf8ToUtf16(text)) {
        if (unit <= 0xFF) {
            out += static_cast<char>(unit);
            continue;
        }
        out += "\\u";
        // Four bits at a time from the top, so leading zeros stay: U+0142 gives 0, 1, 4, 2.
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
    }
    return out;
}
