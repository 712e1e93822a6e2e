#include "platform/ftp/FtpClient.h"

namespace platform::ftp {

bool HoldsLineBreak(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace platform::ftp
