/*
 * Assembles the running editor and passes requests between its parts. OnInit installs the toolkit
 * services, then StartUp loads settings and language, creates the frame, takes the page host from
 * it, and builds the document and the lifecycle before the start dialog runs. Commands enter
 * through RunCommand, go through the command map and come back to this object as the map's target,
 * which hands them to a page, the lifecycle or the publish manager. m_pageHost and m_shuttingDown
 * decide what may run: the page getters assert a page host, so code reachable before start-up ends
 * or after closing begins tests them first.
 */
#include "app/CEditorApp.h"

#include "app/CAboutDlg.h"
#include "app/CClientView.h"
#include "app/CHtmlPreviewPage.h"
#include "app/CLanguageMenu.h"
#include "app/CMainFrame.h"
#include "app/CPageHostDlg.h"
#include "app/CProjectStartDlg.h"
#include "app/CSkinOpenDlg.h"
#include "app/CSplashWnd.h"
#include "app/DesktopFailure.h"
#include "app/ProgramFiles.h"
#include "app/ViewerBridge.h"
#include "core/CFontInfo.h"
#include "core/FileHelpers.h"
#include "core/MessageBoxes.h"
#include "core/ViewerRecords.h"
#include "editor/common/CPreviewFileDlg.h"
#include "editor/common/UniqueControlFlags.h"
#include "editor/pages/hotspots/CHotspotPage.h"
#include "editor/pages/hotspots/CLinkMap.h"
#include "editor/pages/map/CMapPage.h"
#include "editor/pages/path/CPathPage.h"
#include "editor/pages/path/CPathPageCore.h"
#include "editor/pages/publish/CPublishProgressDlg.h"
#include "editor/pages/scenes/CScenePage.h"
#include "editor/pages/settings/CSceneSettingsPage.h"
#include "editor/pages/skin/CSkinCanvasDlg.h"
#include "editor/pages/skin/CSkinPage.h"
#include "model/tourpath/CPointMarker.h"
#include "platform/Assert.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/shell/Shell.h"
#include "platform/ui/ModalServices.h"
#include "platform/wx/WxDesktop.h"
#include "platform/wx/WxModalServices.h"
#include "platform/wx/WxResources.h"
#include "platform/wx/WxSurface.h"
#include "project/CRecentProjects.h"
#include "publish/CPublishManager.h"
#include "publish/CPublishSnapshot.h"
#include "publish/OutputPathCheck.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"

#include <wx/gdicmn.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>

#include <exception>
#include <memory>

namespace {

// OnInit fills these only when no services are installed yet. Otherwise they stay null and the
// services already in place are used and left alone.
std::unique_ptr<platform::ui::WxModalServices> s_wxServices;
std::unique_ptr<platform::ui::WxSurfaceServices> s_wxSurfaces;

// Where the frame's menu resource keeps the Language popup: the first item of the second menu.
constexpr std::size_t kLanguageMenuHolder = 1;
constexpr std::size_t kLanguagePopupItem = 0;

}  // namespace

CEditorApp::CEditorApp() : CEditorApp(platform::fs::ExecutableFolder()) {}

// The viewers are wired up before any window exists. The scene and path viewers share one status
// formatter, whose text ends in SetStatusText and is dropped there while there is no main frame.
CEditorApp::CEditorApp(std::string programFolder)
    : m_programFolder(std::move(programFolder)),
      m_statusFormatter([this](const std::string& text) { SetStatusText(text); }) {
    m_sceneViewer.SetStatusListener(&m_statusFormatter);
    m_pathViewer.SetStatusListener(&m_statusFormatter);
    // Only the path viewer reports playback. The listener has no page to pass it to until
    // AttachPathPage gives it one.
    m_pathViewer.SetPlaybackListener(&m_playbackListener);
    m_sceneViewer.SetIgnoreMouse(true);
    m_sceneViewer.SetNavigationStripVisible(false);
    m_viewerHost.GetViewer().SetNavigationStripVisible(false);
    m_elementServices.SetViewerHost(&m_viewerHost);
    // The recent list lives in the config.xml the start dialog lists.
    SetConfigFolder(m_programFolder);
}

// Withdraws what the constructor and OnInit made known program-wide. Each pointer is compared
// first, so that services installed by someone else stay installed.
CEditorApp::~CEditorApp() {
    SetConfigFolder({});
    RemoveElementServices();
    // The installed pointer is cleared before reset() destroys the object it names; the other way
    // round it would dangle in between.
    if (platform::ui::InstalledModalServices() == s_wxServices.get()) {
        platform::ui::SetCurrentModalServices(nullptr);
    }
    s_wxServices.reset();
    if (platform::ui::InstalledSurfaceServices() == s_wxSurfaces.get()) {
        platform::ui::SetCurrentSurfaceServices(nullptr);
    }
    s_wxSurfaces.reset();
}

