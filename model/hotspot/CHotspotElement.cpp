/*
 * Gives the hotspot kinds their common settings: one table defines the property rows and the
 * stored fields, and Save and Load both work from it. A kind with a property tree of its own adds
 * these rows with AddCommonRows and takes the edits back with ApplyCommonRows, which also loads
 * the picture and may resize the hotspot to it. The two export methods here return empty elements,
 * so a kind gives real content for the surface it belongs to. Position and size are edited through
 * the table but stored outside it.
 */
#include "model/hotspot/CHotspotElement.h"

#include "core/FileHelpers.h"
#include "model/CPropertyWndBase.h"
#include "model/figure/ElementExport.h"
#include "model/hotspot/HotspotTargets.h"
#include "model/property/FieldTable.h"
#include "model/property/TabledFigureBodies.h"
#include "resources/ResourceIds.h"

namespace {

// The placement: the position and the size, each showing its rows' values.
constexpr fields::RowGroup kPlacementGroup{.label = res::kStrPlacementGroup,
                                           .description = res::kStrPlacementDescription,
                                           .kind = fields::GroupKind::Header};
constexpr fields::RowGroup kPositionGroup{.label = res::kStrPositionGroup,
                                          .description = res::kStrHotspotPositionDescription,
                                          .kind = fields::GroupKind::ShownSubGroup,
                                          .parent = &kPlacementGroup};
constexpr fields::RowGroup kSizeGroup{.label = res::kStrSizeGroup,
                                      .description = res::kStrHotspotSizeDescription,
                                      .kind = fields::GroupKind::ShownSubGroup,
                                      .parent = &kPlacementGroup};

}  // namespace

// Makes the member bodies from TabledFigureBodies.h for this class, in the one place that includes
// them for it.
template class TabledFigure<CHotspotElement, CHotspotType, CElement>;

const CHotspotElement::FieldTable& CHotspotElement::GetFields() {
    // Decides per hotspot whether the colour and visibility rows are shown: they are for a hotspot
    // on a scene and not for one on another surface. It captures nothing, so it converts to the
    // plain function pointer declared here.
    bool (*const onScene)(const CHotspotElement&) = [](const CHotspotElement& hotspot) {
        return hotspot.m_surface == Surface::Scene;
    };
    using H = CHotspotElement;
    using R = CHotspotType;
    using fields::On;
    using fields::Stored;
    // Builds the field for one of the three state pictures. They differ only in member, texts and
    // record position; an empty path is shown as the default text, and a stored path is relative
    // to the document.
    const auto picture = [](fields::Access<H, std::string> value,
                            fields::Member<R, std::string> stored, unsigned label,
                            unsigned description, int position) {
        return fields::PictureField<H, R>{.value = value,
                                          .stored = stored,
                                          .label = label,
                                          .description = description,
                                          .empty = fields::EmptyShown::AsDefaultText,
                                          .display = CPropItem::kDisplayTextOrFont,
                                          .recordPosition = position,
                                          .group = &fields::kGeneral,
                                          .path = fields::StoredPath::RelativeToDocument};
    };
    // Built once and shared by all hotspots. The order of the entries is the order of the rows,
    // and recordPosition is the order in the record, and the two differ: the pictures are listed
    // before the hint but stored after it. The record runs Color, Hint, HintColor, Image, MOImage,
    // MDImage, Visible. The four placement rows have no stored member, since Save writes Position
    // and Size itself.
    static const FieldTable table = {
        fields::NumberField<H, R>{.value = On<&H::GetLeft, &H::SetLeft>{},
                                  .label = res::kStrXLabel,
                                  .description = res::kStrLeftDescription,
                                  .group = &kPositionGroup},
        fields::NumberField<H, R>{.value = On<&H::GetTop, &H::SetTop>{},
                                  .label = res::kStrYLabel,
                                  .description = res::kStrTopDescription,
                                  .group = &kPositionGroup},
        fields::NumberField<H, R>{.value = On<&H::GetWidth, &H::SetWidth>{},
                                  .label = res::kStrWidthLabel,
                                  .description = res::kStrWidthDescription,
                                  .group = &kSizeGroup},
        fields::NumberField<H, R>{.value = On<&H::GetHeight, &H::SetHeight>{},
                                  .label = res::kStrHeightLabel,
                                  .description = res::kStrHeightDescription,
                                  .group = &kSizeGroup},
        fields::ColorField<H, R>{.value = On<&H::GetColor, &H::SetColor>{},
                                 .stored = Stored<&R::GetColor, &R::AddColor>{},
                                 .label = res::kStrHotspotColorLabel,
                                 .description = res::kStrHotspotColorDescription,
                                 .recordPosition = 0,
                                 .group = &fields::kGeneral,
                                 .shown = onScene},
        picture(On<&H::GetImagePath, &H::SetImagePath>{}, Stored<&R::GetImage, &R::AddImage>{},
                res::kStrHotspotImageLabel, res::kStrHotspotImageDescription, 3),
        picture(On<&H::GetMOImage, &H::SetMOImage>{}, Stored<&R::GetMOImage, &R::AddMOImage>{},
                res::kStrHotspotMOImageLabel, res::kStrHotspotMOImageDescription, 4),
        picture(On<&H::GetMDImage, &H::SetMDImage>{}, Stored<&R::GetMDImage, &R::AddMDImage>{},
                res::kStrHotspotMDImageLabel, res::kStrHotspotMDImageDescription, 5),
        fields::TextField<H, R>{.value = On<&H::GetHint, &H::SetHint>{},
                                .stored = Stored<&R::GetHint, &R::AddHint>{},
                                .label = res::kStrHotspotHintLabel,
                                .description = res::kStrHotspotHintDescription,
                                .editorCode = CPropValue::kEditorPictureFile,
                                .recordPosition = 1,
                                .group = &fields::kGeneral},
        fields::ColorField<H, R>{.value = On<&H::GetHintColor, &H::SetHintColor>{},
                                 .stored = Stored<&R::GetHintColor, &R::AddHintColor>{},
                                 .label = res::kStrHotspotHintColorLabel,
                                 .description = res::kStrHotspotHintColorDescription,
                                 .recordPosition = 2,
                                 .group = &fields::kGeneral},
        fields::SwitchField<H, R>{.value = On<&H::IsVisible, &H::SetVisible>{},
                                  .stored = Stored<&R::GetVisible, &R::AddVisible>{},
                                  .label = res::kStrHotspotVisibleLabel,
                                  .description = res::kStrHotspotVisibleDescription,
                                  .onText = res::kStrYes,
                                  .offText = res::kStrNo,
                                  .recordPosition = 6,
                                  .group = &hotspot::kTargetGroup,
                                  .shown = onScene},
    };
    return table;
}

