/*
 * Moves the folders and the default font between last.ini and the object. Load has to come first:
 * an object that skipped it holds empty folders, and Save would write those into the file. Load
 * makes relative folders absolute and Save writes them in that form, so a ".\skin" entry is
 * absolute after one round. The setters change memory alone, and nothing reaches the disk until
 * Save, which reports a failed write as false.
 */
#include "core/CProgramSettings.h"

#include "core/FileHelpers.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/ini/IniFile.h"

#include <cstdio>

namespace {

constexpr const char* kDir = "dir";
constexpr const char* kFont = "font";

// The colour as the file keeps it: "0x" and eight upper-case hexadecimal digits.
std::string ColorText(std::uint32_t color) {
    // Prefix, eight digits and terminator take 11 of the 16 bytes; 255 gives "0x000000FF".
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(color));
    return text;
}

}  // namespace

std::string CProgramSettings::IniPath(std::string_view programFolder) {
    return platform::fs::Join(programFolder, "last.ini");
}

void CProgramSettings::Load(std::string_view programFolder) {
    const auto file = platform::ini::IniFile::Load(IniPath(programFolder));
    auto folder = [&](const char* key, const char* defaultValue) {
        // Relative values, the defaults among them, are relative to the program folder.
        return platform::fs::ResolveAgainst(programFolder, file.GetString(kDir, key, defaultValue));
    };
    m_skinFolder = folder("skin", ".\\skin");
    m_projectFolder = folder("project", ".\\samples");
    m_imageFolder = folder("image", ".\\samples");
    m_soundFolder = folder("sound", ".\\samples");
    m_publishFolder = folder("publish", ".\\output");

    CFontInfo font;
    font.SetName(file.GetString(kFont, "fontname", CFontInfo::kDefaultFace));
    // Flags are the low byte of the stored integer, as they were when read into a BOOL byte.
    font.SetBold((file.GetInt(kFont, "bold", 0) & 0xFF) != 0);
    // With the mask a stored 256 reads as false, since its low byte is 0, while 1 and 255 read as
    // true.
    font.SetItalic((file.GetInt(kFont, "italic", 0) & 0xFF) != 0);
    font.SetSize(file.GetInt(kFont, "size", CFontInfo::kDefaultSize));
    m_defaultFont = font;
    m_defaultFontColor = static_cast<std::uint32_t>(file.GetInt(kFont, "color", 0));

    m_helpPath = platform::fs::Join(programFolder, "help\\brimvale.htm");
}

bool CProgramSettings::Save(std::string_view programFolder) const {
    const std::string path = IniPath(programFolder);
    // Starts from the file's present contents, so that sections and keys not set below go back
    // unchanged.
    auto file = platform::ini::IniFile::Load(path);
    file.SetString(kDir, "skin", m_skinFolder);
    file.SetString(kDir, "project", m_projectFolder);
    file.SetString(kDir, "image", m_imageFolder);
    file.SetString(kDir, "sound", m_soundFolder);
    file.SetString(kDir, "publish", m_publishFolder);
    file.SetString(kFont, "fontname", m_defaultFont.GetFaceName());
    file.SetInt(kFont, "bold", m_defaultFont.IsBold() ? 1 : 0);
    file.SetInt(kFont, "italic", m_defaultFont.IsItalic() ? 1 : 0);
    file.SetInt(kFont, "size", m_defaultFont.GetSize());
    file.SetString(kFont, "color", ColorText(m_defaultFontColor));
    try {
        // An IoError from the write becomes false; other exceptions, and those of the load above,
        // reach the caller.
        file.Save(path);
    } catch (const platform::fs::IoError&) {
        return false;
    }
    return true;
}

void CProgramSettings::SetImageFolder(std::string_view chosenFile) {
    m_imageFolder = GetFolderPath(chosenFile);
}

void CProgramSettings::SetSoundFolder(std::string_view chosenFile) {
    m_soundFolder = GetFolderPath(chosenFile);
}

void CProgramSettings::SetProjectFolder(std::string_view chosenFile) {
    m_projectFolder = GetFolderPath(chosenFile);
}

void CProgramSettings::SetPublishFolder(std::string_view chosenFile) {
    m_publishFolder = GetFolderPath(chosenFile);
}
