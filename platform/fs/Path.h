#pragma once
// The path model. Inside the program every path is a Windows-form string, exactly as project
// files store it: backslash separators, "absolute" meaning a leading backslash or a drive colon
// in the second character, relative forms such as .\x and ..\x. This header and FileSystem.h
// are the only places that turn such a string into an operating-system path and back.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::fs {

// True for a leading backslash (rooted or UNC) or a colon in the second character.
bool IsAbsolute(std::string_view path);

// The native path for a Windows-form path: backslashes become slashes, a rooted \home\u
// becomes /home/u, a relative path stays relative to the process's current folder.
// Returns nullopt for a path that cannot exist on this machine: empty, a drive letter, UNC.
std::optional<std::filesystem::path> ToNative(std::string_view path);

// The Windows-form path for a native path: slashes become backslashes.
std::string FromNative(const std::filesystem::path& path);

// Joins a folder and a name with exactly one backslash between them.
std::string Join(std::string_view folder, std::string_view name);

// Resolves a relative Windows-form path against an absolute Windows-form folder the way a
// full-path function does: "." and ".." segments are removed lexically, whether or not the
// file exists; ".." never climbs above the root (or the drive). An absolute path ignores the
// folder and is only normalised.
std::string ResolveAgainst(std::string_view folder, std::string_view path);

// The process's current folder in Windows form.
std::string CurrentFolder();

}  // namespace platform::fs
