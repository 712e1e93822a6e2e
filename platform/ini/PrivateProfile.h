#pragma once
// One-call reads and writes of a private-profile file at a Windows-form path, for callers that
// touch one key at a time. Each read loads the file; each write loads, changes and replaces it
// atomically. Callers that read or write several keys together should use IniFile once.

#include <string>
#include <string_view>

namespace platform::ini {

// The value, or the default when the file, the section or the key is missing.
std::string ReadProfileString(std::string_view path, std::string_view section, std::string_view key,
                              std::string_view defaultValue);
// The value in the integer form of IniFile::GetInt, or the default when missing.
int ReadProfileInt(std::string_view path, std::string_view section, std::string_view key,
                   int defaultValue);
// Sets the key, creating the file and the section when missing. False when the value cannot
// be held by the file form or the file cannot be written; the file is then unchanged.
bool WriteProfileString(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view value);

}  // namespace platform::ini
