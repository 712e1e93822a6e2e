// bvdriver strings ID...: one line "ID<TAB>text" per id from the program folder's English
// library, the text escaped as the string sources write it (\n, \t, \\). An id the library lacks
// (or an argument that is no id) prints with an empty text and makes the exit status 1.

#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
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

int RunStrings(const bvdriver::Args& args) {
    if (args.empty()) {
        std::fprintf(stderr, "bvdriver strings: no id given\n");
        return 2;
    }
    const std::string folder = platform::fs::FromNative(bvdriver::ProgramFolder());
    auto library = platform::resources::ResourceLibrary::Open(
        platform::fs::Join(folder, "language\\English.dll"));
    int status = 0;
    for (const std::string& arg : args) {
        unsigned id = 0;
        auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), id);
        std::optional<std::string> text;
        if (ec == std::errc() && end == arg.data() + arg.size()) text = library->FindString(id);
        if (!text) status = 1;
        std::printf("%s\t%s\n", arg.c_str(), Escape(text.value_or("")).c_str());
    }
    return status;
}

}  // namespace

BV_DRIVER_VERB("strings", "ID...", RunStrings);
