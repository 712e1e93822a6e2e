#pragma once
// The scene list page (template 290). Until the scene list exists it shows its template and
// keeps the selected scene.

#include "editor/CEditorPage.h"
#include "editor/pages/CScenePageState.h"
#include "resources/ResourceIds.h"

class CScenePage : public CEditorPage {
public:
    explicit CScenePage(const CPageContext& context)
        : CEditorPage(context, res::kScenePageTemplate, res::kScenePageBanner) {}

    std::string GetSelectedScenePath() const { return m_scene.Current(); }
    void SelectSceneByPath(const std::string& path) { m_scene.Select(path); }
    // FIXME: the list and its controls are missing.
    void RefillList() {}
    void UpdateControls() {}

private:
    CSceneChoice m_scene;
};
