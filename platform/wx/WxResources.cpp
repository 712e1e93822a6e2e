/*
 * Builds dialogs, panels, menus, bitmaps, icons and cursors from the current library's XRC
 * templates and encoded pictures. Windows and menu bars go through the global wxXmlResource:
 * EnsureTemplate parses a template, shifts its ids and hands over the document, from which the
 * toolkit then builds objects by number. Toolbar entries and popup menus are read straight from
 * freshly parsed XML and keep the library's own ids. A missing template or control throws
 * MissingResource, while a missing picture gives an empty optional, a grey square or the arrow
 * cursor. The caches are function statics without locks, so the calls belong on the UI thread.
 */
#include "platform/wx/WxResources.h"

#include "platform/resources/ResourceLibrary.h"
#include "platform/wx/WxDialogFit.h"

#include <wx/bmpbuttn.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/xml/xml.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace bvwx {

namespace {

// The decimal id serves twice: as the name a document is loaded under and as the name of the
// object looked up in it, so 130 gives "130".
wxString Name(unsigned id) { return wxString::Format("%u", id); }

// The format is recognised from the bytes, which works only once the image handlers are
// registered; callers therefore run EnsureHandlers first. The stream reads the picture's bytes in
// place, so they must last until the load ends.
std::optional<wxImage> Decode(const platform::resources::PictureResource& picture) {
    wxMemoryInputStream stream(picture.bytes.data(), picture.bytes.size());
    wxImage image;
    if (!image.LoadFile(stream, wxBITMAP_TYPE_ANY) || !image.IsOk()) {
        return std::nullopt;
    }
    return image;
}

// Gives every object named with an id from 0x7FFF on its shifted wx id.
void ShiftIds(wxXmlNode* node) {
    // Siblings are walked by the loop and children by recursion. A name that is not a number fails
    // ToLong and stays as it is.
    for (; node; node = node->GetNext()) {
        long id = 0;
        if (node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == "object" &&
            node->GetAttribute("name").ToLong(&id) && id >= 0x7FFF) {
            // AddAttribute would add a second "name" beside the old one, so the old one goes
            // first. XRC takes a numeric name as the window's id, which is how Control finds the
            // window by its shifted id.
            node->DeleteAttribute("name");
            node->AddAttribute("name", wxString::Format("%d", ToWxId(static_cast<int>(id))));
        }
        ShiftIds(node->GetChildren());
    }
}

// The template's XML document as the library holds it, ids not yet shifted.
std::unique_ptr<wxXmlDocument> ParseTemplate(unsigned id) {
    const auto library = platform::resources::CurrentResourceLibrary();
    const std::optional<std::string> xrc = library ? library->FindXrc(id) : std::nullopt;
    if (!xrc) {
        throw MissingResource("template " + std::to_string(id) + " is not in the language library");
    }
    wxMemoryInputStream stream(xrc->data(), xrc->size());
    auto doc = std::make_unique<wxXmlDocument>();
    if (!doc->Load(stream) || !doc->GetRoot()) {
        throw MissingResource("template " + std::to_string(id) + " does not parse");
    }
    return doc;
}

// Each child element gives one entry, in the template's order. One that is not of class "tool",
// such as a separator, is kept as a default entry, so the gaps between buttons are not lost.
std::vector<ToolbarEntry> ReadToolbarEntries(const wxXmlNode& toolbar) {
    std::vector<ToolbarEntry> entries;
    for (wxXmlNode* t = toolbar.GetChildren(); t; t = t->GetNext()) {
        if (t->GetType() != wxXML_ELEMENT_NODE) {
            continue;
        }
        ToolbarEntry entry;
        if (t->GetAttribute("class") == "tool") {
            long value = 0;
            t->GetAttribute("name").ToLong(&value);
            entry.id = static_cast<int>(value);
            for (wxXmlNode* c = t->GetChildren(); c; c = c->GetNext()) {
                if (c->GetName() == "tooltip") {
                    entry.tip = c->GetNodeContent();
                }
            }
        }
        entries.push_back(entry);
    }
    return entries;
}

bool IsObject(const wxXmlNode& node, const wxString& cls) {
    return node.GetType() == wxXML_ELEMENT_NODE && node.GetName() == "object" &&
           node.GetAttribute("class") == cls;
}

// Separators become default items. Elements of any other class than these two, nested menus among
// them, are passed over, so the result is one flat level.
std::vector<platform::ui::MenuItem> ReadMenuItems(const wxXmlNode& menu) {
    std::vector<platform::ui::MenuItem> items;
    for (wxXmlNode* n = menu.GetChildren(); n; n = n->GetNext()) {
        if (IsObject(*n, "separator")) {
            items.push_back({});
            continue;
        }
        if (!IsObject(*n, "wxMenuItem")) {
            continue;
        }
        platform::ui::MenuItem item;
        long value = 0;
        n->GetAttribute("name").ToLong(&value);
        item.id = static_cast<int>(value);
        for (wxXmlNode* c = n->GetChildren(); c; c = c->GetNext()) {
            if (c->GetName() == "label") {
                item.text = Utf8(c->GetNodeContent());
            } else if (c->GetName() == "enabled") {
                // Only "0", with trailing blanks cut off, disables the item; any other text
                // enables it, and without the element the item keeps its default.
                item.enabled = c->GetNodeContent().Trim() != "0";
            }
        }
        items.push_back(item);
    }
    return items;
}

// The toolkit's label measures its text as it is made, for a size the template's own size
// replaces at once, and a page holds dozens of labels. A label is made with its resizing off
// and gets it back straight after, so a later text still resizes it as its style asks.
class StaticTextHandler : public wxXmlResourceHandler {
public:
    // GetStyle understands only the style names registered here and by AddWindowStyles; a style
    // the templates use has to be in this list to take effect.
    StaticTextHandler() {
        XRC_ADD_STYLE(wxST_NO_AUTORESIZE);
        XRC_ADD_STYLE(wxALIGN_LEFT);
        XRC_ADD_STYLE(wxALIGN_RIGHT);
        XRC_ADD_STYLE(wxALIGN_CENTRE);
        XRC_ADD_STYLE(wxALIGN_CENTRE_HORIZONTAL);
        XRC_ADD_STYLE(wxST_ELLIPSIZE_START);
        XRC_ADD_STYLE(wxST_ELLIPSIZE_MIDDLE);
        XRC_ADD_STYLE(wxST_ELLIPSIZE_END);
        AddWindowStyles();
    }

