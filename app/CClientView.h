#pragma once
// The child window between the toolbar and the status bar. It holds the page host, which it
// creates with itself (so the pages exist before the first paint or any command), and lays it
// out for the frame's excess whenever its size changes.

#include "editor/common/FrameExcess.h"

#include <functional>
#include <wx/window.h>

class CPageContext;
class CPageHostDlg;

class CClientView : public wxWindow {
public:
    // The page host's pages get the context; excess gives the frame's excess at the moment of
    // the call. Throws bvwx::MissingResource when a template is missing.
    CClientView(wxWindow* parent, const CPageContext& pages,
                std::function<shell::FrameExcess()> excess);

    CPageHostDlg& GetPageHost() { return *m_pageHost; }

private:
    void OnSize(wxSizeEvent& event);

    std::function<shell::FrameExcess()> m_excess;
    CPageHostDlg* m_pageHost = nullptr;
};