// wxWidgets takes false as a failed start and does not call OnRun. A user who chose Exit in the
// start dialog therefore gets true here, and OnRun then returns 0 without entering the main loop.
bool CEditorApp::OnInit() {
    if (!platform::ui::InstalledModalServices()) {
        s_wxServices = std::make_unique<platform::ui::WxModalServices>();
        UseEditorFileDialogs(*s_wxServices);
        platform::ui::SetCurrentModalServices(s_wxServices.get());
    }
    if (!platform::ui::InstalledSurfaceServices()) {
        s_wxSurfaces = std::make_unique<platform::ui::WxSurfaceServices>();
        platform::ui::SetCurrentSurfaceServices(s_wxSurfaces.get());
    }
    try {
        if (StartUp()) {
            return true;
        }
    } catch (...) {
        // Ours first (a language library without the templates the shell is built from, a
        // machine without fonts), then memory, then anything else: each ends the start-up.
        ShowCaughtException();
    }
    // Reached both when StartUp returns false and when it throws, so a half-built shell is taken
    // down in one place.
    EndStartUp();
    // Leaving through Exit is what the user chose, not a failure to start.
    return m_leftAtStart;
}

int CEditorApp::OnRun() {
    if (m_leftAtStart) {
        return 0;
    }
    return wxApp::OnRun();
}

// Makes file dialogs that ask for a preview use the editor's own dialog class; the request's
// preview path is handed on to it.
void CEditorApp::UseEditorFileDialogs(platform::ui::WxModalServices& services) {
    services.SetPreviewDialogFactory(
        [](wxWindow* parent, const wxString& title, const wxString& folder,
           const wxString& wildcard, long style,
           const platform::ui::FileDialogRequest& request) -> std::unique_ptr<wxFileDialog> {
            return std::make_unique<CPreviewFileDlg>(parent, title, folder, wildcard, style,
                                                     request.previewPath);
        });
}

bool CEditorApp::OnExceptionInMainLoop() {
    // A command or page handler let a failure through: the user sees its box, and the program
    // and its open project stay.
    ShowCaughtException();
    // True tells wxWidgets to carry on with the main loop; false would end it.
    return true;
}

// The order of the steps counts: the language comes before the frame, whose templates are in the
// language library, and the element services before the pages, whose elements use them while being
// built. On false or an exception nothing is undone here; EndStartUp does that.
bool CEditorApp::StartUp() {
    // Font heights in points become pixels at the display's resolution, as the skin shows them.
    CFontInfo::SetScreenPixelsPerInch(wxGetDisplayPPI().GetHeight());
    m_settings.Load(m_programFolder);
    m_languageManager.SetFolder(platform::fs::Join(m_programFolder, "language"));
    if (!m_languageManager.LoadStartupLanguage()) {
        return false;
    }
    m_pathViewer.LoadNavigationBitmap();
    CSplashWnd::EnableSplashScreen(true);
    // The pages' elements ask these from their construction on.
    m_elementServices.SetScreenHeight(wxGetDisplaySize().GetHeight());
    SetCurrentElementServices(&m_elementServices);
    // Held by a raw pointer because wxWidgets deletes a top-level window itself after Destroy(),
    // which EndStartUp calls when the start fails.
    auto* frame = new CMainFrame(MakePageContext());
    SetTopWindow(frame);

    wxIconBundle icons;
    for (unsigned id : {res::kSmallIcon, res::kLargeIcon}) {
        // An icon that does not load is skipped, and the frame gets whatever the bundle then
        // holds.
        if (const std::optional<wxIcon> icon = bvwx::Icon(id)) {
            icons.AddIcon(*icon);
        }
    }
    frame->SetIcons(icons);

    if (!shell::CheckProgramFiles(m_programFolder)) {
        MessageBoxById(res::kStrProgramFilesCaption, res::kStrProgramFilesText,
                       platform::ui::kMbIconError);
        // At this point the frame exists but the page host, the document and the lifecycle do not,
        // so the clean-up must cope with all three being unset.
        return false;
    }
    UpdateTitle("");
    // The frame maps first and the pages are made at its final size, before anything can ask
    // for a page: until then commands and their update events find no page host and do
    // nothing.
    frame->ShowMaximised();
    // Closed while it came up: there is nothing to make the pages for.
    if (m_shuttingDown) {
        return false;
    }
    // Opens the gate for commands: RunCommand, UpdateCommandUi and ShowPage do nothing while this
    // is null.
    m_pageHost = &frame->GetPageHost();
    m_elementServices.SetSkinSurface(&GetSkinPage().GetCanvasDlg());
    // The link map dialog is looked up at each call, since it may not exist. The page host is
    // tested first because GetHotspotPage asserts on a null one.
    m_elementServices.SetLinkMapRepaint([this] {
        if (CLinkMapDlg* linkMap = m_pageHost ? GetHotspotPage().GetLinkMapDlg() : nullptr) {
            linkMap->GetEditor().Invalidate();
        }
    });
    GetSkinPage().SetElementVisitor(this);
    // The document has to be emplaced before the lifecycle, which is handed a reference to it
    // below.
    m_document.emplace(m_project, GetSkinPage().GetCanvasDlg().GetWindowControl());
    // Loaded rows get the width the page's path list gives them.
    m_document->SetPathRowWidth(GetPathPage().GetPathRowWidth());
    shell::CProjectViews& views = *this;
    m_lifecycle.emplace(*m_document, m_settings, m_programFolder, m_projectFiles, views);
    frame->Update();
    // Work always begins in the start dialog; leaving it through Exit ends the program.
    if (!m_lifecycle->ShowStartDialog(shell::StartDialogWayOut::Exit)) {
        return false;
    }
    UpdateTitle(GetFileName(m_lifecycle->ProjectPath()));
    if (!BuildLanguageMenu()) {
        return false;
    }
    frame->GetMenuBar()->Refresh();
    return true;
}

