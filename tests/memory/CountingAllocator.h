#pragma once
// Counts the bytes the program holds through malloc and its relatives, operator new and every C
// library included, so that a test can see the peak an operation reaches. Linking
// CountingAllocator.cpp replaces the C library's allocation functions for the whole program
// (they forward to glibc's own), which is why these tests have a program of their own and are
// not built with the sanitizers, which replace them too. Thread-safe.

#include <cstdint>

namespace memory_test {

// What the program holds now.
std::uint64_t HeldBytes();

// Measures from its construction: the most held above what was held then.
class PeakGrowth {
public:
    PeakGrowth();
    std::uint64_t Bytes() const;

private:
    std::uint64_t m_start;
};

}  // namespace memory_test
