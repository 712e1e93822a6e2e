/*
 * Joins the skin's window control, canvas window, editor and tools, and turns mouse and scroll
 * events on the panel into resizing and scrolling of the skin window. The constructor links the
 * parts; Create then makes the windows, sets the control's defaults and binds the events. A press,
 * move and release go to m_frame, which also holds the scroll positions, and UpdateScrollBars
 * carries its results to the bars and the canvas window.
 */
#include "editor/pages/skin/CSkinCanvasDlg.h"

#include "editor/framework/WxScrollCode.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "resources/ResourceIds.h"

#include <wx/cursor.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

constexpr unsigned kFrameWeCursor = 278;
constexpr unsigned kFrameNsCursor = 279;
constexpr unsigned kFrameNwSeCursor = 280;

// A missing menu template gives an empty menu set instead of an exception, so Create goes on; the
// panel's own template has no such fallback.
CSkinSelectionTool::MenuItems LoadMenu(unsigned id) {
    try {
        return bvwx::LoadPopupMenu(id);
    } catch (const bvwx::MissingResource&) {
        return {};
    }
}

// The right and bottom edges are one past the last pixel: x 10 with width 5 gives right 15.
platform::gfx::Rect RectOf(const wxRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

}  // namespace

// The members are built in the order the class declares them: the canvas before the window that
// points to it, and the window before the control that refers to it. The creation tool starts
// without a visitor, until SetElementVisitor.
CSkinCanvasDlg::CSkinCanvasDlg(const CPageContext& context,
                               std::function<void()> selectSelectionTool)
    : m_editor(context),
      m_window(&m_canvas, kInitialWidth, kInitialHeight),
      m_windowControl(m_window),
      m_creationTool(nullptr, std::move(selectSelectionTool)) {
    m_editor.SetDrawing(&context.Project().GetSkinControls());
    m_editor.SetSurface(&m_windowControl);
    ConnectCanvas(m_editor, m_canvas, m_window);
    m_selectionTool.SetCanvasWindow(&m_window);
    m_editor.SetTool(&m_selectionTool);
}

void CSkinCanvasDlg::Create(wxWindow* parent, const wxRect& rect) {
    bvwx::CreatePanel(*this, parent, res::kSkinCanvasTemplate);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE));
    SetSize(rect);
    m_selectionTool.SetMenus(LoadMenu(res::kSkinSelectionMenuTemplate),
                             LoadMenu(res::kSkinWindowMenuTemplate));
    // Only the marker's position is used; the size comes from kInitialWidth and kInitialHeight.
    wxWindow& marker = bvwx::Control(*this, res::kSkinCanvasPlaceholder);
    const wxRect placeholder = marker.GetRect();
    marker.Hide();
    const wxSize client = GetClientSize();
    m_window.SetParentClientSize({client.x, client.y});
    m_window.MoveTo(placeholder.x, placeholder.y, kInitialWidth, kInitialHeight);
    m_window.Create(static_cast<wxWindow*>(this));
    m_window.Show();
    // The defaults follow the window's size, so the window has it first.
    m_windowControl.InitNew();
    // Set after InitNew, so taking the defaults does not reach UpdateScrollBars through this
    // callback; the call below does the first fit.
    m_window.SetParentScrollUpdate([this] { UpdateScrollBars(); });
    BindScrollEvents(*this, &CSkinCanvasDlg::OnScroll);
    BindFrameEvents();
    UpdateScrollBars();
    m_editor.Invalidate();
}

bool CSkinCanvasDlg::IsWindowLocked() const { return m_windowControl.IsLocked(); }