bool CEditorApp::BuildLanguageMenu() {
    wxMenuBar* bar = GetMainFrame()->GetMenuBar();
    // Menu positions count from zero, so position 1 needs a count of at least 2. With a single
    // menu, 1 > 1 is false and the holder becomes null, which ends in a false return instead of an
    // access past the end.
    wxMenu* holder =
        bar->GetMenuCount() > kLanguageMenuHolder ? bar->GetMenu(kLanguageMenuHolder) : nullptr;
    wxMenuItem* item = holder && holder->GetMenuItemCount() > kLanguagePopupItem
                           ? holder->FindItemByPosition(kLanguagePopupItem)
                           : nullptr;
    wxMenu* popup = item ? item->GetSubMenu() : nullptr;
    // The leading :: picks the free function; without it the name would find this member, which
    // takes no arguments.
    if (!popup || !::BuildLanguageMenu(*popup, m_languageManager)) {
        return false;
    }
    // The placeholder carries a command id the toolkit knows only shifted.
    if (popup->FindItem(bvwx::ToWxId(cmd::kLanguagePlaceholder))) {
        popup->Destroy(bvwx::ToWxId(cmd::kLanguagePlaceholder));
    }
    CheckCurrentLanguage(*popup, m_languageManager);
    return true;
}

// Takes back every pointer and callback that leads into the pages before the frame is destroyed,
// because the pages go with it. The null and empty values also suit a start that failed before the
// pages were made.
void CEditorApp::EndStartUp() {
    CSplashWnd::HideSplashScreen();
    m_pageHost = nullptr;
    m_elementServices.SetSkinSurface(nullptr);
    m_elementServices.SetPathPage(nullptr);
    m_playbackListener.Attach(nullptr);
    m_elementServices.SetLinkMapRepaint({});
    if (wxWindow* frame = GetTopWindow()) {
        frame->Destroy();
    }
    RemoveElementServices();
}

// The element services and the playback listener must name the same page, so they are set together
// here and cleared together in EndStartUp and CloseMainWindow.
void CEditorApp::AttachPathPage(CPathPageCore* page) {
    m_elementServices.SetPathPage(page);
    m_playbackListener.Attach(page);
}

// Called from EndStartUp, CloseMainWindow and the destructor. The comparison makes a repeated call
// do nothing and leaves another object's services in place.
void CEditorApp::RemoveElementServices() {
    if (InstalledElementServices() == &m_elementServices) {
        SetCurrentElementServices(nullptr);
    }
}

// wxWidgets passes events through here before their normal handling. Event_Processed stops an
// event, which happens only when the splash window claims it; Event_Skip lets it go on, so a
// Return release that starts playback still reaches its window.
int CEditorApp::FilterEvent(wxEvent& event) {
    if (CSplashWnd::PreTranslateAppMessage(event)) {
        return Event_Processed;
    }
    // The order of the tests matters: the page host before GetPathPage, which asserts it, and the
    // event type before the cast, which is valid only for a key event. An event object that is not
    // a window becomes null in the dynamic_cast.
    if (m_pageHost && !m_shuttingDown && event.GetEventType() == wxEVT_KEY_UP &&
        static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_RETURN &&
        m_pageHost->IsVisible(shell::Page::Path) &&
        !GetPathPage().IsFrameGridWindow(dynamic_cast<wxWindow*>(event.GetEventObject()))) {
        // A release in the frame grid reaches its tool, which plays by itself.
        GetPathPage().PlayCurrentPath();
    }
    return Event_Skip;
}

