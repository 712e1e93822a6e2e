/*
 * Joins a drawing editor, its canvas and the canvas window in one panel that works on the
 * project's skin controls. The constructor links these objects before the panel is built, Create
 * then makes the windows, and Place passes on later size changes. The editor has one tool set at a
 * time: selection, or creation from a prototype.
 */
#include "editor/CSkinCanvasDlg.h"

#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "resources/ResourceIds.h"

CSkinCanvasDlg::CSkinCanvasDlg(const CPageContext& context,
                               std::function<void()> selectSelectionTool)
    : m_editor(context),
      m_window(&m_canvas, kInitialWidth, kInitialHeight),
      m_windowControl(m_window),
      m_creationTool(nullptr, std::move(selectSelectionTool)) {
    m_editor.SetDrawing(&context.Project().GetSkinControls());
    m_editor.SetSurface(&m_windowControl);
    ConnectCanvas(m_editor, m_canvas, m_window);
    m_editor.SetTool(&m_selectionTool);
}

void CSkinCanvasDlg::Create(wxWindow* parent, const wxRect& rect) {
    bvwx::CreatePanel(*this, parent, res::kSkinCanvasTemplate);
    SetSize(rect);
    wxWindow& marker = bvwx::Control(*this, res::kSkinCanvasPlaceholder);
    // The hidden marker gives only the position; the canvas window starts at its initial size
    // whatever the marker measures.
    const wxRect placeholder = marker.GetRect();
    marker.Hide();
    m_window.MoveTo(placeholder.x, placeholder.y, kInitialWidth, kInitialHeight);
    m_window.Create(static_cast<wxWindow*>(this));
    m_window.Show();
    // The defaults follow the window's size, so the window has it first.
    m_windowControl.InitNew();
    m_editor.Invalidate();
}

void CSkinCanvasDlg::Place(const wxRect& rect) {
    SetSize(rect);
    const wxSize client = GetClientSize();
    m_window.SetParentClientSize({client.x, client.y});
}

void CSkinCanvasDlg::SelectSelectionTool() { m_editor.SetTool(&m_selectionTool); }

void CSkinCanvasDlg::SelectCreationTool(std::unique_ptr<CFigure> prototype) {
    // The dialog owns the prototype and the tool gets a bare pointer. This assignment destroys the
    // previous prototype, so the tool must be given the new one straight after.
    m_prototype = std::move(prototype);
    m_creationTool.SetPrototype(m_prototype.get());
    m_editor.SetTool(&m_creationTool);
}

void CSkinCanvasDlg::ResetSelection() {
    m_editor.ClearSelection();
    m_selectionTool.Reset();
    m_editor.Invalidate();
}
