#pragma once
// The one walk of the sounds a project uses, shared by the sound copier and the configuration
// writer: the configuration numbers each sound by its first place in this walk and lists only
// the sounds the copier published, so both must see the same paths in the same order.
//
// The order: for each scene its own sound, then its hotspots' sounds from the last hotspot to
// the first (the viewer lists a scene's hotspots in that order too); then each tour path's
// sound in document order; then the map hotspots' sounds from the first to the last. A hotspot
// element has a sound when it holds exactly one sound hotspot, the count by which readers find
// an element's kind. Paths are given as stored: empty, repeated or missing files included.

#include "document/tour/CVirtualTourType.h"

#include <functional>
#include <string>

namespace publish {

struct SoundWalkSteps {
    // Before the i-th of count scenes; false skips that scene and the rest of the scenes (the
    // paths and the map follow). May be empty.
    std::function<bool(int index, int count)> beforeScene;
    // Before each tour path; false skips that path and the rest of the paths. May be empty.
    std::function<bool()> beforePath;
    // Each sound path in walk order; false ends the whole walk.
    std::function<bool(const std::string& path)> sound;
};

// False when the sound step ended the walk.
bool WalkSounds(const CVirtualTourType& document, const SoundWalkSteps& steps);

}  // namespace publish
