/*
 * Keeps at most one splash window up, with s_current marking it. ShowSplashScreen creates it, and
 * the timer or a press given to PreTranslateAppMessage ends it through HideSplashScreen.
 * EnableSplashScreen(true) must come first, because the flag starts false.
 */
#include "app/CSplashWnd.h"

#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"

#include <wx/app.h>
#include <wx/dcbuffer.h>

bool CSplashWnd::s_enabled = false;
CSplashWnd* CSplashWnd::s_current = nullptr;

namespace {

constexpr int kSplashMilliseconds = 750;

bool IsPress(const wxEvent& event) {
    const wxEventType t = event.GetEventType();
    return t == wxEVT_KEY_DOWN || t == wxEVT_CHAR_HOOK || t == wxEVT_LEFT_DOWN ||
           t == wxEVT_RIGHT_DOWN || t == wxEVT_MIDDLE_DOWN;
}

}  // namespace

void CSplashWnd::ShowSplashScreen(wxWindow* parent) {
    if (!s_enabled || s_current) {
        return;
    }
    const std::optional<wxBitmap> bitmap = bvwx::Bitmap(res::kSplashBitmap);
    if (!bitmap) {
        return;
    }
    s_current = new CSplashWnd(parent, *bitmap);
    s_current->Show();
    // Paints at once, since start-up work may keep the event loop from delivering the paint in
    // time.
    s_current->Update();
}

bool CSplashWnd::PreTranslateAppMessage(const wxEvent& event) {
    if (!s_current || !IsPress(event)) {
        return false;
    }
    HideSplashScreen();
    return true;
}

void CSplashWnd::HideSplashScreen() {
    if (!s_current) {
        return;
    }
    CSplashWnd* splash = s_current;
    // Cleared before the teardown, so a nested call finds nothing to hide. Destroy defers the
    // deletion of a frame, which lets OnTimer return into a live object.
    s_current = nullptr;
    splash->m_timer.Stop();
    splash->Hide();
    splash->Destroy();
    if (wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr) {
        top->Refresh();
    }
}

CSplashWnd::CSplashWnd(wxWindow* parent, const wxBitmap& bitmap)
    : wxFrame(parent, wxID_ANY, wxString(), wxDefaultPosition, bitmap.GetSize(),
              wxFRAME_NO_TASKBAR | wxFRAME_FLOAT_ON_PARENT | wxBORDER_NONE | wxSTAY_ON_TOP),
      m_font(wxFontInfo(8).FaceName("Verdana")),
      m_bitmap(bitmap),
      m_timer(this) {
    // wxAutoBufferedPaintDC in OnPaint requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetClientSize(bitmap.GetSize());
    Centre();
    Bind(wxEVT_PAINT, &CSplashWnd::OnPaint, this);
    Bind(wxEVT_TIMER, &CSplashWnd::OnTimer, this);
    m_timer.StartOnce(kSplashMilliseconds);
}

CSplashWnd::~CSplashWnd() {
    // Covers a splash deleted along with its parent, which bypasses HideSplashScreen; the
    // comparison spares a newer splash.
    if (s_current == this) {
        s_current = nullptr;
    }
}

void CSplashWnd::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.DrawBitmap(m_bitmap, 0, 0);
    dc.SetFont(m_font);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxWHITE);
    dc.DrawText(bvwx::String(res::kStrSplashTitle) + " " + bvwx::String(res::kStrVersion),
                kTitleLineX, kTitleLineY);
}

void CSplashWnd::OnTimer(wxTimerEvent&) { HideSplashScreen(); }
