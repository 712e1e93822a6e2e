#pragma once
// What a page or dialog of the editor works on, handed to it at construction instead of a way
// to the application object: the open project, the program settings, the tool-selection state,
// the three viewers, the modal services, the shell's narrow interface and what the other pages
// offer (CPageRegistry).
//
// The shell builds one context and every page keeps a copy; copies name the same objects. What
// a context names must outlive every page that holds it: in the program the application owns
// all of it for the whole run. UI thread only.

#include "editor/common/CPageRegistry.h"
#include "editor/common/CShellServices.h"

class CProgramSettings;
class CProject;
class CValueEditors;
class CViewerBase;

namespace platform::ui {
class ModalServices;
}

namespace shell {
class CToolState;
}

// The application's viewers: the scene settings page's, the tour-path page's and the hidden one
// that renders tour-path frame thumbnails. None may be null.
struct CPageViewers {
    CViewerBase* scene = nullptr;
    CViewerBase* path = nullptr;
    CViewerBase* thumbnails = nullptr;
};

class CPageContext {
public:
    // modal are the services the program installed (platform::ui::CurrentModalServices); the
    // message boxes of core/MessageBoxes.h show on the same services.
    CPageContext(CProject& project, CProgramSettings& settings, shell::CToolState& tools,
                 const CPageViewers& viewers, platform::ui::ModalServices& modal,
                 CShellServices& shell, CPageRegistry& pages);

    CProject& Project() const { return *m_project; }
    CProgramSettings& Settings() const { return *m_settings; }
    shell::CToolState& Tools() const { return *m_tools; }
    CViewerBase& SceneViewer() const { return *m_viewers.scene; }
    CViewerBase& PathViewer() const { return *m_viewers.path; }
    CViewerBase& ThumbnailViewer() const { return *m_viewers.thumbnails; }
    platform::ui::ModalServices& Modal() const { return *m_modal; }
    CShellServices& Shell() const { return *m_shell; }
    CPageRegistry& Pages() const { return *m_pages; }

    // The property grid's value editors (the dialogs of the actions, scenes, views and the
    // loading screen); not owned. Null until the shell installs them: their rows open nothing.
    void SetValueEditors(CValueEditors* editors) { m_valueEditors = editors; }
    CValueEditors* ValueEditors() const { return m_valueEditors; }

private:
    CProject* m_project;
    CProgramSettings* m_settings;
    shell::CToolState* m_tools;
    CPageViewers m_viewers;
    platform::ui::ModalServices* m_modal;
    CShellServices* m_shell;
    CPageRegistry* m_pages;
    CValueEditors* m_valueEditors = nullptr;
};
