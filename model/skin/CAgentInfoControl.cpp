#include "model/skin/CAgentInfoControl.h"

#include "model/CElementVisitor.h"
#include "model/CPropertyWndBase.h"
#include "model/figure/CDrawingTools.h"
#include "model/figure/ElementExport.h"
#include "model/property/CPropValue.h"
#include "model/property/DisplayText.h"
#include "model/skin/ControlRows.h"
#include "platform/gfx/DrawContext.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace gfx = platform::gfx;
using platform::resources::LoadString;

CAgentInfoControl::~CAgentInfoControl() = default;

void CAgentInfoControl::LoadPicture() { m_picture.LoadFromFile(m_agentImage); }

bool CAgentInfoControl::Accept(CElementVisitor& visitor) {
    return visitor.VisitAgentInfoControl(this);
}

std::string CAgentInfoControl::GetDisplayName() const {
    return LoadString(res::kStrAgentInfoControlName);
}

std::unique_ptr<CFigure> CAgentInfoControl::CreateAt(int x, int y) const {
    auto control = std::make_unique<CAgentInfoControl>();
    control->SetBounds(x, y, kNewWidth, kNewHeight);
    return control;
}

void CAgentInfoControl::FillProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd) return;
    wnd->ClearItems();
    skinrows::PlacementRows placementRows;
    auto placement = skinrows::MakePlacementGroup(*this, res::kStrAgentPositionDescription,
                                                  res::kStrAgentSizeDescription, placementRows);
    m_leftRow = placementRows.x;
    m_topRow = placementRows.y;
    m_widthRow = placementRows.width;
    m_heightRow = placementRows.height;

    auto general =
        skinrows::MakeGroup(res::kStrGeneralGroup, res::kStrGeneralDescription,
                            CPropGroupItem::Kind::Header, CPropGroupItem::ChildValues::Shown);
    const std::string sideBySide = LoadString(res::kStrAgentSideBySide);
    const std::string stacked = LoadString(res::kStrAgentStacked);
    m_layoutRow =
        skinrows::AddChoiceRow(*general, res::kStrAgentLayoutLabel, res::kStrAgentLayoutDescription,
                               {sideBySide, stacked}, m_sideBySide ? sideBySide : stacked);
    m_nameRow = skinrows::AddTextRow(*general, res::kStrAgentNameLabel,
                                     res::kStrAgentNameDescription, m_name);
    m_phoneRow = skinrows::AddTextRow(*general, res::kStrAgentPhoneLabel,
                                      res::kStrAgentPhoneDescription, m_phone);
    m_faxRow =
        skinrows::AddTextRow(*general, res::kStrAgentFaxLabel, res::kStrAgentFaxDescription, m_fax);
    m_websiteRow = skinrows::AddTextRow(*general, res::kStrAgentWebsiteLabel,
                                        res::kStrAgentWebsiteDescription, m_website);
    m_emailRow = skinrows::AddTextRow(*general, res::kStrAgentEmailLabel,
                                      res::kStrAgentEmailDescription, m_email);
    m_agentImageRow = skinrows::AddButtonRow(
        *general, res::kStrAgentImageLabel, res::kStrAgentImageDescription,
        ToDisplayText(m_agentImage), CPropValue::kEditorPictureFile, CPropItem::kResetDefaultText);
    wnd->AddItem(std::move(placement));
    wnd->AddItem(std::move(general));
    wnd->EndUpdate(*this);
}

void CAgentInfoControl::ApplyProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd || !wnd->IsShowing(*this)) return;
    SetLeft(m_leftRow->GetInt());
    SetTop(m_topRow->GetInt());
    SetWidth(m_widthRow->GetInt());
    SetHeight(m_heightRow->GetInt());
    // Any text but the first choice's is the stacked layout.
    m_sideBySide = m_layoutRow->GetText() == LoadString(res::kStrAgentSideBySide);
    m_name = m_nameRow->GetText();
    m_phone = m_phoneRow->GetText();
    m_fax = m_faxRow->GetText();
    m_website = m_websiteRow->GetText();
    m_email = m_emailRow->GetText();
    m_agentImage = FromDisplayText(m_agentImageRow->GetText());
    LoadPicture();
}

