/*
 * Keeps an INI file as a plain list of lines and interprets them anew on each lookup, so there is
 * no index to keep in step with edits. Parse fills the list and Text joins it again, while Load
 * and Save add the file access around them. Searches go from a header line to the keys between it
 * and the next header, and a repeated section is handled by resuming the search after the previous
 * header. Line indices passed between the methods hold only until a line is inserted or erased.
 */
#include "platform/ini/IniFile.h"

#include "platform/Assert.h"
#include "platform/fs/FileSystem.h"

#include <climits>
#include <cstdint>

namespace platform::ini {

namespace {

// CR counts as a blank, so a stray one left at the end of a stored line does not become part of a
// value. LF is absent because Parse splits on it.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// ASCII only and independent of the locale; other bytes must match exactly.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// The section name of a header line ("[name]"), or nullopt for any other line. A header
// without its closing bracket names the rest of the line, as the profile functions read it.
std::optional<std::string_view> HeaderName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    std::size_t close = line.find(']');
    if (close != std::string_view::npos) line = line.substr(0, close);
    // Text after the bracket is ignored and blanks inside it are dropped: "[ Main ] x" names
    // "Main".
    return Trim(line);
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

// A "key=value" line; comments (';') and lines without '=' are no entries.
std::optional<Entry> ParseEntry(std::string_view line) {
    std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';') return std::nullopt;
    std::size_t eq = trimmed.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    // The first '=' splits the line, so "a=b=c" has key "a" and value "b=c". The views point into
    // the caller's line and must not outlive it.
    return Entry{Trim(trimmed.substr(0, eq)), Trim(trimmed.substr(eq + 1))};
}

// Takes off one pair only, which is what lets Quoted protect a value that has quotes of its own. A
// lone quote character stays.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The text to write for a value so that reading it gives the value back.
std::string Quoted(std::string_view value) {
    // Quotes are added just where Trim or Unquote would change the value on reading. The value 'x'
    // with its single quotes is written as "'x'", and reading strips the outer pair alone; a quote
    // at one end only needs nothing.
    bool needsQuotes =
        !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) ||
                           (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                            value.back() == value.front()));
    if (!needsQuotes) return std::string(value);
    return "\"" + std::string(value) + "\"";
}

bool Representable(std::string_view value) {
    // The explicit length of 3 is needed because a view built from the bare literal would end
    // before the NUL.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

void CheckName(std::string_view name, std::string_view forbidden) {
    BV_ASSERT(!name.empty(), "profile section and key names are not empty");
    BV_ASSERT(name.find_first_of(forbidden) == std::string_view::npos,
              "profile section or key name holds a character the file form cannot hold");
    BV_ASSERT(Trim(name) == name, "profile section and key names have no surrounding blanks");
}

}  // namespace

IniFile IniFile::Parse(std::string_view text) {
    IniFile file;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        file.m_lines.emplace_back(line);
        // The last line may lack its LF and is still kept. Text that ends with LF adds no empty
        // line after it.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return file;
}

IniFile IniFile::Load(std::string_view path) {
    auto text = platform::fs::ReadTextFile(path);
    return text ? Parse(*text) : IniFile();
}

// Callers resume with the found index plus one to visit further sections of the same name.
std::optional<std::size_t> IniFile::FindSection(std::string_view section, std::size_t from) const {
    for (std::size_t i = from; i < m_lines.size(); ++i) {
        auto name = HeaderName(m_lines[i]);
        if (name && EqualNoCase(*name, section)) return i;
    }
    return std::nullopt;
}

std::size_t IniFile::SectionEnd(std::size_t header) const {
    // Lines above the first header belong to no section, since searches begin at a header.
    std::size_t i = header + 1;
    while (i < m_lines.size() && !HeaderName(m_lines[i])) ++i;
    return i;
}