    bool CanHandle(wxXmlNode* node) override { return IsOfClass(node, "wxStaticText"); }

    wxObject* DoCreateResource() override {
        XRC_MAKE_INSTANCE(text, wxStaticText)
        const long style = GetStyle();
        text->Create(m_parentAsWindow, GetID(), GetText("label"), GetPosition(), GetSize(),
                     style | wxST_NO_AUTORESIZE, GetName());
        // Resizing comes back only where the template did not itself ask for wxST_NO_AUTORESIZE.
        if (!(style & wxST_NO_AUTORESIZE)) text->ToggleWindowStyle(wxST_NO_AUTORESIZE);
        SetupWindow(text);
        // The default of -1 means that the template gives no wrap width, and the text is then left
        // unwrapped.
        const long wrap = GetLong("wrap", -1);
        if (wrap != -1) text->Wrap(static_cast<int>(wrap));
        return text;
    }
};

// The body runs once per process, since a second pass would register every handler again. The
// resource object owns the handler inserted here.
void EnsureHandlers() {
    static bool done = false;
    if (done) {
        return;
    }
    wxInitAllImageHandlers();
    wxXmlResource::Get()->InitAllHandlers();
    // Found before the toolkit's own handler of the class.
    wxXmlResource::Get()->InsertHandler(new StaticTextHandler);
    done = true;
}

}  // namespace

wxString String(unsigned id) { return wxString::FromUTF8(platform::resources::LoadString(id)); }

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

void EnsureTemplate(unsigned id) {
    EnsureHandlers();
    // The library is chosen once per run, so a template loaded once stays right.
    static std::set<unsigned> loaded;
    if (loaded.count(id)) {
        return;
    }
    std::unique_ptr<wxXmlDocument> doc = ParseTemplate(id);
    // The shift must come before the document is handed over, because the toolkit builds windows
    // from the names it finds there.
    ShiftIds(doc->GetRoot());
    // LoadDocument takes ownership of the document, hence the release().
    if (!wxXmlResource::Get()->LoadDocument(doc.release(), Name(id))) {
        throw MissingResource("template " + std::to_string(id) + " does not parse");
    }
    // Noted only after success, so a template that failed is tried again, and throws again, at the
    // next call.
    loaded.insert(id);
}

// The panel must be constructed but not yet created: LoadPanel creates the window in the caller's
// object, which may be of a derived class.
void CreatePanel(wxPanel& panel, wxWindow* parent, unsigned id) {
    EnsureTemplate(id);
    if (!wxXmlResource::Get()->LoadPanel(&panel, parent, Name(id))) {
        throw MissingResource("panel template " + std::to_string(id) + " is missing");
    }
}

void CreateDialog(wxDialog& dialog, wxWindow* parent, unsigned id) {
    EnsureTemplate(id);
    if (!wxXmlResource::Get()->LoadDialog(&dialog, parent, Name(id))) {
        throw MissingResource("dialog template " + std::to_string(id) + " is missing");
    }
    // Fitting has to follow the load, which is what gives the dialog its size and controls.
    FitDialogToWorkArea(dialog, parent);
}

