#pragma once
// What the FTP uploader reports to and asks: one report per file sent, and whether the job has
// been cancelled. CDialogProgressSink forwards both to a publish job.

#include <atomic>
#include <string>

class CProgressSink {
public:
    virtual ~CProgressSink() = default;
    virtual void SetCancel(bool cancel) { m_cancel.store(cancel); }
    virtual bool IsCancelled() const { return m_cancel.load(); }
    // kind 1: the file of that name is being sent.
    virtual void Report(int kind, const std::string& name) = 0;

private:
    std::atomic<bool> m_cancel{false};
};
