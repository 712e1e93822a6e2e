#pragma once
// The rows a figure's last fill made from one field table (model/property/FieldTable.h): one a
// field, in table order, null for a field the figure did not show, with the table they came
// from, so that a figure of more than one table reads each set back through the table that made
// it. Valid only while the properties window shows the figure.

#include <cstddef>
#include <vector>

class CPropItem;

namespace fields {

class ShownRows {
public:
    void Start(const void* table) {
        m_table = table;
        m_rows.clear();
    }
    void Add(CPropItem* row) { m_rows.push_back(row); }
    bool From(const void* table) const { return m_table && m_table == table; }
    // Null past the last row.
    CPropItem* At(std::size_t index) const {
        return index < m_rows.size() ? m_rows[index] : nullptr;
    }

private:
    const void* m_table = nullptr;
    std::vector<CPropItem*> m_rows;
};

}  // namespace fields
