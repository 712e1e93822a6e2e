// bvdriver language PROGRAM_FOLDER: runs the start-up language choice for the program folder's
// language folder with the current environment (language.ini, then LC_ALL, LC_MESSAGES, LANG),
// updates language.ini as the program does and prints "<library file name><TAB><row index>".
// When no library loads it prints the box the program would show to standard error and exits 1.

#include "core/CLanguageManager.h"
#include "platform/fs/Path.h"
#include "platform/ui/ScriptedModalServices.h"
#include "tests/driver/Verb.h"

#include <cstdio>
#include <string>

namespace {

int RunLanguage(const bvdriver::Args& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "bvdriver language: give the program folder\n");
        return 2;
    }
    const std::string folder =
        args[0].find('/') != std::string::npos ? platform::fs::FromNative(args[0]) : args[0];
    platform::ui::ScriptedModalServices services;
    platform::ui::ScopedModalServices installed(services);

    CLanguageManager manager;
    manager.SetFolder(platform::fs::Join(folder, "language"));
    if (!manager.LoadStartupLanguage()) {
        for (const auto& box : services.Boxes()) {
            std::fprintf(stderr, "%s: %s\n", box.caption.c_str(), box.text.c_str());
        }
        return 1;
    }
    const std::string& path = manager.GetLibraryPath();
    std::printf("%s\t%d\n", path.substr(path.rfind('\\') + 1).c_str(), manager.GetLibraryIndex());
    return 0;
}

}  // namespace

BV_DRIVER_VERB("language", "PROGRAM_FOLDER", RunLanguage);