// Can be asked for by the Exit command, the publish routine and the start dialog, so only the
// first call does the work. The flag goes up before anything is taken down, which turns away
// commands arriving in the meantime.
void CEditorApp::CloseMainWindow() {
    if (m_shuttingDown) {
        return;
    }
    m_shuttingDown = true;
    // Read from GetTopWindow directly, because GetMainFrame already returns null once
    // m_shuttingDown is set.
    CMainFrame* frame = dynamic_cast<CMainFrame*>(GetTopWindow());
    m_pageHost = nullptr;
    m_elementServices.SetSkinSurface(nullptr);
    m_elementServices.SetPathPage(nullptr);
    m_playbackListener.Attach(nullptr);
    m_elementServices.SetLinkMapRepaint({});
    if (frame) {
        frame->ShutDown();
    } else {
        // With no frame to shut down, the settings are written from here.
        SaveSettings();
    }
    RemoveElementServices();
}

void CEditorApp::SaveSettings() {
    if (m_settingsWritten) {
        return;
    }
    // Set before the attempt, so a write that fails is reported once and not tried again by a
    // later call.
    m_settingsWritten = true;
    if (!m_settings.Save(m_programFolder)) {
        m_settingsReports.Report(CProgramSettings::IniPath(m_programFolder));
    }
}

void CEditorApp::ReportSettingsNotWritten(const std::string& path) {
    m_settingsReports.Report(path);
}

// True means the caller may go on closing. The Exit command keeps the window open on false.
bool CEditorApp::CloseProject() {
    // Before the frame there is no project to lose.
    return !m_lifecycle || m_lifecycle->CloseProject();
}

shell::CProjectLifecycle& CEditorApp::GetLifecycle() {
    BV_ASSERT(m_lifecycle, "the lifecycle exists once start-up has made the pages");
    return *m_lifecycle;
}

CProjectDocument& CEditorApp::GetDocument() {
    BV_ASSERT(m_document, "the document exists once start-up has made the pages");
    return *m_document;
}

// Joins the resource title and the name with a hyphen: title "Editor" and name "tour" give
// "Editor-tour". An empty name, as StartUp passes before a project is chosen, gives the title
// alone.
void CEditorApp::UpdateTitle(const std::string& name) {
    wxWindow* frame = GetTopWindow();
    if (!frame) {
        return;
    }
    const wxString title = bvwx::String(res::kStrTitle);
    frame->SetLabel(name.empty() ? title : title + "-" + wxString::FromUTF8(name));
}

void CEditorApp::SetStatusText(const std::string& text) {
    if (CMainFrame* frame = GetMainFrame()) {
        frame->SetStatusPaneText(wxString::FromUTF8(text));
    }
}

// Takes the modal services current at this moment, so OnInit has to install them before StartUp
// calls this.
CPageContext CEditorApp::MakePageContext() {
    CPageContext context(m_project, m_settings, ToolState(),
                         {&m_sceneViewer, &m_pathViewer, &m_viewerHost.GetViewer()},
                         platform::ui::CurrentModalServices(), *this, *this);
    context.SetValueEditors(&m_valueEditors);
    return context;
}

// Null before the frame exists and from the start of shut-down on, even while the window itself is
// still there. Callers have to test the result.
CMainFrame* CEditorApp::GetMainFrame() const {
    return m_shuttingDown ? nullptr : dynamic_cast<CMainFrame*>(GetTopWindow());
}

// All the page getters below go through this assertion, so they may be called only between the end
// of page creation and shut-down.
CPageHostDlg& CEditorApp::GetPageHost() {
    BV_ASSERT(m_pageHost, "the page host exists from start-up until shut-down");
    return *m_pageHost;
}
CSkinPage& CEditorApp::GetSkinPage() { return GetPageHost().GetSkinPage(); }
CSceneSettingsPage& CEditorApp::GetSceneSettingsPage() {
    return GetPageHost().GetSceneSettingsPage();
}
CPathPage& CEditorApp::GetPathPage() { return GetPageHost().GetPathPage(); }
CMapPage& CEditorApp::GetMapPage() { return GetPageHost().GetMapPage(); }
CHotspotPage& CEditorApp::GetHotspotPage() { return GetPageHost().GetHotspotPage(); }
CScenePage& CEditorApp::GetScenePage() { return GetPageHost().GetScenePage(); }

