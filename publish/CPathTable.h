#pragma once
// A list of paths or names in the order the run added them, with a hash index beside it so a
// look-up costs the same however long the tour is. Paths compare ASCII letters without case
// (as the published names and scene paths do); tour path names compare exactly.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CPathTable {
public:
    enum class Compare { IgnoreAsciiCase, Exact };
    using value_type = std::string;
    using iterator = std::vector<std::string>::const_iterator;
    using const_iterator = iterator;

    explicit CPathTable(Compare compare = Compare::IgnoreAsciiCase) : m_compare(compare) {}
    CPathTable& operator=(std::vector<std::string> items);
    CPathTable& operator=(std::initializer_list<std::string> items) {
        return *this = std::vector<std::string>(items);
    }

    // Appends even when an equal entry is there; Find keeps giving the first.
    void Add(std::string item);
    // The index of the first equal entry, -1 when none.
    int Find(std::string_view item) const;
    void Clear();

    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    const std::string& operator[](std::size_t index) const { return m_items[index]; }
    iterator begin() const { return m_items.begin(); }
    iterator end() const { return m_items.end(); }
    const std::vector<std::string>& Items() const { return m_items; }

    // The path with its ASCII letters in lower case: the key of a look-up that ignores case.
    static std::string FoldCase(std::string_view path);

    friend bool operator==(const CPathTable& table, const std::vector<std::string>& items) {
        return table.m_items == items;
    }

private:
    std::string Key(std::string_view item) const;

    Compare m_compare;
    std::vector<std::string> m_items;
    std::unordered_map<std::string, int> m_first;
};
