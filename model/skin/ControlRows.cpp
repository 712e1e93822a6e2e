/*
 * Builds the property rows for a figure's position and size, writes their values back to the
 * figure, and translates alignment codes to and from display text. The build functions fill a
 * caller's PlacementRows while they assemble the group tree, and ApplyPlacement later reads the
 * values through that same record. The group goes to the caller as a unique_ptr, so the caller
 * decides where it hangs in the property tree.
 */
#include "model/skin/ControlRows.h"

#include "model/figure/CFigure.h"
#include "resources/ResourceIds.h"

namespace skinrows {

// One lock state covers position, width and height alike; a caller that needs them to differ
// passes its own PlacementLocks.
PlacementLocks LocksOf(const CFigure& figure) {
    const CPropItem::ReadOnly readOnly =
        figure.IsLocked() ? CPropItem::ReadOnly::Yes : CPropItem::ReadOnly::No;
    return {readOnly, readOnly, readOnly};
}

namespace {

// Sets only rows.width and rows.height; the x and y members stay as the caller left them.
std::unique_ptr<CPropGroupItem> MakeSizeGroup(const CFigure& figure, unsigned sizeDescription,
                                              const PlacementLocks& locks, PlacementRows& rows) {
    using Group = CPropGroupItem;
    auto size = proprows::MakeGroup(res::kStrSizeGroup, sizeDescription, Group::Kind::SubGroup,
                                    Group::ChildValues::Shown);
    rows.width = proprows::AddIntRow(*size, res::kStrWidthLabel, res::kStrWidthDescription,
                                     figure.GetWidth(), locks.width);
    rows.height = proprows::AddIntRow(*size, res::kStrHeightLabel, res::kStrHeightDescription,
                                      figure.GetHeight(), locks.height);
    return size;
}

std::unique_ptr<CPropGroupItem> MakePlacementHeader() {
    using Group = CPropGroupItem;
    return proprows::MakeGroup(res::kStrPlacementGroup, res::kStrPlacementDescription,
                               Group::Kind::Header, Group::ChildValues::Shown);
}

}  // namespace

// Fills all four members of rows, which ApplyPlacement needs. A single position lock governs both
// x and y, while width and height have one each.
std::unique_ptr<CPropGroupItem> MakePlacementGroup(const CFigure& figure,
                                                   unsigned positionDescription,
                                                   unsigned sizeDescription,
                                                   const PlacementLocks& locks,
                                                   PlacementRows& rows) {
    using Group = CPropGroupItem;
    auto placement = MakePlacementHeader();
    auto position = proprows::MakeGroup(res::kStrPositionGroup, positionDescription,
                                        Group::Kind::SubGroup, Group::ChildValues::Shown);
    rows.x = proprows::AddIntRow(*position, res::kStrXLabel, res::kStrLeftDescription,
                                 figure.GetLeft(), locks.position);
    rows.y = proprows::AddIntRow(*position, res::kStrYLabel, res::kStrTopDescription,
                                 figure.GetTop(), locks.position);
    // The move leaves the local pointer empty, so the x and y rows must be added before this.
    placement->AddChild(std::move(position));
    placement->AddChild(MakeSizeGroup(figure, sizeDescription, locks, rows));
    return placement;
}

// Leaves rows.x and rows.y untouched, so a record filled only here must not go to ApplyPlacement.
std::unique_ptr<CPropGroupItem> MakeSizePlacementGroup(const CFigure& figure,
                                                       unsigned sizeDescription,
                                                       const PlacementLocks& locks,
                                                       PlacementRows& rows) {
    auto placement = MakePlacementHeader();
    placement->AddChild(MakeSizeGroup(figure, sizeDescription, locks, rows));
    return placement;
}

std::unique_ptr<CPropGroupItem> MakePlacementGroup(const CFigure& figure,
                                                   unsigned positionDescription,
                                                   unsigned sizeDescription, PlacementRows& rows) {
    return MakePlacementGroup(figure, positionDescription, sizeDescription, LocksOf(figure), rows);
}

// Dereferences all four rows without a null check and calls every setter, whether or not a row is
// read-only or its value changed.
void ApplyPlacement(CFigure& figure, const PlacementRows& rows) {
    figure.SetLeft(rows.x->GetInt());
    figure.SetTop(rows.y->GetInt());
    figure.SetWidth(rows.width->GetInt());
    figure.SetHeight(rows.height->GetInt());
}

std::vector<std::string> AlignmentChoices() {
    return {proprows::LoadText(res::kStrAlignLeft), proprows::LoadText(res::kStrAlignCenter),
            proprows::LoadText(res::kStrAlignRight)};
}

// The codes do not follow the order of the choices: left is 0, center 6, right 2. Any other code,
// such as 1, gives an empty text.
std::string AlignmentText(int align) {
    switch (align) {
        case 0:
            return proprows::LoadText(res::kStrAlignLeft);
        case 6:
            return proprows::LoadText(res::kStrAlignCenter);
        case 2:
            return proprows::LoadText(res::kStrAlignRight);
        default:
            return {};
    }
}

// Compares with the labels as loaded now, so the text must match one exactly. Center is the
// fallback and is not compared: any text that is neither the left nor the right label gives 6.
int AlignmentFromText(const std::string& text) {
    if (text == proprows::LoadText(res::kStrAlignLeft)) return 0;
    if (text == proprows::LoadText(res::kStrAlignRight)) return 2;
    return 6;
}

}  // namespace skinrows
