/*
 * Unpacks a ZIP bundle completely into memory and answers lookups from there. Open reads the file
 * and hands its bytes to FromBytes, which extracts the entries, checks the manifest and only then
 * parses the string table; a failure on the way throws ResourceError, so no half-filled library
 * gets out. Lookups build an entry name from a folder, an id or name and an extension, and return
 * copies, except for FindEntry, which lends a pointer. A mutex guards the process-wide current
 * library, and the free functions work on their own shared reference to it.
 */
#include "platform/resources/ResourceLibrary.h"

#include "platform/fs/FileSystem.h"

#include <unzip.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <mutex>

namespace platform::resources {

namespace {

constexpr std::string_view kManifestEntry = "manifest.txt";
constexpr std::string_view kStringsEntry = "strings.txt";
// Compared with the whole first line of the manifest, so another number at the end is refused.
constexpr std::string_view kManifestHeader = "Brimvale language bundle 1";

// A bundle is untrusted input: bound what it may make us allocate.
constexpr std::size_t kMaxEntries = 20000;
// Besides limiting memory, 64 MiB keeps an entry's size within the int and unsigned values that
// the minizip read call uses.
constexpr std::uint64_t kMaxEntrySize = 64ull << 20;
constexpr std::uint64_t kMaxTotalSize = 512ull << 20;

// minizip reads the archive through these callbacks from a buffer we own.
struct MemoryStream {
    // Borrowed: the buffer and this stream must both outlive the archive handle that reads through
    // them.
    const Bytes* data;
    std::uint64_t position = 0;
};

// The opaque pointer already is the MemoryStream, so opening just passes it on and the file name
// is ignored.
voidpf ZCALLBACK MemOpen(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK MemRead(voidpf, voidpf stream, void* buf, uLong size) {
    auto* s = static_cast<MemoryStream*>(stream);
    // Limiting the position to the size keeps the unsigned subtraction from wrapping; at the end
    // it gives 0 and the read returns nothing.
    const std::uint64_t available =
        s->data->size() - std::min<std::uint64_t>(s->position, s->data->size());
    const uLong n = static_cast<uLong>(std::min<std::uint64_t>(size, available));
    if (n > 0) std::memcpy(buf, s->data->data() + s->position, n);
    s->position += n;
    return n;
}

uLong ZCALLBACK MemWrite(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK MemTell(voidpf, voidpf stream) {
    return static_cast<MemoryStream*>(stream)->position;
}

long ZCALLBACK MemSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* s = static_cast<MemoryStream*>(stream);
    std::uint64_t base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET:
            base = 0;
            break;
        case ZLIB_FILEFUNC_SEEK_CUR:
            base = s->position;
            break;
        case ZLIB_FILEFUNC_SEEK_END:
            base = s->data->size();
            break;
        default:
            return -1;
    }
    // The offset is tested alone first, so a huge one cannot wrap the sum back into range. Seeking
    // exactly to the end is allowed, and a refused seek leaves the position as it was.
    if (offset > s->data->size() || base + offset > s->data->size()) return -1;
    s->position = base + offset;
    return 0;
}

int ZCALLBACK MemClose(voidpf, voidpf) { return 0; }
int ZCALLBACK MemError(voidpf, voidpf) { return 0; }

struct UnzCloser {
    void operator()(unzFile f) const { unzClose(f); }
};
using UnzHandle = std::unique_ptr<void, UnzCloser>;

std::map<std::string, Bytes, std::less<>> ReadEntries(const Bytes& zip, const std::string& name) {
    // Declared before the archive handle, so it is destroyed after it and still exists when
    // unzClose runs, also when an exception leaves the function.
    MemoryStream stream{&zip};
    zlib_filefunc64_def io{};
    io.zopen64_file = MemOpen;
    io.zread_file = MemRead;
    io.zwrite_file = MemWrite;
    io.ztell64_file = MemTell;
    io.zseek64_file = MemSeek;
    io.zclose_file = MemClose;
    io.zerror_file = MemError;
    io.opaque = &stream;
    // The name serves only as a label here, since MemOpen does not look at it.
    UnzHandle archive(unzOpen2_64(name.c_str(), &io));
    if (!archive) throw ResourceError(name, "not a resource bundle (no ZIP archive)");

    std::map<std::string, Bytes, std::less<>> entries;
    std::uint64_t total = 0;
    for (int rc = unzGoToFirstFile(archive.get()); rc == UNZ_OK;
         rc = unzGoToNextFile(archive.get())) {
        if (entries.size() >= kMaxEntries) throw ResourceError(name, "too many entries");
        unz_file_info64 info{};
        char entryName[1024];
        if (unzGetCurrentFileInfo64(archive.get(), &info, entryName, sizeof entryName, nullptr, 0,
                                    nullptr, 0) != UNZ_OK)
            throw ResourceError(name, "damaged entry");
        // The reported length is the full one, even when the buffer was too short. A name that
        // fills the buffer has no room for the terminator that the string constructor below relies
        // on.
        if (info.size_filename >= sizeof entryName)
            throw ResourceError(name, "entry name too long");
        std::string entry(entryName);
        if (entry.empty() || entry.back() == '/') continue;  // folder records
        if (info.uncompressed_size > kMaxEntrySize ||
            total + info.uncompressed_size > kMaxTotalSize)
            throw ResourceError(name, "entry too large: " + entry);
        // Counts the declared sizes before extraction, so the total limit takes effect before the
        // buffer for the entry is allocated.
        total += info.uncompressed_size;
        if (unzOpenCurrentFile(archive.get()) != UNZ_OK)
            throw ResourceError(name, "cannot read entry " + entry);
        Bytes bytes(static_cast<std::size_t>(info.uncompressed_size));
        // An empty entry skips the read, whose target pointer could be null, and counts as 0 bytes
        // read.
        int read = bytes.empty() ? 0
                                 : unzReadCurrentFile(archive.get(), bytes.data(),
                                                      static_cast<unsigned>(bytes.size()));
        // Closing checks the CRC once everything has been read.
        int closed = unzCloseCurrentFile(archive.get());
        // A read error is negative and so never equals the size. The entry is closed before this
        // test, so both kinds of failure end in the same exception.
        if (read != static_cast<int>(bytes.size()) || closed != UNZ_OK)
            throw ResourceError(name, "damaged entry " + entry);
        // When a name occurs twice, the later entry replaces the earlier one.
        entries[entry] = std::move(bytes);
    }
    return entries;
}

// A view without a copy, usable only while the bytes stay alive and unchanged.
std::string_view AsText(const Bytes& bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Blank lines are kept so that ParseStrings can count line numbers correctly. A final LF does not
// produce an extra empty line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Expects an unsigned decimal id, a tab and the escaped text, as in "12", tab, "Open". Blank lines
// and those starting with '#' are skipped but still counted.
std::map<unsigned, std::string> ParseStrings(std::string_view text, const std::string& name) {
    std::map<unsigned, std::string> strings;
    int lineNumber = 0;
    for (std::string_view line : SplitLines(text)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        std::size_t tab = line.find('\t');
        unsigned id = 0;
        auto [end, ec] = std::from_chars(
            line.data(), line.data() + (tab == std::string_view::npos ? line.size() : tab), id);
        // The number must fill the space up to the tab exactly, so "12 " or "-1" before it is
        // malformed. The missing tab is tested first, because the pointer sum would be meaningless
        // without one.
        if (tab == std::string_view::npos || ec != std::errc() || end != line.data() + tab ||
            tab == 0)
            throw ResourceError(
                name, "string table line " + std::to_string(lineNumber) + " is malformed");
        // emplace does not overwrite, and its false result is what reveals a repeated id.
        if (!strings.emplace(id, UnescapeStringText(line.substr(tab + 1))).second)
            throw ResourceError(name, "string " + std::to_string(id) + " is defined twice");
    }
    return strings;
}

std::string ParseLanguage(std::string_view manifest, const std::string& name) {
    auto lines = SplitLines(manifest);
    if (lines.empty() || lines[0] != kManifestHeader)
        throw ResourceError(name, "not a language bundle of this program");
    constexpr std::string_view kKey = "language: ";
    for (std::string_view line : lines) {
        // The first matching line wins. A line shorter than the key gives a shorter substring,
        // which just fails to match.
        if (line.substr(0, kKey.size()) == kKey) return std::string(line.substr(kKey.size()));
    }
    return {};
}

// Held only while the pointer is copied or replaced, never during a lookup.
std::mutex s_currentMutex;
std::shared_ptr<const ResourceLibrary> s_current;

}  // namespace

// Knows \n, \t and a doubled backslash. Other pairs and a lone backslash at the end stay as
// written, so \q remains two characters.
std::string UnescapeStringText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            char next = text[i + 1];
            if (next == 'n' || next == 't' || next == '\\') {
                out += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
                // Skipping the second character keeps a doubled backslash followed by n from being
                // read as a line break: it becomes one backslash and an n.
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::shared_ptr<const ResourceLibrary> ResourceLibrary::Open(std::string_view path) {
    auto bytes = platform::fs::ReadFile(path);
    if (!bytes) throw ResourceError(std::string(path), "cannot be read");
    return FromBytes(std::move(*bytes), std::string(path));
}

// The library is modifiable only in here, and callers get it as const. The ZIP bytes are no longer
// needed after ReadEntries, since the entries are unpacked copies.
std::shared_ptr<const ResourceLibrary> ResourceLibrary::FromBytes(Bytes zip, std::string name) {
    std::shared_ptr<ResourceLibrary> library(new ResourceLibrary());
    library->m_name = std::move(name);
    library->m_entries = ReadEntries(zip, library->m_name);
    const Bytes* manifest = library->FindEntry(kManifestEntry);
    if (!manifest) throw ResourceError(library->m_name, "no manifest");
    library->m_language = ParseLanguage(AsText(*manifest), library->m_name);
    const Bytes* strings = library->FindEntry(kStringsEntry);
    if (!strings) throw ResourceError(library->m_name, "no string table");
    library->m_strings = ParseStrings(AsText(*strings), library->m_name);
    return library;
}

std::optional<std::string> ResourceLibrary::FindString(unsigned id) const {
    auto it = m_strings.find(id);
    if (it == m_strings.end()) return std::nullopt;
    return it->second;
}

// A missing string and an empty one look the same here; FindString tells them apart.
std::string ResourceLibrary::LoadString(unsigned id) const { return FindString(id).value_or(""); }

// The ids come out in ascending order, following the map.
std::vector<unsigned> ResourceLibrary::StringIds() const {
    std::vector<unsigned> ids;
    ids.reserve(m_strings.size());
    for (const auto& [id, text] : m_strings) ids.push_back(id);
    return ids;
}

// The pointer refers to bytes inside the library and is valid only as long as the library lives,
// so public lookups copy from it.
const Bytes* ResourceLibrary::FindEntry(std::string_view entryName) const {
    auto it = m_entries.find(entryName);
    return it == m_entries.end() ? nullptr : &it->second;
}

std::optional<Bytes> ResourceLibrary::FindBinary(std::string_view type, unsigned id) const {
    const Bytes* bytes = FindEntry("bin/" + std::string(type) + "/" + std::to_string(id));
    if (!bytes) return std::nullopt;
    return *bytes;
}

std::optional<std::string> ResourceLibrary::FindXrc(unsigned id) const {
    const Bytes* bytes = FindEntry("xrc/" + std::to_string(id) + ".xrc");
    if (!bytes) return std::nullopt;
    return std::string(AsText(*bytes));
}

// The order of the formats is the order of preference. With png before bmp, a bitmap stored in
// both forms is returned as png, and the result records which one was found.
std::optional<PictureResource> ResourceLibrary::FindPicture(
    std::string_view folder, std::string_view base,
    std::initializer_list<const char*> formats) const {
    for (const char* format : formats) {
        std::string entry = std::string(folder) + "/" + std::string(base) + "." + format;
        if (const Bytes* bytes = FindEntry(entry)) return PictureResource{*bytes, format};
    }
    return std::nullopt;
}

std::optional<PictureResource> ResourceLibrary::FindBitmap(unsigned id) const {
    return FindPicture("bitmap", std::to_string(id), {"png", "bmp"});
}

std::optional<PictureResource> ResourceLibrary::FindBitmap(std::string_view name) const {
    return FindPicture("bitmap", name, {"png", "bmp"});
}

std::optional<PictureResource> ResourceLibrary::FindIcon(unsigned id) const {
    return FindPicture("icon", std::to_string(id), {"png"});
}

std::optional<PictureResource> ResourceLibrary::FindGif(unsigned id) const {
    return FindPicture("gif", std::to_string(id), {"gif"});
}

std::optional<PictureResource> ResourceLibrary::FindGif(std::string_view name) const {
    return FindPicture("gif", name, {"gif"});
}

std::optional<CursorResource> ResourceLibrary::FindCursor(unsigned id) const {
    const Bytes* png = FindEntry("cursor/" + std::to_string(id) + ".png");
    if (!png) return std::nullopt;
    // The hotspot stays at the top left corner when the bundle has no text entry for this cursor.
    CursorResource cursor{*png, 0, 0};
    if (const Bytes* hotspot = FindEntry("cursor/" + std::to_string(id) + ".txt")) {
        std::string_view text = AsText(*hotspot);
        const char* p = text.data();
        const char* end = p + text.size();
        auto first = std::from_chars(p, end, cursor.hotspotX);
        if (first.ec == std::errc()) {
            // from_chars does not skip blanks, so they are passed over by hand. The text "12 7"
            // gives X 12 and Y 7, while "12" alone leaves Y at 0.
            p = first.ptr;
            while (p < end && (*p == ' ' || *p == '\t')) ++p;
            if (std::from_chars(p, end, cursor.hotspotY).ec != std::errc()) cursor.hotspotY = 0;
        } else {
            cursor.hotspotX = 0;
        }
    }
    return cursor;
}

// Callers that already hold the previous library keep it alive through their own reference. An
// empty pointer leaves no current library.
void SetCurrentResourceLibrary(std::shared_ptr<const ResourceLibrary> library) {
    std::lock_guard lock(s_currentMutex);
    s_current = std::move(library);
}

std::shared_ptr<const ResourceLibrary> CurrentResourceLibrary() {
    std::lock_guard lock(s_currentMutex);
    return s_current;
}

std::string LoadString(unsigned id) {
    // This reference keeps the library alive through the lookup, even if another thread replaces
    // the current one meanwhile.
    auto library = CurrentResourceLibrary();
    return library ? library->LoadString(id) : std::string();
}

std::optional<Bytes> LoadBinary(std::string_view type, unsigned id) {
    auto library = CurrentResourceLibrary();
    // Having no current library gives the same result as a missing entry.
    if (!library) return std::nullopt;
    return library->FindBinary(type, id);
}

}  // namespace platform::resources
