#pragma once
// The preview of the published pop-up window in the applet-options dialog, and the editor of
// its seven settings: border and title colours (normal and while dragged) and the close
// button's pictures (normal, mouse-over, mouse-down). It draws a title bar, a frame, inside it
// a snapshot of the skin canvas taken at every Draw, the close picture (the built-in 330 for
// the default-image text) and the skin window's title centred in the title bar; the skin page
// is reached through the element services' window control and skin canvas. Not a skin control:
// never exported, no visitor recognises it. The drag colours and the mouse-over and mouse-down
// pictures are only edited and handed back.
//
// Setters only store; LoadPicture loads the close picture.

#include "model/figure/CElement.h"
#include "model/property/TabledFigure.h"

#include <string>

class CPropertyWndBase;

class CPopupWindowFigure : public TabledFigure<CPopupWindowFigure, fields::NoRecord, CElement> {
public:
    // Blue border, green title bar, the default-image text for the three pictures.
    CPopupWindowFigure();
    ~CPopupWindowFigure() override;

    void LoadPicture() override;
    // Text 62780.
    std::string GetDisplayName() const override;
    // Reads the rows back while the pop-up figures' window shows this figure, then loads the
    // close picture. Every row stays editable, locked or not.
    void ApplyProperties() override;
    // A new figure with the constructor's settings, 50 x 50 at the point.
    std::unique_ptr<CFigure> CreateAt(int x, int y) const override;
    void Draw(platform::gfx::DrawContext& dc) override;

    void SetBorderColor(platform::gfx::Color color) { m_borderColor = color; }
    void SetBorderDragColor(platform::gfx::Color color) { m_borderDragColor = color; }
    void SetTitleColor(platform::gfx::Color color) { m_titleColor = color; }
    void SetTitleDragColor(platform::gfx::Color color) { m_titleDragColor = color; }
    void SetCloseButtonImage(std::string path) { m_closeButtonImage = std::move(path); }
    void SetCloseButtonMOImage(std::string path) { m_closeButtonMOImage = std::move(path); }
    void SetCloseButtonMDImage(std::string path) { m_closeButtonMDImage = std::move(path); }

    platform::gfx::Color GetBorderColor() const { return m_borderColor; }
    platform::gfx::Color GetBorderDragColor() const { return m_borderDragColor; }
    platform::gfx::Color GetTitleColor() const { return m_titleColor; }
    platform::gfx::Color GetTitleDragColor() const { return m_titleDragColor; }
    std::string GetCloseButtonImage() const { return m_closeButtonImage; }
    std::string GetCloseButtonMOImage() const { return m_closeButtonMOImage; }
    std::string GetCloseButtonMDImage() const { return m_closeButtonMDImage; }

    // The border and title colours, normal and while dragged, then the close button's pictures,
    // in row order.
    static const FieldTable& GetFields();
    // The window pop-up figures fill; not owned, null until the dialog sets it.
    static void SetPropertyWnd(CPropertyWndBase* window);
    static CPropertyWndBase* GetPropertyWnd();

private:
    platform::gfx::Color m_borderColor = 0x0000FF;
    // The dialog always sets the drag colours before the figure is shown; these only make the
    // figure complete without it.
    platform::gfx::Color m_borderDragColor = 0x0000FF;
    platform::gfx::Color m_titleColor = 0x00FF00;
    platform::gfx::Color m_titleDragColor = 0x00FF00;
    std::string m_closeButtonImage;
    std::string m_closeButtonMOImage;
    std::string m_closeButtonMDImage;
    COlePicture m_closePicture;
};

extern template class TabledFigure<CPopupWindowFigure, fields::NoRecord, CElement>;
