/*
 * Builds the rows that skin controls share and converts between TextAlign numbers and the texts
 * shown for them. Each Add function creates a value, wraps it in a text item with the display and
 * edit kind that suit it, sets the description and moves the item into the group, returning a
 * pointer for reading the row later. MakePlacementGroup fills four such pointers from a figure,
 * and ApplyPlacement carries their integers back into it.
 */
#include "model/skin/TextControlRows.h"

#include "model/figure/CFigure.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

namespace skinrows {

std::string LoadText(unsigned id) { return platform::resources::LoadString(id); }

std::unique_ptr<CPropGroupItem> MakeGroup(unsigned label, unsigned description,
                                          CPropGroupItem::Kind kind,
                                          CPropGroupItem::ChildValues childValues) {
    auto group = std::make_unique<CPropGroupItem>(label, kind, childValues);
    // Set while the group is still held here, so callers receive it described and only have to add
    // children.
    group->SetDescription(description);
    return group;
}

CPropItem* AddIntRow(CPropGroupItem& group, unsigned label, unsigned description, int value,
                     CPropItem::ReadOnly readOnly) {
    auto row =
        std::make_unique<CPropTextItem>(label, std::make_unique<CIntPropValue>(value),
                                        CPropItem::kDisplayText, CPropItem::kEditBox, readOnly);
    row->SetDescription(description);
    return group.AddChild(std::move(row));
}

CPropItem* AddColorRow(CPropGroupItem& group, unsigned label, unsigned description,
                       platform::gfx::Color color) {
    // The value holds the colour itself; the swatch and the dialog are only the ways the row
    // displays and edits it.
    auto row =
        std::make_unique<CPropTextItem>(label, std::make_unique<CColorPropValue>(color),
                                        CPropItem::kDisplaySwatch, CPropItem::kEditColorDialog);
    row->SetDescription(description);
    return group.AddChild(std::move(row));
}

CPropItem* AddTextRow(CPropGroupItem& group, unsigned label, unsigned description, std::string text,
                      int editorCode, int displayKind, int editKind) {
    // The editor code belongs to the value, while the display and edit kinds belong to the row, so
    // a caller has to pass a combination that fits together.
    auto row = std::make_unique<CPropTextItem>(
        label, std::make_unique<CStringPropValue>(std::move(text), editorCode), displayKind,
        editKind);
    row->SetDescription(description);
    return group.AddChild(std::move(row));
}

CPropItem* AddFontRow(CPropGroupItem& group, unsigned label, unsigned description,
                      const CFontInfo& font) {
    auto value = std::make_unique<CStringPropValue>(std::string(), CPropValue::kEditorFont);
    // The font travels inside the value, not in its text, and must be set before the value is
    // moved into the row.
    value->SetFont(font);
    auto row = std::make_unique<CPropTextItem>(
        label, std::move(value), CPropItem::kDisplayTextOrFont, CPropItem::kEditButton);
    row->SetDescription(description);
    return group.AddChild(std::move(row));
}

CPropItem* AddChoiceRow(CPropGroupItem& group, unsigned label, unsigned description,
                        const std::vector<std::string>& choices, std::string current) {
    auto value = std::make_unique<CChoicePropValue>();
    for (const std::string& choice : choices) value->AddChoice(choice);
    // The current text is passed separately from the list and is not compared with the choices
    // here, so a text outside them adds no choice.
    value->SetCurrent(std::move(current));
    auto row = std::make_unique<CPropTextItem>(label, std::move(value), CPropItem::kDisplayText,
                                               CPropItem::kEditComboBox);
    row->SetDescription(description);
    return group.AddChild(std::move(row));
}

std::unique_ptr<CPropGroupItem> MakePlacementGroup(const CFigure& figure,
                                                   unsigned positionDescription,
                                                   unsigned sizeDescription, PlacementRows& rows) {
    using Group = CPropGroupItem;
    // Taken once when the rows are built: locking or unlocking the figure later does not change
    // rows that already exist.
    const CPropItem::ReadOnly readOnly =
        figure.IsLocked() ? CPropItem::ReadOnly::Yes : CPropItem::ReadOnly::No;
    auto placement = MakeGroup(res::kStrPlacementGroup, res::kStrPlacementDescription,
                               Group::Kind::Header, Group::ChildValues::Shown);
    auto position = MakeGroup(res::kStrPositionGroup, positionDescription, Group::Kind::SubGroup,
                              Group::ChildValues::Shown);
    // X is the left edge of the figure and Y its top edge, the same pairing that ApplyPlacement
    // relies on when it writes them back.
    rows.x =
        AddIntRow(*position, res::kStrXLabel, res::kStrLeftDescription, figure.GetLeft(), readOnly);
    rows.y =
        AddIntRow(*position, res::kStrYLabel, res::kStrTopDescription, figure.GetTop(), readOnly);
    placement->AddChild(std::move(position));
    auto size = MakeGroup(res::kStrSizeGroup, sizeDescription, Group::Kind::SubGroup,
                          Group::ChildValues::Shown);
    rows.width = AddIntRow(*size, res::kStrWidthLabel, res::kStrWidthDescription, figure.GetWidth(),
                           readOnly);
    rows.height = AddIntRow(*size, res::kStrHeightLabel, res::kStrHeightDescription,
                            figure.GetHeight(), readOnly);
    placement->AddChild(std::move(size));
    return placement;
}

// All four pointers must be set, as none is checked. Every value is written, whether or not its
// row was edited.
void ApplyPlacement(CFigure& figure, const PlacementRows& rows) {
    figure.SetLeft(rows.x->GetInt());
    figure.SetTop(rows.y->GetInt());
    figure.SetWidth(rows.width->GetInt());
    figure.SetHeight(rows.height->GetInt());
}

std::vector<std::string> AlignmentChoices() {
    return {LoadText(res::kStrAlignLeft), LoadText(res::kStrAlignCenter),
            LoadText(res::kStrAlignRight)};
}

std::string AlignmentText(int align) {
    // The numbers are not in the order of the choices: the second choice is 6 and the third is 2,
    // so a choice index cannot stand in for a TextAlign.
    switch (align) {
        case 0:
            return LoadText(res::kStrAlignLeft);
        case 6:
            return LoadText(res::kStrAlignCenter);
        case 2:
            return LoadText(res::kStrAlignRight);
        default:
            return {};
    }
}

// Compares with texts loaded now, so the row's text must come from the same language library. The
// centred text needs no test of its own, because it ends at 6 with everything else that is neither
// left nor right.
int AlignmentFromText(const std::string& text) {
    if (text == LoadText(res::kStrAlignLeft)) return 0;
    if (text == LoadText(res::kStrAlignRight)) return 2;
    return 6;
}

}  // namespace skinrows
