/*
 * Shows the visible part of a possibly much larger logical rectangle and passes its input to the
 * editor. Each change of the rectangle goes through ApplyRect, which resizes the surface and
 * invalidates; on screen that renders a frame at once, which the next paint presents. Mouse
 * positions arrive relative to the surface and are shifted by VisibleOrigin before the editor sees
 * them, and drawing is shifted back by the same amount. Without a surface, calls that change the
 * rectangle only record it for a later Create.
 */
#include "editor/framework/CCanvasWnd.h"

#include "core/MessageBoxes.h"
#include "editor/framework/CCanvas.h"
#include "editor/framework/CDrawingEditor.h"
#include "platform/gfx/DrawContext.h"
#include "resources/CommandIds.h"

#include <algorithm>
#include <new>

namespace gfx = platform::gfx;
namespace ui = platform::ui;

void ConnectCanvas(CDrawingEditor& editor, CCanvas& canvas, CCanvasWnd& window) {
    editor.SetCanvas(&canvas);
    editor.SetWindow(&window);
    canvas.SetEditor(&editor);
    canvas.SetWindow(&window);
    window.SetEditor(&editor);
    window.SetCanvas(&canvas);
}

CCanvasWnd::CCanvasWnd(CCanvas* canvas, int width, int height)
    : m_canvas(canvas),
      m_rect{0, 0, width, height} {}

CCanvasWnd::~CCanvasWnd() {
    if (m_surface) m_surface->StopTimer(kTipTimer);
}

bool CCanvasWnd::Create(ui::WindowHandle parent) {
    m_surface = ui::CreateSurface(parent, GetVisibleRect(), *this);
    // The frame is dropped so that the first paint of the new surface renders its own.
    m_frame = {};
    m_frameFresh = false;
    return m_surface != nullptr;
}

void CCanvasWnd::Show() {
    if (m_surface) m_surface->Show();
}

void CCanvasWnd::Hide() {
    if (m_surface) m_surface->Hide();
}

CDrawingEditorBase* CCanvasWnd::GetEditor() { return m_editor; }

CCanvasBase* CCanvasWnd::GetCanvas() { return m_canvas; }

void CCanvasWnd::SetParentClientSize(gfx::Size size) {
    m_parentClient = size;
    ApplyRect();
}

void CCanvasWnd::ScrollBy(int dx, int dy) {
    m_rect = m_rect.Offset(dx, dy);
    ApplyRect();
}

gfx::Rect CCanvasWnd::GetVisibleRect() const {
    if (!m_parentClient) return m_rect;
    return m_rect.Intersect({0, 0, m_parentClient->width, m_parentClient->height});
}

// Example: a logical rectangle from (-300, 0) to (700, 600) in a parent of 400 x 300 shows the
// part from (0, 0) to (400, 300), so the origin is (300, 0) and a surface point (10, 20) becomes
// (310, 20).
gfx::Point CCanvasWnd::VisibleOrigin() const {
    const gfx::Rect visible = GetVisibleRect();
    // An empty intersection has no corner to measure from.
    if (visible.IsEmpty()) return {0, 0};
    return {visible.left - m_rect.left, visible.top - m_rect.top};
}

gfx::Point CCanvasWnd::ToClient(const ui::MouseEvent& e) const {
    const gfx::Point origin = VisibleOrigin();
    return {e.x + origin.x, e.y + origin.y};
}

void CCanvasWnd::ApplyRect() {
    if (!m_surface) return;
    m_surface->SetRect(GetVisibleRect());
    Invalidate();
}

bool CCanvasWnd::OnCommand(unsigned id) {
    if (!m_editor) return false;
    switch (static_cast<int>(id)) {
        case cmd::kCanvasLock:
            m_editor->OnLock();
            return true;
        case cmd::kCanvasCopy:
            m_editor->OnCopy();
            return true;
        case cmd::kCanvasPaste:
            // Paste is the one command that needs a place. The pointer has moved on to the menu by
            // now, so the stored press is used.
            m_editor->OnPaste(m_lastRightPress.x, m_lastRightPress.y);
            return true;
        case cmd::kCanvasSendToBack:
            m_editor->OnSendToBack();
            return true;
        case cmd::kCanvasBringToFront:
            m_editor->OnBringToFront();
            return true;
        case cmd::kCanvasCut:
            m_editor->OnCut();
            return true;
        case cmd::kCanvasDeleteItem:
            m_editor->OnDeleteItem();
            return true;
        case cmd::kCanvasNewItem:
            m_editor->OnNewItem();
            return true;
        default:
            return false;
    }
}

