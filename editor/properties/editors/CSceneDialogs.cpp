/*
 * Runs the action editor and the scene picker as modal dialogs built from resource templates, with
 * their decisions left to a rules object, m_core. A click changes m_core first, and the dialog
 * then reads m_core back to refill the list, switch the visible controls and redraw the preview.
 * The combo box's selection index doubles as the index into the rules' entries, so the two lists
 * have to match position by position. OK stores the rules' answer in m_result before the modal
 * loop ends, since callers read it afterwards.
 */
#include "editor/properties/editors/CSceneDialogs.h"

#include "editor/common/CPicturePane.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// A selected value of -1 is wxNOT_FOUND and leaves no entry chosen. SetSelection sends no event,
// so callers refresh the preview themselves.
void FillCombo(wxComboBox& combo, const std::vector<SceneEntry>& entries, int selected) {
    combo.Clear();
    for (const SceneEntry& entry : entries) combo.Append(wxString::FromUTF8(entry.name));
    combo.SetSelection(selected);
}

// The picture pane over the placeholder, which goes.
CPicturePane* PaneOver(wxWindow& dialog, int placeholderId) {
    wxWindow& place = bvwx::Control(dialog, placeholderId);
    // The rectangle is copied before Destroy, because place must not be used after it.
    const wxRect rect = place.GetRect();
    place.Destroy();
    return new CPicturePane(&dialog, rect);
}

void ShowPreview(CPicturePane& pane, const std::string& path) {
    if (path.empty())
        pane.ClearPicture();
    else
        pane.SetPicture(path);
}

}  // namespace

CActionEditorPanel::CActionEditorPanel(wxWindow* parent) {
    bvwx::CreatePanel(*this, parent, res::kActionWebPanelTemplate);
}

CActionEditorDlg::CActionEditorDlg(wxWindow* parent, const CProject& project,
                                   const ActionFields& action)
    : m_core(project, action),
      m_result(action) {
    // The template has to be loaded first: the lookups below find their controls in it.
    bvwx::CreateDialog(*this, parent, res::kActionEditorTemplate);
    m_pane = PaneOver(*this, res::kActionPicturePlaceholder);
    wxWindow& webPlace = bvwx::Control(*this, res::kActionWebPanelPlaceholder);
    const wxRect webRect = webPlace.GetRect();
    webPlace.Destroy();
    m_webPanel = new CActionEditorPanel(this);
    m_webPanel->SetSize(webRect);
    // Hidden until ShowKind decides between the panel and the scene controls that share the
    // dialog.
    m_webPanel->Hide();

    const int kindIds[] = {res::kActionPanoramaRadio, res::kActionFlatSceneRadio,
                           res::kActionWebPageRadio};
    for (int i = 0; i < 3; ++i) {
        m_kinds[static_cast<std::size_t>(i)] = &bvwx::Control<wxRadioButton>(*this, kindIds[i]);
        // The button's position is the kind the rules use: 0 panorama, 1 flat picture, 2 web page.
        // ChooseKind comes first because the three steps after it read its outcome. The web page
        // leaves the rules' entries alone, so the combo box needs no refill for it.
        m_kinds[static_cast<std::size_t>(i)]->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) {
            m_core.ChooseKind(i);
            if (i != 2) FillList();
            ShowKind();
            UpdatePreview();
        });
    }
    for (int i = 0; i < 4; ++i) {
        wxRadioButton*& target = m_targets[static_cast<std::size_t>(i)];
        // The four frame buttons need consecutive resource ids: frame 2 is looked up as the first
        // id plus 2.
        target = &bvwx::Control<wxRadioButton>(*m_webPanel, res::kActionTargetFirstRadio + i);
        target->Bind(wxEVT_RADIOBUTTON, [this, i](wxCommandEvent&) { m_target = i; });
    }
    m_scenes = &bvwx::Control<wxComboBox>(*this, res::kActionSceneList);
    m_preview = &bvwx::Control<wxCheckBox>(*this, res::kActionPreviewCheck);
    m_caption = &bvwx::Control<wxStaticText>(*this, res::kActionSceneCaption);
    m_href = &bvwx::Control<wxTextCtrl>(*m_webPanel, res::kActionHref);

    // The toolkit keeps one button of a group checked; a frame outside 0 to 3 stays unchanged
    // until the user clicks one, whatever the group shows.
    m_target = m_core.GetCheckedTarget();
    if (m_target >= 0) m_targets[static_cast<std::size_t>(m_target)]->SetValue(true);
    m_href->ChangeValue(wxString::FromUTF8(m_core.GetHref()));
    // A key that is not skipped goes no further, so Enter and Escape never reach the dialog's
    // default handling. Other keys must be skipped on, or typing in the field would stop working.
    m_href->Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_ESCAPE) return;
        event.Skip();
    });
    if (m_core.GetCheckedKind() != CActionEditorCore::kNoKind)
        m_kinds[static_cast<std::size_t>(m_core.GetCheckedKind())]->SetValue(true);
    // SetValue on a radio button sends no event, so the list, the visible controls and the preview
    // are brought up by hand here.
    FillList();
    ShowKind();
    m_preview->SetValue(m_core.IsPreviewOn());
    UpdatePreview();

    m_scenes->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        m_core.Select(m_scenes->GetSelection());
        UpdatePreview();
    });
    // The rules flip their own flag instead of reading the box. The two stay in step because the
    // box was set from IsPreviewOn above.
    m_preview->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        m_core.TogglePreview();
        UpdatePreview();
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

