/*
 * Describes the compass through one table of fields that serves the property rows, the writing of
 * the record and the reading of it, so a stored setting is defined once, in GetFields.
 * ApplyProperties takes the edited rows into the members, then loads the picture, takes over its
 * size and limits the numbers. LoadPicture remembers the size of the last picture that loaded, and
 * SetBounds sizes the compass from it whatever the caller asks for. ExportMapHotspot and
 * LoadRecord are the two directions of storage and must use the same table.
 */
#include "model/hotspot/CCompass.h"

#include "core/FileHelpers.h"
#include "model/CElementServices.h"
#include "model/CPropertyWndBase.h"
#include "model/figure/ElementExport.h"
#include "model/hotspot/HotspotTargets.h"
#include "model/property/FieldTable.h"
#include "model/property/TabledFigureBodies.h"
#include "platform/gfx/DrawContext.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/text/NumberForms.h"
#include "resources/ResourceIds.h"

#include "document/tour/CCompassHotspotType.h"

#include <algorithm>

namespace gfx = platform::gfx;

namespace {

// The placement holds only the compass's position, whose rows' values it shows.
constexpr fields::RowGroup kPlacementGroup{.label = res::kStrPlacementGroup,
                                           .description = res::kStrPlacementDescription,
                                           .kind = fields::GroupKind::Header};
constexpr fields::RowGroup kPositionGroup{.label = res::kStrCompassPositionGroup,
                                          .description = res::kStrCompassPositionDescription,
                                          .kind = fields::GroupKind::ShownSubGroup,
                                          .parent = &kPlacementGroup};

}  // namespace

// The instantiation that the header's extern declaration relies on. The member bodies come from
// TabledFigureBodies.h, so code that sees only the header links against the ones made here.
template class TabledFigure<CCompass, CCompassHotspotType, CMapHotspot>;

