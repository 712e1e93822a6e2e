#include "publish/CPublishManager.h"

#include "core/FileHelpers.h"
#include "core/Listeners.h"
#include "core/MessageBoxes.h"
#include "document/tour/CVirtualTourType.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/secret/Password.h"
#include "platform/secret/SecretStore.h"
#include "platform/xml/Exceptions.h"
#include "publish/CDialogProgressSink.h"
#include "publish/CFtpUploader.h"
#include "publish/CPublishSnapshot.h"
#include "publish/OutputPathCheck.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace {

namespace ui = platform::ui;

// The publish options a job reads. A document without them (the project writer always writes
// them) has no active engine and no output.
struct JobOptions {
    int activeFormat = -1;
    int activeOutput = -1;
    std::string outputPath;
    std::string ftpFileName;
    bool encrypt = false;
    bool autorun = false;
    bool openDir = false;
};

JobOptions ReadOptions(const CVirtualTourType* document) {
    JobOptions read;
    if (document == nullptr || !document->HasPublishOption()) return read;
    JobOptions options;
    try {
        const CPublishOptionType stored = document->GetPublishOption();
        options.activeFormat = stored.GetActiveFormat();
        options.activeOutput = stored.GetActiveOutput();
        options.encrypt = stored.GetEncrypt();
        options.autorun = stored.GetAutorun();
        options.openDir = stored.GetOpenDir();
        if (options.activeOutput == 0) options.outputPath = stored.GetLocal().GetOutputPath();
        if (options.activeOutput == 2 && stored.HasFtp() && stored.GetFtp().HasFileName()) {
            options.ftpFileName = stored.GetFtp().GetFileName();
        }
    } catch (const platform::xml::CXmlException&) {
        return read;
    }
    return options;
}

// A member of the Ftp option, "" when the element lacks it.
template <typename Getter>
std::string FtpText(const CFtpOptionType& ftp, bool has, Getter get) {
    return has ? std::string(static_cast<const std::string&>((ftp.*get)())) : std::string();
}

}  // namespace

CPublishManager::CPublishManager(std::string programFolder, platform::shell::Shell& shell,
                                 COutputFiles* outputFiles, platform::ftp::ClientFactory ftpClients)
    : m_engine(outputFiles),
      m_shell(shell),
      m_files(outputFiles != nullptr ? *outputFiles : m_disk),
      m_ftpClients(std::move(ftpClients)) {
    m_engine.SetProgramFolder(std::move(programFolder));
}

CPublishManager::~CPublishManager() {
    WaitForJob();
    // A folder already deleted (an FTP job's) is not there to delete again.
    m_jobFolders.clear();
}

std::vector<std::string> CPublishManager::TemporaryFolders() const {
    std::vector<std::string> folders;
    for (const auto& folder : m_jobFolders) folders.push_back(folder->Path());
    return folders;
}

void CPublishManager::RemoveDeadJobFolders() {
    platform::fs::RemoveDeadTempFolders("vxt");
    // An FTP job's worker deleted its folder: its hold goes now.
    std::erase_if(m_jobFolders,
                  [](const auto& held) { return !platform::fs::FolderExists(held->Path()); });
}

void CPublishManager::SetFtpTimeouts(long connectSeconds, long stallSeconds) {
    m_ftpConnectTimeout = connectSeconds;
    m_ftpStallTimeout = stallSeconds;
}

void CPublishManager::WaitForJob() {
    if (m_worker.joinable()) m_worker.join();
}

std::string CPublishManager::Preview() {
    WaitForJob();
    RemoveDeadJobFolders();
    m_readFailure = nullptr;
    const std::optional<std::string> folder = MakeJobFolder();
    if (!folder) {
        Interrupted();
        return {};
    }
    StartJob(platform::fs::Join(*folder, "preview.html"), JobKind::Preview, Job{});
    return platform::fs::Join(*folder, "Brimscope_preview.html");
}

void CPublishManager::Publish() {
    WaitForJob();
    RemoveDeadJobFolders();
    m_readFailure = nullptr;
    const JobOptions options = ReadOptions(m_document);
    switch (options.activeOutput) {
        case 0:
            StartJob(options.outputPath, JobKind::Local, Job{});
            return;
        case 2: {
            // The password first: one that cannot be opened here stops the job before any
            // folder is made or anything is sent.
            std::optional<Job> ftp = ReadFtpJob();
            if (!ftp) {
                Interrupted();
                return;
            }
            const std::optional<std::string> folder = MakeJobFolder();
            if (!folder) {
                Interrupted();
                return;
            }
            StartJob(platform::fs::Join(*folder, publish::FtpJobPageName(options.ftpFileName)),
                     JobKind::Ftp, std::move(*ftp));
            return;
        }
        default:
            Interrupted();
            return;
    }
}

