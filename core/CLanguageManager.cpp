/*
 * Chooses the resource library that supplies the program's texts and keeps that choice in
 * language.ini. At start a stored row index, or the user's locale when there is none, becomes a
 * library file name; the file is looked up in the folder, opened and made current, with English as
 * the fallback. Menu commands carry the same row index as an offset from the first language
 * command, and choosing one only stores it for the next start. SetFolder must come first, since
 * both the ini path and the library search build on the folder.
 */
#include "core/CLanguageManager.h"

#include "core/FileHelpers.h"
#include "core/MessageBoxes.h"
#include "platform/Assert.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/ini/PrivateProfile.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

constexpr const char* kSection = "startup";
constexpr const char* kIniName = "language.ini";
constexpr const char* kEnglishLibrary = "English.dll";

// A sub of 0 accepts any sub-language of the primary id; only the two Chinese rows ask for a
// particular one.
struct Row {
    const char* name;
    int primary;
    int sub;
};

// The row order is stored in language.ini and carried by the menu's command ids; never reorder.
// The spellings are those of the library file names.
constexpr Row kRows[] = {
    {"Afrikaans", 0x36, 0},
    {"Konkant", 0x57, 0},
    {"Albanian", 0x1C, 0},
    {"Korean", 0x12, 0},
    {"Arabic", 0x01, 0},
    {"Latvian", 0x26, 0},
    {"Armenian", 0x2B, 0},
    {"Lithuanian", 0x27, 0},
    {"Assamese", 0x4D, 0},
    {"Macedonian", 0x2F, 0},
    {"Azeri", 0x2C, 0},
    {"Malay", 0x3E, 0},
    {"Basque", 0x2D, 0},
    {"Malayalam", 0x4C, 0},
    {"Belarusian", 0x23, 0},
    {"Manipuri", 0x58, 0},
    {"Bengali", 0x45, 0},
    {"Marathi", 0x4E, 0},
    {"Bulgarian", 0x02, 0},
    {"Nepali", 0x61, 0},
    {"Catalan", 0x03, 0},
    {"Neutral", 0x00, 0},
    {"Traditional Chinese", 0x04, 1},
    {"Simplified Chinese", 0x04, 2},
    {"Norwegian", 0x14, 0},
    {"Croatian", 0x1A, 0},
    {"Orika", 0x48, 0},
    {"Czech", 0x05, 0},
    {"Polish", 0x15, 0},
    {"Danish", 0x06, 0},
    {"Portuguese", 0x16, 0},
    {"Dutch", 0x13, 0},
    {"Punjabi", 0x46, 0},
    {"English", 0x09, 0},
    {"Romanian", 0x18, 0},
    {"Estonian", 0x25, 0},
    {"Russian", 0x19, 0},
    {"Faeroese", 0x38, 0},
    {"Sanskrit", 0x4F, 0},
    {"Farsi", 0x29, 0},
    {"Serbian", 0x1A, 0},
    {"Finnish", 0x0B, 0},
    {"Sindhi", 0x59, 0},
    {"French", 0x0C, 0},
    {"Slovak", 0x1B, 0},
    {"Georgian", 0x37, 0},
    {"Slovenian", 0x24, 0},
    {"German", 0x07, 0},
    {"Spanish", 0x0A, 0},
    {"Greek", 0x08, 0},
    {"Swahili", 0x41, 0},
    {"Gujarati", 0x47, 0},
    {"Swedish", 0x1D, 0},
    {"Hebrew", 0x0D, 0},
    {"Tamil", 0x49, 0},
    {"Hindi", 0x39, 0},
    {"Tatar", 0x44, 0},
    {"Hungarian", 0x0E, 0},
    {"Telugu", 0x4A, 0},
    {"Icelandic", 0x0F, 0},
    {"Thai", 0x1E, 0},
    {"Indonesian", 0x21, 0},
    {"Turkish", 0x1F, 0},
    {"Italian", 0x10, 0},
    {"Japanese", 0x11, 0},
    {"Urdu", 0x20, 0},
    {"Kannada", 0x4B, 0},
    {"Uzbek", 0x43, 0},
    {"Kashmiri", 0x60, 0},
    {"Vietnamese", 0x2A, 0},
    {"Kazak", 0x3F, 0},
};
// Stops the build when a row is added or dropped without thought for the stored indexes; a new row
// may only go at the end.
static_assert(std::size(kRows) == 71, "the language table has 71 rows");

