#pragma once
// The program's entry into publishing: checks and prepares the output of a job, sets up its one
// engine and runs it on a worker thread of the job's own, then, for a local folder, writes the
// optional autorun.inf and opens the folder and the page; for an FTP server it uploads the
// output from a fresh temporary folder and deletes that folder. A preview publishes into a
// fresh temporary folder that stays until the next job starts or the manager ends. The
// temporary folders ("vxt<hex>") are held for as long as they stay (platform::fs::
// HeldTempFolder); each job first removes those whose holder, a killed program, is gone. The
// worker's last act is the job's final report (100 or -1) to the progress listener, made once a
// local job's output folder, held against every other job since before the engine's first
// write, is free again (CPublisher::Publish); a job refused before it starts reports -1 "Publish
// interrupted!" at once, on the calling thread.
//
// A job's document is either given whole (SetDocument) or read by the worker from a publish
// snapshot's file before the engine's first step (SetSnapshot); the UI thread's part of the job
// then reads the snapshot's publish options alone.
//
// Every operation but the worker runs on the UI thread. While a job runs only Cancel may be
// called; the document or snapshot, the listener and the owner window must live until the final
// report. The next job and the destructor wait for the worker to end; the destructor then deletes
// every temporary folder a job made (deletion never follows a link out of it).

#include "core/CPublishManagerBase.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/TempFolders.h"
#include "platform/ftp/FtpClient.h"
#include "platform/shell/Shell.h"
#include "platform/ui/ModalServices.h"
#include "publish/COutputFiles.h"
#include "publish/CPublisher.h"

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform::secret {
class SecretStore;
}
class CPublishSnapshot;

class CPublishManager final : public CPublishManagerBase {
public:
    // The literal text of a job that never started.
    static constexpr const char* kInterruptedText = "Publish interrupted!";

    // The program folder holds resource/ with the viewer runtime files; it need not be the
    // running program's own. The shell opens the output folder and page; the output files
    // (null: the disk) take every write of the engine and of the autorun file. Both borrowed.
    // An FTP job's uploader talks through a client from the factory (libcurl by default).
    CPublishManager(std::string programFolder, platform::shell::Shell& shell,
                    COutputFiles* outputFiles = nullptr,
                    platform::ftp::ClientFactory ftpClients = platform::ftp::MakeCurlClient);
    // Waits for a running job's worker, then deletes the temporary folders.
    ~CPublishManager() override;
    CPublishManager(const CPublishManager&) = delete;
    CPublishManager& operator=(const CPublishManager&) = delete;

    // Publishes into a fresh temporary folder with the page preview.html; returns the applet
    // page there (Brimscope_preview.html), or "" when no temporary folder can be made.
    std::string Preview() override;
    // The output chosen in the document's publish options: ActiveOutput 0 publishes into the
    // Local option's OutputPath, 2 into a fresh temporary folder that is then uploaded to the
    // Ftp option's server; any other value reports -1 "Publish interrupted!".
    void Publish() override;
    void SetProjectFile(std::string path) override { m_projectFile = std::move(path); }
    // Keeps the document; the engine runs a job only when its ActiveFormat option is 0.
    void SetDocument(const CVirtualTourType& root) override;
    // Keeps the snapshot in place of a document and takes its file as the project file: each
    // job's worker reads the document from that file (CPublishSnapshot::ReadDocument), and what
    // runs here reads the snapshot's options. A read that fails ends the job with -1 (the
    // engine's failure text) and no box: the caller shows the box for it after the job
    // (ReadFailure). A cancel during the read gives it up, and the job ends as a cancel does.
    void SetSnapshot(const CPublishSnapshot& snapshot);
    // What the worker's read of the snapshot threw in the last job, null when it threw nothing;
    // ask after WaitForJob.
    std::exception_ptr ReadFailure() const { return m_readFailure; }
    // Keeps the owner and registers it as the owner of the job's message boxes.
    void SetOwnerWindow(platform::ui::WindowHandle owner) override;
    // Asks the running job to stop at its next test; its final report is then -1.
    void Cancel() override;
    void SetProgressListener(CProgressListener* listener) override { m_listener = listener; }

