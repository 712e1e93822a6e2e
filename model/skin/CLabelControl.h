#pragma once
// A line of static text in the published viewer window: a text with its alignment, font and
// colour inside the control's rectangle, with no background and no frame. Each InitNew takes
// the next number of a class-wide serial counter, which readers reset before they load; the
// default text and the display name carry it. Setters only store; LoadPicture rebuilds the
// font. UI thread only.

#include "model/skin/TabledControl.h"
#include "platform/gfx/Font.h"
#include "resources/ResourceIds.h"

#include "document/skin/CLabelControlType.h"

#include <optional>
#include <string>

class CLabelControl
    : public TabledControl<CLabelControl, CLabelControlType, SkinNumbering::Serial> {
public:
    static constexpr int kDefaultWidth = 50;
    static constexpr int kDefaultHeight = 20;
    static constexpr unsigned kPositionDescription = res::kStrLabelPositionDescription;
    static constexpr unsigned kSizeDescription = res::kStrLabelSizeDescription;
    static constexpr auto kAddToSkinElement = &CSkinElementType::AddLabelSet;

    // The default font and text colour of the element services, left-aligned, no text.
    CLabelControl();
    ~CLabelControl() override;

    void LoadPicture() override;
    bool Accept(CElementVisitor& visitor) override;
    // Takes the next serial; Text = text 62558 + serial.
    void InitNew() override;
    // Text 62558 + serial.
    std::string GetDisplayName() const override;
    void Draw(platform::gfx::DrawContext& dc) override;

    void SetText(std::string text) { m_text = std::move(text); }
    void SetTextAlign(int align) { m_textAlign = align; }
    void SetFont(const CFontInfo& font) { m_textFont = font; }
    void SetColor(platform::gfx::Color color) { m_color = color; }

    const std::string& GetText() const { return m_text; }
    int GetTextAlign() const { return m_textAlign; }
    const CFontInfo& GetFont() const { return m_textFont; }
    platform::gfx::Color GetColor() const { return m_color; }

    // Text, alignment, font, colour, in row order.
    static const FieldTable& GetFields();

private:
    // Set from the field table's initial values.
    std::string m_text;
    int m_textAlign = 0;
    CFontInfo m_textFont;
    platform::gfx::Color m_color = 0;
    std::optional<platform::gfx::Font> m_font;
};

extern template class TabledControl<CLabelControl, CLabelControlType, SkinNumbering::Serial>;
