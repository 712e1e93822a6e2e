/*
 * Shows a picture beside its JPEG recompression and lets a slider choose the quality. The
 * constructor builds both panes, reserves a temporary file and calls Convert, which the slider
 * handler calls again for each new value. Every conversion writes to that same temporary path and
 * reloads the compressed pane from it. The publish settings are written on OK alone, so previewing
 * leaves them untouched.
 */
#include "editor/pages/publish/CCompressionPreviewDlg.h"

#include "core/FileHelpers.h"
#include "editor/common/CImagePreviewPaneWnd.h"
#include "editor/pages/publish/PublishDialogRules.h"
#include "platform/wx/WxResources.h"
#include "project/CPublishSettings.h"
#include "resources/ResourceIds.h"
#include "viewer/ImageConversion.h"

#include <wx/slider.h>
#include <wx/stattext.h>

namespace {

// Puts a preview pane where the template has a placeholder control. Hiding the placeholder keeps
// its rectangle readable, and the pane becomes a child of the dialog, so the returned pointer is
// borrowed from the window tree.
CImagePreviewPaneWnd* MakePane(wxWindow& dialog, int placeId) {
    wxWindow& place = bvwx::Control(dialog, placeId);
    place.Hide();
    auto* pane = new CImagePreviewPaneWnd();
    pane->Create(&dialog);
    pane->SetSize(place.GetRect());
    pane->Show();
    return pane;
}

}  // namespace

CCompressionPreviewDlg::CCompressionPreviewDlg(wxWindow* parent, CPublishSettings& settings,
                                               std::string sourcePath)
    : m_settings(settings),
      m_sourcePath(std::move(sourcePath)) {
    bvwx::CreateDialog(*this, parent, res::kCompressionPreviewTemplate);
    m_slider = &bvwx::Control<wxSlider>(*this, res::kCompressionSlider);
    m_label = &bvwx::Control<wxStaticText>(*this, res::kCompressionLabel);
    m_sourcePane = MakePane(*this, res::kCompressionSourcePlace);
    m_compressedPane = MakePane(*this, res::kCompressionResultPlace);
    const auto follow = [this](int x, int y) { SetViewOffset(x, y); };
    m_sourcePane->SetOffsetCallback(follow);
    m_compressedPane->SetOffsetCallback(follow);

    const int quality = m_settings.compressRate;
    m_slider->SetRange(publishui::kQualityMin, publishui::kQualityMax);
    m_slider->SetTickFreq(publishui::kQualityTick);
    m_slider->SetValue(publishui::QualitySliderPosition(quality));
    m_sourcePane->LoadImage(m_sourcePath);
    // Convert writes to this path, so it must be set before the first call below.
    m_temporaryPath = MakeHeldTempFile();
    // The stored rate itself, even where the slider cannot stand (0): what it shows is what
    // the last publish used.
    Convert(quality);

    m_slider->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { OnSlider(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

void CCompressionPreviewDlg::SetViewOffset(int x, int y) {
    m_compressedPane->SetOffset(x, y);
    m_sourcePane->SetOffset(x, y);
}

void CCompressionPreviewDlg::ShowQuality(int quality) {
    m_label->SetLabel(wxString::FromUTF8(publishui::QualityLabel(quality)));
}

void CCompressionPreviewDlg::Convert(int quality) {
    // A source that does not load writes nothing: the pane then loads the empty file and
    // draws nothing.
    ConvertImageFile(m_sourcePath, m_temporaryPath, quality);
    m_convertedQuality = quality;
    m_compressedPane->LoadImage(m_temporaryPath);
    ShowQuality(quality);
}

void CCompressionPreviewDlg::OnSlider() { Convert(m_slider->GetValue()); }

void CCompressionPreviewDlg::OnOk() {
    // The slider's position is stored, not the last converted quality. A stored 0 is previewed as
    // 0, but OK then replaces it with the position the slider stands at, which is 1 or more.
    m_settings.compressRate = m_slider->GetValue();
    EndModal(wxID_OK);
}
