// bvdriver project-roundtrip IN.vtp OUT.vtp: File > Open of IN into a fresh project, then
// File > Save As to OUT, as the program does them without their dialogs: a missing IN shows
// EM054; the load fills a fresh document that is swapped in only when it succeeded; an OUT that
// can be neither found nor created shows EM056; the save writes OUT atomically and gathers the
// skin's files into the resource folder beside it, named after OUT's base name. Each command
// runs under the project file error boxes (EM054, EM055, EM056). After the load IN, after the
// save OUT goes first in the recent list of the program folder's config.xml.
//
// bvdriver skin-roundtrip IN.sk OUT.sk: in a fresh template project (TemplateProject), the
// skin-open command on IN (the skin's files copied into the project's resource folder), then
// Save Skin to OUT (its resource folder with the copies and the preview _PREVIEW.SKP, a JPEG at
// the window's size): an OUT that is not absolute or can be neither found nor created shows
// EM023; each command runs under the skin file error boxes (EM051, EM052, EM053).
//
// A failure shows the command's box ("EM054: ...") and writes no OUT. Notices of a load or save
// go to stderr as "notice: TEXT" without changing the status.

#include "app/CProjectLifecycle.h"
#include "core/FileHelpers.h"
#include "core/MessageBoxes.h"
#include "model/CFigureList.h"
#include "platform/fs/Path.h"
#include "projectio/ProjectFiles.h"
#include "tests/driver/Documents.h"
#include "tests/driver/Options.h"
#include "tests/driver/Verb.h"

#include <string>
#include <vector>

namespace {

using shell::FileCommandErrors;

void RunProjectRoundtrip(const bvdriver::Args& args) {
    const bvdriver::Options options(args, {});
    const std::vector<std::string>& paths = options.Positionals(2);
    const std::string in = bvdriver::AbsolutePath(paths[0]);
    const std::string out = bvdriver::AbsolutePath(paths[1]);
    bvdriver::UseProgramLibrary();
    bvdriver::OpenProject target;
    bvdriver::FreshDocument fresh;
    bvdriver::OpenProjectFileOrFail(in, target, fresh);
    bvdriver::AddToRecentList(in);
    bvdriver::ReportNotices("project-roundtrip", target.document);

    if (!CanCreateFile(out)) {
        ShowError(kEm056);
        throw bvdriver::Failure("project not saved");
    }
    if (!shell::RunFileCommand(FileCommandErrors::Project, [&] {
            projectio::SaveProjectAs(out, target.document, projectio::RecentList::Leave,
                                     projectio::OutputPath::Write);
        }))
        throw bvdriver::Failure("project not saved");
    bvdriver::AddToRecentList(out);
    bvdriver::ReportNotices("project-roundtrip", target.document);
}

void RunSkinRoundtrip(const bvdriver::Args& args) {
    const bvdriver::Options options(args, {});
    const std::vector<std::string>& paths = options.Positionals(2);
    const std::string in = bvdriver::AbsolutePath(paths[0]);
    const std::string out = bvdriver::AbsolutePath(paths[1]);
    bvdriver::UseProgramLibrary();

    bvdriver::TemplateProject project;
    CFigureList replaced;
    if (!shell::RunFileCommand(FileCommandErrors::Skin, [&] {
            replaced = projectio::OpenSkinFile(in, project.Document(), project.Path());
        }))
        throw bvdriver::Failure("skin not opened");
    bvdriver::ReportNotices("skin-roundtrip", project.Document());

    if (!platform::fs::IsAbsolute(out) || !CanCreateFile(out)) {
        ShowError(kEm023);
        throw bvdriver::Failure("skin not saved");
    }
    if (!shell::RunFileCommand(FileCommandErrors::Skin,
                               [&] { projectio::SaveSkinAs(out, project.Document()); }))
        throw bvdriver::Failure("skin not saved");
    bvdriver::ReportNotices("skin-roundtrip", project.Document());
}

}  // namespace

BV_DRIVER_VERB("project-roundtrip", "IN.vtp OUT.vtp", RunProjectRoundtrip);
BV_DRIVER_VERB("skin-roundtrip", "IN.sk OUT.sk", RunSkinRoundtrip);
