#pragma once
// The agent's contact card in the skin: a picture beside (side by side) or above (stacked) five
// lines of contact details: name, phone, fax, web site and e-mail address. A skin holds at most
// one; it is never pasted.

#include "model/COlePicture.h"
#include "model/skin/TabledControl.h"
#include "platform/gfx/Geometry.h"
#include "resources/ResourceIds.h"

#include "document/skin/CAgentInfoControlType.h"

#include <string>

class CAgentInfoControl : public TabledControl<CAgentInfoControl, CAgentInfoControlType> {
public:
    static constexpr int kDefaultWidth = 160;
    static constexpr int kDefaultHeight = 80;
    static constexpr unsigned kPositionDescription = res::kStrAgentPositionDescription;
    static constexpr unsigned kSizeDescription = res::kStrAgentSizeDescription;
    // AgentInfo: Position, Size (Height first), AgentImage as stored, Layout, Name, Phone, Fax,
    // Website, Email.
    static constexpr auto kAddToSkinElement = &CSkinElementType::AddAgentInfo;
    // Website and e-mail values are drawn in this colour, everything else in black.
    static constexpr platform::gfx::Color kLinkColor = 0xFF0000;

    // Side by side, empty texts, no picture; InitNew adds nothing.
    CAgentInfoControl();
    ~CAgentInfoControl() override;

    // Loads the picture from the agent image path.
    void LoadPicture() override;
    bool Accept(CElementVisitor& visitor) override;
    std::string GetDisplayName() const override;
    // The card without frame or background: five caption and value lines, cut at the control's
    // right and bottom edges, and the picture fitted into its box, never enlarged.
    void Draw(platform::gfx::DrawContext& dc) override;

    // True: side by side; false: stacked.
    void SetLayout(bool sideBySide) { m_sideBySide = sideBySide; }
    void SetAgentImage(std::string path) { m_agentImage = std::move(path); }
    void SetName(std::string text) { m_name = std::move(text); }
    void SetPhone(std::string text) { m_phone = std::move(text); }
    void SetFax(std::string text) { m_fax = std::move(text); }
    void SetWebsite(std::string text) { m_website = std::move(text); }
    void SetEmail(std::string text) { m_email = std::move(text); }
    bool GetLayout() const { return m_sideBySide; }
    std::string GetAgentImage() const { return m_agentImage; }
    std::string GetName() const { return m_name; }
    std::string GetPhone() const { return m_phone; }
    std::string GetFax() const { return m_fax; }
    std::string GetWebsite() const { return m_website; }
    std::string GetEmail() const { return m_email; }
    const COlePicture& GetPicture() const { return m_picture; }

    // Layout, name, phone, fax, web site, e-mail address and picture, in row order.
    static const FieldTable& GetFields();

    // Where the card's parts go for a control at (left, top) of that size with the captions'
    // line height: the first line's top-left corner, the step from line to line, and the
    // picture's box. Gaps are (H - 5 x line) / 4 side by side and (H / 2 - 5 x line) / 4
    // stacked, never negative, each division truncated toward zero.
    struct Layout {
        platform::gfx::Point textOrigin;
        int lineStep = 0;
        platform::gfx::Rect pictureBox;
    };
    static Layout ComputeLayout(const platform::gfx::Rect& bounds, int lineHeight, bool sideBySide);
    // The rectangle a picture of that size is drawn into in the box: scaled by the smaller of
    // the two ratios, at most 1, truncated, and centred on an axis where it is smaller.
    static platform::gfx::Rect FitPicture(const platform::gfx::Rect& box,
                                          platform::gfx::Size picture);

private:
    // Set from the field table's initial values.
    bool m_sideBySide = true;
    std::string m_name;
    std::string m_phone;
    std::string m_fax;
    std::string m_website;
    std::string m_email;
    std::string m_agentImage;
    COlePicture m_picture;
};

extern template class TabledControl<CAgentInfoControl, CAgentInfoControlType>;
