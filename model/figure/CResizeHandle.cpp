/*
 * Turns mouse moves on a small square into new bounds for the element that owns it. A press
 * records the pointer and the owner's rectangle, and BeginDrag makes the handle the editor's tool.
 * DragTo then measures each move from the last point and either calls the owner's SetBounds or
 * drops the step. The release puts the former tool back and refreshes the properties. A square
 * stores no position: it is worked out from the owner's rectangle at each call, so it follows the
 * owner.
 */
#include "model/figure/CResizeHandle.h"

#include "model/CDrawingEditorBase.h"
#include "model/figure/CFigure.h"
#include "platform/Assert.h"
#include "platform/gfx/DrawContext.h"

#include <cstdint>

namespace {

constexpr int kSize = CResizeHandle::kSize;
constexpr int kGap = CResizeHandle::kGap;

// Square positions: outside the left or top edge, centred on an edge, outside the right or
// bottom edge. Halves round toward zero, as integer division does.
// In 64 bits and held to the int range, as a control may stand at the end of it.
int Before(int edge) { return platform::gfx::ClampCoordinate(std::int64_t{edge} - kGap - kSize); }
// Edge 100 and length 50 give 122. Length 3 gives (3 - 6) / 2 = -1, so the square starts one pixel
// before the edge.
int Centred(int edge, int length) {
    return platform::gfx::ClampCoordinate(edge + (std::int64_t{length} - kSize) / 2);
}
int After(int edge, int length) {
    return platform::gfx::ClampCoordinate(std::int64_t{edge} + length + kGap);
}
// An edge or length moved by a step, held to the int range.
int Held(std::int64_t value) { return platform::gfx::ClampCoordinate(value); }

}  // namespace

CFigure& CResizeHandle::Owner() const {
    BV_ASSERT(m_owner, "a handle is bound to its element before it is used");
    return *m_owner;
}

bool CResizeHandle::OnLButtonDown(int x, int y) {
    m_lastX = x;
    m_lastY = y;
    const CFigure& owner = Owner();
    m_startHeight = owner.GetHeight();
    m_startWidth = owner.GetWidth();
    m_startLeft = owner.GetLeft();
    m_startTop = owner.GetTop();
    // False reports that the press was not acted on; a drag starts only later, through BeginDrag.
    return false;
}

bool CResizeHandle::OnMouseMove(int x, int y) {
    if (IsDragging()) {
        // Must run before the last point is replaced, because DragTo takes its step from it. The
        // point is stored even if DragTo drops the step, so the next step counts from the new
        // point.
        DragTo(x, y);
        m_lastX = x;
        m_lastY = y;
        GetEditor()->Invalidate();
        return true;
    }
    const bool hit = HitTest(x, y);
    if (hit) DragTo(x, y);
    m_lastX = x;
    m_lastY = y;
    return hit;
}

void CResizeHandle::OnLButtonUp(int, int) {
    m_lastX = 0;
    m_lastY = 0;
    EndDrag();
    Owner().FillProperties();
}

bool CResizeHandle::HitTest(int x, int y) const {
    const std::int64_t left = GetX();
    const std::int64_t top = GetY();
    // With left at 10, x from 11 to 15 hits.
    return left < x && x < left + kSize && top < y && y < top + kSize;
}

void CResizeHandle::Draw(platform::gfx::DrawContext& dc) const {
    const int left = GetX();
    const int top = GetY();
    dc.Rectangle({left, top, platform::gfx::ClampCoordinate(std::int64_t{left} + kSize),
                  platform::gfx::ClampCoordinate(std::int64_t{top} + kSize)});
}

void CResizeHandle::BeginDrag(CDrawingEditorBase& editor) {
    CEventSink* current = editor.GetTool();
    BV_ASSERT(current != this, "a handle begins a drag only while another tool is current");
    // Kept before SetTool replaces it; a non-null value here is also what IsDragging tests.
    m_savedTool = current;
    // SetTool also hands this handle the editor and its figure list.
    editor.SetTool(this);
    SetEditor(&editor);
}

void CResizeHandle::EndDrag() {
    if (!IsDragging()) return;
    CEventSink* saved = m_savedTool;
    // Cleared before the switch, so the handle is already idle while SetTool runs, and a second
    // EndDrag returns at once.
    m_savedTool = nullptr;
    GetEditor()->SetTool(saved);
}

