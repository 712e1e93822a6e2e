// bvdriver mru-add CONFIG PATH: adds PATH to the recent-project list in CONFIG as the program
// does, CONFIG's folder standing for the program folder. When the list cannot be updated the
// program's box ("EMnnn: text", the texts from the program folder's library) is reported and the
// verb fails, saying what is wrong with CONFIG where the box's text covers several faults.

#include "core/UserPaths.h"
#include "document/tour/CConfigDoc.h"
#include "document/tour/CConfigType.h"
#include "platform/Error.h"
#include "platform/fs/FileSystem.h"
#include "project/CRecentProjects.h"
#include "tests/driver/Options.h"
#include "tests/driver/Verb.h"

#include <string>

namespace {

// What keeps the list of the file from being read: it cannot be read, it is not well-formed
// (the parser's reason), or its root holds no FileMRU. Empty when the list reads, so that the
// update failed writing the file back.
std::string WhatIsWrongWith(const std::string& configPath) {
    const std::string shown = ShownPath(configPath);
    if (!platform::fs::FileExists(configPath)) return shown + " cannot be read";
    try {
        CConfigDoc doc;
        const CConfigType root(doc.Load(configPath));
        if (!root.HasFileMRU()) return shown + " is XML but holds no FileMRU list";
    } catch (const platform::Error& error) {
        return shown + " is not well-formed XML: " + error.what();
    }
    return {};
}

void RunMruAdd(const bvdriver::Args& args) {
    const bvdriver::Options options(args, {});
    const std::vector<std::string>& paths = options.Positionals(2);
    bvdriver::UseProgramLibrary();
    const std::string config = bvdriver::AbsolutePath(paths[0]);
    const RecentListUpdate result = AddRecentProjectTo(config, bvdriver::AbsolutePath(paths[1]));
    if (result == RecentListUpdate::Done) return;
    std::string message = "recent list not updated";
    if (const std::string wrong = WhatIsWrongWith(config); !wrong.empty()) {
        message += ": " + wrong;
    }
    if (result == RecentListUpdate::CloseProgram) message += "; the program would close";
    throw bvdriver::Failure(message);
}

}  // namespace

BV_DRIVER_VERB("mru-add", "CONFIG PATH", RunMruAdd);
