#pragma once
// The e-mail settings dialog (template 209): the seven texts of the project's e-mail settings.
// OK stores each as typed, nothing checked; Cancel stores nothing. The values are only kept in
// the project: nothing in the program sends e-mail. The password edit masks its text and
// follows the same rules as the FTP dialog's (PublishDialogRules).
//
// Made on the stack for one modal run; the project must outlive it. UI thread only.

#include <wx/dialog.h>

class CProject;
class wxTextCtrl;

class CEmailSettingsDlg : public wxDialog {
public:
    // Throws bvwx::MissingResource when the library lacks template 209 or one of its controls.
    CEmailSettingsDlg(wxWindow* parent, CProject& project);

private:
    void OnOk();

    CProject& m_project;
    bool m_passwordEdited = false;
    wxTextCtrl* m_fileName = nullptr;
    wxTextCtrl* m_emailAddress = nullptr;
    wxTextCtrl* m_host = nullptr;
    wxTextCtrl* m_port = nullptr;
    wxTextCtrl* m_userId = nullptr;
    wxTextCtrl* m_password = nullptr;
    wxTextCtrl* m_userName = nullptr;
};
