/*
 * Builds the page's windows over the template's placeholders and keeps one figure list in step
 * across the canvas, the editor and both tools. OnPageCreated records the design rectangles that
 * LayoutPage later stretches or shifts. A scene comes in through LoadScene and goes out through
 * LeaveScene, or through ForgetScene when it is about to be destroyed. Path, view mode and tool
 * are plain members that work before any window exists, which is why the window pointers are
 * tested before use.
 */
#include "editor/pages/hotspots/CHotspotPage.h"

#include "editor/common/CBannerStatic.h"
#include "editor/common/CToolState.h"
#include "editor/common/FrameExcess.h"
#include "editor/framework/CCanvasDlg.h"
#include "editor/pages/hotspots/CLinkMap.h"
#include "editor/pages/hotspots/HotspotCommands.h"
#include "editor/properties/CPropertyWnd.h"
#include "model/tourpath/CPointMarker.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CScene.h"

#include <wx/toolbar.h>

#include <optional>
#include <set>

namespace {

namespace gfx = platform::gfx;

}  // namespace

CHotspotPage::CHotspotPage(const CPageContext& context)
    : CEditorPage(context, res::kHotspotPageTemplate, res::kHotspotPageBanner),
      m_listPanel(context.Project(), *this, CSortedListPanel::OwnerMode::Hotspot),
      m_surface(context.Project(), &m_window),
      m_editor(context) {
    // Start on the page's own empty list: CHotspotCreationTool refuses a press on a list that is
    // not a scene's, so nothing can be placed before LoadScene.
    m_editor.SetDrawing(&m_noScene);
    m_creationTool.SetDrawing(&m_noScene);
    m_editor.SetTool(&m_selectionTool);
}

CHotspotPage::~CHotspotPage() {
    // The registration is shared by the whole program, so it is cleared only while it still names
    // this page's window; one registered later by somebody else stays.
    if (m_propertyWnd && CSceneHotspot::GetPropertyWnd() == m_propertyWnd)
        CSceneHotspot::SetPropertyWnd(nullptr);
}

void CHotspotPage::OnPageCreated() {
    m_linkMapHeading = &CBannerStatic::Subclass(*this, res::kHotspotLinkMapHeading);
    m_linkMapHeadingDesign = m_linkMapHeading->GetRect();
    m_listPanel.CreateOver(*this, res::kHotspotListPlaceholder);
    CreateCanvas();
    CreateLinkMap();
    // Has to follow CreateLinkMap, as m_linkMap is null until then and the tool would never
    // repaint the map.
    m_selectionTool.SetLinkMap(m_linkMap);
    CreatePropertyWnd();
    // Without the toolbar the page has no tips and shows no first properties.
    if (!CreateToolBar()) return;
    m_surface.FillProperties();
}

void CHotspotPage::CreateCanvas() {
    wxWindow& marker = bvwx::Control(*this, res::kHotspotPageCanvasPlaceholder);
    m_canvasDesign = marker.GetRect();
    marker.Hide();
    m_canvasDlg = new CCanvasDlg(Context().Project(), m_editor, m_surface, m_window);
    // The editor may already hold a scene's list, because ShowDrawing gives it the list directly
    // while there is no dialog.
    m_canvasDlg->SetDrawing(m_editor.GetDrawing());
    m_canvasDlg->GetCanvas().SetStretchBackground();
    // Only a scene's hotspot list is scaled with the picture.
    m_canvasDlg->GetCore().SetSceneHotspotMode();
    m_canvasDlg->GetCanvas().SetBackColor(0xFFFFFF);
    m_canvasDlg->Create(this, m_canvasDesign);
    m_canvasDlg->Show();
    if (!m_fitToWindow) m_canvasDlg->GetCore().LayoutActualSize();
    // Applies a tool chosen before the page was created. The casts give both branches the common
    // type that the conditional needs.
    m_editor.SetTool(m_tool == shell::HotspotTool::Selection
                         ? static_cast<CEventSink*>(&m_selectionTool)
                         : static_cast<CEventSink*>(&m_creationTool));
    m_selectionTool.SetCanvasWindow(&m_window);
    m_selectionTool.SetCanvasDlg(m_canvasDlg);
}

