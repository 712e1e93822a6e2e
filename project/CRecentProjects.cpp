/*
 * Keeps the recent-project list in config.xml. An update turns the project path into its stored
 * relative form, loads the file, removes an equal entry, makes room, inserts at the front and
 * saves. Failures on the way become a message and a result code, whereas plain reading lets
 * exceptions through to its caller.
 */
#include "project/CRecentProjects.h"

#include "core/FileHelpers.h"
#include "core/MessageBoxes.h"
#include "document/tour/CConfigDoc.h"
#include "document/tour/CConfigType.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/xml/Exceptions.h"

#include <utility>

namespace {

// The static is built on first use, so it is ready whenever the first caller comes.
std::string& ConfigFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

std::string GetConfigFilePath() {
    // Looked up on each call, so a folder named later takes effect with the next call.
    const std::string& folder = ConfigFolder();
    return platform::fs::Join(folder.empty() ? platform::fs::ExecutableFolder() : folder,
                              "config.xml");
}

void SetConfigFolder(std::string folder) { ConfigFolder() = std::move(folder); }

RecentListUpdate AddRecentProject(std::string path) {
    return AddRecentProjectTo(GetConfigFilePath(), path);
}

RecentListUpdate AddRecentProjectTo(const std::string& configPath, const std::string& projectPath) {
    const std::string entry = ToRelativePath(configPath, projectPath);
    try {
        CConfigDoc doc;
        CConfigType root(doc.Load(configPath));
        CFileMRUType list = root.GetFileMRU();
        // Entries compare exactly: no case folding, no path normalisation.
        const int count = list.GetFilePathCount();
        for (int i = 0; i < count; ++i) {
            if (list.GetFilePathAt(i).GetValue() == entry) {
                // Removing shifts the later entries and makes count stale, so the loop must end
                // here. Only the first match goes.
                list.RemoveFilePathAt(i);
                break;
            }
        }
        // Runs after the duplicate is gone: with ten entries and a new project, index 9 is dropped
        // and the insertion brings back ten. Re-adding a listed project leaves nine, so nothing
        // more is lost.
        if (list.GetFilePathCount() >= kMaxRecentProjects)
            list.RemoveFilePathAt(kMaxRecentProjects - 1);
        // Inserting needs an existing entry to stand before.
        if (list.GetFilePathCount() == 0) {
            list.AddFilePath(entry);
        } else {
            list.InsertFilePathAt(entry, 0);
        }
        // The list changes only in memory until here, so an earlier exception leaves the file as
        // it was.
        doc.Save(configPath, root);
        return RecentListUpdate::Done;
    } catch (const platform::xml::CXmlException&) {
        ShowError(kEm057);
        return RecentListUpdate::Reported;
    } catch (const platform::xml::CComError&) {
        ShowError(kEm058);
        return RecentListUpdate::CloseProgram;
    } catch (...) {
        // Anything else, our own errors included (a config.xml that cannot be written): the
        // two XML failures above share the error root, so the root is never caught before them.
        ShowError(kEm059);
        return RecentListUpdate::Reported;
    }
}

std::vector<std::string> ReadRecentProjects(const std::string& configPath) {
    CConfigDoc doc;
    const CConfigType root(doc.Load(configPath));
    const CFileMRUType list = root.GetFileMRU();
    std::vector<std::string> entries;
    const int count = list.GetFilePathCount();
    for (int i = 0; i < count; ++i) entries.push_back(list.GetFilePathAt(i).GetValue());
    return entries;
}
