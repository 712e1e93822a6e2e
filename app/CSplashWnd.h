#pragma once
// The splash window: a borderless picture (res::kSplashBitmap) with the program's title and
// version, shown while the main frame is created and gone after 750 ms or at the first key or mouse
// press, which it swallows.

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/timer.h>

class CSplashWnd : public wxFrame {
public:
    // Where the title-and-version line starts on the splash picture: in the plain band along its
    // top, right of the middle, where no artwork lies under the text. The About box draws the
    // same line on the same picture.
    static constexpr int kTitleLineX = 379;
    static constexpr int kTitleLineY = 12;

    static void EnableSplashScreen(bool enable) { s_enabled = enable; }
    // Creates and shows the splash over the parent when enabled and none is shown. A missing
    // splash bitmap shows nothing.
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
