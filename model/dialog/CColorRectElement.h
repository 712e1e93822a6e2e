#pragma once
// The progress bar of the skin window's loading screen as the progress-bar editor shows it: a
// rectangle filled with the bar's colour, dragged and resized with the selection tool, on the
// editor's canvas whose background shows the waiting image. It also carries the waiting image
// path and picture (the built-in 336 for the default-image text), and its rows show the skin
// window's size (the element services' window control, read-only), the waiting image with its size
// and the bar's rectangle and colour. Used nowhere else: never exported, no visitor recognises it.
//
// Setters only store; the dialog loads the picture through GetPicture, and ApplyProperties
// reloads it and the canvas background.

#include "model/figure/CElement.h"
#include "model/property/TabledFigure.h"

#include <string>

class CCanvasBase;
class CPropertyWndBase;

class CColorRectElement : public TabledFigure<CColorRectElement, fields::NoRecord, CElement> {
public:
    // The colour every skin window's loading screen shows behind the waiting image; the window
    // rows display it, fixed.
    static constexpr platform::gfx::Color kWindowColor = 0xE6F0FD;

    CColorRectElement();
    ~CColorRectElement() override;

    // Text 62587.
    std::string GetDisplayName() const override;
    // Reads the rows back while the colour rectangles' window shows this element, loads the
    // picture and shows its size in the rows, then points the canvas's background at the image
    // path and loads it. The lock flag is not consulted: the window rows are always read-only,
    // the bar's never.
    void ApplyProperties() override;
    // A new rectangle with the constructor's settings, 50 x 50 at the point.
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override;
    // Fills the rectangle with the colour; a width or height of 0 draws nothing.
    void Draw(platform::gfx::DrawContext& dc) override;

    // Not owned; null until the dialog sets it, and ApplyProperties then leaves the background.
    void SetCanvas(CCanvasBase* canvas) { m_canvas = canvas; }
    void SetColor(platform::gfx::Color color) { m_color = color; }
    platform::gfx::Color GetColor() const { return m_color; }
    void SetImagePath(std::string path) { m_imagePath = std::move(path); }
    std::string GetImagePath() const { return m_imagePath; }
    // The holder itself, which the dialog loads.
    COlePicture& GetPicture() { return m_picture; }

    // The skin window's size and colour, shown only; the waiting image as it stands and its
    // picture's size, shown only; the bar's rectangle and colour.
    static const FieldTable& GetFields();
    // The window colour rectangles fill; not owned, null until the dialog sets it.
    static void SetPropertyWnd(CPropertyWndBase* window);
    static CPropertyWndBase* GetPropertyWnd();

private:
    CCanvasBase* m_canvas = nullptr;
    platform::gfx::Color m_color = 0x000000;
    COlePicture m_picture;
    std::string m_imagePath;
};

extern template class TabledFigure<CColorRectElement, fields::NoRecord, CElement>;
