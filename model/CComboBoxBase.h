#pragma once
// What a choice value sees of the property grid's in-place combo box, which the editing
// framework implements: model/ cannot include editor/.

#include <string>

class CComboBoxBase {
public:
    virtual ~CComboBoxBase() = default;

    // Empties the edit field and removes every entry.
    virtual void Clear() = 0;
    // Appends an entry at the end of the list.
    virtual void Add(const std::string& text) = 0;
    // Selects the entry at a 0-based index, which must exist.
    virtual void Select(int index) = 0;
    // Leaves no entry selected.
    virtual void SelectNone() = 0;
};
