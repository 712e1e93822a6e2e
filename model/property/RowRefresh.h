#pragma once
// The refresh after an apply: what an apply changed beside the row that was edited (a picture
// that gave the figure its size, a link that makes another row editable, a refused name shown
// back) comes back into the shown rows from the fields themselves, each row through its own
// value and read-only test, never a row looked up by its label. For the figures' .cpp files
// and the bodies of their bases, as model/property/FieldTable.h is.

#include "model/property/CPropItem.h"
#include "model/property/FieldTable.h"
#include "model/property/PropertyRows.h"
#include "model/property/ShownRows.h"

#include <cstddef>
#include <memory>
#include <variant>
#include <vector>

namespace fields {

// Shows in every row the last fill made from the table the figure's value and its read-only
// test's answer again: each row is made afresh as the fill makes it and the shown row takes
// its value and read-only state, so that the rows the grid and the figure point at stay. A
// field whose shown test changed keeps its row, or its absence, until the next fill. Nothing
// when the rows came from another table.
template <class Control, class Record>
void RefreshRows(const Control& control, const FieldTable<Control, Record>& table,
                 const ShownRows& rows) {
    if (!rows.From(&table)) return;
    std::vector<std::unique_ptr<CPropItem>> made;
    for (std::size_t i = 0; i < table.size(); ++i) {
        CPropItem* row = rows.At(i);
        if (!row) continue;
        CPropItem* fresh = std::visit(
            [&](const auto& f) { return MakeShownRow(f, proprows::RowTarget(made), control); },
            table[i]);
        row->TakeValueOf(*fresh);
    }
}

}  // namespace fields