void CSkinCanvasDlg::BindFrameEvents() {
    // Only presses on the dialog's own area arrive here: the skin window is a child.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
        // The press only starts the drag; the first move that passes an edge decides what it
        // sizes. Capture keeps the moves and the release coming here when the pointer leaves the
        // panel, and the test keeps one capture to one release.
        m_frame.Press({event.GetX(), event.GetY()});
        if (!HasCapture()) CaptureMouse();
        event.Skip();
    });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
        // Move returns true for a move of an unlocked drag even if no size changed. The lock is
        // asked at each move, so locking the control in mid-drag stops the resizing.
        if (m_frame.Move({event.GetX(), event.GetY()}, IsWindowLocked())) {
            UpdateScrollBars();
            // The window's rows show its new size; what was copied stays for a paste.
            m_selectionTool.ClearSelection();
            m_selectionTool.OnSelectionChanged();
            m_editor.Invalidate();
        }
        event.Skip();
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        EndResizeDrag();
        event.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        // Skipped so that wxWidgets still does its own focus handling.
        event.Skip();
        EndResizeDrag();
    });
    // The capture is already gone here, so only the drag's state is ended; ReleaseMouse would have
    // nothing to release.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_frame.End(); });
    Bind(wxEVT_SET_CURSOR, [this](wxSetCursorEvent& event) {
        if (IsWindowLocked()) {
            event.Skip();
            return;
        }
        if (!m_frameCursorsLoaded) {
            m_frameCursors = {bvwx::Cursor(kFrameWeCursor), bvwx::Cursor(kFrameNsCursor),
                              bvwx::Cursor(kFrameNwSeCursor)};
            m_frameCursorsLoaded = true;
        }
        const auto& [horizontal, vertical, diagonal] = m_frameCursors;
        // CursorAt compares the three in one coordinate system, here the screen's. With the client
        // area's origin at screen x 200 and skin.left 10, origin.x is 210, the offset is 200 and
        // r.left becomes 210.
        const wxPoint c = ClientToScreen(wxPoint(event.GetX(), event.GetY()));
        const platform::gfx::Rect skin = m_window.GetLogicalRect();
        const wxPoint origin = ClientToScreen(wxPoint(skin.left, skin.top));
        const platform::gfx::Rect r = skin.Offset(origin.x - skin.left, origin.y - skin.top);
        const int m = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
        switch (CSkinCanvasFrame::CursorAt({c.x, c.y}, r, RectOf(GetScreenRect()), m)) {
            case CSkinCanvasFrame::FrameCursor::Diagonal:
                event.SetCursor(diagonal);
                return;
            case CSkinCanvasFrame::FrameCursor::Horizontal:
                event.SetCursor(horizontal);
                return;
            case CSkinCanvasFrame::FrameCursor::Vertical:
                event.SetCursor(vertical);
                return;
            case CSkinCanvasFrame::FrameCursor::None:
                break;
        }
        event.Skip();
    });
}

// Reached from both the release and the loss of focus, so it may run with no drag or capture left;
// the test keeps ReleaseMouse from being called without a capture.
void CSkinCanvasDlg::EndResizeDrag() {
    m_frame.End();
    if (HasCapture()) ReleaseMouse();
}

void CSkinCanvasDlg::UpdateScrollBars() {
    // The outer size is used for the fit because it does not change when a scroll bar appears or
    // goes, as the client size does.
    const wxSize dialog = GetSize();
    m_frame.Refit({dialog.x, dialog.y});
    // A range of 80 makes a bar of 81 units with a thumb of 1, so its positions run from 0 to 80.
    const int vRange = m_frame.VerticalRange();
    const int hRange = m_frame.HorizontalRange();
    // A bar from 0 to the range with a thumb of one; none for a range of 0.
    SetScrollbar(wxVERTICAL, m_frame.VerticalPosition(), vRange > 0 ? 1 : 0,
                 vRange > 0 ? vRange + 1 : 0);
    SetScrollbar(wxHORIZONTAL, m_frame.HorizontalPosition(), hRange > 0 ? 1 : 0,
                 hRange > 0 ? hRange + 1 : 0);
    // The bars take room from the client area the skin window shows in.
    const wxSize client = GetClientSize();
    m_window.SetParentClientSize({client.x, client.y});
}

void CSkinCanvasDlg::OnScroll(wxScrollWinEvent& event) {
    const int code = ScrollCodeOf(event);
    if (code < 0) return;
    constexpr int kStep = 20;
    if (event.GetOrientation() == wxHORIZONTAL) {
        // The position goes in as m_frame's own variable, not a copy, and the bar is then set from
        // that variable, so the frame, the bar and the skin window stay together.
        m_window.ScrollBy(HandleHScroll(code, event.GetPosition(), kStep,
                                        m_frame.HorizontalPosition(), m_frame.HorizontalRange()),
                          0);
        SetScrollPos(wxHORIZONTAL, m_frame.HorizontalPosition());
    } else {
        m_window.ScrollBy(0, HandleVScroll(code, event.GetPosition(), kStep,
                                           m_frame.VerticalPosition(), m_frame.VerticalRange()));
        SetScrollPos(wxVERTICAL, m_frame.VerticalPosition());
    }
    Refresh();
}

// The new size must be set first, since UpdateScrollBars reads the dialog's size to fit the
// ranges.
void CSkinCanvasDlg::Place(const wxRect& rect) {
    SetSize(rect);
    const wxSize client = GetClientSize();
    m_window.SetParentClientSize({client.x, client.y});
    UpdateScrollBars();
}

void CSkinCanvasDlg::SelectSelectionTool() { m_editor.SetTool(&m_selectionTool); }

void CSkinCanvasDlg::SelectCreationTool(std::unique_ptr<CFigure> prototype) {
    // The assignment destroys the former prototype while the creation tool may still point to it,
    // so SetPrototype has to follow at once.
    m_prototype = std::move(prototype);
    m_creationTool.SetPrototype(m_prototype.get());
    m_editor.SetTool(&m_creationTool);
}

// The selection tool is not told of the change here; CSkinPage::ResetSelection calls
// OnSelectionChanged afterwards.
void CSkinCanvasDlg::ResetSelection() {
    m_editor.ClearSelection();
    m_selectionTool.Reset();
    m_editor.Invalidate();
}
