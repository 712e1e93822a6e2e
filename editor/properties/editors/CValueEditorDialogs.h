#pragma once
// The program's value editors: each call shows its modal dialog over the window the shell
// names and answers what OK handed back.
//
// UI thread only; the project must outlive the editors.

#include "editor/properties/CValueEditors.h"

#include <functional>

class CPageContext;
class CProject;
class wxWindow;

class CValueEditorDialogs : public CValueEditors {
public:
    // parent answers the window the dialogs belong to (null for none) when one opens, context
    // the page context the loading-screen editor's canvas and the view editor work in.
    CValueEditorDialogs(const CProject& project, std::function<wxWindow*()> parent,
                        std::function<CPageContext()> context);

    std::optional<LoadingScreenFields> EditLoadingScreen(
        const LoadingScreenFields& fields) override;
    std::optional<ActionFields> EditAction(const ActionFields& fields) override;
    std::optional<std::string> PickScene(const std::string& scenePath, SceneListKind list) override;
    std::optional<ViewChoice> EditView(const ViewRequest& request) override;

private:
    wxWindow* Parent() const { return m_parent ? m_parent() : nullptr; }

    const CProject& m_project;
    std::function<wxWindow*()> m_parent;
    std::function<CPageContext()> m_context;
};
