/*
 * Turns backslash strings into native paths and back, and resolves and compares them. Join,
 * ResolveAgainst and Normalize work on the text alone; the last two cut it up with SplitSegments
 * and put it together again. ResolveLinks, SameFile and CurrentFolder ask the system, and when it
 * reports an error they answer with a fallback value. IsSameOrInside compares text, but only after
 * ResolveLinks has brought both paths into one form.
 */
#include "platform/fs/Path.h"

#include <sys/stat.h>

#include <vector>

namespace platform::fs {

bool IsAbsolute(std::string_view path) {
    if (path.empty()) return false;
    if (path[0] == '\\') return true;
    return path.size() >= 2 && path[1] == ':';
}

std::optional<std::filesystem::path> ToNative(std::string_view path) {
    if (path.empty()) return std::nullopt;
    // Only the second character is tested, so a relative name such as "a:b" is refused as well.
    if (path.size() >= 2 && path[1] == ':') return std::nullopt;
    // Must come before the separators are swapped: "\\srv\x" would otherwise turn into "//srv/x"
    // and name a local path.
    if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') return std::nullopt;
    std::string native(path);
    for (char& c : native) {
        if (c == '\\') c = '/';
    }
    return std::filesystem::path(native);
}

std::string FromNative(const std::filesystem::path& path) {
    std::string s = path.string();
    for (char& c : s) {
        if (c == '/') c = '\\';
    }
    return s;
}

std::string Join(std::string_view folder, std::string_view name) {
    std::string out(folder);
    // An empty folder gets the separator too, so Join("", "a") gives the rooted "\a".
    if (out.empty() || out.back() != '\\') out += '\\';
    std::size_t skip = 0;
    while (skip < name.size() && name[skip] == '\\') ++skip;
    out.append(name.substr(skip));
    return out;
}

namespace {

// Splits off the part of an absolute path that ".." may not climb above: "\" or "C:\" or "C:".
std::string_view RootOf(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':') {
        return path.size() >= 3 && path[2] == '\\' ? path.substr(0, 3) : path.substr(0, 2);
    }
    if (!path.empty() && path[0] == '\\') return path.substr(0, 1);
    return {};
}

std::string WithBackslashes(std::string_view path) {
    std::string out(path);
    for (char& c : out) {
        if (c == '/') c = '\\';
    }
    return out;
}

// The parts of a backslash-separated path with "." and ".." resolved; a ".." with nothing left to
// climb out of is counted in `climbs` (a rooted path drops it: nothing lies above the root).
struct Segments {
    // Views into the text given to SplitSegments, which must outlive them.
    std::vector<std::string_view> parts;
    std::size_t climbs = 0;
};

// Uses the parts as a stack: for "a\..\..\b", "a" is pushed and popped, the second ".." raises
// climbs to 1, and "b" is left. Empty segments from doubled or trailing backslashes drop out.
Segments SplitSegments(std::string_view rest) {
    Segments out;
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find('\\', start);
        if (end == std::string_view::npos) end = rest.size();
        const std::string_view seg = rest.substr(start, end - start);
        if (seg == "..") {
            if (!out.parts.empty()) {
                out.parts.pop_back();
            } else {
                ++out.climbs;
            }
        } else if (!seg.empty() && seg != ".") {
            out.parts.push_back(seg);
        }
        start = end + 1;
    }
    return out;
}

}  // namespace

std::string ResolveAgainst(std::string_view folder, std::string_view path) {
    std::string combined;
    if (IsAbsolute(path)) {
        combined = WithBackslashes(path);
    } else {
        // With folder "\a\b" and path "..\c/d" this gives "\a\b\..\c\d", which resolves below to
        // "\a\c\d".
        combined = WithBackslashes(Join(folder, WithBackslashes(path)));
    }
    std::string_view root = RootOf(combined);
    std::string_view rest = std::string_view(combined).substr(root.size());
    const Segments segments = SplitSegments(rest);
    std::string out(root);
    for (std::size_t i = 0; i < segments.parts.size(); ++i) {
        if (i > 0) out += '\\';
        out.append(segments.parts[i]);
    }
    // A trailing backslash names a folder; keep it so callers that care still see it.
    if (!rest.empty() && rest.back() == '\\' && !segments.parts.empty()) out += '\\';
    return out;
}

std::string Normalize(std::string_view path) {
    if (IsAbsolute(path)) return ResolveAgainst({}, path);
    const std::string relative = WithBackslashes(path);
    const Segments segments = SplitSegments(relative);
    std::string out;
    // "..\..\a\.\b" has two climbs and comes out as "..\..\a\b". Unlike the absolute form, a
    // trailing backslash is lost here, and "a\.." gives an empty string.
    for (std::size_t i = 0; i < segments.climbs; ++i) out += i == 0 ? ".." : "\\..";
    for (const std::string_view part : segments.parts) {
        if (!out.empty()) out += '\\';
        out.append(part);
    }
    return out;
}

std::string ResolveLinks(std::string_view path) {
    // ".." is resolved in the text before links are followed, so "\link\..\x" becomes "\x"
    // wherever the link points.
    const std::string normal = Normalize(path);
    if (!IsAbsolute(normal)) return normal;
    const auto native = ToNative(normal);
    if (!native) return normal;
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(*native, error);
    if (error) return normal;
    return Normalize(FromNative(resolved));
}

bool SameFile(std::string_view a, std::string_view b) {
    const auto nativeA = ToNative(a);
    const auto nativeB = ToNative(b);
    if (!nativeA || !nativeB) return false;
    struct stat first {};
    struct stat second {};
    if (::stat(nativeA->c_str(), &first) != 0 || ::stat(nativeB->c_str(), &second) != 0) {
        return false;
    }
    // Inode numbers are unique only within one device, so both must match.
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool IsSameOrInside(std::string_view folder, std::string_view path) {
    std::string base = ResolveLinks(folder);
    const std::string resolved = ResolveLinks(path);
    // An empty base would become "\" below and hold every rooted path.
    if (base.empty() || resolved.empty()) return false;
    if (resolved == base) return true;
    // The closing backslash keeps "\a\bc" from counting as inside "\a\b". The root already ends in
    // one and gets no second.
    if (base.back() != '\\') base += '\\';
    return resolved.starts_with(base);
}

std::string CurrentFolder() {
    std::error_code ec;
    auto cwd = std::filesystem::current_path(ec);
    // The current folder may have been deleted; the root stands in, so the result is still
    // absolute.
    if (ec) return "\\";
    return FromNative(cwd);
}

}  // namespace platform::fs