void CHotspotPage::CreatePropertyWnd() {
    wxWindow& placeholder = bvwx::Control(*this, res::kHotspotPagePropertiesPlaceholder);
    m_propertyWndDesign = placeholder.GetRect();
    placeholder.Hide();
    m_propertyWnd = new CPropertyWnd();
    m_propertyWnd->Create(this, m_propertyWndDesign);
    m_propertyWnd->SetGridEditor(&m_editor);
    // The program-wide window of every scene hotspot.
    CSceneHotspot::SetPropertyWnd(m_propertyWnd);
    m_surface.SetPropertyWnd(m_propertyWnd);
    m_selectionTool.SetPropertyWnd(&m_propertyWnd->GetCore());
}

bool CHotspotPage::CreateToolBar() {
    wxWindow& marker = bvwx::Control(*this, res::kHotspotPageToolbarPlaceholder);
    m_toolBarDesign = marker.GetRect();
    marker.Hide();
    std::vector<bvwx::ToolbarEntry> entries;
    try {
        entries = bvwx::LoadToolbarEntries(res::kHotspotToolbarTemplate);
    } catch (const bvwx::MissingResource&) {
        // The marker is hidden by now and m_toolBar stays null, which LayoutPage allows for.
        return false;
    }
    m_toolBar =
        new wxToolBar(this, wxID_ANY, m_toolBarDesign.GetPosition(), m_toolBarDesign.GetSize(),
                      wxTB_FLAT | wxTB_HORIZONTAL | wxTB_NODIVIDER);
    m_toolBar->SetToolBitmapSize(wxSize(kToolImageSize, kToolImageSize));
    const std::optional<wxBitmap> normal = bvwx::Bitmap(res::kHotspotToolbarBitmap);
    const std::optional<wxBitmap> disabled = bvwx::Bitmap(res::kHotspotToolbarDisabledBitmap);
    // Every button but the separator at position 2 is a check button.
    int image = 0;
    for (const bvwx::ToolbarEntry& entry : entries) {
        // No value marks a separator, while a value of 0 is a button without a tip.
        const std::optional<unsigned> tipId = hotspotcmd::TipStringId(entry.id);
        if (!tipId) {
            m_toolBar->AddSeparator();
            continue;
        }
        const wxString tip = *tipId ? bvwx::String(*tipId) : wxString();
        m_toolBar->AddTool(
            bvwx::ToWxId(entry.id), wxString(), bvwx::StripImage(normal, image, kToolImageSize),
            bvwx::StripImage(disabled, image, kToolImageSize), wxITEM_CHECK, tip, tip);
        // Counts buttons, not entries, since the separator has no picture in the strip: the entry
        // at position 3, just after the separator, takes image 2.
        ++image;
    }
    m_toolBar->Realize();
    m_toolBar->SetSize(m_toolBarDesign);
    m_toolBar->Show();
    m_toolBar->Enable();
    return true;
}

void CHotspotPage::CreateLinkMap() {
    wxWindow& marker = bvwx::Control(*this, res::kHotspotPageLinkMapPlaceholder);
    m_linkMapDesign = marker.GetRect();
    marker.Hide();
    m_linkMap = new CLinkMapDlg(Context());
    // A double click on a node chooses its scene in the list panel.
    m_linkMap->GetTool().SetSelectScene([this](const std::string& path) { SelectScene(path); });
    // A jump's line is red while the jump is selected on this page's canvas.
    m_linkMap->GetCanvas().SetHotspotSelected(
        [this](const CFigure& hotspot) { return m_editor.IsSelected(hotspot); });
    m_linkMap->Create(this, m_linkMapDesign);
    m_linkMap->Show();
}

// The tools hold their own pointer to the list and must change with the canvas, or they would go
// on working on the previous scene's hotspots.
void CHotspotPage::ShowDrawing(CFigureList* drawing) {
    if (m_canvasDlg) {
        m_canvasDlg->SetDrawing(drawing);
    } else {
        m_editor.SetDrawing(drawing);
    }
    m_creationTool.SetDrawing(drawing);
    m_selectionTool.SetDrawing(drawing);
}

bool CHotspotPage::ShowsScene() const {
    // The path alone proves nothing, as LoadScene stores it before it looks for the scene.
    return !m_shownPath.empty() && Context().Project().HasScene(m_shownPath);
}

