#include "platform/Error.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ModalServices.h"
#include "tests/driver/Options.h"
#include "tests/driver/Verb.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// One stderr line of the convention: "bvdriver VERB: message".
void Report(std::string_view verb, std::string_view message) {
    std::fprintf(stderr, "bvdriver %.*s: %.*s\n", static_cast<int>(verb.size()), verb.data(),
                 static_cast<int>(message.size()), message.data());
}

int ReportGeneralUsage(std::string_view problem) {
    std::fprintf(stderr, "bvdriver: %.*s\nusage: bvdriver VERB ARGS...\n",
                 static_cast<int>(problem.size()), problem.data());
    for (const auto& [name, entry] : Registry())
        std::fprintf(stderr, "  %s %s\n", name.c_str(), entry.usage);
    return 2;
}

// The driver's modal services: a box is reported on stderr as it is shown and answered with its
// first button; dialogs are cancelled, popup menus dismissed, posted tasks run at once. Safe from
// any thread (one fprintf per box).
class ReportingModalServices final : public platform::ui::HeadlessModalServices {
public:
    explicit ReportingModalServices(std::string verb) : m_verb(std::move(verb)) {}

    int ShowMessageBox(platform::ui::WindowHandle, std::string_view text, std::string_view,
                       unsigned flags) override {
        Report(m_verb, text);
        return platform::ui::FirstButtonOf(flags);
    }

private:
    std::string m_verb;
};

}  // namespace

VerbRegistration::VerbRegistration(const char* name, const char* usage, VerbFunction run) {
    Registry()[name] = VerbEntry{usage, run};
}

std::string ProgramFolder() {
    const char* env = std::getenv("BV_PROGRAM_DIR");
    return AbsolutePath(env && *env ? env : BV_DEFAULT_PROGRAM_DIR);
}

void UseProgramLibrary() {
    try {
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::Join(ProgramFolder(), "language\\English.dll")));
    } catch (const std::exception&) {
        // The boxes then show with their codes and empty texts, which a check still sees.
    }
}

}  // namespace bvdriver

int main(int argc, char** argv) {
    if (argc < 2) return bvdriver::ReportGeneralUsage("no verb given");
    const std::string verb = argv[1];
    const auto found = bvdriver::Registry().find(verb);
    if (found == bvdriver::Registry().end())
        return bvdriver::ReportGeneralUsage("unknown verb " + verb);

    bvdriver::ReportingModalServices boxes(verb);
    platform::ui::SetCurrentModalServices(&boxes);
    int status = 1;
    try {
        found->second.run(bvdriver::Args(argv + 2, argv + argc));
        status = 0;
    } catch (const bvdriver::UsageError& e) {
        bvdriver::Report(verb, e.what());
        std::fprintf(stderr, "usage: bvdriver %s %s\n", verb.c_str(), found->second.usage);
        status = 2;
    } catch (const platform::Error& e) {
        // Ours (the exception family, the XML layer, the platform, Failure) by their root.
        bvdriver::Report(verb, e.what());
    } catch (const std::exception& e) {
        bvdriver::Report(verb, e.what());
    } catch (...) {
        bvdriver::Report(verb, "unknown exception");
    }
    platform::ui::SetCurrentModalServices(nullptr);
    return status;
}
