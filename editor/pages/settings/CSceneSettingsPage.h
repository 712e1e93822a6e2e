#pragma once
// The scene settings page (template 157): the scene list panel, the scene's settings and the
// scene viewer. The viewer stands on the page's viewer area and shows the scene chosen in the
// panel; a flat scene shows the slider panel that moves its view centre. The settings controls
// do not exist yet: of a scene the page stores only a flat scene's view centre, and it keeps
// the names-changed flag that the page host reads.

#include "editor/common/CEditorPage.h"
#include "editor/common/CSortedListPanel.h"
#include "resources/ResourceIds.h"

class CScene;
class CSliderPanelDlg;

class CSceneSettingsPage : public CEditorPage, private CSceneListOwner {
public:
    explicit CSceneSettingsPage(const CPageContext& context);
    ~CSceneSettingsPage() override;

    // The scene chosen in the list panel; empty for none.
    std::string GetCurrentScene() const { return GetListPanel().GetSelectedScenePath(); }
    // Chooses the scene in the list panel, which stores the scene shown and shows this one;
    // a path the panel does not list changes nothing.
    void SelectScene(const std::string& path) { GetListPanel().SelectByPath(path); }
    bool GetNamesChanged() const { return m_namesChanged; }
    void SetNamesChanged(bool changed) { m_namesChanged = changed; }
    // Shows the scene: the viewer shows it, a flat scene the slider panel filled from it.
    // Nothing for a path no scene has.
    void LoadScene(const std::string& path) override;
    // Writes the page's controls back into the scene it shows: a flat scene's view centre from
    // the slider panel's labels. FIXME: the other settings controls are missing.
    void StoreScene() override;
    // Lets the list panel catch up with the project's scenes.
    void SyncSceneList() { GetListPanel().SyncWithScenes(); }
    CSortedListPanel& GetListPanel() const { return m_listPanel.Get(); }
    // The slider panel; null before the page was created.
    CSliderPanelDlg* GetSliderPanel() const { return m_sliderPanel; }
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
    const std::string& GetScenePath() const { return m_shownPath; }
    void SetShownScenePath(const std::string& imagePath) { m_shownPath = imagePath; }
    // Lets go of the scene before it is destroyed: the page shows none afterwards.
    void ForgetScene(const CScene& scene);

    void LayoutPage(const wxRect& rect, shell::FrameExcess excess) override;

protected:
    void OnPageCreated() override;

private:
    void FillSliderPanel(CScene& scene);

    // The image path of the scene the page shows; empty for none.
    std::string m_shownPath;
    bool m_namesChanged = false;
    CSortedListPanelHolder m_listPanel;
    CSliderPanelDlg* m_sliderPanel = nullptr;
};
