#pragma once
// The active spots of the project's map, placed on the map picture in the map page and kept,
// with the compasses, in the project's list of map items. The same four targets as the scene
// hotspots, but: without a picture they draw a blue outline of their bounds, no row edits their
// colour or visibility (both are kept as created or loaded, and written), their target text is
// empty, they answer no visitor and they are written as map-hotspot nodes.
//
// Each kind numbers its instances with a counter of its own, apart from the scene kinds' even
// where the display name is the same. The kinds are HotspotKind's over this family
// (HotspotKind.h).

#include "model/hotspot/CHotspotElement.h"
#include "model/hotspot/HotspotKind.h"

#include <memory>
#include <string>

class CPropertyWndBase;
class CMapImageHotspotType;

class CMapHotspot : public CHotspotElement {
public:
    static constexpr platform::gfx::Color kOutlineColor = 0xFF0000;  // blue
    static constexpr int kOutlineWidth = 2;

    // The node an image hotspot of the map is stored as.
    using ImageNode = CMapImageHotspotType;

    ~CMapHotspot() override;

    // The picture centred, or a 2-pixel blue outline over the bounds.
    void Draw(platform::gfx::DrawContext& dc) override;
    // Empty, whatever the hint and target.
    std::string GetTargetText() const override { return {}; }

    // Not owned; the map page sets it once, right after it creates its window. The kinds fill
    // their rows there, and the compass its own.
    static void SetPropertyWnd(CPropertyWndBase* window);
    static CPropertyWndBase* GetPropertyWnd();

protected:
    CMapHotspot() : CHotspotElement(Surface::Map) {}
};

class CMapImageHotspot final
    : public HotspotKind<CMapImageHotspot, CMapHotspot, hotspot::ImageTarget> {};
class CMapSoundHotspot final
    : public HotspotKind<CMapSoundHotspot, CMapHotspot, hotspot::SoundTarget> {};
class CMapTourHotspot final
    : public HotspotKind<CMapTourHotspot, CMapHotspot, hotspot::TourTarget> {};
class CMapUrlHotspot final : public HotspotKind<CMapUrlHotspot, CMapHotspot, hotspot::UrlTarget> {};

// Their members are built once, in HotspotKind.cpp.
extern template class HotspotKind<CMapImageHotspot, CMapHotspot, hotspot::ImageTarget>;
extern template class HotspotKind<CMapSoundHotspot, CMapHotspot, hotspot::SoundTarget>;
extern template class HotspotKind<CMapTourHotspot, CMapHotspot, hotspot::TourTarget>;
extern template class HotspotKind<CMapUrlHotspot, CMapHotspot, hotspot::UrlTarget>;
