// bvdriver mru-add CONFIG PATH: adds PATH to the recent-project list in CONFIG as the program
// does, CONFIG's folder standing for the program folder. When the list cannot be updated the
// program's box ("EMnnn: text", the texts from the program folder's library) is reported and the
// verb fails.

#include "project/CRecentProjects.h"
#include "tests/driver/Options.h"
#include "tests/driver/Verb.h"

namespace {

void RunMruAdd(const bvdriver::Args& args) {
    const bvdriver::Options options(args, {});
    const std::vector<std::string>& paths = options.Positionals(2);
    bvdriver::UseProgramLibrary();
    const RecentListUpdate result =
        AddRecentProjectTo(bvdriver::AbsolutePath(paths[0]), bvdriver::AbsolutePath(paths[1]));
    if (result == RecentListUpdate::Done) return;
    throw bvdriver::Failure(result == RecentListUpdate::CloseProgram
                                ? "recent list not updated; the program would close"
                                : "recent list not updated");
}

}  // namespace

BV_DRIVER_VERB("mru-add", "CONFIG PATH", RunMruAdd);
