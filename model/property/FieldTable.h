#pragma once
// The field table: one table per figure kind of the values it shows in the properties window
// and stores. A row of the table is one field: its accessors on the figure and on the figure's
// record, how its row is shown (the field kind is the alternative: a colour swatch, a font, a
// picture or sound path, a text, a choice, a switch, a number, an action, a scene link, a
// read-only value, the loading screen, or a row the figure makes its own way), the row's label
// and description ids, its group, when it is shown and when it is read-only, the value a new
// figure starts with and the field's place in the record. A figure fills, applies, copies and
// exports through the walks at the end of this header, so a field is added in one place; what
// a figure does beyond its values (a picture that sizes it, a scene to repaint) it does around
// the walks, in its own file.
//
// The table is in row order, the order the properties window shows the fields; the record
// order can differ (a stored file keeps the order it always had), so each field carries its
// position among the record's members. A field's row goes into its group, or into the table's
// default group when it names none (the skin controls' General header), or onto the top level
// of the tree when there is no default group either. A field with a shown test has a row only
// while the test holds for the figure; one with a read-only test has its row made read-only
// while that holds.
//
// Tables are written with designated initializers, so each member says its name. Accessors are
// On<&Figure::Get, &Figure::Set>{} (Shows<&Figure::Get>{} for a value only shown, or an Access
// with only its getter) and Stored<&Record::Get, &Record::Add>{}, or Optional<..., &Record::Has>{}
// for a member older files lack; a member of a nested record is given by its own pair of
// functions. A figure without a record of its own names NoRecord.
//
// The template code is for the figures' .cpp files, and only they include this header: a
// figure's header names its table through model/property/FieldTableDecl.h and holds only the
// rows its last fill made (model/property/ShownRows.h), so that a row edit rebuilds only its
// figure and an edit here only the sources that use the walks.

#include "core/CFontInfo.h"
#include "core/FileHelpers.h"
#include "model/CElementServices.h"
#include "model/CPropertyWndBase.h"
#include "model/figure/ElementExport.h"
#include "model/property/CPropItem.h"
#include "model/property/CPropValue.h"
#include "model/property/DisplayText.h"
#include "model/property/FieldTableDecl.h"
#include "model/property/PropertyRows.h"
#include "model/property/ShownRows.h"
#include "resources/ResourceIds.h"

#include "document/skin/CActionType.h"
#include "document/skin/CColorType.h"
#include "document/skin/CFontType.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace fields {

// A value of the figure: read and set through the figure's own getter and setter. A value the
// figure only shows (a read-only row) has no setter, and setting it does nothing.
template <class Control, class Value>
struct Access {
    Value (*get)(const Control&);
    void (*set)(Control&, Value) = nullptr;

    void Put(Control& control, Value value) const {
        if (set) set(control, std::move(value));
    }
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
    Value (*read)(const Record&) = nullptr;
    void (*write)(Record&, Value) = nullptr;
    bool (*present)(const Record&) = nullptr;

    // A member without a reader is none of the stored record's (the figure reads it itself, as
    // the placement), so the reader passes over it.
    bool IsIn(const Record& record) const { return read && (!present || present(record)); }
    // Appends the value; nothing for a field the record does not hold (the figure writes it
    // itself, or writes no record).
    void Put(Record& record, Value value) const {
        if (write) write(record, std::move(value));
    }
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

// How a text or picture row shows an empty value: as it stands, or as the default text (which
// the Delete key writes and which is read back as empty).
enum class EmptyShown { AsItIs, AsDefaultText };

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

// The reader's conversion of a stored scene path, for a row read its own way.
using LinkOf = std::function<std::string(const std::string&)>;

// The walks at the end of this header do the same operations on each field kind below:
// Initialize (a new control's value), Copy (to a pasted or taken-over control), AddRow, Apply
// (from its row), Write (into the record) and Read (from a stored record, with the reader's path
// conversions: SkinFile for a file of the skin, Link for a scene of the project). Every kind
// states AddRow and Apply; of the other four it states only those that differ from the common
// ones the walks supply (InitializeField, CopyField, WriteField and ReadField, before the walks).

// A colour: a swatch row edited in the colour dialog, a CColorType member.
template <class Control, class Record>
struct ColorField {
    Access<Control, Color> value;
    Member<Record, CColorType> stored = {};
    unsigned label;
    unsigned description;
    Color (*initial)() = nullptr;
    int recordPosition = 0;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;
    bool (*readOnly)(const Control&) = nullptr;

