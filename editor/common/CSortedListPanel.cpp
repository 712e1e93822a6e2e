/*
 * Gives the rules of CSortedSceneList a window. Sort buttons and the user's selections go to
 * m_rules, which comes back through the port methods to fill, measure and select rows. Those
 * methods test m_list, so until CreatePanel has run the rows and the selection live in m_rows and
 * m_selected alone. The holder owns the panel until CreateOver hands it to the page.
 */
#include "editor/common/CSortedListPanel.h"

#include "editor/common/CBannerStatic.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"

#include <wx/bmpbuttn.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>

// The rules receive the panel as their port before its later members are built. This works because
// the CSortedSceneList constructor only stores the pointer.
CSortedListPanel::CSortedListPanel(const CProject& project, CSceneListOwner& owner, OwnerMode mode)
    : m_rules(project, *this, owner, mode) {}

void CSortedListPanel::CreatePanel(wxWindow* parent, const wxRect& rect) {
    bvwx::CreatePanel(*this, parent, res::kSortedListPanelTemplate);
    // The template's height and the list's rectangle are recorded before Place resizes anything.
    // Place starts from them each time, so repeated layouts do not add up.
    m_designHeight = GetSize().y;
    m_banner = &CBannerStatic::Subclass(*this, res::kSortedListPanelHeading);
    m_list = &bvwx::Control<wxListCtrl>(*this, res::kSortedListPanelList);
    m_listDesign = m_list->GetRect();

    auto& byKind = bvwx::Control<wxBitmapButton>(*this, res::kSortedListPanelKindButton);
    auto& byName = bvwx::Control<wxBitmapButton>(*this, res::kSortedListPanelNameButton);
    struct Face {
        wxBitmapButton* button;
        const char* prefix;
        unsigned tip;
    };
    for (const Face& face : {Face{&byKind, "SORTC", res::kStrSortByKindTip},
                             Face{&byName, "SORTA", res::kStrSortByNameTip}}) {
        bvwx::SetButtonFaces(*face.button, face.prefix);
        face.button->SetToolTip(bvwx::String(face.tip));
    }
    byKind.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Refill(CSortedSceneList::SortKey::Kind); });
    byName.Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Refill(CSortedSceneList::SortKey::Name); });

    // Icon k is kind k's.
    auto* icons = new wxImageList(20, 20, true, 5);
    for (unsigned id : {res::kSphereKindIcon, res::kCylinderKindIcon, res::kFlatKindIcon,
                        res::kCylinderKind3Icon, res::kSphereKind4Icon}) {
        const std::optional<wxIcon> icon = bvwx::Icon(id);
        icons->Add(icon ? *icon : wxIcon());
    }
    // AssignImageList passes ownership to the list control, so the panel must not delete the
    // icons.
    m_list->AssignImageList(icons, wxIMAGE_LIST_SMALL);
    m_list->InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, 50);
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &CSortedListPanel::OnItemSelected, this);
    Place(rect);
    Show();
}

void CSortedListPanel::Place(const wxRect& rect) {
    SetSize(rect);
    if (m_list) {
        wxRect list = m_listDesign;
        // With a template height of 300, a rectangle 420 high makes the list 120 taller; one 250
        // high leaves it at its template height, since the difference is never taken below 0.
        list.height += std::max(0, rect.height - m_designHeight);
        m_list->SetSize(list);
    }
}

void CSortedListPanel::DeleteAllRows() {
    m_rows.clear();
    m_selected = -1;
    if (m_list) m_list->DeleteAllItems();
}

void CSortedListPanel::AppendRow(const std::string& text, int kind) {
    // Recorded with a window too, because RowTexts reads m_rows and not the control.
    m_rows.push_back(text);
    if (m_list) {
        // The kind serves as the index into the image list. One outside 0 to 4, such as 7, gets
        // icon 2.
        m_list->InsertItem(m_list->GetItemCount(), wxString::FromUTF8(text),
                           kind >= 0 && kind <= 4 ? kind : 2);
    }
}

void CSortedListPanel::SelectRow(int row) {
    m_selected = row;
    if (!m_list) return;
    // The toolkit reports the selection the code makes too; the rules tell the owner
    // themselves.
    m_selecting = true;
    // The other rows are cleared because GetSelectedRow returns the first selected row: one left
    // selected above the new row would be taken for the choice.
    for (long i = 0; i < m_list->GetItemCount(); ++i) {
        if (i != row) m_list->SetItemState(i, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(row);
    m_selecting = false;
}

int CSortedListPanel::GetSelectedRow() const {
    if (!m_list) return m_selected;
    // Asks the control and not m_selected, which a click by the user does not update.
    return static_cast<int>(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

int CSortedListPanel::TextWidth(const std::string& text) const {
    // A width of 0 leaves the widest name kept by FillList as it was, since that takes the
    // maximum.
    if (!m_list) return 0;
    return m_list->GetTextExtent(wxString::FromUTF8(text)).x;
}

void CSortedListPanel::SetColumnWidth(int width) {
    if (m_list) m_list->SetColumnWidth(0, width);
}

void CSortedListPanel::OnItemSelected(wxListEvent& event) {
    // Without this test a selection made by the rules would reach the owner from here and again
    // from their own NotifyOwner call.
    if (!m_selecting) {
        m_rules.OnRowSelected();
    }
    event.Skip();
}

// m_panel is read from m_owned, so m_owned must stay declared before it in the class.
CSortedListPanelHolder::CSortedListPanelHolder(const CProject& project, CSceneListOwner& owner,
                                               CSortedListPanel::OwnerMode mode)
    : m_owned(std::make_unique<CSortedListPanel>(project, owner, mode)),
      m_panel(m_owned.get()) {}

void CSortedListPanelHolder::CreateOver(wxWindow& page, int placeholderId) {
    wxWindow& placeholder = bvwx::Control(page, placeholderId);
    placeholder.Hide();
    m_design = placeholder.GetRect();
    // Comes before the release, so that the holder still owns the panel if creation throws.
    m_panel->CreatePanel(&page, m_design);
    // The page deletes its children.
    (void)m_owned.release();
}

void CSortedListPanelHolder::Layout(shell::FrameExcess excess) {
    // Still owning the panel means CreateOver has not finished, so there is no design rectangle to
    // lay out from.
    if (m_owned) {
        return;
    }
    m_panel->Place(platform::gfx::ToWxRect(shell::StretchRectByFrameExcess(
        platform::gfx::FromWxRect(m_design), excess, shell::Axes::Down)));
}
