#include "model/hotspot/CHotspotElement.h"

#include "core/FileHelpers.h"
#include "model/CPropertyWndBase.h"
#include "model/figure/ElementExport.h"
#include "model/hotspot/HotspotTargets.h"
#include "model/property/CPropItem.h"
#include "model/property/CPropValue.h"
#include "model/property/DisplayText.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

namespace {

using Group = CPropGroupItem;
using hotspot::AddRow;
using hotspot::MakeGroup;

CPropItem* AddIntRow(Group& group, unsigned label, int number, unsigned description) {
    return AddRow(group, label, std::make_unique<CIntPropValue>(number), CPropItem::kDisplayText,
                  CPropItem::kEditBox, description);
}

CPropItem* AddColorRow(Group& group, unsigned label, platform::gfx::Color color,
                       unsigned description) {
    return AddRow(group, label, std::make_unique<CColorPropValue>(color), CPropItem::kDisplaySwatch,
                  CPropItem::kEditColorDialog, description);
}

// A picture path row: the Delete key empties it through the default text.
CPropItem* AddPictureRow(Group& group, unsigned label, const std::string& path,
                         unsigned description) {
    CPropItem* row = AddRow(
        group, label,
        std::make_unique<CStringPropValue>(ToDisplayText(path), CPropValue::kEditorPictureFile),
        CPropItem::kDisplayTextOrFont, CPropItem::kEditButton, description);
    row->SetResetKind(CPropItem::kResetDefaultText);
    return row;
}

}  // namespace

CHotspotElement::~CHotspotElement() = default;

void CHotspotElement::LoadPicture() { m_picture.LoadFromFile(m_image); }

void CHotspotElement::SetLeft(int left) { CElement::SetLeft(left <= 0 ? 1 : left); }

void CHotspotElement::SetTop(int top) { CElement::SetTop(top <= 0 ? 1 : top); }

CMapHotspotElementType CHotspotElement::ExportMapHotspot(const std::string&) const {
    return CMapHotspotElementType();
}

CSceneHotspotElementType CHotspotElement::ExportSceneHotspot(const std::string&) const {
    return CSceneHotspotElementType();
}

void CHotspotElement::Save(CHotspotType& node, const std::string& file) const {
    CLocationType position = MakePosition(GetLeft(), GetTop());
    node.AddPosition(position);
    CSizeType size = MakeSize(GetWidth(), GetHeight());
    node.AddSize(size);
    CColorType color = MakeColorType(m_color);
    node.AddColor(color);
    node.AddHint(m_hint);
    CColorType hintColor = MakeColorType(m_hintColor);
    node.AddHintColor(hintColor);
    node.AddImage(ToRelativePath(file, m_image));
    node.AddMOImage(ToRelativePath(file, m_moImage));
    node.AddMDImage(ToRelativePath(file, m_mdImage));
    node.AddVisible(m_visible);
}

void CHotspotElement::Load(const CHotspotType& node, const std::string& file) {
    const CSizeType size = node.GetSize();
    const int height = size.GetHeight();
    const int width = size.GetWidth();
    const CLocationType position = node.GetPosition();
    const int y = position.GetY();
    const int x = position.GetX();
    SetRect(x, y, width, height);
    m_color = ReadColorType(node.GetColor());
    m_image = MakeAbsolutePath(file, node.GetImage().GetValue());
    m_moImage = MakeAbsolutePath(file, node.GetMOImage().GetValue());
    m_mdImage = MakeAbsolutePath(file, node.GetMDImage().GetValue());
    m_hint = node.GetHint().GetValue();
    m_hintColor = ReadColorType(node.GetHintColor());
    m_visible = node.GetVisible().GetValue();
}

