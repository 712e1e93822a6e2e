#pragma once
// The map commands as the map toolbox shows them: the string that is each one's tip, and the
// first submenu of a menu template as popup items. Plain lookups, shared by the toolbox, the
// selection tool and their tests.

#include "platform/ui/ModalServices.h"

#include <vector>

namespace mapcmd {

// The tip string of a map command (32862-32870, 32889); 0 for any other id.
unsigned TipStringId(int commandId);

// The first submenu of the language library's menu template with the id, as popup items with
// the program's command ids; empty when the library lacks the menu, so a right press then
// opens nothing.
std::vector<platform::ui::MenuItem> LoadPopupItems(unsigned menuId);

}  // namespace mapcmd
