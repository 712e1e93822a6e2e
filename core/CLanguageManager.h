#pragma once
// The language manager: chooses the language resource library at start-up, makes it the
// current resource module, remembers the user's choice in language.ini and lists the
// libraries present for the Language menu. A new choice takes effect at the next start.
//
// The row order of the language table is part of the file format: language.ini stores row
// indexes and the Language menu's command ids carry them (cmd::kLanguageFirst + index).
//
// Plain logic, no toolkit: the wx menu is filled by app/CLanguageMenu from MenuItems().
// User-interface thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::resources {
class ResourceLibrary;
}

// One row of the language table: the Windows primary and sub-language identifiers and the
// language's name, which is also its library's file name without ".dll".
class CLanguageEntry {
public:
    CLanguageEntry(int primary, int sub, std::string name)
        : m_primary(primary),
          m_sub(sub),
          m_name(std::move(name)) {}
    virtual ~CLanguageEntry() = default;

    int GetPrimary() const { return m_primary; }
    // 0 matches any sub-language.
    int GetSub() const { return m_sub; }
    std::string GetName() const { return m_name; }

private:
    int m_primary;
    int m_sub;
    std::string m_name;
};

// A Windows language: primary identifier (low 10 bits of a language id) and sub-language.
struct LanguageId {
    int primary = 0;
    int sub = 0;
    friend bool operator==(const LanguageId&, const LanguageId&) = default;
};

// One item of the Language menu.
struct LanguageMenuItem {
    int commandId = 0;
    std::string text;
};

class CLanguageManager {
public:
    static constexpr int kEnglishIndex = 33;

    CLanguageManager();
    virtual ~CLanguageManager();
    CLanguageManager(const CLanguageManager&) = delete;
    CLanguageManager& operator=(const CLanguageManager&) = delete;

    // The folder of the libraries and of language.ini (Windows form, no trailing backslash).
    void SetFolder(std::string folder);
    const std::string& GetFolder() const { return m_folder; }
    std::string GetIniPath() const;

    // Chooses the library (the startup index, -1 for the user's default language), loads it,
    // makes it the current resource library and records its row in both keys of language.ini.
    // A missing library or one that does not load falls back to English. With no library at
    // all, shows the EM060 box, leaves language.ini alone and returns false.
    bool LoadStartupLanguage();
    // After LoadStartupLanguage succeeded: the loaded library, its path and its table row
    // (-1 for a library whose name is in no row).
    const std::shared_ptr<const platform::resources::ResourceLibrary>& GetLibrary() const {
        return m_library;
    }
    const std::string& GetLibraryPath() const { return m_libraryPath; }
    int GetLibraryIndex() const { return m_libraryIndex; }

    // The Language menu's items in menu order: one per library file in the folder whose base
    // name is a table row, in the reverse of the folder's name order, text the file's base name
    // as spelled on disk. nullopt when the folder holds no library file at all.
    std::optional<std::vector<LanguageMenuItem>> MenuItems() const;
    // The command id to check: cmd::kLanguageFirst + the startup index.
    int CurrentLanguageCommand() const;
    // The command of the running language: cmd::kLanguageFirst + the loaded library's row. A
    // choice takes effect only at the next start, so the Language menu keeps its check on this
    // item for the whole run. Nullopt before a library was loaded or for a library in no row.
    std::optional<int> RunningLanguageCommand() const;

    // Records the language of a menu command as the next start's choice; when it differs from
    // the running one, shows the restart note (res::kStrLanguageCaption, ...RestartText). When
    // language.ini cannot be written nothing was recorded: no note, and the first such failure
    // of the run is reported in the settings-file box instead. Returns true.
    bool OnLanguageCommand(int commandId);
    // True when choosing this row needs the restart note: it is not the running language.
    bool NeedsRestartNote(int index) const;

    // The first row whose name equals the name ignoring case, -1 when none.
    int FindLanguage(std::string_view name) const;
    // The library file name for a Windows language: the first row of that primary id whose
    // sub id is 0 or equal; "English.dll" when none.
    std::string DllNameForLanguage(int primary, int sub) const;
    int GetLanguageCount() const { return static_cast<int>(m_table.size()); }
    const CLanguageEntry& GetEntry(int index) const;

    int ReadStartupIndex() const { return ReadIniInt("startup"); }
    int ReadLastStartupIndex() const { return ReadIniInt("laststartup"); }
    bool WriteStartupIndex(int index) const { return WriteIniInt("startup", index); }
    bool WriteLastStartupIndex(int index) const { return WriteIniInt("laststartup", index); }
    // A key of section "startup": "-1" when missing, text that is no number reads as 0.
    int ReadIniInt(std::string_view key) const;
    // Writes decimal text. False when the file cannot be written; it is then left as it was.
    bool WriteIniInt(std::string_view key, int value) const;

    // The user's locale name: the first non-empty of LC_ALL, LC_MESSAGES and LANG; "" when
    // none is set.
    static std::string UserLocaleName();
    // The Windows language of a POSIX locale name ("de_DE.UTF-8", "zh_TW"): "C", "POSIX",
    // an empty name and languages the table does not know give English.
    static LanguageId LanguageFromLocale(std::string_view localeName);

private:
    // The library file of that name in the folder, matched ignoring case when the exact name
    // is not there; nullopt when there is none.
    std::optional<std::string> FindLibraryFile(std::string_view fileName) const;

    std::vector<std::unique_ptr<CLanguageEntry>> m_table;
    std::string m_folder;
    std::shared_ptr<const platform::resources::ResourceLibrary> m_library;
    std::string m_libraryPath;
    int m_libraryIndex = -1;
    bool m_reportedUnwritable = false;
};