CAgentInfoControl::Layout CAgentInfoControl::ComputeLayout(const gfx::Rect& bounds, int lineHeight,
                                                           bool sideBySide) {
    using gfx::ClampCoordinate;
    const std::int64_t left = bounds.left;
    const std::int64_t top = bounds.top;
    const std::int64_t width = bounds.Width();
    const std::int64_t height = bounds.Height();
    const std::int64_t lines = 5 * std::int64_t{lineHeight};
    Layout layout;
    if (sideBySide) {
        const std::int64_t gap = std::max<std::int64_t>((height - lines) / 4, 0);
        layout.textOrigin = {ClampCoordinate(left + width / 2), bounds.top};
        layout.lineStep = ClampCoordinate(lineHeight + gap);
        layout.pictureBox = {bounds.left, bounds.top, ClampCoordinate(left + width / 2),
                             bounds.bottom};
    } else {
        const std::int64_t gap = std::max<std::int64_t>((height / 2 - lines) / 4, 0);
        layout.textOrigin = {bounds.left, ClampCoordinate(top + height / 2)};
        layout.lineStep = ClampCoordinate(lineHeight + gap);
        layout.pictureBox = {bounds.left, bounds.top, bounds.right,
                             ClampCoordinate(top + height / 2)};
    }
    return layout;
}

gfx::Rect CAgentInfoControl::FitPicture(const gfx::Rect& box, gfx::Size picture) {
    using gfx::ClampCoordinate;
    if (picture.width <= 0 || picture.height <= 0) return {box.left, box.top, box.left, box.top};
    const int boxWidth = box.Width();
    const int boxHeight = box.Height();
    float scale = std::min(static_cast<float>(boxWidth) / static_cast<float>(picture.width),
                           static_cast<float>(boxHeight) / static_cast<float>(picture.height));
    scale = std::min(scale, 1.0f);
    const int width = static_cast<int>(static_cast<float>(picture.width) * scale);
    const int height = static_cast<int>(static_cast<float>(picture.height) * scale);
    const std::int64_t x = std::int64_t{box.left} + (width < boxWidth ? (boxWidth - width) / 2 : 0);
    const std::int64_t y =
        std::int64_t{box.top} + (height < boxHeight ? (boxHeight - height) / 2 : 0);
    return {ClampCoordinate(x), ClampCoordinate(y), ClampCoordinate(x + width),
            ClampCoordinate(y + height)};
}

void CAgentInfoControl::Draw(gfx::DrawContext& dc) {
    gfx::DrawStateSaver saver(dc);
    dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
    // The widest caption, in the font the canvas holds, sets the caption column and the lines.
    const gfx::Size caption = dc.GetTextExtent(LoadString(res::kStrAgentWebsiteCaption));
    const gfx::Rect bounds = GetRect();
    const Layout layout = ComputeLayout(bounds, caption.height, m_sideBySide);
    dc.SetTextColor(0x000000);
    dc.SetTextAlign(gfx::text_align::kLeft | gfx::text_align::kTop);
    // The default tools' font is the one a default font descriptor makes.
    dc.SetFont(CDrawingTools::Instance().GetFont());

    const std::array<unsigned, 5> captions = {
        res::kStrAgentNameCaption, res::kStrAgentPhoneCaption, res::kStrAgentFaxCaption,
        res::kStrAgentWebsiteCaption, res::kStrAgentEmailCaption};
    const std::array<const std::string*, 5> values = {&m_name, &m_phone, &m_fax, &m_website,
                                                      &m_email};
    for (int i = 0; i < 5; ++i) {
        const int y = gfx::ClampCoordinate(std::int64_t{layout.textOrigin.y} +
                                           std::int64_t{i} * layout.lineStep);
        const int captionX = layout.textOrigin.x;
        dc.ExtTextOut({captionX, y}, gfx::text_out::kClipped,
                      {captionX, y, bounds.right, bounds.bottom}, LoadString(captions[i]));
        const int valueX = gfx::ClampCoordinate(std::int64_t{captionX} + caption.width + 2);
        const gfx::Color previous = dc.GetTextColor();
        if (i >= 3) dc.SetTextColor(kLinkColor);
        dc.ExtTextOut({valueX, y}, gfx::text_out::kClipped,
                      {valueX, y, bounds.right, bounds.bottom}, *values[i]);
        dc.SetTextColor(previous);
    }

    if (!m_picture.IsValid()) return;
    const gfx::Rect target =
        FitPicture(layout.pictureBox, {m_picture.GetWidth(), m_picture.GetHeight()});
    m_picture.Draw(dc, target, 0, 0, COlePicture::Stretch::Yes);
}

CSkinElementType CAgentInfoControl::ExportSkinElement(const std::string&) const {
    CAgentInfoControlType agent;
    CLocationType position = MakePosition(GetLeft(), GetTop());
    agent.AddPosition(position);
    CSizeType size = MakeSize(GetWidth(), GetHeight());
    agent.AddSize(size);
    agent.AddAgentImage(m_agentImage);
    agent.AddLayout(m_sideBySide);
    agent.AddName(m_name);
    agent.AddPhone(m_phone);
    agent.AddFax(m_fax);
    agent.AddWebsite(m_website);
    agent.AddEmail(m_email);
    CSkinElementType element;
    element.AddAgentInfo(agent);
    return element;
}
