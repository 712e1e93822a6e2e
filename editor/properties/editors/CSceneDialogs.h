#pragma once
// The action editor (template 172 with its web panel, template 175) and the scene picker
// (template 180): modal dialogs over the rules of SceneChoice.h, each with a picture pane that
// previews the chosen scene. Made on the stack for one edit; the project must outlive them.
//
// Enter and Escape in the web address close nothing. UI thread only.

#include "editor/properties/editors/SceneChoice.h"

#include <wx/dialog.h>
#include <wx/panel.h>

#include <array>

class CPicturePane;
class wxCheckBox;
class wxComboBox;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

// The action editor's web page controls; no behaviour of its own.
class CActionEditorPanel : public wxPanel {
public:
    explicit CActionEditorPanel(wxWindow* parent);
};

class CActionEditorDlg : public wxDialog {
public:
    CActionEditorDlg(wxWindow* parent, const CProject& project, const ActionFields& action);

    // The edited action; meaningful after wxID_OK.
    const ActionFields& GetAction() const { return m_result; }

    // For tests: the rules and the controls as the dialog shows them.
    const CActionEditorCore& GetCore() const { return m_core; }
    CActionEditorPanel& GetWebPanel() { return *m_webPanel; }
    wxComboBox& GetSceneList() { return *m_scenes; }
    CPicturePane& GetPicturePane() { return *m_pane; }

private:
    void ShowKind();
    void FillList();
    void UpdatePreview();
    void OnOk();

    CActionEditorCore m_core;
    ActionFields m_result;
    CActionEditorPanel* m_webPanel = nullptr;
    CPicturePane* m_pane = nullptr;
    std::array<wxRadioButton*, 3> m_kinds{};
    std::array<wxRadioButton*, 4> m_targets{};
    wxComboBox* m_scenes = nullptr;
    wxCheckBox* m_preview = nullptr;
    wxStaticText* m_caption = nullptr;
    wxTextCtrl* m_href = nullptr;
    int m_target = -1;
};

class CScenePickerDlg : public wxDialog {
public:
    CScenePickerDlg(wxWindow* parent, const CProject& project, const std::string& scenePath,
                    SceneListKind list);

    // The chosen scene's image path; meaningful after wxID_OK.
    const std::string& GetScenePath() const { return m_result; }

    const CScenePickerCore& GetCore() const { return m_core; }
    wxComboBox& GetSceneList() { return *m_scenes; }
    CPicturePane& GetPicturePane() { return *m_pane; }

private:
    void UpdatePreview();

    CScenePickerCore m_core;
    std::string m_result;
    CPicturePane* m_pane = nullptr;
    wxComboBox* m_scenes = nullptr;
    wxCheckBox* m_preview = nullptr;
};
