/*
 * Puts the drop-down list control's property rows and record fields into one table and draws its
 * preview. The constructor takes its starting values from that table, InitNew adds the default
 * picture text, and LoadPicture turns the stored font and path into the objects Draw paints with.
 * LoadPicture therefore has to run after the setters, or the preview keeps the earlier font and
 * button picture. The fixed height is held in two places: Locks closes its row to editing, and
 * OnBoundsChanged corrects it after a change of bounds.
 */
#include "model/skin/CComboboxControl.h"

#include "model/CElementServices.h"
#include "model/CElementVisitor.h"
#include "model/skin/ControlFields.h"
#include "model/skin/TabledControlBodies.h"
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
const fields::RowGroup kButtonGroup{.label = res::kStrComboButtonGroup,
                                    .description = res::kStrComboButtonDescription,
                                    .kind = fields::GroupKind::SubGroup};

// Gives the writers below the record's one ButtonImage element, whichever of them runs first. They
// call Add on the returned object and then drop it, so it has to stand for the element inside the
// record, not for a detached one.
CButtonImageType ButtonOf(CComboboxControlType& record) {
    // Without this test each of the four button fields would add a ButtonImage of its own.
    if (!record.HasButtonImage()) {
        CButtonImageType button;
        record.AddButtonImage(button);
    }
    // Fetched from the record rather than returning the local, so both paths hand out the element
    // the record holds.
    return record.GetButtonImage();
}

}  // namespace

// Pairs with the extern template line in the header: the base class members are compiled here,
// from TabledControlBodies.h, and other users of the header link to them.
template class TabledControl<CComboboxControl, CComboboxControlType>;

// Only values are set here; the font object is made by LoadPicture.
CComboboxControl::CComboboxControl() { SetInitialValues(); }

const CComboboxControl::FieldTable& CComboboxControl::GetFields() {
    using C = CComboboxControl;
    using R = CComboboxControlType;
    using fields::Member;
    using fields::On;
    using Picture = fields::PictureField<C, R>;
    // Built once, on the first call. The order of the three joined lists is the row order. The
    // button fields lie one level deeper in the record than the others, so they carry their own
    // read and write functions: reading goes through GetButtonImage, writing through ButtonOf.
    static const FieldTable fields = fields::Join<C, R>({
        skinfields::ListTextFields<C, R>(
            {res::kStrComboboxFontLabel, res::kStrComboboxFontDescription,
             res::kStrComboboxTextColorLabel, res::kStrComboboxTextColorDescription,
             res::kStrComboboxMOColorLabel, res::kStrComboboxMOColorDescription,
             res::kStrComboboxMDColorLabel, res::kStrComboboxMDColorDescription}),
        {
            fields::ColorField<C, R>{
                .value = On<&C::GetButtonBackColor, &C::SetButtonBackColor>{},
                .stored = Member<R, CColorType>{
                    .read = [](const R& r) { return r.GetButtonImage().GetBackColor(); },
                    .write = [](R& r, CColorType color) { ButtonOf(r).AddBackColor(color); }},
                .label = res::kStrComboButtonColorLabel,
                .description = res::kStrComboButtonColorDescription,
                .initial = [] { return gfx::Color{0xC8D0D4}; },
                .recordPosition = 4,
                .group = &kButtonGroup},
            Picture{
                .value = On<&C::GetButtonImage, &C::SetButtonImage>{},
                .stored = Member<R, std::string>{
                    .read = [](const R& r) { return std::string(r.GetButtonImage().GetImage()); },
                    .write = [](R& r, std::string path) { ButtonOf(r).AddImage(path); }},
                .label = res::kStrComboButtonImageLabel,
                .description = res::kStrComboButtonImageDescription,
                .empty = fields::EmptyShown::AsItIs,
                .display = CPropItem::kDisplayText,
                .recordPosition = 5,
                .group = &kButtonGroup},
            Picture{
                .value = On<&C::GetButtonMOImage, &C::SetButtonMOImage>{},
                .stored = Member<R, std::string>{
                    .read = [](const R& r) { return std::string(r.GetButtonImage().GetMOImage()); },
                    .write = [](R& r, std::string path) { ButtonOf(r).AddMOImage(path); }},
                .label = res::kStrComboButtonMOImageLabel,
                .description = res::kStrComboButtonMOImageDescription,
                .empty = fields::EmptyShown::AsItIs,
                .display = CPropItem::kDisplayText,
                .recordPosition = 6,
                .group = &kButtonGroup},
            Picture{
                .value = On<&C::GetButtonMDImage, &C::SetButtonMDImage>{},
                .stored = Member<R, std::string>{
                    .read = [](const R& r) { return std::string(r.GetButtonImage().GetMDImage()); },
                    .write = [](R& r, std::string path) { ButtonOf(r).AddMDImage(path); }},
                .label = res::kStrComboButtonMDImageLabel,
                .description = res::kStrComboButtonMDImageDescription,
                .empty = fields::EmptyShown::AsItIs,
                .display = CPropItem::kDisplayText,
                .recordPosition = 7,
                .group = &kButtonGroup},
        },
        {skinfields::BorderField<C, R>(res::kStrComboboxBorderColorLabel,
                                       res::kStrComboboxBorderColorDescription, 8)},
    });
    return fields;
}