int CBottomHandle::GetX() const { return Centred(Owner().GetLeft(), Owner().GetWidth()); }
int CBottomHandle::GetY() const { return After(Owner().GetTop(), Owner().GetHeight()); }
void CBottomHandle::DragTo(int, int y) {
    CFigure& o = Owner();
    // Height 20 with a step of -30 asks for -10, which CFigure's setter raises to 0; the next step
    // then counts from 0.
    o.SetBounds(o.GetLeft(), o.GetTop(), o.GetWidth(), Held(o.GetHeight() + StepY(y)));
}

int CRightHandle::GetX() const { return After(Owner().GetLeft(), Owner().GetWidth()); }
int CRightHandle::GetY() const { return Centred(Owner().GetTop(), Owner().GetHeight()); }
void CRightHandle::DragTo(int x, int) {
    CFigure& o = Owner();
    o.SetBounds(o.GetLeft(), o.GetTop(), Held(o.GetWidth() + StepX(x)), o.GetHeight());
}

int CBottomLeftHandle::GetX() const { return Before(Owner().GetLeft()); }
int CBottomLeftHandle::GetY() const { return After(Owner().GetTop(), Owner().GetHeight()); }
void CBottomLeftHandle::DragTo(int x, int y) {
    CFigure& o = Owner();
    const std::int64_t dx = StepX(x);
    // Leaving here drops the vertical part of the step as well, so neither edge moves.
    if (o.GetLeft() + dx >= StartRight()) return;
    o.SetBounds(Held(o.GetLeft() + dx), o.GetTop(), Held(o.GetWidth() - dx),
                Held(o.GetHeight() + StepY(y)));
}

int CBottomRightHandle::GetX() const { return After(Owner().GetLeft(), Owner().GetWidth()); }
int CBottomRightHandle::GetY() const { return After(Owner().GetTop(), Owner().GetHeight()); }
void CBottomRightHandle::DragTo(int x, int y) {
    CFigure& o = Owner();
    o.SetBounds(o.GetLeft(), o.GetTop(), Held(o.GetWidth() + StepX(x)),
                Held(o.GetHeight() + StepY(y)));
}

int CLeftHandle::GetX() const { return Before(Owner().GetLeft()); }
int CLeftHandle::GetY() const { return Centred(Owner().GetTop(), Owner().GetHeight()); }
void CLeftHandle::DragTo(int x, int) {
    CFigure& o = Owner();
    const std::int64_t dx = StepX(x);
    // The limit is the right edge at the press. With left 100 and width 50, a step of 49 gives
    // left 149 and width 1, while a step of 50 reaches 150 and is dropped.
    if (o.GetLeft() + dx >= StartRight()) return;
    o.SetBounds(Held(o.GetLeft() + dx), o.GetTop(), Held(o.GetWidth() - dx), o.GetHeight());
}

int CTopLeftHandle::GetX() const { return Before(Owner().GetLeft()); }
int CTopLeftHandle::GetY() const { return Before(Owner().GetTop()); }
void CTopLeftHandle::DragTo(int x, int y) {
    CFigure& o = Owner();
    const std::int64_t dx = StepX(x);
    const std::int64_t dy = StepY(y);
    // Both tests come before SetBounds: if either edge would go too far, the step is dropped on
    // both axes.
    if (o.GetLeft() + dx >= StartRight()) return;
    if (o.GetTop() + dy >= StartBottom()) return;
    o.SetBounds(Held(o.GetLeft() + dx), Held(o.GetTop() + dy), Held(o.GetWidth() - dx),
                Held(o.GetHeight() - dy));
}

int CTopRightHandle::GetX() const { return After(Owner().GetLeft(), Owner().GetWidth()); }
int CTopRightHandle::GetY() const { return Before(Owner().GetTop()); }
void CTopRightHandle::DragTo(int x, int y) {
    CFigure& o = Owner();
    const std::int64_t dy = StepY(y);
    // Only the top edge is tested, but a dropped step also leaves the width unchanged.
    if (o.GetTop() + dy >= StartBottom()) return;
    o.SetBounds(o.GetLeft(), Held(o.GetTop() + dy), Held(o.GetWidth() + StepX(x)),
                Held(o.GetHeight() - dy));
}

int CTopHandle::GetX() const { return Centred(Owner().GetLeft(), Owner().GetWidth()); }
int CTopHandle::GetY() const { return Before(Owner().GetTop()); }
void CTopHandle::DragTo(int, int y) {
    CFigure& o = Owner();
    const std::int64_t dy = StepY(y);
    if (o.GetTop() + dy >= StartBottom()) return;
    // Top and height change by opposite amounts to hold the bottom edge: top 100, height 40 and a
    // step of -5 give top 95 and height 45, with the bottom still at 140.
    o.SetBounds(o.GetLeft(), Held(o.GetTop() + dy), o.GetWidth(), Held(o.GetHeight() - dy));
}
