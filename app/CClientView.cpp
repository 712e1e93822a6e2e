#include "app/CClientView.h"

#include "app/CPageHostDlg.h"

#include <wx/settings.h>

CClientView::CClientView(wxWindow* parent, const CPageContext& pages,
                         std::function<shell::FrameExcess()> excess)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
      m_pages(pages),
      m_excess(std::move(excess)) {
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    Bind(wxEVT_SIZE, &CClientView::OnSize, this);
}

CPageHostDlg& CClientView::GetPageHost() {
    if (!m_pageHost) {
        // Made under a hidden view, the pages' controls come to the screen only with their
        // page, not each as it is made and then again hidden with the page.
        const bool shown = IsShown();
        if (shown) Hide();
        m_pageHost = new CPageHostDlg(this, m_pages);
        m_pageHost->LayoutForExcess(m_excess());
        if (shown) Show();
    }
    return *m_pageHost;
}

void CClientView::OnSize(wxSizeEvent& event) {
    if (m_pageHost) m_pageHost->LayoutForExcess(m_excess());
    event.Skip();
}
