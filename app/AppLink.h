#pragma once
// Pages shown in the program's HTML pane call back into the program with links that begin with
// "app:" (in any letter case). Such a navigation is cancelled and its text handed on.

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The text after the first four characters when the address begins with "app:" in any case
// ("APP:next" gives "next"); nullopt for every other address, which navigates normally.
std::optional<std::string> AppLinkText(std::string_view address);

}  // namespace shell
