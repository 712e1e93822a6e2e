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
// full-path function does: "/" separates as "\" does (the result holds backslashes only), "."
// and ".." segments are removed lexically, whether or not the file exists; ".." never climbs
// above the root (or the drive). An absolute path ignores the folder and is only normalised.
std::string ResolveAgainst(std::string_view folder, std::string_view path);

// The one normalisation that runs before a path is tested for lying inside a folder, made a
// copy target or a published name: both separators become "\", "." and ".." are resolved
// (never above the root). A relative path stays relative; ".." segments that would climb above
// its start are kept at its front, so a relative path that leaves its folder still says so.
std::string Normalize(std::string_view path);

// The absolute path with every link along it resolved, as far as the path exists (the rest is
// normalised); the path itself when it is relative or cannot exist on this machine.
std::string ResolveLinks(std::string_view path);

// True when both paths name one existing file or folder (the same device and inode, links
// followed).
bool SameFile(std::string_view a, std::string_view b);

// True when the path lies below the folder or is the folder itself, both resolved with
// ResolveLinks first. Folder names compare exactly.
bool IsSameOrInside(std::string_view folder, std::string_view path);

// The process's current folder in Windows form.
std::string CurrentFolder();

}  // namespace platform::fs