CHotspotElement::~CHotspotElement() = default;

// Loads from the normal-state path alone, with no built-in picture to fall back on; the users of
// the picture therefore test IsValid first.
void CHotspotElement::LoadPicture() { m_picture.LoadFromFile(m_image); }

// Keeps the left edge at 1 or more: -5 and 0 both become 1, while 7 stays 7. The X row sets its
// value through here, so a typed position obeys the same rule.
void CHotspotElement::SetLeft(int left) { CElement::SetLeft(left <= 0 ? 1 : left); }

// The same lower bound for the top edge, which the Y row relies on.
void CHotspotElement::SetTop(int top) { CElement::SetTop(top <= 0 ? 1 : top); }

// An element with nothing added, for a kind that has no form on a map. A map kind returns a filled
// one instead, as CCompass does.
CMapHotspotElementType CHotspotElement::ExportMapHotspot(const std::string&) const {
    return CMapHotspotElementType();
}

// The counterpart for scenes: empty until a scene kind supplies its own.
CSceneHotspotElementType CHotspotElement::ExportSceneHotspot(const std::string&) const {
    return CSceneHotspotElementType();
}

// Fills a node supplied by the caller. Position and Size must go in ahead of the table's fields to
// keep the record's order, and picture paths are made relative to the given file.
void CHotspotElement::Save(CHotspotType& node, const std::string& file) const {
    CLocationType position = MakePosition(GetLeft(), GetTop());
    node.AddPosition(position);
    CSizeType size = MakeSize(GetWidth(), GetHeight());
    node.AddSize(size);
    fields::WriteRecord(*this, node, GetFields(), file);
}

// The reverse of Save, using the same table, so a field added there is both written and read.
void CHotspotElement::Load(const CHotspotType& node, const std::string& file) {
    hotspot::ReadPlacedRecord(*this, node, GetFields(), file);
}

// Adds the table's rows to a tree the caller is building, so a kind can place rows of its own
// before or after them.
void CHotspotElement::AddCommonRows(fields::TreeBuilder& tree) { AddFieldRows(tree); }

void CHotspotElement::ApplyCommonRows(CPropertyWndBase& window) {
    // Only a newly chosen picture sizes the hotspot: reapplying the same path keeps a size the
    // author typed since.
    const std::string previous = m_image;
    // Overwrites the image path along with the other members, which is why the old path was copied
    // beforehand.
    ApplyFieldRows();
    // Runs on each apply, even with an unchanged path; only the resizing below depends on a
    // change.
    LoadPicture();
    // A hotspot typed to 200 by 100 keeps that size while its path stays the same. Choosing a new
    // 64 by 48 picture makes it 64 by 48, even if a size was typed in the same apply. A new path
    // that gives no valid picture leaves the size alone.
    if (m_picture.IsValid() && m_image != previous) {
        SetWidth(m_picture.GetWidth());
        SetHeight(m_picture.GetHeight());
        // The rows still hold the width and height from before the picture's size was taken over.
        // They must be refreshed before the grid is redrawn, or it would show the old numbers.
        RefreshFieldRows();
        window.RedrawGrid();
    }
}

// The result tells the caller whether a picture was drawn, so that it can draw something else when
// there is none.
bool CHotspotElement::DrawOwnPicture(platform::gfx::DrawContext& dc) const {
    if (!m_picture.IsValid()) return false;
    DrawPictureCentered(dc, m_picture);
    return true;
}
