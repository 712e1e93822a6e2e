/*
 * Fills a template panel with a preview pane, keeps the pane as large as the client area and
 * swallows the keys that would close the dialog.
 */
#include "editor/common/CImagePreviewPaneWnd.h"

#include "platform/wx/WxResources.h"
#include "resources/ResourceIds.h"

void CImagePreviewPaneWnd::Create(wxWindow* parent) {
    bvwx::CreatePanel(*this, parent, res::kImagePreviewPaneTemplate);
    const wxSize client = GetClientSize();
    m_pane.Create(this, {0, 0, client.x, client.y});
    // Bound only once the pane exists, because OnSize resizes it.
    Bind(wxEVT_SIZE, &CImagePreviewPaneWnd::OnSize, this);
    Bind(wxEVT_CHAR_HOOK, &CImagePreviewPaneWnd::OnCharHook, this);
}

void CImagePreviewPaneWnd::OnSize(wxSizeEvent& event) {
    const wxSize client = GetClientSize();
    m_pane.SetRect({0, 0, client.x, client.y});
    event.Skip();
}

void CImagePreviewPaneWnd::OnCharHook(wxKeyEvent& event) {
    // Handled here, the keys never reach the dialog's default and cancel buttons.
    switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
        case WXK_ESCAPE:
            return;
        default:
            // Skipping lets every other key go on as an ordinary key event.
            event.Skip();
    }
}
