#pragma once
// One table per skin control of the values it stores beside its placement. A row of the table
// names a field's accessors on the control and on the control's record, how its row is shown
// (the row kind is the alternative: a colour swatch, a font, a picture path, a text, a choice
// or an action), the row's label and description ids, the value a new control starts with and
// the field's place in the record. The control's constructor, CloneAt, FillProperties,
// ApplyProperties and ExportSkinElement and the skin reader (projectio/SkinReaderKinds.cpp) all
// walk the one table, so a field is added in one place.
//
// The table is in row order, the order the properties window shows the fields; the record
// order can differ (a stored skin keeps the order it always had), so each field carries its
// position among the record's members after Position and Size. A field's rows go into the
// General header unless the field names another group: a sub-group of General (placed where
// its first field stands) or a header of its own after General.
//
// Accessors are written On<&Control::Get, &Control::Set>{} and Stored<&Record::Get,
// &Record::Add>{}; a member of a nested record is given by its own pair of functions.

#include "core/CFontInfo.h"
#include "core/FileHelpers.h"
#include "model/CElementServices.h"
#include "model/CPropertyWndBase.h"
#include "model/figure/ElementExport.h"
#include "model/property/CPropItem.h"
#include "model/property/CPropValue.h"
#include "model/property/DisplayText.h"
#include "model/skin/ControlRows.h"
#include "resources/ResourceIds.h"

#include "document/skin/CActionType.h"
#include "document/skin/CColorType.h"
#include "document/skin/CFontType.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace skinfields {

// A value of the control: read and set through the control's own getter and setter.
template <class Control, class Value>
struct Access {
    Value (*get)(const Control&);
    void (*set)(Control&, Value);
};

// Access from a getter and a setter of the control, whatever they take and give.
template <auto Get, auto Set>
struct On {
    template <class Control, class Value>
    operator Access<Control, Value>() const {
        return {[](const Control& control) { return Value((control.*Get)()); },
                [](Control& control, Value value) { (control.*Set)(std::move(value)); }};
    }
};

// A member of the record: read from a stored record, appended to one being written.
template <class Record, class Value>
struct Member {
    Value (*read)(const Record&);
    void (*write)(Record&, Value);
};

// Member from the record's GetX and AddX.
template <auto Get, auto Add>
struct Stored {
    template <class Record, class Value>
    operator Member<Record, Value>() const {
        return {[](const Record& record) { return Value((record.*Get)()); },
                [](Record& record, Value value) { (record.*Add)(value); }};
    }
};

// A group of rows other than General.
struct RowGroup {
    unsigned label;
    unsigned description;
    // A sub-group of General hides its children's values; a header shows them.
    bool subGroup;
};

// A colour: a swatch row edited in the colour dialog, a CColorType member of the record.
template <class Control, class Record>
struct ColorField {
    Access<Control, platform::gfx::Color> value;
    Member<Record, CColorType> stored;
    unsigned label;
    unsigned description;
    platform::gfx::Color (*initial)();
    int recordPosition;
    const RowGroup* group = nullptr;
};

// A font: a row with the font's sample and the font editor's button, a CFontType member.
template <class Control, class Record>
struct FontField {
    Access<Control, CFontInfo> value;
    Member<Record, CFontType> stored;
    unsigned label;
    unsigned description;
    CFontInfo (*initial)();
    int recordPosition;
    const RowGroup* group = nullptr;
};

// A picture file of the skin: its path as it is, edited in the picture-file dialog, with
// Delete giving the default-image text; stored as it stands and read as a file of the skin.
template <class Control, class Record>
struct PictureField {
    Access<Control, std::string> value;
    Member<Record, std::string> stored;
    unsigned label;
    unsigned description;
    int recordPosition;
    const RowGroup* group = nullptr;
};

// A text in an edit box, with the editor code the row carries; stored and read as it stands.
template <class Control, class Record>
struct TextField {
    Access<Control, std::string> value;
    Member<Record, std::string> stored;
    unsigned label;
    unsigned description;
    int editorCode;
    int recordPosition;
    const RowGroup* group = nullptr;
};

