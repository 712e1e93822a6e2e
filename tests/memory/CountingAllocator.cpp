/*
 * Takes the place of malloc and its relatives, forwards the calls to glibc and keeps a running
 * total of the usable sizes handed out. New blocks pass through Held, which adds to the total and
 * raises the peak, while free goes through Released, which subtracts. PeakGrowth compares that
 * shared peak with the total at its construction.
 */
#include "tests/memory/CountingAllocator.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* block);
}

namespace {

std::atomic<std::uint64_t> s_held{0};
std::atomic<std::uint64_t> s_peak{0};

void* Held(void* block) {
    if (!block) return block;
    const std::uint64_t now =
        s_held.fetch_add(malloc_usable_size(block)) + malloc_usable_size(block);
    std::uint64_t peak = s_peak.load();
    // A failed exchange loads the current peak into peak, so the loop ends once this or another
    // thread has stored at least now.
    while (now > peak && !s_peak.compare_exchange_weak(peak, now)) {}
    return block;
}

void Released(void* block) {
    if (block) s_held.fetch_sub(malloc_usable_size(block));
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) { return Held(__libc_malloc(size)); }

void* calloc(std::size_t count, std::size_t size) { return Held(__libc_calloc(count, size)); }

void* realloc(void* block, std::size_t size) {
    // The old size has to be read first, since the block may be gone after the call.
    const std::size_t before = block ? malloc_usable_size(block) : 0;
    void* moved = __libc_realloc(block, size);
    if (!moved) {
        if (size == 0) s_held.fetch_sub(before);  // freed
        return moved;
    }
    s_held.fetch_sub(before);
    return Held(moved);
}

void free(void* block) {
    Released(block);
    __libc_free(block);
}

void* memalign(std::size_t alignment, std::size_t size) {
    return Held(__libc_memalign(alignment, size));
}

void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    void* block = memalign(alignment, size);
    if (!block && size != 0) return ENOMEM;
    *out = block;
    return 0;
}

void* valloc(std::size_t size) { return memalign(4096, size); }

void* pvalloc(std::size_t size) { return memalign(4096, (size + 4095) & ~std::size_t{4095}); }

}  // extern "C"

namespace memory_test {

std::uint64_t HeldBytes() { return s_held.load(); }

// Resets the one peak that all instances share, so two measurements must not overlap.
PeakGrowth::PeakGrowth() : m_start(s_held.load()) { s_peak.store(m_start); }

std::uint64_t PeakGrowth::Bytes() const {
    const std::uint64_t peak = s_peak.load();
    return peak > m_start ? peak - m_start : 0;
}

}  // namespace memory_test
