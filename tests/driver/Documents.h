#pragma once
// The project documents the file verbs work on, made as the program makes them: the open
// project under the application's element services with its skin surface, a fresh document
// for a load to fill before it is swapped in, and the fresh template project of the skin verbs.
// UI thread only.

#include "app/CAppElementServices.h"
#include "core/CProgramSettings.h"
#include "core/FileHelpers.h"
#include "editor/pages/skin/CSkinSurface.h"
#include "model/CElementServices.h"
#include "project/CProject.h"
#include "project/CProjectDocument.h"
#include "projectio/CDetachedSkinWindow.h"

#include <string>

namespace bvdriver {

// A document over a project and a window control of its own, for a load to fill.
struct FreshDocument {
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

// A new project as the start dialog makes one without a skin: the language library's template
// opened into an open project whose path names a file in a temporary folder of its own (the
// file is never written; a skin load copies its files into the folder beside it). The folder
// goes with everything in it at the end. The template's failure shows the project file
// command's box and throws Failure.
class TemplateProject {
public:
    TemplateProject();

    CProjectDocument& Document() { return m_open.document; }
    const std::string& Path() const { return m_path; }

private:
    CTempFolder m_folder;
    std::string m_path;
    OpenProject m_open;
};

// File > Open of the project file into the open project without its dialog, the recent list
// left alone: a missing file shows EM054, one that does not load the project file box (EM054,
// EM055 or EM056); both then throw Failure "project not opened", the project left as it was.
void OpenProjectFileOrFail(const std::string& path, OpenProject& target, FreshDocument& fresh);

// Each notice of the document's findings as "bvdriver VERB: notice: TEXT[ PATH]" on stderr,
// then clears them: the program shows them after the command, whose result they leave alone.
void ReportNotices(const char* verb, CProjectDocument& document);

// Puts the path first in the recent list of the program folder's config.xml, as the program
// does after it opened or wrote a project; a list that cannot be updated shows its box and
// changes nothing else.
void AddToRecentList(const std::string& path);

}  // namespace bvdriver
