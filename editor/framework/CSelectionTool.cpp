#include "editor/framework/CSelectionTool.h"

#include "editor/framework/CDrawingEditor.h"
#include "editor/framework/VirtualKeys.h"
#include "model/CFigureList.h"
#include "model/figure/CFigure.h"
#include "model/figure/CResizeHandle.h"
#include "platform/gfx/Geometry.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

CResizeHandle* ResizeHandle(const CFigure& figure, int index) {
    return dynamic_cast<CResizeHandle*>(figure.GetHandle(index));
}

bool IsArrowKey(int key) {
    return key == vk::kLeft || key == vk::kUp || key == vk::kRight || key == vk::kDown;
}

}  // namespace

void CSelectionTool::ClearSelection() { Editor().ClearSelection(); }

void CSelectionTool::Select(CFigure* figure) { Editor().Select(figure); }

CFigure* CSelectionTool::FindFigureAt(int x, int y) const {
    CReverseFigureIterator it = Drawing().CreateReverseIterator();
    for (it.First(); !it.IsDone(); it.Next()) {
        if (it.CurrentItem()->HitTest(x, y)) return it.CurrentItem();
    }
    return nullptr;
}

void CSelectionTool::TrySelect(CFigure* figure) {
    if (figure && CanSelect(*figure)) Select(figure);
}

void CSelectionTool::Reset() {
    m_clipboard.clear();
    m_movedFigures.clear();
    m_pastedFigures.clear();
}

bool CSelectionTool::OnLButtonDown(int x, int y) {
    CDrawingEditor& editor = Editor();
    m_movedFigures.clear();
    editor.SetFocus();
    m_pressX = x;
    m_pressY = y;
    const PressModifiers keys = editor.GetPressModifiers();
    const bool multiSelect = (keys.control || keys.shift) && AllowsMultiSelect();

    // Every handle of every selected figure records the press, hit or not, locked figures'
    // too: the one a drag starts on measures from here.
    bool onHandle = false;
    if (m_handlesEnabled) {
        for (CFigure* figure : editor.GetSelection()) {
            for (int h = 0; h < CFigure::kHandleCount; ++h) {
                CResizeHandle* handle = ResizeHandle(*figure, h);
                if (!handle) continue;
                handle->OnLButtonDown(x, y);
                if (handle->HitTest(x, y)) onHandle = true;
            }
        }
    }

    if (!onHandle) {
        CFigure* hit = FindFigureAt(x, y);
        if (hit && editor.IsSelected(*hit)) {
            // Without a modifier the selection stays, so that a drag moves all of it.
            if (multiSelect) editor.Deselect(hit);
        } else if (hit) {
            if (!multiSelect) ClearSelection();
            TrySelect(hit);
        } else if (!multiSelect) {
            ClearSelection();
        }
    }
    AfterLButtonDown(x, y);
    editor.Invalidate();
    return true;
}

bool CSelectionTool::BeginHandleDrag() {
    CDrawingEditor& editor = Editor();
    for (CFigure* figure : editor.GetSelection()) {
        for (int h = 0; h < CFigure::kHandleCount; ++h) {
            CResizeHandle* handle = ResizeHandle(*figure, h);
            if (!handle || !handle->OnMouseMove(m_pressX, m_pressY)) continue;
            m_moving = false;
            // From here the handle is the current tool until the release, which it answers.
            handle->BeginDrag(editor);
            return true;
        }
    }
    return false;
}

bool CSelectionTool::OnMouseMove(int x, int y) {
    CDrawingEditor& editor = Editor();
    m_dragged = true;
    // With the handles off no handle saw the press, so none may take the drag either.
    if (m_handlesEnabled && m_movedFigures.empty() && editor.GetSelectionCount() > 0 &&
        BeginHandleDrag()) {
        return false;
    }
    if (editor.GetSelectionCount() > 0) {
        m_movedFigures = editor.GetSelection();
        for (CFigure* figure : m_movedFigures) {
            figure->MoveBy(x - m_pressX, y - m_pressY);
            m_moving = true;
        }
        m_pressX = x;
        m_pressY = y;
        editor.Invalidate();
    } else {
        OnDragEmpty(x - m_pressX, y - m_pressY);
    }
    return true;
}

