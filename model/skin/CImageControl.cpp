/*
 * Shows a picture and, depending on the size mode, lets that picture decide the control's size.
 * KeepsSize is the shared test: the row locks, the property edit and SetBounds all ask it whether
 * the size may change. Its answer depends on the mode and on the loaded picture, so it can change
 * with SetSizeMode and with LoadPicture. An edit therefore asks before it stores new values, and
 * takes the new picture's size only after loading.
 */
#include "model/skin/CImageControl.h"

#include "model/CElementVisitor.h"
#include "model/CPropertyWndBase.h"
#include "model/skin/TabledControlBodies.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include "document/skin/CImageControlType.h"

namespace gfx = platform::gfx;
using platform::resources::LoadString;

namespace {

// Listed in the order of the mode numbers 0, 1 and 2, with the same texts that the two conversions
// below use.
std::vector<std::string> SizeModeChoices() {
    return {LoadString(res::kStrSizeModeClip), LoadString(res::kStrSizeModePicture),
            LoadString(res::kStrSizeModeStretch)};
}

// Clipped for 0, the picture's size for 1, stretched for any other mode.
std::string SizeModeText(int sizeMode) {
    return LoadString(sizeMode == 0   ? res::kStrSizeModeClip
                      : sizeMode == 1 ? res::kStrSizeModePicture
                                      : res::kStrSizeModeStretch);
}

// A text that is neither of the first two gives 2. A stored mode of 7 is thus shown as stretched
// and becomes 2 once it is read back from that text.
int SizeModeFromText(const std::string& text) {
    if (text == LoadString(res::kStrSizeModeClip)) return 0;
    if (text == LoadString(res::kStrSizeModePicture)) return 1;
    return 2;
}

// The action has a header of its own after General.
const fields::RowGroup kActionGroup{.label = res::kStrLoadingScreenGroup,
                                    .description = res::kStrLoadingScreenDescription,
                                    .kind = fields::GroupKind::Header};

}  // namespace

template class TabledControl<CImageControl, CImageControlType, SkinNumbering::Serial>;

// Takes no serial number; that is left to InitNew, so constructing a control alone does not use
// one up.
CImageControl::CImageControl() { SetInitialValues(); }

CImageControl::~CImageControl() = default;

const CImageControl::FieldTable& CImageControl::GetFields() {
    using I = CImageControl;
    using R = CImageControlType;
    using fields::On;
    using fields::Stored;
    // The action is a single row and a single record element made from four members: kind, scene
    // path, web address and target kind.
    static const FieldTable fields = {
        fields::ChoiceField<I, R>{.value = On<&I::GetSizeMode, &I::SetSizeMode>{},
                                  .stored = Stored<&R::GetSizeMode, &R::AddSizeMode>{},
                                  .label = res::kStrSizeModeLabel,
                                  .description = res::kStrSizeModeDescription,
                                  .choices = &SizeModeChoices,
                                  .text = &SizeModeText,
                                  .fromText = &SizeModeFromText,
                                  .initial = 1,
                                  .recordPosition = 0},
        fields::PictureField<I, R>{.value = On<&I::GetImage, &I::SetImage>{},
                                   .stored = Stored<&R::GetImage, &R::AddImage>{},
                                   .label = res::kStrImageFileLabel,
                                   .description = res::kStrImageFileDescription,
                                   .empty = fields::EmptyShown::AsDefaultText,
                                   .display = CPropItem::kDisplayText,
                                   .recordPosition = 1},
        fields::ActionField<I, R>{.kind = On<&I::GetActionKind, &I::SetActionKind>{},
                                  .imagePath = On<&I::GetActionImagePath, &I::SetActionImagePath>{},
                                  .href = On<&I::GetHref, &I::SetHref>{},
                                  .targetKind = On<&I::GetTargetKind, &I::SetTargetKind>{},
                                  .stored = Stored<&R::GetAction, &R::AddAction>{},
                                  .label = res::kStrImageActionLabel,
                                  .description = res::kStrImageActionDescription,
                                  .display = CPropItem::kDisplayText,
                                  .recordPosition = 2,
                                  .group = &kActionGroup},
    };
    return fields;
}

