/*
 * Implements the frames of a timeline grid, where the left edge of a frame stands for its time and
 * its top edge for the path row it belongs to. The property table reads and writes a frame through
 * getters and setters, and a typed time becomes a move along the row. Names, free positions and
 * the following frame are worked out from the other frames in the same row. Drawing joins a frame
 * to the next one, outlines it and, if switched on, paints a cached thumbnail. The property
 * window, the thumbnail switch and the next-frame table are shared by all frames.
 */
#include "model/tourpath/CFrameFigure.h"

#include "model/CDrawingEditorBase.h"
#include "model/CElementServices.h"
#include "model/CFigureList.h"
#include "model/CPropertyWndBase.h"
#include "model/property/FieldTable.h"
#include "model/property/TabledFigureBodies.h"
#include "model/tourpath/CPathIconElement.h"
#include "model/tourpath/CTimeMarker.h"
#include "model/tourpath/GridGeometry.h"
#include "platform/Assert.h"
#include "platform/gfx/DrawContext.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/text/NumberForms.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

namespace gfx = platform::gfx;

namespace {

CPropertyWndBase* s_propertyWnd = nullptr;
bool s_showThumbnails = false;
// The next frame of every frame while a CFrameFigure::NextFrameTable lives.
std::unique_ptr<std::unordered_map<const CFrameFigure*, CFrameFigure*>> s_nextFrames;

// The panorama kind of a flat picture, whose view rows are a position and a zoom.
constexpr int kFlatSceneKind = 2;

std::string Text(unsigned id) { return platform::resources::LoadString(id); }

// Drops the fraction toward zero, so 359.9 gives 359 and -0.5 gives 0. Converting a NaN or an
// out-of-range float to int is undefined in C++, so those cases are answered before the cast.
// INT_MAX itself rounds up to 2147483648 as a float, which is why the upper test uses >= and not
// >.
int TruncateDegrees(float degrees) {
    if (std::isnan(degrees)) return 0;
    if (degrees >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (degrees <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(degrees);
}

// A frame keeps no link to its path: the two belong together because their top edges are equal.
// The first match in the list wins, and a row without a path gives an empty name.
std::string PathNameOfRow(int rowTop) {
    CFigureList& paths = CurrentElementServices().GetPaths();
    for (int i = 0; i < paths.GetCount(); ++i) {
        const auto* path = dynamic_cast<const CPathIconElement*>(paths.GetAt(i));
        if (path && path->GetTop() == rowTop) return path->GetName();
    }
    return {};
}

bool IsFlat(const CFrameFigure& frame) {
    return CurrentElementServices().GetSceneKind(frame.GetSceneFile()) == kFlatSceneKind;
}

// Read-only predicate for rows that have a getter but no setter.
bool Always(const CFrameFigure&) { return true; }

bool InSlideshow(const CFrameFigure& frame) { return frame.IsInSlideshowRow(); }

// A flat picture's frame turns no pan.
bool InSlideshowOrFlat(const CFrameFigure& frame) {
    return frame.IsInSlideshowRow() || IsFlat(frame);
}

// A flat picture's frame names its view as a position and a zoom.
unsigned PanLabel(const CFrameFigure& frame) {
    return IsFlat(frame) ? res::kStrFlatFrameXLabel : res::kStrFramePanLabel;
}
unsigned TiltLabel(const CFrameFigure& frame) {
    return IsFlat(frame) ? res::kStrFlatFrameYLabel : res::kStrFrameTiltLabel;
}
unsigned FovLabel(const CFrameFigure& frame) {
    return IsFlat(frame) ? res::kStrFlatFrameZoomLabel : res::kStrFrameFovLabel;
}

}  // namespace

template class TabledFigure<CFrameFigure, fields::NoRecord, CElement>;

// Built once on the first call and shared by all frames, so whatever depends on one frame is a
// function taking that frame: the values, the labels that differ for flat pictures and the
// read-only tests. The time setter goes through MoveToTime, which may refuse the typed value and
// leave the frame where it was.
const CFrameFigure::FieldTable& CFrameFigure::GetFields() {
    using F = CFrameFigure;
    using R = fields::NoRecord;
    // The direction has no description.
    static const FieldTable table = {
        fields::TextField<F, R>{
            .value = {.get = [](const F& f) { return PathNameOfRow(f.GetTop()); }},
            .label = res::kStrFramePathLabel,
            .description = res::kStrFramePathDescription,
            .editorCode = CPropValue::kNoEditor,
            .readOnly = &Always},
        fields::TextField<F, R>{.value = {.get = [](const F& f) { return f.GetDisplayName(); }},
                                .label = res::kStrFrameNameLabel,
                                .description = res::kStrFrameNameDescription,
                                .editorCode = CPropValue::kNoEditor,
                                .readOnly = &Always},
        fields::TextField<F, R>{.value = {.get =
                                              [](const F& f) {
                                                  return CurrentElementServices().GetSceneName(
                                                      f.m_sceneFile);
                                              }},
                                .label = res::kStrFrameSceneLabel,
                                .description = res::kStrFrameSceneDescription,
                                .editorCode = CPropValue::kNoEditor,
                                .readOnly = &Always},
        fields::NumberField<F, R>{.value = {.get = [](const F& f) { return f.GetTime(); },
                                            .set = [](F& f, int time) { f.MoveToTime(time); }},
                                  .label = res::kStrFrameTimeLabel,
                                  .description = res::kStrFrameTimeDescription,
                                  .readOnly = &InSlideshow},
        fields::NumberField<F, R>{.value = {.get = [](const F& f) { return f.m_pan; },
                                            .set = [](F& f, int degrees) { f.m_pan = degrees; }},
                                  .label = res::kStrFramePanLabel,
                                  .labelOf = &PanLabel,
                                  .description = res::kStrFramePanDescription,
                                  .readOnly = &InSlideshow},
        fields::NumberField<F, R>{.value = {.get = [](const F& f) { return f.m_tilt; },
                                            .set = [](F& f, int degrees) { f.m_tilt = degrees; }},
                                  .label = res::kStrFrameTiltLabel,
                                  .labelOf = &TiltLabel,
                                  .description = res::kStrFrameTiltDescription,
                                  .readOnly = &InSlideshow},
        fields::NumberField<F, R>{.value = {.get = [](const F& f) { return f.m_fov; },
                                            .set = [](F& f, int degrees) { f.m_fov = degrees; }},
                                  .label = res::kStrFrameFovLabel,
                                  .labelOf = &FovLabel,
                                  .description = res::kStrFrameFovDescription,
                                  .readOnly = &InSlideshow},
        fields::SwitchField<F, R>{.value = fields::On<&F::GetDirection, &F::SetDirection>{},
                                  .label = res::kStrFrameDirectionLabel,
                                  .description = 0,
                                  .onText = res::kStrDirectionIncreasing,
                                  .offText = res::kStrDirectionDecreasing,
                                  .readOnly = &InSlideshowOrFlat},
    };
    return table;
}

// Uses the single setters because SetBounds of this class takes over only the left edge and would
// lose the row and the size.
CFrameFigure::CFrameFigure(int left, int top, int width, int height) {
    SetLeft(left);
    SetTop(top);
    SetWidth(width);
    SetHeight(height);
}

CFrameFigure::~CFrameFigure() = default;

std::string CFrameFigure::GetDisplayName() const {
    // The number is the frame's place in the row ordered by left edge, the first of equal
    // edges counting: one more than the frames standing further left.
    const int left = GetLeft();
    int before = 0;
    // Stays false when no listed frame of the row has this left edge, for example when the frame
    // is not in the list itself; the name then carries the number 0. With left edges 0, 20, 20 and
    // 40, the two frames at 20 are both number 2 and the one at 40 is number 4.
    bool found = false;
    for (const CFrameFigure* frame : GetRowFrames(GetTop())) {
        if (frame->GetLeft() < left) ++before;
        if (frame->GetLeft() == left) found = true;
    }
    return DisplayNameOf(found ? before + 1 : 0);
}

std::string CFrameFigure::DisplayNameOf(int number) {
    return Text(res::kStrFrameNamePrefix) + platform::text::FormatInteger(number);
}

void CFrameFigure::PrepareWindow(CPropertyWndBase& wnd) {
    wnd.SetGridEditor(CurrentElementServices().GetFrameGridEditor());
}

void CFrameFigure::MoveToTime(int time) {
    if (time <= 0) return;
    // A typed time far enough out would put the left edge past the int range: it is ignored
    // like a time of 0.
    const std::int64_t x = (static_cast<std::int64_t>(time) - 1) * g_TimeStep;
    // Times count from 1, so time 1 is x = 0 and time 3 is two steps to the right. The product is
    // formed in 64 bits, so that this test sees the true value before it is narrowed.
    if (x > INT_MAX) return;
    // The frame itself does not count as an obstacle, so applying an unchanged time is accepted.
    if (!IsPositionFree(static_cast<int>(x))) return;
    SetLeft(static_cast<int>(x));
    CurrentElementServices().EnsureTimelineWidth(static_cast<int>(x));
}

// MoveBy shifts by any number of pixels while dragging; the edge returns to a whole time step only
// here.
void CFrameFigure::OnMoveEnd() { SetLeft(SnapToTimeStep(GetLeft())); }

// The vertical distance is ignored, because a new top edge would put the frame on another path.
void CFrameFigure::MoveBy(int dx, int) {
    if (IsInSlideshowRow() || IsLocked()) return;
    const std::int64_t left = static_cast<std::int64_t>(GetLeft()) + dx;
    // Holds the edge between 0 and INT_MAX; the sum is 64-bit, so a large dx cannot wrap around.
    SetLeft(left <= 0 ? 0 : static_cast<int>(std::min<std::int64_t>(left, INT_MAX)));
}

std::unique_ptr<CFigure> CFrameFigure::CloneAt(int x, int y) const {
    // Integer division followed by multiplication puts the copy on the grid cell containing the
    // point: with a step of 20, x = 59 becomes 40. The cached thumbnail is not carried over.
    auto copy = std::make_unique<CFrameFigure>(
        (x / g_TimeStep) * g_TimeStep, (y / g_RowHeight) * g_RowHeight, GetWidth(), GetHeight());
    copy->m_pan = m_pan;
    copy->m_tilt = m_tilt;
    copy->m_fov = m_fov;
    copy->m_direction = m_direction;
    copy->m_sceneFile = m_sceneFile;
    return copy;
}

// Only the left edge is taken over; the row and the size of a frame stay as they are, whatever the
// caller passes.
void CFrameFigure::SetBounds(int left, int, int, int) {
    SetRect(left, GetTop(), GetWidth(), GetHeight());
}

void CFrameFigure::Draw(gfx::DrawContext& dc) {
    gfx::DrawStateSaver saver(dc);
    // The connector comes first, so the outline and thumbnail of this frame are painted after it.
    if (const CFrameFigure* next = GetNextFrame()) {
        if (next->m_sceneFile == m_sceneFile) {
            DrawSameSceneConnector(dc, *next);
        } else {
            DrawSceneChangeConnector(dc, *next);
        }
    }
    // In 64 bits and held to the int range: a drag to the far right stops a frame at its end.
    const std::int64_t left = GetLeft();
    const std::int64_t top = GetTop();
    dc.SetPen({IsSelected() ? kSelectedBoxColor : 0x000000, 0, gfx::PenStyle::Solid});
    dc.Rectangle({gfx::ClampCoordinate(left + 3), gfx::ClampCoordinate(top + 3),
                  gfx::ClampCoordinate(left + GetWidth() - 2),
                  gfx::ClampCoordinate(top + GetHeight() - 2)});

    if (!s_showThumbnails) return;
    const CElementServices& services = CurrentElementServices();
    // Leaves before DrawThumbnail, which may have to ask for a new rendering, when the left edge
    // lies outside the visible range. Both limits count as visible.
    if (left < services.GetVisibleLeft() || left > services.GetVisibleRight()) return;
    DrawThumbnail(dc);
}

void CFrameFigure::SetPan(float degrees) { m_pan = TruncateDegrees(degrees); }

void CFrameFigure::SetTilt(float degrees) { m_tilt = TruncateDegrees(degrees); }

void CFrameFigure::SetFov(float degrees) { m_fov = TruncateDegrees(degrees); }

// The time is not stored but derived from the left edge, so moving a frame changes it at once.
int CFrameFigure::GetTime() const { return tourpath::TimeAt(GetLeft()); }

bool CFrameFigure::IsSelected() const {
    const CDrawingEditorBase* editor = CurrentElementServices().GetFrameGridEditor();
    return editor && editor->IsSelected(*this);
}

CFrameFigure* CFrameFigure::GetNextFrame() const {
    if (s_nextFrames) {
        const auto next = s_nextFrames->find(this);
        // A stored null is an answer too: it marks a frame with nothing further right. Only a
        // frame missing from the table falls through to the scan below.
        if (next != s_nextFrames->end()) return next->second;
    }
    const int left = GetLeft();
    CFrameFigure* next = nullptr;
    for (CFrameFigure* frame : GetRowFrames(GetTop())) {
        if (frame == this || frame->GetLeft() <= left) continue;
        // The strict comparison keeps the first in list order among equal edges, the same frame
        // the table would give.
        if (!next || frame->GetLeft() < next->GetLeft()) next = frame;
    }
    return next;
}

// Answers GetNextFrame for all frames in advance, so that a caller asking for many of them avoids
// a scan of the whole list each time. The table records the positions at this moment: frames must
// not be moved, added or removed while it lives.
CFrameFigure::NextFrameTable::NextFrameTable() {
    BV_ASSERT(!s_nextFrames, "one next-frame table at a time");
    CElementServices& services = CurrentElementServices();
    const CFigure* marker = services.GetTimeMarker();
    CFigureList& frames = services.GetFrames();
    // Each row in time order, equal edges in list order: a frame's next is the first one after
    // the frames of its own edge.
    std::map<int, std::vector<CFrameFigure*>> rows;
    for (int i = 0; i < frames.GetCount(); ++i) {
        CFigure* figure = frames.GetAt(i);
        // The time marker sits in the same list and is left out by identity, as it must never
        // become somebody's next frame.
        if (figure == marker) continue;
        if (auto* frame = dynamic_cast<CFrameFigure*>(figure))
            rows[frame->GetTop()].push_back(frame);
    }
    auto table = std::make_unique<std::unordered_map<const CFrameFigure*, CFrameFigure*>>();
    table->reserve(static_cast<std::size_t>(frames.GetCount()));
    for (auto& [top, row] : rows) {
        // The stable sort keeps list order among equal edges, which the choice of the next frame
        // depends on.
        std::stable_sort(row.begin(), row.end(), [](const CFrameFigure* a, const CFrameFigure* b) {
            return a->GetLeft() < b->GetLeft();
        });
        std::size_t nextEdge = 0;
        for (std::size_t i = 0; i < row.size(); ++i) {
            // nextEdge is the index of the first frame beyond the current edge, and is searched
            // again only once i reaches it, so the row is passed over once. For edges 0, 20, 20,
            // 40 it is 1 for the first frame, 3 for both at 20, and 4, the end of the row, for the
            // last, which gets null.
            if (nextEdge <= i) {
                nextEdge = i;
                while (nextEdge < row.size() && row[nextEdge]->GetLeft() == row[i]->GetLeft())
                    ++nextEdge;
            }
            (*table)[row[i]] = nextEdge < row.size() ? row[nextEdge] : nullptr;
        }
    }
    s_nextFrames = std::move(table);
}

CFrameFigure::NextFrameTable::~NextFrameTable() { s_nextFrames.reset(); }

// Compares exact left edges within the row, so a frame one pixel beside x does not block it.
bool CFrameFigure::IsPositionFree(int x) const {
    for (const CFrameFigure* frame : GetRowFrames(GetTop())) {
        if (frame != this && frame->GetLeft() == x) return false;
    }
    return true;
}

// Collects the row anew on each call, in list order and not in time order; callers compare the
// left edges themselves.
std::vector<CFrameFigure*> CFrameFigure::GetRowFrames(int rowTop) {
    CElementServices& services = CurrentElementServices();
    const CFigure* marker = services.GetTimeMarker();
    CFigureList& frames = services.GetFrames();
    std::vector<CFrameFigure*> row;
    for (int i = 0; i < frames.GetCount(); ++i) {
        CFigure* figure = frames.GetAt(i);
        if (figure == marker) continue;
        auto* frame = dynamic_cast<CFrameFigure*>(figure);
        BV_ASSERT(frame, "the frame list holds frames and the time marker only");
        if (frame->GetTop() == rowTop) row.push_back(frame);
    }
    return row;
}

int CFrameFigure::SnapToTimeStep(int x) {
    const int step = g_TimeStep;
    const int lower = (x / step) * step;
    if (lower == x) return x;
    // Only a position past the middle goes up: with a step of 20, 50 stays with 40 while 51
    // becomes 60.
    if (x > lower + step / 2 && lower <= INT_MAX - step) return lower + step;
    return lower;
}

void CFrameFigure::SetShowThumbnails(bool show) { s_showThumbnails = show; }

bool CFrameFigure::GetShowThumbnails() { return s_showThumbnails; }

void CFrameFigure::SetPropertyWnd(CPropertyWndBase* window) { s_propertyWnd = window; }

CPropertyWndBase* CFrameFigure::GetPropertyWnd() { return s_propertyWnd; }

void CFrameFigure::DrawConnector(gfx::DrawContext& dc, const CFrameFigure& next,
                                 gfx::Color color) const {
    // In 64 bits and held to the int range, as in Draw.
    const auto at = [](std::int64_t value) { return gfx::ClampCoordinate(value); };
    const std::int64_t right = std::int64_t{GetLeft()} + GetWidth();
    const std::int64_t top = GetTop();
    const std::int64_t nextLeft = next.GetLeft();
    gfx::DrawStateSaver saver(dc);
    dc.FillRect({at(right + 1), at(top + 1), at(nextLeft - 1), at(top + GetHeight())}, color);
    dc.SetPen({0x000000, 1, gfx::PenStyle::Solid});
    // Two thirds down the frame in whole pixels, dividing first: a height of 50 gives 16 * 2 = 32.
    const std::int64_t y = top + (GetHeight() / 3) * 2;
    dc.MoveTo({at(right + 1), at(y)});
    dc.LineTo({at(nextLeft - 2), at(y)});
    // The arrow head is two short strokes that meet at the tip, each starting three pixels back,
    // one above and one below the line.
    const std::int64_t tip = nextLeft - 3;
    dc.MoveTo({at(tip - 3), at(y - 3)});
    dc.LineTo({at(tip), at(y)});
    dc.MoveTo({at(tip - 3), at(y + 3)});
    dc.LineTo({at(tip), at(y)});
}

// Compares the present view with the one DrawThumbnail noted at its last successful rendering, so
// setting the same angles again costs nothing.
bool CFrameFigure::IsThumbnailCurrent() const {
    return m_thumbnailValid && m_cachedPan == m_pan && m_cachedTilt == m_tilt &&
           m_cachedFov == m_fov;
}

void CFrameFigure::DrawThumbnail(gfx::DrawContext& dc) {
    if (!IsThumbnailCurrent()) {
        // The rendering is requested by row and time, not by passing this frame.
        m_thumbnail = CurrentElementServices().RenderFrameThumbnail(GetTop(), GetTime());
        // Without a rendering nothing is cached, so the next paint asks again.
        m_thumbnailValid = m_thumbnail.has_value();
        if (!m_thumbnailValid) return;
        // Noted only after a successful rendering, so the cached view belongs to the bitmap held
        // in m_thumbnail.
        m_cachedPan = m_pan;
        m_cachedTilt = m_tilt;
        m_cachedFov = m_fov;
    }
    // Starts one pixel inside the outline that Draw puts at offset 3. A width of 60 copies 53
    // pixels, which end at 57, short of the outline's right coordinate of 58.
    dc.BitBlt({gfx::ClampCoordinate(std::int64_t{GetLeft()} + 4),
               gfx::ClampCoordinate(std::int64_t{GetTop()} + 4)},
              *m_thumbnail, {0, 0, GetWidth() - 7, GetHeight() - 7});
}
