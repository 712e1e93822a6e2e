#include "editor/pages/map/CMapPage.h"

#include "core/CProgramSettings.h"
#include "core/MessageBoxes.h"
#include "editor/common/CToolState.h"
#include "editor/common/FrameExcess.h"
#include "editor/framework/CCanvasDlg.h"
#include "editor/pages/map/CMapToolbox.h"
#include "editor/properties/CPropertyWnd.h"
#include "model/CFigureList.h"
#include "model/COlePicture.h"
#include "model/hotspot/CMapHotspot.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ModalServices.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "resources/ResourceIds.h"

#include <wx/settings.h>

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
    // Without a map picture the canvas shows the face colour of the theme, as the skin canvas.
    m_canvasDlg->GetCanvas().SetBackColor(
        platform::gfx::FromWxColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE)));
    m_canvasDlg->GetCanvas().SetStretchBackground();
    m_canvasDlg->Create(this, m_canvasDesign);
    m_editor.SetTool(&m_selectionTool);
    m_selectionTool.SetCanvasWindow(&m_window);
    m_selectionTool.SetCanvasDlg(m_canvasDlg);
    wxWindow& toolboxMarker = bvwx::Control(*this, res::kMapPageToolboxPlaceholder);
    m_toolboxDesign = toolboxMarker.GetRect();
    toolboxMarker.Hide();
    m_toolbox = new CMapToolbox();
    m_toolbox->Create(this, m_toolboxDesign);
    m_toolbox->Show();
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
    // The rows show and take the figures as the project stores them, never the fitted ones:
    // a 22 x 22 hotspot reads 22 x 22 at every scale, and what is typed is stored as typed.
    m_propertyWnd->GetCore().GetGrid().SetFigureScaling(
        [this] {
            m_rowsUnscaled = m_canvasDlg && !m_canvasDlg->GetCore().FiguresUnscaled();
            if (m_rowsUnscaled) m_canvasDlg->UnscaleFigures();
        },
        [this] {
            if (m_rowsUnscaled && m_canvasDlg) m_canvasDlg->RescaleFigures();
            m_rowsUnscaled = false;
        });
}

void CMapPage::LayoutPage(const wxRect& rect, shell::FrameExcess excess) {
    CEditorPage::LayoutPage(rect, excess);
    if (!m_canvasDlg) return;
    // Fitted figures go back to picture coordinates with the scale of the old size first.
    m_canvasDlg->UnscaleFigures();
    m_canvasDlg->Place(platform::gfx::ToWxRect(shell::StretchRectByFrameExcess(
        platform::gfx::FromWxRect(m_canvasDesign), excess, shell::Axes::Both)));
    m_canvasDlg->Relayout();
    m_toolbox->SetSize(platform::gfx::ToWxRect(shell::StretchRectByFrameExcess(
        platform::gfx::FromWxRect(m_toolboxDesign), excess, shell::Axes::Across)));
    // The window keeps to the right edge and takes the extra height.
    m_propertyWnd->Place(platform::gfx::ToWxRect(shell::OffsetRectByFrameExcess(
        shell::StretchRectByFrameExcess(platform::gfx::FromWxRect(m_propertyWndDesign), excess,
                                        shell::Axes::Down),
        excess, shell::Axes::Across)));
}

void CMapPage::SetMapImage(const std::string& path) {
    m_askedImage = path;
    // Only a file that loads as a picture is the map's picture.
    COlePicture test;
    m_mapImage = !path.empty() && test.LoadFromFile(path) ? path : std::string();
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
    // Any picture path, also one that did not load, or any item would be lost without asking.
    const bool holdsMap = !m_askedImage.empty() || !Context().Project().GetMapItems().IsEmpty();
    if (holdsMap && MessageBoxById(res::kStrReplaceMapCaption, res::kStrReplaceMapText,
                                   kReplaceMapQuestion, this) != platform::ui::kIdYes) {
        return std::nullopt;
    }
    using platform::resources::LoadString;
    platform::ui::FileDialogRequest request;
    request.mode = platform::ui::FileDialogRequest::Mode::Open;
    request.owner = this;
    request.title = LoadString(res::kStrMapPictureTitle);
    request.initialFolder = Context().Settings().GetImageFolder();
    request.filters = {
        {LoadString(res::kStrPictureFilesFilter) + "(.jpg,.bmp,.gif)", "*.jpg;*.bmp;*.gif"}};
    request.previewPath = [](const std::string& selected) { return selected; };
    const auto chosen = Context().Modal().ShowFileDialog(request);
    if (!chosen || chosen->empty()) {
        return std::nullopt;
    }
    const std::string& path = chosen->front();
    // The file is tried before anything is cleared, so a wrong choice costs the map nothing.
    COlePicture test;
    if (!test.LoadFromFile(path)) {
        MessageBoxById(res::kStrBadPictureCaption, res::kStrBadPictureText,
                       platform::ui::kMbIconError, this);
        return std::nullopt;
    }
    ClearMap();
    Context().Settings().SetImageFolder(path);
    SetMapImage(path);
    Refresh();
    return m_mapImage;
}

bool CMapPage::OnRemoveMap() {
    if (MessageBoxById(res::kStrRemoveMapCaption, res::kStrRemoveMapText, kRemoveMapQuestion,
                       this) != platform::ui::kIdOk) {
        return false;
    }
    ClearMap();
    SetMapImage("");
    Refresh();
    return true;
}

void CMapPage::ClearMap() {
    m_mapImage.clear();
    m_askedImage.clear();
    m_editor.ClearSelection();
    m_selectionTool.Reset();
    CFigureList& items = Context().Project().GetMapItems();
    // The properties window may show one of them, with a box open over its rows.
    for (int i = 0; i < items.GetCount(); ++i) m_selectionTool.BeforeRemove(*items.GetAt(i));
    items.RemoveAll();
    m_editor.Invalidate();
}

void CMapPage::SelectSelectionTool() {
    m_tool = shell::MapTool::Selection;
    m_editor.SetTool(&m_selectionTool);
    m_selectionTool.OnSelectionChanged();
}

void CMapPage::SelectCreationTool(shell::MapTool tool, CFigure& prototype) {
    m_tool = tool;
    m_creationTool.SetPrototype(&prototype);
    m_editor.SetTool(&m_creationTool);
}

void CMapPage::OnFigurePlaced() {
    shell::CToolState& tools = Context().Tools();
    tools.ClearMapToolFlags();
    tools.PressMapTool(shell::MapTool::Selection);
    SelectSelectionTool();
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
