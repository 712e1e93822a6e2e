/*
 * Shows the project's scenes in a list with details, a preview and buttons to add, delete, move
 * and change the kind of scenes. The handlers pass each command to m_rules, then refresh the
 * details, the enabling or both from what the rules report. The page also holds the rows, in the
 * list control once the page is created and in m_rows and m_selected before that. A null m_list is
 * the mark of a page not yet created, and the row methods choose their store by it.
 */
#include "editor/pages/scenes/CScenePage.h"

#include "editor/common/CBannerStatic.h"
#include "editor/common/CPicturePane.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "resources/CommandIds.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

namespace {

// Ties a scene kind to its command in the add menu and to its radio button. The position in kKinds
// is the kind number, so reordering the table would change which kind is added or checked.
struct KindControl {
    int command;
    int radio;
};
// Kinds 0 to 4.
constexpr KindControl kKinds[] = {
    {cmd::kAddSphereScenes, res::kScenePageSphereRadio},
    {cmd::kAddCylinderScenes, res::kScenePageCylinderRadio},
    {cmd::kAddFlatScenes, res::kScenePageFlatRadio},
    {cmd::kAddCylinder2Scenes, res::kScenePageCylinder2Radio},
    {cmd::kAddSphere2Scenes, res::kScenePageSphere2Radio},
};

// The bitmap names for a button's four looks and the string id of its tip; OnPageCreated applies
// them by control id.
struct ButtonFace {
    int id;
    const char* up;
    const char* down;
    const char* focus;
    const char* disabled;
    unsigned tip;
};
constexpr ButtonFace kButtons[] = {
    {res::kScenePageAddButton, res::kAddImageUpBitmap, res::kAddImageDownBitmap,
     res::kAddImageFocusBitmap, res::kAddImageDisabledBitmap, res::kStrAddScenesTip},
    {res::kScenePageDeleteButton, res::kDeleteImageUpBitmap, res::kDeleteImageDownBitmap,
     res::kDeleteImageFocusBitmap, res::kDeleteImageDisabledBitmap, res::kStrDeleteScenesTip},
    {res::kScenePageUpButton, res::kUpImageUpBitmap, res::kUpImageDownBitmap,
     res::kUpImageFocusBitmap, res::kUpImageDisabledBitmap, res::kStrMoveScenesUpTip},
    {res::kScenePageDownButton, res::kDownImageUpBitmap, res::kDownImageDownBitmap,
     res::kDownImageFocusBitmap, res::kDownImageDisabledBitmap, res::kStrMoveScenesDownTip},
};

// What moves right with the frame's excess width.
constexpr int kMovedRight[] = {
    res::kScenePagePreviewPlaceholder, res::kScenePageLine2,         res::kScenePageShowPreview,
    res::kScenePageFileSizeLabel,      res::kScenePageFileSize,      res::kScenePageLine1,
    res::kScenePageDimensionsLabel,    res::kScenePageDimensions,    res::kScenePageKindBox,
    res::kScenePageSphereRadio,        res::kScenePageCylinderRadio, res::kScenePageFlatRadio,
    res::kScenePagePreviewHeading,     res::kScenePageKindHeading,   res::kScenePageCylinder2Radio,
    res::kScenePageSphere2Radio,
};

}  // namespace

CScenePage::CScenePage(const CPageContext& context)
    : CEditorPage(context, res::kScenePageTemplate, res::kScenePageBanner),
      m_rules(context.Project(), context.Settings(), context.Pages(), context.Modal(), *this,
              this) {}

