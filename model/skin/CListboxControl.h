#pragma once
// The skin control that places a list box in the published viewer window, written as a
// Listbox element. It stores the list's look (background, font, text colours in the normal,
// mouse-over and mouse-down states, border); the list's contents are not part of it. A skin
// holds at most one; it is never pasted.
//
// On the canvas it draws a preview: a bordered box in the background colour, its name in the
// text colour and font, and a vertical scroll bar along the right edge in the colour and bar
// picture of the skin's window control (the element services') with the built-in arrows 284 and
// 287.
//
// Setters only store; LoadPicture makes the font from TextFont (underline off).

#include "model/skin/TabledControl.h"
#include "platform/gfx/Font.h"
#include "resources/ResourceIds.h"

#include "core/CFontInfo.h"

#include "document/skin/CListboxControlType.h"

#include <optional>
#include <string>

class CListboxControl : public TabledControl<CListboxControl, CListboxControlType> {
public:
    static constexpr unsigned kPositionDescription = res::kStrListboxPositionDescription;
    static constexpr unsigned kSizeDescription = res::kStrListboxSizeDescription;
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 50;
    // Listbox: Position, Size (Height first), TextFont, TextColor, TextMOColor, TextMDColor,
    // BorderColor, BackColor.
    static constexpr auto kAddToSkinElement = &CSkinElementType::AddListbox;

    // Font and text colour are the element services' defaults for new text controls.
    CListboxControl();
    ~CListboxControl() override;

    void LoadPicture() override;
    bool Accept(CElementVisitor& visitor) override;
    // Text 62559.
    std::string GetDisplayName() const override;
    void Draw(platform::gfx::DrawContext& dc) override;

    void SetFont(CFontInfo font) { m_textFont = std::move(font); }
    void SetTextColor(platform::gfx::Color color) { m_textColor = color; }
    void SetTextMOColor(platform::gfx::Color color) { m_textMOColor = color; }
    void SetTextMDColor(platform::gfx::Color color) { m_textMDColor = color; }
    void SetBackColor(platform::gfx::Color color) { m_backColor = color; }
    void SetBorderColor(platform::gfx::Color color) { m_borderColor = color; }

    CFontInfo GetFont() const { return m_textFont; }
    platform::gfx::Color GetTextColor() const { return m_textColor; }
    platform::gfx::Color GetTextMOColor() const { return m_textMOColor; }
    platform::gfx::Color GetTextMDColor() const { return m_textMDColor; }
    platform::gfx::Color GetBackColor() const { return m_backColor; }
    platform::gfx::Color GetBorderColor() const { return m_borderColor; }

    // Background, font, text colour, mouse-over and mouse-down colours, border, in row order.
    static const FieldTable& GetFields();

private:
    // Set from the field table's initial values.
    platform::gfx::Color m_backColor = 0;
    CFontInfo m_textFont;
    platform::gfx::Color m_textColor = 0;
    platform::gfx::Color m_textMOColor = 0;
    platform::gfx::Color m_textMDColor = 0;
    platform::gfx::Color m_borderColor = 0;
    std::optional<platform::gfx::Font> m_font;
};

extern template class TabledControl<CListboxControl, CListboxControlType>;
