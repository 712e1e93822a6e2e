#pragma once
// A skin window control that belongs to no page: its canvas window and canvas only hold the
// window values (size, background colour and picture path) and paint nothing but the colour.
// A load fills one in a fresh document; the live window control then takes its values
// (CWindowControl::TakeWindowValues), so a load that fails never touches the live one.
// UI thread only.

#include "model/CCanvasBase.h"
#include "model/CCanvasWndBase.h"
#include "model/skin/CWindowControl.h"

class CDetachedSkinWindow {
public:
    // A 400 x 300 window, white, without picture; the control is not InitNew'd: a load sets
    // every window value, and a caller that starts from the live window's values takes them.
    CDetachedSkinWindow();
    CDetachedSkinWindow(const CDetachedSkinWindow&) = delete;
    CDetachedSkinWindow& operator=(const CDetachedSkinWindow&) = delete;

    CWindowControl& GetWindowControl() { return m_control; }

private:
    class Canvas final : public CCanvasBase {
    public:
        // The window whose size the snapshot takes; it must outlive the canvas.
        void SetWindow(const CCanvasWndBase& window) { m_window = &window; }
        platform::gfx::Color GetBackColor() const override { return m_backColor; }
        void SetBackColor(platform::gfx::Color color) override { m_backColor = color; }
        std::string GetBackImage() const override { return m_backImage; }
        void SetBackImage(const std::string& path) override { m_backImage = path; }
        // The picture is loaded by the live canvas when it takes the path.
        void LoadBackground() override {}
        void ResetBackground() override;
        // The background colour at the window's size.
        platform::gfx::Bitmap Snapshot() override;

    private:
        const CCanvasWndBase* m_window = nullptr;
        platform::gfx::Color m_backColor = 0xFFFFFF;
        std::string m_backImage;
    };

    class Window final : public CCanvasWndBase {
    public:
        explicit Window(CCanvasBase& canvas) : m_canvas(canvas) {}
        int GetWidth() const override { return m_width; }
        int GetHeight() const override { return m_height; }
        void SetWidth(int width) override { m_width = width; }
        void SetHeight(int height) override { m_height = height; }
        void UpdateParentScrollBars() override {}
        CCanvasBase* GetCanvas() override { return &m_canvas; }
        CDrawingEditorBase* GetEditor() override { return nullptr; }

    private:
        CCanvasBase& m_canvas;
        int m_width = 400;
        int m_height = 300;
    };

    Canvas m_canvas;
    Window m_window{m_canvas};
    CWindowControl m_control{m_window};
};
