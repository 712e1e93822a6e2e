#pragma once
// What one run of the configuration text writer carries from pass to pass: the main text, the
// sections that the closing step appends under their counts, and the counters. Private to the
// configuration passes of the engine (publish/config/Config*.cpp).
//
// Every value goes through EscapeLineBreaks on its way into a line, so no value of the text
// holds a CR or LF whatever the project stores: the applet reads one line per key.

#include "document/skin/CColorType.h"
#include "document/skin/CFontType.h"
#include "document/skin/CLocationType.h"
#include "document/skin/CSizeType.h"
#include "document/tour/CHotspotType.h"
#include "publish/CPublisher.h"
#include "publish/config/CConfigText.h"
#include "publish/config/ValueForms.h"

#include <optional>
#include <string>
#include <string_view>

class CActionType;

class CConfigRun {
public:
    explicit CConfigRun(int skinElementCount) : m_skinElementCount(skinElementCount) {}

    // The z value of the next control written: the number of skin elements less the counter,
    // so the first control written lies on top of the ones after it.
    int NextZ() { return m_skinElementCount - m_zCounter++; }

    CConfigText main;
    CConfigSection sounds;
    CConfigSection scenes;
    CConfigSection paths;
    CConfigSection viewer;
    CConfigSection viewerHotspots;
    CConfigSection images;
    CConfigSection buttons;
    CConfigSection textLinks;
    CConfigSection labels;

    int soundCount = 0;
    int viewerCount = 0;
    int viewerHotspotIndex = 0;
    int imageIndex = 0;
    int buttonIndex = 0;
    int textLinkIndex = 0;
    int labelIndex = 0;

private:
    int m_skinElementCount;
    int m_zCounter = 1;
};

namespace publish::config {

// Writes key = value with the value's line breaks escaped; Text is CConfigText or CConfigSection.
template <class Text>
void Put(Text& text, std::string_view key, std::string_view value) {
    text.AddLine(key, EscapeLineBreaks(value));
}

// Put, left out when the value is empty (an unpublished reference, an unset text).
template <class Text>
void PutIfNotEmpty(Text& text, std::string_view key, std::string_view value) {
    if (!value.empty()) Put(text, key, value);
}

// A key word glued to its decimal index: Indexed("s", 3) gives "s3".
inline std::string Indexed(std::string_view word, int index) {
    return std::string(word) + IntegerForm(index);
}

// The opening every skin control shares: a control without area writes nothing at all and
// takes neither a z value nor a number.
template <class Control>
bool HasArea(const Control& control) {
    const CSizeType size = control.GetSize();
    return size.GetWidth() > 0 && size.GetHeight() > 0;
}

std::string Colour(const CColorType& colour);
std::string Bounds(const CLocationType& position, const CSizeType& size);
// Name, style word (plain, bold, italic, boldItalic) and whole points: "Arial, bold, 9".
std::string FontForm(const CFontType& font);
// "left", "right" or "center" for the alignment codes of text links and labels (0, 2, 6; any
// other value is "left").
std::string TextAlignWord(int textAlign);

// The action line of an image set or a text link: a scene link that names no scene of the
// project and a web address with a target kind outside 0..3 write nothing.
void PutControlAction(const CPublisher& publisher, CConfigSection& section,
                      const std::string& prefix, const CActionType& action);

// The action of a scene or map hotspot element and its common record, from the first kind it
// holds (tour path, sound, scene, web address); nullopt for an element of none of them (a
// compass). Failed look-ups write -1.
struct HotspotAction {
    std::string action;
    CHotspotType hotspot;
};
template <class Element>
std::optional<HotspotAction> ActionOf(const CPublisher& publisher, const Element& element) {
    if (element.HasTourHotspot()) {
        const auto tour = element.GetTourHotspot();
        const int path = publisher.FindTourPath(std::string(tour.GetTourPath()));
        return HotspotAction{"playpath(" + IntegerForm(path) + ")", tour.GetHotspot()};
    }
    if (element.HasSoundHotspot()) {
        const auto sound = element.GetSoundHotspot();
        const int index = publisher.FindSoundPath(std::string(sound.GetSoundFile()));
        return HotspotAction{"playsound(" + IntegerForm(index) + ")", sound.GetHotspot()};
    }
    if (element.HasImageHotspot()) {
        const auto image = element.GetImageHotspot();
        const int scene = publisher.FindScenePath(std::string(image.GetImage()));
        return HotspotAction{"playpano(" + IntegerForm(scene) + ")", image.GetHotspot()};
    }
    if (element.HasUrlHotspot()) {
        const auto url = element.GetUrlHotspot();
        return HotspotAction{
            "openurl(" + std::string(url.GetHref()) + ", " + TargetWord(url.GetTarget()) + ")",
            url.GetHotspot()};
    }
    return std::nullopt;
}

}  // namespace publish::config
