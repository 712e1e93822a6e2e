#pragma once
// What a page or dialog asks of the shell that holds it, and nothing more: the status pane, the
// window title, the switch to another page, the hand-over of the project's scenes to a viewer,
// publishing and the report of an unwritable settings file. The application implements it;
// tests of the pages pass a fake that records the requests. UI thread only.

#include "core/MessageBoxes.h"
#include "editor/common/PageNumbers.h"
#include "editor/common/PublishKind.h"

#include <functional>
#include <string>

class CPathPageCore;
class CViewerBase;
class CViewerSceneInfo;

// Overwrites view fields of a scene's record after the shell built it and before the viewer
// shows it (the slider panel's pan and tilt, the view editor's pan).
using SceneViewAdjust = std::function<void(CViewerSceneInfo&)>;

class CShellServices {
public:
    virtual ~CShellServices() = default;

    // Puts the text into pane 0 of the main frame's status bar; nothing while there is no frame.
    virtual void SetStatusText(const std::string& text) = 0;
    // Sets the main window's title: the program title alone for an empty name, else the program
    // title, "-" and the name (the project file's name).
    virtual void UpdateTitle(const std::string& name) = 0;
    // Shows the page as its toolbar command does: its button shows pressed and the page host
    // switches to it, committing the page being left. Nothing once shut-down began.
    virtual void ShowPage(shell::Page page) = 0;
    // Shows the project's scene with the image path in the viewer, its hotspot marks taken in
    // image coordinates, after the adjust step (when given) changed the record; nothing for a
    // path no scene has, and then the adjust step does not run. A shell without the scene
    // bridge (the pages' fakes that test something else) leaves the viewer as it is.
    virtual void ShowSceneInViewer(const std::string& /*path*/, CViewerBase& /*viewer*/,
                                   const SceneViewAdjust& /*adjust*/) {}
    void ShowSceneInViewer(const std::string& path, CViewerBase& viewer) {
        ShowSceneInViewer(path, viewer, SceneViewAdjust());
    }
    // Hands the record of every scene of the project to the viewer (SetScenes); likewise
    // nothing by default.
    virtual void LoadScenesIntoViewer(CViewerBase& /*viewer*/) {}

    // Publishes the project to the output its publish settings choose or previews it, under
    // the progress dialog; true when the job succeeded. A shell that cannot publish (the pages'
    // fakes) answers false.
    virtual bool Publish(PublishKind /*kind*/) { return false; }
    // The tour-path page made its core (null: the core goes): the shell lets the figures'
    // services and the path viewer's playback reach it before the page fills it. Nothing by
    // default.
    virtual void AttachPathPage(CPathPageCore* /*page*/) {}
    // A settings file of the program folder (last.ini) could not be written: the box naming it
    // (ShowSettingsNotWritten). The application shows it once per file and run, whoever asks,
    // its own save at exit included; by default it shows every time.
    virtual void ReportSettingsNotWritten(const std::string& path) { ShowSettingsNotWritten(path); }
    // The program folder (last.ini, the viewer's runtime files); empty by default.
    virtual const std::string& ProgramFolder() const {
        static const std::string kNone;
        return kNone;
    }
};
