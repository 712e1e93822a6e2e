/*
 * Opens project documents for the driver's verbs, prints their notices and updates the recent
 * list. Both ways of opening load through RunFileCommand with a fresh document and turn its false
 * result into a Failure. Findings gather on the open document until they are printed or cleared.
 */
#include "tests/driver/Documents.h"

#include "app/CProjectLifecycle.h"
#include "core/MessageBoxes.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/resources/ResourceLibrary.h"
#include "project/CRecentProjects.h"
#include "projectio/ProjectFiles.h"
#include "tests/driver/Verb.h"

#include <cstdio>

namespace bvdriver {

namespace {

constexpr unsigned kNewProjectTemplateId = 388;
constexpr const char* kNewProjectTemplateType = "XML";

}  // namespace

TemplateProject::TemplateProject()
    : m_folder(platform::fs::MakeTempFolder("bvdriver")),
      m_path(platform::fs::Join(m_folder.GetPath(), "Tour.vtp")) {
    FreshDocument fresh;
    const bool loaded = shell::RunFileCommand(shell::FileCommandErrors::Project, [&] {
        // Named inside the lambda so that the extracted file lives until the open call has
        // returned.
        const CTempFile templateFile(
            ExtractResourceToTempFile(kNewProjectTemplateId, kNewProjectTemplateType));
        projectio::OpenProjectFile(templateFile.GetPath(), m_open.document, fresh.document,
                                   projectio::RecentList::Leave);
    });
    if (!loaded) throw Failure("no new project from the template");
    // Drops the template's own findings, so a later ReportNotices tells only of what the verb
    // caused.
    m_open.document.GetFindings().Clear();
}

void OpenProjectFileOrFail(const std::string& path, OpenProject& target, FreshDocument& fresh) {
    // Tested before the command runs, so a missing file shows this one box and no load is started.
    if (!FileExists(path)) {
        ShowError(kEm054);
        throw Failure("project not opened");
    }
    if (!shell::RunFileCommand(shell::FileCommandErrors::Project, [&] {
            projectio::OpenProjectFile(path, target.document, fresh.document,
                                       projectio::RecentList::Leave);
        }))
        throw Failure("project not opened");
}

void ReportNotices(const char* verb, CProjectDocument& document) {
    for (const CFileNotice& notice : document.GetFindings().notices) {
        std::fprintf(stderr, "bvdriver %s: notice: %s%s%s\n", verb,
                     platform::resources::LoadString(notice.stringId).c_str(),
                     notice.path.empty() ? "" : " ", notice.path.c_str());
    }
    // Cleared after printing, so a second call does not repeat them.
    document.GetFindings().Clear();
}

void AddToRecentList(const std::string& path) {
    AddRecentProjectTo(platform::fs::Join(ProgramFolder(), "config.xml"), path);
}

}  // namespace bvdriver