wxMenuBar* LoadMenuBar(unsigned id) {
    EnsureTemplate(id);
    // Loaded without a parent, so the bar belongs to the caller until a frame takes it.
    wxMenuBar* bar = wxXmlResource::Get()->LoadMenuBar(nullptr, Name(id));
    if (!bar) {
        throw MissingResource("menu " + std::to_string(id) + " is missing");
    }
    return bar;
}

std::vector<ToolbarEntry> LoadToolbarEntries(unsigned id) {
    const std::unique_ptr<wxXmlDocument> doc = ParseTemplate(id);
    for (wxXmlNode* n = doc->GetRoot()->GetChildren(); n; n = n->GetNext()) {
        // The toolbar has to be a direct child of the root, and both its class and its name must
        // match.
        if (n->GetAttribute("class") == "wxToolBar" && n->GetAttribute("name") == Name(id)) {
            return ReadToolbarEntries(*n);
        }
    }
    throw MissingResource("toolbar " + std::to_string(id) + " is missing");
}

std::vector<platform::ui::MenuItem> LoadPopupMenu(unsigned id) {
    const std::unique_ptr<wxXmlDocument> doc = ParseTemplate(id);
    for (wxXmlNode* n = doc->GetRoot()->GetChildren(); n; n = n->GetNext()) {
        if (n->GetType() != wxXML_ELEMENT_NODE || n->GetAttribute("name") != Name(id)) {
            continue;
        }
        // The popup's items lie one level down, in the first wxMenu inside the object with the id;
        // later menus there are ignored. If the object holds none, the search goes on and ends in
        // the throw below.
        for (wxXmlNode* sub = n->GetChildren(); sub; sub = sub->GetNext()) {
            if (IsObject(*sub, "wxMenu")) {
                return ReadMenuItems(*sub);
            }
        }
    }
    throw MissingResource("menu " + std::to_string(id) + " has no submenu");
}

namespace {

// The bitmap of the library's entry with the id or name.
template <typename Key>
std::optional<wxBitmap> LibraryBitmap(Key key) {
    EnsureHandlers();
    const auto library = platform::resources::CurrentResourceLibrary();
    const auto picture = library ? library->FindBitmap(key) : std::nullopt;
    if (!picture) {
        return std::nullopt;
    }
    const std::optional<wxImage> image = Decode(*picture);
    if (!image) {
        return std::nullopt;
    }
    return wxBitmap(*image);
}

// The named pictures are button faces, and the same faces sit on several pages: each is
// decoded once for the current library and every caller gets a bitmap of its own from the
// decoded picture. Another library (a language change) starts afresh. UI thread only.
std::optional<wxBitmap> NamedLibraryBitmap(std::string_view name) {
    static std::weak_ptr<const platform::resources::ResourceLibrary> decodedFrom;
    static std::map<std::string, wxImage, std::less<>> decoded;
    const auto library = platform::resources::CurrentResourceLibrary();
    // The weak pointer lets the old library go while its decoded pictures are still here; they are
    // dropped once a different library is current.
    if (library != decodedFrom.lock()) {
        decoded.clear();
        decodedFrom = library;
    }
    if (const auto found = decoded.find(name); found != decoded.end()) {
        return wxBitmap(found->second);
    }
    EnsureHandlers();
    const auto picture = library ? library->FindBitmap(name) : std::nullopt;
    const std::optional<wxImage> image = picture ? Decode(*picture) : std::nullopt;
    // A failure is not remembered, so a name without a picture is looked up again on each call.
    if (!image) {
        return std::nullopt;
    }
    decoded.emplace(std::string(name), *image);
    return wxBitmap(*image);
}

}  // namespace

