#pragma once
// The project start dialog (template 164): tab 0 makes a new project from a skin of the
// program's skin folder (CSkinListPage, template 165), tab 1 opens a recent, sample or browsed
// project (CProjectListPage, template 166). CProjectStartRules decides; the dialog shows.
// At start-up it offers Exit instead of Cancel, and Escape does nothing.

#include "app/CProjectStartRules.h"

#include <wx/dialog.h>
#include <wx/panel.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CPicturePane;
class CProgramSettings;
class wxListBox;
class wxNotebook;
class wxTextCtrl;

class CSkinListPage final : public wxPanel {
public:
    CSkinListPage(wxWindow* parent, CProgramSettings& settings, const std::string& skinFolder);
    // The path typed for the new project, and the chosen skin file (empty for no skin).
    std::string ProjectPath() const;
    std::string SkinPath() const;

private:
    void OnSelChange();
    void OnBrowse();

    CProgramSettings& m_settings;
    std::string m_skinFolder;
    std::vector<std::string> m_entries;
    wxListBox* m_list = nullptr;
    wxTextCtrl* m_path = nullptr;
    CPicturePane* m_preview = nullptr;
};

class CProjectListPage final : public wxPanel {
public:
    // closeProgram runs after EM058, a failure of the XML layer itself.
    CProjectListPage(wxWindow* parent, CProgramSettings& settings, const std::string& configPath,
                     std::function<void()> closeProgram);
    std::string ProjectPath() const;

private:
    void OnSelChange();
    void OnBrowse();

    CProgramSettings& m_settings;
    std::vector<shell::ProjectListEntry> m_entries;
    wxListBox* m_list = nullptr;
    wxTextCtrl* m_path = nullptr;
};

class CProjectStartDlg final : public wxDialog {
public:
    CProjectStartDlg(wxWindow* parent, CProgramSettings& settings, const std::string& programFolder,
                     shell::StartDialogWayOut wayOut, std::function<void()> closeProgram);

    // What the user chose; nullopt unless the dialog ended with OK.
    const std::optional<shell::StartChoice>& GetChoice() const { return m_choice; }
    bool IsExitRequested() const { return m_exitRequested; }

private:
    void OnOK();
    void OnCancel();
    void OnExit();

    bool m_cancelAllowed;
    bool m_exitRequested = false;
    std::optional<shell::StartChoice> m_choice;
    wxNotebook* m_tabs = nullptr;
    CSkinListPage* m_skinPage = nullptr;
    CProjectListPage* m_projectPage = nullptr;
};
