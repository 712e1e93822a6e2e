/*
 * Forwards one-key reads and writes to a temporary IniFile, so no state survives between calls and
 * each call works from the file as it is on disk.
 */
#include "platform/ini/PrivateProfile.h"

#include "platform/fs/FileSystem.h"
#include "platform/ini/IniFile.h"

namespace platform::ini {

std::string ReadProfileString(std::string_view path, std::string_view section, std::string_view key,
                              std::string_view defaultValue) {
    return IniFile::Load(path).GetString(section, key, defaultValue);
}

int ReadProfileInt(std::string_view path, std::string_view section, std::string_view key,
                   int defaultValue) {
    return IniFile::Load(path).GetInt(section, key, defaultValue);
}

bool WriteProfileString(std::string_view path, std::string_view section, std::string_view key,
                        std::string_view value) {
    IniFile file = IniFile::Load(path);
    if (!file.SetString(section, key, value)) return false;
    try {
        file.Save(path);
    } catch (const platform::fs::IoError&) {
        // A failed save gives the same result as an unrepresentable value, so callers cannot tell
        // the two apart.
        return false;
    }
    return true;
}

}  // namespace platform::ini