bool CCanvasWnd::Render() {
    const gfx::Rect visible = GetVisibleRect();
    if (visible.IsEmpty() || !m_canvas) {
        m_frame = {};
        return false;
    }
    try {
        // The buffer is kept while the size stays the same, so it still holds the last picture
        // when the canvas starts to draw.
        if (m_frame.Width() != visible.Width() || m_frame.Height() != visible.Height())
            m_frame = gfx::Bitmap(visible.Width(), visible.Height());
    } catch (const std::bad_alloc&) {
        // The old frame no longer fits the visible part, so it is emptied before the box shows.
        m_frame = {};
        ShowOutOfMemory(m_surface ? m_surface->GetHandle() : nullptr);
        return false;
    }
    gfx::DrawContext dc(m_frame);
    dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
    // The canvas draws in window coordinates; the buffer starts where the visible part does.
    const gfx::Point origin = VisibleOrigin();
    // With the origin at (300, 0), what the canvas draws at x = 300 lands in the buffer's first
    // column.
    dc.SetOrigin({-origin.x, -origin.y});
    m_canvas->Draw(dc);
    return true;
}

void CCanvasWnd::Invalidate() {
    if (!m_surface) return;
    // Off the screen the next paint renders: the pages lay out many times before they show.
    if (!m_surface->IsOnScreen()) {
        m_frameFresh = false;
        return;
    }
    if (!Render()) return;
    m_surface->Present(m_frame, ui::PresentMode::Later);
    // Lets the paint that follows present this frame without rendering a second time.
    m_frameFresh = true;
}

void CCanvasWnd::OnPaint(ui::Surface& surface) {
    // A repaint that follows an Invalidate shows the frame it rendered; any other (an expose)
    // renders afresh. Either way a tip drawn over the last frame is gone.
    if (!m_frameFresh && !Render()) return;
    // Cleared so that the frame serves one paint only; an expose after it renders again.
    m_frameFresh = false;
    surface.Present(m_frame, ui::PresentMode::Later);
}

void CCanvasWnd::SetFocus() {
    if (m_surface) m_surface->SetFocus();
}

void CCanvasWnd::MoveTo(int x, int y, int width, int height) {
    x = std::max(x, 0);
    y = std::max(y, 0);
    // Only the position is clamped, the size is not cut: x = -10 with width 100 gives 0 to 100.
    m_rect = {x, y, x + width, y + height};
    ApplyRect();
}

void CCanvasWnd::SetWidth(int width) {
    m_rect.right = m_rect.left + width;
    ApplyRect();
}

void CCanvasWnd::SetHeight(int height) {
    m_rect.bottom = m_rect.top + height;
    ApplyRect();
}

void CCanvasWnd::UpdateParentScrollBars() {
    if (m_parentScrollUpdate) m_parentScrollUpdate();
}

void CCanvasWnd::ShowTip(const std::string& text, int x, int y) {
    if (!m_surface) return;
    // A new request restarts the delay and replaces the text and point of one still waiting, so
    // only the latest tip is drawn.
    m_surface->StopTimer(kTipTimer);
    m_tipText = text;
    m_tipPoint = {x, y};
    m_surface->StartTimer(kTipTimer, kTipDelayMs);
}

// Cancels a tip still waiting; one already drawn stays until the next repaint.
void CCanvasWnd::HideTip() {
    if (m_surface) m_surface->StopTimer(kTipTimer);
}

std::optional<gfx::Point> CCanvasWnd::GetCursorPos() const {
    if (!m_surface) return std::nullopt;
    const gfx::Point p = m_surface->GetPointerPosition();
    const gfx::Point origin = VisibleOrigin();
    return gfx::Point{p.x + origin.x, p.y + origin.y};
}

void CCanvasWnd::SetCursor(unsigned cursorId) {
    if (m_surface) m_surface->SetCursor(cursorId);
}

void CCanvasWnd::OnLButtonDown(const ui::MouseEvent& e) {
    const gfx::Point p = ToClient(e);
    // Press state, capture and press point are set before the editor is called, so it already
    // finds IsPressing true.
    m_pressing = true;
    m_surface->CaptureMouse();
    m_pressPoint = p;
    if (m_editor) {
        m_editor->OnLButtonDown(p.x, p.y,
                                {(e.keyFlags & ui::kMkControl) != 0 || e.modifiers.control,
                                 (e.keyFlags & ui::kMkShift) != 0 || e.modifiers.shift});
    }
    SetFocus();
}

