#pragma once
// The rows the skin controls fill their property trees with, in the fill protocol of
// model/CPropertyWndBase.h: groups with their description, edit-box number and text rows,
// colour rows and editor-button rows, and the placement header most controls open with. Each
// Add... appends to the group and returns the row for the control to read back.

#include "model/property/CPropItem.h"
#include "model/skin/TextControlRows.h"
#include "platform/gfx/Geometry.h"

#include <memory>
#include <string>

namespace arearows {

using Group = std::unique_ptr<CPropGroupItem>;

// The group, number and colour rows every skin control builds.
using skinrows::AddColorRow;
using skinrows::AddIntRow;
using skinrows::MakeGroup;

// A plain text in an edit box.
CPropItem* AddTextRow(CPropGroupItem& group, unsigned labelId, unsigned descriptionId,
                      const std::string& text);
// A text whose editor the code names, opened by the row's button; the Delete key writes the
// reset kind's text.
CPropItem* AddButtonRow(CPropGroupItem& group, unsigned labelId, unsigned descriptionId,
                        const std::string& text, int editorCode, int resetKind);

// The rows of the placement header (62252): a position sub-group (62279) with X and Y, a size
// sub-group (62253) with width and height, each sub-group with its own description; all four
// read-only when locked.
struct PlacementRows {
    CPropItem* left = nullptr;
    CPropItem* top = nullptr;
    CPropItem* width = nullptr;
    CPropItem* height = nullptr;
};
Group MakePlacementGroup(int left, int top, int width, int height, bool locked,
                         unsigned positionDescriptionId, unsigned sizeDescriptionId,
                         PlacementRows& rows);

}  // namespace arearows
