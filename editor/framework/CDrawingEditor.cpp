/*
 * Routes canvas events to the current tool and keeps the state that tools share. An event enters
 * through an On method, may first update editor state such as the press modifiers or a nudged
 * figure, and then reaches the sink through Tool(), which asserts that one is set. Tools call back
 * into the selection, AddFigure and Invalidate, so the selection can change while an event is
 * still being handled. The selection holds plain pointers to figures owned elsewhere, so an entry
 * must not be read once its figure is gone.
 */
#include "editor/framework/CDrawingEditor.h"

#include "editor/common/UniqueControlFlags.h"
#include "editor/framework/CEditorWindow.h"
#include "editor/framework/VirtualKeys.h"
#include "model/CFigureList.h"
#include "model/figure/CEventSink.h"
#include "model/figure/CFigure.h"
#include "model/figure/CResizeHandle.h"
#include "platform/Assert.h"
#include "platform/gfx/Geometry.h"
#include "project/CProject.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace {

// The resize cursor of each handle, by handle index: bottom, right, bottom-left, bottom-right,
// left, top-left, top-right, top.
constexpr std::array<unsigned, CFigure::kHandleCount> kHandleCursors = {
    res::kHandleNsCursor, res::kHandleWeCursor,   res::kHandleNeSwCursor, res::kHandleNwSeCursor,
    res::kHandleWeCursor, res::kHandleNwSeCursor, res::kHandleNeSwCursor, res::kHandleNsCursor,
};

}  // namespace

CDrawingEditor::CDrawingEditor(const CPageContext& context) : m_context(context) {}

void CDrawingEditor::SelectByName(const std::string& name) {
    ClearSelection();
    if (m_drawing) {
        CFigureIterator it = m_drawing->CreateIterator();
        for (it.First(); !it.IsDone(); it.Next()) {
            CFigure* figure = it.CurrentItem();
            // Should several figures share the name, the first one in iterator order wins, because
            // the walk returns at its first match.
            if (figure->GetDisplayName() != name) continue;
            Select(figure);
            figure->FillProperties();
            SetFocus();
            Invalidate();
            return;
        }
    }
    if (m_surface) m_surface->FillProperties();
}

void CDrawingEditor::ApplyProperties() {
    // With several figures selected only the first takes the edited values, the same one
    // ShowSelectionProperties displays.
    if (CFigure* first = GetFirstSelected()) {
        first->ApplyProperties();
    } else if (m_surface) {
        m_surface->ApplyProperties();
    }
    Invalidate();
}

CCanvasBase& CDrawingEditor::GetCanvas() {
    BV_ASSERT(m_canvas, "an editor's canvas is wired before it is asked for");
    return *m_canvas;
}

void CDrawingEditor::SetTool(CEventSink* tool) {
    // Null is accepted and becomes the current tool, after which the next forwarded event asserts
    // in Tool(). A real sink gets its editor and drawing before it can receive an event.
    if (tool) {
        tool->SetEditor(this);
        tool->SetDrawing(m_drawing);
    }
    m_tool = tool;
}

CFigure& CDrawingEditor::AddFigure(std::unique_ptr<CFigure> figure) {
    BV_ASSERT(m_drawing, "an editor's drawing is wired before figures are added");
    return m_drawing->Add(std::move(figure));
}

bool CDrawingEditor::ContainsFigure(const CFigure* figure) const {
    return m_drawing && m_drawing->Contains(figure);
}

void CDrawingEditor::Invalidate() {
    if (m_window) m_window->Invalidate();
}

void CDrawingEditor::SetFocus() {
    if (m_window) m_window->SetFocus();
}

void CDrawingEditor::Select(CFigure* figure) {
    // Refusing null and repeats here is what lets Deselect erase a single match and be done.
    if (!figure || IsSelected(*figure)) return;
    m_selection.push_back(figure);
}

void CDrawingEditor::Deselect(const CFigure* figure) {
    // Compares addresses only, so the figure itself is not read, and one that is not selected
    // changes nothing.
    const auto it = std::find(m_selection.begin(), m_selection.end(), figure);
    if (it != m_selection.end()) m_selection.erase(it);
}

bool CDrawingEditor::IsSelected(const CFigure& figure) const {
    return std::find(m_selection.begin(), m_selection.end(), &figure) != m_selection.end();
}

CFigure* CDrawingEditor::GetFirstSelected() const {
    return m_selection.empty() ? nullptr : m_selection.front();
}

CFigure* CDrawingEditor::GetSelectedAt(int index) const {
    BV_ASSERT(index >= 0 && index < GetSelectionCount(), "selection index out of range");
    return m_selection[static_cast<std::size_t>(index)];
}

void CDrawingEditor::RemoveSelectedAt(int index) {
    BV_ASSERT(index >= 0 && index < GetSelectionCount(), "selection index out of range");
    m_selection.erase(m_selection.begin() + index);
}

void CDrawingEditor::ReplaceFirstSelected(CFigure* figure) {
    if (!m_selection.empty()) m_selection.front() = figure;
}

void CDrawingEditor::ShowSelectionProperties() {
    if (CFigure* first = GetFirstSelected()) first->FillProperties();
}

CEventSink& CDrawingEditor::Tool() const {
    BV_ASSERT(m_tool, "an editor's tool is set before the canvas delivers events");
    return *m_tool;
}

bool CDrawingEditor::OnLButtonDown(int x, int y, PressModifiers modifiers) {
    // Stored before forwarding because the tool reads them during the press, as CSelectionTool
    // does to decide on multi-selection.
    m_pressModifiers = modifiers;
    return Tool().OnLButtonDown(x, y);
}

bool CDrawingEditor::OnMouseMove(int x, int y) { return Tool().OnMouseMove(x, y); }

