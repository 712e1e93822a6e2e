#pragma once
// The About box (res::kAboutTemplate): a box without the window manager's frame, whose caption
// strip it draws itself at its top (the template's title in the system's caption colours), and
// below it the splash picture with the program's title, version and copyright texts drawn over
// it. Any key or mouse button pressed in or on it, its caption strip included, closes it: a
// title bar of the manager's would take its presses for itself.

#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/font.h>

class CAboutDlg : public wxDialog {
public:
    // Throws bvwx::MissingResource when its template is missing.
    explicit CAboutDlg(wxWindow* parent);

    // The height of the caption strip at the top of the client area.
    int CaptionHeight() const { return m_captionHeight; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnMouse(wxMouseEvent& event);

    wxBitmap m_picture;
    wxFont m_font;
    wxFont m_captionFont;
    int m_captionHeight = 0;
    // The window over the whole client area, strip and picture, which holds the keyboard focus.
    wxWindow* m_face = nullptr;
};
