#pragma once
// The program's browser pane on wxWebView. Navigation to an address that begins with "app:"
// (in any case) is cancelled and its text handed to OnAppLink; everything else navigates. The
// pane serves the preview scheme (app/PreviewScheme.h) from the folder it is made for, and
// nothing else of the disk: file pages keep being refused other local files.

#include <wx/panel.h>

#include <string>

class wxWebView;
class wxWebViewEvent;

class CHtmlViewer : public wxPanel {
public:
    CHtmlViewer() = default;

    // Creates the viewer over the rectangle of the parent's control with the id, visible, the
    // preview scheme serving the files below previewFolder (an absolute Windows-form path;
    // empty serves nothing) from then on. The scheme is registered with the first viewer made,
    // on a hidden view of that parent which must live as long as viewers are made (the HTML
    // page does). False when the control is missing or a browser cannot be created.
    bool CreateFromControl(int controlId, wxWindow* parent, std::string previewFolder);
    void Navigate(const std::string& address);

    // The text of an "app:" link without its first four characters. Does nothing here; the
    // program uses CHtmlViewer itself, so such links end here.
    virtual void OnAppLink(const std::string& text);

    // What the before-navigate rule decided for an address: true when it was cancelled.
    bool BeforeNavigate(const std::string& address);

    // The browser, for tests that watch its loads; null before CreateFromControl succeeds.
    wxWebView* GetBrowser() const { return m_browser; }

private:
    void OnNavigating(wxWebViewEvent& event);

    wxWebView* m_browser = nullptr;
};