shell::FrameExcess CEditorApp::GetFrameExcess() const {
    const CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetFrameExcess() : shell::FrameExcess{};
}

// Built afresh for each command and each update event, so the rules see the scenes and map picture
// as they are now. Without a page host there is no map picture.
shell::CommandContext CEditorApp::Context() const {
    shell::CommandContext context;
    context.hasScenes = !m_project.GetScenes().empty();
    context.hasMapImage = m_pageHost && m_pageHost->GetMapPage().HasMapImage();
    return context;
}

// No check for a disabled command is needed here, as Execute applies the update rule itself before
// it runs the handler. False covers that case as well as a missing page host and an unknown id.
bool CEditorApp::RunCommand(int id) {
    if (m_shuttingDown || !m_pageHost) {
        return false;
    }
    return m_commands.Execute(id, Context(), *this);
}

// During start-up and shut-down the event is left untouched, so the item keeps the state it has.
void CEditorApp::UpdateCommandUi(wxUpdateUIEvent& event) {
    if (m_shuttingDown || !m_pageHost) {
        return;
    }
    const std::optional<shell::CommandUi> ui =
        m_commands.UpdateUi(bvwx::FromWxId(event.GetId()), Context(), *this);
    if (!ui) {
        // An id the command map does not know shows disabled, in line with RunCommand, which would
        // not run it.
        event.Enable(false);
        return;
    }
    event.Enable(ui->enabled);
    // An empty pressed value means the rule says nothing about the check mark, which must then
    // stay as it is. Check() is meant for checkable items only.
    if (ui->pressed && event.IsCheckable()) {
        event.Check(*ui->pressed);
    }
}

void CEditorApp::OnLanguageCommand(int id) { m_languageManager.OnLanguageCommand(id); }

void CEditorApp::ShowSceneInViewer(const std::string& path, CViewerBase& viewer,
                                   const SceneViewAdjust& adjust) {
    shell::CanvasScaling canvas;
    if (m_pageHost) {
        // The first function takes the scale off the hotspot page's figures and the second puts it
        // back. Without pages there are no figures to rescale, and the default canvas is passed
        // on.
        canvas = {[this] { GetHotspotPage().UnscaleFigures(); },
                  [this] { GetHotspotPage().RescaleFigures(); }};
    }
    shell::ShowSceneInViewer(m_project, path, viewer, canvas, adjust, shell::HotspotTargetLabel);
}

void CEditorApp::LoadScenesIntoViewer(CViewerBase& viewer) {
    shell::CanvasScaling canvas;
    if (m_pageHost) {
        canvas = {[this] { GetHotspotPage().UnscaleFigures(); },
                  [this] { GetHotspotPage().RescaleFigures(); }};
    }
    shell::LoadScenesIntoViewer(m_project, viewer, canvas, shell::HotspotTargetLabel);
}

void CEditorApp::ShowSceneInViewEditor(const std::string& path, CViewerBase& viewer,
                                       int initialPan) {
    // The pan is written into the viewer's scene info through the adjust hook; the hook itself
    // changes nothing in the project's scene.
    ShowSceneInViewer(path, viewer,
                      [initialPan](CViewerSceneInfo& info) { info.initialPan = initialPan; });
}

// The page registry: each request goes to the page that offers it.
void CEditorApp::MarkScenePanel(ScenePanel panel) {
    // There is no default case, so a compiler that checks switches over enumerations can point
    // here when a panel is added.
    switch (panel) {
        case ScenePanel::SceneSettings:
            GetSceneSettingsPage().GetListPanel().MarkChanged();
            return;
        case ScenePanel::Hotspot:
            GetHotspotPage().GetListPanel().MarkChanged();
            return;
        case ScenePanel::Path:
            GetPathPage().GetListPanel().MarkChanged();
            return;
    }
}
bool CEditorApp::IsSceneUsedInPaths(const std::string& imagePath) {
    return GetPathPage().IsSceneUsedInPaths(imagePath);
}
void CEditorApp::RemoveFramesOfScene(const std::string& imagePath) {
    GetPathPage().RemoveFramesOfScene(imagePath);
}
void CEditorApp::FollowScenesInSlideshow() { GetPathPage().FollowScenes(); }
void CEditorApp::AddLinkMapNode(const std::string& imagePath) {
    GetHotspotPage().AddLinkMapNode(imagePath);
}
void CEditorApp::PurgeLinkMapNodes() { GetHotspotPage().PurgeLinkMapNodes(); }
double CEditorApp::GetCylinderTiltLimit(const std::string& imagePath) {
    return GetSceneSettingsPage().GetCylinderTiltLimit(imagePath);
}
double CEditorApp::GetCylinderMaxFov(const std::string& imagePath) {
    return GetSceneSettingsPage().GetCylinderMaxFov(imagePath);
}
void CEditorApp::GetViewerAreaSize(int& width, int& height) {
    GetSceneSettingsPage().GetViewerAreaSize(width, height);
}
void CEditorApp::GetViewerSize(int& width, int& height) {
    GetSceneSettingsPage().GetViewerSize(width, height);
}
void CEditorApp::SetShownScenePath(const std::string& imagePath) {
    GetSceneSettingsPage().SetShownScenePath(imagePath);
}
void CEditorApp::ForgetScene(const CScene& scene) {
    GetSceneSettingsPage().ForgetScene(scene);
    GetHotspotPage().ForgetScene(scene);
}
// Unlike ForgetScene, this leaves the hotspot page alone: the scene remains in the project, and
// only what the settings page holds for it is dropped.
void CEditorApp::OnSceneKindChanged(const CScene& scene) {
    GetSceneSettingsPage().ForgetScene(scene);
}
std::string CEditorApp::GetMapImagePath() { return GetMapPage().MapImage(); }

