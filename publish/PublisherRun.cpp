// The run driver: the steps of one job in their order.
#include "publish/CPublisher.h"

#include "core/MessageBoxes.h"
#include "platform/xml/Exceptions.h"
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

bool CPublisher::Publish() {
    BeginRun();
    if (Cancelled()) return true;
    Report(0, res::kStrPublishPreparing);
    PrepareOutput(m_state.outputPagePath);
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
            // Anything else a step throws (memory running out on a hostile size among it) ends
            // the run with the box for it; it never ends the program.
            ShowCaughtException(m_state.ownerWindow);
            Report(-1, res::kStrPublishFailed);
            return false;
        }
        if (ok) continue;
        // The skin image step has reported its failure itself.
        if (step.run != &CPublisher::PublishSkinImages) ShowRunEndingError();
        Report(-1, res::kStrPublishFailed);
        return false;
    }
    return true;
}