// Image number index covers the columns from index * size up to (index + 1) * size: with size 16,
// index 2 starts at column 32 and needs a strip at least 48 wide. Where the strip is absent or too
// small, a grey square of the same size takes its place.
wxBitmap StripImage(const std::optional<wxBitmap>& strip, int index, int size) {
    if (!strip || index < 0 || (index + 1) * size > strip->GetWidth() ||
        strip->GetHeight() < size) {
        wxImage blank(size, size);
        blank.SetRGB(wxRect(0, 0, size, size), 192, 192, 192);
        return wxBitmap(blank);
    }
    // A toolbar takes each button's images from two strips (normal and grey) in turn: the two
    // strips used last are converted once, not once a button. A strip held keeps its data
    // from being reused by another bitmap; the holder is never destroyed, since no toolkit
    // object may outlive the toolkit at exit.
    struct Converted {
        wxBitmap strip;
        wxImage image;
    };
    static auto& converted = *new std::array<std::optional<Converted>, 2>;
    static std::size_t older = 0;
    // Copies of a wxBitmap share their reference data, so equal pointers mean the same strip and
    // no pixels need comparing.
    const auto same = [&](const std::optional<Converted>& c) {
        return c && c->strip.GetRefData() == strip->GetRefData();
    };
    // The array's size, 2, stands for "not held". Then the slot filled longer ago is overwritten:
    // a first strip goes to slot 0, a second to slot 1 and a third to slot 0 again. Finding a held
    // strip does not change which is older.
    std::size_t slot = same(converted[0]) ? 0 : same(converted[1]) ? 1 : converted.size();
    if (slot == converted.size()) {
        slot = older;
        older = 1 - older;
        converted[slot] = Converted{*strip, strip->ConvertToImage()};
    }
    wxImage image = converted[slot]->image.GetSubImage(wxRect(index * size, 0, size, size));
    // Magenta marks the see-through pixels. The mask must be set before InitAlpha, which turns it
    // into the alpha channel.
    image.SetMaskColour(0xFF, 0x00, 0xFF);
    image.InitAlpha();
    return wxBitmap(image);
}

std::optional<wxBitmap> Bitmap(unsigned id) { return LibraryBitmap(id); }

std::optional<wxBitmap> Bitmap(std::string_view name) { return NamedLibraryBitmap(name); }

std::optional<wxIcon> Icon(unsigned id) {
    EnsureHandlers();
    const auto library = platform::resources::CurrentResourceLibrary();
    const auto picture = library ? library->FindIcon(id) : std::nullopt;
    if (!picture) {
        return std::nullopt;
    }
    const std::optional<wxImage> image = Decode(*picture);
    if (!image) {
        return std::nullopt;
    }
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(*image));
    return icon;
}

wxCursor Cursor(unsigned id) {
    const auto library = platform::resources::CurrentResourceLibrary();
    const auto cursor = library ? library->FindCursor(id) : std::nullopt;
    // Each failure here ends in the arrow, so callers need no check of their own.
    if (!cursor) return wxCursor(wxCURSOR_ARROW);
    // Added once: initialising every handler on each cursor logs all of them as duplicates.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    wxMemoryInputStream stream(cursor->png.data(), cursor->png.size());
    wxImage image(stream, wxBITMAP_TYPE_PNG);
    if (!image.IsOk()) return wxCursor(wxCURSOR_ARROW);
    // The hot spot has to be on the image before the cursor is made, since the wxCursor
    // constructor reads it from these options.
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, cursor->hotspotX);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, cursor->hotspotY);
    return wxCursor(image);
}

void SetButtonFaces(wxBitmapButton& button, std::string_view up, std::string_view down,
                    std::string_view focus, std::string_view disabled) {
    // Only the up face sets the button's size, and it is put in first because the best size
    // follows from it. A face the library lacks leaves that state of the button untouched.
    if (auto face = Bitmap(up)) {
        button.SetBitmapLabel(*face);
        button.SetSize(button.GetBestSize());
    }
    if (auto face = Bitmap(down)) button.SetBitmapPressed(*face);
    if (auto face = Bitmap(focus)) button.SetBitmapFocus(*face);
    if (auto face = Bitmap(disabled)) button.SetBitmapDisabled(*face);
}

// The four faces differ by their last letter: "Ok" asks for "OkU", "OkD", "OkF" and "OkX".
void SetButtonFaces(wxBitmapButton& button, std::string_view faces) {
    const std::string prefix(faces);
    SetButtonFaces(button, prefix + "U", prefix + "D", prefix + "F", prefix + "X");
}

// Grows the control about its centre and never shrinks it. At y 100 with height 20 and a best
// height of 26, it moves to y 97 with height 26; an odd difference is halved downwards.
void GrowToBestSize(wxWindow& control) {
    const wxRect place = control.GetRect();
    const wxSize best = control.GetBestSize();
    const int width = std::max(place.width, best.x);
    const int height = std::max(place.height, best.y);
    control.SetSize(place.x - (width - place.width) / 2, place.y - (height - place.height) / 2,
                    width, height);
}

// Takes the id as the template writes it and applies the same shift as ShiftIds.
wxWindow& Control(wxWindow& parent, int id) {
    wxWindow* control = parent.FindWindow(ToWxId(id));
    if (!control) {
        throw MissingResource("control " + std::to_string(id) + " is missing from its template");
    }
    return *control;
}

// The placeholder is hidden, not destroyed, so Control still finds it under its id. The rectangle
// is in the coordinates of its direct parent.
wxRect TakePlaceholder(wxWindow& parent, int id) {
    wxWindow& place = Control(parent, id);
    place.Hide();
    return place.GetRect();
}

}  // namespace bvwx
