/*
 * Adds a preview area to the toolkit's file dialog and keeps it in step with the folder and file
 * selected there. ShowModal registers the dialog in s_showing, since the creator callback receives
 * only a parent window; CreatePreviewArea picks it up, builds the pane and the preview, and binds
 * handlers that hold the dialog pointer. Update events then lead to OnAreaUpdate, which passes on
 * changes only.
 */
#include "editor/common/CPreviewFileDlg.h"

#include "editor/common/CPicturePane.h"
#include "platform/fs/Path.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"

#include <wx/checkbox.h>
#include <wx/panel.h>

namespace {

// The toolkit asks a plain function for the extra area while the dialog starts: the dialog
// being shown, one at a time on the UI thread.
CPreviewFileDlg* s_showing = nullptr;

}  // namespace

CPreviewFileDlg::CPreviewFileDlg(wxWindow* parent, const wxString& title, const wxString& folder,
                                 const wxString& wildcard, long style,
                                 shell::CFilePreview::PreviewPath previewPath)
    : wxFileDialog(parent, title, folder, wxEmptyString, wildcard, style),
      m_previewPath(std::move(previewPath)) {
    SetExtraControlCreator(&CPreviewFileDlg::CreatePreviewArea);
}

int CPreviewFileDlg::ShowModal() {
    // The earlier value is put back after the run, so a dialog shown from within another leaves
    // the outer one registered.
    CPreviewFileDlg* previous = std::exchange(s_showing, this);
    const int result = wxFileDialog::ShowModal();
    s_showing = previous;
    // The preview was built on the pane, a window its parent area owns, so neither is kept past
    // the run. Both handlers test m_preview and do nothing once it is gone.
    m_preview.reset();
    m_pane = nullptr;
    return result;
}

wxWindow* CPreviewFileDlg::CreatePreviewArea(wxWindow* parent) {
    auto* area = new wxPanel();
    bvwx::CreatePanel(*area, parent, res::kPreviewAreaTemplate);
    CPreviewFileDlg* dialog = s_showing;
    if (!dialog) {
        return area;
    }
    const wxRect place = bvwx::Control(*area, res::kPreviewPlaceholder).GetRect();
    dialog->m_pane = new CPicturePane(area, place);
    dialog->m_preview.emplace(*dialog->m_pane, dialog->m_previewPath);
    auto& check = bvwx::Control<wxCheckBox>(*area, res::kPreviewCheck);
    check.SetValue(dialog->m_preview->IsOn());
    check.Bind(wxEVT_CHECKBOX, [dialog](wxCommandEvent&) {
        if (dialog->m_preview) dialog->m_preview->OnTogglePreview(dialog->SelectedFile());
    });
    // The toolkit sends the area an update on every change of the selection.
    area->Bind(wxEVT_UPDATE_UI, [dialog](wxUpdateUIEvent&) { dialog->OnAreaUpdate(); });
    return area;
}

void CPreviewFileDlg::OnAreaUpdate() {
    if (!m_preview) {
        return;
    }
    const wxString folder = GetDirectory();
    // Update events also arrive when nothing changed, hence the comparison with the last values.
    // When folder and file change together, the preview hears of the folder first.
    if (folder != m_lastFolder) {
        m_lastFolder = folder;
        m_preview->OnFolderChange();
    }
    const wxString file = GetCurrentlySelectedFilename();
    if (file != m_lastFile) {
        m_lastFile = file;
        m_preview->OnFileNameChange(SelectedFile());
    }
}

std::string CPreviewFileDlg::SelectedFile() const {
    const wxString file = GetCurrentlySelectedFilename();
    return file.empty() ? std::string() : platform::fs::FromNative(file.utf8_string());
}
