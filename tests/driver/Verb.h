#pragma once
// The test driver's verbs. Each verb lives in its own file under verbs/ and registers itself:
//
//     BV_DRIVER_VERB("strings", "ID...", RunStrings);
//
// A verb gets its arguments (without the verb) and returns the process exit status.

#include <string>
#include <vector>

namespace bvdriver {

using Args = std::vector<std::string>;
using VerbFunction = int (*)(const Args& args);

struct VerbRegistration {
    VerbRegistration(const char* name, const char* usage, VerbFunction run);
};

// The program folder the driver works against: $BV_PROGRAM_DIR, else the folder of the
// built program beside the driver.
std::string ProgramFolder();

}  // namespace bvdriver

#define BV_DRIVER_CONCAT2(a, b) a##b
#define BV_DRIVER_CONCAT(a, b) BV_DRIVER_CONCAT2(a, b)
#define BV_DRIVER_VERB(name, usage, fn) \
    static ::bvdriver::VerbRegistration BV_DRIVER_CONCAT(s_verb_, __LINE__)(name, usage, fn)