    CPropItem* AddRow(proprows::RowTarget into, const Control& control) const {
        return proprows::AddColorRow(into, label, description, value.get(control));
    }
    void Apply(Control& control, const CPropItem& row) const { value.Put(control, row.GetColor()); }
    void Write(const Control& control, Record& record, const std::string&) const {
        stored.Put(record, MakeColorType(value.get(control)));
    }
    template <class Files>
    void Read(Control& control, const Record& record, Files&) const {
        value.Put(control, ReadColorType(stored.read(record)));
    }
};

// A font: a row with the font's sample and the font editor's button, a CFontType member.
template <class Control, class Record>
struct FontField {
    Access<Control, CFontInfo> value;
    Member<Record, CFontType> stored = {};
    unsigned label;
    unsigned description;
    CFontInfo (*initial)() = nullptr;
    int recordPosition = 0;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;
    bool (*readOnly)(const Control&) = nullptr;

    CPropItem* AddRow(proprows::RowTarget into, const Control& control) const {
        return proprows::AddFontRow(into, label, description, value.get(control));
    }
    void Apply(Control& control, const CPropItem& row) const {
        value.Put(control, row.GetValue()->GetFont());
    }
    void Write(const Control& control, Record& record, const std::string&) const {
        stored.Put(record, value.get(control).Save());
    }
    template <class Files>
    void Read(Control& control, const Record& record, Files&) const {
        value.Put(control, ReadFont(stored.read(record)));
    }
};

// A picture file (or, with another editor code, a sound file): edited in the file dialog
// opened by the row's button, the Delete key giving the default-image text, or the default text
// where an empty path shows as that. Stored as it stands, or relative to the document being
// written, and read as a file of the skin; a new figure has none.
enum class StoredPath { AsItIs, RelativeToDocument };

template <class Control, class Record>
struct PictureField {
    Access<Control, std::string> value;
    Member<Record, std::string> stored = {};
    unsigned label;
    unsigned description;
    EmptyShown empty;
    int display;
    int recordPosition = 0;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;
    bool (*readOnly)(const Control&) = nullptr;
    int editorCode = CPropValue::kEditorPictureFile;
    StoredPath path = StoredPath::AsItIs;

    CPropItem* AddRow(proprows::RowTarget into, const Control& control) const {
        CPropItem* row = proprows::AddRow(
            into, label, description,
            std::make_unique<CStringPropValue>(ShownText(empty, value.get(control)), editorCode),
            display, CPropItem::kEditButton);
        row->SetResetKind(empty == EmptyShown::AsDefaultText ? CPropItem::kResetDefaultText
                                                             : CPropItem::kResetDefaultImage);
        return row;
    }
    void Apply(Control& control, const CPropItem& row) const {
        value.Put(control, StoredText(empty, row.GetText()));
    }
    void Write(const Control& control, Record& record, const std::string& documentPath) const {
        const std::string shown = value.get(control);
        stored.Put(record, path == StoredPath::RelativeToDocument
                               ? ToRelativePath(documentPath, shown)
                               : shown);
    }
    template <class Files>
    void Read(Control& control, const Record& record, Files& files) const {
        value.Put(control, files.SkinFile(stored.read(record)));
    }
};

// A text in an edit box, with the editor code the row carries; stored and read as it stands.
template <class Control, class Record>
struct TextField {
    Access<Control, std::string> value;
    Member<Record, std::string> stored = {};
    unsigned label;
    unsigned description;
    int editorCode;
    EmptyShown empty = EmptyShown::AsItIs;
    int recordPosition = 0;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;
    bool (*readOnly)(const Control&) = nullptr;

    CPropItem* AddRow(proprows::RowTarget into, const Control& control) const {
        CPropItem* row =
            proprows::AddTextRow(into, label, description, ShownText(empty, value.get(control)),
                                 editorCode, CPropItem::kDisplayText, CPropItem::kEditBox);
        if (empty == EmptyShown::AsDefaultText) row->SetResetKind(CPropItem::kResetDefaultText);
        return row;
    }
    void Apply(Control& control, const CPropItem& row) const {
        value.Put(control, StoredText(empty, row.GetText()));
    }
};

// A number shown as one of a few texts in a combo box; stored as the number.
template <class Control, class Record>
struct ChoiceField {
    Access<Control, int> value;
    Member<Record, int> stored = {};
    unsigned label;
    unsigned description;
    std::vector<std::string> (*choices)();
    std::string (*text)(int);
    int (*fromText)(const std::string&);
    int initial = 0;
    int recordPosition = 0;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;
    bool (*readOnly)(const Control&) = nullptr;

