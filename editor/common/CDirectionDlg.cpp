/*
 * Shows a marker and a direction sector over a scrollable picture and turns the sector with the
 * mouse. Create loads the pictures and lays out the bars and the drawing surface; from then on
 * scrolling and dragging change the state in m_rules, and Repaint builds a whole new frame from
 * it. Repaint also stores the sector's centre, against which the mouse handlers measure the angle,
 * so a paint has to come before a drag.
 */
#include "editor/common/CDirectionDlg.h"

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "platform/gfx/SystemColors.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"

#include <wx/scrolbar.h>
#include <wx/settings.h>

namespace gfx = platform::gfx;
namespace ui = platform::ui;

namespace {

// Translates a toolkit scroll event into the code the rules take. Release and the final changed
// event both count as a thumb position; an event without a counterpart gives -1, which OnScroll
// ignores.
int ScrollCodeOf(const wxScrollEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLL_LINEUP) return CDirectionRules::kLineUp;
    if (type == wxEVT_SCROLL_LINEDOWN) return CDirectionRules::kLineDown;
    if (type == wxEVT_SCROLL_PAGEUP) return CDirectionRules::kPageUp;
    if (type == wxEVT_SCROLL_PAGEDOWN) return CDirectionRules::kPageDown;
    if (type == wxEVT_SCROLL_THUMBTRACK) return CDirectionRules::kThumbTrack;
    if (type == wxEVT_SCROLL_THUMBRELEASE || type == wxEVT_SCROLL_CHANGED) {
        return CDirectionRules::kThumbPosition;
    }
    return -1;
}

}  // namespace

CDirectionDlg::CDirectionDlg(std::string backgroundPath, std::string markerPath, int markerX,
                             int markerY, float angle)
    : m_backgroundPath(std::move(backgroundPath)),
      m_markerPath(std::move(markerPath)),
      m_rules({markerX, markerY}, angle) {}

// The surface goes first, while the panel it was created in and the client it calls back are still
// whole.
CDirectionDlg::~CDirectionDlg() { m_surface.reset(); }

void CDirectionDlg::Create(wxWindow* parent, const wxRect& rect) {
    bvwx::CreatePanel(*this, parent, res::kDirectionDialogTemplate);
    SetSize(rect);
    if (!m_backgroundPath.empty()) m_background.LoadFromFile(m_backgroundPath);
    // A compass that keeps the default picture names it by the default-image text, as the
    // map page shows it; without the picture the sector would be centred on the empty marker.
    if (!m_markerPath.empty()) m_marker.LoadFileOrResource(m_markerPath, res::kCompassGif);
    m_hBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    m_vBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    // Both bars share one handler, which tells them apart by the event's object.
    for (const wxEventTypeTag<wxScrollEvent>& type :
         {wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN,
          wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED}) {
        m_hBar->Bind(type, &CDirectionDlg::OnScroll, this);
        m_vBar->Bind(type, &CDirectionDlg::OnScroll, this);
    }
    LayOutPictures();
}

gfx::Size CDirectionDlg::MarkerSize() const { return {m_marker.GetWidth(), m_marker.GetHeight()}; }

