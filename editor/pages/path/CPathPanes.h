#pragma once
// The three fixed panes of the tour-path page that hold what its timeline scrolls: the frame
// grid pane (template 171) and the path list pane (template 293) each hold a canvas window of
// the page's core, the ruler pane (template 292) holds its ruler on control 1227. The panes
// paint nothing themselves and never close on Enter or Escape; scrolling moves their child,
// which the core does. The children's surfaces are made as children of the panes. UI thread
// only.

#include <wx/panel.h>

class CCanvasWnd;
class CTimelineRuler;

class CFrameGridPane : public wxPanel {
public:
    // Creates the pane from its template as a child of the parent over the rectangle.
    void Create(wxWindow* parent, const wxRect& rect);
    // Makes the canvas window's surface inside the pane and shows it.
    void Attach(CCanvasWnd& window);
};

class CTimelineRulerPane : public wxPanel {
public:
    void Create(wxWindow* parent, const wxRect& rect);
    // Where the ruler starts, in the pane's client coordinates (its control 1227).
    wxRect GetRulerPlace() const { return m_rulerPlace; }
    void Attach(CTimelineRuler& ruler);

private:
    wxRect m_rulerPlace;
};

class CPathListPane : public wxPanel {
public:
    void Create(wxWindow* parent, const wxRect& rect);
    // Where the rows' canvas window starts (control 1228).
    wxRect GetListPlace() const { return m_listPlace; }
    void Attach(CCanvasWnd& window);

private:
    wxRect m_listPlace;
};
