#pragma once
// What the project start dialog decides without a window: the proposed name of a new project,
// the check of its path, the skin and project lists, the output path of a new project, and the
// Exit and Cancel rules. CProjectStartDlg and its two pages show what these answer.
//
// Paths are Windows-form and absolute; folders are given without a trailing backslash.

#include "platform/ui/ModalServices.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// How the start dialog lets the author go without a choice: Cancel back to the project that is
// open behind it, or Exit, which ends the program at start-up.
enum class StartDialogWayOut { Cancel, Exit };

// What the user chose in the start dialog.
struct StartChoice {
    enum class Mode { NewProject, OpenProject };
    Mode mode = Mode::NewProject;
    // A new project's skin file; empty for the no-skin entry.
    std::string skinPath;
    // The new project's path (no file there yet) or the project file to open.
    std::string projectPath;
};

// One entry of the project list: the name shown and the absolute path it opens.
struct ProjectListEntry {
    std::string name;
    std::string path;
};

class CProjectStartRules {
public:
    // The proposal for a new project's path: the project folder, "\", the prefix, one more than
    // the largest number following the prefix in the names of the folder's "<prefix>*.vtp"
    // files (a name without digits there counts as 0), and ".vtp". Names compare ignoring case.
    static std::string ProposeProjectPath(std::string_view projectFolder, std::string_view prefix,
                                          const std::vector<std::string>& fileNames);
    // The same over the files the folder holds now.
    static std::string ProposeProjectPath(std::string_view projectFolder, std::string_view prefix);

    // The typed path with ".VTP" appended when its file name has no extension.
    static std::string CompleteProjectPath(std::string_view typed);

    enum class PathCheck {
        Usable,
        Unusable,  // empty, relative, or neither there nor creatable: EM023
        Exists,    // a file is there already: the user is asked before it is replaced
    };
    static PathCheck CheckProjectPath(std::string_view path);

    // The skin list: the no-skin text first, then the names (without ".sk") of the folder's
    // skin files sorted ignoring case. Entry 0 is always the no-skin entry, whatever its text,
    // and a skin of the same name is a skin.
    static std::vector<std::string> SkinEntries(std::string_view noSkinText,
                                                std::string_view skinFolder);
    // The skin file of an entry of SkinEntries; empty for entry 0.
    static std::string SkinPathOf(std::string_view skinFolder,
                                  const std::vector<std::string>& entries, std::size_t index);
    // The snapshot shown for an entry; nullopt for entry 0, which shows none.
    static std::optional<std::string> SkinPreviewOf(std::string_view skinFolder,
                                                    const std::vector<std::string>& entries,
                                                    std::size_t index);

    // The snapshot of a skin file: "_PREVIEW.SKP" in the folder named after the skin beside it.
    static std::string SkinSnapshotOf(std::string_view skinFile);

    // The project list of config.xml: each FilePath value in order, shown by its file name and
    // opened at the value made absolute against config.xml's path. Throws what reading
    // config.xml throws (platform::xml::CXmlException, CComError, platform::Error).
    static std::vector<ProjectListEntry> ReadProjectList(const std::string& configPath);

    // The local output path of a new project: publish folder, "\", base name, "\", base name,
    // ".html".
    static std::string NewProjectOutputPath(std::string_view publishFolder,
                                            std::string_view projectPath);

    // What keeps the file from being XML that the open's parse takes, as the user reads it: the
    // file's path and the parser's reason, or the system's text for a file that cannot be
    // read. Nullopt for a file that is XML. Scanned as it is read, with no tree built.
    static std::optional<std::string> XmlFault(std::string_view path);
    // The XML test of a skin or project the start dialog is to use: true for XML; otherwise a
    // plain box with OK under the program's title shows XmlFault's text over the owner, and the
    // answer is false.
    static bool IsValidXmlFile(std::string_view path, platform::ui::WindowHandle owner);

    // The paths the two OK rules take are the boxes' texts as the user typed them, native
    // form or not (ShownPath and TypedPath in core/UserPaths.h).
    // OK on the new-project tab: the typed path completed, then checked. An unusable path
    // shows EM023, an existing file asks whether to replace it (63913), and a chosen skin that
    // is not XML shows the XML test's box and then EM051, each over the owner; nullopt then
    // keeps the dialog open.
    static std::optional<StartChoice> AcceptNewProject(std::string_view typedPath,
                                                       std::string skinPath,
                                                       platform::ui::WindowHandle owner);
    // OK on the open-project tab: a relative path shows EM054, a file that is not XML (or is
    // not there) the XML test's box and then EM054.
    static std::optional<StartChoice> AcceptOpenProject(std::string_view typedPath,
                                                        platform::ui::WindowHandle owner);

    // The Exit button's question (62700/62701, OK/Cancel with Cancel preselected): true when the
    // user confirms.
    static bool ConfirmExit(platform::ui::WindowHandle owner);
};

}  // namespace shell
