/*
 * Runs a panel with two sliders that move a flat scene's view centre and preview it. Fill sets the
 * ranges, positions and labels, and notes in m_heldPan and m_heldTilt which sliders must stay put.
 * Slider events end in OnHScroll, which restores held positions, rewrites the value labels and
 * asks the shell to show the scene from there. PanText and TiltText hand the label texts back.
 */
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

// A range of one value cannot be given to the toolkit's slider: it gets one more value, and the
// held position is put back after every move.
std::optional<int> SetRange(wxSlider& slider, const scenes::FlatSliderRange& range, bool enabled) {
    // The range goes in first, because SetValue expects a value inside the current range. A fixed
    // range at 300 becomes 300 to 301.
    slider.SetRange(range.min, range.fixed ? range.min + 1 : range.max);
    slider.SetValue(range.position);
    slider.SetTickFreq(range.tick);
    slider.Enable(enabled);
    // Empty for a slider that moves freely, which also clears a position held for the scene filled
    // before.
    return range.fixed ? std::optional<int>(range.position) : std::nullopt;
}

}  // namespace

CSliderPanelDlg::CSliderPanelDlg(wxWindow* parent, const wxRect& rect, const CPageContext& context,
                                 ShownScenePath shownPath, ChosenViewerOption viewerOption)
    : m_context(context),
      m_shownPath(std::move(shownPath)),
      m_viewerOption(std::move(viewerOption)) {
    // The panel's window is created here, so this must come before the resizing and the control
    // lookups.
    bvwx::CreatePanel(*this, parent, res::kSliderPanelTemplate);
    SetSize(rect);
    m_pan = &bvwx::Control<wxSlider>(*this, res::kSliderPanelPanSlider);
    m_tilt = &bvwx::Control<wxSlider>(*this, res::kSliderPanelTiltSlider);
    // Every move, and the end of a drag as well, so that the labels and the preview show where
    // the slider stopped.
    for (wxSlider* slider : {m_pan, m_tilt}) {
        slider->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { OnHScroll(); });
        for (const auto& type : {wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED}) {
            slider->Bind(type, [this](wxScrollEvent&) { OnHScroll(); });
        }
    }
}

void CSliderPanelDlg::Fill(int viewerWidth, int viewerHeight, const scenes::FlatSliderRange& pan,
                           const scenes::FlatSliderRange& tilt, bool enabled) {
    bvwx::Control<wxStaticText>(*this, res::kSliderPanelViewerWidth)
        .SetLabel(wxString::Format("%d", viewerWidth));
    bvwx::Control<wxStaticText>(*this, res::kSliderPanelViewerHeight)
        .SetLabel(wxString::Format("%d", viewerHeight));
    // The value labels below take the given positions, not the sliders' own, so a stored position
    // outside the range is shown unchanged until OnHScroll next runs.
    m_heldPan = SetRange(*m_pan, pan, enabled);
    m_heldTilt = SetRange(*m_tilt, tilt, enabled);
    bvwx::Control<wxStaticText>(*this, res::kSliderPanelPanValue)
        .SetLabel(wxString::Format("%d", pan.position));
    bvwx::Control<wxStaticText>(*this, res::kSliderPanelTiltValue)
        .SetLabel(wxString::Format("%d", tilt.position));
}

void CSliderPanelDlg::EnableSliders(bool enabled) {
    m_pan->Enable(enabled);
    m_tilt->Enable(enabled);
}

void CSliderPanelDlg::OnHScroll() {
    // Held positions go back before either slider is read, so the extra value never reaches the
    // labels or the preview: a slider held at 300 and moved to 301 reads 300 again.
    if (m_heldPan) m_pan->SetValue(*m_heldPan);
    if (m_heldTilt) m_tilt->SetValue(*m_heldTilt);
    const int pan = m_pan->GetValue();
    const int tilt = m_tilt->GetValue();
    bvwx::Control<wxStaticText>(*this, res::kSliderPanelPanValue)
        .SetLabel(wxString::Format("%d", pan));
    bvwx::Control<wxStaticText>(*this, res::kSliderPanelTiltValue)
        .SetLabel(wxString::Format("%d", tilt));
    const std::string path = m_shownPath ? m_shownPath() : std::string();
    const CScene* scene = m_context.Project().FindScene(path);
    // With no scene to preview, the labels are already up to date.
    if (!scene) {
        return;
    }
    const int option = m_viewerOption ? m_viewerOption() : scene->GetViewerOption();
    // The positions are captured by copy and go into the viewer's info record only; the scene is
    // const here and keeps its stored view.
    m_context.Shell().ShowSceneInViewer(path, m_context.SceneViewer(),
                                        [pan, tilt, option](CViewerSceneInfo& info) {
                                            info.initialPan = pan;
                                            info.initialTilt = tilt;
                                            info.viewerOption = option;
                                        });
}

std::string CSliderPanelDlg::PanText() const {
    // The control lookup is given a non-const panel; the label is only read.
    auto& self = const_cast<CSliderPanelDlg&>(*this);
    return bvwx::Utf8(bvwx::Control<wxStaticText>(self, res::kSliderPanelPanValue).GetLabel());
}

std::string CSliderPanelDlg::TiltText() const {
    auto& self = const_cast<CSliderPanelDlg&>(*this);
    return bvwx::Utf8(bvwx::Control<wxStaticText>(self, res::kSliderPanelTiltValue).GetLabel());
}
