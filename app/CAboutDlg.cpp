#include "app/CAboutDlg.h"

#include "app/CSplashWnd.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

namespace {

// The program's name in large letters goes on the open sky below the picture's top band, left
// of the mountains' peaks.
constexpr int kProgramNameX = 24;
constexpr int kProgramNameY = 60;
// Room above and below the caption's text on its strip.
constexpr int kCaptionPadding = 5;
constexpr int kCaptionTextX = 8;

}  // namespace

CAboutDlg::CAboutDlg(wxWindow* parent) : m_font(wxFontInfo(8).FaceName("Verdana")) {
    if (const std::optional<wxBitmap> picture = bvwx::Bitmap(res::kSplashBitmap)) {
        m_picture = *picture;
    }
    bvwx::CreateDialog(*this, parent, res::kAboutTemplate);
    m_captionFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold();
    {
        wxClientDC dc(this);
        dc.SetFont(m_captionFont);
        m_captionHeight = dc.GetCharHeight() + 2 * kCaptionPadding;
    }
    const wxSize pictureSize = m_picture.IsOk() ? m_picture.GetSize() : GetClientSize();
    SetClientSize(pictureSize.x, pictureSize.y + m_captionHeight);
    // The toolkit hands a key press only to a window that can hold the keyboard focus, which a
    // dialog without a control of its own has not: the picture is drawn on a child that takes
    // the focus, and a key pressed there reaches the box's key hook first.
    m_face =
        new wxWindow(this, wxID_ANY, wxPoint(0, 0), GetClientSize(), wxWANTS_CHARS | wxBORDER_NONE);
    m_face->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_face->Bind(wxEVT_PAINT, &CAboutDlg::OnPaint, this);
    Bind(wxEVT_CHAR_HOOK, &CAboutDlg::OnKey, this);
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN, wxEVT_MIDDLE_DOWN,
                             wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DCLICK, wxEVT_MIDDLE_DCLICK}) {
        Bind(type, &CAboutDlg::OnMouse, this);
        m_face->Bind(type, &CAboutDlg::OnMouse, this);
    }
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        event.Skip();
        m_face->SetFocus();
    });
}

void CAboutDlg::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(m_face);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const wxSize size = m_face->GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVECAPTION)));
    dc.DrawRectangle(0, 0, size.x, m_captionHeight);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(m_captionFont);
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_CAPTIONTEXT));
    dc.DrawText(GetTitle(), kCaptionTextX, kCaptionPadding);
    // The picture and its texts below the strip.
    dc.SetDeviceOrigin(0, m_captionHeight);
    if (m_picture.IsOk()) {
        dc.DrawBitmap(m_picture, 0, 0);
    }
    dc.SetFont(m_font);
    dc.SetTextForeground(*wxWHITE);
    dc.DrawText(bvwx::String(res::kStrSplashTitle) + " " + bvwx::String(res::kStrVersion),
                CSplashWnd::kTitleLineX, CSplashWnd::kTitleLineY);
    wxFont big = m_font.Bold().Scaled(2.0f);
    dc.SetFont(big);
    dc.DrawText(bvwx::String(res::kStrTitle), kProgramNameX, kProgramNameY);
}

void CAboutDlg::OnKey(wxKeyEvent&) { EndModal(wxID_CANCEL); }
void CAboutDlg::OnMouse(wxMouseEvent&) { EndModal(wxID_CANCEL); }
