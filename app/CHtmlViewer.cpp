#include "app/CHtmlViewer.h"

#include "app/AppLink.h"

#include <wx/sizer.h>
#include <wx/webview.h>

bool CHtmlViewer::CreateFromControl(int controlId, wxWindow* parent) {
    wxWindow* placeholder = parent->FindWindow(controlId);
    if (!placeholder || !wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) {
        return false;
    }
    const wxRect rect = placeholder->GetRect();
    if (!Create(parent, wxID_ANY, rect.GetPosition(), rect.GetSize())) {
        return false;
    }
    m_browser = wxWebView::New(this, wxID_ANY);
    if (!m_browser) {
        return false;
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_browser, 1, wxEXPAND);
    SetSizer(sizer);
    m_browser->Bind(wxEVT_WEBVIEW_NAVIGATING, &CHtmlViewer::OnNavigating, this);
    Raise();
    Show();
    return true;
}

void CHtmlViewer::Navigate(const std::string& address) {
    if (m_browser) {
        m_browser->LoadURL(wxString::FromUTF8(address));
    }
}

void CHtmlViewer::OnAppLink(const std::string&) {}

bool CHtmlViewer::BeforeNavigate(const std::string& address) {
    const std::optional<std::string> text = shell::AppLinkText(address);
    if (!text) {
        return false;
    }
    OnAppLink(*text);
    return true;
}

void CHtmlViewer::OnNavigating(wxWebViewEvent& event) {
    if (BeforeNavigate(std::string(event.GetURL().utf8_str()))) {
        event.Veto();
    }
}
