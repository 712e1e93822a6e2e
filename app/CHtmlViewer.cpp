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

// Serves the preview scheme from one folder. The web view of wx 3.2 reads the returned file's
// stream at once, inside the request, and never deletes the file record: so the record reads
// from bytes the handler keeps until the next request, and what a request loses is the small
// record, never a picture's bytes (and a toolkit that deletes the record frees nothing of ours).
class CPreviewSchemeHandler final : public wxWebViewHandler {
public:
    explicit CPreviewSchemeHandler(std::string folder)
        : wxWebViewHandler(shell::kPreviewScheme),
          m_folder(std::move(folder)) {}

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

}  // namespace

bool CHtmlViewer::CreateFromControl(int controlId, wxWindow* parent, std::string previewFolder) {
    wxWindow* placeholder = parent->FindWindow(controlId);
    if (!placeholder || !wxWebView::IsBackendAvailable(wxWebViewBackendDefault)) {
        return false;
    }
    const wxRect rect = placeholder->GetRect();
    if (!Create(parent, wxID_ANY, rect.GetPosition(), rect.GetSize())) {
        return false;
    }
    m_browser = wxWebView::New(wxWebViewBackendDefault);
    if (!m_browser) {
        return false;
    }
    // Before the view is made: the browser's schemes are fixed when it comes up.
    m_browser->RegisterHandler(
        wxSharedPtr<wxWebViewHandler>(new CPreviewSchemeHandler(std::move(previewFolder))));
    if (!m_browser->Create(this, wxID_ANY)) {
        delete m_browser;
        m_browser = nullptr;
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
