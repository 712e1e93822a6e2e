#pragma once
// Private to the project reader: the four hotspot kinds that scenes and the map share, read
// from one hotspot element (a SceneHotspotElement or a MapHotspotElement) into the family's
// classes. Each kind present is built in the order image, sound, URL, tour and only the last
// one built is kept (the others still took their numbers); null when none is present. The
// target is read (through the kind's field table) before InitNew numbers the figure, except
// for a tour hotspot, whose InitNew sets the slide-show path that the stored one then replaces.

#include "model/hotspot/CCompass.h"

#include "document/tour/CCompassHotspotType.h"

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
        hotspot->LoadTarget(node, path);
        hotspot->InitNew();
        built = std::move(hotspot);
    }
    if (element.GetSoundHotspotCount() > 0) {
        const auto node = element.GetSoundHotspot();
        auto hotspot = std::make_unique<typename Family::Sound>();
        hotspot->Load(node.GetHotspot(), path);
        hotspot->LoadTarget(node, path);
        hotspot->InitNew();
        built = std::move(hotspot);
    }
    if (element.GetUrlHotspotCount() > 0) {
        const auto node = element.GetUrlHotspot();
        auto hotspot = std::make_unique<typename Family::Url>();
        hotspot->Load(node.GetHotspot(), path);
        hotspot->LoadTarget(node, path);
        hotspot->InitNew();
        built = std::move(hotspot);
    }
    if (element.GetTourHotspotCount() > 0) {
        const auto node = element.GetTourHotspot();
        auto hotspot = std::make_unique<typename Family::Tour>();
        hotspot->Load(node.GetHotspot(), path);
        hotspot->InitNew();
        hotspot->LoadTarget(node, path);
        built = std::move(hotspot);
    }
    return built;
}

// The compass a map hotspot element holds, read through its field table; null when it holds
// none. InitNew numbers it and sets the built-in picture, which the stored one replaces.
template <class Element>
std::unique_ptr<CCompass> ReadCompass(const std::string& path, const Element& element) {
    if (element.GetCompassHotspotCount() == 0) return nullptr;
    auto compass = std::make_unique<CCompass>();
    compass->InitNew();
    compass->LoadRecord(element.GetCompassHotspot(), path);
    return compass;
}

}  // namespace projectio::detail
