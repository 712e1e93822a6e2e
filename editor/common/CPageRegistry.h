#pragma once
// What the pages offer each other, named by what they do and not by which page does it: a page
// reaches another only through this interface (CPageContext::Pages()), never by including
// another page's folder. The application answers it with its pages; tests pass a fake that
// records the calls. Scenes are named by their image path. UI thread only.

#include <string>

class CScene;

// The three pages that list the project's scenes in a sortable panel.
enum class ScenePanel { SceneSettings, Hotspot, Path };

class CPageRegistry {
public:
    virtual ~CPageRegistry() = default;

    // Lets the page's scene list panel catch up with the project's scenes the next time the
    // page is shown.
    virtual void MarkScenePanel(ScenePanel panel) = 0;

    // Tour-path page: whether a tour path other than the slide show shows the scene, and
    // removing every frame of the scene from the tour paths.
    virtual bool IsSceneUsedInPaths(const std::string& imagePath) = 0;
    virtual void RemoveFramesOfScene(const std::string& imagePath) = 0;
    // Tour-path page: the slide show's keyframes made again from the scenes where a scene's
    // view, limits, kind or place changed, so that the project never holds a slide show its
    // scenes disagree with (a save would keep it, a preview's rebuild would change it).
    virtual void FollowScenesInSlideshow() = 0;

    // Hotspot page: a link-map node for a newly added scene, and dropping the nodes whose scene
    // is no longer in the project.
    virtual void AddLinkMapNode(const std::string& imagePath) = 0;
    virtual void PurgeLinkMapNodes() = 0;

    // Scene settings page: the limits of a cylindrical scene in degrees, finite, the spherical
    // ones (tilt 90, field of view 150) for a scene without pixel size; the size of the page's
    // viewer area and of the published viewer.
    virtual double GetCylinderTiltLimit(const std::string& imagePath) = 0;
    virtual double GetCylinderMaxFov(const std::string& imagePath) = 0;
    virtual void GetViewerAreaSize(int& width, int& height) = 0;
    virtual void GetViewerSize(int& width, int& height) = 0;
    // Scene settings page: the scene it shows, by path; an empty path shows none.
    virtual void SetShownScenePath(const std::string& imagePath) = 0;

    // Both scene pages let go of everything they hold of the scene (its path, its hotspot
    // list, drawings into it). Called before the scene is destroyed.
    virtual void ForgetScene(const CScene& scene) = 0;
    // The scene's kind was changed on the scene list and its view reset to the new kind's
    // defaults: the scene settings page lets go of it as after a delete, so that the controls
    // it filled for the old kind are never stored over those defaults.
    virtual void OnSceneKindChanged(const CScene& scene) = 0;

    // Map page: the path of the map picture; empty without one.
    virtual std::string GetMapImagePath() = 0;
};

// Marks the scene list panels of the scene settings, hotspot and tour-path pages, so that each
// catches up with the project's scenes when its page is shown next.
void MarkSceneListsChanged(CPageRegistry& pages);
