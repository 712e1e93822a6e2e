#include "app/CAboutDlg.h"

#include "app/CSplashWnd.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"

#include <wx/dcbuffer.h>

namespace {

// The program's name in large letters goes on the open sky below the picture's top band, left
// of the mountains' peaks.
constexpr int kProgramNameX = 24;
constexpr int kProgramNameY = 60;

}  // namespace

CAboutDlg::CAboutDlg(wxWindow* parent) : m_font(wxFontInfo(8).FaceName("Verdana")) {
    if (const std::optional<wxBitmap> picture = bvwx::Bitmap(res::kSplashBitmap)) {
        m_picture = *picture;
    }
    bvwx::CreateDialog(*this, parent, res::kAboutTemplate);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (m_picture.IsOk()) {
        SetClientSize(m_picture.GetSize());
    }
    Bind(wxEVT_PAINT, &CAboutDlg::OnPaint, this);
    Bind(wxEVT_CHAR_HOOK, &CAboutDlg::OnKey, this);
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN, wxEVT_MIDDLE_DOWN}) {
        Bind(type, &CAboutDlg::OnMouse, this);
    }
}

void CAboutDlg::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (m_picture.IsOk()) {
        dc.DrawBitmap(m_picture, 0, 0);
    }
    dc.SetFont(m_font);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxWHITE);
    dc.DrawText(bvwx::String(res::kStrSplashTitle) + " " + bvwx::String(res::kStrVersion),
                CSplashWnd::kTitleLineX, CSplashWnd::kTitleLineY);
    wxFont big = m_font.Bold().Scaled(2.0f);
    dc.SetFont(big);
    dc.DrawText(bvwx::String(res::kStrTitle), kProgramNameX, kProgramNameY);
}

void CAboutDlg::OnKey(wxKeyEvent&) { EndModal(wxID_CANCEL); }
void CAboutDlg::OnMouse(wxMouseEvent&) { EndModal(wxID_CANCEL); }
