/*
 * Decides by exact, case-sensitive comparison whether Delete has a value to reset.
 */
#include "editor/properties/ReadOnlyEditRule.h"

namespace shell {

bool DeleteClearsValue(bool readOnly, std::string_view text, std::string_view emptyText,
                       std::string_view defaultImageText) {
    return readOnly && text != emptyText && text != defaultImageText;
}

}  // namespace shell