// In size mode 1 this can switch KeepsSize on or off, but it does not resize the control;
// ApplyProperties does that itself afterwards.
void CImageControl::LoadPicture() { m_picture.LoadFromFile(m_image); }

bool CImageControl::Accept(CElementVisitor& visitor) { return visitor.VisitImageControl(this); }

void CImageControl::InitNew() { TakeNextSerial(); }

std::string CImageControl::GetDisplayName() const { return SerialName(res::kStrImageControlName); }

// In mode 1 without a picture there is no size to keep, so the control can still be resized.
bool CImageControl::KeepsSize() const { return m_sizeMode == 1 && m_picture.IsValid(); }

// Only adds locks: those LocksOf set for a locked control stay in place.
skinrows::PlacementLocks CImageControl::Locks() const {
    skinrows::PlacementLocks locks = skinrows::LocksOf(*this);
    if (KeepsSize()) locks.width = locks.height = CPropItem::ReadOnly::Yes;
    return locks;
}

void CImageControl::ApplyProperties() {
    CPropertyWndBase* wnd = ShowingWnd();
    // Without a window showing this control there are no rows to read, so nothing is changed or
    // reloaded.
    if (!wnd) return;
    // Decided on the size mode and picture from before this edit: a control that had taken
    // its picture's size keeps it.
    const bool keptSize = KeepsSize();
    const skinrows::PlacementRows& rows = PlacementRows();
    SetLeft(rows.x->GetInt());
    SetTop(rows.y->GetInt());
    // Going from mode 1 to 0 leaves the picture's size in place for this edit. Going from 0 to 1
    // reads the rows first, and TakeSize below then replaces their values.
    if (!keptSize) {
        SetWidth(rows.width->GetInt());
        SetHeight(rows.height->GetInt());
    }
    // The rows must be stored before LoadPicture, which reads the new path, and before the test
    // below, which needs the new mode.
    ApplyFieldRows();
    LoadPicture();
    if (m_sizeMode == 1 && m_picture.IsValid())
        TakeSize(m_picture.GetWidth(), m_picture.GetHeight(), *wnd, SizeRows::ReadOnly);
}

void CImageControl::SetBounds(int left, int top, int width, int height) {
    // With a 200 x 100 picture in mode 1, SetBounds(10, 20, 50, 50) moves the control to 10, 20
    // and leaves it 200 x 100.
    if (KeepsSize() || IsLocked()) {
        SetRect(left, top, GetWidth(), GetHeight());
        return;
    }
    SetRect(left, top, width, height);
}

void CImageControl::Draw(gfx::DrawContext& dc) {
    gfx::Rect rect = GetRect();
    // Replaces the stored size, which may differ from the picture's. Without a picture the result
    // is not used, as the outline and name below do not take this rectangle.
    if (m_sizeMode == 1) {
        rect.right = gfx::ClampCoordinate(std::int64_t{GetLeft()} + m_picture.GetWidth());
        rect.bottom = gfx::ClampCoordinate(std::int64_t{GetTop()} + m_picture.GetHeight());
    }
    if (m_picture.IsValid()) {
        gfx::DrawStateSaver saver(dc);
        // Stretching in mode 1 changes nothing visible, since the rectangle was just given the
        // picture's own size; in mode 2 it fills the control.
        m_picture.Draw(dc, rect, 0, 0,
                       m_sizeMode == 0 ? COlePicture::Stretch::No : COlePicture::Stretch::Yes);
        return;
    }
    DrawBorder(dc, std::nullopt);
    DrawText(dc, gfx::text_align::kCenter, std::nullopt, GetDisplayName(), std::nullopt);
}
