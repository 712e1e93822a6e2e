/*
 * Opens one modal dialog per call and turns its outcome into an optional: the edited value after
 * OK, nullopt for any other way of closing. The parent window and the page context are asked for
 * anew at each call, so a dialog gets the ones current at that moment.
 */
#include "editor/properties/editors/CValueEditorDialogs.h"

#include "editor/common/CPageContext.h"
#include "editor/properties/editors/CProgressBarEditorDlg.h"
#include "editor/properties/editors/CSceneDialogs.h"
#include "editor/properties/editors/CViewEditorDlg.h"
#include "model/CElementServices.h"
#include "model/skin/CWindowControl.h"

// Both functions are only stored here and called later, so whatever they capture has to live as
// long as this object.
CValueEditorDialogs::CValueEditorDialogs(const CProject& project, std::function<wxWindow*()> parent,
                                         std::function<CPageContext()> context)
    : m_project(project),
      m_parent(std::move(parent)),
      m_context(std::move(context)) {}

std::optional<LoadingScreenFields> CValueEditorDialogs::EditLoadingScreen(
    const LoadingScreenFields& fields) {
    // The skin's window control gives the window size the bar is placed in.
    const CWindowControl& window = CurrentElementServices().GetWindowControl();
    CProgressBarEditorDlg dialog(Parent(), m_context(), fields,
                                 {window.GetWidth(), window.GetHeight()});
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    // The getter returns a reference into the dialog; the optional takes a copy before the dialog
    // is destroyed.
    return dialog.GetResult();
}

std::optional<ActionFields> CValueEditorDialogs::EditAction(const ActionFields& fields) {
    CActionEditorDlg dialog(Parent(), m_project, fields);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.GetAction();
}

std::optional<std::string> CValueEditorDialogs::PickScene(const std::string& scenePath,
                                                          SceneListKind list) {
    CScenePickerDlg dialog(Parent(), m_project, scenePath, list);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.GetScenePath();
}

std::optional<ViewChoice> CValueEditorDialogs::EditView(const ViewRequest& request) {
    // The context is a temporary that is gone once the constructor returns, so the dialog must not
    // keep a reference to it.
    CViewEditorDlg dialog(Parent(), m_context(), request);
    if (dialog.ShowModal() != wxID_OK) return std::nullopt;
    return dialog.GetChoice();
}
