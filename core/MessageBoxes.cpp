/*
 * Builds the text and caption of the program's boxes and hands them to the current modal services,
 * whose answer goes back to the caller. Two families differ in how they find an owner: one takes
 * the caller's window or else the main window, the other takes the handle kept in s_owner, checks
 * it when the box opens and adds the task-modal flag. ShowLanguageMissing passes no owner.
 * ShowCaughtException sorts the exception in flight and picks a box of the first family.
 */
#include "core/MessageBoxes.h"

#include "core/Exception.h"
#include "core/UserPaths.h"
#include "platform/Assert.h"
#include "platform/Error.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

#include <atomic>
#include <cstdio>
#include <exception>
#include <new>

namespace ui = platform::ui;

namespace {

// Atomic because owned boxes may be opened on a worker thread while another thread registers or
// clears the owner.
std::atomic<ui::WindowHandle> s_owner{nullptr};
std::atomic<void*> s_instance{nullptr};

ui::WindowHandle OwnerOrMainWindow(ui::ModalServices& services, ui::WindowHandle owner) {
    return owner ? owner : services.MainWindow();
}

}  // namespace

int MessageBoxById(unsigned captionId, unsigned textId, unsigned flags, ui::WindowHandle owner) {
    ui::ModalServices& services = ui::CurrentModalServices();
    const std::string caption = platform::resources::LoadString(captionId);
    const std::string text = platform::resources::LoadString(textId);
    return services.ShowMessageBox(OwnerOrMainWindow(services, owner), text, caption, flags);
}

// The buffer holds the longest prefix an int can give: "EM-2147483648: " is 15 characters and the
// terminator. The text is appended outside snprintf, so its length is not limited by the buffer
// and a percent sign in it stays literal.
std::string FormatErrorCode(int code, std::string_view text) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "EM%.3d: ", code);
    return std::string(prefix) + std::string(text);
}

// Splits by position instead of using the text as a format string, so other percent signs stay
// literal. For "No %s!" the marker is at 3: "No " is kept, the argument added, and the rest taken
// from 5, just past the two marker characters.
std::string FormatMessageText(std::string_view text, std::string_view argument) {
    const std::size_t at = text.find("%s");
    if (at == std::string_view::npos) return std::string(text);
    std::string result(text.substr(0, at));
    result += argument;
    result += text.substr(at + 2);
    return result;
}

// The path is converted to its shown form before it goes into the text. If the loaded text has no
// "%s", the box appears without the path.
int MessageBoxNamingFile(unsigned captionId, unsigned textId, std::string_view path, unsigned flags,
                         ui::WindowHandle owner) {
    ui::ModalServices& services = ui::CurrentModalServices();
    const std::string shown = ShownPath(path);
    const std::string caption = platform::resources::LoadString(captionId);
    const std::string text = FormatMessageText(platform::resources::LoadString(textId), shown);
    return services.ShowMessageBox(OwnerOrMainWindow(services, owner), text, caption, flags);
}

int ShowSettingsNotWritten(std::string_view path, ui::WindowHandle owner) {
    return MessageBoxNamingFile(res::kStrTitle, res::kStrSettingsNotWritten, path, ui::kMbIconError,
                                owner);
}

int ShowErrorCode(unsigned captionId, unsigned textId, unsigned flags, ui::WindowHandle owner,
                  int code) {
    ui::ModalServices& services = ui::CurrentModalServices();
    const std::string caption = platform::resources::LoadString(captionId);
    const std::string text = FormatErrorCode(code, platform::resources::LoadString(textId));
    return services.ShowMessageBox(OwnerOrMainWindow(services, owner), text, caption, flags);
}

int ShowError(const ErrorCode& error, ui::WindowHandle owner) {
    return ShowErrorCode(error.captionId, error.textId, ui::kMbIconError, owner, error.code);
}

int ShowOutOfMemory(ui::WindowHandle owner) {
    return MessageBoxById(res::kStrOutOfMemoryCaption, res::kStrOutOfMemoryText, ui::kMbIconError,
                          owner);
}

int OwnedMessageBox(unsigned flags, std::string_view text) {
    return OwnedMessageBox(flags, text, kDefaultMessageBoxCaption);
}

int OwnedMessageBox(unsigned flags, std::string_view text, std::string_view caption) {
    ui::ModalServices& services = ui::CurrentModalServices();
    // Reads the shared handle once, so the window that is checked is the one passed on, even if
    // another thread registers a new owner in between.
    ui::WindowHandle owner = s_owner.load();
    if (!services.IsWindow(owner)) owner = services.FocusWindow();
    return services.ShowMessageBox(owner, text, caption, flags | ui::kMbTaskModal);
}

int OwnedMessageBoxById(unsigned flags, unsigned textId, unsigned captionId) {
    // Both loaded strings are temporaries that live until the call returns, so the views made of
    // them stay valid while the box is open.
    return OwnedMessageBox(flags, platform::resources::LoadString(textId),
                           platform::resources::LoadString(captionId));
}

void SetMessageBoxOwner(ui::WindowHandle owner) { s_owner.store(owner); }
ui::WindowHandle GetMessageBoxOwner() { return s_owner.load(); }
bool ClearMessageBoxOwnerIf(ui::WindowHandle owner) {
    // Compares and clears in one atomic step; a separate load and store could wipe out an owner
    // registered between them. On a mismatch the exchange writes the current owner into the
    // parameter, which is only a local copy.
    return s_owner.compare_exchange_strong(owner, nullptr);
}
void SetMessageBoxInstance(void* instance) { s_instance.store(instance); }
void* GetMessageBoxInstance() { return s_instance.load(); }

int ShowLanguageMissing() {
    return ui::CurrentModalServices().ShowMessageBox(nullptr, kEm060Text, kEm060Caption,
                                                     ui::kMbIconError);
}

int ShowEm300OutOfMemory() { return OwnedMessageBox(ui::kMbIconError, kEm300Text, kEm300Caption); }

int ShowErrorMessage(std::string_view text, ui::WindowHandle owner) {
    ui::ModalServices& services = ui::CurrentModalServices();
    return services.ShowMessageBox(OwnerOrMainWindow(services, owner), text,
                                   kDefaultMessageBoxCaption, ui::kMbIconError);
}

int ShowCaughtException(ui::WindowHandle owner) {
    // A bare throw with no exception in flight ends the process through std::terminate, hence this
    // check first.
    BV_ASSERT(std::current_exception(), "ShowCaughtException outside a catch block");
    try {
        // Rethrows the current exception so that the handlers below can sort it by type. The first
        // match wins, so the order matters: std::bad_alloc derives from std::exception and must be
        // caught before it, or it would show its what() text instead of the out-of-memory box.
        throw;
    } catch (const OutOfMemoryException&) {
        return ShowOutOfMemory(owner);
    } catch (const platform::Error& error) {
        return ShowErrorMessage(error.what(), owner);
    } catch (const std::bad_alloc&) {
        return ShowOutOfMemory(owner);
    } catch (const std::exception& error) {
        return ShowErrorMessage(error.what(), owner);
    } catch (...) {
        return ShowErrorMessage(kUnknownErrorText, owner);
    }
}