void CHotspotElement::FillCommonRows(CPropertyWndBase& window, ColorRow colorRow) {
    window.ClearItems();

    auto placement =
        MakeGroup(res::kStrPlacementGroup, Group::Kind::Header, res::kStrPlacementDescription);
    auto position = MakeGroup(res::kStrPositionGroup, Group::Kind::SubGroup,
                              res::kStrHotspotPositionDescription);
    m_leftRow = AddIntRow(*position, res::kStrXLabel, GetLeft(), res::kStrLeftDescription);
    m_topRow = AddIntRow(*position, res::kStrYLabel, GetTop(), res::kStrTopDescription);
    placement->AddChild(std::move(position));
    auto size =
        MakeGroup(res::kStrSizeGroup, Group::Kind::SubGroup, res::kStrHotspotSizeDescription);
    m_widthRow = AddIntRow(*size, res::kStrWidthLabel, GetWidth(), res::kStrWidthDescription);
    m_heightRow = AddIntRow(*size, res::kStrHeightLabel, GetHeight(), res::kStrHeightDescription);
    placement->AddChild(std::move(size));
    window.AddItem(std::move(placement));

    auto appearance =
        MakeGroup(res::kStrGeneralGroup, Group::Kind::Header, res::kStrGeneralDescription);
    m_colorRow = colorRow == ColorRow::Shown
                     ? AddColorRow(*appearance, res::kStrHotspotColorLabel, m_color,
                                   res::kStrHotspotColorDescription)
                     : nullptr;
    m_imageRow = AddPictureRow(*appearance, res::kStrHotspotImageLabel, m_image,
                               res::kStrHotspotImageDescription);
    m_moImageRow = AddPictureRow(*appearance, res::kStrHotspotMOImageLabel, m_moImage,
                                 res::kStrHotspotMOImageDescription);
    m_mdImageRow = AddPictureRow(*appearance, res::kStrHotspotMDImageLabel, m_mdImage,
                                 res::kStrHotspotMDImageDescription);
    m_hintRow =
        AddRow(*appearance, res::kStrHotspotHintLabel,
               std::make_unique<CStringPropValue>(m_hint, CPropValue::kEditorPictureFile),
               CPropItem::kDisplayText, CPropItem::kEditBox, res::kStrHotspotHintDescription);
    m_hintColorRow = AddColorRow(*appearance, res::kStrHotspotHintColorLabel, m_hintColor,
                                 res::kStrHotspotHintColorDescription);
    window.AddItem(std::move(appearance));
}

std::unique_ptr<CPropGroupItem> CHotspotElement::MakeTargetGroup() {
    return MakeGroup(res::kStrLoadingScreenGroup, Group::Kind::Header,
                     res::kStrLoadingScreenDescription);
}

void CHotspotElement::ApplyCommonRows(CPropertyWndBase& window, ColorRow colorRow) {
    SetLeft(m_leftRow->GetInt());
    SetTop(m_topRow->GetInt());
    SetWidth(m_widthRow->GetInt());
    SetHeight(m_heightRow->GetInt());
    m_hint = m_hintRow->GetText();
    m_hintColor = m_hintColorRow->GetColor();

    // Only a newly chosen picture sizes the hotspot: reapplying the same path keeps a size the
    // author typed since.
    const std::string previous = m_image;
    m_image = FromDisplayText(m_imageRow->GetText());
    LoadPicture();
    if (m_picture.IsValid() && m_image != previous) {
        SetWidth(m_picture.GetWidth());
        SetHeight(m_picture.GetHeight());
        m_heightRow->SetInt(m_picture.GetHeight());
        m_widthRow->SetInt(m_picture.GetWidth());
        window.RedrawGrid();
    }

    m_moImage = FromDisplayText(m_moImageRow->GetText());
    m_mdImage = FromDisplayText(m_mdImageRow->GetText());
    if (colorRow == ColorRow::Shown && m_colorRow) m_color = m_colorRow->GetColor();
}

std::unique_ptr<CPropItem> CHotspotElement::MakeVisibleRow() {
    const std::string yes = platform::resources::LoadString(res::kStrYes);
    const std::string no = platform::resources::LoadString(res::kStrNo);
    auto value = std::make_unique<CChoicePropValue>(yes, no);
    value->SetCurrent(m_visible ? yes : no);
    auto row = std::make_unique<CPropTextItem>(res::kStrHotspotVisibleLabel, std::move(value),
                                               CPropItem::kDisplayText, CPropItem::kEditComboBox);
    row->SetDescription(res::kStrHotspotVisibleDescription);
    m_visibleRow = row.get();
    return row;
}

void CHotspotElement::ReadVisibleRow() {
    m_visible = m_visibleRow->GetText() == platform::resources::LoadString(res::kStrYes);
}

bool CHotspotElement::DrawOwnPicture(platform::gfx::DrawContext& dc) const {
    if (!m_picture.IsValid()) return false;
    DrawPictureCentered(dc, m_picture);
    return true;
}
