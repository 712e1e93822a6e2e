#pragma once
// The slider panel (template 167) of the scene settings page, shown for a flat scene: slider
// 1118 moves the view centre across the picture, slider 1119 up and down. Labels 1116 and 1117
// always hold the two positions, which the page reads back when it stores the scene; while a
// slider moves the scene viewer shows the page's scene from the sliders' position and the
// viewer option the page's combo box chooses. A picture side no longer than the viewer's gives
// a slider that holds its position. The panel itself changes nothing in the project.

#include "editor/common/CPageContext.h"
#include "editor/pages/settings/FlatSliders.h"

#include <wx/panel.h>

#include <functional>
#include <optional>
#include <string>

class wxSlider;

class CSliderPanelDlg : public wxPanel {
public:
    // The path of the scene the page shows, asked at every move.
    using ShownScenePath = std::function<std::string()>;
    // The viewer option the page's combo box chooses, asked at every move.
    using ChosenViewerOption = std::function<int()>;

    // Creates the panel from its template over the rectangle of the parent. Throws
    // bvwx::MissingResource when the template or one of its controls is missing.
    CSliderPanelDlg(wxWindow* parent, const wxRect& rect, const CPageContext& context,
                    ShownScenePath shownPath, ChosenViewerOption viewerOption);

    // Fills the panel for a flat scene: viewer size labels, both sliders' ranges and positions
    // and the two value labels; the sliders are enabled as given.
    void Fill(int viewerWidth, int viewerHeight, const scenes::FlatSliderRange& pan,
              const scenes::FlatSliderRange& tilt, bool enabled);
    void EnableSliders(bool enabled);
    // A slider moved (or the page asks for a refresh): a slider whose range is one value goes
    // back to it; both labels, then the viewer's preview of the page's scene.
    void OnHScroll();

    // The two labels as the page reads them.
    std::string PanText() const;
    std::string TiltText() const;
    // The sliders, for tests that drag them.
    wxSlider& PanSlider() const { return *m_pan; }
    wxSlider& TiltSlider() const { return *m_tilt; }

private:
    CPageContext m_context;
    ShownScenePath m_shownPath;
    ChosenViewerOption m_viewerOption;
    wxSlider* m_pan = nullptr;
    wxSlider* m_tilt = nullptr;
    // The position a slider of a one-value range holds.
    std::optional<int> m_heldPan;
    std::optional<int> m_heldTilt;
};
