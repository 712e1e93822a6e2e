#include "app/CClientView.h"

#include "app/CPageHostDlg.h"

#include <wx/settings.h>

CClientView::CClientView(wxWindow* parent, const CPageContext& pages,
                         std::function<shell::FrameExcess()> excess)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
               wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
      m_excess(std::move(excess)) {
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    m_pageHost = new CPageHostDlg(this, pages);
    Bind(wxEVT_SIZE, &CClientView::OnSize, this);
}

void CClientView::OnSize(wxSizeEvent& event) {
    m_pageHost->LayoutForExcess(m_excess());
    event.Skip();
}
