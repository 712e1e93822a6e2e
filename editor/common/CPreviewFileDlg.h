#pragma once
// The open-file dialog with a picture preview beside the file list: the preview area of
// template 65 (check box 32831 turning the preview on and off, placeholder 32832 for the
// picture pane) is added to the toolkit's dialog, and CFilePreview decides what the pane shows.
// Run it modally and read the chosen paths as from wxFileDialog.

#include "editor/common/PicturePreview.h"

#include <wx/filedlg.h>

#include <optional>

class CPicturePane;

class CPreviewFileDlg : public wxFileDialog {
public:
    // The preview path answers, for the selected file (Windows form), the picture shown; without
    // one the selected file itself is shown.
    CPreviewFileDlg(wxWindow* parent, const wxString& title, const wxString& folder,
                    const wxString& wildcard, long style,
                    shell::CFilePreview::PreviewPath previewPath = {});

    int ShowModal() override;

private:
    static wxWindow* CreatePreviewArea(wxWindow* parent);
    void OnAreaUpdate();
    std::string SelectedFile() const;

    shell::CFilePreview::PreviewPath m_previewPath;
    CPicturePane* m_pane = nullptr;
    std::optional<shell::CFilePreview> m_preview;
    wxString m_lastFile;
    wxString m_lastFolder;
};
