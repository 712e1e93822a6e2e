#pragma once
// The file dialog of Open Skin: a preview file dialog that shows, for a selected skin file, the
// snapshot "_PREVIEW.SKP" inside the skin's own folder.

#include "editor/common/CPreviewFileDlg.h"

#include <string>

class CSkinOpenDlg final : public CPreviewFileDlg {
public:
    CSkinOpenDlg(wxWindow* parent, const wxString& title, const wxString& folder,
                 const wxString& wildcard, long style);

    // The snapshot of the skin file (CProjectStartRules::SkinSnapshotOf).
    static std::string GetPreviewPath(const std::string& skinFile);
};