// ISO 639 language codes of POSIX locale names and the Windows primary ids they stand for.
struct LocaleLanguage {
    const char* code;
    int primary;
};
// Several codes may stand for one id, as "no", "nb" and "nn" do for 0x14, and "he" and "iw" for
// 0x0D.
constexpr LocaleLanguage kLocaleLanguages[] = {
    {"af", 0x36}, {"kok", 0x57}, {"sq", 0x1C}, {"ko", 0x12},  {"ar", 0x01}, {"lv", 0x26},
    {"hy", 0x2B}, {"lt", 0x27},  {"as", 0x4D}, {"mk", 0x2F},  {"az", 0x2C}, {"ms", 0x3E},
    {"eu", 0x2D}, {"ml", 0x4C},  {"be", 0x23}, {"mni", 0x58}, {"bn", 0x45}, {"mr", 0x4E},
    {"bg", 0x02}, {"ne", 0x61},  {"ca", 0x03}, {"zh", 0x04},  {"no", 0x14}, {"nb", 0x14},
    {"nn", 0x14}, {"hr", 0x1A},  {"sr", 0x1A}, {"bs", 0x1A},  {"or", 0x48}, {"cs", 0x05},
    {"pl", 0x15}, {"da", 0x06},  {"pt", 0x16}, {"nl", 0x13},  {"pa", 0x46}, {"en", 0x09},
    {"ro", 0x18}, {"et", 0x25},  {"ru", 0x19}, {"fo", 0x38},  {"sa", 0x4F}, {"fa", 0x29},
    {"fi", 0x0B}, {"sd", 0x59},  {"fr", 0x0C}, {"sk", 0x1B},  {"ka", 0x37}, {"sl", 0x24},
    {"de", 0x07}, {"es", 0x0A},  {"el", 0x08}, {"sw", 0x41},  {"gu", 0x47}, {"sv", 0x1D},
    {"he", 0x0D}, {"iw", 0x0D},  {"ta", 0x49}, {"hi", 0x39},  {"tt", 0x44}, {"hu", 0x0E},
    {"te", 0x4A}, {"is", 0x0F},  {"th", 0x1E}, {"id", 0x21},  {"in", 0x21}, {"tr", 0x1F},
    {"it", 0x10}, {"ja", 0x11},  {"ur", 0x20}, {"kn", 0x4B},  {"uz", 0x43}, {"ks", 0x60},
    {"vi", 0x2A}, {"kk", 0x3F},
};

constexpr int kLangEnglish = 0x09;
constexpr int kSublangDefault = 1;

// Windows sub-languages of Chinese by territory.
int ChineseSubLanguage(std::string_view territory) {
    if (territory == "TW") return 1;
    if (territory == "CN") return 2;
    if (territory == "HK") return 3;
    if (territory == "SG") return 4;
    if (territory == "MO") return 5;
    return 0;
}

// ASCII letters only and independent of the C locale, so a process locale such as Turkish cannot
// change which file names match.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
    // The sizes must be compared first: this form of std::equal reads as many characters from b as
    // a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Upper(x) == Upper(y); });
}

bool HasLibraryExtension(std::string_view name) {
    // Longer than four characters, so a file named just ".dll" does not count as a library.
    return name.size() > 4 && EqualNoCase(name.substr(name.size() - 4), ".dll");
}

// Decimal text as the C library's atoi reads it, saturated.
int ParseDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Capped after every digit, so a long run of digits cannot overflow. The cap is one above
        // INT_MAX because that is the magnitude of INT_MIN: "-9999999999" becomes exactly INT_MIN,
        // while the positive case is cut to INT_MAX below.
        value =
            std::min<long long>(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    if (negative) return static_cast<int>(-value);
    return static_cast<int>(std::min<long long>(value, INT_MAX));
}