const CCompass::FieldTable& CCompass::GetFields() {
    using C = CCompass;
    using R = CCompassHotspotType;
    using fields::On;
    using fields::Stored;
    // Built on the first call and shared by all compasses, so an entry holds no compass and is
    // handed one when used. The rows stand in the order listed, while recordPosition gives the
    // order in the record. X and Y have neither a stored member nor a record position, because
    // ExportMapHotspot writes the position itself.
    static const FieldTable table = {
        fields::NumberField<C, R>{.value = On<&C::GetLeft, &C::SetLeft>{},
                                  .label = res::kStrXLabel,
                                  .description = res::kStrLeftDescription,
                                  .group = &kPositionGroup},
        fields::NumberField<C, R>{.value = On<&C::GetTop, &C::SetTop>{},
                                  .label = res::kStrYLabel,
                                  .description = res::kStrTopDescription,
                                  .group = &kPositionGroup},
        fields::ColorField<C, R>{.value = On<&C::GetBorderColor, &C::SetBorderColor>{},
                                 .stored = Stored<&R::GetBorderColor, &R::AddBorderColor>{},
                                 .label = res::kStrCompassBorderColorLabel,
                                 .description = res::kStrCompassBorderColorDescription,
                                 .recordPosition = 0,
                                 .group = &fields::kGeneral},
        fields::NumberField<C, R>{.value = On<&C::GetBrightness, &C::SetBrightness>{},
                                  .stored = Stored<&R::GetBrightness, &R::AddBrightness>{},
                                  .label = res::kStrCompassBrightnessLabel,
                                  .description = res::kStrCompassBrightnessDescription,
                                  .recordPosition = 1,
                                  .group = &fields::kGeneral},
        fields::PictureField<C, R>{.value = On<&C::GetCompassImage, &C::SetCompassImage>{},
                                   .stored = Stored<&R::GetCompassImage, &R::AddCompassImage>{},
                                   .label = res::kStrCompassImageLabel,
                                   .description = res::kStrCompassImageDescription,
                                   .empty = fields::EmptyShown::AsItIs,
                                   .display = CPropItem::kDisplayTextOrFont,
                                   .recordPosition = 2,
                                   .group = &fields::kGeneral,
                                   .path = fields::StoredPath::RelativeToDocument},
        fields::OwnField<C, R>{
            .make = [](const C& compass) -> std::unique_ptr<CPropValue> {
                // The row shows the scene's name, while the value's string carries the panorama's
                // path, which is the link itself.
                auto value = std::make_unique<CStringPropValue>(
                    ToDisplayText(CurrentElementServices().GetSceneName(compass.m_linkedPanorama)),
                    CPropValue::kEditorSceneOrNone);
                value->SetString(compass.m_linkedPanorama);
                return value;
            },
            .apply =
                [](C& compass, const CPropItem& row) {
                    // Read from the value's string, not from the row's text, which is only the
                    // scene's name.
                    compass.m_linkedPanorama = FromDisplayText(row.GetValue()->GetString());
                },
            .write =
                [](const C& compass, R& node, const std::string& file) {
                    // Stored relative to the file being written; the read step below passes the
                    // stored path through the given link function to get the member's form back.
                    node.AddLinkedPanorama(ToRelativePath(file, compass.m_linkedPanorama));
                },
            .read =
                [](C& compass, const R& node, const fields::LinkOf& link) {
                    compass.m_linkedPanorama = link(node.GetLinkedPanorama());
                },
            .label = res::kStrCompassPanoramaLabel,
            .description = res::kStrCompassPanoramaDescription,
            .display = CPropItem::kDisplayTextOrFont,
            .edit = CPropItem::kEditButton,
            .reset = CPropItem::kResetDefaultText,
            .recordPosition = 3,
            .group = &hotspot::kTargetGroup},
        // Everything the view editor needs to show the panorama and the compass on the map.
        fields::OwnField<C, R>{
            .make = [](const C& compass) -> std::unique_ptr<CPropValue> {
                // One row carries both angles: its text is the pan alone, and the compass's angle
                // travels inside the value.
                auto angle = std::make_unique<CStringPropValue>(
                    std::to_string(compass.m_initialAngle), CPropValue::kEditorView);
                angle->SetString(compass.m_linkedPanorama);
                angle->SetMarkerX(compass.GetLeft());
                angle->SetMarkerY(compass.GetTop());
                angle->SetMarkerImage(compass.GetImagePath());
                angle->SetAngle(compass.m_compassInitialAngle);
                return angle;
            },
            .apply =
                [](C& compass, const CPropItem& row) {
                    // The pan comes back from the row's text and the compass's angle from the
                    // value, matching the way make filled them. A change to one side needs the
                    // same change on the other.
                    compass.m_initialAngle = platform::text::ParseInt32Prefix(row.GetText());
                    compass.m_compassInitialAngle = row.GetValue()->GetAngle();
                },
            .write =
                [](const C& compass, R& node, const std::string&) {
                    // Two members share record position 4, so their order is fixed here: the pan,
                    // then the compass's angle.
                    node.AddInitialAngle(compass.m_initialAngle);
                    node.AddCompassInitialAngle(compass.m_compassInitialAngle);
                },
            .read =
                [](C& compass, const R& node, const fields::LinkOf&) {
                    compass.m_initialAngle = node.GetInitialAngle().GetValue();
                    // A later addition to the format: older files lack it.
                    compass.m_compassInitialAngle = node.HasCompassInitialAngle()
                                                        ? node.GetCompassInitialAngle().GetValue()
                                                        : 0;
                },
            .label = res::kStrCompassAngleLabel,
            .description = res::kStrCompassAngleDescription,
            .display = CPropItem::kDisplayTextOrFont,
            .edit = CPropItem::kEditButton,
            .recordPosition = 4,
            .group = &hotspot::kTargetGroup,
            .readOnly = [](const C& compass) { return compass.m_linkedPanorama.empty(); }},
    };
    return table;
}

