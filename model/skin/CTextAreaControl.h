#pragma once
// The common half of the scene-description and status-bar controls, which place a text area of
// the published viewer and give it a font and a text colour. On the skin page each is a black
// frame with its placeholder text, left-aligned, in a font made with underline off whatever its
// descriptor says. A skin holds at most one of each, so neither is pasted (CloneAt is null) and
// InitNew does nothing. Setters only store; LoadPicture rebuilds the font. UI thread only.

#include "model/property/CPropItem.h"
#include "model/skin/CSkinControl.h"
#include "model/skin/ControlRows.h"
#include "platform/gfx/Font.h"

#include <optional>
#include <string>

class CTextAreaControl : public CSkinControl {
public:
    ~CTextAreaControl() override;

    void LoadPicture() override;
    // The placeholder text.
    std::string GetDisplayName() const override;
    void FillProperties() override;
    void ApplyProperties() override;
    void Draw(platform::gfx::DrawContext& dc) override;

    void SetTextFont(CFontInfo font) { m_font = std::move(font); }
    void SetTextColor(platform::gfx::Color color) { m_textColor = color; }
    const CFontInfo& GetTextFont() const { return m_font; }
    platform::gfx::Color GetTextColor() const { return m_textColor; }

    // The string ids that tell the two kinds apart.
    struct Texts {
        unsigned placeholder;
        unsigned positionDescription;
        unsigned sizeDescription;
        unsigned fontLabel;
        unsigned fontDescription;
        unsigned colorLabel;
        unsigned colorDescription;
    };

protected:
    // The default font and text colour of the element services.
    explicit CTextAreaControl(const Texts& texts);

    // Position, Size (Height first), TextFont, TextColor, in that order, into the kind's record.
    template <class Record>
    void ExportInto(Record& record) const;

private:
    Texts m_texts;
    platform::gfx::Color m_textColor;
    CFontInfo m_font;
    std::optional<platform::gfx::Font> m_gdiFont;
    skinrows::PlacementRows m_placementRows;
    CPropItem* m_fontRow = nullptr;
    CPropItem* m_colorRow = nullptr;
};
