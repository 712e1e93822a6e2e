#pragma once
// The manager's check of a launcher page path before a job starts; its box for a refused path
// is text 62831 with caption 62832.

#include <string_view>

namespace publish {

// False for a path without a root (relative), one that names an existing folder, ends with
// "\" or "/", has 260 characters or more, or whose page name holds a control character (the
// tour name and every generated name derive from it, and no page, link or file name may
// carry one). Otherwise true.
bool CheckOutputPath(std::string_view pagePath);

}  // namespace publish
