/*
 * Turns mouse events on the bar's window into the press, drag and release calls of CDragSourceCtrl
 * and shows the drag position with two thin sibling windows. The bar's window itself stays where
 * it is until Release moves the bar, follows it and reports the offset to the callback.
 */
#include "editor/properties/CDragSourceWnd.h"

#include "platform/wx/WxGeometry.h"

CDragSourceWnd::CDragSourceWnd(wxWindow* parent, wxWindowID id, CDragSourceCtrl& bar,
                               std::function<void(int offset)> moved)
    : wxWindow(parent, id),
      m_bar(bar),
      m_moved(std::move(moved)) {
    FollowBar();
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
        if (!HasCapture()) CaptureMouse();
        m_bar.OnPress();
        ShowTracker();
    });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
        if (!m_bar.IsDragging()) return;
        m_bar.OnDrag(AxisPosition(event));
        ShowTracker();
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { Release(); });
    // Losing the capture ends the drag as a button release does, so the bar still moves to the
    // last tracker position.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { Release(); });
}

void CDragSourceWnd::FollowBar() {
    SetSize(platform::gfx::ToWxRect(m_bar.GetRect()));
    SetCursor(wxCursor(m_bar.GetOrientation() == CDragSourceCtrl::Orientation::Vertical
                           ? wxCURSOR_SIZEWE
                           : wxCURSOR_SIZENS));
}

int CDragSourceWnd::AxisPosition(const wxMouseEvent& event) const {
    // The event counts from this window's corner, the limits from the parent's: a window at x 200
    // with the pointer at 3 gives 203.
    const wxPoint inParent = GetPosition() + event.GetPosition();
    return m_bar.GetOrientation() == CDragSourceCtrl::Orientation::Vertical ? inParent.x
                                                                            : inParent.y;
}

void CDragSourceWnd::ShowTracker() {
    // Two one-pixel children of the parent on top of everything in it: the parent's own
    // drawing is never touched, and nothing is drawn on the screen outside it.
    const platform::gfx::Rect bar = m_bar.GetRect();
    const bool vertical = m_bar.GetOrientation() == CDragSourceCtrl::Orientation::Vertical;
    const int tracker = m_bar.GetTracker();
    for (int i = 0; i < 2; ++i) {
        // A tracker at 100 puts the lines at 99 and 101, leaving the position itself uncovered.
        const int at = tracker + (i == 0 ? -1 : 1);
        if (!m_lines[i]) {
            m_lines[i] = new wxWindow(GetParent(), wxID_ANY);
            m_lines[i]->SetBackgroundColour(wxColour(kTrackerGrey, kTrackerGrey, kTrackerGrey));
        }
        if (vertical)
            m_lines[i]->SetSize(at, bar.top, 1, bar.Height());
        else
            m_lines[i]->SetSize(bar.left, at, bar.Width(), 1);
        m_lines[i]->Raise();
        m_lines[i]->Show();
    }
}

void CDragSourceWnd::HideTracker() {
    for (wxWindow*& line : m_lines) {
        if (line) line->Destroy();
        // The null makes the next drag create new lines instead of using destroyed windows.
        line = nullptr;
    }
}

void CDragSourceWnd::Release() {
    if (HasCapture()) ReleaseMouse();
    // Both events may arrive for one drag; the second finds it ended and reports nothing.
    if (!m_bar.IsDragging()) return;
    HideTracker();
    const int offset = m_bar.OnRelease();
    FollowBar();
    if (m_moved) m_moved(offset);
}
