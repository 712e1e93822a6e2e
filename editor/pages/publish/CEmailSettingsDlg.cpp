/*
 * Edits the project's e-mail settings as plain texts. The constructor turns the stored settings
 * into dialog fields and fills the text boxes; OnOk collects the boxes into the same kind of
 * fields and hands them back to be stored. The password travels with a flag that tells whether the
 * author edited it.
 */
#include "editor/pages/publish/CEmailSettingsDlg.h"

#include "editor/pages/publish/PublishDialogRules.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "resources/ResourceIds.h"

#include <wx/textctrl.h>

CEmailSettingsDlg::CEmailSettingsDlg(wxWindow* parent, CProject& project) : m_project(project) {
    bvwx::CreateDialog(*this, parent, res::kEmailSettingsTemplate);
    m_fileName = &bvwx::Control<wxTextCtrl>(*this, res::kEmailFileName);
    m_emailAddress = &bvwx::Control<wxTextCtrl>(*this, res::kEmailAddress);
    m_host = &bvwx::Control<wxTextCtrl>(*this, res::kEmailHost);
    m_port = &bvwx::Control<wxTextCtrl>(*this, res::kEmailPort);
    m_userId = &bvwx::Control<wxTextCtrl>(*this, res::kEmailUserId);
    m_password = &bvwx::Control<wxTextCtrl>(*this, res::kEmailPassword);
    m_userName = &bvwx::Control<wxTextCtrl>(*this, res::kEmailUserName);

    const publishui::EmailDialogFields fields =
        publishui::ShowEmailSettings(m_project.GetPublishSettings().email);
    // ChangeValue sends no text event, so filling the boxes does not look like typing.
    const auto show = [](wxTextCtrl* edit, const std::string& text) {
        edit->ChangeValue(wxString::FromUTF8(text));
    };
    show(m_fileName, fields.fileName);
    show(m_emailAddress, fields.emailAddress);
    show(m_host, fields.host);
    show(m_port, fields.port);
    show(m_userId, fields.userId);
    show(m_password, fields.password.text);
    show(m_userName, fields.userName);

    // Any text event from here on marks the password as edited. The flag is not cleared again, so
    // typing a character and deleting it still counts as an edit.
    m_password->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_passwordEdited = true; });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

void CEmailSettingsDlg::OnOk() {
    publishui::EmailDialogFields fields;
    fields.fileName = bvwx::Utf8(m_fileName->GetValue());
    fields.emailAddress = bvwx::Utf8(m_emailAddress->GetValue());
    fields.host = bvwx::Utf8(m_host->GetValue());
    fields.port = bvwx::Utf8(m_port->GetValue());
    fields.userId = bvwx::Utf8(m_userId->GetValue());
    // The pair is the text and the edited flag. Either sign of an edit is enough: a text event
    // seen by this dialog or the control's own modified state.
    fields.password = {bvwx::Utf8(m_password->GetValue()),
                       m_passwordEdited || m_password->IsModified()};
    fields.userName = bvwx::Utf8(m_userName->GetValue());
    publishui::StoreEmailSettings(fields, m_project.GetPublishSettings().email);
    EndModal(wxID_OK);
}