// Binds the events, fills in the list's columns and records the design rectangles that LayoutPage
// works from. UpdateControls comes last because it needs both the list and the preview pane.
void CScenePage::OnPageCreated() {
    CBannerStatic::Subclass(*this, res::kScenePagePreviewHeading);
    CBannerStatic::Subclass(*this, res::kScenePageKindHeading);
    for (const ButtonFace& face : kButtons) {
        auto& button = bvwx::Control<wxBitmapButton>(*this, face.id);
        bvwx::SetButtonFaces(button, face.up, face.down, face.focus, face.disabled);
        button.SetToolTip(bvwx::String(face.tip));
    }
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddImage(); }, res::kScenePageAddButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteImages(); }, res::kScenePageDeleteButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnMoveUp(); }, res::kScenePageUpButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnMoveDown(); }, res::kScenePageDownButton);
    for (int kind = 0; kind < 5; ++kind) {
        // The kind is captured by value, so each radio keeps its own number after the loop has
        // moved on.
        Bind(
            wxEVT_RADIOBUTTON, [this, kind](wxCommandEvent&) { ChangeKind(kind); },
            kKinds[kind].radio);
    }
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { ShowSelectedScene(); },
        res::kScenePageShowPreview);

    // From here on the other methods take the page for created, though m_preview is still null
    // until a few lines below. Nothing in between may call UpdateControls or ShowSelectedScene,
    // which use the pane.
    m_list = &bvwx::Control<wxListCtrl>(*this, res::kScenePageList);
    m_listDesign = m_list->GetRect();
    const unsigned headings[] = {res::kStrSceneFileHeading, res::kStrSceneKindHeading,
                                 res::kStrSceneNameHeading, res::kStrScenePathHeading};
    const std::array<int, 4> widths = CScenePageRules::ColumnWidest();
    for (int column = 0; column < 4; ++column) {
        m_list->InsertColumn(column, bvwx::String(headings[column]), wxLIST_FORMAT_LEFT,
                             widths[static_cast<std::size_t>(column)]);
    }
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &CScenePage::OnItemChanged, this);

    // The template's placeholder gives the pane its place and stays hidden.
    wxWindow& placeholder = bvwx::Control(*this, res::kScenePagePreviewPlaceholder);
    placeholder.Hide();
    m_preview = new CPicturePane(this, placeholder.GetRect());
    m_preview->Show();
    for (int id : kMovedRight) {
        wxWindow& control = bvwx::Control(*this, id);
        m_movedRight.emplace_back(&control, control.GetRect());
    }
    // The pane is no template control with an id in kMovedRight, so it is added by hand, with the
    // placeholder's rectangle as its design position.
    m_movedRight.emplace_back(m_preview, placeholder.GetRect());
    bvwx::Control<wxCheckBox>(*this, res::kScenePageShowPreview).SetValue(true);
    UpdateControls();
}

// Positions are computed from the design rectangles and not from the current ones, so repeated
// layouts don't add up. The list takes the excess in both directions while the other controls just
// shift across. Before creation m_list is null and m_movedRight is empty, so the base layout is
// all that happens.
void CScenePage::LayoutPage(const wxRect& rect, shell::FrameExcess excess) {
    CEditorPage::LayoutPage(rect, excess);
    if (m_list) {
        m_list->SetSize(platform::gfx::ToWxRect(shell::StretchRectByFrameExcess(
            platform::gfx::FromWxRect(m_listDesign), excess, shell::Axes::Both)));
    }
    for (auto& [control, design] : m_movedRight) {
        control->SetSize(platform::gfx::ToWxRect(shell::OffsetRectByFrameExcess(
            platform::gfx::FromWxRect(design), excess, shell::Axes::Across)));
    }
}

void CScenePage::SelectSceneByPath(const std::string& imagePath) {
    m_rules.SelectSceneByPath(imagePath);
    ShowSelectedScene();
}

// Refreshes the enabling alone; the details of a selected scene are not read again here.
void CScenePage::RefillList() {
    m_rules.RefillList();
    UpdateControls();
}

// Does nothing before the page is created; OnPageCreated calls it once the controls exist.
void CScenePage::UpdateControls() {
    if (!m_list) return;
    const CScenePageRules::Enabling enabling = m_rules.GetEnabling();
    for (const KindControl& kind : kKinds) {
        bvwx::Control(*this, kind.radio).Enable(enabling.kinds);
    }
    for (int id :
         {res::kScenePageFileSizeLabel, res::kScenePageDimensionsLabel, res::kScenePageKindBox}) {
        bvwx::Control(*this, id).Enable(enabling.kinds);
    }
    // When the kind controls go off, the picture goes too, so no preview stays beside disabled
    // controls.
    if (!enabling.kinds) m_preview->ClearPicture();
    bvwx::Control(*this, res::kScenePageDeleteButton).Enable(enabling.remove);
    bvwx::Control(*this, res::kScenePageUpButton).Enable(enabling.move);
    bvwx::Control(*this, res::kScenePageDownButton).Enable(enabling.move);
}

