/*
 * Sorts property rows into a tree as they arrive one at a time. Place keeps at most one header and
 * one sub-group open and returns where the next row belongs; top-level items wait in a list that
 * Finish passes to the window, so Finish comes after the last Place.
 */
#include "model/property/FieldTable.h"

#include "platform/Assert.h"

namespace fields {

namespace {

std::unique_ptr<CPropGroupItem> MakeGroup(const RowGroup& group) {
    using Group = CPropGroupItem;
    switch (group.kind) {
        case GroupKind::SubGroup:
            return proprows::MakeGroup(group.label, group.description, Group::Kind::SubGroup,
                                       Group::ChildValues::Hidden);
        case GroupKind::ShownSubGroup:
            return proprows::MakeGroup(group.label, group.description, Group::Kind::SubGroup,
                                       Group::ChildValues::Shown);
        case GroupKind::Header:
            break;
    }
    return proprows::MakeGroup(group.label, group.description, Group::Kind::Header,
                               Group::ChildValues::Shown);
}

}  // namespace

TreeBuilder::TreeBuilder(const RowGroup* defaultGroup) : m_defaultGroup(defaultGroup) {
    if (!m_defaultGroup) return;
    auto group = MakeGroup(*m_defaultGroup);
    m_default = group.get();
    m_topLevel.push_back(std::move(group));
}

TreeBuilder::~TreeBuilder() = default;

void TreeBuilder::CloseSubGroup() {
    // The parent receives the sub-group only here, so it must be closed before a row goes
    // elsewhere, or it would land after that row.
    if (m_sub) m_subParent->AddChild(std::move(m_sub));
    m_sub.reset();
    m_openSub = nullptr;
    m_subParent = nullptr;
}

proprows::RowTarget TreeBuilder::Place(const RowGroup* group) {
    const bool sub = group && group->kind != GroupKind::Header;
    // A sub-group that names no parent falls under the default group.
    const RowGroup* header = sub ? (group->parent ? group->parent : m_defaultGroup) : group;
    if (!header) header = m_defaultGroup;
    if (!sub || group != m_openSub) CloseSubGroup();

    CPropGroupItem* into = nullptr;
    if (header && header == m_defaultGroup) {
        into = m_default;
        // Marking the default group as open ends the previous header: rows in A, default, A give
        // two A headers but one default group.
        m_openHeader = header;
    } else if (header) {
        if (header != m_openHeader) {
            auto made = MakeGroup(*header);
            m_header = made.get();
            m_topLevel.push_back(std::move(made));
            m_openHeader = header;
        }
        into = m_header;
    } else {
        m_openHeader = nullptr;
    }

    if (sub) {
        BV_ASSERT(into, "a sub-group lies in a header or the default group");
        if (!m_sub) {
            m_sub = MakeGroup(*group);
            m_openSub = group;
            m_subParent = into;
        }
        return *m_sub;
    }
    if (into) return *into;
    return proprows::RowTarget(m_topLevel);
}

void TreeBuilder::Finish(CPropertyWndBase& wnd) {
    // The last sub-group is still held by the builder and would be missing from the tree without
    // this.
    CloseSubGroup();
    for (auto& row : m_topLevel) wnd.AddItem(std::move(row));
    m_topLevel.clear();
}

}  // namespace fields
