#include "platform/ui/ModalServices.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace platform::ui {

namespace {

// What a program without a toolkit gets: boxes go to stderr and take their first button,
// dialogs are cancelled, posted tasks run at once.
class HeadlessModalServices final : public ModalServices {
public:
    int ShowMessageBox(WindowHandle, std::string_view text, std::string_view caption,
                       unsigned flags) override {
        std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(caption.size()), caption.data(),
                     static_cast<int>(text.size()), text.data());
        return FirstButtonOf(flags);
    }
    bool IsWindow(WindowHandle) override { return false; }
    WindowHandle FocusWindow() override { return nullptr; }
    WindowHandle MainWindow() override { return nullptr; }
    std::optional<std::vector<std::string>> ShowFileDialog(const FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<std::uint32_t> ShowColorDialog(WindowHandle, std::uint32_t) override {
        return std::nullopt;
    }
    std::optional<FontChoice> ShowFontDialog(WindowHandle, const FontChoice&) override {
        return std::nullopt;
    }
    int ShowPopupMenu(WindowHandle, int, int, const std::vector<MenuItem>&) override { return 0; }
    void PostToUiThread(std::function<void()> task) override {
        if (task) task();
    }
};

HeadlessModalServices& Headless() {
    static HeadlessModalServices services;
    return services;
}

std::atomic<ModalServices*> s_current{nullptr};

}  // namespace

ModalServices& CurrentModalServices() {
    ModalServices* services = s_current.load(std::memory_order_acquire);
    return services ? *services : Headless();
}

void SetCurrentModalServices(ModalServices* services) {
    s_current.store(services, std::memory_order_release);
}

ModalServices* InstalledModalServices() { return s_current.load(std::memory_order_acquire); }

int FirstButtonOf(unsigned flags) {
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
