#include "model/skin/ControlRows.h"

#include "model/figure/CFigure.h"
#include "model/property/CPropValue.h"
#include "resources/ResourceIds.h"

namespace controlrows {

std::unique_ptr<CPropGroupItem> Group(unsigned labelId, unsigned descriptionId,
                                      CPropGroupItem::Kind kind,
                                      CPropGroupItem::ChildValues childValues) {
    auto group = std::make_unique<CPropGroupItem>(labelId, kind, childValues);
    if (descriptionId != 0) group->SetDescription(descriptionId);
    return group;
}

CPropItem* AddRow(CPropGroupItem& group, unsigned labelId, unsigned descriptionId,
                  std::unique_ptr<CPropValue> value, int displayKind, int editKind, bool readOnly) {
    CPropItem* row = group.AddChild(std::make_unique<CPropTextItem>(
        labelId, std::move(value), displayKind, editKind,
        readOnly ? CPropItem::ReadOnly::Yes : CPropItem::ReadOnly::No));
    row->SetDescription(descriptionId);
    return row;
}

CPropItem* AddColorRow(CPropGroupItem& group, unsigned labelId, unsigned descriptionId,
                       platform::gfx::Color color, bool readOnly) {
    return AddRow(group, labelId, descriptionId, std::make_unique<CColorPropValue>(color),
                  CPropItem::kDisplaySwatch, CPropItem::kEditColorDialog, readOnly);
}

CPropItem* AddIntRow(CPropGroupItem& group, unsigned labelId, unsigned descriptionId, int number,
                     bool readOnly) {
    return AddRow(group, labelId, descriptionId, std::make_unique<CIntPropValue>(number),
                  CPropItem::kDisplayText, CPropItem::kEditBox, readOnly);
}

std::unique_ptr<CPropGroupItem> Placement(const CFigure& figure, unsigned positionDescriptionId,
                                          unsigned sizeDescriptionId, bool positionReadOnly,
                                          bool widthReadOnly, bool heightReadOnly,
                                          PlacementRows& rows) {
    using Kind = CPropGroupItem::Kind;
    using ChildValues = CPropGroupItem::ChildValues;
    auto placement = Group(res::kStrPlacementGroup, res::kStrPlacementDescription, Kind::Header,
                           ChildValues::Shown);
    auto position =
        Group(res::kStrPositionGroup, positionDescriptionId, Kind::SubGroup, ChildValues::Shown);
    rows.x = AddIntRow(*position, res::kStrXLabel, res::kStrLeftDescription, figure.GetLeft(),
                       positionReadOnly);
    rows.y = AddIntRow(*position, res::kStrYLabel, res::kStrTopDescription, figure.GetTop(),
                       positionReadOnly);
    placement->AddChild(std::move(position));
    auto size = Group(res::kStrSizeGroup, sizeDescriptionId, Kind::SubGroup, ChildValues::Shown);
    rows.width = AddIntRow(*size, res::kStrWidthLabel, res::kStrWidthDescription, figure.GetWidth(),
                           widthReadOnly);
    rows.height = AddIntRow(*size, res::kStrHeightLabel, res::kStrHeightDescription,
                            figure.GetHeight(), heightReadOnly);
    placement->AddChild(std::move(size));
    return placement;
}

}  // namespace controlrows
