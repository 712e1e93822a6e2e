#pragma once
// The window of an image preview pane: a child panel made from template 213 whose whole client
// area is the pane's surface (CImagePreviewPane holds the rules: the picture, its offset, the
// drag). The owner places the panel, loads the picture and sets the offset through it, and hears
// of each offset a drag gives through the pane's callback. Enter and Escape pressed in the pane
// do nothing: they neither close nor confirm the dialog the pane lies in.
//
// The surface comes from the installed surface services (the program installs the wx ones);
// without them the panel stays blank. UI thread only.

#include "viewer/CImagePreviewPane.h"

#include <wx/panel.h>

#include <string_view>
#include <utility>

class CImagePreviewPaneWnd : public wxPanel {
public:
    CImagePreviewPaneWnd() = default;

    // Creates the panel from template 213 as a child of the parent, with the pane's surface
    // covering it. Throws bvwx::MissingResource when the template is missing.
    void Create(wxWindow* parent);

    void LoadImage(std::string_view path) { m_pane.LoadImage(path); }
    void SetOffset(int x, int y) { m_pane.SetOffset(x, y); }
    void SetOffsetCallback(CImagePreviewPane::OffsetCallback callback) {
        m_pane.SetOffsetCallback(std::move(callback));
    }
    CImagePreviewPane& GetPane() { return m_pane; }

private:
    void OnSize(wxSizeEvent& event);
    void OnCharHook(wxKeyEvent& event);

    CImagePreviewPane m_pane;
};