// A number shown as one of a few texts in a combo box; stored as the number.
template <class Control, class Record>
struct ChoiceField {
    Access<Control, int> value;
    Member<Record, int> stored;
    unsigned label;
    unsigned description;
    std::vector<std::string> (*choices)();
    std::string (*text)(int);
    int (*fromText)(const std::string&);
    int initial;
    int recordPosition;
    const RowGroup* group = nullptr;
};

// What a click does (a scene by its image path, or a web address in a target frame): one row
// opening the action editor, Delete giving the default text; an Action member whose image path
// is stored relative to the document and read back as a scene of the project.
template <class Control, class Record>
struct ActionField {
    Access<Control, int> kind;
    Access<Control, std::string> imagePath;
    Access<Control, std::string> href;
    Access<Control, int> targetKind;
    Member<Record, CActionType> stored;
    unsigned label;
    unsigned description;
    int recordPosition;
    const RowGroup* group = nullptr;
};

template <class Control, class Record>
using Field = std::variant<ColorField<Control, Record>, FontField<Control, Record>,
                           PictureField<Control, Record>, TextField<Control, Record>,
                           ChoiceField<Control, Record>, ActionField<Control, Record>>;

template <class Control, class Record>
using FieldTable = std::vector<Field<Control, Record>>;

// The element services' font and text colour, which new text controls start with.
inline CFontInfo DefaultFont() { return CurrentElementServices().GetDefaultFont(); }
inline platform::gfx::Color DefaultFontColor() {
    return CurrentElementServices().GetDefaultFontColor();
}

// The fields of the tables given, one after the other.
template <class Control, class Record>
FieldTable<Control, Record> Join(std::initializer_list<FieldTable<Control, Record>> parts) {
    FieldTable<Control, Record> table;
    for (const auto& part : parts) table.insert(table.end(), part.begin(), part.end());
    return table;
}

// The labels of the text fields a list box and a combo box share.
struct ListTextIds {
    unsigned fontLabel, fontDescription;
    unsigned textColorLabel, textColorDescription;
    unsigned mouseOverLabel, mouseOverDescription;
    unsigned mouseDownLabel, mouseDownDescription;
};

// The list box's and the combo box's font and text colours in the normal, mouse-over and
// mouse-down states: rows in that order, the record's first four members. A new control takes
// the element services' font and text colour.
template <class Control, class Record>
FieldTable<Control, Record> ListTextFields(const ListTextIds& ids) {
    using Color = ColorField<Control, Record>;
    using Font = FontField<Control, Record>;
    using C = Control;
    using R = Record;
    return {
        Font{On<&C::GetFont, &C::SetFont>{}, Stored<&R::GetTextFont, &R::AddTextFont>{},
             ids.fontLabel, ids.fontDescription, &DefaultFont, 0},
        Color{On<&C::GetTextColor, &C::SetTextColor>{},
              Stored<&R::GetTextColor, &R::AddTextColor>{}, ids.textColorLabel,
              ids.textColorDescription, &DefaultFontColor, 1},
        Color{On<&C::GetTextMOColor, &C::SetTextMOColor>{},
              Stored<&R::GetTextMOColor, &R::AddTextMOColor>{}, ids.mouseOverLabel,
              ids.mouseOverDescription, [] { return platform::gfx::Color{0x0000FF}; }, 2},
        Color{On<&C::GetTextMDColor, &C::SetTextMDColor>{},
              Stored<&R::GetTextMDColor, &R::AddTextMDColor>{}, ids.mouseDownLabel,
              ids.mouseDownDescription, [] { return platform::gfx::Color{0x800080}; }, 3},
    };
}

// The border of a list box and a combo box: black.
template <class Control, class Record>
ColorField<Control, Record> BorderField(unsigned label, unsigned description, int position) {
    return {On<&Control::GetBorderColor, &Control::SetBorderColor>{},
            Stored<&Record::GetBorderColor, &Record::AddBorderColor>{},
            label,
            description,
            [] { return platform::gfx::Color{0x000000}; },
            position};
}

