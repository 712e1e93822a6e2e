#pragma once
// The program's one top-level window: menu bar, page toolbar, a one-pane status bar and the
// client view with the page host. It stays maximised, offers every command first to the client
// view and then to the application's command map, and hands the Language menu's commands to
// the language manager.

#include "editor/common/FrameExcess.h"

class CPageContext;

#include <wx/frame.h>

class CClientView;
class CPageHostDlg;

class CMainFrame : public wxFrame {
public:
    // Builds the frame from res::kMainFrameTemplate and shows the splash over it while it is
    // created; the pages get the context. Throws bvwx::MissingResource when menu, toolbar or a
    // page template is missing.
    explicit CMainFrame(const CPageContext& pages);

    // Shows the frame maximised; it stays so for the whole run. Returns once the window system
    // shows it (under a window manager, maximised), so that a dialog shown next comes above it.
    void ShowMaximised();
    // True when the frame is maximised or covers the display's work area.
    bool CoversWorkArea() const;

    // Writes last.ini, hides the frame and destroys it, which ends the message loop. Only
    // CEditorApp::CloseMainWindow calls it, once.
    void ShutDown();

    // The outer window size minus 800 (569) when at least 801 (570) wide (high), else 0.
    int GetExtraWidth() const { return GetFrameExcess().width; }
    int GetExtraHeight() const { return GetFrameExcess().height; }
    shell::FrameExcess GetFrameExcess() const;

    CClientView& GetClientView() { return *m_clientView; }
    CPageHostDlg& GetPageHost();
    // Puts the text into pane 0 of the status bar and repaints it at once.
    void SetStatusPaneText(const wxString& text);

private:
    void CreateToolbar();
    void KeepMaximised();
    wxRect WorkArea() const;
    void OnSize(wxSizeEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void OnLanguageCommand(wxCommandEvent& event);
    void OnUpdateLanguageCommand(wxUpdateUIEvent& event);

    CClientView* m_clientView = nullptr;
};