// For a return to the selection tool that does not come from a command: the pressed flag and the
// page's own tool are both set, or the toolbar would show a different tool from the one in use.
void CEditorApp::SelectSkinSelectionTool() {
    ToolState().PressSkinTool(shell::SkinTool::Selection);
    GetSkinPage().SelectSelectionTool();
}

void CEditorApp::SelectMapSelectionTool() {
    ToolState().PressMapTool(shell::MapTool::Selection);
    GetMapPage().SelectSelectionTool();
}

void CEditorApp::SelectHotspotSelectionTool() {
    ToolState().PressHotspotTool(shell::HotspotTool::Selection);
    GetHotspotPage().SelectSelectionTool();
}

void CEditorApp::OnShowScenePage() { ShowPage(shell::Page::SceneList); }

void CEditorApp::OnShowSkinPage() { ShowPage(shell::Page::Skin); }

// Only the page is told. The tool state is a separate argument of the command handlers, so the
// flags are not pressed here, unlike in SelectSkinSelectionTool.
void CEditorApp::SelectSkinTool(shell::SkinTool tool) { GetSkinPage().SelectTool(tool); }

void CEditorApp::SelectButtonTool(int kind) { GetSkinPage().SelectButtonTool(kind); }

// The map page shows the picture; the document keeps it for the writer.
void CEditorApp::OpenMapImage() {
    // No value means the page took no new picture, and the document then keeps the path it had.
    if (const std::optional<std::string> picture = GetMapPage().OnOpenMapImage()) {
        GetDocument().SetMapImagePath(*picture);
    }
}

void CEditorApp::RemoveMap() {
    if (GetMapPage().OnRemoveMap()) {
        GetDocument().SetMapImagePath("");
    }
}

// Every mode other than FitToWindow is treated as actual size.
void CEditorApp::SetMapView(shell::ViewMode mode) {
    if (mode == shell::ViewMode::FitToWindow) {
        GetMapPage().OnFitToWindow();
    } else {
        GetMapPage().OnActualSize();
    }
}

void CEditorApp::SelectMapTool(shell::MapTool tool) { GetMapPage().SelectTool(tool); }

void CEditorApp::SetHotspotView(shell::ViewMode mode) {
    if (mode == shell::ViewMode::FitToWindow) {
        GetHotspotPage().OnFitToWindow();
    } else {
        GetHotspotPage().OnActualSize();
    }
}

void CEditorApp::SelectHotspotTool(shell::HotspotTool tool) { GetHotspotPage().SelectTool(tool); }

void CEditorApp::ShowPage(shell::Page page) {
    // Tested before PressPage, so that the pressed flags do not change for a page that cannot be
    // shown.
    if (!m_pageHost) {
        return;
    }
    ToolState().PressPage(page);
    GetPageHost().ShowPage(page);
}

bool CEditorApp::IsPageShown(shell::Page page) const {
    return m_pageHost && m_pageHost->IsVisible(page);
}

void CEditorApp::StoreShownPages() { shell::CPageSwitcher::StoreShownPages(Pages()); }

void CEditorApp::RebuildSlideshow() { GetPathPage().RebuildSlideshow(); }

