/*
 * Checks how a map's point marker holds its position, size and look. Positions are bounded by
 * limits shared by the whole class, so a case sets them through SetMaxPosition, places a marker or
 * runs ApplyMaxPosition over a list, and reads back the corrected left and top. Further cases
 * drive a resize handle as the selection tool would, read pixels from a small bitmap, and register
 * recording property windows to see that the marker writes to none of them. The fixture clears the
 * limits around each case, so no case depends on another's order.
 */
#include "model/tourpath/CPointMarker.h"

#include "model/CFigureList.h"
#include "model/figure/CResizeHandle.h"
#include "model/skin/CSkinControl.h"
#include "model/tourpath/CFrameFigure.h"
#include "model/tourpath/CPathIconElement.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/DrawContext.h"
#include "tests/model/support/FakeEditor.h"
#include "tests/model/support/ProbeElement.h"
#include "tests/model/support/RecordingPropertyWnd.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace {

namespace gfx = platform::gfx;
using gfx::Bitmap;
using gfx::Color;
using gfx::DrawContext;
using gfx::Rect;

// A background that neither the pens nor the brushes use, so an unpainted pixel can be told from a
// painted one.
constexpr Color kBack = gfx::Rgb(9, 8, 7);
// Red sits in the lowest byte and blue in the highest, the reverse of the usual RRGGBB notation.
constexpr Color kRed = 0x0000FF;
constexpr Color kBluePen = 0xFF0000;
constexpr Color kGreenBrush = 0x00FF00;

// The limits are class-wide: every case starts and ends with the map not yet laid out.
class PointMarker : public ::testing::Test {
protected:
    // Limits left at {380, 280} would pull a marker that a later case places at {900, 700}.
    PointMarker() { CPointMarker::ClearMaxPosition(); }
    ~PointMarker() override { CPointMarker::ClearMaxPosition(); }

    // The correction happens inside SetRect, so limits meant to act on the marker must be set
    // before this is called. The caller owns the result, which is in no list.
    static std::unique_ptr<CPointMarker> Placed(int x, int y) {
        auto marker = std::make_unique<CPointMarker>();
        marker->SetRect(x, y, CPointMarker::kSize, CPointMarker::kSize);  // as the reader does
        return marker;
    }
    static gfx::Point Position(const CFigure& figure) {
        return {figure.GetLeft(), figure.GetTop()};
    }
};

// The limits are the greatest left and top a marker may have, themselves allowed: with a limit of
// 380, a marker placed at 400 ends at 380, not 360.
struct ClampCase {
    const char* name;
    gfx::Point placed;
    gfx::Point limits;
    gfx::Point position;
};

class PointMarkerClamp : public PointMarker, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(PointMarkerClamp, StaysInsideTheLinkMapArea) {
    const ClampCase& c = GetParam();
    CPointMarker::SetMaxPosition(c.limits.x, c.limits.y);
    EXPECT_EQ(Position(*Placed(c.placed.x, c.placed.y)), c.position);
}

