#pragma once
// The skin controls of which a skin holds at most one, and a set of them: which of these kinds a
// skin holds. The editor's commands that create one of these kinds are enabled only while the
// skin holds none; a skin load reports the set it ended with (CLoadFindings).

#include <bitset>

enum class UniqueControl {
    Viewer,
    Map,
    Listbox,
    Combobox,
    Thumbnails,
    AgentInfo,
    SceneDescription,
    StatusBar,
};
inline constexpr int kUniqueControlCount = 8;

class CUniqueControlSet {
public:
    bool Has(UniqueControl kind) const { return m_kinds.test(Index(kind)); }
    void Add(UniqueControl kind) { m_kinds.set(Index(kind)); }
    bool IsEmpty() const { return m_kinds.none(); }

    bool operator==(const CUniqueControlSet&) const = default;

private:
    static std::size_t Index(UniqueControl kind) { return static_cast<std::size_t>(kind); }

    std::bitset<kUniqueControlCount> m_kinds;
};
