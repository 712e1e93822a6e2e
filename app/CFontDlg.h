#pragma once
// The font dialog of the property grid: face, style and size only (no effects, colour or
// script). The choice comes back as a CFontInfo without underline.

#include "core/CFontInfo.h"

#include <wx/fontdlg.h>

class CFontDlg : public wxFontDialog {
public:
    CFontDlg(wxWindow* parent, const CFontInfo& initial);

    // After ShowModal() returned wxID_OK: bold and italic, the size in tenths of a point and
    // the face name of the choice.
    CFontInfo GetChosenFontInfo() const;

    // The toolkit font for a descriptor at its point size, and back.
    static wxFont ToWxFont(const CFontInfo& font);
    static CFontInfo FromWxFont(const wxFont& font);

private:
    static wxFontData MakeData(const CFontInfo& initial);
};
