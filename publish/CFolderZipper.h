#pragma once
// Adds a file or a whole folder tree to an open archive. Entry names are built with
// backslashes (the archive stores "/"); a folder entry for the prefix is written before every
// file or sub-folder added below it. Names beginning with "." are left out at every depth.

#include <string_view>

namespace platform::zip {
class ZipWriter;
}

class CFolderZipper {
public:
    // 0 when everything was added, else the writer's first non-zero result. A folder that
    // cannot be listed adds nothing; a path that is neither folder nor readable file fails.
    int AddFolder(platform::zip::ZipWriter& archive, std::string_view prefix,
                  std::string_view path) const;
};
