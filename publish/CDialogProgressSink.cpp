/*
 * Turns the uploader's per-file reports into progress messages, the file name set between two
 * resource strings, and answers the cancel question by reading the job's atomic flag afresh each
 * time.
 */
#include "publish/CDialogProgressSink.h"

#include "core/Listeners.h"
#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

bool CDialogProgressSink::IsCancelled() const {
    return m_cancelled != nullptr && m_cancelled->load();
}

void CDialogProgressSink::Report(int /*kind*/, const std::string& name) {
    if (m_listener == nullptr) return;
    m_listener->OnProgress(98, platform::resources::LoadString(res::kStrFtpSendingBefore) + name +
                                   platform::resources::LoadString(res::kStrFtpSendingAfter));
}
