#pragma once
// One text link of the published viewer: a line of text in one font that changes colour under
// the mouse and while pressed, is underlined always, only under the mouse or never
// (LinkBehavior 0, 1, 2), and does one action when clicked: show a panoramic (ActionKind 0) or
// flat (1) scene named by its image path, or open a web address (2) in a target frame. On the
// skin page the link draws underlined exactly when LinkBehavior is 0, whatever the font says.
//
// Each InitNew takes the next number of a class-wide serial counter, which readers reset before
// they load. Setters only store; LoadPicture rebuilds the font. UI thread only.

#include "model/skin/TabledControl.h"
#include "platform/gfx/Font.h"
#include "resources/ResourceIds.h"

#include "document/skin/CTextLinkControlType.h"

#include <optional>
#include <string>

class CTextLinkControl
    : public TabledControl<CTextLinkControl, CTextLinkControlType, SkinNumbering::Serial> {
public:
    static constexpr int kDefaultWidth = 100;
    static constexpr int kDefaultHeight = 20;
    static constexpr unsigned kPositionDescription = res::kStrTextLinkPositionDescription;
    static constexpr unsigned kSizeDescription = res::kStrTextLinkSizeDescription;
    // The action's image path is written relative to the document's folder (the default-image
    // text as "_defaultvalue_"); no BackColor is written.
    static constexpr auto kAddToSkinElement = &CSkinElementType::AddTextLinkSet;

    CTextLinkControl();
    ~CTextLinkControl() override;

    // Sets the descriptor's underline flag from the link behaviour and makes the font with it.
    void LoadPicture() override;
    bool Accept(CElementVisitor& visitor) override;
    // Takes the next serial; Text = text 62566 + serial.
    void InitNew() override;
    // Text 62566 + serial.
    std::string GetDisplayName() const override;
    void Draw(platform::gfx::DrawContext& dc) override;

    void SetText(std::string text) { m_text = std::move(text); }
    void SetTextAlign(int align) { m_textAlign = align; }
    void SetTextFont(CFontInfo font) { m_textFont = std::move(font); }
    void SetTextColor(platform::gfx::Color color) { m_textColor = color; }
    void SetTextMOColor(platform::gfx::Color color) { m_textMOColor = color; }
    void SetTextMDColor(platform::gfx::Color color) { m_textMDColor = color; }
    void SetLinkBehavior(int behavior) { m_linkBehavior = behavior; }
    void SetActionKind(int kind) { m_actionKind = kind; }
    void SetActionImagePath(std::string path) { m_actionImagePath = std::move(path); }
    void SetHref(std::string href) { m_href = std::move(href); }
    void SetTargetKind(int kind) { m_targetKind = kind; }

    const std::string& GetText() const { return m_text; }
    int GetTextAlign() const { return m_textAlign; }
    const CFontInfo& GetTextFont() const { return m_textFont; }
    platform::gfx::Color GetTextColor() const { return m_textColor; }
    platform::gfx::Color GetTextMOColor() const { return m_textMOColor; }
    platform::gfx::Color GetTextMDColor() const { return m_textMDColor; }
    int GetLinkBehavior() const { return m_linkBehavior; }
    int GetActionKind() const { return m_actionKind; }
    const std::string& GetActionImagePath() const { return m_actionImagePath; }
    const std::string& GetHref() const { return m_href; }
    int GetTargetKind() const { return m_targetKind; }

    // Text, alignment, font, text colours in the normal, mouse-over and mouse-down states, then
    // under Behaviour the link behaviour and the action, in row order.
    static const FieldTable& GetFields();

private:
    // Set from the field table's initial values.
    std::string m_text;
    int m_textAlign = 0;
    CFontInfo m_textFont;
    platform::gfx::Color m_textColor = 0;
    platform::gfx::Color m_textMOColor = 0;
    platform::gfx::Color m_textMDColor = 0;
    int m_linkBehavior = 0;
    int m_actionKind = 0;
    std::string m_actionImagePath;
    std::string m_href;
    int m_targetKind = 0;
    std::optional<platform::gfx::Font> m_font;
};

extern template class TabledControl<CTextLinkControl, CTextLinkControlType, SkinNumbering::Serial>;