std::optional<std::size_t> IniFile::FindKeyInSection(std::size_t header,
                                                     std::string_view key) const {
    std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        auto entry = ParseEntry(m_lines[i]);
        if (entry && EqualNoCase(entry->key, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
    // A section may appear more than once in a hand-edited file; every copy is searched.
    for (auto header = FindSection(section, 0); header;
         header = FindSection(section, *header + 1)) {
        if (auto line = FindKeyInSection(*header, key)) {
            // Dereferencing the entry is sound because FindKeyInSection returns only lines that
            // ParseEntry accepted. The result is copied, so later edits do not affect it.
            return std::string(Unquote(ParseEntry(m_lines[*line])->value));
        }
    }
    return std::nullopt;
}

std::string IniFile::GetString(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const {
    auto value = Find(section, key);
    return value ? *value : std::string(defaultValue);
}

int IniFile::ParseInt(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // At least one character must follow the prefix. A bare "0x" therefore goes through the
    // decimal path and reads as 0, stopping at the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // Hexadecimal text is a bit pattern: "0xFFFFFFFF" reads as -1, as the profile functions
    // give it; decimal text saturates at the int range.
    std::uint64_t magnitude = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && Lower(c) >= 'a' && Lower(c) <= 'f') {
            digit = Lower(c) - 'a' + 10;
        } else {
            break;
        }
        magnitude =
            magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Once past 32 bits the value is pinned to 2^32. Another digit still fits in 64 bits and
        // exceeds the limit again, so long digit strings cannot wrap to a small number.
        if (magnitude > 0xFFFFFFFFull) magnitude = 0x100000000ull;  // saturated; stop growing
    }
    if (base == 16) {
        if (magnitude > 0xFFFFFFFFull) return negative ? INT_MIN : -1;
        auto bits = static_cast<std::uint32_t>(magnitude);
        // Unsigned negation wraps by definition: "-0x10" becomes 0xFFFFFFF0, which is returned as
        // -16.
        if (negative) bits = 0u - bits;
        return static_cast<int>(bits);
    }
    if (negative) {
        // INT_MIN is returned directly because its magnitude, 2147483648, does not fit in an int
        // that could then be negated.
        return magnitude >= static_cast<std::uint64_t>(INT_MAX) + 1 ? INT_MIN
                                                                    : -static_cast<int>(magnitude);
    }
    return magnitude > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(magnitude);
}

int IniFile::GetInt(std::string_view section, std::string_view key, int defaultValue) const {
    auto value = Find(section, key);
    return value ? ParseInt(*value) : defaultValue;
}

// Bad names are caller errors and assert, while a bad value is reported. Both checks come before
// the first change to the lines.
bool IniFile::SetString(std::string_view section, std::string_view key, std::string_view value) {
    CheckName(section, std::string_view("]\r\n\0", 4));
    CheckName(key, std::string_view("=\r\n\0", 4));
    BV_ASSERT(key.front() != '[' && key.front() != ';', "profile key names start as a key");
    if (!Representable(value)) return false;
    std::string line = std::string(key) + "=" + Quoted(value);

    auto header = FindSection(section, 0);
    // Each copy of the section is searched before anything is added, so a key held by a later copy
    // is replaced there, where Find would see it.
    for (auto h = header; h; h = FindSection(section, *h + 1)) {
        if (auto existing = FindKeyInSection(*h, key)) {
            // Keep the key as the file spells it.
            std::string_view raw = m_lines[*existing];
            std::string_view spelled = ParseEntry(raw)->key;
            // The key is a view into the very line being replaced; it is copied into the new
            // string before the assignment. Blanks around '=' are not kept: "Key = 1" becomes
            // "Key=2".
            m_lines[*existing] = std::string(spelled) + "=" + Quoted(value);
            return true;
        }
    }
    if (!header) {
        m_lines.push_back("[" + std::string(section) + "]");
        m_lines.push_back(std::move(line));
        return true;
    }
    // After the section's last non-blank line, so blank lines keep separating sections.
    std::size_t at = SectionEnd(*header);
    while (at > *header + 1 && Trim(m_lines[at - 1]).empty()) --at;
    // With the lines "[a]", "x=1", "" and "[b]", the section ends at 3, the blank moves the
    // position back to 2, and the new key lands right below "x=1".
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
    return true;
}

void IniFile::SetInt(std::string_view section, std::string_view key, int value) {
    // The result can be ignored, since decimal digits and a sign are representable.
    SetString(section, key, std::to_string(value));
}

bool IniFile::RemoveKey(std::string_view section, std::string_view key) {
    bool removed = false;
    for (auto h = FindSection(section, 0); h; h = FindSection(section, *h + 1)) {
        // Searching again after each erase avoids stale indices. The header's own index stays good
        // because the erased lines lie below it.
        while (auto line = FindKeyInSection(*h, key)) {
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*line));
            removed = true;
        }
    }
    return removed;
}

std::string IniFile::Text() const {
    std::string text;
    for (const std::string& line : m_lines) {
        text += line;
        // A line read with a CR of its own before its CR LF keeps it: Parse takes one CR off,
        // and a second save with nothing changed writes the same bytes as the first.
        if (!line.empty() && line.back() == '\r') text += '\r';
        // A last line that was read without a line end gains one here.
        text += '\n';
    }
    return text;
}

void IniFile::Save(std::string_view path) const { platform::fs::WriteFileAtomic(path, Text()); }

}  // namespace platform::ini