std::optional<std::string> CPublishManager::MakeJobFolder() {
    try {
        auto folder = std::make_unique<platform::fs::HeldTempFolder>(
            platform::fs::HeldTempFolder::Make("vxt"));
        std::string path = folder->Path();
        m_jobFolders.push_back(std::move(folder));
        return path;
    } catch (const platform::fs::IoError&) {
        // No stand-in folder of our own choosing: nothing is written or deleted anywhere else.
        OwnedMessageBox(ui::kMbOk | ui::kMbIconError,
                        platform::resources::LoadString(res::kStrPublishWriteFailedBefore) +
                            platform::fs::TempFolder() +
                            platform::resources::LoadString(res::kStrPublishWriteFailedAfter),
                        platform::resources::LoadString(res::kStrPublishWriteFailedCaption));
        return std::nullopt;
    }
}

std::optional<CPublishManager::Job> CPublishManager::ReadFtpJob() {
    Job job;
    std::string stored;
    try {
        const CPublishOptionType options = m_document->GetPublishOption();
        if (options.HasFtp()) {
            const CFtpOptionType ftp = options.GetFtp();
            const std::string host = FtpText(ftp, ftp.HasHost(), &CFtpOptionType::GetHost);
            const std::string port = FtpText(ftp, ftp.HasPort(), &CFtpOptionType::GetPort);
            job.ftpAddress = port.empty() ? host : host + ":" + port;
            job.ftpUser = FtpText(ftp, ftp.HasUserID(), &CFtpOptionType::GetUserID);
            job.ftpFolder = FtpText(ftp, ftp.HasDirectory(), &CFtpOptionType::GetDirectory);
            stored = FtpText(ftp, ftp.HasPassword(), &CFtpOptionType::GetPassword);
            if (ftp.HasUseProxy() && ftp.GetUseProxy()) {
                job.ftpProxy = FtpText(ftp, ftp.HasProxyHost(), &CFtpOptionType::GetProxyHost) +
                               ":" +
                               FtpText(ftp, ftp.HasProxyPort(), &CFtpOptionType::GetProxyPort);
            }
        }
    } catch (const platform::xml::CXmlException&) {
        return job;
    }
    if (job.ftpFolder.empty()) job.ftpFolder = "/";
    if (stored.empty()) return job;
    // An older version's clear password needs no key; a protected one needs the user's store,
    // which does not exist without a home folder.
    platform::secret::Password password = platform::secret::Password::FromClear(stored);
    if (stored.starts_with(platform::secret::kProtectedPrefix)) {
        bool opened = false;
        try {
            platform::secret::SecretStore& store =
                m_secretStore != nullptr ? *m_secretStore : platform::secret::DefaultStore();
            password = platform::secret::Password::FromStored(stored, store);
            opened = !password.IsUnrecoverable();
        } catch (const platform::secret::SecretError&) {}
        if (!opened) {
            OwnedMessageBoxById(ui::kMbIconError, res::kStrPasswordUnrecoverable,
                                res::kStrFtpConnectFailedCaption);
            return std::nullopt;
        }
    }
    job.ftpPassword = password.Clear();
    return job;
}

void CPublishManager::SetDocument(const CVirtualTourType& root) {
    m_document = &root;
    m_snapshot = nullptr;
    m_activeEngine = ReadOptions(m_document).activeFormat == 0 ? &m_engine : nullptr;
}

void CPublishManager::SetSnapshot(const CPublishSnapshot& snapshot) {
    SetDocument(snapshot.GetOptions());
    m_snapshot = &snapshot;
    m_projectFile = snapshot.GetProjectFile();
}

void CPublishManager::SetOwnerWindow(ui::WindowHandle owner) {
    m_ownerWindow = owner;
    SetMessageBoxOwner(owner);
}

void CPublishManager::Cancel() {
    if (m_activeEngine != nullptr) m_activeEngine->SetCancel(true);
    m_cancelled.store(true);
}

std::string CPublishManager::NormalizePagePath(std::string_view pagePath) const {
    return publish::NormalizePagePath(pagePath, m_projectFile,
                                      publish::PageFormatOf(ReadOptions(m_document).activeFormat));
}

