// bvdriver language PROGRAM_FOLDER: runs the start-up language choice for the program folder's
// language folder with the current environment (language.ini, then LC_ALL, LC_MESSAGES, LANG),
// updates language.ini as the program does and prints "<library file name><TAB><row index>".
// When no library loads the program's EM060 box is reported and the verb fails.

#include "core/CLanguageManager.h"
#include "platform/fs/Path.h"
#include "tests/driver/Options.h"
#include "tests/driver/Verb.h"

#include <cstdio>
#include <string>

namespace {

void RunLanguage(const bvdriver::Args& args) {
    const bvdriver::Options options(args, {});
    const std::string folder = bvdriver::AbsolutePath(options.Positionals(1)[0]);
    CLanguageManager manager;
    manager.SetFolder(platform::fs::Join(folder, "language"));
    if (!manager.LoadStartupLanguage()) throw bvdriver::Failure("no language library loads");
    const std::string& path = manager.GetLibraryPath();
    std::printf("%s\t%d\n", path.substr(path.rfind('\\') + 1).c_str(), manager.GetLibraryIndex());
}

}  // namespace

BV_DRIVER_VERB("language", "PROGRAM_FOLDER", RunLanguage);
