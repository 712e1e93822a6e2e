#pragma once
// Decoded scene pictures kept by file, for a viewer that changes scenes far more often than the
// files change: the hidden thumbnail viewer renders one frame of each keyframe in turn, and a
// row alternating a few large scenes would otherwise decode a picture for every thumbnail.
//
// An entry is found by the file's path, size and modification time, so a file written again
// (or replaced) misses and is decoded afresh; one that cannot be examined (missing, unreadable)
// is never served from here, so its load fails and shows its box as without a cache. The
// pictures held stay within a byte budget (512 MB unless given), the least recently used going
// first (a picture counts with its reductions); a picture larger than the whole budget is not
// kept. Images are shared read-only with the scenes showing them, so an entry dropped here lives
// on while a scene holds it. UI thread only.

#include "viewer/CDibImage.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

class CPictureCache {
public:
    static constexpr std::size_t kDefaultBudget = std::size_t{512} << 20;

    // What identifies one version of a file.
    struct Stamp {
        std::uint64_t size = 0;
        std::int64_t modified = 0;  // nanoseconds since the epoch
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

    explicit CPictureCache(std::size_t budgetBytes = kDefaultBudget) : m_budget(budgetBytes) {}

    // The stamp of a readable regular file; none for anything else.
    static std::optional<Stamp> StampOf(const std::string& path);

    // The picture held for that version of the file, which becomes the most recently used;
    // null on a miss. A held picture of another version is dropped.
    std::shared_ptr<const CDibImage> Find(const std::string& path, const Stamp& stamp);
    // Keeps the picture for that version of the file (replacing what the path held), then drops
    // the least recently used until the pictures fit the budget.
    void Insert(const std::string& path, const Stamp& stamp,
                std::shared_ptr<const CDibImage> image);
    void Clear();

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // The pixel bytes held, reductions included.
    std::size_t GetBytes() const { return m_bytes; }
    std::size_t GetBudget() const { return m_budget; }

private:
    struct Entry {
        std::string path;
        Stamp stamp;
        std::shared_ptr<const CDibImage> image;
        std::size_t bytes = 0;
    };
    using Order = std::list<Entry>;

    void Drop(Order::iterator entry);

    std::size_t m_budget;
    std::size_t m_bytes = 0;
    // Most recently used first.
    Order m_order;
    std::unordered_map<std::string, Order::iterator> m_entries;
};
