#pragma once
// One scene's point on the scene hotspot page's link map: a 20 x 20 circle carrying the
// scene's image path as its name. The author drags the points to arrange the map; the project
// stores their positions (LinkMapNode elements). The project's link-map list owns the markers.
//
// A marker stays inside the link map area: left and top never go below 1, and once the
// hotspot page has laid the area out and set the class-wide limits, a position set is never
// beyond them. The limits follow the area's size; a marker stored beyond them (the area was
// larger, or the project came from a larger screen) keeps its stored position and is drawn,
// hit and dragged from where the limits put it, so that shrinking the area and enlarging it
// again leaves every stored position as it was. ApplyMaxPosition clamps the stored positions
// once, when a project has been read. UI thread only.

#include "model/figure/CElement.h"

#include <memory>
#include <string>

class CFigureList;

class CPointMarker : public CElement {
public:
    static constexpr int kSize = 20;
    static constexpr platform::gfx::Color kHighlightColor = 0x0000FF;

    CPointMarker() = default;

    // x of 0 or less becomes 1; then, once the limits are set, a value above the largest left
    // becomes the largest left (so limits below 1 put every marker at them).
    void SetLeft(int x) override;
    // The same with the largest top.
    void SetTop(int y) override;
    // A marker with an empty name, placed with SetBounds(x, y, 20, 20).
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override;
    // The size is always 20 x 20, whatever a handle drag asked for.
    void OnBoundsChanged() override;
    // A circle inscribed in the shown rectangle with the pen and brush the context holds.
    void Draw(platform::gfx::DrawContext& dc) override;
    // Inside the shown rectangle.
    bool HitTest(int x, int y) const override;
    // From the shown position: the drag starts where the author sees the marker.
    void MoveBy(int dx, int dy) override;
    // The rectangle at the stored position brought inside the current limits.
    platform::gfx::Rect GetShownRect() const;

    // The image path of the scene the marker stands for (absolute while a project is open).
    std::string GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // The shown circle filled red with the context's pen: the link map draws its first
    // selected marker so, after all the others.
    void DrawHighlighted(platform::gfx::DrawContext& dc) const;

    // The largest left and top a marker may take: the hotspot page sets them from its link
    // map area (client size - 20, so that a whole marker shows). Unset at start.
    static void SetMaxPosition(int maxLeft, int maxTop);
    // Back to the unset state of the start: nothing clamps from above.
    static void ClearMaxPosition();
    static bool HasMaxPosition();
    // Once the limits are set, clamps every marker of the list to them (the hotspot page calls
    // it after laying the map out, so markers read before then come inside); nothing before.
    // Figures of other kinds are left alone.
    static void ApplyMaxPosition(CFigureList& markers);

private:
    std::string m_name;
};
