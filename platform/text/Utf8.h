#pragma once
// UTF-8 is the program's string encoding; UTF-16 code units are what some formats count.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

// Decodes the code point that starts at pos and moves pos past it. Returns nullopt (pos moved
// by one byte) for an invalid byte, a truncated or overlong sequence, a surrogate or a value
// above U+10FFFF.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos);

// True when the whole text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// Appends the UTF-8 form of a code point; surrogates and values above U+10FFFF append U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

// Conversions; an invalid sequence or an unpaired surrogate becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

// ASCII-only letter case, independent of the locale.
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

}  // namespace platform::text
