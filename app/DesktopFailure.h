#pragma once
// What the shell tells when the desktop's handler does not open a page: the help page (a local
// file, named as the user reads it) or the program's web page (an address, named as it is).

#include <string>
#include <string_view>

namespace shell {

enum class DesktopPage { Help, Web };

// The text id of the box for an opening that ended with the handler's exit status (-1: the
// handler could not be started); 0 when the page opened (status 0). Each text names the page
// at its %s and says why it did not open.
unsigned DesktopFailureTextId(DesktopPage page, int status);

// The box's text for the page; "" when the page opened.
std::string DesktopFailureText(DesktopPage page, int status, std::string_view where);

}  // namespace shell
