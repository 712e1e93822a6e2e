/*
 * Keeps the items in order in a vector, while a map takes each key, built by Key, to its first
 * index.
 */
#include "publish/CPathTable.h"

CPathTable& CPathTable::operator=(std::vector<std::string> items) {
    Clear();
    m_items.reserve(items.size());
    for (std::string& item : items) Add(std::move(item));
    return *this;
}

std::string CPathTable::FoldCase(std::string_view path) {
    std::string key(path);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

std::string CPathTable::Key(std::string_view item) const {
    return m_compare == Compare::IgnoreAsciiCase ? FoldCase(item) : std::string(item);
}

void CPathTable::Add(std::string item) {
    // Runs before the push, so size() is the new item's index; "A.jpg" then "a.jpg", ignoring
    // case, leaves 0 for both.
    m_first.try_emplace(Key(item), static_cast<int>(m_items.size()));
    m_items.push_back(std::move(item));
}

int CPathTable::Find(std::string_view item) const {
    const auto found = m_first.find(Key(item));
    return found == m_first.end() ? -1 : found->second;
}

void CPathTable::Clear() {
    // Both go together, since a leftover index would point into an emptied list.
    m_items.clear();
    m_first.clear();
}
