#pragma once
// The common half of the scene-description and status-bar controls, which place a text area of
// the published viewer and give it a font and a text colour. On the skin page each is a black
// frame with its placeholder text, left-aligned, in a font made with underline off whatever its
// descriptor says. A skin holds at most one of each, so neither is pasted (CloneAt is null) and
// InitNew does nothing. Setters only store; LoadPicture rebuilds the font. UI thread only.
//
// Each kind is on the field table with its own record (TextAreaFields, model/skin/ControlFields.h).

#include "model/skin/CSkinControl.h"
#include "platform/gfx/Font.h"

#include "core/CFontInfo.h"

#include <optional>
#include <string>

class CTextAreaControl : public CSkinControl {
public:
    ~CTextAreaControl() override;

    void LoadPicture() override;
    // The placeholder text.
    std::string GetDisplayName() const override;
    void Draw(platform::gfx::DrawContext& dc) override;

    void SetTextFont(CFontInfo font) { m_font = std::move(font); }
    void SetTextColor(platform::gfx::Color color) { m_textColor = color; }
    const CFontInfo& GetTextFont() const { return m_font; }
    platform::gfx::Color GetTextColor() const { return m_textColor; }

protected:
    // The string id of the placeholder text tells the two kinds apart.
    explicit CTextAreaControl(unsigned placeholder);

private:
    unsigned m_placeholder;
    // Set from the field table's initial values.
    platform::gfx::Color m_textColor = 0;
    CFontInfo m_font;
    std::optional<platform::gfx::Font> m_gdiFont;
};
