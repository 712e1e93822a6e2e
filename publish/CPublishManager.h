#pragma once
// The program's entry into publishing: checks and prepares the output of a job, sets up its one
// engine and runs it on a worker thread of the job's own, then, for a local folder, writes the
// optional autorun.inf and opens the folder and the page. The worker's last act is the job's
// final report (100 or -1) to the progress listener; a job refused before it starts reports -1
// "Publish interrupted!" at once, on the calling thread.
//
// Every operation but the worker runs on the UI thread. While a job runs only Cancel may be
// called; the document, the listener and the owner window must live until the final report.
// The next job and the destructor wait for the worker to end.

#include "core/CPublishManagerBase.h"
#include "platform/shell/Shell.h"
#include "platform/ui/ModalServices.h"
#include "publish/COutputFiles.h"
#include "publish/CPublisher.h"

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

class CPublishManager final : public CPublishManagerBase {
public:
    // The literal text of a job that never started.
    static constexpr const char* kInterruptedText = "Publish interrupted!";
    static constexpr int kJobPreview = 10;
    static constexpr int kJobLocal = 11;
    static constexpr int kJobFtp = 12;

    // The program folder holds resource/ with the viewer runtime files; it need not be the
    // running program's own. The shell opens the output folder and page; the output files
    // (null: the disk) take every write of the engine and of the autorun file. Both borrowed.
    CPublishManager(std::string programFolder, platform::shell::Shell& shell,
                    COutputFiles* outputFiles = nullptr);
    // Waits for a running job's worker.
    ~CPublishManager() override;
    CPublishManager(const CPublishManager&) = delete;
    CPublishManager& operator=(const CPublishManager&) = delete;

    // FIXME: previews (and their temporary folders) come with the later manager work; until then
    // a preview reports -1 "Publish interrupted!" and returns an empty path.
    std::string Preview() override;
    // The output chosen in the document's publish options: ActiveOutput 0 publishes into the
    // Local option's OutputPath; any other value reports -1 "Publish interrupted!".
    void Publish() override;
    void SetProjectFile(std::string path) override { m_projectFile = std::move(path); }
    // Keeps the document; the engine runs a job only when its ActiveFormat option is 0.
    void SetDocument(const CVirtualTourType& root) override;
    // Keeps the owner and registers it as the owner of the job's message boxes.
    void SetOwnerWindow(platform::ui::WindowHandle owner) override;
    // Asks the running job to stop at its next test; its final report is then -1.
    void Cancel() override;
    void SetProgressListener(CProgressListener* listener) override { m_listener = listener; }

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
    // What one job's worker reads, copied before the worker starts.
    struct Job {
        CPublisher* engine = nullptr;
        CProgressListener* listener = nullptr;
        platform::ui::WindowHandle owner = nullptr;
        std::string pagePath;
        std::string outputFolder;
        std::string autorunPath;
        int kind = 0;
        int activeOutput = 0;
        bool autorun = false;
        bool openDir = false;
    };

    void StartJob(std::string pagePath, int kind);
    // The output folder ready for the page: the questions for a page already there and a
    // folder to create; false when the author declined or the folder cannot be made (its box
    // shown).
    bool PrepareOutput(const std::string& pagePath, int kind);
    void Interrupted();
    void RunWorker(Job job);
    void WriteAutorun(const Job& job);
    void Report(const Job& job, int percent, unsigned textId) const;
    bool Cancelled() const { return m_cancelled.load(); }

    CPublisher m_engine;
    platform::shell::Shell& m_shell;
    CDiskOutputFiles m_disk;
    COutputFiles& m_files;
    platform::ui::WindowHandle m_ownerWindow = nullptr;
    const CVirtualTourType* m_document = nullptr;
    CProgressListener* m_listener = nullptr;
    // The member engine when the document's ActiveFormat is 0, else null.
    CPublisher* m_activeEngine = nullptr;
    std::atomic<bool> m_cancelled{false};
    std::string m_projectFile;
    std::thread m_worker;
};
