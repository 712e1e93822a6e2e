// bvdriver mru-add CONFIG PATH: adds PATH to the recent-project list in CONFIG as the program
// does, CONFIG's folder standing for the program folder. Exit 0 on success; on failure the
// error box's "EMnnn: text" is printed and the exit status is 1.

#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedModalServices.h"
#include "project/CRecentProjects.h"
#include "tests/driver/Verb.h"

#include <cstdio>

namespace {

int RunMruAdd(const bvdriver::Args& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: bvdriver mru-add CONFIG PATH\n");
        return 2;
    }
    // The box texts come from the program folder's language library, as in the program.
    const std::string folder = platform::fs::FromNative(bvdriver::ProgramFolder());
    try {
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::Join(folder, "language\\English.dll")));
    } catch (const std::exception&) {
        // Without the library the boxes still carry their codes.
    }
    platform::ui::ScriptedModalServices boxes;
    const platform::ui::ScopedModalServices installed(boxes);
    const RecentListUpdate result =
        AddRecentProjectTo(platform::fs::FromNative(args[0]), platform::fs::FromNative(args[1]));
    if (result == RecentListUpdate::Done) return 0;
    for (const auto& box : boxes.Boxes()) std::printf("%s\n", box.text.c_str());
    return 1;
}

}  // namespace

BV_DRIVER_VERB("mru-add", "CONFIG PATH", RunMruAdd);
