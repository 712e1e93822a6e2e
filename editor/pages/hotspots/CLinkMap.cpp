/*
 * Paints the scene nodes with their link lines, answers hovering and double clicks on them, and
 * builds the panel that holds it all. A node's name is the key throughout: it finds the scene, is
 * compared with a jump's target and goes to the double-click callback. The canvas asks the editor
 * for the selection on every draw, so selecting a node and invalidating is enough to change the
 * lines shown. The node list belongs to the project, and the panel only points at it.
 */
#include "editor/pages/hotspots/CLinkMap.h"

#include "model/CElementVisitor.h"
#include "model/CFigureList.h"
#include "model/CImageHotspotVisitor.h"
#include "model/hotspot/CSceneHotspot.h"
#include "model/tourpath/CPointMarker.h"
#include "platform/gfx/DrawContext.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "resources/ResourceIds.h"

namespace gfx = platform::gfx;

namespace {

// Where the node is drawn, which the limits of a smaller map may have moved in.
gfx::Point CentreOf(const CPointMarker& node) {
    const gfx::Rect shown = node.GetShownRect();
    // Integer division rounds the half size down: a node shown from 10 with width 25 has its
    // centre at 10 + 12 = 22.
    return {shown.left + shown.Width() / 2, shown.top + shown.Height() / 2};
}

}  // namespace

void CLinkMapCanvas::Draw(gfx::DrawContext& dc) {
    DrawBackground(dc);
    const CDrawingEditor* editor = GetEditor();
    const CFigure* selected = editor ? editor->GetFirstSelected() : nullptr;
    // Lines go down before the figures, so that the nodes cover the line ends that meet at their
    // centres.
    if (selected) DrawLinks(dc, *selected);
    DrawFigures(dc);
    // The cast gives null for no selection as well as for a figure of another kind, so one test
    // covers both.
    if (const auto* node = dynamic_cast<const CPointMarker*>(selected)) {
        const gfx::DrawStateSaver saved(dc);
        node->DrawHighlighted(dc);
    }
}

void CLinkMapCanvas::DrawLinks(gfx::DrawContext& dc, const CFigure& from) const {
    const auto* node = dynamic_cast<const CPointMarker*>(&from);
    const CFigureList* nodes = GetDrawing();
    if (!node || !nodes) return;
    // A node whose name matches no scene in the project simply gets no lines.
    CScene* found = m_project->FindScene(node->GetName());
    if (!found) return;
    CScene& scene = *found;
    const gfx::DrawStateSaver saved(dc);
    const gfx::Pen black{0x000000, 1, gfx::PenStyle::Solid};
    const gfx::Pen red{0x0000FF, 1, gfx::PenStyle::Solid};
    const gfx::Point start = CentreOf(*node);
    // Only jumps lead to another scene; the other kinds have no line.
    CImageHotspotVisitor jumps;
    CFigureList& hotspots = scene.GetHotspots();
    for (int i = 0; i < hotspots.GetCount(); ++i) {
        CFigure* hotspot = hotspots.GetAt(i);
        // The visitor filters by kind first; the cast below then gives access to the jump's target
        // path.
        if (!hotspot->Accept(jumps)) continue;
        const auto* jump = dynamic_cast<const CSceneImageHotspot*>(hotspot);
        if (!jump) continue;
        const std::string target = jump->GetImage();
        // Without a callback the test short-circuits and every line is black.
        dc.SetPen(m_hotspotSelected && m_hotspotSelected(*hotspot) ? red : black);
        // The search does not stop at the first match: if two nodes carry the target's name, both
        // get a line.
        for (int k = 0; k < nodes->GetCount(); ++k) {
            const auto* other = dynamic_cast<const CPointMarker*>(nodes->GetAt(k));
            if (!other || other->GetName() != target) continue;
            // Each line starts afresh from the selected node; otherwise a second one would
            // continue from the previous target.
            dc.MoveTo(start);
            dc.LineTo(CentreOf(*other));
        }
    }
}

void CLinkMapTool::OnMouseOver(int x, int y) {
    const auto* node = dynamic_cast<const CPointMarker*>(FindFigureAt(x, y));
    if (!node) {
        Editor().HideTip();
        Editor().Invalidate();
        return;
    }
    Editor().ShowTip(m_project->GetSceneName(node->GetName()), x, y + kTipOffset);
}

void CLinkMapTool::OnFigureDblClk(int, int, CFigure* figure) {
    // A null figure passes through the cast as null and is ignored, like any figure that is not a
    // node.
    const auto* node = dynamic_cast<const CPointMarker*>(figure);
    if (node && m_selectScene) m_selectScene(node->GetName());
}

CLinkMapDlg::CLinkMapDlg(const CPageContext& context)
    : m_canvas(context.Project()),
      m_drawing(&context.Project().GetLinkMap()),
      m_editor(context),
      m_tool(context.Project()) {
    ConnectCanvas(m_editor, m_canvas, m_window);
    m_editor.SetDrawing(m_drawing);
    m_editor.ShowCursorPos(false);
    m_editor.EnableDeleteKey(false);
    m_editor.SetTool(&m_tool);
    m_canvas.SetBackColor(0xFFFFFF);
    m_canvas.SetStretchBackground();
}

void CLinkMapDlg::Create(wxWindow* parent, const wxRect& rect) {
    bvwx::CreatePanel(*this, parent, res::kLinkMapTemplate);
    bvwx::Control(*this, res::kLinkMapCanvasPlaceholder).Hide();
    SetSize(rect);
    const wxSize size = GetClientSize();
    // The client size is read only after the panel has its final size, and the canvas window gets
    // its rectangle before it is created.
    m_window.MoveTo(0, 0, size.x, size.y);
    m_window.Create(static_cast<wxWindow*>(this));
    m_window.Show();
    SetNodeLimits(size);
}

void CLinkMapDlg::Place(const wxRect& rect) {
    SetSize(rect);
    const wxSize size = GetClientSize();
    m_window.SetParentClientSize({size.x, size.y});
    m_window.MoveTo(0, 0, size.x, size.y);
    SetNodeLimits(size);
    m_editor.Invalidate();
}

void CLinkMapDlg::SetNodeLimits(const wxSize& size) {
    // Only the drawing and the next drag follow them: a layout never moves a stored node.
    CPointMarker::SetMaxPosition(size.x - kNodeMargin, size.y - kNodeMargin);
}

void CLinkMapDlg::SelectSceneNode(const std::string& imagePath) {
    for (int i = 0; i < m_drawing->GetCount(); ++i) {
        auto* node = dynamic_cast<CPointMarker*>(m_drawing->GetAt(i));
        if (node && node->GetName() == imagePath) {
            // Clearing waits until a match is found. DrawLinks follows only the first selected
            // figure, so an older selection left in place could hide the new one.
            m_editor.ClearSelection();
            m_editor.Select(node);
            break;
        }
    }
    m_editor.Invalidate();
}
