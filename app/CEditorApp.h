#pragma once
// The application object: owns for the whole run the command map with the tool-selection
// state, the viewers, the language library, the remembered folders and the one open project;
// runs start-up, message pre-translation and the orderly shut-down. It is also the element
// visitor that keeps the one-per-skin flags, and installs the element services from before the
// main frame exists until shut-down. Pages and dialogs do not
// reach for it: it hands them a page context naming what they work on (MakePageContext) and
// answers what they ask of the shell through CShellServices.

#include "app/CAppElementServices.h"
#include "app/CAppElementVisitor.h"
#include "app/CCommandMap.h"
#include "app/CProjectLifecycle.h"
#include "app/CProjectViews.h"
#include "app/CSettingsReports.h"
#include "app/CStatusFormatter.h"
#include "app/DesktopFailure.h"
#include "core/CLanguageManager.h"
#include "core/CProgramSettings.h"
#include "editor/common/CPageContext.h"
#include "editor/common/FrameExcess.h"
#include "editor/pages/path/CPathPlaybackListener.h"
#include "editor/properties/editors/CValueEditorDialogs.h"
#include "project/CProject.h"
#include "project/CProjectDocument.h"
#include "projectio/ProjectFiles.h"
#include "viewer/CPanoViewer.h"
#include "viewer/CViewerHost.h"

#include <wx/app.h>

#include <memory>
#include <optional>
#include <string>

class CHotspotPage;
class CMainFrame;
class CMapPage;
class CPageHostDlg;
class CPathPage;
class CSceneSettingsPage;
class CScenePage;
class CSkinPage;
class wxUpdateUIEvent;
class CPublishManager;
namespace platform::shell {
class DesktopShell;
}
namespace platform::ui {
class WxModalServices;
}

