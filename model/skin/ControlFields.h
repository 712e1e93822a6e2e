#pragma once
// One table per skin control of the values it stores beside its placement. A row of the table
// is one field: its accessors on the control and on the control's record, how its row is shown
// (the field kind is the alternative: a colour swatch, a font, a picture path, a text, a choice,
// a switch, a number, an action, a scene link, a read-only value or the loading screen), the
// row's label and description ids, the value a new control starts with and the field's place in
// the record. The control's constructor, CloneAt, FillProperties, ApplyProperties and
// ExportSkinElement (model/skin/TabledControl.h) and the skin reader all walk the one table, so
// a field is added in one place.
//
// The table is in row order, the order the properties window shows the fields; the record
// order can differ (a stored skin keeps the order it always had), so each field carries its
// position among the record's members after Position and Size. A field's row goes into the
// General header unless the field names another group: a sub-group of General (placed where
// its first field stands) or a header of its own after General. A field with a shown test
// has a row only while the test holds for the control; the others always have one.
//
// Tables are written with designated initializers, so each member says its name. Accessors are
// On<&Control::Get, &Control::Set>{} (Shows<&Control::Get>{} for a value only shown) and
// Stored<&Record::Get, &Record::Add>{}, or Optional<..., &Record::Has>{} for a member older
// files lack; a member of a nested record is given by its own pair of functions.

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

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace skinfields {

using platform::gfx::Color;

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

// A value the control only shows: read through its getter.
template <class Control, class Value>
using Getter = Value (*)(const Control&);

template <auto Get>
struct Shows {
    template <class Control, class Value>
    operator Getter<Control, Value>() const {
        return [](const Control& control) { return Value((control.*Get)()); };
    }
};

// A member of the record: read from a stored record, appended to one being written. A member
// with a presence test may be missing from a stored record; the reader then leaves the value
// the control has.
template <class Record, class Value>
struct Member {
    Value (*read)(const Record&);
    void (*write)(Record&, Value);
    bool (*present)(const Record&) = nullptr;

    bool IsIn(const Record& record) const { return !present || present(record); }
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

// Member from the record's GetX, AddX and HasX.
template <auto Get, auto Add, auto Has>
struct Optional {
    template <class Record, class Value>
    operator Member<Record, Value>() const {
        return {[](const Record& record) { return Value((record.*Get)()); },
                [](Record& record, Value value) { (record.*Add)(value); },
                [](const Record& record) { return (record.*Has)(); }};
    }
};

// A group of rows. A sub-group of General hides its children's values; a header shows them.
enum class GroupKind { SubGroup, Header };

struct RowGroup {
    unsigned label;
    unsigned description;
    GroupKind kind;
};

// The header every control's own rows open with, after the placement.
inline constexpr RowGroup kGeneral{.label = res::kStrGeneralGroup,
                                   .description = res::kStrGeneralDescription,
                                   .kind = GroupKind::Header};

// How a text or picture row shows an empty value: as it stands, or as the default text (which
// the Delete key writes and which is read back as empty).
enum class EmptyShown { AsItIs, AsDefaultText };

// The element services' font and text colour, which new text controls start with.
inline CFontInfo DefaultFont() { return CurrentElementServices().GetDefaultFont(); }
inline Color DefaultFontColor() { return CurrentElementServices().GetDefaultFontColor(); }

// A stored font descriptor as the control holds it (underline off).
inline CFontInfo ReadFont(const CFontType& record) {
    CFontInfo font;
    font.SetBold(record.GetBold());
    font.SetItalic(record.GetItalic());
    font.SetSize(record.GetSize());
    font.SetName(record.GetName());
    return font;
}

inline std::string ShownText(EmptyShown empty, const std::string& text) {
    return empty == EmptyShown::AsDefaultText ? ToDisplayText(text) : text;
}
inline std::string StoredText(EmptyShown empty, const std::string& text) {
    return empty == EmptyShown::AsDefaultText ? FromDisplayText(text) : text;
}

// Each field kind below has the same operations, which the walks at the end of this header
// call: Initialize (a new control's value), Copy (to a pasted or taken-over control), AddRow,
// Apply (from its row), Write (into the record) and Read (from a stored record, with the
// reader's path conversions: SkinFile for a file of the skin, Link for a scene of the project).

// A colour: a swatch row edited in the colour dialog, a CColorType member.
template <class Control, class Record>
struct ColorField {
    Access<Control, Color> value;
    Member<Record, CColorType> stored;
    unsigned label;
    unsigned description;
    Color (*initial)();
    int recordPosition;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;

    void Initialize(Control& control) const { value.set(control, initial()); }
    void Copy(const Control& from, Control& to) const { value.set(to, value.get(from)); }
    CPropItem* AddRow(CPropGroupItem& into, const Control& control) const {
        return skinrows::AddColorRow(into, label, description, value.get(control));
    }
    void Apply(Control& control, const CPropItem& row) const { value.set(control, row.GetColor()); }
    void Write(const Control& control, Record& record, const std::string&) const {
        stored.write(record, MakeColorType(value.get(control)));
    }
    template <class Files>
    void Read(Control& control, const Record& record, Files&) const {
        value.set(control, ReadColorType(stored.read(record)));
    }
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
    bool (*shown)(const Control&) = nullptr;

    void Initialize(Control& control) const { value.set(control, initial()); }
    void Copy(const Control& from, Control& to) const { value.set(to, value.get(from)); }
    CPropItem* AddRow(CPropGroupItem& into, const Control& control) const {
        return skinrows::AddFontRow(into, label, description, value.get(control));
    }
    void Apply(Control& control, const CPropItem& row) const {
        value.set(control, row.GetValue()->GetFont());
    }
    void Write(const Control& control, Record& record, const std::string&) const {
        stored.write(record, value.get(control).Save());
    }
    template <class Files>
    void Read(Control& control, const Record& record, Files&) const {
        value.set(control, ReadFont(stored.read(record)));
    }
};

// A picture file of the skin: edited in the picture-file dialog opened by the row's button,
// the Delete key giving the default-image text, or the default text where an empty path shows
// as that. Stored as it stands and read as a file of the skin; a new control has none.
template <class Control, class Record>
struct PictureField {
    Access<Control, std::string> value;
    Member<Record, std::string> stored;
    unsigned label;
    unsigned description;
    EmptyShown empty;
    int display;
    int recordPosition;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;

    void Initialize(Control& control) const { value.set(control, {}); }
    void Copy(const Control& from, Control& to) const { value.set(to, value.get(from)); }
    CPropItem* AddRow(CPropGroupItem& into, const Control& control) const {
        CPropItem* row = skinrows::AddRow(
            into, label, description,
            std::make_unique<CStringPropValue>(ShownText(empty, value.get(control)),
                                               CPropValue::kEditorPictureFile),
            display, CPropItem::kEditButton);
        row->SetResetKind(empty == EmptyShown::AsDefaultText ? CPropItem::kResetDefaultText
                                                             : CPropItem::kResetDefaultImage);
        return row;
    }
    void Apply(Control& control, const CPropItem& row) const {
        value.set(control, StoredText(empty, row.GetText()));
    }
    void Write(const Control& control, Record& record, const std::string&) const {
        stored.write(record, value.get(control));
    }
    template <class Files>
    void Read(Control& control, const Record& record, Files& files) const {
        value.set(control, files.SkinFile(stored.read(record)));
    }
};

// A text in an edit box, with the editor code the row carries; stored and read as it stands.
template <class Control, class Record>
struct TextField {
    Access<Control, std::string> value;
    Member<Record, std::string> stored;
    unsigned label;
    unsigned description;
    int editorCode;
    EmptyShown empty = EmptyShown::AsItIs;
    int recordPosition;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;

    void Initialize(Control& control) const { value.set(control, {}); }
    void Copy(const Control& from, Control& to) const { value.set(to, value.get(from)); }
    CPropItem* AddRow(CPropGroupItem& into, const Control& control) const {
        CPropItem* row =
            skinrows::AddTextRow(into, label, description, ShownText(empty, value.get(control)),
                                 editorCode, CPropItem::kDisplayText, CPropItem::kEditBox);
        if (empty == EmptyShown::AsDefaultText) row->SetResetKind(CPropItem::kResetDefaultText);
        return row;
    }
    void Apply(Control& control, const CPropItem& row) const {
        value.set(control, StoredText(empty, row.GetText()));
    }
    void Write(const Control& control, Record& record, const std::string&) const {
        stored.write(record, value.get(control));
    }
    template <class Files>
    void Read(Control& control, const Record& record, Files&) const {
        value.set(control, stored.read(record));
    }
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
    bool (*shown)(const Control&) = nullptr;

    void Initialize(Control& control) const { value.set(control, initial); }
    void Copy(const Control& from, Control& to) const { value.set(to, value.get(from)); }
    CPropItem* AddRow(CPropGroupItem& into, const Control& control) const {
        return skinrows::AddChoiceRow(into, label, description, choices(),
                                      text(value.get(control)));
    }
    void Apply(Control& control, const CPropItem& row) const {
        value.set(control, fromText(row.GetText()));
    }
    void Write(const Control& control, Record& record, const std::string&) const {
        stored.write(record, value.get(control));
    }
    template <class Files>
    void Read(Control& control, const Record& record, Files&) const {
        value.set(control, stored.read(record));
    }
};

// A flag shown as one of two texts in a combo box: true exactly when the row holds the first;
// stored as the flag.
template <class Control, class Record>
struct SwitchField {
    Access<Control, bool> value;
    Member<Record, bool> stored;
    unsigned label;
    unsigned description;
    unsigned onText;
    unsigned offText;
    bool initial;
    int recordPosition;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;

    void Initialize(Control& control) const { value.set(control, initial); }
    void Copy(const Control& from, Control& to) const { value.set(to, value.get(from)); }
    CPropItem* AddRow(CPropGroupItem& into, const Control& control) const {
        const std::string on = skinrows::LoadText(onText);
        const std::string off = skinrows::LoadText(offText);
        return skinrows::AddChoiceRow(into, label, description, {on, off},
                                      value.get(control) ? on : off);
    }
    void Apply(Control& control, const CPropItem& row) const {
        value.set(control, row.GetText() == skinrows::LoadText(onText));
    }
    void Write(const Control& control, Record& record, const std::string&) const {
        stored.write(record, value.get(control));
    }
    template <class Files>
    void Read(Control& control, const Record& record, Files&) const {
        value.set(control, stored.read(record));
    }
};

// A text picked from a list in a combo box (a frame name, a tour path); the row takes any
// current text, offered or not. Stored and read as it stands (the stored member may convert).
template <class Control, class Record>
struct TextChoiceField {
    Access<Control, std::string> value;
    Member<Record, std::string> stored;
    unsigned label;
    unsigned description;
    std::vector<std::string> (*choices)();
    const char* initial;
    int recordPosition;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;

    void Initialize(Control& control) const { value.set(control, initial); }
    void Copy(const Control& from, Control& to) const { value.set(to, value.get(from)); }
    CPropItem* AddRow(CPropGroupItem& into, const Control& control) const {
        return skinrows::AddChoiceRow(into, label, description, choices(), value.get(control));
    }
    void Apply(Control& control, const CPropItem& row) const { value.set(control, row.GetText()); }
    void Write(const Control& control, Record& record, const std::string&) const {
        stored.write(record, value.get(control));
    }
    template <class Files>
    void Read(Control& control, const Record& record, Files&) const {
        value.set(control, stored.read(record));
    }
};

// An integer in an edit box; stored as it stands.
template <class Control, class Record>
struct NumberField {
    Access<Control, int> value;
    Member<Record, int> stored;
    unsigned label;
    unsigned description;
    int initial;
    int recordPosition;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;

    void Initialize(Control& control) const { value.set(control, initial); }
    void Copy(const Control& from, Control& to) const { value.set(to, value.get(from)); }
    CPropItem* AddRow(CPropGroupItem& into, const Control& control) const {
        return skinrows::AddIntRow(into, label, description, value.get(control));
    }
    void Apply(Control& control, const CPropItem& row) const { value.set(control, row.GetInt()); }
    void Write(const Control& control, Record& record, const std::string&) const {
        stored.write(record, value.get(control));
    }
    template <class Files>
    void Read(Control& control, const Record& record, Files&) const {
        value.set(control, stored.read(record));
    }
};

// What a click does (a scene by its image path, or a web address in a target frame): one row
// opening the action editor, Delete giving the default text; an Action member whose image path
// is stored relative to the document and read back as a scene of the project. A new control's
// action is empty, of kind 0.
template <class Control, class Record>
struct ActionField {
    Access<Control, int> kind;
    Access<Control, std::string> imagePath;
    Access<Control, std::string> href;
    Access<Control, int> targetKind;
    Member<Record, CActionType> stored;
    unsigned label;
    unsigned description;
    int display;
    int recordPosition;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;

    void Initialize(Control& control) const {
        kind.set(control, 0);
        imagePath.set(control, {});
        href.set(control, {});
        targetKind.set(control, 0);
    }
    void Copy(const Control& from, Control& to) const {
        kind.set(to, kind.get(from));
        imagePath.set(to, imagePath.get(from));
        href.set(to, href.get(from));
        targetKind.set(to, targetKind.get(from));
    }
    CPropItem* AddRow(CPropGroupItem& into, const Control& control) const {
        const SceneNameLookup sceneName = [](const std::string& path) {
            return CurrentElementServices().GetSceneName(path);
        };
        CPropItem* row =
            skinrows::AddTextRow(into, label, description,
                                 ActionTargetText(imagePath.get(control), kind.get(control),
                                                  href.get(control), sceneName),
                                 CPropValue::kEditorAction, display, CPropItem::kEditButton);
        row->SetResetKind(CPropItem::kResetDefaultText);
        CPropValue& action = *row->GetValue();
        action.SetActionKind(kind.get(control));
        action.SetString(imagePath.get(control));
        action.SetHref(href.get(control));
        action.SetTargetKind(targetKind.get(control));
        return row;
    }
    void Apply(Control& control, const CPropItem& row) const {
        const CPropValue& action = *row.GetValue();
        kind.set(control, action.GetActionKind());
        imagePath.set(control, action.GetString());
        href.set(control, action.GetHref());
        targetKind.set(control, action.GetTargetKind());
    }
    void Write(const Control& control, Record& record, const std::string& documentPath) const {
        CActionType action;
        action.AddActionImagePath(ToRelativePath(documentPath, imagePath.get(control)));
        action.AddTargetKind(targetKind.get(control));
        action.AddHref(href.get(control));
        action.AddKind(kind.get(control));
        stored.write(record, action);
    }
    template <class Files>
    void Read(Control& control, const Record& record, Files& files) const {
        const CActionType action = stored.read(record);
        imagePath.set(control, files.Link(action.GetActionImagePath()));
        targetKind.set(control, action.GetTargetKind());
        href.set(control, action.GetHref());
        kind.set(control, action.GetKind());
    }
};

// A scene to show, by its image path: a row showing the scene's name (the default text when no
// scene has the path) that opens the scene picker; stored relative to the document and read
// back as a scene of the project.
template <class Control, class Record>
struct SceneLinkField {
    Access<Control, std::string> value;
    Member<Record, std::string> stored;
    unsigned label;
    unsigned description;
    int recordPosition;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;

    void Initialize(Control& control) const { value.set(control, {}); }
    void Copy(const Control& from, Control& to) const { value.set(to, value.get(from)); }
    CPropItem* AddRow(CPropGroupItem& into, const Control& control) const {
        const std::string path = value.get(control);
        const std::string scene = CurrentElementServices().GetSceneName(path);
        CPropItem* row = skinrows::AddTextRow(
            into, label, description,
            scene.empty() ? skinrows::LoadText(res::kStrEmptyValue) : scene,
            CPropValue::kEditorScene, CPropItem::kDisplayTextOrFont, CPropItem::kEditButton);
        row->GetValue()->SetString(path);
        return row;
    }
    void Apply(Control& control, const CPropItem& row) const {
        value.set(control, row.GetValue()->GetString());
    }
    void Write(const Control& control, Record& record, const std::string& documentPath) const {
        stored.write(record, ToRelativePath(documentPath, value.get(control)));
    }
    template <class Files>
    void Read(Control& control, const Record& record, Files& files) const {
        value.set(control, files.Link(stored.read(record)));
    }
};

// A number the control sets itself (a button's kind): shown as a text in a read-only row and
// written, but never set from a row, a record or another control.
template <class Control, class Record>
struct ReadOnlyField {
    Getter<Control, int> value;
    Member<Record, int> stored;
    unsigned label;
    unsigned description;
    std::string (*text)(int);
    int editorCode;
    int recordPosition;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;

    void Initialize(Control&) const {}
    void Copy(const Control&, Control&) const {}
    CPropItem* AddRow(CPropGroupItem& into, const Control& control) const {
        CPropItem* row =
            skinrows::AddTextRow(into, label, description, text(value(control)), editorCode,
                                 CPropItem::kDisplayText, CPropItem::kEditBox);
        row->SetReadOnly();
        return row;
    }
    void Apply(Control&, const CPropItem&) const {}
    void Write(const Control& control, Record& record, const std::string&) const {
        stored.write(record, value(control));
    }
    template <class Files>
    void Read(Control&, const Record&, Files&) const {}
};

// The published viewer's loading screen: the waiting image, the progress bar's rectangle in
// window pixels and its colour.
struct LoadingScreen {
    std::string waitingImage;
    int barLeft = 0;
    int barTop = 0;
    int barWidth = 0;
    int barHeight = 0;
    Color waitingColor = 0;
};

// The loading screen in one row that opens the loading-screen editor: the row shows the
// default-image text while the waiting image is that text, else nothing, and Delete empties
// it. Its members are read with the waiting image as a file of the skin.
template <class Control, class Record>
struct LoadingScreenField {
    Access<Control, LoadingScreen> value;
    Member<Record, LoadingScreen> stored;
    unsigned label;
    unsigned description;
    int recordPosition;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;

    void Initialize(Control& control) const { value.set(control, {}); }
    void Copy(const Control& from, Control& to) const { value.set(to, value.get(from)); }
    CPropItem* AddRow(CPropGroupItem& into, const Control& control) const {
        const LoadingScreen screen = value.get(control);
        const std::string defaultImage = skinrows::LoadText(res::kStrDefaultImage);
        CPropItem* row = skinrows::AddButtonRow(
            into, label, description,
            screen.waitingImage == defaultImage ? defaultImage : std::string(),
            CPropValue::kEditorLoadingScreen, CPropItem::kResetEmpty);
        CPropValue& shown = *row->GetValue();
        shown.SetWaitingImage(screen.waitingImage);
        shown.SetProgressBarX(screen.barLeft);
        shown.SetProgressBarY(screen.barTop);
        shown.SetProgressBarWidth(screen.barWidth);
        shown.SetProgressBarHeight(screen.barHeight);
        shown.SetWaitingColor(screen.waitingColor);
        return row;
    }
    void Apply(Control& control, const CPropItem& row) const {
        const CPropValue& shown = *row.GetValue();
        value.set(control, {shown.GetWaitingImage(), shown.GetProgressBarX(),
                            shown.GetProgressBarY(), shown.GetProgressBarWidth(),
                            shown.GetProgressBarHeight(), shown.GetWaitingColor()});
    }
    void Write(const Control& control, Record& record, const std::string&) const {
        stored.write(record, value.get(control));
    }
    template <class Files>
    void Read(Control& control, const Record& record, Files& files) const {
        LoadingScreen screen = stored.read(record);
        screen.waitingImage = files.SkinFile(screen.waitingImage);
        value.set(control, screen);
    }
};

template <class Control, class Record>
using Field = std::variant<ColorField<Control, Record>, FontField<Control, Record>,
                           PictureField<Control, Record>, TextField<Control, Record>,
                           ChoiceField<Control, Record>, SwitchField<Control, Record>,
                           TextChoiceField<Control, Record>, NumberField<Control, Record>,
                           ActionField<Control, Record>, SceneLinkField<Control, Record>,
                           ReadOnlyField<Control, Record>, LoadingScreenField<Control, Record>>;

template <class Control, class Record>
using FieldTable = std::vector<Field<Control, Record>>;

// The fields of the tables given, one after the other.
template <class Control, class Record>
FieldTable<Control, Record> Join(std::initializer_list<FieldTable<Control, Record>> parts) {
    FieldTable<Control, Record> table;
    for (const auto& part : parts) table.insert(table.end(), part.begin(), part.end());
    return table;
}

// The field with its row in another group (a two-state button shows some fields twice over,
// in the group of each state).
template <class Control, class Record>
Field<Control, Record> InGroup(Field<Control, Record> field, const RowGroup* group) {
    std::visit([&](auto& f) { f.group = group; }, field);
    return field;
}

// For a field whose row the control shows elsewhere.
template <class Control>
bool Never(const Control&) {
    return false;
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
    using C = Control;
    using R = Record;
    return {
        FontField<C, R>{.value = On<&C::GetFont, &C::SetFont>{},
                        .stored = Stored<&R::GetTextFont, &R::AddTextFont>{},
                        .label = ids.fontLabel,
                        .description = ids.fontDescription,
                        .initial = &DefaultFont,
                        .recordPosition = 0},
        ColorField<C, R>{.value = On<&C::GetTextColor, &C::SetTextColor>{},
                         .stored = Stored<&R::GetTextColor, &R::AddTextColor>{},
                         .label = ids.textColorLabel,
                         .description = ids.textColorDescription,
                         .initial = &DefaultFontColor,
                         .recordPosition = 1},
        ColorField<C, R>{.value = On<&C::GetTextMOColor, &C::SetTextMOColor>{},
                         .stored = Stored<&R::GetTextMOColor, &R::AddTextMOColor>{},
                         .label = ids.mouseOverLabel,
                         .description = ids.mouseOverDescription,
                         .initial = [] { return Color{0x0000FF}; },
                         .recordPosition = 2},
        ColorField<C, R>{.value = On<&C::GetTextMDColor, &C::SetTextMDColor>{},
                         .stored = Stored<&R::GetTextMDColor, &R::AddTextMDColor>{},
                         .label = ids.mouseDownLabel,
                         .description = ids.mouseDownDescription,
                         .initial = [] { return Color{0x800080}; },
                         .recordPosition = 3},
    };
}

// The border of a list box and a combo box: black.
template <class Control, class Record>
ColorField<Control, Record> BorderField(unsigned label, unsigned description, int position) {
    return {.value = On<&Control::GetBorderColor, &Control::SetBorderColor>{},
            .stored = Stored<&Record::GetBorderColor, &Record::AddBorderColor>{},
            .label = label,
            .description = description,
            .initial = [] { return Color{0x000000}; },
            .recordPosition = position};
}

// Gives a new control each field's initial value.
template <class Control, class Record>
void SetInitialValues(Control& control, const FieldTable<Control, Record>& table) {
    for (const auto& field : table)
        std::visit([&](const auto& f) { f.Initialize(control); }, field);
}

// Gives the copy every field's value of the control.
template <class Control, class Record>
void CopyValues(const Control& control, Control& copy, const FieldTable<Control, Record>& table) {
    for (const auto& field : table)
        std::visit([&](const auto& f) { f.Copy(control, copy); }, field);
}

// Adds the general header with the row of each field the control shows, in table order, and
// the other groups the fields name, to the window; rows gets each field's row in table order,
// null for a field without one.
template <class Control, class Record>
void AddRows(CPropertyWndBase& wnd, const Control& control,
             const FieldTable<Control, Record>& table, const RowGroup& generalGroup,
             std::vector<CPropItem*>& rows) {
    using Group = CPropGroupItem;
    const auto makeGroup = [](const RowGroup& group) {
        const bool sub = group.kind == GroupKind::SubGroup;
        return skinrows::MakeGroup(group.label, group.description,
                                   sub ? Group::Kind::SubGroup : Group::Kind::Header,
                                   sub ? Group::ChildValues::Hidden : Group::ChildValues::Shown);
    };
    rows.clear();
    auto general = makeGroup(generalGroup);
    std::vector<std::unique_ptr<Group>> headers;
    std::unique_ptr<Group> sub;
    const RowGroup* open = nullptr;
    const auto close = [&] {
        if (sub) general->AddChild(std::move(sub));
        sub.reset();
        open = nullptr;
    };
    for (const auto& field : table) {
        const auto [group, shown] = std::visit(
            [&](const auto& f) {
                return std::pair{f.group, !f.shown || f.shown(control)};
            },
            field);
        if (!shown) {
            rows.push_back(nullptr);
            continue;
        }
        if (group != open) close();
        Group* into = general.get();
        if (group && group->kind == GroupKind::SubGroup) {
            if (!sub) sub = makeGroup(*group);
            open = group;
            into = sub.get();
        } else if (group) {
            if (headers.empty() || open != group) headers.push_back(makeGroup(*group));
            open = group;
            into = headers.back().get();
        }
        rows.push_back(std::visit([&](const auto& f) { return f.AddRow(*into, control); }, field));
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
        if (!rows[i]) continue;
        std::visit([&](const auto& f) { f.Apply(control, *rows[i]); }, table[i]);
    }
}

// Appends each field to the record, in record order.
template <class Control, class Record>
void WriteRecord(const Control& control, Record& record, const FieldTable<Control, Record>& table,
                 const std::string& documentPath) {
    std::vector<const Field<Control, Record>*> ordered;
    for (const auto& field : table) ordered.push_back(&field);
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto* a, const auto* b) {
        const auto position = [](const auto& field) {
            return std::visit([](const auto& f) { return f.recordPosition; }, field);
        };
        return position(*a) < position(*b);
    });
    for (const auto* field : ordered)
        std::visit([&](const auto& f) { f.Write(control, record, documentPath); }, *field);
}

// Sets every field from the stored record, in table order, converting paths through the
// reader's files (SkinFile and Link); a field whose optional member is missing keeps its value.
template <class Control, class Record, class Files>
void ReadRecord(Control& control, const Record& record, const FieldTable<Control, Record>& table,
                Files& files) {
    for (const auto& field : table) {
        std::visit(
            [&](const auto& f) {
                if (f.stored.IsIn(record)) f.Read(control, record, files);
            },
            field);
    }
}

}  // namespace skinfields
