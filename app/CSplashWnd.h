#pragma once
// The splash window: a borderless picture (bitmap 221) with the program's title and version,
// shown while the main frame is created and gone after 750 ms or at the first key or mouse
// press, which it swallows.

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/timer.h>

class CSplashWnd : public wxFrame {
public:
    static void EnableSplashScreen(bool enable) { s_enabled = enable; }
    // Creates and shows the splash over the parent when enabled and none is shown. A missing
    // bitmap 221 shows nothing.
    static void ShowSplashScreen(wxWindow* parent);
    // Hides the splash on a key or mouse press and answers true: the press is consumed.
    static bool PreTranslateAppMessage(const wxEvent& event);
    static void HideSplashScreen();
    static bool IsSplashShown() { return s_current != nullptr; }

    ~CSplashWnd() override;

private:
    CSplashWnd(wxWindow* parent, const wxBitmap& bitmap);
    void OnPaint(wxPaintEvent& event);
    void OnTimer(wxTimerEvent& event);

    static bool s_enabled;
    static CSplashWnd* s_current;

    wxFont m_font;
    wxBitmap m_bitmap;
    wxTimer m_timer;
};
