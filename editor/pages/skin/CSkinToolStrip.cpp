/*
 * Builds the two button strips and keeps the toolbox's scrolling in step with its size. Both
 * Create methods go through Build, which makes the panel first and the toolbar inside it second.
 * The toolbox then measures its buttons whenever it is shown, or resized while shown, and that
 * fixes the range within which OnScroll moves the toolbar. A strip whose entries were missing has
 * a null m_toolBar, which the scrolling code checks for.
 */
#include "editor/pages/skin/CSkinToolStrip.h"

#include "editor/framework/ScrollFunctions.h"
#include "editor/framework/WxScrollCode.h"
#include "editor/pages/skin/SkinTools.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"

#include <wx/image.h>
#include <wx/settings.h>
#include <wx/toolbar.h>

#include <optional>

namespace {

wxBitmap StripImage(const std::optional<wxBitmap>& strip, int index) {
    return bvwx::StripImage(strip, index, CSkinToolStripPart::kImageSize);
}

// The toolbox's disabled face: the strip has no disabled images of its own.
wxBitmap DisabledStripImage(const std::optional<wxBitmap>& strip, int index) {
    // A lightness of 100 would leave the grey image as it is; 150 moves it halfway towards white.
    return wxBitmap(
        StripImage(strip, index).ConvertToImage().ConvertToGreyscale().ChangeLightness(150));
}

}  // namespace

bool CSkinToolStripPart::Build(wxWindow* parent, const wxRect& rect, unsigned templateId,
                               unsigned entriesId, unsigned bitmapId,
                               std::span<const unsigned> texts, unsigned (*tip)(int),
                               Height height) {
    bvwx::CreatePanel(*this, parent, templateId);
    SetSize(rect);
    std::vector<bvwx::ToolbarEntry> entries;
    try {
        entries = bvwx::LoadToolbarEntries(entriesId);
    } catch (const bvwx::MissingResource&) {
        // The panel already exists here and stays as an empty child; both Create methods ignore
        // the result.
        return false;
    }
    m_toolBar = new wxToolBar(this, wxID_ANY, wxPoint(0, 0), wxDefaultSize,
                              wxTB_FLAT | wxTB_VERTICAL | wxTB_HORZ_TEXT | wxTB_NODIVIDER);
    m_toolBar->SetToolBitmapSize(wxSize(kImageSize, kImageSize));
    const std::optional<wxBitmap> strip = bvwx::Bitmap(bitmapId);
    // Counts buttons only, since the image strip has no picture for a separator, while position
    // counts separators too and indexes the texts. With the toolbox's separator at 18, the entry
    // at 19 takes text 19 but image 18.
    int image = 0;
    for (std::size_t position = 0; position < entries.size(); ++position) {
        const bvwx::ToolbarEntry& entry = entries[position];
        if (entry.id == 0) {
            m_toolBar->AddSeparator();
            continue;
        }
        const wxString text = position < texts.size() ? bvwx::String(texts[position]) : wxString();
        const unsigned tipId = tip(entry.id);
        const wxString tipText = tipId ? bvwx::String(tipId) : wxString();
        m_toolBar->AddTool(bvwx::ToWxId(entry.id), text, StripImage(strip, image),
                           DisabledStripImage(strip, image), wxITEM_CHECK, tipText, tipText);
        ++image;
    }
    m_toolBar->Realize();
    // Measuring the strip's tools is dear; a strip that measures itself when it shows skips it.
    const int shown = height == Height::Measured ? std::max(m_toolBar->GetBestSize().y, rect.height)
                                                 : rect.height;
    // A measured strip with 300 pixels of tools in a rectangle 200 high gets a toolbar of 300;
    // tools lower than the rectangle get its full height.
    m_toolBar->SetSize(0, 0, rect.width, shown);
    m_toolBar->Show();
    m_toolBar->Enable();
    return true;
}

void CSkinToolbar::Create(wxWindow* parent, const wxRect& rect) {
    Build(parent, rect, res::kSkinToolbarTemplate, res::kSkinToolbarEntriesTemplate,
          res::kSkinToolbarBitmap, skintools::ToolbarTexts(), &skintools::ToolbarTip,
          Height::Measured);
}

void CSkinToolbox::Create(wxWindow* parent, const wxRect& rect) {
    Build(parent, rect, res::kSkinToolboxTemplate, res::kSkinToolboxEntriesTemplate,
          res::kSkinToolboxBitmap, skintools::ToolboxTexts(), &skintools::ToolboxTip,
          Height::Rectangle);
    // Hidden until the buttons header shows it, and measured then.
    Hide();
    BindScrollEvents(*this, &CSkinToolbox::OnScroll);
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown()) UpdateScrollRange();
    });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        // A size change while hidden needs no measuring, because the show handler does it later.
        if (IsShown()) UpdateScrollRange();
    });
}

void CSkinToolbox::UpdateScrollRange() {
    const wxSize size = GetSize();
    const int content = m_toolBar ? m_toolBar->GetBestSize().y : 0;
    // Buttons 500 high in a toolbox of 300 give a range of 200. Buttons of 250 give -50, which
    // selects the filling layout below and is raised to 0 afterwards.
    m_range = content - size.y;
    if (m_toolBar) {
        if (m_range > 0) {
            int arrow = wxSystemSettings::GetMetric(wxSYS_HSCROLL_ARROW_X, this);
            // GetMetric returns -1 for a metric the platform lacks, so the scroll bar's width
            // stands in; if that fails too, no room is kept.
            if (arrow <= 0) arrow = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
            m_toolBar->SetSize(0, 0, size.x - std::max(arrow, 0), content + 5);
        } else {
            m_toolBar->SetSize(1, 1, size.x - 2, size.y - 2);
        }
    }
    // Both layouts above put the toolbar back at the top, so the position has to restart with it.
    m_position = 0;
    m_range = std::max(m_range, 0);
    // The largest position a scroll bar reaches is its range less its thumb, so a thumb of 1 in
    // 201 allows 0 to 200. A range of 0 removes the bar.
    SetScrollbar(wxVERTICAL, 0, m_range > 0 ? 1 : 0, m_range > 0 ? m_range + 1 : 0);
}

void CSkinToolbox::OnScroll(wxScrollWinEvent& event) {
    const int code = ScrollCodeOf(event);
    if (code < 0 || event.GetOrientation() != wxVERTICAL || !m_toolBar) return;
    const int moved = HandleVScroll(code, event.GetPosition(), skintools::kToolboxScrollStep,
                                    m_position, m_range);
    m_toolBar->Move(m_toolBar->GetPosition() + wxPoint(0, moved));
    SetScrollPos(wxVERTICAL, m_position);
}