// Does not unscale the scene shown before, so LeaveScene has to run first. Loading the path
// already shown skips the change of drawing and picture but still lays out the canvas and clears
// the selection.
void CHotspotPage::LoadScene(const std::string& path) {
    CProject& project = Context().Project();
    if (m_canvasDlg) m_canvasDlg->Freeze();
    if (path != m_shownPath) {
        m_shownPath = path;
        if (m_canvasDlg) m_canvasDlg->GetCore().SetImagePath(path);
        CScene* scene = project.FindScene(path);
        if (!scene) {
            // wxWidgets counts Freeze calls, so this early exit needs its own Thaw; without it the
            // canvas would stop repainting.
            if (m_canvasDlg) m_canvasDlg->Thaw();
            return;
        }
        ShowDrawing(&scene->GetHotspots());
        m_editor.ClearSelection();
        if (m_canvasDlg) m_canvasDlg->SetPicture(path);
    }
    ShowSceneOnLinkMap(path);
    if (m_canvasDlg) m_canvasDlg->Relayout();
    // Comes after Relayout so that the properties window is refilled from figures at their final
    // scale.
    m_selectionTool.ClearSelection();
    m_selectionTool.OnSelectionChanged();
    if (m_canvasDlg) {
        m_canvasDlg->Refresh();
        m_canvasDlg->Thaw();
    }
    m_editor.Invalidate();
}

void CHotspotPage::LeaveScene() {
    if (ShowsScene()) UnscaleFigures();
}

void CHotspotPage::ForgetScene(const CScene& scene) {
    // Drawing and path are tested apart because they can differ: after LoadScene with a path no
    // scene has, m_shownPath is the new path while the canvas still draws the old scene's
    // hotspots.
    const bool drawn = m_editor.GetDrawing() == &scene.GetHotspots();
    if (!drawn && scene.GetImagePath() != m_shownPath) return;
    m_shownPath.clear();
    m_editor.ClearSelection();
    m_selectionTool.Reset();
    ShowDrawing(&m_noScene);
    if (m_canvasDlg) m_canvasDlg->SetPicture("");
    // The properties window may show one of the scene's hotspots.
    m_selectionTool.OnSelectionChanged();
    m_editor.Invalidate();
}

void CHotspotPage::OnFitToWindow() {
    if (m_fitToWindow) return;
    // Set before the canvas test, so that a mode chosen without windows is kept and CreateCanvas
    // starts in it.
    m_fitToWindow = true;
    if (!m_canvasDlg) return;
    m_canvasDlg->FitToWindow();
    // The rows show the rescaled figures.
    m_selectionTool.OnSelectionChanged();
}

void CHotspotPage::OnActualSize() {
    if (!m_fitToWindow) return;
    m_fitToWindow = false;
    if (!m_canvasDlg) return;
    m_canvasDlg->ActualSize();
    m_selectionTool.OnSelectionChanged();
}

void CHotspotPage::UnscaleFigures() {
    if (m_canvasDlg && ShowsScene()) m_canvasDlg->UnscaleFigures();
}

void CHotspotPage::RescaleFigures() {
    if (m_canvasDlg && ShowsScene()) m_canvasDlg->RescaleFigures();
}

// Also the end of each placement: CHotspotCreationTool::OnPlaced calls it through the callback
// given in the header.
void CHotspotPage::SelectSelectionTool() {
    m_tool = shell::HotspotTool::Selection;
    m_editor.SetTool(&m_selectionTool);
    m_selectionTool.OnSelectionChanged();
}

void CHotspotPage::SelectCreationTool(shell::HotspotTool tool, CFigure& prototype) {
    m_tool = tool;
    // The tool borrows the prototype, a member of this page, and gets it before it becomes current
    // so that it cannot place the previous kind.
    m_creationTool.SetPrototype(&prototype);
    m_editor.SetTool(&m_creationTool);
}

void CHotspotPage::SelectTool(shell::HotspotTool tool) {
    switch (tool) {
        case shell::HotspotTool::Selection:
            SelectSelectionTool();
            return;
        case shell::HotspotTool::ImageHotspot:
            SelectImageHotspotTool();
            return;
        case shell::HotspotTool::UrlHotspot:
            SelectUrlHotspotTool();
            return;
        case shell::HotspotTool::SoundHotspot:
            SelectSoundHotspotTool();
            return;
        case shell::HotspotTool::TourHotspot:
            SelectTourHotspotTool();
            return;
    }
}

