#include "platform/fs/Path.h"

#include <vector>

namespace platform::fs {

bool IsAbsolute(std::string_view path) {
    if (path.empty()) return false;
    if (path[0] == '\\') return true;
    return path.size() >= 2 && path[1] == ':';
}

std::optional<std::filesystem::path> ToNative(std::string_view path) {
    if (path.empty()) return std::nullopt;
    if (path.size() >= 2 && path[1] == ':') return std::nullopt;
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

}  // namespace

std::string ResolveAgainst(std::string_view folder, std::string_view path) {
    std::string combined;
    if (IsAbsolute(path)) {
        combined = path;
    } else {
        combined = Join(folder, path);
    }
    std::string_view root = RootOf(combined);
    std::string_view rest = std::string_view(combined).substr(root.size());
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= rest.size()) {
        std::size_t end = rest.find('\\', start);
        if (end == std::string_view::npos) end = rest.size();
        std::string_view seg = rest.substr(start, end - start);
        if (seg == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!seg.empty() && seg != ".") {
            parts.push_back(seg);
        }
        start = end + 1;
    }
    std::string out(root);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += '\\';
        out.append(parts[i]);
    }
    // A trailing backslash names a folder; keep it so callers that care still see it.
    if (!rest.empty() && rest.back() == '\\' && !parts.empty()) out += '\\';
    return out;
}

std::string CurrentFolder() {
    std::error_code ec;
    auto cwd = std::filesystem::current_path(ec);
    if (ec) return "\\";
    return FromNative(cwd);
}

}  // namespace platform::fs
