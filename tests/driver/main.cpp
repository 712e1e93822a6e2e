#include "tests/driver/Verb.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <string>

namespace bvdriver {

namespace {

struct VerbEntry {
    const char* usage;
    VerbFunction run;
};

std::map<std::string, VerbEntry>& Registry() {
    static std::map<std::string, VerbEntry> verbs;
    return verbs;
}

}  // namespace

VerbRegistration::VerbRegistration(const char* name, const char* usage, VerbFunction run) {
    Registry()[name] = VerbEntry{usage, run};
}

std::string ProgramFolder() {
    if (const char* env = std::getenv("BV_PROGRAM_DIR"); env && *env) return env;
    return BV_DEFAULT_PROGRAM_DIR;
}

}  // namespace bvdriver

int main(int argc, char** argv) {
    auto& verbs = bvdriver::Registry();
    if (argc < 2 || verbs.find(argv[1]) == verbs.end()) {
        std::fprintf(stderr, "usage: bvdriver VERB ARGS...\n");
        for (const auto& [name, entry] : verbs)
            std::fprintf(stderr, "  %s %s\n", name.c_str(), entry.usage);
        return 2;
    }
    bvdriver::Args args(argv + 2, argv + argc);
    try {
        return verbs[argv[1]].run(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bvdriver %s: %s\n", argv[1], e.what());
        return 1;
    }
}
