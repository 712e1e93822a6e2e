#pragma once
// One scene as the viewer shows it: the view values and limits, the transition effect used
// when the viewer changes to it, its hotspots and, once loaded, its decoded image.
//
// The nine view values are stored as given (degrees for panoramas, source pixels for flat
// pictures) and handed out in renderer units: kinds 0 and 1 convert to radians and add pi to
// the initial pan; the minimum and maximum pan get pi added for every kind, flat pictures too.

#include "viewer/CDibImage.h"

#include <memory>
#include <string>
#include <vector>

class CPictureCache;

class CViewerScene {
public:
    enum Kind { kSpherical = 0, kCylindrical = 1, kFlat = 2 };
    // Transition effects: how the viewer changes to this scene.
    enum Effect { kEffectFade = 20, kEffectZoom = 21, kEffectStrips = 22 };

    // A hotspot: centre in source pixels from the left and top edges, and its text.
    struct Hotspot {
        int x = 0;
        int y = 0;
        std::string text;
        friend bool operator==(const Hotspot&, const Hotspot&) = default;
    };

    CViewerScene() = default;
    virtual ~CViewerScene();
    CViewerScene(const CViewerScene&) = delete;
    CViewerScene& operator=(const CViewerScene&) = delete;

    void SetPan(float value) { m_pan = value; }
    void SetMaxPan(float value) { m_maxPan = value; }
    void SetMinPan(float value) { m_minPan = value; }
    void SetTilt(float value) { m_tilt = value; }
    void SetMaxTilt(float value) { m_maxTilt = value; }
    void SetMinTilt(float value) { m_minTilt = value; }
    void SetFov(float value) { m_fov = value; }
    void SetMaxFov(float value) { m_maxFov = value; }
    void SetMinFov(float value) { m_minFov = value; }

    // Renderer units (see the file comment).
    float GetPan() const;
    float GetMaxPan() const;
    float GetMinPan() const;
    float GetTilt() const { return ToRendererUnits(m_tilt); }
    float GetMaxTilt() const { return ToRendererUnits(m_maxTilt); }
    float GetMinTilt() const { return ToRendererUnits(m_minTilt); }
    float GetFov() const { return ToRendererUnits(m_fov); }
    float GetMaxFov() const { return ToRendererUnits(m_maxFov); }
    float GetMinFov() const { return ToRendererUnits(m_minFov); }

    void SetImagePath(std::string path) { m_imagePath = std::move(path); }
    const std::string& GetImagePath() const { return m_imagePath; }
    void SetKind(int kind) { m_kind = kind; }
    int GetKind() const { return m_kind; }
    void SetTransitionEffect(int effect) { m_effect = effect; }
    int GetTransitionEffect() const { return m_effect; }
    void SetHotspots(std::vector<Hotspot> hotspots) { m_hotspots = std::move(hotspots); }
    const std::vector<Hotspot>& GetHotspots() const { return m_hotspots; }

    // The decoded image, or null. Images are never changed once made, so scenes and a picture
    // cache may share one.
    const CDibImage* GetImage() const { return m_image.get(); }
    void SetImage(std::shared_ptr<const CDibImage> image) { m_image = std::move(image); }
    // Decodes the image file into a new image, replacing any held one. A missing or unreadable
    // file (or a picture without pixels) shows its error box and leaves no image: false. With a
    // cache, the file's current version is taken from it when held there, and a decoded one is
    // made (a panorama's with its reductions) and kept in it.
    bool LoadImage(CPictureCache* cache = nullptr);

    // Copies the view values, image path, kind, effect and hotspots of the other scene; the
    // image stays as it is.
    void UpdateFrom(const CViewerScene& other);

private:
    float ToRendererUnits(float value) const;

    float m_pan = 0.0f;
    float m_maxPan = 180.0f;
    float m_minPan = -180.0f;
    float m_tilt = 0.0f;
    float m_maxTilt = 90.0f;
    float m_minTilt = -90.0f;
    float m_fov = 70.0f;
    float m_maxFov = 180.0f;
    float m_minFov = 1.0f;
    std::string m_imagePath;
    int m_kind = kSpherical;
    int m_effect = kEffectFade;
    std::shared_ptr<const CDibImage> m_image;
    std::vector<Hotspot> m_hotspots;
};