void CPublishManager::StartJob(std::string outputPath, JobKind kind, Job ftp) {
    m_cancelled.store(false);
    if (m_activeEngine != nullptr) m_activeEngine->SetCancel(false);
    const publish::PageFormat format = publish::PageFormatOf(ReadOptions(m_document).activeFormat);
    if (!publish::CheckJobPagePath(outputPath, m_projectFile, format, m_engine.ProgramFolder())) {
        Interrupted();
        return;
    }
    std::string pagePath = NormalizePagePath(outputPath);
    if (!PrepareOutput(pagePath, kind, kind != JobKind::Local) || m_activeEngine == nullptr) {
        Interrupted();
        return;
    }

    const JobOptions options = ReadOptions(m_document);
    CPublisher& engine = *m_activeEngine;
    // A snapshot's document is the worker's to read; the options here are not the whole of it.
    engine.SetDocument(m_snapshot != nullptr ? nullptr : m_document);
    engine.SetProjectPath(m_projectFile);
    engine.SetProgressSink(m_listener);
    engine.SetOutputFile(pagePath);
    engine.SetEncrypt(options.encrypt);
    engine.SetPreviewMode(kind == JobKind::Preview);
    // A preview's or FTP job's folder is a held temporary folder of this job's own.
    engine.SetOutputFolderUse(kind == JobKind::Local ? CPublisher::OutputFolderUse::Shared
                                                     : CPublisher::OutputFolderUse::JobsOwn);
    engine.SetOwnerWindow(m_ownerWindow);

    Job job = std::move(ftp);
    job.engine = &engine;
    job.listener = m_listener;
    job.owner = m_ownerWindow;
    job.snapshot = m_snapshot;
    job.outputFolder = GetFolderPath(pagePath);
    job.autorunPath = platform::fs::Join(job.outputFolder, "autorun.inf");
    job.pagePath = std::move(pagePath);
    job.kind = kind;
    job.activeOutput = options.activeOutput;
    job.autorun = options.autorun;
    job.openDir = options.openDir;
    m_worker = std::thread(&CPublishManager::RunWorker, this, std::move(job));
}

bool CPublishManager::PrepareOutput(const std::string& pagePath, JobKind kind, bool temporary) {
    const std::string outputFolder = GetFolderPath(pagePath);
    // The previous preview (or a failed FTP job's folder) goes now; this job's own folder,
    // made just before, is never the previous one.
    if (!m_lastTemporaryOutput.empty() && m_lastTemporaryOutput != outputFolder) {
        const auto last =
            std::find_if(m_jobFolders.begin(), m_jobFolders.end(),
                         [&](const auto& held) { return held->Path() == m_lastTemporaryOutput; });
        if (last != m_jobFolders.end()) m_jobFolders.erase(last);
    }
    m_lastTemporaryOutput = temporary ? outputFolder : std::string();
    if (platform::fs::FileExists(pagePath) &&
        OwnedMessageBoxById(ui::kMbYesNo | ui::kMbIconQuestion, res::kStrPublishPageExistsText,
                            res::kStrPublishPageExistsCaption) != ui::kIdYes) {
        return false;
    }
    if (platform::fs::FolderExists(outputFolder)) return true;
    if (kind != JobKind::Preview && kind != JobKind::Ftp &&
        OwnedMessageBoxById(ui::kMbYesNo | ui::kMbIconQuestion, res::kStrPublishCreateFolderText,
                            res::kStrPublishCreateFolderCaption) != ui::kIdYes) {
        return false;
    }
    if (!platform::fs::CreateFolders(outputFolder)) {
        OwnedMessageBoxById(ui::kMbIconError, res::kStrPublishFolderTakenText,
                            res::kStrPublishFolderTakenCaption);
        return false;
    }
    return true;
}

void CPublishManager::Interrupted() {
    if (m_listener != nullptr) m_listener->OnProgress(-1, kInterruptedText);
}

void CPublishManager::Report(const Job& job, int percent, unsigned textId) const {
    if (job.listener != nullptr) {
        job.listener->OnProgress(percent, platform::resources::LoadString(textId));
    }
}

