/*
 * Keeps decoded pictures in a list ordered by use, with a map from path to list position for
 * lookup. The two always hold the same entries, and m_bytes is the sum of their sizes. A caller
 * takes a stamp with StampOf, tries Find, and after a miss passes the decoded picture to Insert
 * with that stamp.
 */
#include "viewer/CPictureCache.h"

#include "platform/fs/FileSystem.h"

#include <utility>

std::optional<CPictureCache::Stamp> CPictureCache::StampOf(const std::string& path) {
    // One look at the file: the entry keeps what that found for the size and the time.
    const std::optional<platform::fs::FileVersion> version = platform::fs::RegularFileVersion(path);
    if (!version) return std::nullopt;
    return Stamp{version->size, version->modifiedNs};
}

std::shared_ptr<const CDibImage> CPictureCache::Find(const std::string& path, const Stamp& stamp) {
    const auto found = m_entries.find(path);
    if (found == m_entries.end()) return nullptr;
    const Order::iterator entry = found->second;
    if (entry->stamp != stamp) {
        Drop(entry);
        return nullptr;
    }
    // Splicing relinks the node without copying it, so the iterator stored in m_entries stays
    // valid.
    m_order.splice(m_order.begin(), m_order, entry);
    return entry->image;
}

void CPictureCache::Insert(const std::string& path, const Stamp& stamp,
                           std::shared_ptr<const CDibImage> image) {
    // The old entry goes first, so its bytes do not count against the new picture and a path never
    // has two entries. This happens even when the new image is null or too large to keep.
    if (const auto found = m_entries.find(path); found != m_entries.end()) Drop(found->second);
    if (!image) return;
    const std::size_t bytes = image->GetByteSize();
    // Returning here spares the other entries, which the loop below would otherwise all drop in
    // vain.
    if (bytes > m_budget) return;
    while (!m_order.empty() && m_bytes + bytes > m_budget) Drop(std::prev(m_order.end()));
    m_order.push_front(Entry{path, stamp, std::move(image), bytes});
    m_entries.emplace(path, m_order.begin());
    m_bytes += bytes;
}

void CPictureCache::Clear() {
    m_entries.clear();
    m_order.clear();
    m_bytes = 0;
}

// The iterator is taken by value because Insert passes the one stored in the map node that is
// erased here. The map goes first, since its key is read from the list node.
void CPictureCache::Drop(Order::iterator entry) {
    m_bytes -= entry->bytes;
    m_entries.erase(entry->path);
    m_order.erase(entry);
}
