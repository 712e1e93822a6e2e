/*
 * Builds the map toolbar from its resource template: entries are read first, then buttons are
 * added with images cut from two strips, and finally the bar is realized and sized to the panel.
 */
#include "editor/pages/map/CMapToolbox.h"

#include "editor/pages/map/MapCommands.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"

#include <wx/toolbar.h>

#include <optional>
#include <set>

namespace {

// Check buttons: fit, actual size, and the six tools.
const std::set<int> kCheckPositions = {3, 4, 6, 7, 8, 9, 10, 11};

}  // namespace

void CMapToolbox::Create(wxWindow* parent, const wxRect& rect) {
    bvwx::CreatePanel(*this, parent, res::kMapToolboxTemplate);
    SetSize(rect);
    std::vector<bvwx::ToolbarEntry> entries;
    try {
        entries = bvwx::LoadToolbarEntries(res::kMapToolbarTemplate);
    } catch (const bvwx::MissingResource&) {
        // The toolbar pointer stays null here and no size handler is bound, so the handler below
        // can rely on the pointer.
        return;
    }
    m_toolBar = new wxToolBar(this, wxID_ANY, wxPoint(0, 0), wxDefaultSize,
                              wxTB_FLAT | wxTB_HORIZONTAL | wxTB_NODIVIDER);
    m_toolBar->SetToolBitmapSize(wxSize(kImageSize, kImageSize));
    const std::optional<wxBitmap> normal = bvwx::Bitmap(res::kMapToolboxBitmap);
    const std::optional<wxBitmap> disabled = bvwx::Bitmap(res::kMapToolboxDisabledBitmap);
    int image = 0;
    // Two counters are needed because separators take a position but no image. With a single
    // separator at position 2, the button at position 3 uses image 2.
    int position = 0;
    for (const bvwx::ToolbarEntry& entry : entries) {
        if (entry.id == 0) {
            m_toolBar->AddSeparator();
            ++position;
            continue;
        }
        const unsigned tipId = mapcmd::TipStringId(entry.id);
        const wxString tip = tipId ? bvwx::String(tipId) : wxString();
        m_toolBar->AddTool(
            bvwx::ToWxId(entry.id), wxString(), bvwx::StripImage(normal, image, kImageSize),
            bvwx::StripImage(disabled, image, kImageSize),
            kCheckPositions.count(position) ? wxITEM_CHECK : wxITEM_NORMAL, tip, tip);
        ++image;
        ++position;
    }
    // Realize comes after the last tool is added, as wxToolBar requires for the tools to appear.
    m_toolBar->Realize();
    // The toolbar keeps the few pixels of its default size unless told otherwise: the user
    // would see an empty grey square instead of the buttons.
    m_toolBar->SetSize(GetClientSize());
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        m_toolBar->SetSize(GetClientSize());
        // Skipping passes the event on, so that the panel's other size handling still runs.
        event.Skip();
    });
    m_toolBar->Show();
    m_toolBar->Enable();
}
