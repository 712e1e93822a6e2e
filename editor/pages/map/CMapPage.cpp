#include "editor/pages/map/CMapPage.h"

#include "core/CProgramSettings.h"
#include "core/MessageBoxes.h"
#include "editor/framework/CCanvasDlg.h"
#include "editor/properties/CPropertyWnd.h"
#include "model/hotspot/CMapHotspot.h"
#include "platform/gfx/SystemColors.h"
#include "platform/ui/ModalServices.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "resources/ResourceIds.h"

namespace {

namespace ui = platform::ui;

// Both questions default to the answer that keeps the map as it is.
constexpr unsigned kReplaceMapQuestion = ui::kMbYesNo | ui::kMbIconQuestion | ui::kMbDefButton2;
constexpr unsigned kRemoveMapQuestion = ui::kMbOkCancel | ui::kMbIconQuestion | ui::kMbDefButton2;

}  // namespace

CMapPage::CMapPage(const CPageContext& context)
    : CEditorPage(context, res::kMapPageTemplate, res::kMapPageBanner),
      m_surface(context.Project(), &m_window),
      m_editor(context) {
    m_editor.SetDrawing(&context.Project().GetMapItems());
}

void CMapPage::OnPageCreated() {
    wxWindow& marker = bvwx::Control(*this, res::kMapPageCanvasPlaceholder);
    m_canvasDesign = marker.GetRect();
    marker.Hide();
    m_canvasDlg = new CCanvasDlg(Context().Project(), m_editor, m_surface, m_window);
    m_canvasDlg->SetDrawing(&Context().Project().GetMapItems());
    // Without a map picture the canvas shows the page's own face colour.
    m_canvasDlg->GetCanvas().SetBackColor(
        platform::gfx::SystemColor(platform::gfx::SysColor::Face3D));
    m_canvasDlg->GetCanvas().SetStretchBackground();
    m_canvasDlg->Create(this, m_canvasDesign);
    m_editor.SetTool(&m_selectionTool);
    CreatePropertyWnd();
    ShowPicture();
}

CMapPage::~CMapPage() {
    if (m_propertyWnd && CMapHotspot::GetPropertyWnd() == m_propertyWnd)
        CMapHotspot::SetPropertyWnd(nullptr);
}

void CMapPage::CreatePropertyWnd() {
    wxWindow& placeholder = bvwx::Control(*this, res::kMapPagePropertiesPlaceholder);
    m_propertyWndDesign = placeholder.GetRect();
    placeholder.Hide();
    m_propertyWnd = new CPropertyWnd();
    m_propertyWnd->Create(this, m_propertyWndDesign);
    m_propertyWnd->SetGridEditor(&m_editor);
    // The program-wide window of the map figures: the map hotspots and the compass.
    CMapHotspot::SetPropertyWnd(m_propertyWnd);
    m_surface.SetPropertyWnd(m_propertyWnd);
    m_selectionTool.SetPropertyWnd(&m_propertyWnd->GetCore());
}

void CMapPage::LayoutPage(const wxRect& rect, shell::FrameExcess excess) {
    CEditorPage::LayoutPage(rect, excess);
    if (!m_canvasDlg) return;
    // Fitted figures go back to picture coordinates with the scale of the old size first.
    m_canvasDlg->UnscaleFigures();
    m_canvasDlg->Place(platform::gfx::ToWxRect(shell::StretchRectByFrameExcess(
        platform::gfx::FromWxRect(m_canvasDesign), excess, shell::Axes::Both)));
    m_canvasDlg->Relayout();
    // The window keeps to the right edge and takes the extra height.
    m_propertyWnd->Place(platform::gfx::ToWxRect(shell::OffsetRectByFrameExcess(
        shell::StretchRectByFrameExcess(platform::gfx::FromWxRect(m_propertyWndDesign), excess,
                                        shell::Axes::Down),
        excess, shell::Axes::Across)));
}

void CMapPage::SetMapImage(const std::string& path) {
    m_mapImage = path;
    ShowPicture();
}

void CMapPage::ReleaseFigures() {
    m_editor.ClearSelection();
    m_selectionTool.Reset();
}

void CMapPage::ShowPicture() {
    if (!m_canvasDlg) return;
    m_editor.ClearSelection();
    m_selectionTool.Reset();
    m_canvasDlg->SetPicture(m_mapImage);
    m_canvasDlg->Relayout();
    m_selectionTool.OnSelectionChanged();
}

void CMapPage::OnFitToWindow() {
    if (m_fitToWindow) return;
    m_fitToWindow = true;
    if (!m_canvasDlg) return;
    m_canvasDlg->FitToWindow();
    // The rows show the rescaled figures.
    m_selectionTool.OnSelectionChanged();
}

void CMapPage::OnActualSize() {
    if (!m_fitToWindow) return;
    m_fitToWindow = false;
    if (!m_canvasDlg) return;
    m_canvasDlg->ActualSize();
    m_selectionTool.OnSelectionChanged();
}

void CMapPage::UnscaleFigures() {
    if (m_canvasDlg) m_canvasDlg->UnscaleFigures();
}

void CMapPage::RescaleFigures() {
    if (m_canvasDlg) m_canvasDlg->RescaleFigures();
}

std::optional<std::string> CMapPage::OnOpenMapImage() {
    if (HasMapImage() && MessageBoxById(res::kStrReplaceMapCaption, res::kStrReplaceMapText,
                                        kReplaceMapQuestion, this) == platform::ui::kIdNo) {
        return std::nullopt;
    }
    platform::ui::FileDialogRequest request;
    request.mode = platform::ui::FileDialogRequest::Mode::Open;
    request.owner = this;
    request.initialFolder = Context().Settings().GetImageFolder();
    request.filters = {{"Pictures (*.jpg;*.bmp;*.gif)", "*.jpg;*.bmp;*.gif"}};
    const auto chosen = Context().Modal().ShowFileDialog(request);
    if (!chosen || chosen->empty()) {
        return std::nullopt;
    }
    m_editor.ClearSelection();
    m_selectionTool.Reset();
    Context().Project().GetMapItems().RemoveAll();
    Context().Settings().SetImageFolder(chosen->front());
    SetMapImage(chosen->front());
    Refresh();
    return m_mapImage;
}

bool CMapPage::OnRemoveMap() {
    if (MessageBoxById(res::kStrRemoveMapCaption, res::kStrRemoveMapText, kRemoveMapQuestion,
                       this) != platform::ui::kIdOk) {
        return false;
    }
    m_editor.ClearSelection();
    m_selectionTool.Reset();
    Context().Project().GetMapItems().RemoveAll();
    SetMapImage("");
    Refresh();
    return true;
}

void CMapPage::SelectTool(shell::MapTool tool) {
    switch (tool) {
        case shell::MapTool::Selection:
            SelectSelectionTool();
            return;
        case shell::MapTool::ImageHotspot:
            SelectImageHotspotTool();
            return;
        case shell::MapTool::UrlHotspot:
            SelectUrlHotspotTool();
            return;
        case shell::MapTool::SoundHotspot:
            SelectSoundHotspotTool();
            return;
        case shell::MapTool::TourHotspot:
            SelectTourHotspotTool();
            return;
        case shell::MapTool::Compass:
            SelectCompassTool();
            return;
    }
}
