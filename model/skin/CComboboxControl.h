#pragma once
// The skin control that places a drop-down list in the published viewer window, written as a
// Combobox element: its text font and colours (normal, mouse-over, mouse-down), border, and
// the drop-down button's colour and pictures for the three states. A skin holds at most one;
// it is never pasted.
//
// Its height is fixed at 20: every SetBounds, on a locked control too, puts it back, while a
// reader's SetRect keeps a stored height until the next SetBounds. The preview draws a white
// bordered box, its name at the left and the button box at the right in the button colour
// with the normal picture centred (the built-in 154 for the default-image text).
//
// Setters only store; LoadPicture makes the font (underline off) and loads the button picture.

#include "model/skin/TabledControl.h"
#include "platform/gfx/Font.h"
#include "resources/ResourceIds.h"

#include "core/CFontInfo.h"

#include "document/skin/CComboboxControlType.h"

#include <optional>
#include <string>

class CComboboxControl : public TabledControl<CComboboxControl, CComboboxControlType> {
public:
    static constexpr int kFixedHeight = 20;
    static constexpr unsigned kPositionDescription = res::kStrComboboxPositionDescription;
    static constexpr unsigned kSizeDescription = res::kStrComboboxSizeDescription;
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = kFixedHeight;
    // Combobox: Position, Size (Height first), TextFont, TextColor, TextMOColor, TextMDColor,
    // ButtonImage (BackColor, Image, MOImage, MDImage as stored), BorderColor.
    static constexpr auto kAddToSkinElement = &CSkinElementType::AddCombobox;

    // Font and text colour are the element services' defaults for new text controls; the
    // button paths stay empty until InitNew.
    CComboboxControl();
    ~CComboboxControl() override;

    void LoadPicture() override;
    bool Accept(CElementVisitor& visitor) override;
    // The three button pictures become the default-image text.
    void InitNew() override;
    // Text 62555.
    std::string GetDisplayName() const override;
    // Sets the height back to the fixed height.
    void OnBoundsChanged() override;
    void Draw(platform::gfx::DrawContext& dc) override;

    void SetFont(CFontInfo font) { m_textFont = std::move(font); }
    void SetTextColor(platform::gfx::Color color) { m_textColor = color; }
    void SetTextMOColor(platform::gfx::Color color) { m_textMOColor = color; }
    void SetTextMDColor(platform::gfx::Color color) { m_textMDColor = color; }
    void SetButtonBackColor(platform::gfx::Color color) { m_buttonBackColor = color; }
    void SetButtonImage(std::string path) { m_buttonImage = std::move(path); }
    void SetButtonMOImage(std::string path) { m_buttonMOImage = std::move(path); }
    void SetButtonMDImage(std::string path) { m_buttonMDImage = std::move(path); }
    void SetBorderColor(platform::gfx::Color color) { m_borderColor = color; }

    CFontInfo GetFont() const { return m_textFont; }
    platform::gfx::Color GetTextColor() const { return m_textColor; }
    platform::gfx::Color GetTextMOColor() const { return m_textMOColor; }
    platform::gfx::Color GetTextMDColor() const { return m_textMDColor; }
    platform::gfx::Color GetButtonBackColor() const { return m_buttonBackColor; }
    std::string GetButtonImage() const { return m_buttonImage; }
    std::string GetButtonMOImage() const { return m_buttonMOImage; }
    std::string GetButtonMDImage() const { return m_buttonMDImage; }
    platform::gfx::Color GetBorderColor() const { return m_borderColor; }
    const COlePicture& GetButtonPicture() const { return m_buttonPicture; }

    // The list box's font and text colours, the button's colour and three pictures, the
    // border, in row order.
    static const FieldTable& GetFields();

protected:
    // The height row is read-only: the height is fixed.
    skinrows::PlacementLocks Locks() const override;

private:
    int m_fixedHeight = kFixedHeight;
    COlePicture m_buttonPicture;
    // Set from the field table's initial values.
    CFontInfo m_textFont;
    platform::gfx::Color m_textColor = 0;
    platform::gfx::Color m_textMOColor = 0;
    platform::gfx::Color m_textMDColor = 0;
    platform::gfx::Color m_borderColor = 0;
    platform::gfx::Color m_buttonBackColor = 0;
    std::string m_buttonImage;
    std::string m_buttonMOImage;
    std::string m_buttonMDImage;
    std::optional<platform::gfx::Font> m_font;
};

extern template class TabledControl<CComboboxControl, CComboboxControlType>;
