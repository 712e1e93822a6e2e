#pragma once
// A figure on an editor canvas: something with bounds that a figure list owns and orders.
// The elements of the skin, the hotspots, the map items and the tour-path figures derive from it.

#include "platform/gfx/Geometry.h"

#include <memory>

class CFigure {
public:
    virtual ~CFigure() = default;

    // A copy of the figure (the creation tool places clones of a prototype).
    virtual std::unique_ptr<CFigure> Clone() const = 0;

    // Bounds in canvas coordinates; right and bottom exclusive.
    const platform::gfx::Rect& GetBounds() const { return m_bounds; }
    virtual void SetBounds(const platform::gfx::Rect& bounds) { m_bounds = bounds; }
    int GetLeft() const { return m_bounds.left; }
    int GetTop() const { return m_bounds.top; }
    int GetWidth() const { return m_bounds.Width(); }
    int GetHeight() const { return m_bounds.Height(); }

    // A locked figure is neither moved nor resized by the selection tool.
    bool IsLocked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }

    // The smallest width and height resizing leaves it.
    virtual platform::gfx::Size GetMinimumSize() const { return {0, 0}; }

protected:
    CFigure() = default;
    CFigure(const CFigure&) = default;
    CFigure& operator=(const CFigure&) = default;

private:
    platform::gfx::Rect m_bounds;
    bool m_locked = false;
};
