#pragma once
// The property rows the skin controls and dialog figures build alike, in the fill protocol of
// model/CPropertyWndBase.h: groups with their description, value rows of each kind, the
// placement header every skin control opens with and the text-alignment choices. Labels,
// descriptions and choices are string ids of the current language library. Each Add... appends
// one row to the group and returns it, for the element to read back.

#include "model/property/CPropItem.h"
#include "model/property/CPropValue.h"

#include <memory>
#include <string>
#include <vector>

class CFigure;

namespace skinrows {

// A group row; a description id of 0 gives none.
std::unique_ptr<CPropGroupItem> MakeGroup(unsigned label, unsigned description,
                                          CPropGroupItem::Kind kind,
                                          CPropGroupItem::ChildValues childValues);

// A row of any value, shown and edited as the kinds say.
CPropItem* AddRow(CPropGroupItem& group, unsigned label, unsigned description,
                  std::unique_ptr<CPropValue> value, int displayKind, int editKind,
                  CPropItem::ReadOnly readOnly = CPropItem::ReadOnly::No);
// An integer in an edit box.
CPropItem* AddIntRow(CPropGroupItem& group, unsigned label, unsigned description, int value,
                     CPropItem::ReadOnly readOnly = CPropItem::ReadOnly::No);
// A colour swatch edited in the colour dialog.
CPropItem* AddColorRow(CPropGroupItem& group, unsigned label, unsigned description,
                       platform::gfx::Color color,
                       CPropItem::ReadOnly readOnly = CPropItem::ReadOnly::No);
// A plain text in an edit box.
CPropItem* AddTextRow(CPropGroupItem& group, unsigned label, unsigned description,
                      std::string text);
// A text with an editor code, shown and edited as the kinds say (an edit box: display 1, edit 1;
// a picture file: display 3, edit 4).
CPropItem* AddTextRow(CPropGroupItem& group, unsigned label, unsigned description, std::string text,
                      int editorCode, int displayKind, int editKind);
// A text whose editor the code names, opened by the row's button; the Delete key writes the
// reset kind's text.
CPropItem* AddButtonRow(CPropGroupItem& group, unsigned label, unsigned description,
                        std::string text, int editorCode, int resetKind);
// A picture path shown as it is, edited in the picture-file dialog opened by the row's button;
// the Delete key writes the reset kind's text.
CPropItem* AddPictureRow(CPropGroupItem& group, unsigned label, unsigned description,
                         std::string path, int resetKind);
// An empty text with the font editor, holding a copy of the font (font sample, editor button).
CPropItem* AddFontRow(CPropGroupItem& group, unsigned label, unsigned description,
                      const CFontInfo& font);
// A choice of the texts in a combo box, with the current text.
CPropItem* AddChoiceRow(CPropGroupItem& group, unsigned label, unsigned description,
                        const std::vector<std::string>& choices, std::string current);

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