// Gives a new control each field's initial value; a picture and an action start empty.
template <class Control, class Record>
void SetInitialValues(Control& control, const FieldTable<Control, Record>& table) {
    for (const auto& field : table) {
        std::visit(
            [&](const auto& f) {
                using F = std::decay_t<decltype(f)>;
                if constexpr (std::is_same_v<F, ActionField<Control, Record>>) {
                    f.kind.set(control, 0);
                    f.imagePath.set(control, {});
                    f.href.set(control, {});
                    f.targetKind.set(control, 0);
                } else if constexpr (std::is_same_v<F, PictureField<Control, Record>> ||
                                     std::is_same_v<F, TextField<Control, Record>>) {
                    f.value.set(control, {});
                } else if constexpr (std::is_same_v<F, ChoiceField<Control, Record>>) {
                    f.value.set(control, f.initial);
                } else {
                    f.value.set(control, f.initial());
                }
            },
            field);
    }
}

// Gives the copy every field's value of the control.
template <class Control, class Record>
void CopyValues(const Control& control, Control& copy, const FieldTable<Control, Record>& table) {
    for (const auto& field : table) {
        std::visit(
            [&](const auto& f) {
                using F = std::decay_t<decltype(f)>;
                if constexpr (std::is_same_v<F, ActionField<Control, Record>>) {
                    f.kind.set(copy, f.kind.get(control));
                    f.imagePath.set(copy, f.imagePath.get(control));
                    f.href.set(copy, f.href.get(control));
                    f.targetKind.set(copy, f.targetKind.get(control));
                } else {
                    f.value.set(copy, f.value.get(control));
                }
            },
            field);
    }
}

// One row for the field in the group.
template <class Control, class Record>
CPropItem* AddRow(CPropGroupItem& group, const Control& control,
                  const Field<Control, Record>& field) {
    return std::visit(
        [&](const auto& f) -> CPropItem* {
            using F = std::decay_t<decltype(f)>;
            if constexpr (std::is_same_v<F, ColorField<Control, Record>>) {
                return skinrows::AddColorRow(group, f.label, f.description, f.value.get(control));
            } else if constexpr (std::is_same_v<F, FontField<Control, Record>>) {
                return skinrows::AddFontRow(group, f.label, f.description, f.value.get(control));
            } else if constexpr (std::is_same_v<F, PictureField<Control, Record>>) {
                return skinrows::AddPictureRow(group, f.label, f.description, f.value.get(control),
                                               CPropItem::kResetDefaultImage);
            } else if constexpr (std::is_same_v<F, TextField<Control, Record>>) {
                return skinrows::AddTextRow(group, f.label, f.description, f.value.get(control),
                                            f.editorCode, CPropItem::kDisplayText,
                                            CPropItem::kEditBox);
            } else if constexpr (std::is_same_v<F, ChoiceField<Control, Record>>) {
                return skinrows::AddChoiceRow(group, f.label, f.description, f.choices(),
                                              f.text(f.value.get(control)));
            } else {
                const int kind = f.kind.get(control);
                const std::string path = f.imagePath.get(control);
                const std::string href = f.href.get(control);
                const SceneNameLookup sceneName = [](const std::string& imagePath) {
                    return CurrentElementServices().GetSceneName(imagePath);
                };
                CPropItem* row = skinrows::AddTextRow(
                    group, f.label, f.description, ActionTargetText(path, kind, href, sceneName),
                    CPropValue::kEditorAction, CPropItem::kDisplayTextOrFont,
                    CPropItem::kEditButton);
                row->SetResetKind(CPropItem::kResetDefaultText);
                CPropValue& action = *row->GetValue();
                action.SetActionKind(kind);
                action.SetString(path);
                action.SetHref(href);
                action.SetTargetKind(f.targetKind.get(control));
                return row;
            }
        },
        field);
}

