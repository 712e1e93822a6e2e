/*
 * Keeps the process-wide skin window pointer in one atomic: the release store publishes what the
 * installer wrote beforehand to a thread whose acquire load then reads that pointer.
 */
#include "model/CSkinWindowBase.h"

#include "platform/Assert.h"

#include <atomic>

namespace {

std::atomic<CSkinWindowBase*> s_current{nullptr};

}  // namespace

CSkinWindowBase& CurrentSkinWindow() {
    CSkinWindowBase* window = s_current.load(std::memory_order_acquire);
    BV_ASSERT(window, "a skin window is installed before a preview asks for it");
    return *window;
}

void SetCurrentSkinWindow(CSkinWindowBase* window) {
    s_current.store(window, std::memory_order_release);
}

CSkinWindowBase* InstalledSkinWindow() { return s_current.load(std::memory_order_acquire); }
