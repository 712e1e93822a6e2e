#pragma once
// The About box (res::kAboutTemplate): the splash picture with the program's title, version
// and copyright texts drawn over it. Any key or mouse button pressed in or on it closes it.

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/font.h>

class CAboutDlg : public wxDialog {
public:
    // Throws bvwx::MissingResource when its template is missing.
    explicit CAboutDlg(wxWindow* parent);

private:
    void OnPaint(wxPaintEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnMouse(wxMouseEvent& event);

    wxBitmap m_picture;
    wxFont m_font;
    // The picture's window over the whole client area, which holds the keyboard focus.
    wxWindow* m_face = nullptr;
};