void CHotspotPage::LayoutPage(const wxRect& rect, shell::FrameExcess excess) {
    CEditorPage::LayoutPage(rect, excess);
    m_listPanel.Layout(excess);
    LayoutLinkMap(excess);
    // OnPageCreated makes the properties window right after the canvas and link map, so this test
    // stands for m_propertyWnd too. The toolbar can fail on its own and is tested separately.
    if (!m_canvasDlg) return;
    const auto design = [](const wxRect& r) { return gfx::FromWxRect(r); };
    // Fitted hotspots go back to image pixels with the scale of the old size first.
    UnscaleFigures();
    // Each rectangle is worked out from its design rectangle and the total excess, not from the
    // current position, so repeated resizes do not add up.
    m_canvasDlg->Place(gfx::ToWxRect(
        shell::StretchRectByFrameExcess(design(m_canvasDesign), excess, shell::Axes::Both)));
    m_canvasDlg->Relayout();
    // The window keeps to the right edge and takes the extra height.
    m_propertyWnd->Place(gfx::ToWxRect(shell::OffsetRectByFrameExcess(
        shell::StretchRectByFrameExcess(design(m_propertyWndDesign), excess, shell::Axes::Down),
        excess, shell::Axes::Across)));
    if (m_toolBar) {
        m_toolBar->SetSize(gfx::ToWxRect(
            shell::StretchRectByFrameExcess(design(m_toolBarDesign), excess, shell::Axes::Across)));
    }
}

void CHotspotPage::LayoutLinkMap(shell::FrameExcess excess) {
    if (!m_linkMap) return;
    // Wider with the frame and moved down by its extra height, its heading with it.
    const auto widerAndDown = [&](const wxRect& design) {
        return gfx::ToWxRect(shell::OffsetRectByFrameExcess(
            shell::StretchRectByFrameExcess(gfx::FromWxRect(design), excess, shell::Axes::Across),
            excess, shell::Axes::Down));
    };
    m_linkMap->Place(widerAndDown(m_linkMapDesign));
    if (m_linkMapHeading) m_linkMapHeading->SetSize(widerAndDown(m_linkMapHeadingDesign));
}

void CHotspotPage::AddLinkMapNode(const std::string& imagePath) {
    if (!m_linkMap) return;
    CPointMarker prototype;
    std::unique_ptr<CFigure> node = prototype.CreateAt(m_nextNodeX, m_nextNodeY);
    // The cast is unchecked and relies on CreateAt returning the prototype's own type. The name
    // must be the image path, because PurgeLinkMapNodes looks scenes up by it.
    static_cast<CPointMarker&>(*node).SetName(imagePath);
    m_linkMap->GetEditor().AddFigure(std::move(node));
    m_nextNodeX += CPointMarker::kSize;
    // Decides the place of the next node, not of this one. With a map 200 wide and steps of 20,
    // nodes stand at x = 20 to 140; the next would be 160, and 160 + 50 exceeds 200, so it goes to
    // x = 20 one row further down.
    if (m_linkMap->GetClientSize().x < m_nextNodeX + 50) {
        m_nextNodeX = 20;
        m_nextNodeY += CPointMarker::kSize;
    }
}

void CHotspotPage::PurgeLinkMapNodes() {
    CProject& project = Context().Project();
    if (project.GetScenes().empty()) return;
    CFigureList& nodes = project.GetLinkMap();
    std::set<std::string> seen;
    std::vector<const CFigure*> stale;
    // Collects first and removes later, since removing here would shift the indices still to be
    // visited.
    for (int i = 0; i < nodes.GetCount(); ++i) {
        const auto* node = dynamic_cast<const CPointMarker*>(nodes.GetAt(i));
        if (!node) continue;
        // The insert fails for a name seen before. With scenes a and b and nodes a, b, a, x, the
        // second a fails the insert and x fails HasScene, so those two become stale.
        if (project.HasScene(node->GetName()) && seen.insert(node->GetName()).second) continue;
        stale.push_back(node);
    }
    if (stale.empty()) return;
    if (m_linkMap) {
        // The shown scene's node keeps its highlight and lines; only the nodes that go leave
        // the selection.
        for (const CFigure* node : stale) m_linkMap->GetEditor().Deselect(node);
        m_linkMap->GetTool().Reset();
    }
    for (const CFigure* node : stale) nodes.Remove(*node);
    if (m_linkMap) m_linkMap->GetEditor().Invalidate();
}

void CHotspotPage::ShowSceneOnLinkMap(const std::string& imagePath) {
    if (m_linkMap) m_linkMap->SelectSceneNode(imagePath);
}