// Runs one job from a snapshot of the project while the progress dialog is up. The result starts
// as false and becomes true only through the dialog's own report, so a refused output path also
// counts as no success.
bool CEditorApp::Publish(PublishKind kind) {
    // Made on first use and kept for later jobs. The desktop shell comes first because the manager
    // is given a reference to it.
    if (!m_publishManager) {
        m_publishShell = std::make_unique<platform::shell::DesktopShell>();
        m_publishManager = std::make_unique<CPublishManager>(m_programFolder, *m_publishShell);
    }
    CPublishManager& manager = *m_publishManager;
    CPublishProgressDlg dialog(nullptr);
    bool succeeded = false;
    shell::RunFileCommand(
        shell::FileCommandErrors::Project,
        [&] {
            const shell::CPageSyncGuard sync(Pages());
            // The output path before the project is copied for the job: a page name the copy
            // cannot hold (a control character) is the path's refusal, not the project's.
            const CPublishSettings& settings = m_project.GetPublishSettings();
            // Only a real publish to the local output is checked; a preview or another output goes
            // straight to the snapshot. A refusal leaves before any job is set up.
            if (kind == PublishKind::Publish &&
                settings.activeOutput == CPublishSettings::kOutputLocal &&
                !publish::CheckJobPagePath(settings.local.outputPath, GetLifecycle().ProjectPath(),
                                           publish::PageFormatOf(settings.activeFormat),
                                           m_programFolder)) {
                return;
            }
            const CPublishSnapshot snapshot(GetDocument());
            // The worker reads the snapshot until its last report: waited for before the
            // snapshot goes, also when an exception unwinds this.
            struct JobWait {
                // The guard is declared after the snapshot because locals are destroyed in reverse
                // order: its destructor waits while the snapshot still exists.
                CPublishManager& manager;
                ~JobWait() { manager.WaitForJob(); }
            } wait{manager};
            manager.SetSnapshot(snapshot);
            dialog.SetManager(&manager);
            dialog.SetPreview(kind == PublishKind::Preview);
            dialog.ShowModal();
            // The guard's wait would come too late for the lines below, which read the job's
            // failure and result and need the worker to have finished.
            manager.WaitForJob();
            // The worker read the snapshot's file back; a read that failed is this routine's
            // failure, with the box of its kind, as any other step's.
            if (const std::exception_ptr failure = manager.ReadFailure()) {
                // Thrown again on this thread, inside RunFileCommand, so the failure takes the
                // same way as one from the steps above.
                std::rethrow_exception(failure);
            }
            succeeded = dialog.GetSucceeded();
            if (succeeded && kind == PublishKind::Preview) {
                GetPageHost().GetHtmlPage().ShowPreview(dialog.GetPreviewPage());
            }
        },
        [this] { CloseMainWindow(); });
    return succeeded;
}

void CEditorApp::RunAppCommand(int id) {
    switch (id) {
        case cmd::kExit:
            // A project that was not closed, for instance because the user cancelled, stops the
            // exit here.
            if (CloseProject()) {
                CloseMainWindow();
            }
            return;
        case cmd::kAbout: {
            CAboutDlg about(GetMainFrame());
            about.ShowModal();
            return;
        }
        case cmd::kHelp:
            OpenHelpPage();
            return;
        case cmd::kHomePage:
            OpenHomePage();
            return;
        case cmd::kNewProject:
            GetLifecycle().NewProject();
            return;
        case cmd::kOpenProject:
            GetLifecycle().OpenProject();
            return;
        case cmd::kSaveProject:
            GetLifecycle().OnFileSave();
            return;
        case cmd::kSaveProjectAs:
            GetLifecycle().OnFileSaveAs();
            return;
        case cmd::kOpenSkin:
            GetLifecycle().OpenSkin();
            return;
        case cmd::kSaveSkin:
            GetLifecycle().SaveSkin();
            return;
        default:
            return;
    }
}

// An empty address opens nothing. IsCommandAvailable makes the same test, so the command also
// shows disabled then.
void CEditorApp::OpenHomePage() {
    const std::string address = bvwx::Utf8(bvwx::String(res::kStrHomePageAddress));
    if (!address.empty()) {
        // The address is captured by value, so the callback does not depend on this function's
        // locals.
        bvwx::OpenWithDesktopStatus(address, [this, address](int status) {
            ReportDesktopFailure(shell::DesktopPage::Web, status, address);
        });
    }
}

void CEditorApp::OpenHelpPage() {
    const std::string help = m_settings.GetHelpPath();
    const auto native = platform::fs::ToNative(help);
    // A help path with no native form never reaches the desktop; it is reported through the same
    // routine as a failed opening.
    if (!native) {
        ReportDesktopFailure(shell::DesktopPage::Help, 3, help);
        return;
    }
    bvwx::OpenWithDesktopStatus(native->string(), [this, help](int status) {
        ReportDesktopFailure(shell::DesktopPage::Help, status, help);
    });
}

