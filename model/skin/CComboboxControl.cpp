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

namespace {

// The drop-down button's rows sit in a sub-group of General; its fields are the members of one
// ButtonImage record, which the first of them to be written adds.
const skinfields::RowGroup kButtonGroup{res::kStrComboButtonGroup, res::kStrComboButtonDescription,
                                        true};

CButtonImageType ButtonOf(CComboboxControlType& record) {
    if (!record.HasButtonImage()) {
        CButtonImageType button;
        record.AddButtonImage(button);
    }
    return record.GetButtonImage();
}

}  // namespace

CComboboxControl::CComboboxControl() { skinfields::SetInitialValues(*this, GetFields()); }

const CComboboxControl::FieldTable& CComboboxControl::GetFields() {
    using C = CComboboxControl;
    using R = CComboboxControlType;
    using skinfields::Member;
    using skinfields::On;
    using Picture = skinfields::PictureField<C, R>;
    static const FieldTable fields = skinfields::Join<C, R>({
        skinfields::ListTextFields<C, R>(
            {res::kStrComboboxFontLabel, res::kStrComboboxFontDescription,
             res::kStrComboboxTextColorLabel, res::kStrComboboxTextColorDescription,
             res::kStrComboboxMOColorLabel, res::kStrComboboxMOColorDescription,
             res::kStrComboboxMDColorLabel, res::kStrComboboxMDColorDescription}),
        {
            skinfields::ColorField<C, R>{
                On<&C::GetButtonBackColor, &C::SetButtonBackColor>{},
                Member<R, CColorType>{
                    [](const R& r) { return r.GetButtonImage().GetBackColor(); },
                    [](R& r, CColorType color) { ButtonOf(r).AddBackColor(color); }},
                res::kStrComboButtonColorLabel, res::kStrComboButtonColorDescription,
                [] { return gfx::Color{0xC8D0D4}; }, 4, &kButtonGroup},
            Picture{On<&C::GetButtonImage, &C::SetButtonImage>{},
                    Member<R, std::string>{
                        [](const R& r) { return std::string(r.GetButtonImage().GetImage()); },
                        [](R& r, std::string path) { ButtonOf(r).AddImage(path); }},
                    res::kStrComboButtonImageLabel, res::kStrComboButtonImageDescription, 5,
                    &kButtonGroup},
            Picture{On<&C::GetButtonMOImage, &C::SetButtonMOImage>{},
                    Member<R, std::string>{
                        [](const R& r) { return std::string(r.GetButtonImage().GetMOImage()); },
                        [](R& r, std::string path) { ButtonOf(r).AddMOImage(path); }},
                    res::kStrComboButtonMOImageLabel, res::kStrComboButtonMOImageDescription, 6,
                    &kButtonGroup},
            Picture{On<&C::GetButtonMDImage, &C::SetButtonMDImage>{},
                    Member<R, std::string>{
                        [](const R& r) { return std::string(r.GetButtonImage().GetMDImage()); },
                        [](R& r, std::string path) { ButtonOf(r).AddMDImage(path); }},
                    res::kStrComboButtonMDImageLabel, res::kStrComboButtonMDImageDescription, 7,
                    &kButtonGroup},
        },
        {skinfields::BorderField<C, R>(res::kStrComboboxBorderColorLabel,
                                       res::kStrComboboxBorderColorDescription, 8)},
    });
    return fields;
}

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

    skinfields::AddRows(*wnd, *this, GetFields(), m_fieldRows);
    wnd->EndUpdate(*this);
}

void CComboboxControl::ApplyProperties() {
    CPropertyWndBase* wnd = GetPropertyWnd();
    if (!wnd || !wnd->IsShowing(*this)) return;
    SetLeft(m_xRow->GetInt());
    SetTop(m_yRow->GetInt());
    SetWidth(m_widthRow->GetInt());
    SetHeight(m_heightRow->GetInt());
    skinfields::ApplyRows(*this, GetFields(), m_fieldRows);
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

CSkinElementType CComboboxControl::ExportSkinElement(const std::string& documentPath) const {
    CComboboxControlType combobox;
    CLocationType position = MakePosition(GetLeft(), GetTop());
    combobox.AddPosition(position);
    CSizeType size = MakeSize(GetWidth(), GetHeight());
    combobox.AddSize(size);
    skinfields::WriteRecord(*this, combobox, GetFields(), documentPath);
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
