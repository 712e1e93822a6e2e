#include "model/skin/ControlRows.h"

#include "model/figure/CFigure.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

namespace skinrows {

std::string LoadText(unsigned id) { return platform::resources::LoadString(id); }

std::unique_ptr<CPropGroupItem> MakeGroup(unsigned label, unsigned description,
                                          CPropGroupItem::Kind kind,
                                          CPropGroupItem::ChildValues childValues) {
    auto group = std::make_unique<CPropGroupItem>(label, kind, childValues);
    if (description != 0) group->SetDescription(description);
    return group;
}

CPropItem* AddRow(CPropGroupItem& group, unsigned label, unsigned description,
                  std::unique_ptr<CPropValue> value, int displayKind, int editKind,
                  CPropItem::ReadOnly readOnly) {
    auto row =
        std::make_unique<CPropTextItem>(label, std::move(value), displayKind, editKind, readOnly);
    row->SetDescription(description);
    return group.AddChild(std::move(row));
}

CPropItem* AddIntRow(CPropGroupItem& group, unsigned label, unsigned description, int value,
                     CPropItem::ReadOnly readOnly) {
    return AddRow(group, label, description, std::make_unique<CIntPropValue>(value),
                  CPropItem::kDisplayText, CPropItem::kEditBox, readOnly);
}

CPropItem* AddColorRow(CPropGroupItem& group, unsigned label, unsigned description,
                       platform::gfx::Color color, CPropItem::ReadOnly readOnly) {
    return AddRow(group, label, description, std::make_unique<CColorPropValue>(color),
                  CPropItem::kDisplaySwatch, CPropItem::kEditColorDialog, readOnly);
}

CPropItem* AddTextRow(CPropGroupItem& group, unsigned label, unsigned description,
                      std::string text) {
    return AddRow(group, label, description, std::make_unique<CStringPropValue>(std::move(text)),
                  CPropItem::kDisplayText, CPropItem::kEditBox);
}

CPropItem* AddTextRow(CPropGroupItem& group, unsigned label, unsigned description, std::string text,
                      int editorCode, int displayKind, int editKind) {
    return AddRow(group, label, description,
                  std::make_unique<CStringPropValue>(std::move(text), editorCode), displayKind,
                  editKind);
}

CPropItem* AddButtonRow(CPropGroupItem& group, unsigned label, unsigned description,
                        std::string text, int editorCode, int resetKind) {
    CPropItem* row = AddRow(group, label, description,
                            std::make_unique<CStringPropValue>(std::move(text), editorCode),
                            CPropItem::kDisplayTextOrFont, CPropItem::kEditButton);
    row->SetResetKind(resetKind);
    return row;
}

CPropItem* AddPictureRow(CPropGroupItem& group, unsigned label, unsigned description,
                         std::string path, int resetKind) {
    CPropItem* row =
        AddRow(group, label, description,
               std::make_unique<CStringPropValue>(std::move(path), CPropValue::kEditorPictureFile),
               CPropItem::kDisplayText, CPropItem::kEditButton);
    row->SetResetKind(resetKind);
    return row;
}

CPropItem* AddFontRow(CPropGroupItem& group, unsigned label, unsigned description,
                      const CFontInfo& font) {
    auto value = std::make_unique<CStringPropValue>(std::string(), CPropValue::kEditorFont);
    value->SetFont(font);
    return AddRow(group, label, description, std::move(value), CPropItem::kDisplayTextOrFont,
                  CPropItem::kEditButton);
}

CPropItem* AddChoiceRow(CPropGroupItem& group, unsigned label, unsigned description,
                        const std::vector<std::string>& choices, std::string current) {
    auto value = std::make_unique<CChoicePropValue>();
    for (const std::string& choice : choices) value->AddChoice(choice);
    value->SetCurrent(std::move(current));
    return AddRow(group, label, description, std::move(value), CPropItem::kDisplayText,
                  CPropItem::kEditComboBox);
}

PlacementLocks LocksOf(const CFigure& figure) {
    const CPropItem::ReadOnly readOnly =
        figure.IsLocked() ? CPropItem::ReadOnly::Yes : CPropItem::ReadOnly::No;
    return {readOnly, readOnly, readOnly};
}

namespace {

std::unique_ptr<CPropGroupItem> MakeSizeGroup(const CFigure& figure, unsigned sizeDescription,
                                              const PlacementLocks& locks, PlacementRows& rows) {
    using Group = CPropGroupItem;
    auto size = MakeGroup(res::kStrSizeGroup, sizeDescription, Group::Kind::SubGroup,
                          Group::ChildValues::Shown);
    rows.width = AddIntRow(*size, res::kStrWidthLabel, res::kStrWidthDescription, figure.GetWidth(),
                           locks.width);
    rows.height = AddIntRow(*size, res::kStrHeightLabel, res::kStrHeightDescription,
                            figure.GetHeight(), locks.height);
    return size;
}

std::unique_ptr<CPropGroupItem> MakePlacementHeader() {
    using Group = CPropGroupItem;
    return MakeGroup(res::kStrPlacementGroup, res::kStrPlacementDescription, Group::Kind::Header,
                     Group::ChildValues::Shown);
}

}  // namespace

std::unique_ptr<CPropGroupItem> MakePlacementGroup(const CFigure& figure,
                                                   unsigned positionDescription,
                                                   unsigned sizeDescription,
                                                   const PlacementLocks& locks,
                                                   PlacementRows& rows) {
    using Group = CPropGroupItem;
    auto placement = MakePlacementHeader();
    auto position = MakeGroup(res::kStrPositionGroup, positionDescription, Group::Kind::SubGroup,
                              Group::ChildValues::Shown);
    rows.x = AddIntRow(*position, res::kStrXLabel, res::kStrLeftDescription, figure.GetLeft(),
                       locks.position);
    rows.y = AddIntRow(*position, res::kStrYLabel, res::kStrTopDescription, figure.GetTop(),
                       locks.position);
    placement->AddChild(std::move(position));
    placement->AddChild(MakeSizeGroup(figure, sizeDescription, locks, rows));
    return placement;
}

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

int AlignmentFromText(const std::string& text) {
    if (text == LoadText(res::kStrAlignLeft)) return 0;
    if (text == LoadText(res::kStrAlignRight)) return 2;
    return 6;
}

}  // namespace skinrows
