#pragma once
// Builders for the property rows the skin controls and dialog figures share: groups with an
// optional description, value rows with a description and a read-only flag, and the placement
// header every skin control opens with (a Position sub-group with X and Y, a Size sub-group
// with Width and Height).

#include "model/property/CPropItem.h"

#include <memory>

class CFigure;
class CPropValue;

namespace controlrows {

// A group row; a description id of 0 gives none.
std::unique_ptr<CPropGroupItem> Group(unsigned labelId, unsigned descriptionId,
                                      CPropGroupItem::Kind kind,
                                      CPropGroupItem::ChildValues childValues);

// Appends a value row to the group and returns it, for the element to keep.
CPropItem* AddRow(CPropGroupItem& group, unsigned labelId, unsigned descriptionId,
                  std::unique_ptr<CPropValue> value, int displayKind, int editKind,
                  bool readOnly = false);
// A colour swatch row edited in the colour dialog.
CPropItem* AddColorRow(CPropGroupItem& group, unsigned labelId, unsigned descriptionId,
                       platform::gfx::Color color, bool readOnly = false);
// A number row edited in the edit box.
CPropItem* AddIntRow(CPropGroupItem& group, unsigned labelId, unsigned descriptionId, int number,
                     bool readOnly = false);

struct PlacementRows {
    CPropItem* x = nullptr;
    CPropItem* y = nullptr;
    CPropItem* width = nullptr;
    CPropItem* height = nullptr;
};

// The header group 62252 (description 62233) holding the Position sub-group (62279, with the
// given description: X and Y of the figure's left and top) and the Size sub-group (62253, with
// the given description: Width and Height). Both sub-groups show their children's values.
std::unique_ptr<CPropGroupItem> Placement(const CFigure& figure, unsigned positionDescriptionId,
                                          unsigned sizeDescriptionId, bool positionReadOnly,
                                          bool widthReadOnly, bool heightReadOnly,
                                          PlacementRows& rows);

}  // namespace controlrows