    CPropItem* AddRow(proprows::RowTarget into, const Control& control) const {
        return proprows::AddChoiceRow(into, label, description, choices(),
                                      text(value.get(control)));
    }
    void Apply(Control& control, const CPropItem& row) const {
        value.Put(control, fromText(row.GetText()));
    }
};

// A flag shown as one of two texts in a combo box: true exactly when the row holds the first;
// stored as the flag.
template <class Control, class Record>
struct SwitchField {
    Access<Control, bool> value;
    Member<Record, bool> stored = {};
    unsigned label;
    unsigned description;
    unsigned onText;
    unsigned offText;
    bool initial = false;
    int recordPosition = 0;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;
    bool (*readOnly)(const Control&) = nullptr;

    CPropItem* AddRow(proprows::RowTarget into, const Control& control) const {
        const std::string on = proprows::LoadText(onText);
        const std::string off = proprows::LoadText(offText);
        return proprows::AddChoiceRow(into, label, description, {on, off},
                                      value.get(control) ? on : off);
    }
    void Apply(Control& control, const CPropItem& row) const {
        value.Put(control, row.GetText() == proprows::LoadText(onText));
    }
};

// A text picked from a list in a combo box (a frame name, a tour path); the row takes any
// current text, offered or not. Stored and read as it stands (the stored member may convert).
template <class Control, class Record>
struct TextChoiceField {
    Access<Control, std::string> value;
    Member<Record, std::string> stored = {};
    unsigned label;
    unsigned description;
    std::vector<std::string> (*choices)();
    const char* initial = "";
    int recordPosition = 0;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;
    bool (*readOnly)(const Control&) = nullptr;

    CPropItem* AddRow(proprows::RowTarget into, const Control& control) const {
        return proprows::AddChoiceRow(into, label, description, choices(), value.get(control));
    }
    void Apply(Control& control, const CPropItem& row) const { value.Put(control, row.GetText()); }
};

// An integer in an edit box; stored as it stands. Its label may depend on the figure: labelOf,
// when given, names the row in place of label (a frame of a flat picture shows its view as a
// position and a zoom).
template <class Control, class Record>
struct NumberField {
    Access<Control, int> value;
    Member<Record, int> stored = {};
    unsigned label;
    unsigned (*labelOf)(const Control&) = nullptr;
    unsigned description;
    int initial = 0;
    int recordPosition = 0;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;
    bool (*readOnly)(const Control&) = nullptr;

    CPropItem* AddRow(proprows::RowTarget into, const Control& control) const {
        return proprows::AddIntRow(into, label, description, value.get(control));
    }
    void Apply(Control& control, const CPropItem& row) const { value.Put(control, row.GetInt()); }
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
    Member<Record, CActionType> stored = {};
    unsigned label;
    unsigned description;
    int display;
    int recordPosition = 0;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;
    bool (*readOnly)(const Control&) = nullptr;

