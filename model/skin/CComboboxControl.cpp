#include "model/skin/CComboboxControl.h"

#include "model/CElementServices.h"
#include "model/CElementVisitor.h"
#include "model/CPropertyWndBase.h"
#include "model/figure/ElementExport.h"
#include "model/property/CPropValue.h"
#include "model/skin/ControlRows.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include "document/skin/CButtonImageType.h"
#include "document/skin/CComboboxControlType.h"

#include <cstdint>

namespace gfx = platform::gfx;
using platform::resources::LoadString;

CComboboxControl::CComboboxControl()
    : m_textFont(CurrentElementServices().GetDefaultFont()),
      m_textColor(CurrentElementServices().GetDefaultFontColor()) {}

CComboboxControl::~CComboboxControl() = default;

void CComboboxControl::LoadPicture() {
    m_font = m_textFont.CreateFont(CFontInfo::Underline::Ignore);
    m_buttonPicture.LoadFileOrResource(m_buttonImage, res::kComboDropDownGif);
}

bool CComboboxControl::Accept(CElementVisitor& visitor) {
    return visitor.VisitComboboxControl(this);
}

void CComboboxControl::InitNew() {
    const std::string defaultImage = LoadString(res::kStrDefaultImage);
    m_buttonImage = defaultImage;
    m_buttonMOImage = defaultImage;
    m_buttonMDImage = defaultImage;
}

std::string CComboboxControl::GetDisplayName() const { return LoadString(res::kStrComboboxName); }

void CComboboxControl::FillProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd) return;
    wnd->ClearItems();
    using Kind = CPropGroupItem::Kind;
    using ChildValues = CPropGroupItem::ChildValues;
    // The height is fixed, so its row is never edited.
    skinrows::PlacementLocks locks = skinrows::LocksOf(*this);
    locks.height = CPropItem::ReadOnly::Yes;
    skinrows::PlacementRows placement;
    wnd->AddItem(skinrows::MakePlacementGroup(*this, res::kStrComboboxPositionDescription,
                                              res::kStrComboboxSizeDescription, locks, placement));
    m_xRow = placement.x;
    m_yRow = placement.y;
    m_widthRow = placement.width;
    m_heightRow = placement.height;

    auto general = skinrows::MakeGroup(res::kStrGeneralGroup, res::kStrGeneralDescription,
                                       Kind::Header, ChildValues::Shown);
    m_fontRow = skinrows::AddFontRow(*general, res::kStrComboboxFontLabel,
                                     res::kStrComboboxFontDescription, m_textFont);
    m_textColorRow = skinrows::AddColorRow(*general, res::kStrComboboxTextColorLabel,
                                           res::kStrComboboxTextColorDescription, m_textColor);
    m_textMOColorRow = skinrows::AddColorRow(*general, res::kStrComboboxMOColorLabel,
                                             res::kStrComboboxMOColorDescription, m_textMOColor);
    m_textMDColorRow = skinrows::AddColorRow(*general, res::kStrComboboxMDColorLabel,
                                             res::kStrComboboxMDColorDescription, m_textMDColor);
    auto button = skinrows::MakeGroup(res::kStrComboButtonGroup, res::kStrComboButtonDescription,
                                      Kind::SubGroup, ChildValues::Hidden);
    m_buttonColorRow =
        skinrows::AddColorRow(*button, res::kStrComboButtonColorLabel,
                              res::kStrComboButtonColorDescription, m_buttonBackColor);
    m_buttonImageRow = skinrows::AddPictureRow(*button, res::kStrComboButtonImageLabel,
                                               res::kStrComboButtonImageDescription, m_buttonImage,
                                               CPropItem::kResetDefaultImage);
    m_buttonMOImageRow = skinrows::AddPictureRow(*button, res::kStrComboButtonMOImageLabel,
                                                 res::kStrComboButtonMOImageDescription,
                                                 m_buttonMOImage, CPropItem::kResetDefaultImage);
    m_buttonMDImageRow = skinrows::AddPictureRow(*button, res::kStrComboButtonMDImageLabel,
                                                 res::kStrComboButtonMDImageDescription,
                                                 m_buttonMDImage, CPropItem::kResetDefaultImage);
    general->AddChild(std::move(button));
    m_borderColorRow =
        skinrows::AddColorRow(*general, res::kStrComboboxBorderColorLabel,
                              res::kStrComboboxBorderColorDescription, m_borderColor);
    wnd->AddItem(std::move(general));
    wnd->EndUpdate(*this);
}