CComboboxControl::~CComboboxControl() = default;

// Needed after SetFont or SetButtonImage. The mouse-over and mouse-down paths are only stored,
// because Draw shows the normal state alone.
void CComboboxControl::LoadPicture() {
    m_font = m_textFont.CreateFont(CFontInfo::Underline::Ignore);
    m_buttonPicture.LoadFileOrResource(m_buttonImage, res::kComboDropDownGif);
}

bool CComboboxControl::Accept(CElementVisitor& visitor) {
    return visitor.VisitComboboxControl(this);
}

// For a newly made control. It overwrites all three paths, so stored paths must be set after it,
// and the button picture appears only once LoadPicture has run.
void CComboboxControl::InitNew() {
    const std::string defaultImage = LoadString(res::kStrDefaultImage);
    m_buttonImage = defaultImage;
    m_buttonMOImage = defaultImage;
    m_buttonMDImage = defaultImage;
}

std::string CComboboxControl::GetDisplayName() const { return LoadString(res::kStrComboboxName); }

// The width keeps whatever LocksOf decided; the height is read-only even on an unlocked control.
skinrows::PlacementLocks CComboboxControl::Locks() const {
    skinrows::PlacementLocks locks = skinrows::LocksOf(*this);
    locks.height = CPropItem::ReadOnly::Yes;
    return locks;
}

// The comparison also ends the correction: a height of 35 is set to 20, and should SetHeight lead
// back here, the heights match and nothing more happens.
void CComboboxControl::OnBoundsChanged() {
    if (GetHeight() != m_fixedHeight) SetHeight(m_fixedHeight);
}

// Paints from back to front: outline, inside, button box, picture, name. Another order would cover
// earlier parts.
void CComboboxControl::Draw(gfx::DrawContext& dc) {
    const gfx::Rect bounds = GetRect();
    DrawBorder(dc, m_borderColor);
    FillInside(dc, std::nullopt);
    // From 20 pixels on the box is 20 wide and ends one pixel inside the outline, so at
    // exactly 20 it starts one pixel left of the control.
    gfx::Rect box = bounds.Inset(1);
    // A control from 100 to 200 gets a box from 179 to 199. A 15 pixel wide one from 100 to 115
    // gets a box from 100 to 114. The subtraction is done in 64 bits and then clamped, so a right
    // edge near the lowest int cannot overflow.
    box.left =
        GetWidth() < 20 ? bounds.left : gfx::ClampCoordinate(std::int64_t{bounds.right} - 21);
    dc.FillRect(box, m_buttonBackColor);
    DrawPictureCenteredIn(dc, m_buttonPicture, box);
    DrawText(dc, gfx::text_align::kLeft, m_textColor, LoadString(res::kStrComboboxName), m_font);
}
