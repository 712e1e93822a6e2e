/*
 * Joins each needed name to the program folder and asks the file system for it, config.xml as a
 * file and the others as folders.
 */
#include "app/ProgramFiles.h"

#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"

namespace shell {

bool CheckProgramFiles(std::string_view programFolder) {
    if (!platform::fs::FileExists(platform::fs::Join(programFolder, "config.xml"))) {
        return false;
    }
    for (const char* folder : {"samples", "output", "resource", "skin"}) {
        if (!platform::fs::FolderExists(platform::fs::Join(programFolder, folder))) {
            return false;
        }
    }
    return true;
}

}  // namespace shell
