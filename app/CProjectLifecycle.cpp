#include "app/CProjectLifecycle.h"

#include "app/CPageSwitcher.h"
#include "app/CProjectViews.h"
#include "core/CFtpDefaults.h"
#include "core/CProgramSettings.h"
#include "core/FileHelpers.h"
#include "core/MessageBoxes.h"
#include "model/skin/CWindowControl.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/xml/Exceptions.h"
#include "project/CProject.h"
#include "project/CProjectDocument.h"
#include "projectio/CDetachedSkinWindow.h"
#include "projectio/ProjectFiles.h"
#include "resources/ResourceIds.h"

#include <cstdio>
#include <optional>
#include <utility>

namespace shell {

namespace {

using platform::ui::FileDialogRequest;

constexpr unsigned kNewProjectTemplateId = 388;
constexpr const char* kNewProjectTemplateType = "XML";
// How many names the scratch file of the unsaved-changes test tries before it gives up.
constexpr int kScratchAttempts = 256;

struct FileErrors {
    ErrorCode xml;
    ErrorCode com;
    ErrorCode other;
};
constexpr FileErrors kProjectErrors{kEm054, kEm055, kEm056};
constexpr FileErrors kSkinErrors{kEm051, kEm052, kEm053};

// Runs the steps; on the first exception shows the box of its kind, and after a failure of
// the XML layer itself runs closeProgram when given (the start dialog has none: no main window
// is there to close yet). True when the steps all ran.
template <typename Steps>
bool UnderTriple(const FileErrors& errors, const std::function<void()>& closeProgram,
                 Steps&& steps) {
    try {
        steps();
        return true;
    } catch (const platform::xml::CXmlException&) {
        ShowError(errors.xml);
    } catch (const platform::xml::CComError&) {
        ShowError(errors.com);
        if (closeProgram) {
            closeProgram();
        }
    } catch (const std::exception&) {
        ShowError(errors.other);
    }
    return false;
}

}  // namespace

bool RunFileCommand(FileCommandErrors errors, const std::function<void()>& steps,
                    const std::function<void()>& closeProgram) {
    return UnderTriple(errors == FileCommandErrors::Project ? kProjectErrors : kSkinErrors,
                       closeProgram, steps);
}

namespace {

FileDialogRequest FileRequest(FileDialogRequest::Mode mode, unsigned titleId,
                              const std::string& initialFolder, unsigned filterId,
                              const char* pattern) {
    FileDialogRequest request;
    request.mode = mode;
    request.title = platform::resources::LoadString(titleId);
    request.initialFolder = initialFolder;
    request.filters.emplace_back(platform::resources::LoadString(filterId) + "(" + pattern + ")",
                                 pattern);
    request.overwritePrompt = true;
    return request;
}

std::optional<std::string> AskForFile(const FileDialogRequest& request) {
    const auto chosen = platform::ui::CurrentModalServices().ShowFileDialog(request);
    if (!chosen || chosen->empty() || chosen->front().empty()) {
        return std::nullopt;
    }
    return chosen->front();
}

// The unsaved-changes test's scratch file "BV<hex>.tmp" with the folder "BV<hex>" beside it,
// where the writer gathers the skin's files. Both are made new by this test, so removing them
// afterwards removes nothing of the author's.
struct ScratchNames {
    std::string file;
    std::string folder;
};

// A new empty scratch file and a new empty folder of its name, the first name for which
// neither exists; nullopt when none can be made there (a read-only folder, a folder that is
// gone).
std::optional<ScratchNames> MakeScratchFile(const std::string& folder) {
    if (folder.empty()) {
        return std::nullopt;
    }
    for (int attempt = 1; attempt <= kScratchAttempts; ++attempt) {
        char name[16];
        std::snprintf(name, sizeof name, "BV%X", attempt);
        ScratchNames scratch{platform::fs::Join(folder, std::string(name) + ".tmp"),
                             platform::fs::Join(folder, name)};
        if (platform::fs::FileExists(scratch.file) ||
            !platform::fs::CreateNewFolder(scratch.folder)) {
            if (!platform::fs::FolderExists(folder)) {
                return std::nullopt;
            }
            continue;
        }
        try {
            if (platform::fs::CreatePrivateFile(scratch.file, "", 0)) {
                return scratch;
            }
        } catch (const platform::Error&) {
            platform::fs::RemoveTree(scratch.folder);
            return std::nullopt;
        }
        // The file's name was taken meanwhile: the folder made for it goes.
        platform::fs::RemoveTree(scratch.folder);
    }
    return std::nullopt;
}

// A name as the project file stores it: markup characters become their references.
std::string AsStoredText(std::string_view name) {
    std::string out;
    for (const char c : name) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

void ShowNotice(unsigned textId) {
    MessageBoxById(res::kStrTitle, textId, platform::ui::kMbOk | platform::ui::kMbIconInformation);
}

// A document over a fresh project and a skin window control of its own, for a load to fill
// before it is swapped in. It starts from the live document's window values and path-row width,
// so what a file does not set (the progress bar's placed flag) stays as it was.
struct FreshDocument {
    explicit FreshDocument(const CProjectDocument& live) {
        window.GetWindowControl().TakeWindowValues(live.GetWindowControl());
        document.SetPathRowWidth(live.GetPathRowWidth());
    }

    CProject project;
    CDetachedSkinWindow window;
    CProjectDocument document{project, window.GetWindowControl()};
};

}  // namespace

CProjectLifecycle::CProjectLifecycle(CProjectDocument& document, CProgramSettings& settings,
                                     std::string programFolder, projectio::CProjectFiles& files,
                                     CProjectViews& views, TemplateSource templateSource)
    : m_document(document),
      m_settings(settings),
      m_programFolder(std::move(programFolder)),
      m_files(files),
      m_views(views),
      m_templateSource(std::move(templateSource)) {}

CProjectLifecycle::CProjectLifecycle(CProject& project, CProgramSettings& settings,
                                     std::string programFolder, projectio::CProjectFiles& files,
                                     CProjectViews& views, TemplateSource templateSource)
    : m_ownWindow(std::make_unique<CDetachedSkinWindow>()),
      m_ownDocument(std::make_unique<CProjectDocument>(project, m_ownWindow->GetWindowControl())),
      m_document(*m_ownDocument),
      m_settings(settings),
      m_programFolder(std::move(programFolder)),
      m_files(files),
      m_views(views),
      m_templateSource(std::move(templateSource)) {}

CProjectLifecycle::~CProjectLifecycle() = default;

void CProjectLifecycle::NewProject() {
    if (!CloseProject()) {
        return;
    }
    // Cancelled or failed, the open project stays.
    ShowStartDialog(StartDialogWayOut::Cancel);
    UpdateTitle();
}

void CProjectLifecycle::OpenProject() {
    if (!CloseProject()) {
        return;
    }
    const auto path =
        AskForFile(FileRequest(FileDialogRequest::Mode::Open, res::kStrOpenProjectTitle,
                               m_settings.GetProjectFolder(), res::kStrProjectFilter, "*.vtp"));
    if (!path) {
        return;
    }
    if (!FileExists(*path)) {
        ShowError(kEm054);
        return;
    }
    if (!LoadExistingProject(*path, FromStartDialog::No)) {
        return;
    }
    UpdateTitle();
    m_settings.SetProjectFolder(m_projectPath);
}

void CProjectLifecycle::OnFileSave() { SaveProject(CurrentOrChosenFile()); }

void CProjectLifecycle::OnFileSaveAs() {
    SaveProject(SaveTarget::ChosenFile);
    UpdateTitle();
}

bool CProjectLifecycle::SaveProject(SaveTarget target) {
    CPageSyncGuard guard(m_views.Pages());
    std::string path = m_projectPath;
    if (target == SaveTarget::ChosenFile) {
        const auto chosen =
            AskForFile(FileRequest(FileDialogRequest::Mode::Save, res::kStrSaveProjectTitle,
                                   m_settings.GetProjectFolder(), res::kStrProjectFilter, "*.vtp"));
        if (!chosen) {
            return false;
        }
        path = EnsureExtension(*chosen, ".vtp");
        if (!CanCreateFile(path)) {
            ShowError(kEm056);
            return false;
        }
    }
    const bool saved = UnderTriple(kProjectErrors, CloseOnFatal(), [&] {
        WriteDocument(path, projectio::RecentList::Add, projectio::OutputPath::Write);
    });
    if (!saved) {
        m_document.GetFindings().notices.clear();
        return false;
    }
    m_views.SetStatusText(platform::resources::LoadString(res::kStrProjectSaved));
    m_projectPath = path;
    m_hasFile = true;
    ShowAndDropNotices();
    return true;
}

bool CProjectLifecycle::CloseProject() {
    const bool modified = IsProjectModified();
    if (m_closing) {
        return false;  // the test failed so badly that the program is closing already
    }
    if (!modified) {
        return true;
    }
    const int answer = MessageBoxById(res::kStrSaveChangesCaption, res::kStrSaveChangesText,
                                      platform::ui::kMbYesNoCancel | platform::ui::kMbIconQuestion);
    if (answer == platform::ui::kIdCancel) {
        return false;
    }
    if (answer == platform::ui::kIdYes) {
        // Going on after a save that did not happen would lose the changes the user just
        // asked to keep.
        return SaveProject(CurrentOrChosenFile());
    }
    return true;
}

bool CProjectLifecycle::IsProjectModified() {
    CPageSyncGuard guard(m_views.Pages());
    // Before the start dialog there is no project to lose.
    if (!m_hasFile) {
        return false;
    }
    const std::string folder = GetFolderPath(m_projectPath);
    const std::optional<ScratchNames> scratchNames = MakeScratchFile(folder);
    if (!scratchNames) {
        return true;
    }
    const std::string& scratchPath = scratchNames->file;
    const CTempFile scratch(scratchNames->file);
    const CTempFolder scratchFolder(scratchNames->folder);
    const std::string scratchBase = GetFileBaseName(scratchPath);
    bool modified = true;
    UnderTriple(kProjectErrors, CloseOnFatal(), [&] {
        WriteDocument(scratchPath, projectio::RecentList::Leave, projectio::OutputPath::Omit);
        const CTempFile templateFile(TemplateFile());
        if (CompareFiles(templateFile.GetPath(), scratchPath)) {
            modified = false;  // exactly a fresh new project
            return;
        }
        WriteDocument(scratchPath, projectio::RecentList::Leave, projectio::OutputPath::Write);
        const std::optional<std::string> written = platform::fs::ReadTextFile(scratchPath);
        if (!written) {
            return;
        }
        // The references to the files gathered beside the scratch file become those the saved
        // project holds.
        const std::string text =
            ReplaceAll(*written, ".\\" + scratchBase + "\\",
                       ".\\" + AsStoredText(GetFileBaseName(m_projectPath)) + "\\");
        try {
            platform::fs::WriteFileAtomic(scratchPath, text);
        } catch (const platform::Error&) {
            return;
        }
        modified = !CompareFiles(scratchPath, m_projectPath);
    });
    // What the scratch copies met is the saved file's business, told when it is written.
    m_document.GetFindings().notices.clear();
    return modified;
}

void CProjectLifecycle::OpenSkin() {
    FileDialogRequest request =
        FileRequest(FileDialogRequest::Mode::Open, res::kStrOpenSkinTitle,
                    m_settings.GetSkinFolder(), res::kStrSkinFilter, "*.sk");
    // The snapshot inside the skin's own folder.
    request.previewPath = [](const std::string& selected) {
        return CProjectStartRules::SkinSnapshotOf(selected);
    };
    const auto path = AskForFile(request);
    if (!path) {
        return;
    }
    // The load swaps the file's controls in only when it read the whole file; the controls it
    // replaced stay alive here until the pages let go of them.
    CFigureList replaced;
    m_document.GetFindings().notices.clear();
    const bool loaded = UnderTriple(kSkinErrors, CloseOnFatal(), [&] {
        replaced = m_files.OpenSkin(*path, m_document, m_projectPath);
    });
    if (!loaded) {
        m_document.GetFindings().notices.clear();
        return;
    }
    m_views.ReleaseSkinContent();
    m_views.RefreshAfterSkinLoad();
    ShowAndDropNotices();
}

void CProjectLifecycle::SaveSkin() {
    const auto chosen =
        AskForFile(FileRequest(FileDialogRequest::Mode::Save, res::kStrSaveSkinTitle,
                               m_settings.GetSkinFolder(), res::kStrSkinFilter, "*.sk"));
    if (!chosen) {
        return;
    }
    const std::string path = EnsureExtension(*chosen, ".sk");
    if (!platform::fs::IsAbsolute(path) || !CanCreateFile(path)) {
        ShowError(kEm023);
        return;
    }
    m_document.GetFindings().notices.clear();
    const bool saved =
        UnderTriple(kSkinErrors, CloseOnFatal(), [&] { m_files.SaveSkin(path, m_document); });
    if (!saved) {
        m_document.GetFindings().notices.clear();
        return;
    }
    m_views.SetStatusText(platform::resources::LoadString(res::kStrSkinSaved));
    // A preview that could not be written is told after the skin counts as saved.
    ShowAndDropNotices();
}

bool CProjectLifecycle::ShowStartDialog(StartDialogWayOut wayOut) {
    const std::optional<StartChoice> choice = m_views.RunStartDialog(wayOut);
    return choice && ApplyStartChoice(*choice);
}

bool CProjectLifecycle::ApplyStartChoice(const StartChoice& choice) {
    switch (choice.mode) {
        case StartChoice::Mode::NewProject:
            return LoadNewProject(choice);
        case StartChoice::Mode::OpenProject:
            return LoadExistingProject(choice.projectPath, FromStartDialog::Yes);
    }
    return false;
}

bool CProjectLifecycle::LoadNewProject(const StartChoice& choice) {
    FreshDocument loaded(m_document);
    CProject& fresh = loaded.project;
    const bool succeeded = UnderTriple(kProjectErrors, {}, [&] {
        const CTempFile templateFile(TemplateFile());
        m_files.OpenProject(templateFile.GetPath(), loaded.document, projectio::RecentList::Leave);
        const CFtpDefaults defaults = CFtpDefaults::Read(m_programFolder);
        CFtpSettings& ftp = fresh.GetPublishSettings().ftp;
        ftp.fileName = defaults.fileName;
        ftp.host = defaults.host;
        ftp.port = defaults.port;
        ftp.userId = defaults.userId;
        ftp.password = defaults.password;
        ftp.directory = defaults.directory;
        ftp.useProxy = defaults.useProxy;
        ftp.proxyHost = defaults.proxyHost;
        ftp.proxyPort = defaults.proxyPort;
        if (defaults.password.IsUnrecoverable()) {
            CLoadFindings& findings = loaded.document.GetFindings();
            findings.unrecoverablePassword = true;
            findings.AddNotice(static_cast<int>(res::kStrPasswordUnrecoverable));
        }
        if (!choice.skinPath.empty()) {
            // The template's controls, which no page shows, go with this scope.
            const CFigureList replaced =
                m_files.OpenSkin(choice.skinPath, loaded.document, choice.projectPath);
        }
        fresh.GetPublishSettings().local.outputPath = CProjectStartRules::NewProjectOutputPath(
            m_settings.GetPublishFolder(), choice.projectPath);
    });
    if (!succeeded) {
        return false;
    }
    // Without a skin the author starts on the skin page, with one on the scene list.
    m_views.ShowPage(choice.skinPath.empty() ? Page::Skin : Page::SceneList);
    SwapIn(loaded.document);
    m_projectPath = choice.projectPath;
    m_hasFile = true;
    ShowAndDropNotices();
    return true;
}

bool CProjectLifecycle::LoadExistingProject(const std::string& path, FromStartDialog from) {
    FreshDocument loaded(m_document);
    const auto closeProgram =
        from == FromStartDialog::Yes ? std::function<void()>() : CloseOnFatal();
    const bool succeeded = UnderTriple(kProjectErrors, closeProgram, [&] {
        m_files.OpenProject(path, loaded.document, projectio::RecentList::Add);
    });
    if (!succeeded) {
        return false;
    }
    // Leaving a page commits it into the project that is about to go.
    m_views.ShowPage(Page::SceneList);
    SwapIn(loaded.document);
    m_projectPath = path;
    m_hasFile = true;
    ShowAndDropNotices();
    return true;
}

void CProjectLifecycle::SwapIn(CProjectDocument& fresh) {
    // Nothing may point into the old content once fresh, which then holds it, is freed.
    m_views.ReleaseProjectContent();
    m_document.SwapContent(fresh);
    m_views.RefreshAfterProjectLoad();
}

void CProjectLifecycle::WriteDocument(const std::string& path, projectio::RecentList recent,
                                      projectio::OutputPath output) {
    m_document.GetFindings().notices.clear();
    m_files.SaveProject(path, m_document, recent, output);
}

void CProjectLifecycle::ShowAndDropNotices() {
    // Taken first: a box runs the event loop, and nothing it reaches sees them twice.
    const std::vector<CFileNotice> notices = std::move(m_document.GetFindings().notices);
    m_document.GetFindings().notices.clear();
    for (const CFileNotice& notice : notices) {
        ShowNotice(static_cast<unsigned>(notice.stringId));
    }
}

std::function<void()> CProjectLifecycle::CloseOnFatal() {
    return [this] {
        m_closing = true;
        m_views.CloseMainWindow();
    };
}

void CProjectLifecycle::UpdateTitle() { m_views.SetTitle(GetFileName(m_projectPath)); }

std::string CProjectLifecycle::TemplateFile() const {
    return m_templateSource
               ? m_templateSource()
               : ExtractResourceToTempFile(kNewProjectTemplateId, kNewProjectTemplateType);
}

}  // namespace shell
