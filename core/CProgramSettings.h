#pragma once
// The settings kept between runs in last.ini beside the program: the folders in which the user
// last chose files of each kind (section "dir") and the default font and colour of new text
// skin controls (section "font"). The application holds one object for the whole run: start-up
// loads it, file dialogs and the property grid update it, the orderly shut-down saves it.
//
// A missing file or key gives the defaults; relative folders are made absolute against the
// program folder. Values are never cut at any length.

#include "core/CFontInfo.h"

#include <cstdint>
#include <string>
#include <string_view>

class CProgramSettings {
public:
    // The path of last.ini in a program folder.
    static std::string IniPath(std::string_view programFolder);

    // Empty folders and the default font until Load.
    CProgramSettings() = default;

    // Reads "dir" and "font" of last.ini in the program folder and sets the help path.
    void Load(std::string_view programFolder);
    // Writes "dir" and "font", leaving every other section and key of the file as it was.
    // False when the file could not be written (it is then unchanged); a folder that the file
    // form cannot hold (a line break in its name) keeps its previous value in the file.
    bool Save(std::string_view programFolder) const;

    std::string GetImageFolder() const { return m_imageFolder; }
    std::string GetSoundFolder() const { return m_soundFolder; }
    std::string GetProjectFolder() const { return m_projectFolder; }
    std::string GetPublishFolder() const { return m_publishFolder; }
    // There is no setter: the skin folder is written back as it was read.
    std::string GetSkinFolder() const { return m_skinFolder; }
    // The setters take the path of a chosen file and keep its folder (the part before the
    // last backslash; the whole path when it has none).
    void SetImageFolder(std::string_view chosenFile);
    void SetSoundFolder(std::string_view chosenFile);
    void SetProjectFolder(std::string_view chosenFile);
    void SetPublishFolder(std::string_view chosenFile);

    // The help page: program folder + "\help\brimvale.htm"; not stored.
    std::string GetHelpPath() const { return m_helpPath; }

    CFontInfo GetDefaultFont() const { return m_defaultFont; }
    void SetDefaultFont(CFontInfo font) { m_defaultFont = std::move(font); }
    // 0x00BBGGRR.
    std::uint32_t GetDefaultFontColor() const { return m_defaultFontColor; }
    void SetDefaultFontColor(std::uint32_t color) { m_defaultFontColor = color; }

private:
    std::string m_skinFolder;
    std::string m_projectFolder;
    std::string m_imageFolder;
    std::string m_soundFolder;
    std::string m_publishFolder;
    std::string m_helpPath;
    CFontInfo m_defaultFont;
    std::uint32_t m_defaultFontColor = 0;
};
