/*
 * Each builder here makes a row that owns its value, hands it to the target's tree and returns a
 * plain pointer to it. The builders for numbers, colours, texts, buttons, pictures, fonts and
 * choices pick a value type with a display and an edit kind, then all go through AddRow, which
 * sets the description and lets RowTarget place the row. Ownership passes to the group or the
 * top-level vector, so the returned pointer is good only while that tree keeps the row. MakeGroup
 * differs: it attaches nothing and leaves the group with its caller.
 */
#include "model/property/PropertyRows.h"

#include "core/CFontInfo.h"
#include "platform/resources/ResourceLibrary.h"

namespace proprows {

// Each constructor sets just one of the two pointers, so a null group means that the top-level
// vector is there.
CPropItem* RowTarget::Add(std::unique_ptr<CPropItem> row) {
    if (m_group) return m_group->AddChild(std::move(row));
    // The address is read before the move empties the unique_ptr. It stays good when the vector
    // grows, since growing moves the owning pointers and not the rows.
    CPropItem* added = row.get();
    m_topLevel->push_back(std::move(row));
    return added;
}

std::string LoadText(unsigned id) { return platform::resources::LoadString(id); }

std::unique_ptr<CPropGroupItem> MakeGroup(unsigned label, unsigned description,
                                          CPropGroupItem::Kind kind,
                                          CPropGroupItem::ChildValues childValues) {
    auto group = std::make_unique<CPropGroupItem>(label, kind, childValues);
    if (description != 0) group->SetDescription(description);
    return group;
}

// The target comes by value, which copies only its two pointers, so the row still lands in the
// caller's tree.
CPropItem* AddRow(RowTarget into, unsigned label, unsigned description,
                  std::unique_ptr<CPropValue> value, int displayKind, int editKind,
                  CPropItem::ReadOnly readOnly) {
    auto row =
        std::make_unique<CPropTextItem>(label, std::move(value), displayKind, editKind, readOnly);
    if (description != 0) row->SetDescription(description);
    return into.Add(std::move(row));
}

CPropItem* AddIntRow(RowTarget into, unsigned label, unsigned description, int value,
                     CPropItem::ReadOnly readOnly) {
    return AddRow(into, label, description, std::make_unique<CIntPropValue>(value),
                  CPropItem::kDisplayText, CPropItem::kEditBox, readOnly);
}

CPropItem* AddColorRow(RowTarget into, unsigned label, unsigned description,
                       platform::gfx::Color color, CPropItem::ReadOnly readOnly) {
    return AddRow(into, label, description, std::make_unique<CColorPropValue>(color),
                  CPropItem::kDisplaySwatch, CPropItem::kEditColorDialog, readOnly);
}

CPropItem* AddTextRow(RowTarget into, unsigned label, unsigned description, std::string text) {
    return AddRow(into, label, description, std::make_unique<CStringPropValue>(std::move(text)),
                  CPropItem::kDisplayText, CPropItem::kEditBox);
}

CPropItem* AddTextRow(RowTarget into, unsigned label, unsigned description, std::string text,
                      int editorCode, int displayKind, int editKind) {
    return AddRow(into, label, description,
                  std::make_unique<CStringPropValue>(std::move(text), editorCode), displayKind,
                  editKind);
}

CPropItem* AddButtonRow(RowTarget into, unsigned label, unsigned description, std::string text,
                        int editorCode, int resetKind) {
    CPropItem* row = AddRow(into, label, description,
                            std::make_unique<CStringPropValue>(std::move(text), editorCode),
                            CPropItem::kDisplayTextOrFont, CPropItem::kEditButton);
    // The row already stands in its tree here; the pointer AddRow gave back is the only way left
    // to reach it.
    row->SetResetKind(resetKind);
    return row;
}

CPropItem* AddPictureRow(RowTarget into, unsigned label, unsigned description, std::string path,
                         int resetKind) {
    CPropItem* row =
        AddRow(into, label, description,
               std::make_unique<CStringPropValue>(std::move(path), CPropValue::kEditorPictureFile),
               CPropItem::kDisplayText, CPropItem::kEditButton);
    row->SetResetKind(resetKind);
    return row;
}

CPropItem* AddFontRow(RowTarget into, unsigned label, unsigned description, const CFontInfo& font) {
    // The font has to go in before the value is moved into the row, because the local pointer is
    // null afterwards.
    auto value = std::make_unique<CStringPropValue>(std::string(), CPropValue::kEditorFont);
    value->SetFont(font);
    return AddRow(into, label, description, std::move(value), CPropItem::kDisplayTextOrFont,
                  CPropItem::kEditButton);
}

CPropItem* AddChoiceRow(RowTarget into, unsigned label, unsigned description,
                        const std::vector<std::string>& choices, std::string current) {
    auto value = std::make_unique<CChoicePropValue>();
    // The combo box lists the choices in the order of the vector. The current text is passed on as
    // it is, without a check here that it is among them.
    for (const std::string& choice : choices) value->AddChoice(choice);
    value->SetCurrent(std::move(current));
    return AddRow(into, label, description, std::move(value), CPropItem::kDisplayText,
                  CPropItem::kEditComboBox);
}

}  // namespace proprows
