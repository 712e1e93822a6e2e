#pragma once
// The rows of one properties window: owns every row it was given, the rows below them included,
// and lists the rows the grid shows, in order. The editing framework's properties window and the
// tests' fake window keep one.

#include "model/property/CPropItem.h"

#include <memory>
#include <vector>

class CPropItemList {
public:
    CPropItemList() = default;
    CPropItemList(const CPropItemList&) = delete;
    CPropItemList& operator=(const CPropItemList&) = delete;

    // Takes a top-level row and every row below it. A group is marked expanded and listed,
    // followed by its children; a child group likewise by its own children. Rows deeper than
    // that are owned but not listed.
    void Add(std::unique_ptr<CPropItem> row);
    // Destroys every row it owns, each once, and empties the list.
    void Clear();

    // The shown rows, top to bottom.
    const std::vector<CPropItem*>& GetShown() const { return m_shown; }
    // How many rows it owns, shown or not.
    int GetOwnedCount() const { return static_cast<int>(m_owned.size()); }

private:
    void Take(std::unique_ptr<CPropItem> row);
    void List(CPropItem& row, int level);

    std::vector<std::unique_ptr<CPropItem>> m_owned;
    std::vector<CPropItem*> m_shown;
};