void CPublishManager::RunWorker(Job job) {
    // A snapshot's file is read back here rather than on the UI thread, which so pays for its
    // write alone. The tree is this thread's own, and goes once the engine is done with it.
    std::optional<CVirtualTourType> read;
    bool failed = false;
    if (job.snapshot != nullptr) {
        try {
            read = job.snapshot->ReadDocument([this] { return Cancelled(); });
        } catch (...) {
            // The publish routine shows its box once the dialog has closed, as it did when it
            // read the file itself: the box of the error's kind, not the catch-all's.
            m_readFailure = std::current_exception();
        }
        // Failed or given up for the cancel: nothing is published, and the job ends as one
        // cancelled before the engine's first step (an FTP job's folder goes).
        failed = !read;
        if (read) job.engine->SetDocument(&*read);
    }
    if (!failed) {
        const bool published = job.engine->Publish();
        // The engine keeps no pointer past its run: the tree read here goes now, and a document
        // given whole may go once the final report is made.
        job.engine->SetDocument(nullptr);
        read.reset();
        if (!published) {
            // The engine has reported -1 itself. The next job's dialog may already have
            // registered its own owner, which stays.
            ClearMessageBoxOwnerIf(job.owner);
            return;
        }
    }
    // Whatever a step after the engine throws (the FTP client, the shell, memory running out)
    // ends the run with the box for it, as the engine's own steps do; it never ends the
    // program, and the FTP job's folder still goes.
    try {
        if (!failed && !Cancelled() && job.kind == JobKind::Ftp) {
            Report(job, 96, res::kStrFtpUploading);
            failed = !UploadOutput(job);
        }
    } catch (...) {
        ShowCaughtException(job.owner);
        failed = true;
    }
    if (job.kind == JobKind::Ftp) platform::fs::RemoveTree(job.outputFolder);
    try {
        if (!failed && !Cancelled() && job.kind == JobKind::Local && job.activeOutput == 0) {
            if (job.autorun && !Cancelled()) WriteAutorun(job);
            if (job.openDir && !Cancelled()) {
                Report(job, 96, res::kStrPublishOpeningFolder);
                m_shell.Open(job.outputFolder);
            }
            if (job.openDir && !Cancelled()) {
                Report(job, 98, res::kStrPublishOpeningPage);
                m_shell.Open(job.pagePath);
            }
        }
    } catch (...) {
        ShowCaughtException(job.owner);
        failed = true;
    }
    // The autorun file is written: the output folder is free for the next job before this one's
    // end is seen.
    job.engine->ReleaseOutputFolder();
    ClearMessageBoxOwnerIf(job.owner);
    // The last act: afterwards the caller may free the document, the listener and the project
    // file, so nothing of theirs is touched after it.
    if (Cancelled() || failed) {
        Report(job, -1, res::kStrPublishFailed);
    } else {
        Report(job, 100, res::kStrPublishDone);
    }
}

void CPublishManager::WriteAutorun(const Job& job) {
    const std::string text = "[autorun]\r\nshellexecute=" + GetFileName(job.pagePath) + "\r\n";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (m_files.WriteFile(job.autorunPath, std::span(bytes, text.size())) == 0) return;
    // The tour itself is complete: the author is told, and the job still succeeds.
    OwnedMessageBox(ui::kMbOk | ui::kMbIconWarning,
                    platform::resources::LoadString(res::kStrPublishWriteFailedBefore) +
                        job.autorunPath +
                        platform::resources::LoadString(res::kStrPublishWriteFailedAfter),
                    platform::resources::LoadString(res::kStrPublishWriteFailedCaption));
}

bool CPublishManager::UploadOutput(const Job& job) {
    CDialogProgressSink sink(job.listener, &m_cancelled);
    CFtpUploader uploader(m_ftpClients);
    uploader.SetProgressSink(&sink);
    uploader.SetTimeouts(m_ftpConnectTimeout, m_ftpStallTimeout);
    uploader.SetProxy(job.ftpProxy);
    uploader.SetUser(job.ftpUser);
    uploader.SetPassword(job.ftpPassword);
    // An exception from the client goes to the worker's catch-all, which shows its box.
    const bool connected = uploader.Connect(job.ftpAddress);
    const bool uploaded = connected && uploader.Upload(job.outputFolder, job.ftpFolder);
    // A connection given up for the cancel is no failure to tell: the cancel's report follows.
    if (!connected && Cancelled()) return true;
    if (!connected) {
        OwnedMessageBoxById(ui::kMbIconError, res::kStrFtpConnectFailedText,
                            res::kStrFtpConnectFailedCaption);
        return false;
    }
    if (!uploaded) {
        OwnedMessageBoxById(ui::kMbIconError, res::kStrFtpUploadFailedText,
                            res::kStrFtpUploadFailedCaption);
        return false;
    }
    return true;
}
