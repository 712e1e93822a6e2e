#pragma once
// An INI file in memory, with the semantics of the Windows private-profile functions:
// section and key names compare case-insensitively (ASCII), a missing section or key gives the
// caller's default, and a write creates the section and the key where they are missing.
//
// Lines are kept as read, so comments, blank lines and entries we never touch survive a
// rewrite. A value is read trimmed of surrounding blanks and, when it stands between a matching
// pair of quotes, without them. Values are never cut at any length.
//
// Not thread-safe; each user holds its own object.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ini {

class IniFile {
public:
    // An empty file (no sections).
    IniFile() = default;
    // Parses text; any bytes are accepted, CR LF and LF line ends alike.
    static IniFile Parse(std::string_view text);
    // Reads the file at a Windows-form path; a missing or unreadable file gives an empty one.
    static IniFile Load(std::string_view path);

    // The value of the first key of that name in the first section of that name holding it;
    // nullopt when there is none.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const;
    // The value as an integer in the profile functions' form: optional blanks and sign, then
    // decimal digits, or "0x" and hexadecimal digits; parsing stops at the first other
    // character (no digits read as 0) and saturates at the int range. A missing key gives
    // the default.
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;

    // Sets a value, replacing the first existing key of that name (its spelling kept) or
    // appending the key to the section, which is appended to the file when missing. A value
    // with blanks at either end or enclosing quotes is written quoted so it reads back as it
    // was. Returns false, changing nothing, for a value holding a line break or a NUL, which
    // the file form cannot hold. Section and key names are ours: they must be non-empty and
    // hold no line break, '=' (keys) or ']' (sections).
    bool SetString(std::string_view section, std::string_view key, std::string_view value);
    void SetInt(std::string_view section, std::string_view key, int value);
    // Removes every key of that name from every section of that name; false when none was there.
    bool RemoveKey(std::string_view section, std::string_view key);

    // The file's text: lines as read, changed lines and new ones, each ended by LF (CR LF for
    // a line whose text ends with a CR, which Parse then reads back as it was).
    std::string Text() const;
    // Writes Text() to the path atomically (platform::fs::WriteFileAtomic). Throws
    // platform::fs::IoError.
    void Save(std::string_view path) const;

    // Parses the profile functions' integer form (see GetInt).
    static int ParseInt(std::string_view text);

private:
    // The first header line of that section at or after `from`.
    std::optional<std::size_t> FindSection(std::string_view section, std::size_t from) const;
    // The first line of that key in the section whose header is at `header`.
    std::optional<std::size_t> FindKeyInSection(std::size_t header, std::string_view key) const;
    // One past the section's last line (the next header or the end of the file).
    std::size_t SectionEnd(std::size_t header) const;

    std::vector<std::string> m_lines;
};

}  // namespace platform::ini
