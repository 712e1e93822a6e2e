#pragma once
// Private to the project reader: the four hotspot kinds that scenes and the map share, read
// from one hotspot element (a SceneHotspotElement or a MapHotspotElement) into the family's
// classes. Each kind present is built in the order image, sound, URL, tour and only the last
// one built is kept (the others still took their numbers); null when none is present. The
// target is set before InitNew numbers the figure, except for a tour hotspot, whose InitNew
// sets the slide-show path that the stored one then replaces.

#include "core/FileHelpers.h"
#include "model/tourpath/SlideshowNames.h"

#include <memory>
#include <string>

namespace projectio::detail {

// Family: Base, Image, Sound, Url and Tour, the classes of one hotspot family.
template <class Family, class Element>
std::unique_ptr<typename Family::Base> ReadHotspotKinds(const std::string& path,
                                                        const Element& element) {
    std::unique_ptr<typename Family::Base> built;
    if (element.GetImageHotspotCount() > 0) {
        const auto node = element.GetImageHotspot();
        auto hotspot = std::make_unique<typename Family::Image>();
        hotspot->Load(node.GetHotspot(), path);
        hotspot->SetImage(MakeAbsolutePath(path, node.GetImage().GetValue()));
        hotspot->InitNew();
        built = std::move(hotspot);
    }
    if (element.GetSoundHotspotCount() > 0) {
        const auto node = element.GetSoundHotspot();
        auto hotspot = std::make_unique<typename Family::Sound>();
        hotspot->Load(node.GetHotspot(), path);
        hotspot->SetSoundFile(MakeAbsolutePath(path, node.GetSoundFile().GetValue()));
        hotspot->InitNew();
        built = std::move(hotspot);
    }
    if (element.GetUrlHotspotCount() > 0) {
        const auto node = element.GetUrlHotspot();
        auto hotspot = std::make_unique<typename Family::Url>();
        hotspot->Load(node.GetHotspot(), path);
        hotspot->SetHref(node.GetHref().GetValue());
        hotspot->SetTarget(node.GetTarget().GetValue());
        hotspot->InitNew();
        built = std::move(hotspot);
    }
    if (element.GetTourHotspotCount() > 0) {
        const auto node = element.GetTourHotspot();
        auto hotspot = std::make_unique<typename Family::Tour>();
        hotspot->Load(node.GetHotspot(), path);
        hotspot->InitNew();
        hotspot->SetTourPath(SlideshowNameFromFile(node.GetTourPath().GetValue()));
        built = std::move(hotspot);
    }
    return built;
}

}  // namespace projectio::detail
