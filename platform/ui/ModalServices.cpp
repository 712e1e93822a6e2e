/*
 * Holds the process-wide pointer to the modal services and the headless fallback used while that
 * pointer is null. The pointer is atomic, with a release store and acquire loads, so a thread that
 * sees new services also sees them fully built.
 */
#include "platform/ui/ModalServices.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace platform::ui {

namespace {

HeadlessModalServices& Headless() {
    static HeadlessModalServices services;
    return services;
}

std::atomic<ModalServices*> s_current{nullptr};

}  // namespace

int HeadlessModalServices::ShowMessageBox(WindowHandle, std::string_view text,
                                          std::string_view caption, unsigned flags) {
    // The views need not end in a null character, so their lengths are passed as precisions.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
    return FirstButtonOf(flags);
}

ModalServices& CurrentModalServices() {
    ModalServices* services = s_current.load(std::memory_order_acquire);
    return services ? *services : Headless();
}

void SetCurrentModalServices(ModalServices* services) {
    s_current.store(services, std::memory_order_release);
}

ModalServices* InstalledModalServices() { return s_current.load(std::memory_order_acquire); }

int FirstButtonOf(unsigned flags) {
    // Icon and default-button bits are masked off first: 0x24 becomes 4, kMbYesNo, and answers
    // kIdYes.
    switch (flags & kMbTypeMask) {
        case kMbAbortRetryIgnore:
            return kIdAbort;
        case kMbYesNoCancel:
        case kMbYesNo:
            return kIdYes;
        case kMbRetryCancel:
            return kIdRetry;
        default:
            return kIdOk;
    }
}

}  // namespace platform::ui
