#pragma once
// The rows of the skin controls whose fields come from one table, as cases: the control kind,
// the row's label, what the user does to the row and the value the control then holds, read
// by the control's own getter. The properties window's tests edit each row, apply, export,
// read the export back and check that the value arrived; the case table covers every value
// row the window shows beside the placement.

#include "core/CFontInfo.h"
#include "model/skin/CComboboxControl.h"
#include "model/skin/CLabelControl.h"
#include "model/skin/CListboxControl.h"
#include "model/skin/CSkinControl.h"
#include "model/skin/CTextLinkControl.h"
#include "platform/fs/Path.h"
#include "resources/ResourceIds.h"
#include "tests/model/support/SkinControlEnvironment.h"

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace skinfieldcases {

using modeltest::Picture;
using platform::gfx::Color;

// What a click does, as the action editor hands it to the row.
struct Action {
    int kind;
    std::string imagePath;
    std::string href;
    int targetKind;
    bool operator==(const Action&) const = default;
};

using FieldValue = std::variant<Color, CFontInfo, std::string, int, Action>;

inline CFontInfo Font(const std::string& name, int size, bool bold, bool italic) {
    CFontInfo font;
    font.SetName(name);
    font.SetSize(size);
    font.SetBold(bold);
    font.SetItalic(italic);
    return font;
}

// Unlike every default and every other case's value.
inline const Color kTyped = 0x123456;
inline const CFontInfo kTypedFont = Font("Courier", 140, true, true);
inline const std::string kTypedText = "Typed text";
// A picture of the fixtures, which the reader of a project's skin takes as it stands.
inline const std::string kTypedPicture = Picture("pic_7x4.jpg");
// A flat scene in a folder below the project, stored relative to it.
inline const Action kTypedAction{1, platform::fs::FromNative("/tmp/fields/scenes/hall.jpg"),
                                 "https://example.org/a b", 1};

enum class Kind { Listbox, Combobox, Label, TextLink };

inline std::unique_ptr<CSkinControl> Make(Kind kind) {
    switch (kind) {
        case Kind::Listbox:
            return std::make_unique<CListboxControl>();
        case Kind::Combobox:
            return std::make_unique<CComboboxControl>();
        case Kind::Label:
            return std::make_unique<CLabelControl>();
        case Kind::TextLink:
            return std::make_unique<CTextLinkControl>();
    }
    return nullptr;
}

inline const char* NameOf(Kind kind) {
    switch (kind) {
        case Kind::Listbox:
            return "listbox";
        case Kind::Combobox:
            return "combobox";
        case Kind::Label:
            return "label";
        case Kind::TextLink:
            return "textlink";
    }
    return "";
}

// A choice picked from the row's list, by the id of its text (the cases are made before the
// language library is open).
struct Choice {
    unsigned text;
};

// What the user does to the row: a colour or a font from its dialog, a text typed, a choice
// picked, an action from the action editor.
using Edit = std::variant<Color, CFontInfo, std::string, Choice, Action>;

// What the control read back holds for the row, by its own getter.
using Getter = std::function<FieldValue(const CSkinControl&)>;

template <class Control, class Value>
Getter By(Value (Control::*get)() const) {
    return [get](const CSkinControl& control) {
        return FieldValue{(static_cast<const Control&>(control).*get)()};
    };
}

// The link's font as a record stores it: the underline is the link behaviour's, set on the
// font by LoadPicture and never stored.
inline Getter LinkFontOf() {
    return [](const CSkinControl& control) {
        CFontInfo font = static_cast<const CTextLinkControl&>(control).GetTextFont();
        font.SetUnderline(false);
        return FieldValue{font};
    };
}

inline Getter ActionOf() {
    return [](const CSkinControl& control) {
        const auto& link = static_cast<const CTextLinkControl&>(control);
        return FieldValue{Action{link.GetActionKind(), link.GetActionImagePath(), link.GetHref(),
                                 link.GetTargetKind()}};
    };
}

struct RowCase {
    const char* name;
    Kind kind;
    unsigned label;
    Edit edit;
    // What the control read back from the export holds.
    FieldValue expected;
    Getter read;
};

// A case whose row takes the value it should arrive with.
template <class Value>
RowCase Typed(const char* name, Kind kind, unsigned label, const Value& value, Getter read) {
    return {name, kind, label, Edit{value}, FieldValue{value}, std::move(read)};
}

inline const std::vector<RowCase>& RowCases() {
    using L = CListboxControl;
    using C = CComboboxControl;
    using B = CLabelControl;
    using T = CTextLinkControl;
    static const std::vector<RowCase> cases = {
        Typed("listbox_back", Kind::Listbox, res::kStrListboxBackColorLabel, kTyped,
              By(&L::GetBackColor)),
        Typed("listbox_font", Kind::Listbox, res::kStrListboxFontLabel, kTypedFont,
              By(&L::GetFont)),
        Typed("listbox_text", Kind::Listbox, res::kStrListboxTextColorLabel, kTyped,
              By(&L::GetTextColor)),
        Typed("listbox_mouse_over", Kind::Listbox, res::kStrListboxMOColorLabel, kTyped,
              By(&L::GetTextMOColor)),
        Typed("listbox_mouse_down", Kind::Listbox, res::kStrListboxMDColorLabel, kTyped,
              By(&L::GetTextMDColor)),
        Typed("listbox_border", Kind::Listbox, res::kStrListboxBorderColorLabel, kTyped,
              By(&L::GetBorderColor)),

        Typed("combobox_font", Kind::Combobox, res::kStrComboboxFontLabel, kTypedFont,
              By(&C::GetFont)),
        Typed("combobox_text", Kind::Combobox, res::kStrComboboxTextColorLabel, kTyped,
              By(&C::GetTextColor)),
        Typed("combobox_mouse_over", Kind::Combobox, res::kStrComboboxMOColorLabel, kTyped,
              By(&C::GetTextMOColor)),
        Typed("combobox_mouse_down", Kind::Combobox, res::kStrComboboxMDColorLabel, kTyped,
              By(&C::GetTextMDColor)),
        Typed("combobox_button_color", Kind::Combobox, res::kStrComboButtonColorLabel, kTyped,
              By(&C::GetButtonBackColor)),
        Typed("combobox_button_image", Kind::Combobox, res::kStrComboButtonImageLabel,
              kTypedPicture, By(&C::GetButtonImage)),
        Typed("combobox_button_mouse_over_image", Kind::Combobox, res::kStrComboButtonMOImageLabel,
              kTypedPicture, By(&C::GetButtonMOImage)),
        Typed("combobox_button_mouse_down_image", Kind::Combobox, res::kStrComboButtonMDImageLabel,
              kTypedPicture, By(&C::GetButtonMDImage)),
        Typed("combobox_border", Kind::Combobox, res::kStrComboboxBorderColorLabel, kTyped,
              By(&C::GetBorderColor)),

        Typed("label_text", Kind::Label, res::kStrLabelTextLabel, kTypedText, By(&B::GetText)),
        // The right-hand choice is TextAlign 2.
        {"label_align", Kind::Label, res::kStrLabelAlignLabel, Choice{res::kStrAlignRight}, 2,
         By(&B::GetTextAlign)},
        Typed("label_font", Kind::Label, res::kStrLabelFontLabel, kTypedFont, By(&B::GetFont)),
        Typed("label_color", Kind::Label, res::kStrLabelColorLabel, kTyped, By(&B::GetColor)),

        Typed("textlink_text", Kind::TextLink, res::kStrTextLinkTextLabel, kTypedText,
              By(&T::GetText)),
        {"textlink_align", Kind::TextLink, res::kStrTextLinkAlignLabel, Choice{res::kStrAlignLeft},
         0, By(&T::GetTextAlign)},
        Typed("textlink_font", Kind::TextLink, res::kStrTextLinkFontLabel, kTypedFont,
              LinkFontOf()),
        Typed("textlink_color", Kind::TextLink, res::kStrTextLinkColorLabel, kTyped,
              By(&T::GetTextColor)),
        Typed("textlink_mouse_over", Kind::TextLink, res::kStrTextLinkMOColorLabel, kTyped,
              By(&T::GetTextMOColor)),
        Typed("textlink_mouse_down", Kind::TextLink, res::kStrTextLinkMDColorLabel, kTyped,
              By(&T::GetTextMDColor)),
        // Underlined never is LinkBehavior 2.
        {"textlink_behavior", Kind::TextLink, res::kStrTextLinkBehaviorLabel,
         Choice{res::kStrTextLinkUnderlineNever}, 2, By(&T::GetLinkBehavior)},
        Typed("textlink_action", Kind::TextLink, res::kStrTextLinkActionLabel, kTypedAction,
              ActionOf()),
    };
    return cases;
}

}  // namespace skinfieldcases