void CDrawingEditor::OnLButtonUp(int x, int y) { Tool().OnLButtonUp(x, y); }

void CDrawingEditor::OnRButtonDown(int x, int y) { Tool().OnRButtonDown(x, y); }

void CDrawingEditor::OnLButtonDblClk(int x, int y) { Tool().OnLButtonDblClk(x, y); }

void CDrawingEditor::OnMouseOver(int x, int y) {
    if (m_showCursorPos) {
        // Room for the widest pair of 32-bit values: "(-2147483648,-2147483648)" is 25 characters
        // plus the terminator.
        char text[32];
        std::snprintf(text, sizeof text, "(%d,%d)", x, y);
        m_context.Shell().SetStatusText(text);
    }
    Tool().OnMouseOver(x, y);
}

void CDrawingEditor::OnKeyUp(int key, int, int) {
    if (m_keyboardEnabled) {
        // The count is read at every step: a delete that deselects ends the walk early.
        for (int i = 0; i < GetSelectionCount(); ++i) {
            if (key == vk::kDelete) {
                // One call may remove many figures. With CSelectionTool, three selected and one of
                // them locked, the step at i = 0 brings the count from 3 to 1, and i = 1 then ends
                // the loop with the locked figure still selected.
                if (m_deleteKeyEnabled) OnDelete();
                SetFocus();
            } else {
                NudgeFigure(key, *GetSelectedAt(i));
            }
        }
    }
    // Forwarded even while the keyboard is off, and after the nudge, so a tool that refreshes the
    // properties window shows the new position.
    Tool().OnKeyUp(key);
    Invalidate();
}

void CDrawingEditor::OnLock() {
    Tool().OnLock();
    Invalidate();
}

// Unlike OnLock, these forwards add no repaint; a tool that changes the drawing asks for its own,
// as CSelectionTool does after reordering.
void CDrawingEditor::OnBringToFront() { Tool().OnBringToFront(); }
void CDrawingEditor::OnSendToBack() { Tool().OnSendToBack(); }
void CDrawingEditor::OnCopy() { Tool().OnCopy(); }
void CDrawingEditor::OnPaste(int x, int y) { Tool().OnPaste(x, y); }
void CDrawingEditor::OnDelete() { Tool().OnDelete(); }
void CDrawingEditor::OnCut() { Tool().OnCut(); }
void CDrawingEditor::OnDeleteItem() { Tool().OnDeleteItem(); }
void CDrawingEditor::OnNewItem() { Tool().OnNewItem(); }

void CDrawingEditor::NudgeFigure(int key, CFigure& figure) {
    // OnKeyUp has tested this already; the check here covers direct callers.
    if (!m_keyboardEnabled) return;
    int dx = 0;
    int dy = 0;
    switch (key) {
        case vk::kLeft:
            dx = -1;
            break;
        case vk::kUp:
            dy = -1;
            break;
        case vk::kRight:
            dx = 1;
            break;
        case vk::kDown:
            dy = 1;
            break;
        default:
            // Leaves before SetBounds, so a key that is no arrow does not touch the figure at all.
            return;
    }
    // Held to the int range: a hostile file may place a control at either end of it.
    figure.SetBounds(platform::gfx::ClampCoordinate(std::int64_t{figure.GetLeft()} + dx),
                     platform::gfx::ClampCoordinate(std::int64_t{figure.GetTop()} + dy),
                     figure.GetWidth(), figure.GetHeight());
}

std::optional<unsigned> CDrawingEditor::HandleCursorAt(int x, int y) const {
    if (!m_drawing) return std::nullopt;
    CReverseFigureIterator it = m_drawing->CreateReverseIterator();
    for (it.First(); !it.IsDone(); it.Next()) {
        const CFigure& figure = *it.CurrentItem();
        // A body hit ends the search at once, so a handle lying under the body of a higher figure
        // gives the move cursor, not a resize cursor.
        if (figure.HitTest(x, y)) return res::kFigureMoveCursor;
        if (!IsSelected(figure) || figure.IsLocked()) continue;
        for (int h = 0; h < CFigure::kHandleCount; ++h) {
            // The cast yields null both for an absent handle and for one of another kind, and
            // either is skipped.
            const auto* handle = dynamic_cast<const CResizeHandle*>(figure.GetHandle(h));
            if (handle && handle->HitTest(x, y)) return kHandleCursors[static_cast<std::size_t>(h)];
        }
    }
    return std::nullopt;
}

bool CDrawingEditor::SetHandleCursor() {
    if (!m_window) return false;
    const std::optional<platform::gfx::Point> point = m_window->GetCursorPos();
    if (!point) return false;
    const std::optional<unsigned> cursor = HandleCursorAt(point->x, point->y);
    if (!cursor) return false;
    m_window->SetCursor(*cursor);
    return true;
}

void CDrawingEditor::MoveSurfaceWindow(int x, int y, int width, int height) {
    // Only the position is corrected; the size passes unchanged. An x of -15 with width 100 asks
    // for 0 to 100, not 0 to 85.
    if (m_window) m_window->MoveTo(std::max(x, 0), std::max(y, 0), width, height);
}

void CDrawingEditor::ShowTip(const std::string& text, int x, int y) {
    if (m_window) m_window->ShowTip(text, x, y);
    Invalidate();
}

void CDrawingEditor::HideTip() {
    // Dropping the tip cancels only a pending one; a tip already drawn disappears through the
    // repaint that follows.
    if (m_window) m_window->HideTip();
    Invalidate();
}

// The member's name hides the free function of the same name, so the call inside needs the leading
// :: to reach it.
void CDrawingEditor::RecomputeUniqueControlFlags() {
    ::RecomputeUniqueControlFlags(m_context.Project().GetSkinControls(), m_context.Tools());
}
