#pragma once
// The property rows every figure builds alike, in the fill protocol of model/CPropertyWndBase.h:
// groups with their description and value rows of each kind. Labels, descriptions and choices
// are string ids of the current language library; a description id of 0 gives none. Each
// Add... appends one row where the target says and returns it, for the figure to read back.

#include "model/property/CPropItem.h"
#include "model/property/CPropValue.h"

#include <memory>
#include <string>
#include <vector>

class CFontInfo;

namespace proprows {

// Where a new row goes: into a group, or onto the top level of the tree a figure fills (a
// figure whose rows stand in no group).
class RowTarget {
public:
    RowTarget(CPropGroupItem& group) : m_group(&group) {}
    explicit RowTarget(std::vector<std::unique_ptr<CPropItem>>& topLevel) : m_topLevel(&topLevel) {}

    // Takes the row and returns it.
    CPropItem* Add(std::unique_ptr<CPropItem> row);

private:
    CPropGroupItem* m_group = nullptr;
    std::vector<std::unique_ptr<CPropItem>>* m_topLevel = nullptr;
};

// A group row.
std::unique_ptr<CPropGroupItem> MakeGroup(unsigned label, unsigned description,
                                          CPropGroupItem::Kind kind,
                                          CPropGroupItem::ChildValues childValues);

// A row of any value, shown and edited as the kinds say.
CPropItem* AddRow(RowTarget into, unsigned label, unsigned description,
                  std::unique_ptr<CPropValue> value, int displayKind, int editKind,
                  CPropItem::ReadOnly readOnly = CPropItem::ReadOnly::No);
// An integer in an edit box.
CPropItem* AddIntRow(RowTarget into, unsigned label, unsigned description, int value,
                     CPropItem::ReadOnly readOnly = CPropItem::ReadOnly::No);
// A colour swatch edited in the colour dialog.
CPropItem* AddColorRow(RowTarget into, unsigned label, unsigned description,
                       platform::gfx::Color color,
                       CPropItem::ReadOnly readOnly = CPropItem::ReadOnly::No);
// A plain text in an edit box.
CPropItem* AddTextRow(RowTarget into, unsigned label, unsigned description, std::string text);
// A text with an editor code, shown and edited as the kinds say (an edit box: display 1, edit 1;
// a picture file: display 3, edit 4).
CPropItem* AddTextRow(RowTarget into, unsigned label, unsigned description, std::string text,
                      int editorCode, int displayKind, int editKind);
// A text whose editor the code names, opened by the row's button; the Delete key writes the
// reset kind's text.
CPropItem* AddButtonRow(RowTarget into, unsigned label, unsigned description, std::string text,
                        int editorCode, int resetKind);
// A picture path shown as it is, edited in the picture-file dialog opened by the row's button;
// the Delete key writes the reset kind's text.
CPropItem* AddPictureRow(RowTarget into, unsigned label, unsigned description, std::string path,
                         int resetKind);
// An empty text with the font editor, holding a copy of the font (font sample, editor button).
CPropItem* AddFontRow(RowTarget into, unsigned label, unsigned description, const CFontInfo& font);
// A choice of the texts in a combo box, with the current text.
CPropItem* AddChoiceRow(RowTarget into, unsigned label, unsigned description,
                        const std::vector<std::string>& choices, std::string current);

// The text of a string id.
std::string LoadText(unsigned id);

}  // namespace proprows
