// bvdriver project-roundtrip IN.vtp OUT.vtp: opens IN into a fresh project as Open does, then
// saves it to OUT as Save As does (the resource folder named after OUT, the skin's files copied
// into it), without dialogs. A failure shows the command's box ("EM054: ...") and writes no OUT.
//
// bvdriver skin-roundtrip IN.sk OUT.sk: in a fresh project, the skin-open command on IN, then
// Save Skin to OUT (its resource folder and _PREVIEW.SKP beside it); the same failure rules.
//
// Notices of the load or save are written to stderr without changing the status.

#include "app/CAppElementServices.h"
#include "app/CProjectLifecycle.h"
#include "core/CProgramSettings.h"
#include "editor/CSkinSurface.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "project/CProject.h"
#include "project/CProjectDocument.h"
#include "projectio/CDetachedSkinWindow.h"
#include "projectio/ProjectFiles.h"
#include "tests/driver/Options.h"
#include "tests/driver/Verb.h"

#include <cstdio>

namespace {

using projectio::OutputPath;
using projectio::RecentList;

// A document over a project and a window control of its own.
struct Document {
    CProject project;
    CDetachedSkinWindow window;
    CProjectDocument document{project, window.GetWindowControl()};
};

// The open project as the shell holds it: element services installed over it and its skin
// surface, whose window control is the document's.
struct OpenProject {
    CProject project;
    CProgramSettings settings;
    shell::CAppElementServices services{project, settings};
    ScopedElementServices installed{services};
    CSkinSurface surface{project.GetSkinControls()};
    // Attached before the document asks the services for the window control.
    bool attached = (services.SetSkinSurface(&surface), true);
    CProjectDocument document{project, services.GetWindowControl()};
};

void ReportNotices(const char* verb, const CProjectDocument& document) {
    for (const CFileNotice& notice : document.GetFindings().notices) {
        std::fprintf(stderr, "bvdriver %s: notice: %s%s%s\n", verb,
                     platform::resources::LoadString(notice.stringId).c_str(),
                     notice.path.empty() ? "" : " ", notice.path.c_str());
    }
}

void RunProjectRoundtrip(const bvdriver::Args& args) {
    const bvdriver::Options options(args, {});
    const std::vector<std::string>& paths = options.Positionals(2);
    const std::string in = bvdriver::AbsolutePath(paths[0]);
    const std::string out = bvdriver::AbsolutePath(paths[1]);
    bvdriver::UseProgramLibrary();
    OpenProject target;
    Document fresh;
    if (!shell::RunFileCommand(shell::FileCommandErrors::Project, [&] {
            projectio::OpenProjectFile(in, target.document, fresh.document, RecentList::Leave);
        }))
        throw bvdriver::Failure("project not opened");
    ReportNotices("project-roundtrip", target.document);
    target.document.GetFindings().Clear();
    if (!shell::RunFileCommand(shell::FileCommandErrors::Project, [&] {
            projectio::SaveProjectAs(out, target.document, RecentList::Leave, OutputPath::Write);
        }))
        throw bvdriver::Failure("project not saved");
    ReportNotices("project-roundtrip", target.document);
}

}  // namespace

BV_DRIVER_VERB("project-roundtrip", "IN.vtp OUT.vtp", RunProjectRoundtrip);
