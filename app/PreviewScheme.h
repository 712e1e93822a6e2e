#pragma once
// The HTML page shows a preview through an address scheme of the program's own,
// bvpreview://preview/<path>, that serves the files below the preview's folder and nothing
// else. A page opened as a file would be refused its sibling files by the browser, and letting
// file pages read files would open every local file to them; the scheme's one authority gives
// the preview's page, scripts and pictures a single origin instead.

#include <optional>
#include <string>
#include <string_view>

namespace shell {

inline constexpr const char* kPreviewScheme = "bvpreview";

// The address of a file below the preview folder, given relative to it in Windows form
// ("Resource\\bvviewer.js" gives bvpreview://preview/Resource/bvviewer.js), each byte outside
// letters, digits and -._~ percent-encoded.
std::string PreviewAddress(std::string_view relative);

// The file an address of the scheme names below the folder (an absolute Windows-form path), or
// nullopt: for another scheme or authority, a bad percent escape, a NUL or backslash, a "." or
// ".." segment (also percent-encoded), an empty segment, a name that is no existing file, and a
// file that lies outside the folder once links are followed. Query and fragment are ignored.
std::optional<std::string> PreviewFile(std::string_view address, std::string_view folder);

// The content type the scheme serves a file with, by its extension in any case; bytes the
// browser must not guess at get application/octet-stream.
std::string PreviewMimeType(std::string_view file);

}  // namespace shell
