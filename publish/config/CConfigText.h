#pragma once
// The applet configuration text while it is built: a main text and sections. Every line is
// key, " = ", value and CR LF. A section collects the lines of one series of items; appending
// it writes its count line into the main text, then its lines, then a blank line, so the items
// of a series always follow their count. Each configuration pass writes into one of these.

#include <string>
#include <string_view>

class CConfigSection {
public:
    void AddLine(std::string_view key, std::string_view value);
    void AddBlankLine();
    const std::string& Text() const { return m_text; }
    bool IsEmpty() const { return m_text.empty(); }

private:
    std::string m_text;
};

class CConfigText {
public:
    void AddLine(std::string_view key, std::string_view value);
    void AddBlankLine();
    // The count line "countKey = count", the section's text, one blank line.
    void AppendSection(std::string_view countKey, int count, const CConfigSection& section);
    // The section's text alone, with no count line and no blank line.
    void AppendText(const CConfigSection& section);
    const std::string& Text() const { return m_text; }

    // The bytes stored in the configuration file: each UTF-16 unit up to 255 as the one byte of
    // its value (ISO 8859-1, so é is E9), every other as "\u" and four lower-case hexadecimal
    // digits (the euro sign gives \u20ac); the units of a surrogate pair are escaped one by one.
    static std::string Encode(std::string_view text);

private:
    std::string m_text;
};
