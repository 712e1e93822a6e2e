#pragma once
// When the Delete key resets the value in the property grid's read-only value box.

#include <string_view>

namespace shell {

// True for Delete in a read-only box whose text is neither the empty-value text (string 62746)
// nor the default-image text (string 62699): those values have nothing to reset.
bool DeleteClearsValue(bool readOnly, std::string_view text, std::string_view emptyText,
                       std::string_view defaultImageText);

}  // namespace shell