void CComboboxControl::ApplyProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd || !wnd->IsShowing(*this)) return;
    SetLeft(m_xRow->GetInt());
    SetTop(m_yRow->GetInt());
    SetWidth(m_widthRow->GetInt());
    SetHeight(m_heightRow->GetInt());
    m_textColor = m_textColorRow->GetColor();
    m_textMOColor = m_textMOColorRow->GetColor();
    m_textMDColor = m_textMDColorRow->GetColor();
    m_borderColor = m_borderColorRow->GetColor();
    m_textFont = m_fontRow->GetValue()->GetFont();
    m_buttonBackColor = m_buttonColorRow->GetColor();
    m_buttonImage = m_buttonImageRow->GetText();
    m_buttonMOImage = m_buttonMOImageRow->GetText();
    m_buttonMDImage = m_buttonMDImageRow->GetText();
    LoadPicture();
}

std::unique_ptr<CFigure> CComboboxControl::CreateAt(int x, int y) const {
    auto control = std::make_unique<CComboboxControl>();
    control->SetBounds(x, y, 100, kFixedHeight);
    return control;
}

void CComboboxControl::OnBoundsChanged() {
    if (GetHeight() != m_fixedHeight) SetHeight(m_fixedHeight);
}

CSkinElementType CComboboxControl::ExportSkinElement(const std::string&) const {
    CComboboxControlType combobox;
    CLocationType position = MakePosition(GetLeft(), GetTop());
    combobox.AddPosition(position);
    CSizeType size = MakeSize(GetWidth(), GetHeight());
    combobox.AddSize(size);
    CFontType font = m_textFont.Save();
    combobox.AddTextFont(font);
    CColorType text = MakeColorType(m_textColor);
    combobox.AddTextColor(text);
    CColorType mouseOver = MakeColorType(m_textMOColor);
    combobox.AddTextMOColor(mouseOver);
    CColorType mouseDown = MakeColorType(m_textMDColor);
    combobox.AddTextMDColor(mouseDown);
    CButtonImageType button;
    CColorType buttonBack = MakeColorType(m_buttonBackColor);
    button.AddBackColor(buttonBack);
    button.AddImage(m_buttonImage);
    button.AddMOImage(m_buttonMOImage);
    button.AddMDImage(m_buttonMDImage);
    combobox.AddButtonImage(button);
    CColorType border = MakeColorType(m_borderColor);
    combobox.AddBorderColor(border);
    CSkinElementType element;
    element.AddCombobox(combobox);
    return element;
}

void CComboboxControl::Draw(gfx::DrawContext& dc) {
    const gfx::Rect bounds = GetRect();
    DrawBorder(dc, m_borderColor);
    FillInside(dc, std::nullopt);
    // From 20 pixels on the box is 20 wide and ends one pixel inside the outline, so at
    // exactly 20 it starts one pixel left of the control.
    gfx::Rect box = bounds.Inset(1);
    box.left =
        GetWidth() < 20 ? bounds.left : gfx::ClampCoordinate(std::int64_t{bounds.right} - 21);
    dc.FillRect(box, m_buttonBackColor);
    DrawPictureCenteredIn(dc, m_buttonPicture, box);
    DrawText(dc, gfx::text_align::kLeft, m_textColor, LoadString(res::kStrComboboxName), m_font);
}