    // The store that opens the Ftp option's stored password; null (the default) takes the
    // user's own store, looked up when an FTP job starts. Borrowed.
    void SetSecretStore(platform::secret::SecretStore* store) { m_secretStore = store; }
    // Shorter FTP limits for tests (seconds to connect, seconds without progress).
    void SetFtpTimeouts(long connectSeconds, long stallSeconds);
    // The temporary folders made so far and not yet deleted by the manager itself.
    std::vector<std::string> TemporaryFolders() const;

    // Waits for the worker of the last job, when one was started and has not been waited for.
    void WaitForJob();
    // The one engine, whose error state tells why the last job failed; read it only after the
    // job's worker has ended (WaitForJob).
    const CPublisher& GetEngine() const { return m_engine; }

    // The page path a job uses for an output path: ".html" appended to a name without ".htm"
    // or ".html" (compared exactly) when the document's ActiveFormat is 0, then made absolute
    // against the project file. An empty path and one ending with a separator keep their form.
    std::string NormalizePagePath(std::string_view pagePath) const;

private:
    // A preview into a temporary folder, a publish into the local output, or one into a
    // temporary folder that is then uploaded.
    enum class JobKind { Preview, Local, Ftp };
    // What one job's worker reads, copied before the worker starts.
    struct Job {
        CPublisher* engine = nullptr;
        CProgressListener* listener = nullptr;
        platform::ui::WindowHandle owner = nullptr;
        // The snapshot whose file the worker reads the document from; null for a document given.
        const CPublishSnapshot* snapshot = nullptr;
        std::string pagePath;
        std::string outputFolder;
        std::string autorunPath;
        JobKind kind = JobKind::Preview;
        int activeOutput = 0;
        bool autorun = false;
        bool openDir = false;
        // An FTP job's server, login, proxy ("" for none) and remote folder.
        std::string ftpAddress;
        std::string ftpUser;
        std::string ftpPassword;
        std::string ftpProxy;
        std::string ftpFolder;
    };

    // Ftp: the job's FTP settings, read on the UI thread before the worker starts.
    void StartJob(std::string pagePath, JobKind kind, Job ftp);
    // The output folder ready for the page: the previous job's temporary folder deleted, the
    // questions for a page already there and a folder to create; false when the author
    // declined or the folder cannot be made (its box shown).
    bool PrepareOutput(const std::string& pagePath, JobKind kind, bool temporary);
    // A fresh temporary folder for a job, or nullopt after the box that none can be made.
    std::optional<std::string> MakeJobFolder();
    // Removes the job folders that programs which are gone left in the temporary folder, and
    // lets go of this manager's own that a job has deleted.
    void RemoveDeadJobFolders();
    // The FTP settings of the document, the stored password opened; nullopt after the box for
    // a password that cannot be opened here (it is never sent).
    std::optional<Job> ReadFtpJob();
    void Interrupted();
    void RunWorker(Job job);
    // Connects and uploads the output folder; false after the failure's box.
    bool UploadOutput(const Job& job);
    void WriteAutorun(const Job& job);
    void Report(const Job& job, int percent, unsigned textId) const;
    bool Cancelled() const { return m_cancelled.load(); }

    CPublisher m_engine;
    platform::shell::Shell& m_shell;
    CDiskOutputFiles m_disk;
    COutputFiles& m_files;
    platform::ui::WindowHandle m_ownerWindow = nullptr;
    const CVirtualTourType* m_document = nullptr;
    const CPublishSnapshot* m_snapshot = nullptr;
    // Written by the worker before its final report, read on the UI thread after the join.
    std::exception_ptr m_readFailure;
    CProgressListener* m_listener = nullptr;
    // The member engine when the document's ActiveFormat is 0, else null.
    CPublisher* m_activeEngine = nullptr;
    std::atomic<bool> m_cancelled{false};
    std::string m_projectFile;
    platform::ftp::ClientFactory m_ftpClients;
    platform::secret::SecretStore* m_secretStore = nullptr;
    long m_ftpConnectTimeout = 30;
    long m_ftpStallTimeout = 60;
    // Every temporary output folder a job made, held until deleted by the destructor; the
    // output of the last job when it was temporary, deleted when the next job prepares its
    // output. Only the UI thread changes the list, while no worker runs.
    std::vector<std::unique_ptr<platform::fs::HeldTempFolder>> m_jobFolders;
    std::string m_lastTemporaryOutput;
    std::thread m_worker;
};
