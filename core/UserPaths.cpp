/*
 * Converts local paths both ways through platform::fs; ShownPath falls back to the unchanged path
 * when no native form exists.
 */
#include "core/UserPaths.h"

#include "platform/fs/Path.h"

std::string ShownPath(std::string_view path) {
    const auto native = platform::fs::ToNative(path);
    return native ? native->string() : std::string(path);
}

std::string TypedPath(std::string_view text) { return platform::fs::FromNative(std::string(text)); }
