#include "model/tourpath/SlideshowNames.h"

#include "platform/resources/ResourceLibrary.h"
#include "resources/ResourceIds.h"

namespace {

// Read on every call: the language can change while a project is open.
std::string LocalizedName() { return platform::resources::LoadString(res::kStrSlideshowPathName); }

}  // namespace

std::string SlideshowNameFromFile(std::string name) {
    if (name == kSlideshowFileName || name == "SlideShow") return LocalizedName();
    return name;
}

std::string SlideshowNameToFile(std::string name) {
    if (name == LocalizedName()) return kSlideshowFileName;
    return name;
}
