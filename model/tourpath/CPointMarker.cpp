/*
 * Keeps markers inside one file-wide pair of limits in two ways. The setters clamp what is stored,
 * while GetShownRect clamps the stored position on each call without writing it back. Drawing,
 * highlighting, hit testing and dragging start from that rectangle, so new limits move what is
 * shown at once, and stored positions only when a setter next runs.
 */
#include "model/tourpath/CPointMarker.h"

#include "model/CFigureList.h"
#include "platform/gfx/DrawContext.h"

#include <cstdint>
#include <optional>

namespace gfx = platform::gfx;

namespace {

struct MaxPosition {
    int left;
    int top;
};

std::optional<MaxPosition> s_maxPosition;

// At least 1, then at most the limit once the limits are set; in that order, so that a limit
// below 1 wins.
int Clamp(int value, int MaxPosition::*limit) {
    const int v = value <= 0 ? 1 : value;
    // With a limit of 300, 0 gives 1 and 450 gives 300; a limit of -5 turns even 1 into -5.
    if (s_maxPosition && v > (*s_maxPosition).*limit) return (*s_maxPosition).*limit;
    return v;
}

}  // namespace

void CPointMarker::SetLeft(int x) { CElement::SetLeft(Clamp(x, &MaxPosition::left)); }

void CPointMarker::SetTop(int y) { CElement::SetTop(Clamp(y, &MaxPosition::top)); }

std::unique_ptr<CFigure> CPointMarker::CreateAt(int x, int y) const {
    auto marker = std::make_unique<CPointMarker>();
    marker->SetBounds(x, y, kSize, kSize);
    return marker;
}

void CPointMarker::OnBoundsChanged() {
    SetWidth(kSize);
    SetHeight(kSize);
}

gfx::Rect CPointMarker::GetShownRect() const {
    const int left = Clamp(GetLeft(), &MaxPosition::left);
    const int top = Clamp(GetTop(), &MaxPosition::top);
    // A node read from a file may stand at the largest coordinate before the map is laid out.
    return {left, top, gfx::ClampCoordinate(std::int64_t{left} + GetWidth()),
            gfx::ClampCoordinate(std::int64_t{top} + GetHeight())};
}

void CPointMarker::Draw(gfx::DrawContext& dc) { dc.Ellipse(GetShownRect()); }

bool CPointMarker::HitTest(int x, int y) const {
    const gfx::Rect shown = GetShownRect();
    // Both edges count: a marker shown from 100 to 120 is hit at x = 120 too.
    return shown.left <= x && x <= shown.right && shown.top <= y && y <= shown.bottom;
}

void CPointMarker::MoveBy(int dx, int dy) {
    if (IsLocked()) return;
    const gfx::Rect shown = GetShownRect();
    // With 500 stored and a limit of 300, a dx of -10 stores 290. Even a step of 0 stores the
    // shown position over the old one.
    SetLeft(gfx::ClampCoordinate(std::int64_t{shown.left} + dx));
    SetTop(gfx::ClampCoordinate(std::int64_t{shown.top} + dy));
}

void CPointMarker::DrawHighlighted(gfx::DrawContext& dc) const {
    gfx::DrawStateSaver saver(dc);
    dc.SetBrush({kHighlightColor, gfx::BrushStyle::Solid});
    dc.Ellipse(GetShownRect());
}

void CPointMarker::SetMaxPosition(int maxLeft, int maxTop) {
    s_maxPosition = MaxPosition{maxLeft, maxTop};
}

void CPointMarker::ClearMaxPosition() { s_maxPosition.reset(); }

bool CPointMarker::HasMaxPosition() { return s_maxPosition.has_value(); }

void CPointMarker::ApplyMaxPosition(CFigureList& markers) {
    if (!s_maxPosition) return;
    for (int i = 0; i < markers.GetCount(); ++i) {
        auto* marker = dynamic_cast<CPointMarker*>(markers.GetAt(i));
        if (!marker) continue;
        // Not idle: the setter clamps the value it is handed back.
        marker->SetLeft(marker->GetLeft());
        marker->SetTop(marker->GetTop());
    }
}