// Null means the file could not be used, which lets the caller go on to English. Other exceptions
// pass through.
std::shared_ptr<const platform::resources::ResourceLibrary> TryOpen(const std::string& path) {
    try {
        return platform::resources::ResourceLibrary::Open(path);
    } catch (const platform::resources::ResourceError&) {
        return nullptr;  // a bundle that does not validate counts as absent
    }
}

}  // namespace

// Entries are added in row order, so a position in the table is the index that the ini file and
// the command ids carry.
CLanguageManager::CLanguageManager() {
    m_table.reserve(std::size(kRows));
    for (const Row& row : kRows)
        m_table.push_back(std::make_unique<CLanguageEntry>(row.primary, row.sub, row.name));
}

CLanguageManager::~CLanguageManager() = default;

void CLanguageManager::SetFolder(std::string folder) { m_folder = std::move(folder); }

std::string CLanguageManager::GetIniPath() const { return m_folder + "\\" + kIniName; }

const CLanguageEntry& CLanguageManager::GetEntry(int index) const {
    BV_ASSERT(index >= 0 && index < GetLanguageCount(), "language row index in range");
    return *m_table[static_cast<std::size_t>(index)];
}

// Case is ignored because the names come from files on disk, which may be spelt "english.dll".
// Returns -1 for a name that is no language.
int CLanguageManager::FindLanguage(std::string_view name) const {
    for (std::size_t i = 0; i < m_table.size(); ++i) {
        if (EqualNoCase(m_table[i]->GetName(), name)) return static_cast<int>(i);
    }
    return -1;
}

// The first fitting row in table order wins. For Chinese with sub 2 the Traditional row is passed
// over, as its sub is 1, and the result is "Simplified Chinese.dll".
std::string CLanguageManager::DllNameForLanguage(int primary, int sub) const {
    for (const auto& entry : m_table) {
        if (entry->GetPrimary() != primary) continue;
        if (entry->GetSub() == 0 || entry->GetSub() == sub) return entry->GetName() + ".dll";
    }
    return kEnglishLibrary;
}

// A missing key reads as -1, which is no row. Text without leading digits reads as 0, which is the
// first row.
int CLanguageManager::ReadIniInt(std::string_view key) const {
    return ParseDecimal(platform::ini::ReadProfileString(GetIniPath(), kSection, key, "-1"));
}

bool CLanguageManager::WriteIniInt(std::string_view key, int value) const {
    return platform::ini::WriteProfileString(GetIniPath(), kSection, key, std::to_string(value));
}

// The first variable that is set and not empty wins, in the order POSIX gives them for messages.
// An empty result leads LanguageFromLocale to English.
std::string CLanguageManager::UserLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return std::string();
}

LanguageId CLanguageManager::LanguageFromLocale(std::string_view localeName) {
    // language[_territory][.codeset][@modifier]
    std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
    std::size_t underscore = name.find('_');
    std::string_view code = name.substr(0, underscore);
    std::string_view territory =
        underscore == std::string_view::npos ? std::string_view() : name.substr(underscore + 1);
    for (const LocaleLanguage& language : kLocaleLanguages) {
        if (!EqualNoCase(language.code, code)) continue;
        if (language.primary == 0x04) return {language.primary, ChineseSubLanguage(territory)};
        return {language.primary, kSublangDefault};
    }
    // Reached for "C", "POSIX", an empty name and codes outside the table.
    return {kLangEnglish, kSublangDefault};
}

std::optional<std::string> CLanguageManager::FindLibraryFile(std::string_view fileName) const {
    std::string exact = platform::fs::Join(m_folder, fileName);
    // The exact spelling is tried first, which spares listing the folder in the usual case and
    // lets it win over a file that differs only in case.
    if (platform::fs::FileExists(exact)) return exact;
    // Library names compare ignoring case, as on the file systems they were made for.
    for (const auto& entry : platform::fs::ListFolder(m_folder)) {
        if (entry.isFolder || !EqualNoCase(entry.name, fileName)) continue;
        std::string path = platform::fs::Join(m_folder, entry.name);
        if (platform::fs::FileExists(path)) return path;
    }
    return std::nullopt;
}

