#pragma once
// The field table's declarations (model/property/FieldTable.h holds the field kinds and the
// walks): what a figure's header names, its table type, the groups of its rows and the values
// a field carries as one, so that the header does not carry the table's template code and an
// edit of that code rebuilds only the sources that use it.

#include "platform/gfx/Geometry.h"
#include "resources/ResourceIds.h"

#include <string>
#include <variant>
#include <vector>

namespace fields {

using platform::gfx::Color;

// The record of a figure that stores none of its own (its file is written from its getters).
struct NoRecord {};

// A group of rows: a header at the top of the tree, which shows its children's values, or a
// sub-group of a header, which hides them unless it is a shown sub-group (the placement's
// position and size). A sub-group lies in its parent, or in the table's default group when it
// names none. A description of 0 gives none.
enum class GroupKind { SubGroup, ShownSubGroup, Header };

struct RowGroup {
    unsigned label;
    unsigned description;
    GroupKind kind;
    const RowGroup* parent = nullptr;
};

// The header every figure's own rows open with, after the placement.
inline constexpr RowGroup kGeneral{.label = res::kStrGeneralGroup,
                                   .description = res::kStrGeneralDescription,
                                   .kind = GroupKind::Header};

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

// The field kinds, defined in FieldTable.h.
template <class Control, class Record>
struct ColorField;
template <class Control, class Record>
struct FontField;
template <class Control, class Record>
struct PictureField;
template <class Control, class Record>
struct TextField;
template <class Control, class Record>
struct ChoiceField;
template <class Control, class Record>
struct SwitchField;
template <class Control, class Record>
struct TextChoiceField;
template <class Control, class Record>
struct NumberField;
template <class Control, class Record>
struct ActionField;
template <class Control, class Record>
struct SceneLinkField;
template <class Control, class Record>
struct ReadOnlyField;
template <class Control, class Record>
struct LoadingScreenField;
template <class Control, class Record>
struct OwnField;

template <class Control, class Record>
using Field = std::variant<
    ColorField<Control, Record>, FontField<Control, Record>, PictureField<Control, Record>,
    TextField<Control, Record>, ChoiceField<Control, Record>, SwitchField<Control, Record>,
    TextChoiceField<Control, Record>, NumberField<Control, Record>, ActionField<Control, Record>,
    SceneLinkField<Control, Record>, ReadOnlyField<Control, Record>,
    LoadingScreenField<Control, Record>, OwnField<Control, Record>>;

template <class Control, class Record>
using FieldTable = std::vector<Field<Control, Record>>;

}  // namespace fields
