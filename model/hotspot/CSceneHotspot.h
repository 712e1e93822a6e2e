#pragma once
// The active spots of a panorama, placed on a scene's picture in the hotspot page and owned by
// that scene's hotspot list. Four kinds, each naming its target in its own way: an image
// hotspot jumps to another scene (by its image path), a sound hotspot plays a sound file, a
// tour hotspot starts a tour path (by name) and a URL hotspot opens a web address in a target
// frame. Without a picture of their own they draw a disc in a ring, in the hotspot's colour.
//
// Each kind numbers its instances with a class-wide counter of its own (ResetNumbering sets it
// back to 0 before a project is read); InitNew takes the next number. Target paths are absolute
// while the project is open; the tour path name is the name the editor shows (the slide-show
// path under its localized name). No hotspot is ever copied: CloneAt stays null. The kinds are
// HotspotKind's over this family (HotspotKind.h).

#include "model/hotspot/CHotspotElement.h"
#include "model/hotspot/HotspotKind.h"

#include <memory>
#include <string>

class CPropertyWndBase;
class CSceneImageHotspotType;

class CSceneHotspot : public CHotspotElement {
public:
    // The node an image hotspot of a scene is stored as.
    using ImageNode = CSceneImageHotspotType;

    ~CSceneHotspot() override;

    // The picture centred, or the default mark: a disc of 15 pixels in a ring of 19, centred
    // in the bounds and not clipped to them.
    void Draw(platform::gfx::DrawContext& dc) override;

    // Not owned; the hotspot page sets it once, right after it creates its window. The kinds
    // fill their rows there.
    static void SetPropertyWnd(CPropertyWndBase* window);
    // Null until the page set it.
    static CPropertyWndBase* GetPropertyWnd();

protected:
    CSceneHotspot() : CHotspotElement(Surface::Scene) {}
};

class CSceneImageHotspot final
    : public HotspotKind<CSceneImageHotspot, CSceneHotspot, hotspot::ImageTarget> {};
class CSceneSoundHotspot final
    : public HotspotKind<CSceneSoundHotspot, CSceneHotspot, hotspot::SoundTarget> {};
class CSceneTourHotspot final
    : public HotspotKind<CSceneTourHotspot, CSceneHotspot, hotspot::TourTarget> {};
class CSceneUrlHotspot final
    : public HotspotKind<CSceneUrlHotspot, CSceneHotspot, hotspot::UrlTarget> {};

// Their members are built once, in HotspotKind.cpp.
extern template class HotspotKind<CSceneImageHotspot, CSceneHotspot, hotspot::ImageTarget>;
extern template class HotspotKind<CSceneSoundHotspot, CSceneHotspot, hotspot::SoundTarget>;
extern template class HotspotKind<CSceneTourHotspot, CSceneHotspot, hotspot::TourTarget>;
extern template class HotspotKind<CSceneUrlHotspot, CSceneHotspot, hotspot::UrlTarget>;