// Adds the General header with each field's row in table order, and the other groups the
// fields name, to the window; rows gets the rows in table order.
template <class Control, class Record>
void AddRows(CPropertyWndBase& wnd, const Control& control,
             const FieldTable<Control, Record>& table, std::vector<CPropItem*>& rows) {
    using Group = CPropGroupItem;
    const auto groupOf = [](const auto& field) {
        return std::visit([](const auto& f) { return f.group; }, field);
    };
    const auto makeGroup = [](const RowGroup& group) {
        return skinrows::MakeGroup(
            group.label, group.description,
            group.subGroup ? Group::Kind::SubGroup : Group::Kind::Header,
            group.subGroup ? Group::ChildValues::Hidden : Group::ChildValues::Shown);
    };
    rows.clear();
    auto general = skinrows::MakeGroup(res::kStrGeneralGroup, res::kStrGeneralDescription,
                                       Group::Kind::Header, Group::ChildValues::Shown);
    std::vector<std::unique_ptr<Group>> headers;
    std::unique_ptr<Group> sub;
    const RowGroup* open = nullptr;
    const auto close = [&] {
        if (sub) general->AddChild(std::move(sub));
        sub.reset();
        open = nullptr;
    };
    for (const auto& field : table) {
        const RowGroup* group = groupOf(field);
        if (group != open) close();
        Group* into = general.get();
        if (group && group->subGroup) {
            if (!sub) sub = makeGroup(*group);
            open = group;
            into = sub.get();
        } else if (group) {
            if (headers.empty() || open != group) headers.push_back(makeGroup(*group));
            open = group;
            into = headers.back().get();
        }
        rows.push_back(AddRow<Control, Record>(*into, control, field));
    }
    close();
    wnd.AddItem(std::move(general));
    for (auto& header : headers) wnd.AddItem(std::move(header));
}

// Sets each field from the row AddRows made for it.
template <class Control, class Record>
void ApplyRows(Control& control, const FieldTable<Control, Record>& table,
               const std::vector<CPropItem*>& rows) {
    for (std::size_t i = 0; i < table.size() && i < rows.size(); ++i) {
        const CPropItem& row = *rows[i];
        std::visit(
            [&](const auto& f) {
                using F = std::decay_t<decltype(f)>;
                if constexpr (std::is_same_v<F, ColorField<Control, Record>>) {
                    f.value.set(control, row.GetColor());
                } else if constexpr (std::is_same_v<F, FontField<Control, Record>>) {
                    f.value.set(control, row.GetValue()->GetFont());
                } else if constexpr (std::is_same_v<F, PictureField<Control, Record>> ||
                                     std::is_same_v<F, TextField<Control, Record>>) {
                    f.value.set(control, row.GetText());
                } else if constexpr (std::is_same_v<F, ChoiceField<Control, Record>>) {
                    f.value.set(control, f.fromText(row.GetText()));
                } else {
                    const CPropValue& action = *row.GetValue();
                    f.kind.set(control, action.GetActionKind());
                    f.imagePath.set(control, action.GetString());
                    f.href.set(control, action.GetHref());
                    f.targetKind.set(control, action.GetTargetKind());
                }
            },
            table[i]);
    }
}

// Appends each field to the record, in record order; an action's image path is written
// relative to the document's folder.
template <class Control, class Record>
void WriteRecord(const Control& control, Record& record, const FieldTable<Control, Record>& table,
                 const std::string& documentPath) {
    for (int position = 0; position < static_cast<int>(table.size()); ++position) {
        for (const auto& field : table) {
            std::visit(
                [&](const auto& f) {
                    using F = std::decay_t<decltype(f)>;
                    if (f.recordPosition != position) return;
                    if constexpr (std::is_same_v<F, ColorField<Control, Record>>) {
                        f.stored.write(record, MakeColorType(f.value.get(control)));
                    } else if constexpr (std::is_same_v<F, FontField<Control, Record>>) {
                        f.stored.write(record, f.value.get(control).Save());
                    } else if constexpr (std::is_same_v<F, ActionField<Control, Record>>) {
                        CActionType action;
                        action.AddActionImagePath(
                            ToRelativePath(documentPath, f.imagePath.get(control)));
                        action.AddTargetKind(f.targetKind.get(control));
                        action.AddHref(f.href.get(control));
                        action.AddKind(f.kind.get(control));
                        f.stored.write(record, action);
                    } else {
                        f.stored.write(record, f.value.get(control));
                    }
                },
                field);
        }
    }
}

}  // namespace skinfields