// Each coordinate is first raised to 1 and then lowered to its limit. {-5, 300} under {380, 280}
// becomes {1, 280}. The last case fixes which bound wins when they conflict: -3 is raised to 1,
// but the limit of 0 then brings it to 0.
INSTANTIATE_TEST_SUITE_P(
    Limits, PointMarkerClamp,
    ::testing::Values(ClampCase{"left_of_and_below", {-5, 300}, {380, 280}, {1, 280}},
                      ClampCase{"at_0", {0, 0}, {380, 280}, {1, 1}},
                      ClampCase{"right_of", {400, 10}, {380, 280}, {380, 10}},
                      ClampCase{"inside", {200, 100}, {380, 280}, {200, 100}},
                      ClampCase{"area_smaller_than_a_marker", {50, -3}, {0, 0}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointMarker, BeforeTheMapIsLaidOutOnlyTheLowerBoundHolds) {
    EXPECT_FALSE(CPointMarker::HasMaxPosition());
    EXPECT_EQ(Position(*Placed(900, 700)), (gfx::Point{900, 700}));
    // The lower bound is 1, so a top of 0 is moved as well as a left of -5.
    EXPECT_EQ(Position(*Placed(-5, 0)), (gfx::Point{1, 1}));
}

// A project file may place a node at the largest coordinate; before the map is laid out
// nothing holds it nearer, so its shown square and a drag from there stop at the range's end.
TEST_F(PointMarker, AtTheLargestCoordinateItIsShownHitAndDraggedWithinTheRange) {
    constexpr int kMax = std::numeric_limits<int>::max();
    const auto marker = Placed(kMax, kMax - 1);
    // Left plus 20 would overflow an int here. The right and bottom edges stop at kMax instead,
    // which leaves a square of no width and a height of 1.
    EXPECT_EQ(marker->GetShownRect(), (Rect{kMax, kMax - 1, kMax, kMax}));
    // The point lies on the square's right and bottom edges, and must still hit although the
    // square has shrunk to nothing in width.
    EXPECT_TRUE(marker->HitTest(kMax, kMax));
    // kMax + 3 stays at kMax, while the top has room to move: kMax - 1 - 2 = kMax - 3.
    marker->MoveBy(3, -2);
    EXPECT_EQ(Position(*marker), (gfx::Point{kMax, kMax - 3}));
    // The left goes back by the full 5 from where it was held. The top would reach kMax - 3 + 4 =
    // kMax + 1 and stops at kMax.
    marker->MoveBy(-5, 4);
    EXPECT_EQ(Position(*marker), (gfx::Point{kMax - 5, kMax}));
}

TEST_F(PointMarker, LimitsSetLaterClampTheMarkersOfAList) {
    CFigureList map;
    // The list takes the marker over and hands back a reference to it. The cast holds because the
    // figure added is a CPointMarker.
    auto& outside = static_cast<CPointMarker&>(map.Add(std::make_unique<CPointMarker>()));
    outside.SetRect(900, 700, 20, 20);
    auto& inside = static_cast<CPointMarker&>(map.Add(std::make_unique<CPointMarker>()));
    inside.SetRect(30, 40, 20, 20);
    // Another kind of figure at the same spot beyond the limits shows that ApplyMaxPosition moves
    // markers only.
    auto& other = map.Add(std::make_unique<modeltest::ProbeElement>(900, 700, 5, 5));

    CPointMarker::ApplyMaxPosition(map);  // no limits yet: nothing moves
    EXPECT_EQ(Position(outside), (gfx::Point{900, 700}));

    CPointMarker::SetMaxPosition(380, 280);
    CPointMarker::ApplyMaxPosition(map);
    EXPECT_EQ(Position(outside), (gfx::Point{380, 280}));
    EXPECT_EQ(Position(inside), (gfx::Point{30, 40}));
    EXPECT_EQ(Position(other), (gfx::Point{900, 700}));
    // The marker is moved as a whole. Its right edge is not cut at the limit.
    EXPECT_EQ(outside.GetWidth(), 20);

    CPointMarker::ClearMaxPosition();
    // 500 lies beyond the former limit of 380 and is kept once the limits are gone.
    outside.SetLeft(500);
    EXPECT_EQ(outside.GetLeft(), 500);
}

TEST_F(PointMarker, CreatedAndResizedItStays20By20) {
    const CPointMarker prototype;
    const auto created = prototype.CreateAt(15, 25);
    auto& marker = dynamic_cast<CPointMarker&>(*created);
    EXPECT_EQ(marker.GetRect(), (Rect{15, 25, 35, 45}));
    EXPECT_EQ(marker.GetName(), "");

    // A drag of the bottom-right handle (index 3), as the selection tool drives it.
    modeltest::FakeDrawingEditor editor;
    modeltest::IdleTool selection;
    editor.SetTool(&selection);
    auto& handle = static_cast<CResizeHandle&>(*marker.GetHandle(3));
    // The press lands three pixels inside the handle. Both later positions are counted from the
    // same point, so the drag is exactly 30 by 12.
    const int x = handle.GetX() + 3;
    const int y = handle.GetY() + 3;
    handle.OnLButtonDown(x, y);
    // The handle has to accept the pointer, or the unchanged rectangle at the end would prove
    // nothing.
    ASSERT_TRUE(handle.OnMouseMove(x, y));
    handle.BeginDrag(editor);
    // After BeginDrag the events go to whichever tool the editor holds, not to the handle.
    editor.GetTool()->OnMouseMove(x + 30, y + 12);
    editor.GetTool()->OnLButtonUp(x + 30, y + 12);
    // A figure that could be resized would have grown to {15, 25, 65, 57}.
    EXPECT_EQ(marker.GetRect(), (Rect{15, 25, 35, 45}));
}

TEST_F(PointMarker, DrawsACircleAndTheHighlightedOneRed) {
    const auto marker = Placed(10, 10);
    // The marker covers columns and rows 10 to 29 with its centre at (20, 20), so the bitmap
    // leaves a margin on each side where stray painting would show.
    Bitmap bmp(40, 40, kBack);
    DrawContext dc(bmp);
    dc.SetPen({kBluePen, 1, gfx::PenStyle::Solid});
    dc.SetBrush({kGreenBrush, gfx::BrushStyle::Solid});
    marker->Draw(dc);
    EXPECT_EQ(bmp.GetPixel(20, 20), kGreenBrush);
    EXPECT_EQ(bmp.GetPixel(10, 20), kBluePen);  // the circle's leftmost point
    EXPECT_EQ(bmp.GetPixel(10, 10), kBack);     // a corner of its rectangle
    EXPECT_EQ(bmp.GetPixel(30, 20), kBack);     // the rectangle's right edge is exclusive

    // Drawn over the first circle: only the fill turns red, while the outline still takes the
    // canvas's pen.
    marker->DrawHighlighted(dc);
    EXPECT_EQ(bmp.GetPixel(20, 20), kRed);
    EXPECT_EQ(bmp.GetPixel(10, 20), kBluePen);
    EXPECT_EQ(dc.GetBrush().color, kGreenBrush);  // the canvas keeps its brush
}

TEST_F(PointMarker, ShowsNoRows) {
    RecordingPropertyWnd skin, frames, paths;
    // Three classes each hold a window of their own, and a recorder in each catches a row sent to
    // the wrong one.
    CSkinControl::SetPropertyWnd(&skin);
    CFrameFigure::SetPropertyWnd(&frames);
    CPathIconElement::SetPropertyWnd(&paths);
    const auto marker = Placed(10, 10);
    marker->SetName("\\tour\\hall.jpg");
    marker->FillProperties();
    marker->ApplyProperties();
    EXPECT_TRUE(skin.Calls().empty());
    EXPECT_TRUE(frames.Calls().empty());
    EXPECT_TRUE(paths.Calls().empty());
    // The name was set above, yet none is offered for display.
    EXPECT_EQ(marker->GetDisplayName(), "");
    // The recorders are locals and the registered pointers are class-wide, so they must be
    // withdrawn before the case ends.
    CSkinControl::SetPropertyWnd(nullptr);
    CFrameFigure::SetPropertyWnd(nullptr);
    CPathIconElement::SetPropertyWnd(nullptr);
}

}  // namespace
