/*
 * Gives the base dialog a static function that finds a skin's snapshot, so both dialogs locate
 * previews by the same rule.
 */
#include "app/CSkinOpenDlg.h"

#include "app/CProjectStartRules.h"

CSkinOpenDlg::CSkinOpenDlg(wxWindow* parent, const wxString& title, const wxString& folder,
                           const wxString& wildcard, long style)
    : CPreviewFileDlg(parent, title, folder, wildcard, style, &CSkinOpenDlg::GetPreviewPath) {}

std::string CSkinOpenDlg::GetPreviewPath(const std::string& skinFile) {
    return shell::CProjectStartRules::SkinSnapshotOf(skinFile);
}
