// bvdriver strings ID...: one line "ID<TAB>text" per id from the program folder's English
// library, the text escaped as the string sources write it (\n, \t, \\). An id the library lacks
// (or an argument that is no id) still prints its line, with an empty text, and makes the verb
// fail after the last line.

#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "tests/driver/Options.h"
#include "tests/driver/Verb.h"

#include <charconv>
#include <cstdio>
#include <string>

namespace {

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

void RunStrings(const bvdriver::Args& args) {
    const bvdriver::Options options(args, {});
    const std::vector<std::string>& ids = options.Positionals(1, bvdriver::kAnyCount);
    auto library = platform::resources::ResourceLibrary::Open(
        platform::fs::Join(bvdriver::ProgramFolder(), "language\\English.dll"));
    std::string missing;
    for (const std::string& arg : ids) {
        unsigned id = 0;
        auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), id);
        std::optional<std::string> text;
        if (ec == std::errc() && end == arg.data() + arg.size()) text = library->FindString(id);
        if (!text) missing += (missing.empty() ? "" : " ") + arg;
        std::printf("%s\t%s\n", arg.c_str(), Escape(text.value_or("")).c_str());
    }
    if (!missing.empty()) throw bvdriver::Failure("no string " + missing);
}

}  // namespace

BV_DRIVER_VERB("strings", "ID...", RunStrings);
