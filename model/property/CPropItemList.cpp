/*
 * Flattens trees of property rows into two lists, one owning every row and one pointing at those
 * the grid shows.
 */
#include "model/property/CPropItemList.h"

#include "platform/Assert.h"

namespace {

// The grid shows a top-level group, its sub-groups and their rows.
constexpr int kShownLevels = 3;

}  // namespace

void CPropItemList::Add(std::unique_ptr<CPropItem> row) {
    BV_ASSERT(row, "a properties window takes no null row");
    CPropItem& top = *row;
    Take(std::move(row));
    List(top, 1);
}

void CPropItemList::Clear() {
    m_shown.clear();
    m_owned.clear();
}

void CPropItemList::Take(std::unique_ptr<CPropItem> row) {
    auto* group = dynamic_cast<CPropGroupItem*>(row.get());
    // The group pointer is fetched first, because row is null after this move.
    m_owned.push_back(std::move(row));
    if (!group) return;
    for (std::unique_ptr<CPropItem>& child : group->ReleaseChildren()) Take(std::move(child));
}

void CPropItemList::List(CPropItem& row, int level) {
    m_shown.push_back(&row);
    // A group at level 3 is listed itself, but neither expanded nor followed by its children.
    if (!row.IsGroup() || level >= kShownLevels) return;
    row.SetExpanded(true);
    for (int i = 0; i < row.GetChildCount(); ++i) List(*row.GetChild(i), level + 1);
}
