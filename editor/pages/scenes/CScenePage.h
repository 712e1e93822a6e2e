#pragma once
// The scene list page (template 290). Until the scene list exists it shows its template and
// keeps the selected scene, which a refill after a load makes the project's first one.

#include "editor/common/CEditorPage.h"
#include "editor/common/CScenePageState.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "resources/ResourceIds.h"

class CScenePage : public CEditorPage {
public:
    explicit CScenePage(const CPageContext& context)
        : CEditorPage(context, res::kScenePageTemplate, res::kScenePageBanner) {}

    std::string GetSelectedScenePath() const { return m_scene.Current(); }
    void SelectSceneByPath(const std::string& path) { m_scene.Select(path); }
    // FIXME: the list and its controls are missing. Until then a refill keeps the selected
    // scene while the project has it and otherwise selects the first scene (none for a project
    // without scenes), so the other pages have a scene to show after a load.
    void RefillList() {
        const CProject& project = Context().Project();
        if (project.HasScene(m_scene.Current())) return;
        const CProject::SceneArray& scenes = project.GetScenes();
        m_scene.Select(scenes.empty() ? std::string() : scenes.front()->GetImagePath());
    }
    void UpdateControls() {}

private:
    CSceneChoice m_scene;
};
