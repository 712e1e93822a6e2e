#pragma once
// The test driver's verbs. Each verb lives in its own file under verbs/ and registers itself:
//
//     BV_DRIVER_VERB("strings", "ID...", RunStrings);
//
// A verb gets its arguments (without the verb) and reads them with bvdriver::Options. Returning
// is success (exit status 0). Every failure follows one convention, kept by main:
//   - bad arguments: throw UsageError; the message and the verb's usage go to stderr, exit 2;
//   - a failed operation: throw Failure, or let the exception of the code under test through
//     (ours, or any std::exception); its message goes to stderr, exit 1.
// Each line main writes to stderr reads "bvdriver VERB: message". A message box that the code
// under test shows is written the same way the moment it is shown, as its text ("EM057: ..."
// where the box has an error code), and answered with its first button, as a user would; so
// stderr also tells where the program would have shown a box. Nothing goes to stderr on success
// unless a box was shown. Standard output holds only what the verb's contract says it prints.

#include "platform/Error.h"

#include <string>
#include <vector>

namespace bvdriver {

using Args = std::vector<std::string>;
using VerbFunction = void (*)(const Args& args);

// The arguments are wrong: exit status 2, with the usage.
class UsageError : public platform::Error {
public:
    explicit UsageError(std::string message) : platform::Error(std::move(message)) {}
};

// The operation failed: exit status 1.
class Failure : public platform::Error {
public:
    explicit Failure(std::string message) : platform::Error(std::move(message)) {}
};

struct VerbRegistration {
    VerbRegistration(const char* name, const char* usage, VerbFunction run);
};

// The program folder the driver works against, absolute and in Windows form: $BV_PROGRAM_DIR,
// else the folder of the built program beside the driver.
std::string ProgramFolder();

// Makes the program folder's English library the current resource library, so that the boxes
// the code under test shows carry their texts as in the program. When it does not load, the
// boxes still show, with their codes but without the library's texts.
void UseProgramLibrary();

}  // namespace bvdriver

#define BV_DRIVER_CONCAT2(a, b) a##b
#define BV_DRIVER_CONCAT(a, b) BV_DRIVER_CONCAT2(a, b)
#define BV_DRIVER_VERB(name, usage, fn) \
    static ::bvdriver::VerbRegistration BV_DRIVER_CONCAT(s_verb_, __LINE__)(name, usage, fn)
