#pragma once
// What must lie beside the program for it to run.

#include <string>
#include <string_view>

namespace shell {

// True when the program folder holds a readable config.xml and the folders samples, output,
// resource and skin (tested in this order; the first missing one answers false).
bool CheckProgramFiles(std::string_view programFolder);

}  // namespace shell
