#pragma once
// The uploader's sink inside a publish job: each file becomes the report 98 "<62889><name>
// <62890>" to the job's progress listener (the progress dialog), and the cancel question is
// the job's cancelled flag. Runs on the publish worker.

#include "publish/CProgressSink.h"

#include <atomic>

class CProgressListener;

class CDialogProgressSink final : public CProgressSink {
public:
    // Neither is owned; a null listener takes no reports, a null flag is never cancelled.
    CDialogProgressSink(CProgressListener* listener, const std::atomic<bool>* cancelled)
        : m_listener(listener),
          m_cancelled(cancelled) {}

    bool IsCancelled() const override;
    void Report(int kind, const std::string& name) override;

private:
    CProgressListener* m_listener;
    const std::atomic<bool>* m_cancelled;
};
