#pragma once
// The abstract root of everything drawn, selected, moved and resized on an editor canvas: a
// rectangle (left, top, width, height in canvas pixels), a lock flag and the figure's eight
// resize handles. The editing framework, the readers and the writers treat every figure alike
// through the virtual operations below, which element kinds override in this order.
//
// Every caller reads and changes the rectangle through the virtual getters and setters, so
// that a kind that clamps or mirrors its rectangle (the window control, the hotspot and marker
// clamps) sees every change. Texts are UTF-8. UI thread only.

#include <array>
#include <memory>
#include <string>

class CElementVisitor;
class CHandle;
class CProxyFigure;

namespace platform::gfx {
class DrawContext;
}

class CFigure {
public:
    // Width and height never drop below these; a negative size given to a setter becomes 0.
    static constexpr int kMinimumWidth = 0;
    static constexpr int kMinimumHeight = 0;
    static constexpr int kHandleCount = 8;

    CFigure(const CFigure&) = delete;
    CFigure& operator=(const CFigure&) = delete;

    // Rebuilds the figure's drawing resources (pictures, fonts, pens, brushes) from its stored
    // settings; called after a figure was created, pasted or loaded. Nothing in the base.
    virtual void LoadPicture() {}
    // Calls the visitor's operation of the figure's kind and returns its answer; the base
    // answers false without calling the visitor.
    virtual bool Accept(CElementVisitor& visitor);
    // Default texts and the numbered default name of a freshly created figure.
    virtual void InitNew() {}
    // The name shown in object lists, property headers and selection by name; empty here.
    virtual std::string GetDisplayName() const { return {}; }
    // Fills the properties window with the figure's rows, and reads the edited rows back.
    virtual void FillProperties() {}
    virtual void ApplyProperties() {}
    // Called for every selected figure after the selection tool finished dragging them.
    virtual void OnMoveEnd() = 0;
    virtual int GetLeft() const { return m_left; }
    virtual int GetTop() const { return m_top; }
    virtual int GetWidth() const { return m_width; }
    virtual int GetHeight() const { return m_height; }
    virtual void SetLeft(int left) { m_left = left; }
    virtual void SetTop(int top) { m_top = top; }
    // A width or height below the minimum is raised to it.
    virtual void SetWidth(int width);
    virtual void SetHeight(int height);
    // Draws the figure in canvas coordinates; the caller has set origin and clip.
    virtual void Paint(platform::gfx::DrawContext& dc) = 0;
    virtual bool HitTest(int x, int y) const = 0;
    virtual void MoveBy(int dx, int dy) = 0;
    // A new figure of the same kind and settings at the point (paste); null where the kind is
    // never pasted, as in the base.
    virtual std::unique_ptr<CFigure> CloneAt(int x, int y) const;
    // A new default figure of the same kind at the point (creation tools ask their
    // prototype); null in the base.
    virtual std::unique_ptr<CFigure> CreateAt(int x, int y) const;
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    virtual ~CFigure();

    void ToggleLock() { m_locked = !m_locked; }
    bool IsLocked() const { return m_locked; }
    // The handle at index 0 to 7; null until a kind binds its handles.
    CHandle* GetHandle(int index) const;
    // A snapshot of the rectangle, copied through the proxy's setters, targeting this figure.
    std::unique_ptr<CProxyFigure> CreateProxy();

protected:
    // Unlocked; the creator places and sizes the figure before it is drawn or hit-tested.
    CFigure() = default;
    void SetHandle(int index, CHandle* handle);

private:
    std::array<CHandle*, kHandleCount> m_handles{};
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_locked = false;
};
