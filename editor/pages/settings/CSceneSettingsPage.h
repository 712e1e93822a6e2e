#pragma once
// The scene settings page (template 157): the scene list panel, the settings of the scene chosen
// in it and the scene viewer. The page edits the project's scenes in place: the controls show
// the chosen scene (LoadScene) and are written back into it when another scene is chosen, when
// the page host leaves the page and before a save or a publish (StoreScene). Spherical and
// cylindrical scenes show the three view-limit groups, whose sliders preview the scene in the
// viewer while they move; a flat scene shows the slider panel that moves its view centre.

#include "editor/common/CEditorPage.h"
#include "editor/common/CSortedListPanel.h"
#include "editor/pages/settings/SceneSettingsRules.h"
#include "resources/ResourceIds.h"

#include <array>

class CScene;
class CSliderPanelDlg;
class wxKeyEvent;
class wxSlider;

class CSceneSettingsPage : public CEditorPage, private CSceneListOwner {
public:
    explicit CSceneSettingsPage(const CPageContext& context);
    ~CSceneSettingsPage() override;

    // The scene chosen in the list panel; empty for none.
    std::string GetCurrentScene() const { return GetListPanel().GetSelectedScenePath(); }
    // Chooses the scene in the list panel, which stores the scene shown and shows this one;
    // a path the panel does not list changes nothing.
    void SelectScene(const std::string& path) { GetListPanel().SelectByPath(path); }
    // A scene name was edited here since the page host last refreshed the scene list page.
    bool GetNamesChanged() const { return m_namesChanged; }
    void SetNamesChanged(bool changed) { m_namesChanged = changed; }
    // Shows the scene in the controls and the viewer. Nothing for a path no scene has.
    void LoadScene(const std::string& path) override;
    // Writes the controls back into the scene shown; nothing when no scene is shown.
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
    // Shows or hides every control of the three view-limit groups, captions included.
    void ShowViewLimitControls(bool show);

    // The handlers of the page's controls, called by their events (and by tests as the events
    // would). OnHScroll takes the id of the slider that moved.
    void OnHScroll(int sliderId);
    void OnChooseSound();
    void OnChooseText();
    void OnNameKillFocus();
    void OnViewerOptionChanged();

    void LayoutPage(const wxRect& rect, shell::FrameExcess excess) override;

protected:
    void OnPageCreated() override;

private:
    void FillSliderPanel(CScene& scene);
    void FillViewLimits(const CScene& scene);
    // The view the controls show, into the scene: the flat picture's centre, or the three
    // view-limit groups.
    void StoreView(CScene& scene);
    // Puts the sliders, value labels and end labels of the group as m_groups holds them.
    void ShowGroup(int group);
    // A view slider's position as the page counts it: inside the range it was given.
    int Position(int group, int row) const;
    int ChosenViewerOption() const;
    void OnCharHook(wxKeyEvent& event);

    // The image path of the scene the page shows; empty for none.
    std::string m_shownPath;
    // Set while LoadScene fills the controls.
    bool m_loading = false;
    bool m_namesChanged = false;
    // Set while the page moves its own sliders, whose toolkit may report the moves.
    bool m_placingSliders = false;
    CSortedListPanelHolder m_listPanel;
    CSliderPanelDlg* m_sliderPanel = nullptr;
    // The view-limit sliders, group by group, minimum, initial and maximum rows.
    std::array<std::array<wxSlider*, 3>, 3> m_sliders{};
    scenes::GroupBounds m_bounds{};
    std::array<scenes::GroupSliders, 3> m_groups{};
};
