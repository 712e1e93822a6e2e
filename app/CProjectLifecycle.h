#pragma once
// The life of the one open project: New, Open, Save, Save As, the close prompt before the
// project is replaced or the program ends, the unsaved-changes test, Open Skin, Save Skin, and
// loading what the start dialog chose. Boxes and file dialogs go through the modal services;
// the windows around the project through CProjectViews; the files through the path entry
// points of projectio/ (CProjectFiles).
//
// The lifecycle works on the one live project document: the project with the skin's window
// control, the map picture and the slide-show row. A load fills a fresh document and swaps it in
// only when it succeeded (CProjectDocument::SwapContent), after the pages let go of the content
// that is then freed: a failure leaves the project, the window values, its path, the has-a-file
// flag and the pages as they were. The notices a load or a save leaves are shown once each,
// after the command. Whether the project has
// unsaved changes is not tracked while the user works; IsProjectModified writes the project to
// a scratch file beside it and compares bytes. UI thread only.

#include "app/CProjectStartRules.h"

#include <functional>
#include <memory>
#include <string>

class CDetachedSkinWindow;
class CProject;
class CProjectDocument;
class CProgramSettings;

namespace projectio {
class CProjectFiles;
enum class RecentList;
enum class OutputPath;
}  // namespace projectio

namespace shell {

class CProjectViews;

// Which error boxes a file command shows: EM054/055/056 for a project file, EM051/052/053 for
// a skin file.
enum class FileCommandErrors { Project, Skin };

// Runs the steps of a file command; on an exception shows the box of its kind (not the XML a
// file must be, a failure of the XML layer itself, anything else) and, after a failure of the
// XML layer, runs closeProgram when given. True when the steps all ran.
bool RunFileCommand(FileCommandErrors errors, const std::function<void()>& steps,
                    const std::function<void()>& closeProgram = {});

// Where a save writes: the project's own file, or a file the user chooses (Save As).
enum class SaveTarget { CurrentFile, ChosenFile };

class CProjectLifecycle {
public:
    // Writes the new-project template to a temporary file and returns its path; the default
    // takes resource "XML" 388 of the current language library.
    using TemplateSource = std::function<std::string()>;

    // Over the live document, which must outlive the lifecycle (the shell's, whose window
    // control is the skin canvas dialog's).
    CProjectLifecycle(CProjectDocument& document, CProgramSettings& settings,
                      std::string programFolder, projectio::CProjectFiles& files,
                      CProjectViews& views, TemplateSource templateSource = {});
    // Over a document of its own: the project and a skin window control that belongs to no
    // page, for a program without a skin page (the test driver, the tests).
    CProjectLifecycle(CProject& project, CProgramSettings& settings, std::string programFolder,
                      projectio::CProjectFiles& files, CProjectViews& views,
                      TemplateSource templateSource = {});
    ~CProjectLifecycle();

    // Command 32810: the close prompt, then the start dialog with Cancel, then the title.
    void NewProject();
    // Command 32811: the close prompt, the file dialog, the load, the refresh, the title.
    void OpenProject();
    // Commands 32812 and 32813. Save As sets the title from the project path even when
    // cancelled.
    void OnFileSave();
    void OnFileSaveAs();
    // The save routine: to the project path, or to a name the user chooses. True when the file
    // was written; the has-a-file flag is then true.
    bool SaveProject(SaveTarget target);
    // The close prompt: true to go on (nothing to lose, saved, or No); false for Cancel, and
    // for Yes followed by a save that failed or was cancelled.
    bool CloseProject();
    // True when the project would save to other bytes than its file holds, and after any
    // failure of the test (no scratch file, an error): only what is known saved counts as
    // unmodified. False for a project that writes exactly as the new-project template.
    bool IsProjectModified();

    // Commands 32814 and 32815.
    void OpenSkin();
    void SaveSkin();

    // Runs the start dialog and loads its choice; true when a project was set up. Start-up
    // ends the program on false.
    bool ShowStartDialog(StartDialogWayOut wayOut);
    // Sets up the project the start dialog chose; false after a box.
    bool ApplyStartChoice(const StartChoice& choice);

    // The live document.
    CProjectDocument& Document() { return m_document; }
    const std::string& ProjectPath() const { return m_projectPath; }
    bool HasFile() const { return m_hasFile; }
    // True once a failure of the XML layer itself started the shut-down.
    bool IsClosing() const { return m_closing; }

private:
    bool LoadNewProject(const StartChoice& choice);
    // The project's file once it has one, else a file the user chooses.
    SaveTarget CurrentOrChosenFile() const {
        return m_hasFile ? SaveTarget::CurrentFile : SaveTarget::ChosenFile;
    }
    enum class FromStartDialog { No, Yes };
    bool LoadExistingProject(const std::string& path, FromStartDialog from);
    // What a failure of the XML layer itself does outside the start dialog: the shut-down.
    std::function<void()> CloseOnFatal();
    // The pages let go of the open content, the fresh document's content is swapped in, the
    // pages refresh, and the load's notices are shown.
    void SwapIn(CProjectDocument& fresh);
    // Writes the live document, its findings holding the write's notices alone afterwards.
    void WriteDocument(const std::string& path, projectio::RecentList recent,
                       projectio::OutputPath output);
    // Each notice of the live document's findings in one box, then none is left.
    void ShowAndDropNotices();
    void UpdateTitle();
    std::string TemplateFile() const;

    std::unique_ptr<CDetachedSkinWindow> m_ownWindow;
    std::unique_ptr<CProjectDocument> m_ownDocument;
    CProjectDocument& m_document;
    CProgramSettings& m_settings;
    std::string m_programFolder;
    projectio::CProjectFiles& m_files;
    CProjectViews& m_views;
    TemplateSource m_templateSource;
    std::string m_projectPath;
    bool m_hasFile = false;
    bool m_closing = false;
};

}  // namespace shell
