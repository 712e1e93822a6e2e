#pragma once
// One table per skin control of the values it stores beside its placement. A row of the table
// names a field's accessors on the control and on the control's record, how its row is shown
// (the row kind is the alternative: a colour swatch or a font), the row's label and description
// ids, the value a new control starts with and the field's place in the record. The control's
// constructor, FillProperties, ApplyProperties and ExportSkinElement and the skin reader
// (projectio/SkinReaderKinds.cpp) all walk the one table, so a field is added in one place.
//
// The table is in row order, the order the properties window shows the fields; the record
// order can differ (a stored skin keeps the order it always had), so each field carries its
// position among the record's members after Position and Size.

#include "core/CFontInfo.h"
#include "model/figure/ElementExport.h"
#include "model/property/CPropItem.h"
#include "model/property/CPropValue.h"
#include "model/skin/ControlRows.h"

#include "document/skin/CColorType.h"
#include "document/skin/CFontType.h"

#include <cstddef>
#include <variant>
#include <vector>

namespace skinfields {

// A colour: a swatch row edited in the colour dialog, a CColorType member of the record.
template <class Control, class Record>
struct ColorField {
    platform::gfx::Color (Control::*get)() const;
    void (Control::*set)(platform::gfx::Color);
    CColorType (Record::*read)() const;
    void (Record::*write)(CColorType&);
    unsigned label;
    unsigned description;
    platform::gfx::Color (*initial)();
    int recordPosition;
};

// A font: a row with the font's sample and the font editor's button, a CFontType member.
template <class Control, class Record>
struct FontField {
    CFontInfo (Control::*get)() const;
    void (Control::*set)(CFontInfo);
    CFontType (Record::*read)() const;
    void (Record::*write)(CFontType&);
    unsigned label;
    unsigned description;
    CFontInfo (*initial)();
    int recordPosition;
};

template <class Control, class Record>
using Field = std::variant<ColorField<Control, Record>, FontField<Control, Record>>;

template <class Control, class Record>
using FieldTable = std::vector<Field<Control, Record>>;

// Gives a new control each field's initial value.
template <class Control, class Record>
void SetInitialValues(Control& control, const FieldTable<Control, Record>& table) {
    for (const auto& field : table) {
        std::visit([&](const auto& f) { (control.*f.set)(f.initial()); }, field);
    }
}

// Appends each field's row to the group in table order; rows gets them in the same order.
template <class Control, class Record>
void AddRows(CPropGroupItem& group, const Control& control,
             const FieldTable<Control, Record>& table, std::vector<CPropItem*>& rows) {
    rows.clear();
    for (const auto& field : table) {
        if (const auto* color = std::get_if<ColorField<Control, Record>>(&field)) {
            rows.push_back(skinrows::AddColorRow(group, color->label, color->description,
                                                 (control.*color->get)()));
        } else {
            const auto& font = std::get<FontField<Control, Record>>(field);
            rows.push_back(
                skinrows::AddFontRow(group, font.label, font.description, (control.*font.get)()));
        }
    }
}

// Sets each field from the row AddRows made for it.
template <class Control, class Record>
void ApplyRows(Control& control, const FieldTable<Control, Record>& table,
               const std::vector<CPropItem*>& rows) {
    for (std::size_t i = 0; i < table.size() && i < rows.size(); ++i) {
        if (const auto* color = std::get_if<ColorField<Control, Record>>(&table[i])) {
            (control.*color->set)(rows[i]->GetColor());
        } else {
            const auto& font = std::get<FontField<Control, Record>>(table[i]);
            (control.*font.set)(rows[i]->GetValue()->GetFont());
        }
    }
}

// Appends each field to the record, in record order.
template <class Control, class Record>
void WriteRecord(const Control& control, Record& record, const FieldTable<Control, Record>& table) {
    for (int position = 0; position < static_cast<int>(table.size()); ++position) {
        for (const auto& field : table) {
            if (const auto* color = std::get_if<ColorField<Control, Record>>(&field)) {
                if (color->recordPosition != position) continue;
                CColorType value = MakeColorType((control.*color->get)());
                (record.*color->write)(value);
            } else {
                const auto& font = std::get<FontField<Control, Record>>(field);
                if (font.recordPosition != position) continue;
                CFontType value = (control.*font.get)().Save();
                (record.*font.write)(value);
            }
        }
    }
}

}  // namespace skinfields
