/*
 * Stateless checks on the texts and local paths handed to the FTP client.
 */
#include "platform/ftp/FtpClient.h"

#include "platform/fs/Path.h"

#include <sys/stat.h>

namespace platform::ftp {

bool HoldsLineBreak(std::string_view text) {
    // The explicit length 3 keeps the NUL in the searched set.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool IsRegularFile(std::string_view localPath) {
    const auto native = platform::fs::ToNative(localPath);
    struct stat status {};
    return native && ::lstat(native->c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace platform::ftp
