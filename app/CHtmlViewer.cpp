#include "app/CHtmlViewer.h"

#include "app/AppLink.h"
#include "app/PreviewScheme.h"
#include "platform/fs/FileSystem.h"

#include <wx/filesys.h>
#include <wx/mstream.h>
#include <wx/sizer.h>
#include <wx/webview.h>

#include <utility>

namespace {

// Serves the preview scheme from one folder at a time. The web view of wx 3.2 reads the
// returned file's stream at once, inside the request, and never deletes the file record: so
// the record reads from bytes the handler keeps until the next request, and what a request
// loses is the small record, never a picture's bytes (a toolkit that deletes the record frees
// nothing of ours).
class CPreviewSchemeHandler final : public wxWebViewHandler {
public:
    CPreviewSchemeHandler() : wxWebViewHandler(shell::kPreviewScheme) {}

    void Serve(std::string folder) { m_folder = std::move(folder); }

    wxFSFile* GetFile(const wxString& uri) override {
        m_bytes.clear();
        const std::optional<std::string> file =
            shell::PreviewFile(std::string(uri.utf8_str()), m_folder);
        if (!file) return nullptr;
        std::optional<platform::fs::Bytes> bytes = platform::fs::ReadFile(*file);
        if (!bytes) return nullptr;
        m_bytes = std::move(*bytes);
        return new wxFSFile(new wxMemoryInputStream(m_bytes.data(), m_bytes.size()), uri,
                            wxString::FromUTF8(shell::PreviewMimeType(*file)), wxString(),
                            wxDateTime());
    }

private:
    std::string m_folder;
    platform::fs::Bytes m_bytes;
};

// The web engine takes a scheme once per process and hands its every request to the view that
// registered it, whatever view asks (wx 3.2 on WebKitGTK). The pane's views come and go with
// each navigation, so the scheme is registered once, on a hidden view of the page's that lives
// as long as the page, and its one handler serves the folder of the view on show. Null when
// that view cannot be made, or once it is gone: the scheme then serves nothing (and no view
// may ask it, as its requests would reach a view that no longer exists).
class CPreviewSchemeHost {
public:
    static CPreviewSchemeHandler* Handler(wxWindow& page) {
        static CPreviewSchemeHost host(page);
        return host.m_alive ? host.m_handler : nullptr;
    }

private:
    explicit CPreviewSchemeHost(wxWindow& page) {
        wxWebView* view = wxWebView::New(wxWebViewBackendDefault);
        if (!view) return;
        auto* handler = new CPreviewSchemeHandler();
        // Before the view is made: the browser's schemes are fixed when it comes up.
        view->RegisterHandler(wxSharedPtr<wxWebViewHandler>(handler));
        // A view that failed to come up still holds the registration: it is kept, never used.
        if (!view->Create(&page, wxID_ANY, wxASCII_STR(wxWebViewDefaultURLStr), wxDefaultPosition,
                          wxSize(1, 1))) {
            return;
        }
        view->Hide();
        view->Bind(wxEVT_DESTROY, [this, view](wxWindowDestroyEvent& event) {
            if (event.GetEventObject() == view) m_alive = false;
            event.Skip();
        });
        m_handler = handler;
        m_alive = true;
    }

    CPreviewSchemeHandler* m_handler = nullptr;
    bool m_alive = false;
};

}  // namespace

bool CHtmlViewer::CreateFromControl(int controlId, wxWindow* parent, std::string previewFolder) {
    wxWindow* placeholder = parent->FindWindow(controlId);
    if (!placeholder || !wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) {
        return false;
    }
    CPreviewSchemeHandler* scheme = CPreviewSchemeHost::Handler(*parent);
    if (!scheme) return false;
    // Pointed at this view's folder before the view exists, so its first request finds it.
    scheme->Serve(std::move(previewFolder));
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
