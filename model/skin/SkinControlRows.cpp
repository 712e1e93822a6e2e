/*
 * Builds property-tree rows for skin controls from plain values instead of a figure. The text and
 * button rows both go through one file-local helper, which wraps the value in a text item,
 * describes it and hands it to the group. The placement header nests two sub-groups and reports
 * its four number rows through a struct, so that a control can read back what was typed.
 */
#include "model/skin/SkinControlRows.h"

#include "model/property/CPropValue.h"
#include "resources/ResourceIds.h"

namespace arearows {

namespace {

CPropItem* AddRow(CPropGroupItem& group, unsigned labelId, unsigned descriptionId,
                  std::unique_ptr<CPropValue> value, int displayKind, int editKind,
                  CPropItem::ReadOnly readOnly = CPropItem::ReadOnly::No) {
    auto row =
        std::make_unique<CPropTextItem>(labelId, std::move(value), displayKind, editKind, readOnly);
    row->SetDescription(descriptionId);
    // The description has to be set before this line, because the move leaves the local pointer
    // empty and the group owns the row from here on.
    return group.AddChild(std::move(row));
}

}  // namespace

CPropItem* AddTextRow(CPropGroupItem& group, unsigned labelId, unsigned descriptionId,
                      const std::string& text) {
    return AddRow(group, labelId, descriptionId, std::make_unique<CStringPropValue>(text),
                  CPropItem::kDisplayText, CPropItem::kEditBox);
}

CPropItem* AddButtonRow(CPropGroupItem& group, unsigned labelId, unsigned descriptionId,
                        const std::string& text, int editorCode, int resetKind) {
    CPropItem* row =
        AddRow(group, labelId, descriptionId, std::make_unique<CStringPropValue>(text, editorCode),
               CPropItem::kDisplayTextOrFont, CPropItem::kEditButton);
    row->SetResetKind(resetKind);
    return row;
}

Group MakePlacementGroup(int left, int top, int width, int height, bool locked,
                         unsigned positionDescriptionId, unsigned sizeDescriptionId,
                         PlacementRows& rows) {
    // One flag decides for all four rows, so position and size are locked or editable together.
    const CPropItem::ReadOnly readOnly =
        locked ? CPropItem::ReadOnly::Yes : CPropItem::ReadOnly::No;
    Group placement = MakeGroup(res::kStrPlacementGroup, res::kStrPlacementDescription,
                                CPropGroupItem::Kind::Header, CPropGroupItem::ChildValues::Shown);
    Group position = MakeGroup(res::kStrPositionGroup, positionDescriptionId,
                               CPropGroupItem::Kind::SubGroup, CPropGroupItem::ChildValues::Shown);
    rows.left = AddIntRow(*position, res::kStrXLabel, res::kStrLeftDescription, left, readOnly);
    rows.top = AddIntRow(*position, res::kStrYLabel, res::kStrTopDescription, top, readOnly);
    // The sub-group moves into the header only after its rows are in, since position is empty
    // afterwards. The pointers in rows do not own anything.
    placement->AddChild(std::move(position));
    Group size = MakeGroup(res::kStrSizeGroup, sizeDescriptionId, CPropGroupItem::Kind::SubGroup,
                           CPropGroupItem::ChildValues::Shown);
    rows.width = AddIntRow(*size, res::kStrWidthLabel, res::kStrWidthDescription, width, readOnly);
    rows.height =
        AddIntRow(*size, res::kStrHeightLabel, res::kStrHeightDescription, height, readOnly);
    placement->AddChild(std::move(size));
    return placement;
}

}  // namespace arearows
