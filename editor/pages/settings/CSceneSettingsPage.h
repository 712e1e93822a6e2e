#pragma once
// The scene settings page (template 157): the scene list panel, the scene's settings and the
// scene viewer. The viewer stands on the page's viewer area and shows the current scene; until
// the list panel and the settings exist the page keeps the current scene and the names-changed
// flag that the page host reads.

#include "editor/common/CEditorPage.h"
#include "editor/common/CScenePageState.h"
#include "resources/ResourceIds.h"

class CScene;

class CSceneSettingsPage : public CEditorPage {
public:
    explicit CSceneSettingsPage(const CPageContext& context)
        : CEditorPage(context, res::kSceneSettingsPageTemplate, res::kSceneSettingsPageBanner) {}
    ~CSceneSettingsPage() override;

    std::string GetCurrentScene() const { return m_scene.Current(); }
    // Makes the scene current and shows it in the scene viewer; a path no scene has leaves the
    // viewer as it was.
    void SelectScene(const std::string& path);
    bool GetNamesChanged() const { return m_namesChanged; }
    void SetNamesChanged(bool changed) { m_namesChanged = changed; }
    // Writes the page's controls back into its scene. FIXME: the page has no controls yet.
    void StoreScene() {}
    // Resynchronises the scene list panel. FIXME: the list panel is missing.
    void SyncSceneList() {}
    // The size of the page's viewer area (control 263), where the scene viewer stands.
    void GetViewerAreaSize(int& width, int& height) const;
    // The size of the published viewer: that of the skin's viewer control, the first one met
    // from the bottom of the skin's z-order, or the viewer area's size when the skin has none.
    void GetViewerSize(int& width, int& height) const;
    int GetViewerWidth() const;
    int GetViewerHeight() const;
    // The limits in degrees of the scene as a cylinder, from its picture's size and the viewer
    // size; the sphere's (90, 150) for a scene that has no pixel size or is not in the project.
    double GetCylinderTiltLimit(const std::string& imagePath);
    double GetCylinderMaxFov(const std::string& imagePath);
    // The scene the page shows, by path; empty shows none.
    const std::string& GetScenePath() const { return m_scene.Current(); }
    void SetShownScenePath(const std::string& imagePath) { m_scene.Select(imagePath); }
    // Lets go of the scene before it is destroyed: the page shows none afterwards.
    void ForgetScene(const CScene& scene);

protected:
    void OnPageCreated() override;

private:
    CSceneChoice m_scene;
    bool m_namesChanged = false;
};
