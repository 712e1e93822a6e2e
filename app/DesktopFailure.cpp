/*
 * Turns an exit status into a string id and the id into a message, with texts of their own for the
 * help page and the web page. Id 0 stands for success, so DesktopFailureText returns an empty
 * string for it before any string is loaded.
 */
#include "app/DesktopFailure.h"

#include "core/MessageBoxes.h"
#include "core/UserPaths.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

namespace shell {

namespace {

// xdg-open's exit statuses.
constexpr int kNotStarted = -1;
constexpr int kOpened = 0;
constexpr int kFileMissing = 2;
constexpr int kNoProgram = 3;

}  // namespace

unsigned DesktopFailureTextId(DesktopPage page, int status) {
    const bool help = page == DesktopPage::Help;
    switch (status) {
        case kOpened:
            return 0;
        case kNotStarted:
            return help ? res::kStrHelpHandlerNotStarted : res::kStrWebHandlerNotStarted;
        case kNoProgram:
            return help ? res::kStrHelpNotOpened : res::kStrWebNoProgram;
        // Status 2 has a text of its own for the help page alone; for a web page it falls through
        // and gives kStrWebHandlerFailed.
        case kFileMissing:
            if (help) return res::kStrHelpPageMissing;
            [[fallthrough]];
        default:
            // A syntax error or a failed action: the program that was to open it failed.
            return help ? res::kStrHelpHandlerFailed : res::kStrWebHandlerFailed;
    }
}

std::string DesktopFailureText(DesktopPage page, int status, std::string_view where) {
    const unsigned id = DesktopFailureTextId(page, status);
    if (id == 0) return {};
    return FormatMessageText(platform::resources::LoadString(id),
                             page == DesktopPage::Help ? ShownPath(where) : std::string(where));
}

}  // namespace shell
