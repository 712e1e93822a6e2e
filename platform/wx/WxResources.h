#pragma once
// wx objects made from the current language library: strings, XRC templates by numeric id,
// bitmaps and icons. Every window of the program takes its texts and templates from here.

#include "platform/Error.h"
#include "platform/ui/ModalServices.h"

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/icon.h>
#include <wx/string.h>
#include <wx/window.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class wxBitmapButton;
class wxPanel;
class wxDialog;
class wxMenuBar;

namespace bvwx {

// A template, bitmap or control that the language library or a template lacks; the message
// names it by its id.
class MissingResource : public platform::Error {
public:
    explicit MissingResource(std::string message) : platform::Error(std::move(message)) {}
};

// wx keeps window and menu ids below 0x7FFF, while command ids of the program run from 32771.
// Ids from 0x7FFF on are shifted down by kWxIdShift on their way into the toolkit (templates,
// menus, toolbars, events) and back up on the way out.
constexpr int kWxIdShift = 20000;
constexpr int ToWxId(int id) { return id >= 0x7FFF ? id - kWxIdShift : id; }
constexpr int FromWxId(int wxId) {
    return wxId >= 0x7FFF - kWxIdShift && wxId < 0x7FFF ? wxId + kWxIdShift : wxId;
}

// String of the current library as a wx string (the library holds UTF-8); "" when absent.
wxString String(unsigned id);
std::string Utf8(const wxString& text);

// Loads the XRC template with the id into the process's XRC resources once. Throws
// MissingResource when the library lacks it or it does not parse.
void EnsureTemplate(unsigned id);

// Creates the panel from panel template id as a child of the parent. Throws MissingResource.
void CreatePanel(wxPanel& panel, wxWindow* parent, unsigned id);
// Creates the dialog from dialog template id. Throws MissingResource.
void CreateDialog(wxDialog& dialog, wxWindow* parent, unsigned id);
// The menu bar of menu template id. Throws MissingResource.
wxMenuBar* LoadMenuBar(unsigned id);

// One entry of a toolbar template: a tool with its command id (as the program numbers it, not
// shifted) and tip, or a separator (id 0).
struct ToolbarEntry {
    int id = 0;
    wxString tip;
};
// The entries of the toolbar named id in template id, in their order. The caller builds the
// toolbar itself: the toolkit's own toolbar handler cannot cut the buttons' images from one
// strip. Throws MissingResource when the library lacks the template, it does not parse or it
// holds no such toolbar.
std::vector<ToolbarEntry> LoadToolbarEntries(unsigned id);

// The items of the first submenu of menu template id (a menu bar or a menu), in their order,
// as a popup menu shows them: ids as the program numbers them, separators as id 0 with no
// text, checkable items unchecked. Throws MissingResource when the library lacks the menu,
// it does not parse or it has no submenu.
std::vector<platform::ui::MenuItem> LoadPopupMenu(unsigned id);

// Button image index of a strip of square images size wide, the magenta of the library's
// strips transparent; a blank face-grey square when there is no strip or it is too small for
// the index.
wxBitmap StripImage(const std::optional<wxBitmap>& strip, int index, int size);

// The bitmap or icon with the id; nullopt when the library lacks it or it does not decode.
std::optional<wxBitmap> Bitmap(unsigned id);
std::optional<wxBitmap> Bitmap(std::string_view name);
std::optional<wxIcon> Icon(unsigned id);
// The cursor with the id, its hotspot set; the toolkit's arrow when the library lacks it or it
// does not decode.
wxCursor Cursor(unsigned id);

// Gives the button the library's faces for its up, pressed, focused and disabled states (a
// face the library lacks is left out) and sizes it to show the whole up face: a template's
// place smaller than what the toolkit draws around the picture shows only a sliver of it.
void SetButtonFaces(wxBitmapButton& button, std::string_view up, std::string_view down,
                    std::string_view focus, std::string_view disabled);
// The same for faces the library names by one prefix and U, D, F or X for the four states.
void SetButtonFaces(wxBitmapButton& button, std::string_view faces);
// Grows the control to its best size about its centre where its template's place is smaller:
// below its minimum the toolkit draws a button without its label.
void GrowToBestSize(wxWindow& control);

// The child control with the id. Throws MissingResource when the template lacks it.
wxWindow& Control(wxWindow& parent, int id);
// The rectangle of the child control with the id, which is hidden: a template's mark of where a
// window of the program's own goes. Throws MissingResource when the template lacks it.
wxRect TakePlaceholder(wxWindow& parent, int id);
template <typename T>
T& Control(wxWindow& parent, int id) {
    T* control = dynamic_cast<T*>(&Control(parent, id));
    if (!control) {
        throw MissingResource("control " + std::to_string(id) + " has another kind");
    }
    return *control;
}

}  // namespace bvwx
