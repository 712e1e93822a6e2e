/*
 * Moves the publisher's FTP settings between the ftp section of the ini file and a plain struct,
 * with the password passing through a secret store in both directions. The overloads without a
 * store use the default one and decide what happens when it cannot be had: reading goes on without
 * keys, writing gives up.
 */
#include "core/CFtpDefaults.h"

#include "core/CProgramSettings.h"
#include "platform/fs/FileSystem.h"
#include "platform/ini/IniFile.h"
#include "platform/secret/SecretStore.h"

namespace {

constexpr const char* kFtp = "ftp";

}  // namespace

CFtpDefaults CFtpDefaults::Read(std::string_view programFolder,
                                platform::secret::SecretStore& store) {
    const auto file = platform::ini::IniFile::Load(CProgramSettings::IniPath(programFolder));
    CFtpDefaults ftp;
    ftp.fileName = file.GetString(kFtp, "filename", "sample.html");
    ftp.host = file.GetString(kFtp, "host", "");
    ftp.port = file.GetString(kFtp, "port", "");
    ftp.userId = file.GetString(kFtp, "userid", "");
    ftp.password =
        platform::secret::Password::FromStored(file.GetString(kFtp, "password", ""), store);
    ftp.directory = file.GetString(kFtp, "directory", "");
    // The text as a number, its low byte the flag.
    ftp.useProxy =
        (platform::ini::IniFile::ParseInt(file.GetString(kFtp, "useproxy", "0")) & 0xFF) != 0;
    ftp.proxyHost = file.GetString(kFtp, "proxyhost", "");
    ftp.proxyPort = file.GetString(kFtp, "proxyport", "");
    return ftp;
}

CFtpDefaults CFtpDefaults::Read(std::string_view programFolder) {
    try {
        // The try covers opening the store and the reading itself; after a failure in either, the
        // whole file is read again below.
        return Read(programFolder, platform::secret::DefaultStore());
    } catch (const platform::secret::SecretError&) {
        // No key folder: clear values still read, protected ones are unrecoverable.
        platform::secret::SecretStore keyless("");
        return Read(programFolder, keyless);
    }
}

bool CFtpDefaults::Write(std::string_view programFolder,
                         platform::secret::SecretStore& store) const {
    std::string storedPassword;
    try {
        // Done before the file is loaded, so a failure here leaves the file untouched.
        storedPassword = password.Stored(store);
    } catch (const platform::secret::SecretError&) {
        return false;  // never fall back to writing the password in clear
    }
    const std::string path = CProgramSettings::IniPath(programFolder);
    // Saving writes the loaded content back, so the existing file must be read first to keep its
    // other sections.
    auto file = platform::ini::IniFile::Load(path);
    file.SetString(kFtp, "filename", fileName);
    file.SetString(kFtp, "host", host);
    file.SetString(kFtp, "port", port);
    file.SetString(kFtp, "userid", userId);
    file.SetString(kFtp, "password", storedPassword);
    file.SetString(kFtp, "directory", directory);
    file.SetString(kFtp, "useproxy", useProxy ? "1" : "0");
    file.SetString(kFtp, "proxyhost", proxyHost);
    file.SetString(kFtp, "proxyport", proxyPort);
    try {
        file.Save(path);
    } catch (const platform::fs::IoError&) {
        return false;
    }
    return true;
}

bool CFtpDefaults::Write(std::string_view programFolder) const {
    try {
        // The inner overload handles a failed protection itself; this catch is for a default store
        // that cannot be made.
        return Write(programFolder, platform::secret::DefaultStore());
    } catch (const platform::secret::SecretError&) {
        return false;  // no key folder at all
    }
}