class CEditorApp : public wxApp,
                   public shell::CAppElementVisitor,
                   private shell::CCommandTarget,
                   private CShellServices,
                   private CPageRegistry,
                   private shell::CProjectViews {
public:
    // The program folder is the executable's folder unless given (tests run the shell against
    // a copy of the program folder).
    CEditorApp();
    explicit CEditorApp(std::string programFolder);
    ~CEditorApp() override;

    // Installs its modal services unless some are installed already (a test's). False when the
    // program cannot start; true also when the user left through the start dialog's Exit, after
    // which OnRun ends the program at once with status 0.
    bool OnInit() override;
    int OnRun() override;
    // The program's file dialogs with a picture preview are the editor's: a test that shows
    // the toolkit's dialogs through services of its own gets the same ones.
    static void UseEditorFileDialogs(platform::ui::WxModalServices& services);
    // The boundary of every event handler: shows the box for what escaped one
    // (ShowCaughtException) and keeps the event loop running.
    bool OnExceptionInMainLoop() override;
    int FilterEvent(wxEvent& event) override;

    const std::string& ProgramFolder() const override { return m_programFolder; }
    // Once per file and run, shared with SaveSettings.
    void ReportSettingsNotWritten(const std::string& path) override;

    // The orderly shut-down: writes last.ini once and closes the main window. Idempotent:
    // after the first call it does nothing, and callers that find IsShuttingDown() set unwind
    // without touching windows. Every error that ends the running program comes here.
    void CloseMainWindow() override;
    bool IsShuttingDown() const { return m_shuttingDown; }
    // Writes last.ini beside the program; a file that cannot be written is reported in the
    // settings-file box.
    void SaveSettings();
    // The close prompt: true to go on closing.
    bool CloseProject();
    // New, Open, Save, the close prompt and the skin file commands over this application's
    // project, pages and frame; they exist once start-up has made the pages.
    shell::CProjectLifecycle& GetLifecycle();
    // The live project document: the project with the skin canvas dialog's window control, the
    // map picture and the slide-show row; exists once start-up has made the pages.
    CProjectDocument& GetDocument();
    // "<title>" or "<title>-<name>" with the program title string 62775.
    void UpdateTitle(const std::string& name) override;
    // Pane 0 of the main frame's status bar; nothing without a frame.
    void SetStatusText(const std::string& text) override;

    // The context of the pages and dialogs: this application's project, settings, tool state,
    // viewers and shell services, with the modal services installed now.
    CPageContext MakePageContext();

    // The command map's entries for the main frame.
    bool RunCommand(int id);
    void UpdateCommandUi(wxUpdateUIEvent& event);
    void OnLanguageCommand(int id);
    shell::CToolState& ToolState() { return m_commands.State(); }

    // Tool selection called by the tools and loaders.
    void SelectSkinSelectionTool();
    void ClearMapToolFlags() { ToolState().ClearMapToolFlags(); }
    void SelectMapSelectionTool();
    void ClearHotspotToolFlags() { ToolState().ClearHotspotToolFlags(); }
    void SelectHotspotSelectionTool();
    void ClearUniqueControlFlags() { ToolState().ClearUniqueControlFlags(); }
    // The skin loaders record each one-per-skin control they load.
    void SetHasViewer(bool has) { ToolState().SetHasUnique(shell::UniqueControl::Viewer, has); }
    void SetHasMap(bool has) { ToolState().SetHasUnique(shell::UniqueControl::Map, has); }
    void SetHasListbox(bool has) { ToolState().SetHasUnique(shell::UniqueControl::Listbox, has); }
    void SetHasCombobox(bool has) { ToolState().SetHasUnique(shell::UniqueControl::Combobox, has); }
    void SetHasThumbnail(bool has) {
        ToolState().SetHasUnique(shell::UniqueControl::Thumbnails, has);
    }
    void SetHasAgentInfo(bool has) {
        ToolState().SetHasUnique(shell::UniqueControl::AgentInfo, has);
    }
    void SetHasSceneDescription(bool has) {
        ToolState().SetHasUnique(shell::UniqueControl::SceneDescription, has);
    }
    void SetHasStatusbar(bool has) {
        ToolState().SetHasUnique(shell::UniqueControl::StatusBar, has);
    }

    // The main frame; null before start-up created it and after shut-down began.
    CMainFrame* GetMainFrame() const;
    // The page host and its pages; start-up makes them as soon as the frame is on the screen.
    bool HasPageHost() const { return m_pageHost != nullptr; }
    void SetPageHost(CPageHostDlg* host) { m_pageHost = host; }
    CPageHostDlg& GetPageHost();
    CSkinPage& GetSkinPage();
    CSceneSettingsPage& GetSceneSettingsPage();
    CPathPage& GetPathPage();
    CMapPage& GetMapPage();
    CHotspotPage& GetHotspotPage();
    CScenePage& GetScenePage();
    // The frame's excess over 800 x 569, read now; 0/0 without a frame.
    int GetExtraWidth() const { return GetFrameExcess().width; }
    int GetExtraHeight() const { return GetFrameExcess().height; }
    shell::FrameExcess GetFrameExcess() const;

    CProject& GetProject() { return m_project; }
    CProgramSettings& GetSettings() { return m_settings; }
    CLanguageManager& GetLanguageManager() { return m_languageManager; }

    // The viewers: scene settings page, tour-path page, and the hidden one for thumbnails.
    CPanoViewer& GetSceneViewer() { return m_sceneViewer; }
    CPanoViewer& GetPathViewer() { return m_pathViewer; }
    CViewerHost& GetViewerHost() { return m_viewerHost; }
    // Hands the project's scene with the image path to the viewer, adjusted by the caller's
    // step; nothing for an unknown path.
    using CShellServices::ShowSceneInViewer;
    void ShowSceneInViewer(const std::string& path, CViewerBase& viewer,
                           const SceneViewAdjust& adjust) override;
    // The same with the view editor's own initial pan.
    void ShowSceneInViewEditor(const std::string& path, CViewerBase& viewer, int initialPan);
    // Hands every scene's record to the viewer.
    void LoadScenesIntoViewer(CViewerBase& viewer) override;
    // The element services and the path viewer's playback listener reach the tour-path
    // page's core.
    void AttachPathPage(CPathPageCore* page) override;

    // Page commands called by the project open and the start dialog.
    void OnShowScenePage();
    void OnShowSkinPage();

private:
    bool StartUp();
    bool BuildLanguageMenu();
    void EndStartUp();
    // Hands the help page to the desktop's handler; when none opens it, a box names the page.
    void OpenHelpPage();
    shell::CommandContext Context() const;
    // The element visitor's flags are the tool-selection state's.
    shell::CToolState& UniqueControlFlags() override { return ToolState(); }
    // Takes the element services out again when they are this application's.
    void RemoveElementServices();

    // shell::CCommandTarget and CShellServices: the one ShowPage serves both. It presses the
    // page's button as the page commands do, which changes nothing after the command map has
    // pressed it already.
    void SelectSkinTool(shell::SkinTool tool) override;
    void SelectButtonTool(int kind) override;
    void OpenMapImage() override;
    void RemoveMap() override;
    void SetMapView(shell::ViewMode mode) override;
    void SelectMapTool(shell::MapTool tool) override;
    void SetHotspotView(shell::ViewMode mode) override;
    void SelectHotspotTool(shell::HotspotTool tool) override;
    void ShowPage(shell::Page page) override;
    bool IsPageShown(shell::Page page) const override;
    void StoreShownPages() override;
    void RebuildSlideshow() override;
    bool Publish(PublishKind kind) override;
    void RunAppCommand(int id) override;
    bool IsCommandAvailable(int id) const override;

    // CPageRegistry: what the pages offer each other, answered by the page that offers it.
    void MarkScenePanel(ScenePanel panel) override;
    bool IsSceneUsedInPaths(const std::string& imagePath) override;
    void RemoveFramesOfScene(const std::string& imagePath) override;
    void FollowScenesInSlideshow() override;
    void AddLinkMapNode(const std::string& imagePath) override;
    void PurgeLinkMapNodes() override;
    double GetCylinderTiltLimit(const std::string& imagePath) override;
    double GetCylinderMaxFov(const std::string& imagePath) override;
    void GetViewerAreaSize(int& width, int& height) override;
    void GetViewerSize(int& width, int& height) override;
    void SetShownScenePath(const std::string& imagePath) override;
    void ForgetScene(const CScene& scene) override;
    void OnSceneKindChanged(const CScene& scene) override;
    std::string GetMapImagePath() override;

    // shell::CProjectViews: the page host, the main frame and the start dialog. ShowPage,
    // SetStatusText and CloseMainWindow serve it too.
    shell::CPageSet& Pages() override;
    void ReleaseProjectContent() override;
    void ReleaseSkinContent() override;
    void RefreshAfterProjectLoad() override;
    void RefreshAfterSkinLoad() override;
    void SetTitle(const std::string& fileName) override { UpdateTitle(fileName); }
    std::optional<shell::StartChoice> RunStartDialog(shell::StartDialogWayOut wayOut) override;
    // Hands the web site of Home Page (string 63915) to the desktop's handler.
    void OpenHomePage();
    // The box for a page the desktop's handler did not open (nothing when it opened).
    void ReportDesktopFailure(shell::DesktopPage page, int status, const std::string& where);

    std::string m_programFolder;
    CLanguageManager m_languageManager;
    CStatusFormatter m_statusFormatter;
    CPathPlaybackListener m_playbackListener;
    CPanoViewer m_sceneViewer;
    CPanoViewer m_pathViewer;
    CViewerHost m_viewerHost;
    CProgramSettings m_settings;
    shell::CCommandMap m_commands;
    CProject m_project;
    shell::CAppElementServices m_elementServices{m_project, m_settings};
    // The property grid's value dialogs, over the frame.
    CValueEditorDialogs m_valueEditors{m_project, [this] { return GetTopWindow(); },
                                       [this] { return MakePageContext(); }};
    CPageHostDlg* m_pageHost = nullptr;
    projectio::CDiskProjectFiles m_projectFiles;
    // Made over the skin canvas dialog's window control once the frame holds it.
    std::optional<CProjectDocument> m_document;
    std::optional<shell::CProjectLifecycle> m_lifecycle;
    bool m_shuttingDown = false;
    // The user chose Exit in the start dialog at start-up.
    bool m_leftAtStart = false;
    bool m_settingsWritten = false;
    // Which settings files the author was told could not be written: one box per file, from
    // the FTP settings dialog and the save at exit alike.
    CSettingsReports m_settingsReports;

    // Publishing: one manager for the run, made at the first job, so that a preview's folder
    // stays for the HTML page until the next job or the end of the program; the shell it
    // opens the output folder and page with.
    std::unique_ptr<platform::shell::DesktopShell> m_publishShell;
    std::unique_ptr<CPublishManager> m_publishManager;
};

wxDECLARE_APP(CEditorApp);
