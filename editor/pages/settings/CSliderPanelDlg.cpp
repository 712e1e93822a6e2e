#include "editor/pages/settings/CSliderPanelDlg.h"

#include "core/CViewerBase.h"
#include "core/ViewerRecords.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "resources/ResourceIds.h"

#include <wx/slider.h>
#include <wx/stattext.h>

namespace {

// A range of one value cannot be given to the toolkit's slider: it gets one more value and is
// disabled, so its position stays.
void SetRange(wxSlider& slider, const scenes::FlatSliderRange& range, bool enabled) {
    slider.SetRange(range.min, range.fixed ? range.min + 1 : range.max);
    slider.SetValue(range.position);
    slider.SetTickFreq(range.tick);
    slider.Enable(enabled && !range.fixed);
}

}  // namespace

CSliderPanelDlg::CSliderPanelDlg(wxWindow* parent, const wxRect& rect,
                                 const CPageContext& context, ShownScenePath shownPath)
    : m_context(context),
      m_shownPath(std::move(shownPath)) {
    bvwx::CreatePanel(*this, parent, res::kSliderPanelTemplate);
    SetSize(rect);
    m_pan = &bvwx::Control<wxSlider>(*this, res::kSliderPanelPanSlider);
    m_tilt = &bvwx::Control<wxSlider>(*this, res::kSliderPanelTiltSlider);
    for (wxSlider* slider : {m_pan, m_tilt}) {
        slider->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { OnHScroll(); });
    }
}

void CSliderPanelDlg::Fill(int viewerWidth, int viewerHeight, const scenes::FlatSliderRange& pan,
                           const scenes::FlatSliderRange& tilt, bool enabled) {
    bvwx::Control<wxStaticText>(*this, res::kSliderPanelViewerWidth)
        .SetLabel(wxString::Format("%d", viewerWidth));
    bvwx::Control<wxStaticText>(*this, res::kSliderPanelViewerHeight)
        .SetLabel(wxString::Format("%d", viewerHeight));
    SetRange(*m_pan, pan, enabled);
    SetRange(*m_tilt, tilt, enabled);
    bvwx::Control<wxStaticText>(*this, res::kSliderPanelPanValue)
        .SetLabel(wxString::Format("%d", pan.position));
    bvwx::Control<wxStaticText>(*this, res::kSliderPanelTiltValue)
        .SetLabel(wxString::Format("%d", tilt.position));
}

void CSliderPanelDlg::OnHScroll() {
    const int pan = m_pan->GetValue();
    const int tilt = m_tilt->GetValue();
    bvwx::Control<wxStaticText>(*this, res::kSliderPanelPanValue)
        .SetLabel(wxString::Format("%d", pan));
    bvwx::Control<wxStaticText>(*this, res::kSliderPanelTiltValue)
        .SetLabel(wxString::Format("%d", tilt));
    const std::string path = m_shownPath ? m_shownPath() : std::string();
    const CScene* scene = m_context.Project().FindScene(path);
    if (!scene) {
        return;
    }
    // FIXME: the viewer option comes from the page's combo box 1248 once it exists; until then
    // the scene's stored option.
    const int option = scene->GetViewerOption();
    m_context.Shell().ShowSceneInViewer(path, m_context.SceneViewer(),
                                        [pan, tilt, option](CViewerSceneInfo& info) {
                                            info.initialPan = pan;
                                            info.initialTilt = tilt;
                                            info.viewerOption = option;
                                        });
}

std::string CSliderPanelDlg::PanText() const {
    auto& self = const_cast<CSliderPanelDlg&>(*this);
    return bvwx::Utf8(bvwx::Control<wxStaticText>(self, res::kSliderPanelPanValue).GetLabel());
}

std::string CSliderPanelDlg::TiltText() const {
    auto& self = const_cast<CSliderPanelDlg&>(*this);
    return bvwx::Utf8(bvwx::Control<wxStaticText>(self, res::kSliderPanelTiltValue).GetLabel());
}
