// The boxes for the engine's error codes.
#include "publish/CPublisher.h"

#include "core/FileHelpers.h"
#include "core/MessageBoxes.h"
#include "core/UserPaths.h"
#include "platform/resources/ResourceLibrary.h"
#include "publish/PublishErrors.h"
#include "resources/ResourceIds.h"

namespace {

using platform::resources::LoadString;

// The message is one resource string before the path and one after it, so the path can stand
// inside the sentence.
int ErrorBoxNaming(unsigned beforeId, std::string_view path, unsigned afterId, unsigned captionId) {
    return OwnedMessageBox(platform::ui::kMbOk | platform::ui::kMbIconError,
                           LoadString(beforeId) + ShownPath(path) + LoadString(afterId),
                           LoadString(captionId));
}

}  // namespace

// Shows the box for m_state.errorCode and tells whether the run may go on. A missing or unreadable
// source is a question, and the author's answer is the result; a full disk, a busy target, a
// failed write or a busy folder is only announced and gives false.
bool CPublisher::ReportError(std::string_view path) {
    switch (m_state.errorCode) {
        case publish::kErrorDiskFull:
            OwnedMessageBoxById(platform::ui::kMbIconError, res::kStrPublishDiskFullText,
                                res::kStrPublishDiskFullCaption);
            return false;
        case publish::kErrorSourceMissing:
        case publish::kErrorSceneMissing:
            return AskGoOn(res::kStrPublishMissingBefore, GetJournaledSource(Absolute(path)),
                           res::kStrPublishMissingAfter, res::kStrPublishMissingCaption);
        case publish::kErrorUnreadable:
            return AskGoOn(res::kStrPublishUnreadableBefore, GetJournaledSource(Absolute(path)),
                           res::kStrPublishUnreadableAfter, res::kStrPublishUnreadableCaption);
        case publish::kErrorInUse:
            ErrorBoxNaming(res::kStrPublishInUseBefore, path, res::kStrPublishInUseAfter,
                           res::kStrPublishInUseCaption);
            return false;
        case publish::kErrorWriteFailed:
            ErrorBoxNaming(res::kStrPublishWriteFailedBefore, path,
                           res::kStrPublishWriteFailedAfter, res::kStrPublishWriteFailedCaption);
            return false;
        case publish::kErrorFolderBusy:
            ErrorBoxNaming(res::kStrPublishFolderBusyBefore, path, res::kStrPublishFolderBusyAfter,
                           res::kStrPublishFolderBusyCaption);
            return false;
        default:
            // Codes without a case of their own land here, kErrorNone included, and the run goes
            // on.
            OwnedMessageBox(platform::ui::kMbIconError, "Unknown error on savePicBytes.", "Error");
            return true;
    }
}

// Shows the last box of a run that failed. Missing or unreadable sources are left out because
// AskGoOn has already put them to the author; a second box would repeat them.
void CPublisher::ShowRunEndingError() {
    switch (m_state.errorCode) {
        case publish::kErrorViewerFileMissing:
            OwnedMessageBoxById(platform::ui::kMbIconError, res::kStrPublishViewerFileMissingText,
                                res::kStrPublishViewerFileMissingCaption);
            return;
        case publish::kErrorFolderTaken:
            OwnedMessageBoxById(platform::ui::kMbIconError, res::kStrPublishFolderTakenText,
                                res::kStrPublishFolderTakenCaption);
            return;
        case publish::kErrorDiskFull:
        case publish::kErrorInUse:
        case publish::kErrorWriteFailed:
        case publish::kErrorFolderBusy:
            // These four codes only show a box in ReportError and give false, so the result can be
            // dropped: the run is ending anyway.
            ReportError(m_state.errorText);
            return;
        default:
            return;  // the step showed its own box, or the author declined to go on
    }
}
