/*
 * Keeps the process-wide services pointer in one atomic. The release store pairs with the acquire
 * loads, so a thread that reads the pointer also sees the services object as built before
 * installing.
 */
#include "model/CElementServices.h"

#include "platform/Assert.h"

#include <atomic>

namespace {

std::atomic<CElementServices*> s_current{nullptr};

}  // namespace

CElementServices& CurrentElementServices() {
    CElementServices* services = s_current.load(std::memory_order_acquire);
    BV_ASSERT(services, "element services are installed before any element asks for them");
    return *services;
}

void SetCurrentElementServices(CElementServices* services) {
    s_current.store(services, std::memory_order_release);
}

CElementServices* InstalledElementServices() { return s_current.load(std::memory_order_acquire); }