CCompass::~CCompass() = default;

void CCompass::LoadPicture() {
    // A failed load leaves the remembered size alone: after a 48 by 40 picture, a file that cannot
    // be loaded still leaves 48 by 40 for SetBounds.
    if (!m_compassPicture.LoadFileOrResource(GetImagePath(), res::kCompassGif)) return;
    m_pictureWidth = m_compassPicture.GetWidth();
    m_pictureHeight = m_compassPicture.GetHeight();
}

void CCompass::InitNew() {
    TakeNextNumber();
    // The text itself is stored as the image path; LoadPicture answers it with the built-in
    // picture.
    SetImagePath(platform::resources::LoadString(res::kStrDefaultImage));
}

std::string CCompass::GetDisplayName() const { return NumberedDisplayName(res::kStrCompassName); }

void CCompass::ApplyProperties() {
    // Without the window there are no rows to read, so the members stay as they are, values beyond
    // the limits included.
    if (!ShowingWnd()) return;
    ApplyFieldRows();
    // The view editor opens only for a compass linked to a panorama, and on the one linked.
    RefreshFieldRows();
    // Has to follow the rows, which may just have set another image path.
    LoadPicture();
    // Without a valid picture the compass keeps the size it has.
    if (m_compassPicture.IsValid()) {
        SetWidth(m_compassPicture.GetWidth());
        SetHeight(m_compassPicture.GetHeight());
    }
    // The limits hold on both sides: a pan of 200 becomes 180, and a brightness of -130 becomes
    // -100.
    m_initialAngle = std::clamp(m_initialAngle, -kAngleLimit, kAngleLimit);
    m_brightness = std::clamp(m_brightness, -kBrightnessLimit, kBrightnessLimit);
}

std::unique_ptr<CFigure> CCompass::CreateAt(int x, int y) const {
    // The new compass takes nothing from this one. It has no picture size yet, so SetBounds makes
    // it 32 by 32; its number and default image are left to InitNew.
    auto compass = std::make_unique<CCompass>();
    compass->SetBounds(x, y, kCreatedSize, kCreatedSize);
    return compass;
}

void CCompass::SetBounds(int left, int top, int, int) {
    // Each side falls back on its own. With a 48 by 40 picture, SetBounds(10, 20, 200, 200) gives
    // a rectangle at 10, 20 that is 48 wide and 40 high.
    SetRect(left, top, m_pictureWidth > 0 ? m_pictureWidth : kCreatedSize,
            m_pictureHeight > 0 ? m_pictureHeight : kCreatedSize);
}

void CCompass::Draw(gfx::DrawContext& dc) {
    // Restores the context's state on return, so the background mode set below does not reach
    // whatever is drawn next.
    gfx::DrawStateSaver saver(dc);
    dc.SetBackgroundMode(gfx::BackgroundMode::Transparent);
    DrawPicture(dc, m_compassPicture, COlePicture::Stretch::Yes);
}

void CCompass::LoadRecord(const CCompassHotspotType& node, const std::string& file) {
    // The placement is read besides the table's fields, because the table has no stored member for
    // position or size.
    hotspot::ReadPlacedRecord(*this, node, GetFields(), file);
}

CMapHotspotElementType CCompass::ExportMapHotspot(const std::string& file) const {
    CCompassHotspotType compass;
    // Position and Size go in before the table's fields, which is their order in the record. The
    // size written is that of the current rectangle, not the one remembered from the picture.
    CLocationType position = MakePosition(GetLeft(), GetTop());
    compass.AddPosition(position);
    CSizeType size = MakeSize(GetWidth(), GetHeight());
    compass.AddSize(size);
    fields::WriteRecord(*this, compass, GetFields(), file);
    CMapHotspotElementType element;
    element.AddCompassHotspot(compass);
    return element;
}