void CSelectionTool::OnLButtonUp(int x, int y) {
    CDrawingEditor& editor = Editor();
    // The release is where the drag ends, even when the toolkit merged or dropped the last
    // moves before it.
    if (m_moving && (x != m_pressX || y != m_pressY)) {
        for (CFigure* figure : m_movedFigures) figure->MoveBy(x - m_pressX, y - m_pressY);
    }
    if (m_dragged) {
        // A kind's tidying may touch the selection; the walk goes over a copy.
        const std::vector<CFigure*> selection = editor.GetSelection();
        for (CFigure* figure : selection) figure->OnMoveEnd();
        OnFiguresMoved();
        m_movedFigures.clear();
    }
    AfterLButtonUp(x, y);
    OnSelectionChanged();
    editor.SetFocus();
    editor.Invalidate();
    m_pressX = 0;
    m_pressY = 0;
    m_moving = false;
    m_dragged = false;
}

void CSelectionTool::OnLButtonDblClk(int x, int y) { OnFigureDblClk(x, y, FindFigureAt(x, y)); }

void CSelectionTool::OnKeyUp(int key) {
    // The editor nudged the selection before forwarding the key.
    if (IsArrowKey(key) && Editor().GetSelectionCount() > 0) Editor().ShowSelectionProperties();
}

void CSelectionTool::OnLock() {
    CDrawingEditor& editor = Editor();
    if (editor.GetSelectionCount() > 0) {
        // Each flips on its own, so a mixed selection stays mixed.
        for (CFigure* figure : editor.GetSelection()) figure->ToggleLock();
    } else if (CFigure* surface = editor.GetSurface()) {
        surface->ToggleLock();
    }
    OnSelectionChanged();
}

void CSelectionTool::OnBringToFront() {
    if (CFigure* first = Editor().GetFirstSelected()) Drawing().BringToFront(*first);
    Editor().Invalidate();
}

void CSelectionTool::OnSendToBack() {
    if (CFigure* first = Editor().GetFirstSelected()) Drawing().SendToBack(*first);
    Editor().Invalidate();
}

void CSelectionTool::OnCopy() { m_clipboard = Editor().GetSelection(); }

void CSelectionTool::OnPaste(int x, int y) { PasteAt(x, y); }

void CSelectionTool::DropClipboardEntriesNotInDrawing() {
    const CFigureList& drawing = Drawing();
    std::erase_if(m_clipboard, [this, &drawing](const CFigure* f) {
        return !drawing.Contains(f) && !OwnsFigure(f);
    });
}

void CSelectionTool::PasteAt(int x, int y) {
    CDrawingEditor& editor = Editor();
    DropClipboardEntriesNotInDrawing();
    // The anchor is the left-most figure, the first in clipboard order among equals.
    const CFigure* anchor = nullptr;
    for (const CFigure* figure : m_clipboard) {
        if (!anchor || figure->GetLeft() < anchor->GetLeft()) anchor = figure;
    }
    BeginPaste();
    m_pastedFigures.clear();
    if (anchor) {
        // The copies keep their offsets from the anchor, worked out in 64 bits and held to the
        // int range: copied figures may stand at opposite ends of it.
        const std::int64_t anchorLeft = anchor->GetLeft();
        const std::int64_t anchorTop = anchor->GetTop();
        for (CFigure* figure : m_clipboard) {
            if (!CanPaste(*figure)) continue;
            std::unique_ptr<CFigure> duplicate = figure->CloneAt(
                platform::gfx::ClampCoordinate(x + (figure->GetLeft() - anchorLeft)),
                platform::gfx::ClampCoordinate(y + (figure->GetTop() - anchorTop)));
            if (!duplicate) continue;
            m_pastedFigures.push_back(duplicate.get());
            duplicate->LoadPicture();
            editor.AddFigure(std::move(duplicate));
        }
    }
    EndPaste(x);
    OnSelectionChanged();
    editor.Invalidate();
}

void CSelectionTool::OnDelete() {
    CDrawingEditor& editor = Editor();
    CFigureList& drawing = Drawing();
    bool deleted = false;
    int index = 0;
    while (index < editor.GetSelectionCount()) {
        CFigure* figure = editor.GetSelectedAt(index);
        // A figure the drawing no longer holds is only dropped from the selection; it is
        // not read.
        if (!drawing.Contains(figure)) {
            editor.RemoveSelectedAt(index);
            continue;
        }
        if (figure->IsLocked()) {
            ++index;  // locked figures stay, selected
            continue;
        }
        editor.RemoveSelectedAt(index);
        BeforeRemove(*figure);
        drawing.Remove(*figure);
        m_clipboard.clear();
        deleted = true;
    }
    // The one-per-skin flags follow what the skin holds now, however many went.
    if (deleted) editor.RecomputeUniqueControlFlags();
    Reset();
    OnSelectionChanged();
    editor.Invalidate();
}
