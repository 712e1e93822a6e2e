/*
 * Keeps a drawing's figures in a deque of owning nodes, whose order is the stacking order, beside
 * a set of their addresses. InsertAt and RemoveAt change both, so the two must name the same
 * figures between calls; the reordering methods touch only the deque, since a moved node keeps its
 * figure's address. Find turns a figure into the position the reordering works from.
 */
#include "model/figure/CZOrderList.h"

#include "platform/Assert.h"

#include <utility>

CZOrderList::~CZOrderList() {
    // Taken out first, so that a figure's destructor never finds a destroyed figure here.
    std::deque<std::unique_ptr<CZOrderNode>> nodes = std::move(m_nodes);
    m_nodes.clear();
    m_held.clear();
    for (std::unique_ptr<CZOrderNode>& node : nodes) node.reset();
}

CFigure& CZOrderList::InsertAt(int position, std::unique_ptr<CFigure> figure) {
    BV_ASSERT(figure != nullptr, "a z-order list holds no null figure");
    BV_ASSERT(position >= 1 && position <= GetCount() + 1, "insert position out of range");
    // Taken before the move below, which leaves the parameter null.
    CFigure& held = *figure;
    const bool added = m_held.insert(&held).second;
    BV_ASSERT(added, "a z-order list holds a figure once");
    m_nodes.insert(m_nodes.begin() + (position - 1),
                   std::make_unique<CZOrderNode>(std::move(figure)));
    return held;
}

CFigure& CZOrderList::GetAt(int position) const {
    BV_ASSERT(position >= 1 && position <= GetCount(), "z-order position out of range");
    return *m_nodes[static_cast<std::size_t>(position - 1)]->GetFigure();
}

void CZOrderList::RemoveAt(int position) {
    BV_ASSERT(position >= 1 && position <= GetCount(), "z-order position out of range");
    std::unique_ptr<CZOrderNode> node = std::move(m_nodes[static_cast<std::size_t>(position - 1)]);
    m_nodes.erase(m_nodes.begin() + (position - 1));
    // The figure leaves both containers before it is destroyed, so its destructor finds a list
    // already without it.
    m_held.erase(node->GetFigure());
    node.reset();
}

int CZOrderList::Find(const CFigure& figure) const {
    if (!m_held.contains(&figure)) return 0;
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        if (m_nodes[i]->GetFigure() == &figure) return static_cast<int>(i) + 1;
    }
    return 0;
}

void CZOrderList::BringToTop(const CFigure& figure) {
    const int position = Find(figure);
    if (position == 0 || position == GetCount()) return;
    // With A, B, C, D, raising B takes out index 1 and appends it: A, C, D, B.
    std::unique_ptr<CZOrderNode> node = std::move(m_nodes[static_cast<std::size_t>(position - 1)]);
    m_nodes.erase(m_nodes.begin() + (position - 1));
    m_nodes.push_back(std::move(node));
}

void CZOrderList::SendToBottom(const CFigure& figure) {
    const int position = Find(figure);
    // Covers both 0, not held, and 1, at the bottom already.
    if (position <= 1) return;
    std::unique_ptr<CZOrderNode> node = std::move(m_nodes[static_cast<std::size_t>(position - 1)]);
    m_nodes.erase(m_nodes.begin() + (position - 1));
    m_nodes.insert(m_nodes.begin(), std::move(node));
}