    void Initialize(Control& control) const {
        kind.Put(control, 0);
        imagePath.Put(control, {});
        href.Put(control, {});
        targetKind.Put(control, 0);
    }
    void Copy(const Control& from, Control& to) const {
        kind.Put(to, kind.get(from));
        imagePath.Put(to, imagePath.get(from));
        href.Put(to, href.get(from));
        targetKind.Put(to, targetKind.get(from));
    }
    CPropItem* AddRow(proprows::RowTarget into, const Control& control) const {
        const SceneNameLookup sceneName = [](const std::string& path) {
            return CurrentElementServices().GetSceneName(path);
        };
        CPropItem* row =
            proprows::AddTextRow(into, label, description,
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
        kind.Put(control, action.GetActionKind());
        imagePath.Put(control, action.GetString());
        href.Put(control, action.GetHref());
        targetKind.Put(control, action.GetTargetKind());
    }
    void Write(const Control& control, Record& record, const std::string& documentPath) const {
        CActionType action;
        action.AddActionImagePath(ToRelativePath(documentPath, imagePath.get(control)));
        action.AddTargetKind(targetKind.get(control));
        action.AddHref(href.get(control));
        action.AddKind(kind.get(control));
        stored.Put(record, action);
    }
    template <class Files>
    void Read(Control& control, const Record& record, Files& files) const {
        const CActionType action = stored.read(record);
        imagePath.Put(control, files.Link(action.GetActionImagePath()));
        targetKind.Put(control, action.GetTargetKind());
        href.Put(control, action.GetHref());
        kind.Put(control, action.GetKind());
    }
};

// A scene to show, by its image path: a row showing the scene's name (the default text when no
// scene has the path) that opens the scene picker; stored relative to the document and read
// back as a scene of the project.
template <class Control, class Record>
struct SceneLinkField {
    Access<Control, std::string> value;
    Member<Record, std::string> stored = {};
    unsigned label;
    unsigned description;
    int recordPosition = 0;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;
    bool (*readOnly)(const Control&) = nullptr;

    CPropItem* AddRow(proprows::RowTarget into, const Control& control) const {
        const std::string path = value.get(control);
        const std::string scene = CurrentElementServices().GetSceneName(path);
        CPropItem* row = proprows::AddTextRow(
            into, label, description,
            scene.empty() ? proprows::LoadText(res::kStrEmptyValue) : scene,
            CPropValue::kEditorScene, CPropItem::kDisplayTextOrFont, CPropItem::kEditButton);
        row->GetValue()->SetString(path);
        return row;
    }
    void Apply(Control& control, const CPropItem& row) const {
        value.Put(control, row.GetValue()->GetString());
    }
    void Write(const Control& control, Record& record, const std::string& documentPath) const {
        stored.Put(record, ToRelativePath(documentPath, value.get(control)));
    }
    template <class Files>
    void Read(Control& control, const Record& record, Files& files) const {
        value.Put(control, files.Link(stored.read(record)));
    }
};

// A number the control sets itself (a button's kind): shown as a text in a read-only row and
// written, but never set from a row, a record or another control (its value is a getter only,
// which the common Initialize, Copy and Read pass over).
template <class Control, class Record>
struct ReadOnlyField {
    Getter<Control, int> value;
    Member<Record, int> stored = {};
    unsigned label;
    unsigned description;
    std::string (*text)(int);
    int editorCode;
    int recordPosition = 0;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;
    bool (*readOnly)(const Control&) = nullptr;

    CPropItem* AddRow(proprows::RowTarget into, const Control& control) const {
        CPropItem* row =
            proprows::AddTextRow(into, label, description, text(value(control)), editorCode,
                                 CPropItem::kDisplayText, CPropItem::kEditBox);
        row->SetReadOnly();
        return row;
    }
    void Apply(Control&, const CPropItem&) const {}
    void Write(const Control& control, Record& record, const std::string&) const {
        stored.Put(record, value(control));
    }
};

// The loading screen in one row that opens the loading-screen editor: the row shows the
// default-image text while the waiting image is that text, else nothing, and Delete empties
// it. Its members are read with the waiting image as a file of the skin.
template <class Control, class Record>
struct LoadingScreenField {
    Access<Control, LoadingScreen> value;
    Member<Record, LoadingScreen> stored = {};
    unsigned label;
    unsigned description;
    int recordPosition = 0;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;
    bool (*readOnly)(const Control&) = nullptr;