void CScenePage::OnAddImage() {
    wxWindow& button = bvwx::Control(*this, res::kScenePageAddButton);
    const wxRect at = button.GetRect();
    // The menu opens right under the button. GetBottom is the button's last pixel row, hence the +
    // 1: a button at y 10 with height 20 ends at 29 and the menu starts at 30.
    const int chosen = Context().Modal().ShowPopupMenu(
        this, at.GetLeft(), at.GetBottom() + 1, bvwx::LoadPopupMenu(res::kSceneAddMenuTemplate));
    // A result that matches none of the five commands adds nothing.
    for (int kind = 0; kind < 5; ++kind) {
        if (kKinds[kind].command == chosen) {
            AddImages(kind);
            return;
        }
    }
}

void CScenePage::AddImages(int kind) {
    m_rules.AddImages(kind);
    ShowSelectedScene();
    UpdateControls();
}

// UpdateControls runs after ShowSelectedScene, so its clearing of the preview has the last word
// when the kind controls go off. AddImages keeps the same order.
void CScenePage::OnDeleteImages() {
    m_rules.DeleteSelected();
    ShowSelectedScene();
    UpdateControls();
}

// Unlike after adding or deleting, the enabling is not worked out again; MoveDown is handled the
// same way.
void CScenePage::OnMoveUp() {
    m_rules.MoveUp();
    ShowSelectedScene();
}

void CScenePage::OnMoveDown() {
    m_rules.MoveDown();
    ShowSelectedScene();
}

void CScenePage::ChangeKind(int kind) {
    m_rules.ChangeKind(kind);
    UpdateControls();
    ShowSelectedScene();
}

// The kind radios keep their last check, as just the picture and the two texts are emptied.
void CScenePage::ClearDetails() {
    if (!m_list) return;
    m_preview->ClearPicture();
    bvwx::Control<wxStaticText>(*this, res::kScenePageFileSize).SetLabel(wxString());
    bvwx::Control<wxStaticText>(*this, res::kScenePageDimensions).SetLabel(wxString());
}

// Without details from the rules the page is blanked and the radios are left alone. Otherwise the
// texts, the preview and the checked kind all come from the same Details, so they describe one
// scene.
void CScenePage::ShowSelectedScene() {
    const std::optional<CScenePageRules::Details> details = m_rules.SelectedDetails();
    if (!m_list) return;
    if (!details) {
        ClearDetails();
        return;
    }
    bvwx::Control<wxStaticText>(*this, res::kScenePageFileSize)
        .SetLabel(wxString::FromUTF8(details->fileSize));
    bvwx::Control<wxStaticText>(*this, res::kScenePageDimensions)
        .SetLabel(wxString::FromUTF8(details->dimensions));
    // The check box handler calls this method as well, so switching the preview on or off takes
    // effect at once for the scene shown.
    if (bvwx::Control<wxCheckBox>(*this, res::kScenePageShowPreview).GetValue()) {
        m_preview->SetPicture(details->imagePath);
    } else {
        m_preview->ClearPicture();
    }
    // A kind outside 0 to 4 is shown as 2, the flat radio; the scene itself is not changed.
    const int shown = details->kind >= 0 && details->kind <= 4 ? details->kind : 2;
    for (int kind = 0; kind < 5; ++kind) {
        // Setting a wxRadioButton from code sends no wxEVT_RADIOBUTTON, so ChangeKind doesn't run
        // in answer to this.
        bvwx::Control<wxRadioButton>(*this, kKinds[kind].radio).SetValue(kind == shown);
    }
}

void CScenePage::OnItemChanged(wxListEvent& event) {
    ShowSelectedScene();
    // Skip lets the list's own handling of the selection go on.
    event.Skip();
}

