/*
 * Builds the three fixed panes of the timeline from their dialog templates and hangs the core's
 * scrolled windows into them. For each pane Create must run before Attach, because the pane has to
 * exist as a window before it can be a parent. The ruler and path list panes also record where a
 * placeholder control stood, so that the page can lay their children out there.
 */
#include "editor/pages/path/CPathPanes.h"

#include "editor/framework/CCanvasWnd.h"
#include "editor/pages/path/CTimelineRuler.h"
#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"

#include <wx/dcclient.h>

namespace {

void CreatePane(wxPanel& pane, wxWindow* parent, unsigned templateId, const wxRect& rect) {
    bvwx::CreatePanel(pane, parent, templateId);
    pane.SetSize(rect);
    // The child covers the pane; erasing under it would only flicker.
    pane.SetBackgroundStyle(wxBG_STYLE_PAINT);
    pane.Bind(wxEVT_PAINT, [&pane](wxPaintEvent&) { wxPaintDC dc(&pane); });
    pane.Show();
}

// The placeholder only marks a position, so it is hidden and its rectangle, relative to the pane,
// is kept.
wxRect PlaceOf(wxPanel& pane, int id) {
    wxWindow& place = bvwx::Control(pane, id);
    place.Hide();
    return place.GetRect();
}

}  // namespace

void CFrameGridPane::Create(wxWindow* parent, const wxRect& rect) {
    CreatePane(*this, parent, res::kFrameGridPaneTemplate, rect);
}

void CFrameGridPane::Attach(CCanvasWnd& window) {
    window.Create(static_cast<wxWindow*>(this));
    window.Show();
}

void CTimelineRulerPane::Create(wxWindow* parent, const wxRect& rect) {
    CreatePane(*this, parent, res::kTimelineRulerPaneTemplate, rect);
    m_rulerPlace = PlaceOf(*this, res::kTimelineRulerPanePlace);
}

void CTimelineRulerPane::Attach(CTimelineRuler& ruler) {
    ruler.Create(static_cast<wxWindow*>(this));
    ruler.Show();
}

void CPathListPane::Create(wxWindow* parent, const wxRect& rect) {
    CreatePane(*this, parent, res::kPathListPaneTemplate, rect);
    m_listPlace = PlaceOf(*this, res::kPathListPanePlace);
}

void CPathListPane::Attach(CCanvasWnd& window) {
    window.Create(static_cast<wxWindow*>(this));
    window.Show();
}
