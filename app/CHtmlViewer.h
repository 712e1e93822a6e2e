#pragma once
// The program's browser pane on wxWebView. Navigation to an address that begins with "app:"
// (in any case) is cancelled and its text handed to OnAppLink; everything else navigates.

#include <wx/panel.h>

#include <string>

class wxWebView;
class wxWebViewEvent;

class CHtmlViewer : public wxPanel {
public:
    CHtmlViewer() = default;

    // Creates the viewer over the rectangle of the parent's control with the id, visible. False
    // when the control is missing or the browser cannot be created.
    bool CreateFromControl(int controlId, wxWindow* parent);
    void Navigate(const std::string& address);

    // The text of an "app:" link without its first four characters. Does nothing here; the
    // program uses CHtmlViewer itself, so such links end here.
    virtual void OnAppLink(const std::string& text);

    // What the before-navigate rule decided for an address: true when it was cancelled.
    bool BeforeNavigate(const std::string& address);

private:
    void OnNavigating(wxWebViewEvent& event);

    wxWebView* m_browser = nullptr;
};
