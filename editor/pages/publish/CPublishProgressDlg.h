#pragma once
// The modal dialog a publish or preview job runs under. ShowModal connects the dialog to the
// manager as its progress listener and the owner of the job's boxes, starts the job and runs
// the modal loop until the job's final report: 100 sets the success flag and ends the dialog,
// -1 ends it without. The cancel button, Esc and the close box ask the job to stop and wait
// for its -1; Enter does nothing. A small animation runs meanwhile, one frame a second.
//
// Reports may come from the worker thread or, for a job the manager refuses at once, from the
// UI thread inside ShowModal; either way they are posted to the UI thread in order, so nothing
// but the UI thread touches a window.

#include "core/Listeners.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <string>

class CPicturePane;
class CPublishManagerBase;
class wxGauge;
class wxStaticText;

class CPublishProgressDlg final : public wxDialog, public CProgressListener {
public:
    // Throws bvwx::MissingResource when the library lacks template 212 or one of its controls.
    explicit CPublishProgressDlg(wxWindow* parent = nullptr);
    ~CPublishProgressDlg() override;

    // Borrowed; must outlive the job.
    void SetManager(CPublishManagerBase* manager) { m_manager = manager; }
    void SetPreview(bool preview) { m_preview = preview; }
    // Starts the job and returns when its final report has arrived.
    int ShowModal() override;
    bool GetSucceeded() const { return m_succeeded; }
    // The applet page the manager's Preview named; meaningful after a successful preview.
    const std::string& GetPreviewPage() const { return m_previewPage; }

    // Any thread.
    void OnProgress(int percent, std::string text) override;

private:
    void ShowReport(int percent, const std::string& text);
    void CancelJob();
    void OnTimer(wxTimerEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);

    CPublishManagerBase* m_manager = nullptr;
    bool m_preview = false;
    bool m_succeeded = false;
    bool m_ended = false;
    std::string m_previewPage;
    std::size_t m_frame = 0;
    wxTimer m_timer;
    CPicturePane* m_pane = nullptr;
    wxGauge* m_bar = nullptr;
    wxStaticText* m_percent = nullptr;
    wxStaticText* m_step = nullptr;
};
