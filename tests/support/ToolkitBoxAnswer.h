#pragma once
// Answers the toolkit's own message boxes as a user does, from inside their modal loop: a click
// of one of the box's buttons, an Escape key pressed in it, or the close request that a window
// manager's close box sends. Each is given to the toolkit's box itself once it is mapped, so
// what the box answers is the toolkit's reading of the event, not ours.

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <string>

namespace bvtest {

enum class BoxAnswer { Yes, No, Ok, Cancel, Escape, CloseBox };

inline const char* BoxAnswerName(BoxAnswer answer) {
    switch (answer) {
        case BoxAnswer::Yes:
            return "yes";
        case BoxAnswer::No:
            return "no";
        case BoxAnswer::Ok:
            return "ok";
        case BoxAnswer::Cancel:
            return "cancel";
        case BoxAnswer::Escape:
            return "escape";
        case BoxAnswer::CloseBox:
            return "close_box";
    }
    return "?";
}

// While it lives, every message box shown is answered so; counts the boxes answered and keeps
// the last one's caption. A box without the button asked for is closed by its close box and
// counted as missed, so that the test fails rather than waits.
class ToolkitBoxAnswerer final : public wxModalDialogHook {
public:
    explicit ToolkitBoxAnswerer(BoxAnswer answer) : m_answer(answer) {
        Register();
        wxTheApp->Bind(wxEVT_IDLE, &ToolkitBoxAnswerer::OnIdle, this);
    }
    ~ToolkitBoxAnswerer() override {
        wxTheApp->Unbind(wxEVT_IDLE, &ToolkitBoxAnswerer::OnIdle, this);
        Unregister();
    }
    ToolkitBoxAnswerer(const ToolkitBoxAnswerer&) = delete;
    ToolkitBoxAnswerer& operator=(const ToolkitBoxAnswerer&) = delete;

    int Answered() const { return m_answered; }
    int Missed() const { return m_missed; }
    const std::string& LastCaption() const { return m_caption; }

private:
    int Enter(wxDialog* dialog) override {
        if (dynamic_cast<wxMessageDialogBase*>(dialog) != nullptr) {
            m_box = dialog;
            m_sent = false;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        if (dialog == m_box) m_box = nullptr;
    }

    // Idle time runs inside the box's own loop too.
    void OnIdle(wxIdleEvent& event);
    // The widget is the toolkit's dialog.
    void Send(void* widget);
    void Click(void* widget, int response);

    BoxAnswer m_answer;
    wxDialog* m_box = nullptr;
    bool m_sent = false;
    int m_answered = 0;
    int m_missed = 0;
    std::string m_caption;
};

}  // namespace bvtest
