/*
 * Runs a publish or preview job under a modal dialog and turns its reports into a percentage, a
 * step text and a bar. ShowModal registers the dialog with the manager and starts the job before
 * it enters the modal loop. Reports pass from OnProgress through the event queue to ShowReport,
 * which ends the dialog on the final one. Cancelling merely asks the manager to stop, and m_ended
 * marks that the final report has been handled.
 */
#include "editor/pages/publish/CPublishProgressDlg.h"

#include "core/CPublishManagerBase.h"
#include "editor/common/CPicturePane.h"
#include "editor/pages/publish/PublishProgressRules.h"
#include "platform/wx/WxResources.h"
#include "platform/wx/WxUserText.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/stattext.h>

CPublishProgressDlg::CPublishProgressDlg(wxWindow* parent) : m_timer(this) {
    bvwx::CreateDialog(*this, parent, res::kPublishProgressTemplate);
    m_bar = &bvwx::Control<wxGauge>(*this, res::kPublishProgressBar);
    m_percent = &bvwx::Control<wxStaticText>(*this, res::kPublishProgressPercent);
    m_step = &bvwx::Control<wxStaticText>(*this, res::kPublishProgressStep);
    // The template's control just marks the place: it is hidden and the picture pane takes over
    // its rectangle.
    wxWindow& placeholder = bvwx::Control(*this, res::kPublishProgressAnimation);
    placeholder.Hide();
    m_pane = new CPicturePane(this, placeholder.GetRect());
    m_bar->SetRange(100);
    m_bar->SetValue(0);

    Bind(wxEVT_TIMER, &CPublishProgressDlg::OnTimer, this);
    Bind(wxEVT_CHAR_HOOK, &CPublishProgressDlg::OnKey, this);
    Bind(wxEVT_CLOSE_WINDOW, &CPublishProgressDlg::OnClose, this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { CancelJob(); },
        bvwx::ToWxId(res::kPublishProgressCancel));
    // The standard buttons' ids never end this dialog: only the job's last report does.
    Bind(
        wxEVT_BUTTON, [](wxCommandEvent&) {}, wxID_OK);
    Bind(
        wxEVT_BUTTON, [](wxCommandEvent&) {}, wxID_CANCEL);
}

CPublishProgressDlg::~CPublishProgressDlg() { m_timer.Stop(); }

// The flags and the animation are reset on each call, so the dialog can be shown again after a
// finished job.
int CPublishProgressDlg::ShowModal() {
    m_frame = 0;
    m_pane->SetPictureResource(publishui::AnimationFrameGif(m_frame));
    m_timer.Start(1000);
    m_succeeded = false;
    m_ended = false;
    if (m_manager != nullptr) {
        m_manager->SetProgressListener(this);
        m_manager->SetOwnerWindow(static_cast<wxWindow*>(this));
        if (m_preview) {
            SetTitle(bvwx::String(res::kStrPreviewTitle));
            m_previewPage = m_manager->Preview();
        } else {
            m_manager->Publish();
        }
    } else {
        // Without a manager a failure is queued, so the dialog closes with wxID_CANCEL once the
        // loop handles it.
        OnProgress(-1, {});
    }
    return wxDialog::ShowModal();
}

void CPublishProgressDlg::OnProgress(int percent, std::string text) {
    // Queued in order for the UI thread; a report from ShowModal's start waits for the loop.
    CallAfter([this, percent, text = std::move(text)] { ShowReport(percent, text); });
}

void CPublishProgressDlg::ShowReport(int percent, const std::string& text) {
    // Reports still queued behind the final one are dropped, so they can't change the result or
    // end the dialog twice.
    if (m_ended) return;
    if (percent != -1) {
        m_percent->SetLabel(publishui::PercentText(percent));
        bvwx::SetUserText(*m_step, text);
        // The bar is held to its range while the label shows the number as reported; 40 updates
        // both and returns, 100 goes on to end the dialog.
        m_bar->SetValue(std::clamp(percent, 0, 100));
        if (percent != 100) return;
        m_succeeded = true;
    } else {
        m_succeeded = false;
    }
    m_ended = true;
    m_timer.Stop();
    if (IsModal()) EndModal(percent == 100 ? wxID_OK : wxID_CANCEL);
}

// The dialog stays open until the job reports back; if the job still reaches 100, ShowReport sets
// the success flag again.
void CPublishProgressDlg::CancelJob() {
    m_succeeded = false;
    if (m_manager != nullptr && !m_ended) m_manager->Cancel();
}

void CPublishProgressDlg::OnTimer(wxTimerEvent&) {
    m_frame = publishui::NextAnimationFrame(m_frame);
    m_pane->SetPictureResource(publishui::AnimationFrameGif(m_frame));
}

// Returning without Skip keeps Esc and Enter from the dialog's standard handling, which could
// otherwise press a button.
void CPublishProgressDlg::OnKey(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_ESCAPE:
            CancelJob();
            return;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            return;
        default:
            event.Skip();
    }
}

void CPublishProgressDlg::OnClose(wxCloseEvent& event) {
    // A close that can't be vetoed, or one after the final report, goes on to the default
    // handling.
    if (event.CanVeto() && !m_ended) {
        event.Veto();
        CancelJob();
        return;
    }
    event.Skip();
}