void CDirectionDlg::LayOutPictures() {
    const wxSize window = GetSize();
    m_rules.Layout({window.x, window.y}, {m_background.GetWidth(), m_background.GetHeight()},
                   MarkerSize(), wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this),
                   wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this));
    // The bars lie along the right and bottom edges and leave their common corner free. With a
    // client area of 400 x 300 and both bars 17 thick, the vertical one is at x 383 and 283 high.
    const wxSize client = GetClientSize();
    const int barW = m_rules.VerticalBarWidth();
    const int barH = m_rules.HorizontalBarHeight();
    m_vBar->SetSize(client.x - barW, 0, barW, client.y - barH);
    m_hBar->SetSize(0, client.y - barH, client.x - barW, barH);
    // A wx scroll bar's last position is its range less its thumb size. With a thumb of 1 the
    // range must therefore be the maximum plus 1: a maximum of 120 gives range 121 and last
    // position 120. The 8 is the page step.
    m_vBar->SetScrollbar(m_rules.VerticalPosition(), 1, m_rules.VerticalMax() + 1, 8);
    m_hBar->SetScrollbar(m_rules.HorizontalPosition(), 1, m_rules.HorizontalMax() + 1, 8);
    m_vBar->Show(m_rules.HasVerticalBar());
    m_hBar->Show(m_rules.HasHorizontalBar());
    // At least 1 x 1, even when the bars use up the whole client area, so that the surface and the
    // frame bitmap never get an empty size.
    const gfx::Rect area{0, 0, std::max(1, client.x - barW), std::max(1, client.y - barH)};
    if (!m_surface) {
        m_surface = ui::CreateSurface(static_cast<wxWindow*>(this), area, *this);
        if (m_surface) m_surface->Show();
    } else {
        m_surface->SetRect(area);
    }
    Repaint();
}

// Composes the frame off screen and hands it over in one piece. Marker and sector are drawn only
// over a valid background; without one the frame is plain face colour and m_centre keeps its last
// value. A missing marker does not suppress the sector.
void CDirectionDlg::Repaint() {
    if (!m_surface) return;
    const gfx::Rect area = m_surface->GetRect();
    gfx::Bitmap frame(area.Width(), area.Height());
    gfx::DrawContext dc(frame);
    dc.FillRect({0, 0, area.Width(), area.Height()}, gfx::SystemColor(gfx::SysColor::Face3D));
    if (m_background.IsValid()) {
        const gfx::Point origin = m_rules.BackgroundOrigin();
        m_background.DrawPart(dc, {0, 0, m_background.GetWidth(), m_background.GetHeight()},
                              origin.x, origin.y, m_rules.HorizontalPosition(),
                              m_rules.VerticalPosition());
        if (m_marker.IsValid()) {
            const gfx::Point corner = m_rules.MarkerOrigin();
            m_marker.DrawPart(dc, {0, 0, m_marker.GetWidth(), m_marker.GetHeight()}, corner.x,
                              corner.y, 0, 0);
        }
        m_centre = m_rules.Centre(MarkerSize());
        m_rules.DrawSector(dc, m_centre);
    }
    m_surface->Present(frame, ui::PresentMode::Later);
}

void CDirectionDlg::OnScroll(wxScrollEvent& event) {
    const int code = ScrollCodeOf(event);
    if (code < 0) return;
    const bool horizontal = event.GetEventObject() == m_hBar;
    // The rules decide the resulting position, and the thumb is set to their answer, not to the
    // event's raw position.
    const int position = m_rules.Scroll(horizontal, code, event.GetPosition());
    (horizontal ? m_hBar : m_vBar)->SetThumbPosition(position);
    Repaint();
}

// The capture keeps moves coming when the pointer leaves the surface. The press already sets the
// angle, but the picture shows it only with the repaint of the next move or of the release.
void CDirectionDlg::OnLButtonDown(const ui::MouseEvent& e) {
    if (m_surface) m_surface->CaptureMouse();
    m_dragging = true;
    m_rules.AngleFromPoint(m_centre, e.x, e.y);
}

void CDirectionDlg::OnMouseMove(const ui::MouseEvent& e) {
    if (!m_dragging) return;
    m_rules.AngleFromPoint(m_centre, e.x, e.y);
    Repaint();
}

// The release point does not change the angle; the last press or move has set it. The capture may
// already be gone by now, so it is checked before being released.
void CDirectionDlg::OnLButtonUp(const ui::MouseEvent&) {
    if (m_dragging) {
        m_dragging = false;
        Repaint();
    }
    if (m_surface && m_surface->HasCapture()) m_surface->ReleaseMouse();
}
