/*
 * Edits the project's FTP settings and keeps two parts of the dialog in step while the author
 * types: the published page name and the proxy boxes. The constructor fills the controls from the
 * project and runs both update handlers once by hand before binding them. OnOk stores the controls
 * in the project first, and WriteDefaults then reads the program-wide defaults back from there.
 */
#include "editor/pages/publish/CFtpSettingsDlg.h"

#include "core/CProgramSettings.h"
#include "editor/pages/publish/PublishDialogRules.h"
#include "platform/wx/WxResources.h"
#include "platform/wx/WxUserText.h"
#include "project/CProject.h"
#include "resources/ResourceIds.h"

#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

wxString Text(const std::string& text) { return wxString::FromUTF8(text); }

}  // namespace

CFtpSettingsDlg::CFtpSettingsDlg(wxWindow* parent, const CPageContext& context)
    : m_context(context) {
    bvwx::CreateDialog(*this, parent, res::kFtpSettingsTemplate);
    m_fileName = &bvwx::Control<wxTextCtrl>(*this, res::kFtpFileName);
    m_pageName = &bvwx::Control<wxStaticText>(*this, res::kFtpPageName);
    m_host = &bvwx::Control<wxTextCtrl>(*this, res::kFtpHost);
    m_port = &bvwx::Control<wxTextCtrl>(*this, res::kFtpPort);
    m_userId = &bvwx::Control<wxTextCtrl>(*this, res::kFtpUserId);
    m_password = &bvwx::Control<wxTextCtrl>(*this, res::kFtpPassword);
    m_directory = &bvwx::Control<wxTextCtrl>(*this, res::kFtpDirectory);
    m_useProxy = &bvwx::Control<wxCheckBox>(*this, res::kFtpUseProxy);
    m_proxyHost = &bvwx::Control<wxTextCtrl>(*this, res::kFtpProxyHost);
    m_proxyPort = &bvwx::Control<wxTextCtrl>(*this, res::kFtpProxyPort);

    const publishui::FtpDialogFields fields =
        publishui::ShowFtpSettings(m_context.Project().GetPublishSettings().ftp);
    // ChangeValue sends no change event: only the author's edits count as edits.
    m_fileName->ChangeValue(Text(fields.fileName));
    m_host->ChangeValue(Text(fields.host));
    m_port->ChangeValue(Text(fields.port));
    m_password->ChangeValue(Text(fields.password.text));
    m_userId->ChangeValue(Text(fields.userId));
    m_directory->ChangeValue(Text(fields.directory));
    m_proxyHost->ChangeValue(Text(fields.proxyHost));
    m_proxyPort->ChangeValue(Text(fields.proxyPort));
    m_useProxy->SetValue(fields.useProxy);
    // SetValue and ChangeValue send no events, so the proxy boxes and the page name are brought in
    // line with the loaded values by calling the handlers directly.
    OnUseProxyClicked();
    OnFileNameChanged();

    m_fileName->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnFileNameChanged(); });
    // Bound after the boxes are filled, so that the flag starts false and stands for the author's
    // own edits.
    m_password->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_passwordEdited = true; });
    m_useProxy->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnUseProxyClicked(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

std::string CFtpSettingsDlg::MakePageName(const std::string& name) {
    return publishui::FtpPageName(name);
}

// Disabling the boxes leaves their text in place. OnOk reads them in either state, so a host typed
// before the proxy was switched off is still stored.
void CFtpSettingsDlg::OnUseProxyClicked() {
    m_proxyHost->Enable(m_useProxy->IsChecked());
    m_proxyPort->Enable(m_useProxy->IsChecked());
}

void CFtpSettingsDlg::OnFileNameChanged() {
    bvwx::SetUserText(*m_pageName, MakePageName(bvwx::Utf8(m_fileName->GetValue())));
}

void CFtpSettingsDlg::OnOk() {
    publishui::FtpDialogFields fields;
    fields.fileName = bvwx::Utf8(m_fileName->GetValue());
    fields.host = bvwx::Utf8(m_host->GetValue());
    fields.port = bvwx::Utf8(m_port->GetValue());
    // The text goes with an edited flag, because an untouched box may not show the stored
    // password. Either the text event or the control's modified state counts as an edit.
    fields.password = {bvwx::Utf8(m_password->GetValue()),
                       m_passwordEdited || m_password->IsModified()};
    fields.userId = bvwx::Utf8(m_userId->GetValue());
    fields.directory = bvwx::Utf8(m_directory->GetValue());
    fields.useProxy = m_useProxy->IsChecked();
    fields.proxyHost = bvwx::Utf8(m_proxyHost->GetValue());
    fields.proxyPort = bvwx::Utf8(m_proxyPort->GetValue());
    publishui::StoreFtpSettings(fields, m_context.Project().GetPublishSettings().ftp);
    // Must follow the store above: the defaults are built from the project's settings, not from
    // the controls.
    WriteDefaults();
    EndModal(wxID_OK);
}

// Copies the project's FTP settings into the defaults kept in the program folder. A failed write
// is reported to the shell but does not stop OnOk: the project already holds the new values and
// the dialog closes as usual.
void CFtpSettingsDlg::WriteDefaults() {
    const std::string& folder = m_context.Shell().ProgramFolder();
    // A shell without a program folder has no last.ini to write.
    if (folder.empty()) return;
    const CFtpDefaults defaults =
        publishui::FtpDefaultsOf(m_context.Project().GetPublishSettings().ftp);
    // Without a store set through SetSecretStore, the overload that takes only the folder is used.
    const bool written = m_store ? defaults.Write(folder, *m_store) : defaults.Write(folder);
    if (!written) m_context.Shell().ReportSettingsNotWritten(CProgramSettings::IniPath(folder));
}