void CCanvasWnd::OnLButtonUp(const ui::MouseEvent& e) {
    const gfx::Point p = ToClient(e);
    m_pressing = false;
    // Capture ends before the editor hears of the release, so whatever it does in reply runs
    // without the mouse held.
    m_surface->ReleaseMouse();
    m_pressPoint = {-1, -1};
    if (m_editor) m_editor->OnLButtonUp(p.x, p.y);
    SetFocus();
}

void CCanvasWnd::OnLButtonDblClk(const ui::MouseEvent& e) {
    const gfx::Point p = ToClient(e);
    if (m_editor) m_editor->OnLButtonDblClk(p.x, p.y);
}

void CCanvasWnd::OnRButtonDown(const ui::MouseEvent& e) {
    // Stored before the editor is called, because a menu opened during that call may choose paste,
    // which reads this point.
    m_lastRightPress = ToClient(e);
    if (m_editor) m_editor->OnRButtonDown(m_lastRightPress.x, m_lastRightPress.y);
    SetFocus();
}

void CCanvasWnd::OnMouseMove(const ui::MouseEvent& e) {
    // The cursor is set before the move is handled, as the toolkit asks for it first.
    if (!m_editor || !m_editor->OnSetCursor()) m_surface->SetCursor(ui::kArrowCursor);
    const gfx::Point p = ToClient(e);
    int warpX = e.x;
    int warpY = e.y;
    // The pointer is pulled back one pixel per event: in a window 200 wide, a move at 205 warps to
    // 204, and one at 200 passes.
    if (p.x > GetWidth()) --warpX;
    if (p.y > GetHeight()) --warpY;
    if (warpX != e.x || warpY != e.y) {
        // Only the right and bottom edges hold the pointer back; the move goes nowhere.
        m_surface->WarpPointer(warpX, warpY);
        return;
    }
    if (!m_editor) return;
    m_editor->OnMouseOver(p.x, p.y);
    // The button flag alone is not enough: a press that began outside this window must not become
    // a drag here.
    if ((e.keyFlags & ui::kMkLButton) == 0 || !m_pressing) return;
    // A move reported at the press point itself goes no further, so a press without motion starts
    // no drag.
    if (p == m_pressPoint) return;
    m_editor->OnMouseMove(p.x, p.y);
}

void CCanvasWnd::OnKeyUp(const ui::KeyEvent& e) {
    if (m_editor) m_editor->OnKeyUp(e.keyCode);
}

void CCanvasWnd::OnTimer(int id) {
    if (id != kTipTimer) return;
    // Stopped before drawing so that one request gives one tip.
    m_surface->StopTimer(kTipTimer);
    DrawTip();
}

void CCanvasWnd::DrawTip() {
    // The tip needs a picture beneath it, so a missing frame is rendered first; without one there
    // is no tip.
    if (m_frame.IsEmpty() && !Render()) return;
    // Drawn over a copy: the next repaint presents the canvas's frame without it.
    gfx::Bitmap tipped = m_frame;
    gfx::DrawContext dc(tipped);
    const gfx::Point origin = VisibleOrigin();
    dc.SetOrigin({-origin.x, -origin.y});
    dc.SetBackgroundColor(kTipBackColor);
    dc.SetBackgroundMode(gfx::BackgroundMode::Opaque);
    // The box leaves a small margin: text of 60 x 14 at (50, 40) gets a rectangle from (48, 39) to
    // (113, 55).
    const gfx::Size extent = dc.GetTextExtent(m_tipText);
    // The context's own pen and brush: a black frame filled white.
    dc.Rectangle({m_tipPoint.x - 2, m_tipPoint.y - 1, m_tipPoint.x + extent.width + 3,
                  m_tipPoint.y + extent.height + 1});
    dc.TextOut(m_tipPoint, m_tipText);
    m_surface->Present(tipped, ui::PresentMode::Now);
}

void CCanvasWnd::ShowPopupMenu(platform::ui::ModalServices& modal, int x, int y,
                               const std::vector<platform::ui::MenuItem>& items) {
    const platform::gfx::Rect logical = GetLogicalRect();
    const platform::gfx::Rect visible = GetVisibleRect();
    platform::ui::Surface* surface = GetSurface();
    // The reverse of ToClient: with the logical left at -300 and the visible left at 0, logical x
    // 310 opens the menu at surface x 10.
    const int chosen = modal.ShowPopupMenu(surface ? surface->GetHandle() : nullptr,
                                           x - (visible.left - logical.left),
                                           y - (visible.top - logical.top), items);
    // A result of 0 means nothing was chosen, so no command is sent.
    if (chosen != 0) OnCommand(static_cast<unsigned>(chosen));
}
