#include "editor/pages/skin/CSkinCanvasDlg.h"

#include "editor/framework/WxScrollCode.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "resources/ResourceIds.h"

#include <algorithm>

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
    const wxRect placeholder = marker.GetRect();
    marker.Hide();
    const wxSize client = GetClientSize();
    m_window.SetParentClientSize({client.x, client.y});
    m_window.MoveTo(placeholder.x, placeholder.y, kInitialWidth, kInitialHeight);
    m_window.Create(static_cast<wxWindow*>(this));
    m_window.Show();
    // The defaults follow the window's size, so the window has it first.
    m_windowControl.InitNew();
    m_window.SetParentScrollUpdate([this] { UpdateScrollBars(); });
    BindScrollEvents(*this, &CSkinCanvasDlg::OnScroll);
    UpdateScrollBars();
    m_editor.Invalidate();
}

void CSkinCanvasDlg::UpdateScrollBars() {
    const wxSize dialog = GetSize();
    const int down =
        RefitSkinScroll(m_window.GetHeight(), dialog.y, m_verticalPosition, m_verticalRange);
    const int across =
        RefitSkinScroll(m_window.GetWidth(), dialog.x, m_horizontalPosition, m_horizontalRange);
    m_window.ScrollBy(across, down);
    // A bar from 0 to the range with a thumb of one; none for a range of 0.
    SetScrollbar(wxVERTICAL, std::max(m_verticalPosition, 0), m_verticalRange > 0 ? 1 : 0,
                 m_verticalRange > 0 ? m_verticalRange + 1 : 0);
    SetScrollbar(wxHORIZONTAL, std::max(m_horizontalPosition, 0), m_horizontalRange > 0 ? 1 : 0,
                 m_horizontalRange > 0 ? m_horizontalRange + 1 : 0);
    // The bars take room from the client area the skin window shows in.
    const wxSize client = GetClientSize();
    m_window.SetParentClientSize({client.x, client.y});
}

void CSkinCanvasDlg::OnScroll(wxScrollWinEvent& event) {
    const int code = ScrollCodeOf(event);
    if (code < 0) return;
    constexpr int kStep = 20;
    if (event.GetOrientation() == wxHORIZONTAL) {
        m_window.ScrollBy(HandleHScroll(code, event.GetPosition(), kStep, m_horizontalPosition,
                                        m_horizontalRange),
                          0);
        SetScrollPos(wxHORIZONTAL, m_horizontalPosition);
    } else {
        m_window.ScrollBy(0, HandleVScroll(code, event.GetPosition(), kStep, m_verticalPosition,
                                           m_verticalRange));
        SetScrollPos(wxVERTICAL, m_verticalPosition);
    }
    Refresh();
}

void CSkinCanvasDlg::Place(const wxRect& rect) {
    SetSize(rect);
    const wxSize client = GetClientSize();
    m_window.SetParentClientSize({client.x, client.y});
    UpdateScrollBars();
}

void CSkinCanvasDlg::SelectSelectionTool() { m_editor.SetTool(&m_selectionTool); }

void CSkinCanvasDlg::SelectCreationTool(std::unique_ptr<CFigure> prototype) {
    m_prototype = std::move(prototype);
    m_creationTool.SetPrototype(m_prototype.get());
    m_editor.SetTool(&m_creationTool);
}

void CSkinCanvasDlg::ResetSelection() {
    m_editor.ClearSelection();
    m_selectionTool.Reset();
    m_editor.Invalidate();
}
