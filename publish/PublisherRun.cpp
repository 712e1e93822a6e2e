// The run driver: the steps of one job in their order.
#include "publish/CPublisher.h"

#include "core/MessageBoxes.h"
#include "platform/xml/Exceptions.h"
#include "publish/PublishErrors.h"
#include "resources/ResourceIds.h"

namespace {

struct DriverStep {
    int percent;  // -1: no report before the step
    unsigned textId;
    bool (CPublisher::*run)();
};

constexpr DriverStep kSteps[] = {
    {-1, 0, &CPublisher::CheckViewerFiles},
    {2, res::kStrPublishCopyingViewer, &CPublisher::CopyViewerFiles},
    {5, res::kStrPublishSkinImages, &CPublisher::PublishSkinImages},
    {25, res::kStrPublishSceneImages, &CPublisher::PublishSceneImages},
    {75, res::kStrPublishSounds, &CPublisher::PublishSounds},
    {85, res::kStrPublishConfig, &CPublisher::WriteConfig},
    {90, res::kStrPublishArchive, &CPublisher::BuildSkinArchive},
    {95, res::kStrPublishPages, &CPublisher::WriteHtmlPages},
};

}  // namespace

// The hold comes after the names, which write nothing, and before the viewer files' check: a
// job refused here has written nothing, not even a sub-folder.
bool CPublisher::HoldOutputFolder() {
    if (m_folderUse == OutputFolderUse::JobsOwn) return true;
    m_outputLock = platform::fs::FolderLock::TryTake(m_state.outputFolder);
    if (m_outputLock.GetState() != platform::fs::FolderLock::State::Busy) return true;
    m_state.errorCode = publish::kErrorFolderBusy;
    m_state.errorText = m_state.outputFolder;
    return false;
}

namespace {

// Lets the output folder go as the run leaves its steps, however it leaves them (a failure, a
// throw), unless the run was kept whole: no later way out can forget it.
class OutputFolderRelease {
public:
    explicit OutputFolderRelease(platform::fs::FolderLock& lock) : m_lock(lock) {}
    ~OutputFolderRelease() {
        if (!m_kept) m_lock.Release();
    }
    OutputFolderRelease(const OutputFolderRelease&) = delete;
    OutputFolderRelease& operator=(const OutputFolderRelease&) = delete;
    // The run ended without error or was cancelled: the manager lets the folder go once what
    // it writes after the run is written.
    void Keep() { m_kept = true; }

private:
    platform::fs::FolderLock& m_lock;
    bool m_kept = false;
};

}  // namespace

void CPublisher::Failed() { Report(-1, res::kStrPublishFailed); }

bool CPublisher::Publish() {
    BeginRun();
    if (Cancelled()) return true;
    // True when the steps ended without error or for the cancel; false with the box shown.
    const auto runSteps = [this] {
        Report(0, res::kStrPublishPreparing);
        PrepareOutput(m_state.outputPagePath);
        if (!HoldOutputFolder()) {
            ShowRunEndingError();
            return false;
        }
        for (const DriverStep& step : kSteps) {
            if (Cancelled()) return true;
            if (step.percent >= 0) Report(step.percent, step.textId);
            bool ok = false;
            try {
                ok = (this->*step.run)();
            } catch (const platform::xml::CXmlException&) {
                // The document lacks a member the project writer always writes: the step fails
                // with whatever code it had set, which shows no box of its own.
            } catch (...) {
                // Anything else a step throws (memory running out on a hostile size among it)
                // ends the run with the box for it; it never ends the program.
                ShowCaughtException(m_state.ownerWindow);
                return false;
            }
            if (ok) continue;
            // The skin image step has reported its failure itself.
            if (step.run != &CPublisher::PublishSkinImages) ShowRunEndingError();
            return false;
        }
        return true;
    };
    bool ended = false;
    {
        OutputFolderRelease release(m_outputLock);
        ended = runSteps();
        if (ended) release.Keep();
    }
    // The folder is free before the report that ends the job: a job started once it is seen
    // finds it free.
    if (!ended) Failed();
    return ended;
}
