#pragma once
// The child window between the toolbar and the status bar. It holds the page host, which it
// makes the first time somebody asks for it: start-up asks as soon as the frame is on the
// screen, so the frame maps without waiting for the pages and the pages are made once, at the
// frame's final size. It lays the page host out for the frame's excess whenever its size
// changes.

#include "editor/common/CPageContext.h"
#include "editor/common/FrameExcess.h"

#include <functional>
#include <wx/window.h>

class CPageHostDlg;

class CClientView : public wxWindow {
public:
    // The page host's pages get the context; excess gives the frame's excess at the moment of
    // the call.
    CClientView(wxWindow* parent, const CPageContext& pages,
                std::function<shell::FrameExcess()> excess);

    // Makes the page host with its pages on the first call. Throws bvwx::MissingResource when a
    // template is missing.
    CPageHostDlg& GetPageHost();

private:
    void OnSize(wxSizeEvent& event);

    CPageContext m_pages;
    std::function<shell::FrameExcess()> m_excess;
    CPageHostDlg* m_pageHost = nullptr;
};
