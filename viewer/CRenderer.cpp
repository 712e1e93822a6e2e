#include "viewer/CRenderer.h"

#include "viewer/ArctanTable.h"
#include "viewer/OutOfMemory.h"

#include <cmath>
#include <cstdlib>
#include <new>

namespace {

float* s_table = nullptr;
int s_users = 0;
bool s_tableOwned = false;  // false when a test allocator handed out storage it owns itself
CRenderer::TableAllocator s_allocator = nullptr;

float* AllocateTable() {
    s_tableOwned = s_allocator == nullptr;
    if (s_allocator) return s_allocator(viewer_detail::kArctanTableSize);
    return new (std::nothrow) float[viewer_detail::kArctanTableSize];
}

void FreeTable() {
    if (s_tableOwned) delete[] s_table;
    s_table = nullptr;
}

}  // namespace

CRenderer::CRenderer() {
    if (!s_table) {
        float* table = AllocateTable();
        if (!table) {
            viewer_detail::ShowOutOfMemoryBox();
            std::exit(1);
        }
        // The argument is accumulated by repeated addition, so the entries carry the drift of
        // that sum; the warps' results depend on these exact values.
        double x = 0.0;
        for (int k = 0; k < viewer_detail::kArctanTableSize; ++k) {
            table[k] = static_cast<float>(std::atan(x));
            x += 0.00001;
        }
        s_table = table;
    }
    ++s_users;
}

CRenderer::~CRenderer() {
    --s_users;
    if (s_table && s_users == 0) FreeTable();
}

const float* CRenderer::ArctanTable() { return s_table; }

int CRenderer::ArctanTableUsers() { return s_users; }

void CRenderer::SetTableAllocatorForTesting(TableAllocator allocator) { s_allocator = allocator; }
