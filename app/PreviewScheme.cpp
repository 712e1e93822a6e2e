/*
 * Maps files below a folder to addresses and back, and picks a content type from the end of a
 * file's name. PreviewAddress writes the percent escapes; PreviewFile splits the path at its
 * slashes, decodes each segment, joins them to the folder and asks the file system about the
 * result before it answers. Splitting comes before decoding, so an escaped slash can't add a
 * segment.
 */
#include "app/PreviewScheme.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/text/Utf8.h"

#include <array>
#include <utility>

namespace {

constexpr std::string_view kAuthorityPrefix = "://preview/";

// Gives -1 for a character that is no hex digit, which DecodeSegment turns into a refusal.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Compares ASCII ranges, so the locale has no say and each byte from 0x80 up gets escaped.
bool Unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// One path segment with its escapes decoded; nullopt for a bad escape or a byte no name of the
// folder may hold here (a NUL, or a backslash, which the path model reads as a separator).
std::optional<std::string> DecodeSegment(std::string_view segment) {
    std::string out;
    for (std::size_t i = 0; i < segment.size(); ++i) {
        char c = segment[i];
        if (c == '%') {
            // Two digits must follow the sign: "%4" has size 2 and is refused, while "%41" passes
            // and gives 4 * 16 + 1 = 65, an 'A'.
            if (i + 2 >= segment.size()) return std::nullopt;
            const int high = HexValue(segment[i + 1]);
            const int low = HexValue(segment[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            c = static_cast<char>(high * 16 + low);
            i += 2;
        }
        // Tested after decoding, so that %00, %5C and %2F are refused too; a plain slash can't get
        // here, as PreviewFile splits at it.
        if (c == '\0' || c == '\\' || c == '/') return std::nullopt;
        out += c;
    }
    return out;
}

}  // namespace

namespace shell {

std::string PreviewAddress(std::string_view relative) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string address = std::string(kPreviewScheme) + std::string(kAuthorityPrefix);
    for (const char c : relative) {
        // A negative char would shift to a negative index into kHex. As unsigned, a space (0x20)
        // gives the digits 2 and 0.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '/') {
            address += '/';
        } else if (Unreserved(byte)) {
            address += c;
        } else {
            address += '%';
            address += kHex[byte >> 4];
            address += kHex[byte & 0x0F];
        }
    }
    return address;
}

std::optional<std::string> PreviewFile(std::string_view address, std::string_view folder) {
    const std::string_view scheme = kPreviewScheme;
    if (address.size() < scheme.size() ||
        !platform::text::EqualsIgnoreAsciiCase(address.substr(0, scheme.size()), scheme)) {
        return std::nullopt;
    }
    std::string_view rest = address.substr(scheme.size());
    if (!rest.starts_with(kAuthorityPrefix)) return std::nullopt;
    rest.remove_prefix(kAuthorityPrefix.size());
    // Without either mark find_first_of gives npos, and substr then keeps the whole rest.
    rest = rest.substr(0, rest.find_first_of("?#"));

    std::string relative;
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::optional<std::string> segment = DecodeSegment(rest.substr(0, slash));
        // An address that ends in a slash, or has nothing after the authority, gives an empty
        // segment here.
        if (!segment || segment->empty() || *segment == "." || *segment == "..") {
            return std::nullopt;
        }
        if (!relative.empty()) relative += '\\';
        relative += *segment;
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    const std::string file = platform::fs::Join(folder, relative);
    if (!platform::fs::FileExists(file) || !platform::fs::IsSameOrInside(folder, file)) {
        return std::nullopt;
    }
    return file;
}

std::string PreviewMimeType(std::string_view file) {
    static constexpr std::array<std::pair<std::string_view, const char*>, 12> kTypes = {{
        {".html", "text/html"},
        {".htm", "text/html"},
        {".js", "text/javascript"},
        {".txt", "text/plain"},
        {".tx1", "text/plain"},
        {".zip", "application/zip"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".png", "image/png"},
        {".gif", "image/gif"},
        {".bmp", "image/bmp"},
        {".au", "audio/basic"},
    }};
    for (const auto& [extension, type] : kTypes) {
        // The length test keeps the subtraction below from wrapping around for a short name.
        if (file.size() > extension.size() &&
            platform::text::EqualsIgnoreAsciiCase(file.substr(file.size() - extension.size()),
                                                  extension)) {
            return type;
        }
    }
    return "application/octet-stream";
}

}  // namespace shell
