/*
 * Converts between the program's font descriptor and the toolkit's font, on the way into the
 * dialog and back out of it.
 */
#include "app/CFontDlg.h"

#include <algorithm>
#include <cmath>

CFontDlg::CFontDlg(wxWindow* parent, const CFontInfo& initial)
    : wxFontDialog(parent, MakeData(initial)) {}

wxFontData CFontDlg::MakeData(const CFontInfo& initial) {
    wxFontData data;
    data.SetInitialFont(ToWxFont(initial));
    // Underline, strike-out and colour are not part of a skin font.
    data.EnableEffects(false);
    data.SetShowHelp(false);
    return data;
}

wxFont CFontDlg::ToWxFont(const CFontInfo& font) {
    // Sizes are tenths of a point, so 125 becomes 12.5; zero or a negative size is raised to 1,
    // giving 0.1 point.
    double points = std::max(1, font.GetSize()) / 10.0;
    wxFontInfo info(points);
    info.FaceName(wxString::FromUTF8(font.GetFaceName()))
        .Bold(font.IsBold())
        .Italic(font.IsItalic());
    return wxFont(info);
}

CFontInfo CFontDlg::FromWxFont(const wxFont& font) {
    CFontInfo info;
    info.SetName(font.GetFaceName().utf8_string());
    // Rounding undoes the division by ten without losing a tenth to floating-point error.
    info.SetSize(static_cast<int>(std::lround(font.GetFractionalPointSize() * 10.0)));
    // Heavier weights than bold also count as bold, but semi-bold does not.
    info.SetBold(font.GetNumericWeight() >= wxFONTWEIGHT_BOLD);
    info.SetItalic(font.GetStyle() != wxFONTSTYLE_NORMAL);
    return info;
}

CFontInfo CFontDlg::GetChosenFontInfo() const { return FromWxFont(GetFontData().GetChosenFont()); }