void CEditorApp::ReportDesktopFailure(shell::DesktopPage page, int status,
                                      const std::string& where) {
    const std::string text = shell::DesktopFailureText(page, status, where);
    // An empty text means the status calls for no message. Once shut-down has begun, a late status
    // is dropped as well.
    if (text.empty() || m_shuttingDown) {
        return;
    }
    platform::ui::ModalServices& services = platform::ui::CurrentModalServices();
    services.ShowMessageBox(services.MainWindow(), text,
                            platform::resources::LoadString(res::kStrTitle),
                            platform::ui::kMbIconError);
}

bool CEditorApp::IsCommandAvailable(int id) const {
    switch (id) {
        case cmd::kHomePage:
            return !bvwx::String(res::kStrHomePageAddress).empty();
        default:
            return true;
    }
}

shell::CPageSet& CEditorApp::Pages() { return GetPageHost(); }

// The editors that hold figures are the skin canvas dialog's, the map page's, the hotspot
// page's (let go of with each scene below), the tour-path page's two and the link map's.
void CEditorApp::ReleaseProjectContent() {
    GetSkinPage().ResetSelection();
    GetMapPage().ReleaseFigures();
    // The path page may have no core yet, so there may be nothing to release.
    if (CPathPageCore* path = GetPathPage().GetCore()) path->ReleaseContent();
    // The scenes go with the swap: nothing may keep a row, path or drawing into them.
    GetSceneSettingsPage().GetListPanel().Clear();
    GetHotspotPage().GetListPanel().Clear();
    GetPathPage().GetListPanel().Clear();
    // Walks the scenes still in the project, so this has to run before the new content is swapped
    // in; afterwards the old scenes could no longer be reached from here.
    for (const auto& scene : m_project.GetScenes()) {
        ForgetScene(*scene);
    }
    if (CLinkMapDlg* linkMap = GetHotspotPage().GetLinkMapDlg()) {
        linkMap->GetEditor().ClearSelection();
        linkMap->GetTool().Reset();
    }
}

// A skin load leaves the scenes in place, so only the skin page has to let go of its selection.
void CEditorApp::ReleaseSkinContent() { GetSkinPage().ResetSelection(); }

// In the order the loaders reach the pages: the skin (its window values arrived with the
// swap), the scene list, the map picture with its layout, then the command's own refresh.
void CEditorApp::RefreshAfterProjectLoad() {
    CProjectDocument& document = GetDocument();
    // The one-per-skin flags come from what the document found while loading. RefreshAfterSkinLoad
    // has no such findings to use and works them out from the skin's controls.
    SetUniqueControlFlags(document.GetFindings().uniqueControls, ToolState());
    GetPageHost().RefillSceneList();
    MarkSceneListsChanged(*this);
    // Nodes read before the link map's limits were known come inside it.
    CPointMarker::ApplyMaxPosition(m_project.GetLinkMap());
    // A stored picture that does not load shows no map, but the document keeps its path.
    GetMapPage().SetMapImage(document.GetMapImagePath());
    GetSkinPage().ResetSelection();
    GetPageHost().LoadPublishOptions();
    SelectSkinSelectionTool();
    GetSkinPage().Refresh();
    // The loaded rows and frames at the current scale, with the loader's new marker.
    if (CPathPageCore* path = GetPathPage().GetCore()) path->AfterLoad(document.GetSlideshowPath());
}

void CEditorApp::RefreshAfterSkinLoad() {
    RecomputeUniqueControlFlags(m_project.GetSkinControls(), ToolState());
    GetSkinPage().ResetSelection();
    SelectSkinSelectionTool();
    GetSkinPage().Refresh();
}

// Returns the user's choice, or nothing when the dialog was left without one.
std::optional<shell::StartChoice> CEditorApp::RunStartDialog(shell::StartDialogWayOut wayOut) {
    CProjectStartDlg dialog(nullptr, m_settings, m_programFolder, wayOut,
                            [this] { CloseMainWindow(); });
    // Over the middle of the frame: at start-up the toolkit would still centre it on the
    // frame's size from before the maximise.
    if (const CMainFrame* frame = GetMainFrame()) {
        const wxRect area = frame->GetScreenRect();
        const wxSize size = dialog.GetSize();
        // Half of the spare width and height goes on each side: a frame at x = 0 and 1920 wide
        // with a dialog 800 wide gives 0 + (1920 - 800) / 2 = 560. A dialog larger than the frame
        // gets a negative offset and sticks out equally on both sides.
        dialog.Move(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2);
    }
    if (dialog.ShowModal() != wxID_OK || dialog.IsExitRequested()) {
        // Tells leaving through Exit apart from a plain cancel. OnInit and OnRun read it to end
        // the program without treating the start as failed.
        m_leftAtStart = dialog.IsExitRequested();
        return std::nullopt;
    }
    return dialog.GetChoice();
}
