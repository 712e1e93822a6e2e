#pragma once
// The rows the skin controls build beyond those of model/property/PropertyRows.h: the placement
// header every skin control opens with and the text-alignment choices. Labels, descriptions and
// choices are string ids of the current language library.

#include "model/property/CPropItem.h"
#include "model/property/PropertyRows.h"

#include <memory>
#include <string>
#include <vector>

class CFigure;

namespace skinrows {

// The four rows of the placement header, read back by ApplyPlacement.
struct PlacementRows {
    CPropItem* x = nullptr;
    CPropItem* y = nullptr;
    CPropItem* width = nullptr;
    CPropItem* height = nullptr;
};
// Which rows of the placement header are read-only: X and Y together, width and height each.
struct PlacementLocks {
    CPropItem::ReadOnly position = CPropItem::ReadOnly::No;
    CPropItem::ReadOnly width = CPropItem::ReadOnly::No;
    CPropItem::ReadOnly height = CPropItem::ReadOnly::No;
};
// All four rows read-only while the figure is locked.
PlacementLocks LocksOf(const CFigure& figure);

// The placement header (62252, 62233) holding the position sub-group (62279 and the given
// description: X, Y of the figure's left and top) and the size sub-group (62253 and the given
// description: Width, Height), both showing their children's values; the rows are read-only
// as the locks say.
std::unique_ptr<CPropGroupItem> MakePlacementGroup(const CFigure& figure,
                                                   unsigned positionDescription,
                                                   unsigned sizeDescription,
                                                   const PlacementLocks& locks,
                                                   PlacementRows& rows);
// The same, read-only while the figure is locked.
std::unique_ptr<CPropGroupItem> MakePlacementGroup(const CFigure& figure,
                                                   unsigned positionDescription,
                                                   unsigned sizeDescription, PlacementRows& rows);
// The placement header (62252, 62233) holding only the size sub-group (62253 and the given
// description: Width, Height), for a control its window places; rows.x and rows.y stay null.
std::unique_ptr<CPropGroupItem> MakeSizePlacementGroup(const CFigure& figure,
                                                       unsigned sizeDescription,
                                                       const PlacementLocks& locks,
                                                       PlacementRows& rows);
// SetLeft, SetTop, SetWidth and SetHeight with the integers of the four rows, in that order.
void ApplyPlacement(CFigure& figure, const PlacementRows& rows);

// The alignment choices in the order rows offer them: left (TextAlign 0), centred (6), right
// (2).
std::vector<std::string> AlignmentChoices();
// The choice text of a TextAlign; empty, so that no choice is current, for any other value.
std::string AlignmentText(int align);
// 0 for the left text, 2 for the right one, 6 for anything else.
int AlignmentFromText(const std::string& text);

}  // namespace skinrows