    CPropItem* AddRow(proprows::RowTarget into, const Control& control) const {
        const LoadingScreen screen = value.get(control);
        const std::string defaultImage = proprows::LoadText(res::kStrDefaultImage);
        CPropItem* row = proprows::AddButtonRow(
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
        value.Put(control, {shown.GetWaitingImage(), shown.GetProgressBarX(),
                            shown.GetProgressBarY(), shown.GetProgressBarWidth(),
                            shown.GetProgressBarHeight(), shown.GetWaitingColor()});
    }
    template <class Files>
    void Read(Control& control, const Record& record, Files& files) const {
        LoadingScreen screen = stored.read(record);
        screen.waitingImage = files.SkinFile(screen.waitingImage);
        value.Put(control, screen);
    }
};

// A row the figure makes and reads back its own way: a value that carries more than its text
// for its editor (a scene by its path, a view with its marker), or a choice read against the
// value it had. The table keeps its place, label, description and kinds; make builds the
// value, apply reads the row back and write appends the member to the record. A figure that
// neither copies nor reads it from a record has nothing else to give.
template <class Control, class Record>
struct OwnField {
    std::unique_ptr<CPropValue> (*make)(const Control&);
    void (*apply)(Control&, const CPropItem&) = nullptr;
    void (*write)(const Control&, Record&, const std::string& documentPath) = nullptr;
    // Sets the value from a stored record, a scene's path given through link (the reader's
    // Link); a field without it is not read.
    void (*read)(Control&, const Record&, const LinkOf& link) = nullptr;
    unsigned label;
    unsigned description;
    int display;
    int edit;
    int reset = CPropItem::kResetEmpty;
    int recordPosition = 0;
    const RowGroup* group = nullptr;
    bool (*shown)(const Control&) = nullptr;
    bool (*readOnly)(const Control&) = nullptr;
    // Read through read, never through a member.
    Member<Record, int> stored = {};

    CPropItem* AddRow(proprows::RowTarget into, const Control& control) const {
        CPropItem* row = proprows::AddRow(into, label, description, make(control), display, edit);
        if (reset != CPropItem::kResetEmpty) row->SetResetKind(reset);
        return row;
    }
    void Apply(Control& control, const CPropItem& row) const {
        if (apply) apply(control, row);
    }
    void Write(const Control& control, Record& record, const std::string& documentPath) const {
        if (write) write(control, record, documentPath);
    }
    template <class Files>
    void Read(Control& control, const Record& record, Files& files) const {
        if (read)
            read(control, record, [&files](const std::string& path) { return files.Link(path); });
    }
};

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

// A kind whose value the walks can set: an Access, not a getter only or none.
template <class Kind, class Control>
concept SetsValue = requires(const Kind& field, Control& control) {
    field.value.Put(control, field.value.get(control));
};

// The operations a kind shares, each the kind's own where it states one (found by its name, so
// that one stated with the wrong parameters fails to build rather than being passed over). A
// new control's value is what the kind's initial gives or holds, else the empty value; a copy
// and a read set the value as it stands on the other control or in the stored member; a kind
// whose value cannot be set is left as it is. A write appends the value as it stands.
template <class Kind, class Control>
void InitializeField(const Kind& field, Control& control) {
    if constexpr (requires { &Kind::Initialize; })
        field.Initialize(control);
    else if constexpr (requires { field.initial(); })
        field.value.Put(control, field.initial());
    else if constexpr (requires { field.initial; })
        field.value.Put(control, field.initial);
    else if constexpr (SetsValue<Kind, Control>)
        field.value.Put(control, {});
}

template <class Kind, class Control>
void CopyField(const Kind& field, const Control& from, Control& to) {
    if constexpr (requires { &Kind::Copy; })
        field.Copy(from, to);
    else if constexpr (SetsValue<Kind, Control>)
        field.value.Put(to, field.value.get(from));
}

template <class Kind, class Control, class Record>
void WriteField(const Kind& field, const Control& control, Record& record,
                const std::string& documentPath) {
    if constexpr (requires { &Kind::Write; })
        field.Write(control, record, documentPath);
    else
        field.stored.Put(record, field.value.get(control));
}

template <class Kind, class Control, class Record, class Files>
void ReadField(const Kind& field, Control& control, const Record& record, Files& files) {
    if constexpr (requires { &Kind::template Read<Files>; })
        field.Read(control, record, files);
    else if constexpr (SetsValue<Kind, Control>)
        field.value.Put(control, field.stored.read(record));
}

// Gives a new control each field's initial value.
template <class Control, class Record>
void SetInitialValues(Control& control, const FieldTable<Control, Record>& table) {
    for (const auto& field : table)
        std::visit([&](const auto& f) { InitializeField(f, control); }, field);
}

// Gives the copy every field's value of the control.
template <class Control, class Record>
void CopyValues(const Control& control, Control& copy, const FieldTable<Control, Record>& table) {
    for (const auto& field : table)
        std::visit([&](const auto& f) { CopyField(f, control, copy); }, field);
}

// Builds a window's tree from the rows of one or more tables (a hotspot's own rows and its
// kind's), in the order they are added: a header is made where its first row stands and ends
// where a row of another group follows (a later row of it opens the header again), a sub-group
// likewise within its header; the default group, when there is one, comes first. Finish hands
// the top-level rows to the window in that order.
class TreeBuilder {
public:
    explicit TreeBuilder(const RowGroup* defaultGroup = nullptr);
    ~TreeBuilder();
    TreeBuilder(const TreeBuilder&) = delete;
    TreeBuilder& operator=(const TreeBuilder&) = delete;

