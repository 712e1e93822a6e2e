#pragma once
// The skin window seam over a window control and the skin canvas: whoever holds the skin
// page's window control (any type with GetWidth, GetHeight, GetTitle, GetVScrollbarColor and
// GetVScrollbarImage) installs one of these for as long as both live. Borrows both.

#include "model/CSkinWindowBase.h"

#include <string>

template <class WindowControl>
class SkinWindowAdapter : public CSkinWindowBase {
public:
    SkinWindowAdapter(const WindowControl& window, CCanvasBase& canvas)
        : m_window(&window),
          m_canvas(&canvas) {}

    int GetWidth() const override { return m_window->GetWidth(); }
    int GetHeight() const override { return m_window->GetHeight(); }
    std::string GetTitle() const override { return m_window->GetTitle(); }
    platform::gfx::Color GetVScrollbarColor() const override {
        return m_window->GetVScrollbarColor();
    }
    std::string GetVScrollbarImage() const override { return m_window->GetVScrollbarImage(); }
    CCanvasBase& GetSkinCanvas() override { return *m_canvas; }

private:
    const WindowControl* m_window;
    CCanvasBase* m_canvas;
};
