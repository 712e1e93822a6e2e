#pragma once
// The FTP defaults of the publisher in section "ftp" of last.ini: written by the FTP settings
// dialog, read when the start dialog makes a new project. The password is kept in its
// protected form; a clear value of an older version reads as that password, and a protected
// value this user cannot open reads as unrecoverable (the caller tells the user to type it
// again) and is written back unchanged.

#include "platform/secret/Password.h"

#include <string>
#include <string_view>

namespace platform::secret {
class SecretStore;
}

struct CFtpDefaults {
    std::string fileName = "sample.html";
    std::string host;
    std::string port;
    std::string userId;
    platform::secret::Password password;
    std::string directory;
    bool useProxy = false;
    std::string proxyHost;
    std::string proxyPort;

    // The section of last.ini in the program folder; missing keys give the defaults above.
    static CFtpDefaults Read(std::string_view programFolder, platform::secret::SecretStore& store);
    static CFtpDefaults Read(std::string_view programFolder);
    // Writes the nine keys in their order, the password protected, every other part of the
    // file kept. False when the password could not be protected or the file not written; the
    // file is then unchanged. A value with a line break keeps the key's previous value.
    bool Write(std::string_view programFolder, platform::secret::SecretStore& store) const;
    bool Write(std::string_view programFolder) const;
};