// Reads the column from whichever store is in use, in row order, so the result has the same form
// before and after creation.
std::vector<std::string> CScenePage::ColumnTexts(int column) const {
    std::vector<std::string> texts;
    for (int row = 0; row < GetRowCount(); ++row) {
        texts.push_back(
            m_list ? bvwx::Utf8(m_list->GetItemText(row, column))
                   : m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
    }
    return texts;
}

std::string CScenePage::FileSizeText() const {
    // The control lookup takes a non-const window; the cast serves that, and the label is merely
    // read. There is no fallback store for this text, so the page must have been created.
    auto& self = const_cast<CScenePage&>(*this);
    return bvwx::Utf8(bvwx::Control<wxStaticText>(self, res::kScenePageFileSize).GetLabel());
}

std::string CScenePage::DimensionsText() const {
    auto& self = const_cast<CScenePage&>(*this);
    return bvwx::Utf8(bvwx::Control<wxStaticText>(self, res::kScenePageDimensions).GetLabel());
}

// False before creation, when there is no pane yet.
bool CScenePage::IsPreviewShowing() const { return m_preview && m_preview->IsShowingPicture(); }

wxWindow* CScenePage::PreviewWindow() const { return m_preview; }

int CScenePage::GetRowCount() const {
    return m_list ? m_list->GetItemCount() : static_cast<int>(m_rows.size());
}

// The vectors are emptied whether or not the list exists; once it does, they are no longer read.
void CScenePage::DeleteAllRows() {
    m_rows.clear();
    m_selected.clear();
    if (m_list) m_list->DeleteAllItems();
}

// The position runs from 0 to the row count, which appends. Before creation both vectors must grow
// at the same place, or the selection marks would slide onto other rows.
void CScenePage::InsertRow(int position, const CSceneRowsPort::RowTexts& texts) {
    if (!m_list) {
        m_rows.insert(m_rows.begin() + position, texts);
        m_selected.insert(m_selected.begin() + position, false);
        return;
    }
    // InsertItem sets the first column and returns the row it used; the other three texts go to
    // that row.
    const long row = m_list->InsertItem(position, wxString::FromUTF8(texts[0]));
    for (int column = 1; column < 4; ++column) {
        m_list->SetItem(row, column, wxString::FromUTF8(texts[static_cast<std::size_t>(column)]));
    }
}

// Later rows move up by one: after row 1 is deleted, the old row 2 is row 1. A caller removing
// several rows by number must therefore start from the last.
void CScenePage::DeleteRow(int row) {
    if (!m_list) {
        m_rows.erase(m_rows.begin() + row);
        m_selected.erase(m_selected.begin() + row);
        return;
    }
    m_list->DeleteItem(row);
}

// The rows come out in ascending order from either store.
std::vector<int> CScenePage::GetSelectedRows() const {
    std::vector<int> rows;
    if (!m_list) {
        for (std::size_t i = 0; i < m_selected.size(); ++i) {
            if (m_selected[i]) rows.push_back(static_cast<int>(i));
        }
        return rows;
    }
    // The search starts at -1, before the first row, and each step continues after the row just
    // found, until GetNextItem returns -1.
    for (long i = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
         i = m_list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        rows.push_back(static_cast<int>(i));
    }
    return rows;
}

// The row must exist. In the vectors the marks of other rows stay, so selecting one row alone
// takes a DeselectAll first.
void CScenePage::SelectRow(int row) {
    if (!m_list) {
        m_selected[static_cast<std::size_t>(row)] = true;
        return;
    }
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // Scrolls the list, since a newly selected row may lie outside the visible part.
    m_list->EnsureVisible(row);
}

void CScenePage::DeselectAll() {
    if (!m_list) {
        std::fill(m_selected.begin(), m_selected.end(), false);
        return;
    }
    for (long i = 0; i < m_list->GetItemCount(); ++i) {
        // The state 0 with this mask clears selection and focus and leaves a row's other state
        // bits alone.
        m_list->SetItemState(i, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
}

// Measured in the list's own font; before creation there is no font to measure with, so the width
// is 0.
int CScenePage::TextWidth(const std::string& text) const {
    return m_list ? m_list->GetTextExtent(wxString::FromUTF8(text)).x : 0;
}

void CScenePage::SetColumnWidth(int column, int width) {
    if (m_list) m_list->SetColumnWidth(column, width);
}

void CScenePage::SetRedraw(bool on) {
    if (!m_list) return;
    // Freezes nest in wxWidgets, so two calls with false need two with true before the list
    // redraws. The IsFrozen test skips a Thaw that has no Freeze to match.
    if (on && m_list->IsFrozen()) {
        m_list->Thaw();
    } else if (!on) {
        m_list->Freeze();
    }
}

void CScenePage::EnableMainWindow(bool enable) {
    // The page may have no top-level window above it, or be its own; then nothing is enabled or
    // disabled.
    if (wxWindow* top = wxGetTopLevelParent(this); top && top != this) {
        top->Enable(enable);
    }
}
