#pragma once
// What the skin controls' field tables share beyond the field table itself
// (model/property/FieldTable.h): the element services' defaults new text controls start with,
// the text and border fields of the list box and the combo box, and a text area's two fields.
// For the controls' .cpp files: it holds the table's template code.

#include "core/CFontInfo.h"
#include "model/CElementServices.h"
#include "model/property/FieldTable.h"

namespace skinfields {

// The element services' font and text colour, which new text controls start with.
inline CFontInfo DefaultFont() { return CurrentElementServices().GetDefaultFont(); }
inline fields::Color DefaultFontColor() { return CurrentElementServices().GetDefaultFontColor(); }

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
fields::FieldTable<Control, Record> ListTextFields(const ListTextIds& ids) {
    using C = Control;
    using R = Record;
    return {
        fields::FontField<C, R>{.value = fields::On<&C::GetFont, &C::SetFont>{},
                                .stored = fields::Stored<&R::GetTextFont, &R::AddTextFont>{},
                                .label = ids.fontLabel,
                                .description = ids.fontDescription,
                                .initial = &DefaultFont,
                                .recordPosition = 0},
        fields::ColorField<C, R>{.value = fields::On<&C::GetTextColor, &C::SetTextColor>{},
                                 .stored = fields::Stored<&R::GetTextColor, &R::AddTextColor>{},
                                 .label = ids.textColorLabel,
                                 .description = ids.textColorDescription,
                                 .initial = &DefaultFontColor,
                                 .recordPosition = 1},
        fields::ColorField<C, R>{.value = fields::On<&C::GetTextMOColor, &C::SetTextMOColor>{},
                                 .stored = fields::Stored<&R::GetTextMOColor, &R::AddTextMOColor>{},
                                 .label = ids.mouseOverLabel,
                                 .description = ids.mouseOverDescription,
                                 .initial = [] { return fields::Color{0x0000FF}; },
                                 .recordPosition = 2},
        fields::ColorField<C, R>{.value = fields::On<&C::GetTextMDColor, &C::SetTextMDColor>{},
                                 .stored = fields::Stored<&R::GetTextMDColor, &R::AddTextMDColor>{},
                                 .label = ids.mouseDownLabel,
                                 .description = ids.mouseDownDescription,
                                 .initial = [] { return fields::Color{0x800080}; },
                                 .recordPosition = 3},
    };
}

// The border of a list box and a combo box: black.
template <class Control, class Record>
fields::ColorField<Control, Record> BorderField(unsigned label, unsigned description,
                                                int position) {
    return {.value = fields::On<&Control::GetBorderColor, &Control::SetBorderColor>{},
            .stored = fields::Stored<&Record::GetBorderColor, &Record::AddBorderColor>{},
            .label = label,
            .description = description,
            .initial = [] { return fields::Color{0x000000}; },
            .recordPosition = position};
}

// The two fields of a text area: the font and the text colour, rows in that order and the
// record's first two members. A new control takes the element services' font and text colour.
template <class Control, class Record>
fields::FieldTable<Control, Record> TextAreaFields(unsigned fontLabel, unsigned fontDescription,
                                                   unsigned colorLabel, unsigned colorDescription) {
    using C = Control;
    using R = Record;
    return {
        fields::FontField<C, R>{.value = fields::On<&C::GetTextFont, &C::SetTextFont>{},
                                .stored = fields::Stored<&R::GetTextFont, &R::AddTextFont>{},
                                .label = fontLabel,
                                .description = fontDescription,
                                .initial = &DefaultFont,
                                .recordPosition = 0},
        fields::ColorField<C, R>{.value = fields::On<&C::GetTextColor, &C::SetTextColor>{},
                                 .stored = fields::Stored<&R::GetTextColor, &R::AddTextColor>{},
                                 .label = colorLabel,
                                 .description = colorDescription,
                                 .initial = &DefaultFontColor,
                                 .recordPosition = 1},
    };
}

}  // namespace skinfields