void CActionEditorDlg::FillList() {
    FillCombo(*m_scenes, m_core.GetEntries(), m_core.GetSelected());
}

void CActionEditorDlg::ShowKind() {
    const bool web = m_core.IsWebPanelShown();
    m_webPanel->Show(web);
    m_scenes->Show(!web);
    m_preview->Show(!web);
    m_pane->Show(!web);
    m_caption->Show(!web);
    // Caption 0 means no scene list was filled yet, as when the dialog opens on a web page; the
    // label then stays as it is.
    if (m_core.GetCaption() != 0) m_caption->SetLabel(bvwx::String(m_core.GetCaption()));
}

void CActionEditorDlg::UpdatePreview() { ShowPreview(*m_pane, m_core.GetPreviewPath()); }

void CActionEditorDlg::OnOk() {
    // Address and frame are passed for every kind, and the rules drop them for a scene kind. An
    // m_target of -1 keeps the frame the action came with.
    m_result = m_core.Ok(bvwx::Utf8(m_href->GetValue()), m_target);
    EndModal(wxID_OK);
}

CScenePickerDlg::CScenePickerDlg(wxWindow* parent, const CProject& project,
                                 const std::string& scenePath, SceneListKind list)
    : m_core(project, scenePath, list),
      m_result(scenePath) {
    bvwx::CreateDialog(*this, parent, res::kScenePickerTemplate);
    m_scenes = &bvwx::Control<wxComboBox>(*this, res::kScenePickerList);
    m_preview = &bvwx::Control<wxCheckBox>(*this, res::kScenePickerPreviewCheck);
    m_preview->SetValue(m_core.IsPreviewOn());
    FillCombo(*m_scenes, m_core.GetEntries(), m_core.GetSelected());
    // The pane must exist before UpdatePreview, which dereferences m_pane.
    m_pane = PaneOver(*this, res::kScenePickerPicturePlaceholder);
    UpdatePreview();
    m_scenes->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        m_core.Select(m_scenes->GetSelection());
        UpdatePreview();
    });
    m_preview->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        m_core.TogglePreview();
        UpdatePreview();
    });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // With no entry selected this is the path the picker was opened with.
            m_result = m_core.Ok();
            EndModal(wxID_OK);
        },
        wxID_OK);
}

void CScenePickerDlg::UpdatePreview() { ShowPreview(*m_pane, m_core.GetPreviewPath()); }
