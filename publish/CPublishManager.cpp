#include "publish/CPublishManager.h"

#include "core/FileHelpers.h"
#include "core/Listeners.h"
#include "core/MessageBoxes.h"
#include "document/tour/CVirtualTourType.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/xml/Exceptions.h"
#include "publish/OutputPathCheck.h"
#include "resources/ResourceIds.h"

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
    } catch (const platform::xml::CXmlException&) {
        return read;
    }
    return options;
}

}  // namespace

CPublishManager::CPublishManager(std::string programFolder, platform::shell::Shell& shell,
                                 COutputFiles* outputFiles)
    : m_engine(outputFiles),
      m_shell(shell),
      m_files(outputFiles != nullptr ? *outputFiles : m_disk) {
    m_engine.SetProgramFolder(std::move(programFolder));
}

CPublishManager::~CPublishManager() { WaitForJob(); }

void CPublishManager::WaitForJob() {
    if (m_worker.joinable()) m_worker.join();
}

std::string CPublishManager::Preview() {
    // FIXME: the preview job into a temporary folder comes with the manager's preview and FTP
    // work; until then nothing starts.
    WaitForJob();
    Interrupted();
    return {};
}

void CPublishManager::Publish() {
    WaitForJob();
    const JobOptions options = ReadOptions(m_document);
    switch (options.activeOutput) {
        case 0:
            StartJob(options.outputPath, kJobLocal);
            return;
        case 2:
            // FIXME: the FTP job (its temporary folder and the upload) comes with the manager's
            // preview and FTP work; until then it is interrupted like an e-mail output.
        default:
            Interrupted();
            return;
    }
}

void CPublishManager::SetDocument(const CVirtualTourType& root) {
    m_document = &root;
    m_activeEngine = ReadOptions(m_document).activeFormat == 0 ? &m_engine : nullptr;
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
                                      ReadOptions(m_document).activeFormat == 0);
}

void CPublishManager::StartJob(std::string outputPath, int kind) {
    m_cancelled.store(false);
    if (m_activeEngine != nullptr) m_activeEngine->SetCancel(false);
    const bool appletFormat = ReadOptions(m_document).activeFormat == 0;
    if (!publish::CheckJobPagePath(outputPath, m_projectFile, appletFormat,
                                   m_engine.ProgramFolder())) {
        Interrupted();
        return;
    }
    std::string pagePath = NormalizePagePath(outputPath);
    if (!PrepareOutput(pagePath, kind) || m_activeEngine == nullptr) {
        Interrupted();
        return;
    }

    const JobOptions options = ReadOptions(m_document);
    CPublisher& engine = *m_activeEngine;
    engine.SetDocument(m_document);
    engine.SetProjectPath(m_projectFile);
    engine.SetProgressSink(m_listener);
    engine.SetOutputFile(pagePath);
    engine.SetEncrypt(options.encrypt);
    engine.SetPreviewMode(kind == kJobPreview);
    engine.SetOwnerWindow(m_ownerWindow);

    Job job;
    job.engine = &engine;
    job.listener = m_listener;
    job.owner = m_ownerWindow;
    job.outputFolder = GetFolderPath(pagePath);
    job.autorunPath = platform::fs::Join(job.outputFolder, "autorun.inf");
    job.pagePath = std::move(pagePath);
    job.kind = kind;
    job.activeOutput = options.activeOutput;
    job.autorun = options.autorun;
    job.openDir = options.openDir;
    m_worker = std::thread(&CPublishManager::RunWorker, this, std::move(job));
}

bool CPublishManager::PrepareOutput(const std::string& pagePath, int kind) {
    const std::string outputFolder = GetFolderPath(pagePath);
    if (platform::fs::FileExists(pagePath) &&
        OwnedMessageBoxById(ui::kMbYesNo | ui::kMbIconQuestion, res::kStrPublishPageExistsText,
                            res::kStrPublishPageExistsCaption) == ui::kIdNo) {
        return false;
    }
    if (platform::fs::FolderExists(outputFolder)) return true;
    if (kind != kJobPreview && kind != kJobFtp &&
        OwnedMessageBoxById(ui::kMbYesNo | ui::kMbIconQuestion, res::kStrPublishCreateFolderText,
                            res::kStrPublishCreateFolderCaption) == ui::kIdNo) {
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
    if (!job.engine->Publish()) {
        // The engine has reported -1 itself. The next job's dialog may already have registered
        // its own owner, which stays.
        ClearMessageBoxOwnerIf(job.owner);
        return;
    }
    if (!Cancelled() && job.kind != kJobPreview && job.activeOutput == 0) {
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
    ClearMessageBoxOwnerIf(job.owner);
    // The last act: afterwards the caller may free the document, the listener and the project
    // file, so nothing of theirs is touched after it.
    if (Cancelled()) {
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
