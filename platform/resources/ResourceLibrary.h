#pragma once
// The language resource library: language/<Name>.dll is our own bundle, a ZIP archive that the
// build makes from language/<Name>/. It holds
//   manifest.txt        first line "Brimvale language bundle 1", then "language: <Name>"
//   strings.txt         the string table, lines "ID<TAB>text" with \n, \t and \\ escapes
//   xrc/<id>.xrc        dialogs, menus and toolbars by numeric id
//   bitmap/<id|NAME>.png or .bmp, icon/<id>.png, gif/<id|NAME>.gif,
//   cursor/<id>.png with its hotspot in cursor/<id>.txt ("x y")
//   bin/<TYPE>/<id>     binary resources by type and id (the new-project template is XML 388)
// A bundle that does not open as a ZIP, lacks the manifest or the string table, or whose string
// table is malformed does not load: it counts as absent.
//
// A loaded library is immutable and may be read from any thread.

#include "platform/Error.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::resources {

using Bytes = std::vector<std::uint8_t>;

// A bundle that could not be loaded; what() names the bundle and the reason, Path() is the
// bundle's path (the name given to FromBytes).
class ResourceError : public platform::Error {
public:
    ResourceError(const std::string& bundle, const std::string& reason)
        : platform::Error(bundle + ": " + reason, bundle) {}
};

// Raw bytes of a picture resource with the format its entry name gives ("png", "bmp", "gif").
struct PictureResource {
    Bytes bytes;
    std::string format;
};

struct CursorResource {
    Bytes png;
    int hotspotX = 0;
    int hotspotY = 0;
};

class ResourceLibrary {
public:
    // Opens and validates the bundle at a Windows-form path. Throws ResourceError.
    static std::shared_ptr<const ResourceLibrary> Open(std::string_view path);
    // Validates a bundle held in memory; name stands for its path in messages and errors.
    // Throws ResourceError.
    static std::shared_ptr<const ResourceLibrary> FromBytes(Bytes zip, std::string name);

    // The path or name the library was loaded from.
    const std::string& Name() const { return m_name; }
    // The language named by the manifest, "" when it names none.
    const std::string& Language() const { return m_language; }

    std::optional<std::string> FindString(unsigned id) const;
    // The string, or "" when the library lacks it.
    std::string LoadString(unsigned id) const;
    // Ids of every string, ascending.
    std::vector<unsigned> StringIds() const;

    std::optional<Bytes> FindBinary(std::string_view type, unsigned id) const;
    std::optional<std::string> FindXrc(unsigned id) const;
    std::optional<PictureResource> FindBitmap(unsigned id) const;
    std::optional<PictureResource> FindBitmap(std::string_view name) const;
    std::optional<PictureResource> FindIcon(unsigned id) const;
    std::optional<PictureResource> FindGif(unsigned id) const;
    std::optional<PictureResource> FindGif(std::string_view name) const;
    std::optional<CursorResource> FindCursor(unsigned id) const;

    // The bytes of any entry by its name inside the bundle.
    const Bytes* FindEntry(std::string_view entryName) const;

private:
    ResourceLibrary() = default;
    std::optional<PictureResource> FindPicture(std::string_view folder, std::string_view base,
                                               std::initializer_list<const char*> formats) const;

    std::string m_name;
    std::string m_language;
    std::map<unsigned, std::string> m_strings;
    std::map<std::string, Bytes, std::less<>> m_entries;
};

// Decodes one text of the string table: \n, \t and \\ become newline, tab and backslash; any
// other backslash stays as it is.
std::string UnescapeStringText(std::string_view text);

// The process-wide current resource module: the language library every string, template,
// menu, bitmap and icon comes from. None until start-up installs one.
void SetCurrentResourceLibrary(std::shared_ptr<const ResourceLibrary> library);
std::shared_ptr<const ResourceLibrary> CurrentResourceLibrary();

// Shorthands on the current library; "" or nullopt without one.
std::string LoadString(unsigned id);
std::optional<Bytes> LoadBinary(std::string_view type, unsigned id);

}  // namespace platform::resources
