#pragma once
// The property rows that the skin control kinds build alike: the placement header with its
// position and size sub-groups, value rows of each kind, and the text-alignment choices. Labels,
// descriptions and choices are string ids of the current language library.

#include "model/property/CPropItem.h"
#include "model/property/CPropValue.h"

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

// The placement header (62252, 62233) holding the position sub-group (62279 and the given
// description: X, Y) and the size sub-group (62253 and the given description: Width, Height),
// both showing their children's values. The four rows are read-only while the figure is locked.
std::unique_ptr<CPropGroupItem> MakePlacementGroup(const CFigure& figure,
                                                   unsigned positionDescription,
                                                   unsigned sizeDescription, PlacementRows& rows);
// SetLeft, SetTop, SetWidth and SetHeight with the integers of the four rows, in that order.
void ApplyPlacement(CFigure& figure, const PlacementRows& rows);

std::unique_ptr<CPropGroupItem> MakeGroup(unsigned label, unsigned description,
                                          CPropGroupItem::Kind kind,
                                          CPropGroupItem::ChildValues childValues);
// Each appends one row to the group and returns it.
// An integer in an edit box.
CPropItem* AddIntRow(CPropGroupItem& group, unsigned label, unsigned description, int value,
                     CPropItem::ReadOnly readOnly = CPropItem::ReadOnly::No);
// A colour swatch edited in the colour dialog.
CPropItem* AddColorRow(CPropGroupItem& group, unsigned label, unsigned description,
                       platform::gfx::Color color);
// A text with an editor code, shown and edited as the kinds say (an edit box: display 1, edit 1;
// a picture file: display 3, edit 4).
CPropItem* AddTextRow(CPropGroupItem& group, unsigned label, unsigned description, std::string text,
                      int editorCode, int displayKind, int editKind);
// An empty text with the font editor, holding a copy of the font (font sample, editor button).
CPropItem* AddFontRow(CPropGroupItem& group, unsigned label, unsigned description,
                      const CFontInfo& font);
// A choice of the texts in a combo box, with the current text.
CPropItem* AddChoiceRow(CPropGroupItem& group, unsigned label, unsigned description,
                        const std::vector<std::string>& choices, std::string current);

// The text of a string id.
std::string LoadText(unsigned id);

// The alignment choices in the order rows offer them: left (TextAlign 0), centred (6), right
// (2).
std::vector<std::string> AlignmentChoices();
// The choice text of a TextAlign; empty, so that no choice is current, for any other value.
std::string AlignmentText(int align);
// 0 for the left text, 2 for the right one, 6 for anything else.
int AlignmentFromText(const std::string& text);

}  // namespace skinrows
