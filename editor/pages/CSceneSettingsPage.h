#pragma once
// The scene settings page (template 157): the scene list panel, the scene's settings and the
// scene viewer. Until those exist it shows its template and keeps the current scene and the
// names-changed flag that the page host reads.

#include "editor/CEditorPage.h"
#include "editor/pages/CScenePageState.h"
#include "resources/ResourceIds.h"

class CSceneSettingsPage : public CEditorPage {
public:
    explicit CSceneSettingsPage(const CPageContext& context)
        : CEditorPage(context, res::kSceneSettingsPageTemplate, res::kSceneSettingsPageBanner) {}

    std::string GetCurrentScene() const { return m_scene.Current(); }
    void SelectScene(const std::string& path) { m_scene.Select(path); }
    bool GetNamesChanged() const { return m_namesChanged; }
    void SetNamesChanged(bool changed) { m_namesChanged = changed; }
    // Writes the page's controls back into its scene. FIXME: the page has no controls yet.
    void StoreScene() {}
    // Resynchronises the scene list panel. FIXME: the list panel is missing.
    void SyncSceneList() {}

private:
    CSceneChoice m_scene;
    bool m_namesChanged = false;
};
