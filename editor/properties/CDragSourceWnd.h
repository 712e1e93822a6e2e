#pragma once
// The window of a splitter bar (CDragSourceCtrl): the sizing cursor of its orientation, the
// mouse captured from press to release, and the tracker, two grey lines one pixel either side
// of the drag position, shown inside the parent window while the button is held and gone after
// the release. At the release the bar moves and the owner is called at once with the offset,
// 0 included, so its panes have followed when the call returns.
//
// A child window the toolkit deletes; the bar must outlive it. UI thread only.

#include "editor/properties/CDragSourceCtrl.h"

#include <wx/window.h>

#include <array>
#include <functional>

class CDragSourceWnd : public wxWindow {
public:
    static constexpr unsigned char kTrackerGrey = 200;

    // The window sits on the bar's rectangle in the parent's client coordinates.
    CDragSourceWnd(wxWindow* parent, wxWindowID id, CDragSourceCtrl& bar,
                   std::function<void(int offset)> moved);

    // Puts the window where the bar is, after its owner moved it.
    void FollowBar();
    // The tracker's two lines while a drag runs (null otherwise), for the owner's tests.
    const std::array<wxWindow*, 2>& GetTrackerLines() const { return m_lines; }

private:
    int AxisPosition(const wxMouseEvent& event) const;
    void ShowTracker();
    void HideTracker();
    void Release();

    CDragSourceCtrl& m_bar;
    std::function<void(int)> m_moved;
    std::array<wxWindow*, 2> m_lines{};
};
