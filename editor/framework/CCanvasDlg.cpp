/*
 * Joins the scrolling panel to its canvas window: the core works out layouts, figure scales and
 * scroll positions, and this code carries the results to the bars, the window and the editor's
 * repaint. Relayout, FitToWindow and ActualSize take one path: the core first, then the scroll
 * ranges, then an invalidate. Scrolling instead moves the canvas window by the distance the core
 * returns. Create must come before these, as it makes the panel they work on.
 */
#include "editor/framework/CCanvasDlg.h"

#include "editor/framework/CCanvasWnd.h"
#include "editor/framework/CDrawingEditor.h"
#include "editor/framework/ScrollFunctions.h"
#include "editor/framework/WxScrollCode.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"

#include <wx/event.h>

#include <cstdlib>

CCanvasDlg::CCanvasDlg(CProject& project, CDrawingEditor& editor, CFigure& surface,
                       CCanvasWnd& window)
    : m_editor(&editor),
      m_window(&window),
      m_core(editor, project) {
    // Editor and window now hold the address of m_canvas, a member of this dialog, so they must
    // not use it once the dialog is gone.
    ConnectCanvas(editor, m_canvas, window);
    editor.SetSurface(&surface);
}

void CCanvasDlg::Create(wxWindow* parent, const wxRect& rect) {
    bvwx::CreatePanel(*this, parent, res::kCanvasDialogTemplate);
    wxWindow& marker = bvwx::Control(*this, res::kCanvasDialogPlaceholder);
    const wxRect placeholder = marker.GetRect();
    marker.Hide();
    SetSize(rect);
    // Client size and position are set before the window's Create, which makes the surface over
    // the visible part they give.
    UpdateSizes();
    m_window->MoveTo(placeholder.x, placeholder.y, placeholder.width, placeholder.height);
    m_window->Create(static_cast<wxWindow*>(this));
    m_window->Show();
    BindScrollEvents(*this, &CCanvasDlg::OnScroll);
    Bind(wxEVT_SIZE, &CCanvasDlg::OnSize, this);
}

void CCanvasDlg::Place(const wxRect& rect) {
    SetSize(rect);
    UpdateSizes();
}

// Two different sizes are handed on: the layouts fit into the panel's outer size, while the canvas
// window is cut to the client area inside the scroll bars.
void CCanvasDlg::UpdateSizes() {
    const wxSize size = GetSize();
    m_core.SetDialogSize({size.x, size.y});
    const wxSize client = GetClientSize();
    m_window->SetParentClientSize({client.x, client.y});
}

void CCanvasDlg::OnSize(wxSizeEvent& event) {
    // Only the visible part follows at once: the layouts keep the size they were made for
    // until Place, so that figures fitted for one size are unscaled with the same.
    const wxSize client = GetClientSize();
    m_window->SetParentClientSize({client.x, client.y});
    event.Skip();
}

void CCanvasDlg::SetPicture(const std::string& path) {
    m_core.SetImagePath(path);
    m_canvas.SetBackImage(path);
    m_canvas.LoadBackground();
}

void CCanvasDlg::Relayout() {
    m_core.Relayout();
    ApplyScrollRanges();
    m_editor->Invalidate();
}

void CCanvasDlg::FitToWindow() {
    m_core.FitToWindow();
    ApplyScrollRanges();
    m_editor->Invalidate();
}

void CCanvasDlg::ActualSize() {
    m_core.ActualSize();
    ApplyScrollRanges();
    m_editor->Invalidate();
}

void CCanvasDlg::ApplyScrollRanges() {
    // For a range of 120 the bar gets a thumb of 1 and a length of 121, so its position runs from
    // 0 to 120.
    const platform::gfx::Size range = m_core.GetScrollRanges();
    // A bar from 0 to the range with a thumb of one; none at all for a range of 0.
    SetScrollbar(wxVERTICAL, 0, range.height > 0 ? 1 : 0, range.height > 0 ? range.height + 1 : 0);
    SetScrollbar(wxHORIZONTAL, 0, range.width > 0 ? 1 : 0, range.width > 0 ? range.width + 1 : 0);
    // Showing or hiding a bar changes the client area, so the canvas window has to be cut anew.
    UpdateSizes();
}

void CCanvasDlg::OnScroll(wxScrollWinEvent& event) {
    const int code = ScrollCodeOf(event);
    if (code < 0) return;
    const bool horizontal = event.GetOrientation() == wxHORIZONTAL;
    Freeze();
    if (horizontal) {
        ScrollHorizontally(code, event.GetPosition(), CCanvasDlgCore::kScrollStep);
    } else {
        ScrollVertically(code, event.GetPosition(), CCanvasDlgCore::kScrollStep);
    }
    Thaw();
    Refresh();
    m_editor->Invalidate();
}

void CCanvasDlg::ScrollHorizontally(int code, int thumbPosition, int step) {
    m_window->ScrollBy(m_core.ScrollHorizontally(code, thumbPosition, step), 0);
    SetScrollPos(wxHORIZONTAL, m_core.GetHorizontalPosition());
}

void CCanvasDlg::ScrollVertically(int code, int thumbPosition, int step) {
    m_window->ScrollBy(0, m_core.ScrollVertically(code, thumbPosition, step));
    SetScrollPos(wxVERTICAL, m_core.GetVerticalPosition());
}

// The step is negative both ways and the code alone carries the direction: a drag of +12 passes
// kLineDown with step -12, one of -12 passes kLineUp with step -12.
void CCanvasDlg::ScrollByDrag(int dx, int dy) {
    Freeze();
    if (dx != 0) ScrollHorizontally(dx > 0 ? scroll::kLineDown : scroll::kLineUp, 0, -std::abs(dx));
    if (dy != 0) ScrollVertically(dy > 0 ? scroll::kLineDown : scroll::kLineUp, 0, -std::abs(dy));
    Thaw();
    Refresh();
}
