#pragma once
// The FTP settings dialog (template 210): the page's name on the server, host, port, user,
// password, remote folder and the optional proxy of the project's FTP settings. The name the
// page is published under follows the typed name; the proxy's host and port are enabled with
// the proxy switch. OK stores every text as typed in the project and writes the same values to
// the ftp section of last.ini, the password protected; when that file cannot be written the
// shell tells the author (once per run). The password edit masks its text and never shows a
// stored password that does not open here; left untouched, OK keeps it (see PublishDialogRules).
//
// Made on the stack for one modal run; the context's objects must outlive it. UI thread only.

#include "editor/common/CPageContext.h"

#include <wx/dialog.h>

#include <string>

class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

namespace platform::secret {
class SecretStore;
}

class CFtpSettingsDlg : public wxDialog {
public:
    // Throws bvwx::MissingResource when the library lacks template 210 or one of its controls.
    CFtpSettingsDlg(wxWindow* parent, const CPageContext& context);

    // The store last.ini's password is protected with; the user's own store when not set (or
    // null). Borrowed.
    void SetSecretStore(platform::secret::SecretStore* store) { m_store = store; }

    // The name the page is published under, as the publisher makes it (PublishDialogRules).
    static std::string MakePageName(const std::string& name);

private:
    void OnUseProxyClicked();
    void OnFileNameChanged();
    void OnOk();
    void WriteDefaults();

    CPageContext m_context;
    platform::secret::SecretStore* m_store = nullptr;
    bool m_passwordEdited = false;
    wxTextCtrl* m_fileName = nullptr;
    wxStaticText* m_pageName = nullptr;
    wxTextCtrl* m_host = nullptr;
    wxTextCtrl* m_port = nullptr;
    wxTextCtrl* m_userId = nullptr;
    wxTextCtrl* m_password = nullptr;
    wxTextCtrl* m_directory = nullptr;
    wxCheckBox* m_useProxy = nullptr;
    wxTextCtrl* m_proxyHost = nullptr;
    wxTextCtrl* m_proxyPort = nullptr;
};
