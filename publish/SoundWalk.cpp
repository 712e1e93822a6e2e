/*
 * Walks the sounds a tour document names and hands each stored path to the caller's sound step:
 * scenes first, then tour paths, then map hotspots. A false from sound stops the whole walk, while
 * a refusal from beforeScene or beforePath ends only its own stage and counts as success. Those
 * two steps may be left unset; sound is called untested. Empty and repeated paths are passed on
 * too.
 */
#include "publish/SoundWalk.h"

#include <vector>

namespace publish {

namespace {

template <typename Element>
bool VisitElementSound(const Element& element, const SoundWalkSteps& steps) {
    // Exactly one is required: an element with two sound hotspots is skipped like one with none.
    if (element.GetSoundHotspotCount() != 1) return true;
    return steps.sound(std::string(element.GetSoundHotspot().GetSoundFile()));
}

bool WalkSceneSounds(const CVirtualTourType& document, const SoundWalkSteps& steps) {
    if (!document.HasSceneSet()) return true;
    const auto each = document.GetSceneSet().EachScene();
    // Gathered first because beforeScene needs the total from its first call.
    const std::vector<CSceneType> scenes(each.begin(), each.end());
    const int count = static_cast<int>(scenes.size());
    for (int i = 0; i < count; ++i) {
        if (steps.beforeScene && !steps.beforeScene(i, count)) return true;
        const CSceneType& scene = scenes[static_cast<std::size_t>(i)];
        if (!steps.sound(std::string(scene.GetSceneSound()))) return false;
        if (!scene.HasSceneHotspot()) continue;
        const CSceneHotspotType hotspots = scene.GetSceneHotspot();
        // Hotspots are visited from last to first, which fixes the order of the sound calls.
        for (int j = hotspots.GetSceneHotspotElementCount() - 1; j >= 0; --j) {
            if (!VisitElementSound(hotspots.GetSceneHotspotElementAt(j), steps)) return false;
        }
    }
    return true;
}

bool WalkPathSounds(const CVirtualTourType& document, const SoundWalkSteps& steps) {
    if (!document.HasTourPathSet()) return true;
    const CTourPathSetType paths = document.GetTourPathSet();
    for (int i = 0; i < paths.GetPathCount(); ++i) {
        if (steps.beforePath && !steps.beforePath()) return true;
        if (!steps.sound(std::string(paths.GetPathAt(i).GetSound()))) return false;
    }
    return true;
}

bool WalkMapSounds(const CVirtualTourType& document, const SoundWalkSteps& steps) {
    if (!document.HasMap() || !document.GetMap().HasMapHotspot()) return true;
    const CMapHotspotType hotspots = document.GetMap().GetMapHotspot();
    for (int i = 0; i < hotspots.GetMapHotspotElementCount(); ++i) {
        if (!VisitElementSound(hotspots.GetMapHotspotElementAt(i), steps)) return false;
    }
    return true;
}

}  // namespace

bool WalkSounds(const CVirtualTourType& document, const SoundWalkSteps& steps) {
    return WalkSceneSounds(document, steps) && WalkPathSounds(document, steps) &&
           WalkMapSounds(document, steps);
}

}  // namespace publish