bool CLanguageManager::LoadStartupLanguage() {
    int index = ReadStartupIndex();
    std::string name;
    // -1 means no choice is stored, so the locale decides. Any other index outside the table, such
    // as 71 or -2, takes English.
    if (index == -1) {
        LanguageId language = LanguageFromLocale(UserLocaleName());
        name = DllNameForLanguage(language.primary, language.sub);
    } else if (index >= 0 && index < GetLanguageCount()) {
        name = GetEntry(index).GetName() + ".dll";
    } else {
        name = kEnglishLibrary;
    }

    std::shared_ptr<const platform::resources::ResourceLibrary> library;
    std::string path;
    if (auto chosen = FindLibraryFile(name)) {
        library = TryOpen(*chosen);
        path = *chosen;
    }
    // Covers both a missing file and one that did not open. A path left from a failed open does no
    // harm: it is used only when a library was opened, and the fallback then replaces it.
    if (!library) {
        if (auto english = FindLibraryFile(kEnglishLibrary)) {
            library = TryOpen(*english);
            path = *english;
        }
    }
    if (!library) {
        ShowLanguageMissing();  // literal texts: without a library there are no string ids
        return false;
    }

    // Nothing in the object changes before this point, so a failed start leaves the earlier
    // library and index in place.
    m_library = library;
    m_libraryPath = path;
    platform::resources::SetCurrentResourceLibrary(library);
    // Taken from the file that was really opened, not from the request. After a fallback the
    // English row is therefore stored, and a choice made from the locale becomes a fixed index.
    m_libraryIndex = FindLanguage(GetFileBaseName(path));
    // Not reported when the folder is read-only: the next start then finds the same keys and
    // makes the same choice, so nothing the user chose is lost.
    WriteStartupIndex(m_libraryIndex);
    // Records the language this run started with; NeedsRestartNote compares later choices against
    // it.
    WriteLastStartupIndex(m_libraryIndex);
    return true;
}

// No value means the folder has no library file at all. An empty list means there are some, but
// none bears the name of a language in the table.
std::optional<std::vector<LanguageMenuItem>> CLanguageManager::MenuItems() const {
    bool anyLibrary = false;
    std::vector<LanguageMenuItem> items;
    for (const auto& entry : platform::fs::ListFolder(m_folder)) {
        if (entry.isFolder || !HasLibraryExtension(entry.name)) continue;
        anyLibrary = true;
        std::string base = GetFileBaseName(entry.name);
        int index = FindLanguage(base);
        if (index == -1) continue;
        // Each item goes in at the top, so the menu lists the files in reverse order.
        items.insert(items.begin(), LanguageMenuItem{cmd::kLanguageFirst + index, base});
    }
    if (!anyLibrary) return std::nullopt;
    return items;
}

// The stored choice, which after a menu command may differ from the language now shown;
// RunningLanguageCommand gives that one. With -1 stored, the id lies just below the language
// range.
int CLanguageManager::CurrentLanguageCommand() const {
    return cmd::kLanguageFirst + ReadStartupIndex();
}

std::optional<int> CLanguageManager::RunningLanguageCommand() const {
    if (!m_library || m_libraryIndex < 0) return std::nullopt;
    return cmd::kLanguageFirst + m_libraryIndex;
}

// Compares with the language of the last start, not the last choice, so going back to the running
// language needs no note.
bool CLanguageManager::NeedsRestartNote(int index) const { return index != ReadLastStartupIndex(); }

bool CLanguageManager::OnLanguageCommand(int commandId) {
    int index = commandId - cmd::kLanguageFirst;
    // Stored before anything is said, as the note is true only once the choice is on disk. The
    // running texts do not change here.
    if (!WriteStartupIndex(index)) {
        // The note would promise a language the next start cannot know of.
        if (!m_reportedUnwritable) {
            m_reportedUnwritable = true;
            ShowSettingsNotWritten(GetIniPath());
        }
        return true;
    }
    if (NeedsRestartNote(index)) {
        MessageBoxById(res::kStrLanguageCaption, res::kStrLanguageRestartText,
                       platform::ui::kMbIconInformation);
    }
    return true;
}