    // Where the next row of the group goes; null for a row of no group.
    proprows::RowTarget Place(const RowGroup* group);
    void Finish(CPropertyWndBase& wnd);

private:
    void CloseSubGroup();

    const RowGroup* m_defaultGroup;
    CPropGroupItem* m_default = nullptr;
    std::vector<std::unique_ptr<CPropItem>> m_topLevel;
    const RowGroup* m_openHeader = nullptr;
    CPropGroupItem* m_header = nullptr;
    const RowGroup* m_openSub = nullptr;
    std::unique_ptr<CPropGroupItem> m_sub;
    CPropGroupItem* m_subParent = nullptr;
};

// The field's row as the figure shows it, added where into says: made by its kind, named by
// the figure where the field's label depends on it, read-only while its read-only test holds.
// The fill and the refresh (model/property/RowRefresh.h) make every row through it.
template <class Kind, class Control>
CPropItem* MakeShownRow(const Kind& field, proprows::RowTarget into, const Control& control) {
    CPropItem* row = nullptr;
    if constexpr (requires { field.labelOf; }) {
        if (field.labelOf) {
            Kind named = field;
            named.label = field.labelOf(control);
            row = named.AddRow(into, control);
        }
    }
    if (!row) row = field.AddRow(into, control);
    if (field.readOnly && field.readOnly(control)) row->SetReadOnly();
    return row;
}

// Adds the row of each field the figure shows, in table order, to the tree; rows gets each
// field's row in table order, null for a field without one.
template <class Control, class Record>
void AddRows(TreeBuilder& tree, const Control& control, const FieldTable<Control, Record>& table,
             ShownRows& rows) {
    rows.Start(&table);
    for (const auto& field : table) {
        CPropItem* row = std::visit(
            [&](const auto& f) -> CPropItem* {
                if (f.shown && !f.shown(control)) return nullptr;
                return MakeShownRow(f, tree.Place(f.group), control);
            },
            field);
        rows.Add(row);
    }
}

// The rows of one table in a window of their own: the default group's rows, its sub-groups and
// the other groups the fields name.
template <class Control, class Record>
void AddRows(CPropertyWndBase& wnd, const Control& control,
             const FieldTable<Control, Record>& table, const RowGroup* defaultGroup,
             ShownRows& rows) {
    TreeBuilder tree(defaultGroup);
    AddRows(tree, control, table, rows);
    tree.Finish(wnd);
}

// Sets each field from the row AddRows made for it; nothing when the rows came from another
// table.
template <class Control, class Record>
void ApplyRows(Control& control, const FieldTable<Control, Record>& table, const ShownRows& rows) {
    if (!rows.From(&table)) return;
    for (std::size_t i = 0; i < table.size(); ++i) {
        CPropItem* row = rows.At(i);
        if (!row) continue;
        std::visit([&](const auto& f) { f.Apply(control, *row); }, table[i]);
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
        std::visit([&](const auto& f) { WriteField(f, control, record, documentPath); }, *field);
}

// True for a row the figure reads back its own way.
template <class Kind>
bool IsOwnRead(const Kind&) {
    return false;
}
template <class Control, class Record>
bool IsOwnRead(const OwnField<Control, Record>& field) {
    return field.read != nullptr;
}

// Sets every field from the stored record, in table order, converting paths through the
// reader's files (SkinFile and Link); a field whose optional member is missing keeps its value,
// and one the record does not hold (no reader) is passed over.
template <class Control, class Record, class Files>
void ReadRecord(Control& control, const Record& record, const FieldTable<Control, Record>& table,
                Files& files) {
    for (const auto& field : table) {
        std::visit(
            [&](const auto& f) {
                if (f.stored.IsIn(record) || IsOwnRead(f)) ReadField(f, control, record, files);
            },
            field);
    }
}

}  // namespace fields
