// The skin images: every picture the published viewer window needs besides the scenes.
#include "publish/CPublisher.h"

#include "platform/fs/Path.h"
#include "publish/OnePerSkin.h"
#include "publish/PublishErrors.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

// These files come from the resource folder and stand in when a member holds the default value
// text. WriteHtmlPages asks for the waiting image by the same name.
constexpr const char* kWaitingFallback = "waiting.gif";
constexpr const char* kCompassFallback = "compass.gif";
constexpr const char* kHelpFallback = "navigate_help.gif";
// Compared with the action stored in the document, so this number and the next may not be
// renumbered freely.
constexpr int kShowHelpAction = 14;
constexpr int kPlayTourPathAction = 18;

// The hotspot record of a scene or map hotspot element, by the first kind it holds; a compass
// has none. A hotspot without its record has no pictures either.
template <typename Kind>
std::optional<CHotspotType> RecordOf(const Kind& kind) {
    if (!kind.HasHotspot()) return std::nullopt;
    return kind.GetHotspot();
}

// The order of the tests matters when an element holds several kinds. The first kind present
// settles the answer even if it lacks its record: a tour hotspot without one beside a complete
// sound hotspot still gives nothing.
template <typename Element>
std::optional<CHotspotType> HotspotOf(const Element& element) {
    if (element.HasTourHotspot()) return RecordOf(element.GetTourHotspot());
    if (element.HasSoundHotspot()) return RecordOf(element.GetSoundHotspot());
    if (element.HasImageHotspot()) return RecordOf(element.GetImageHotspot());
    if (element.HasUrlHotspot()) return RecordOf(element.GetUrlHotspot());
    return std::nullopt;
}

// Adds in 64 bits and clamps, since overflow of int is undefined and the numbers come from the
// document. For example 2147483000 + 1000 gives 2147483647 instead of wrapping round to a negative
// edge.
int SaturatedSum(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace

// A failed copy is not the end by itself: the answer of ReportError becomes the result, and the
// callers go on or stop by it.
bool CPublisher::PublishSkinMember(std::string_view path) {
    if (PublishFile(path, m_state.skinFolder, "Skin/")) return true;
    // A target that cannot be written is named by the target; a source by its own path.
    const bool namesTarget = m_state.errorCode == publish::kErrorInUse ||
                             m_state.errorCode == publish::kErrorWriteFailed;
    // The view may point into m_state.errorText, so ReportError must not change that string before
    // it has finished with the name.
    return ReportError(namesTarget ? std::string_view(m_state.errorText) : path);
}

// Only a path equal to the default value text is replaced by the fallback. An empty path is not,
// and goes to PublishSkinMember as it stands.
bool CPublisher::PublishSkinMemberOr(std::string_view path, std::string_view fallbackFile) {
    if (path != m_state.defaultValueText) return PublishSkinMember(path);
    return PublishSkinMember(platform::fs::Join(m_state.resourceFolder, fallbackFile));
}

bool CPublisher::PublishHotspotImages(const CHotspotType& hotspot) {
    return PublishSkinMember(std::string(hotspot.GetImage())) &&
           PublishSkinMember(std::string(hotspot.GetMOImage())) &&
           PublishSkinMember(std::string(hotspot.GetMDImage()));
}

// The map picture, then every map hotspot's and compass's images, whether or not another
// control names them.
bool CPublisher::PublishMapImages() {
    // Dereferenced without a test: PublishSkinImages has already returned if there is no document,
    // and any new caller must check likewise.
    const CVirtualTourType& document = *m_state.document;
    if (!document.HasMap()) return true;
    const CMapType map = document.GetMap();
    if (!PublishSkinMember(std::string(map.GetFilePath()))) return false;
    if (!map.HasMapHotspot()) return true;
    const CMapHotspotType hotspots = map.GetMapHotspot();
    for (int i = 0; i < hotspots.GetMapHotspotElementCount(); ++i) {
        const CMapHotspotElementType element = hotspots.GetMapHotspotElementAt(i);
        // Tells that a kind is present, not that its record is. An element whose kind lacks the
        // record publishes nothing, and its compass is not tried either.
        const bool hasRecord = element.HasTourHotspot() || element.HasSoundHotspot() ||
                               element.HasImageHotspot() || element.HasUrlHotspot();
        if (hasRecord) {
            const auto hotspot = HotspotOf(element);
            if (hotspot && !PublishHotspotImages(*hotspot)) return false;
        } else if (element.HasCompassHotspot()) {
            if (!PublishSkinMemberOr(std::string(element.GetCompassHotspot().GetCompassImage()),
                                     kCompassFallback)) {
                return false;
            }
        }
    }
    return true;
}

// An element is handled as the first kind that matches, and the later tests are not reached. False
// comes only from a picture whose failure was not passed over. The viewer and thumbnail branches
// also leave their geometry in the run state.
bool CPublisher::PublishSkinElement(const CSkinElementType& element) {
    if (element.HasWindow()) {
        const CWindowControlType window = element.GetWindow();
        if (!PublishSkinMember(std::string(window.GetBackImage())) ||
            !PublishSkinMemberOr(std::string(window.GetWaitingImagePath()), kWaitingFallback)) {
            return false;
        }
        for (const CScrollbarType& bar : {window.GetHScrollbar(), window.GetVScrollbar()}) {
            if (!PublishSkinMember(std::string(bar.GetBarImage())) ||
                !PublishSkinMember(std::string(bar.GetMDImage())) ||
                !PublishSkinMember(std::string(bar.GetMOImage()))) {
                return false;
            }
        }
        return true;
    }
    if (element.HasViewer()) {
        const CViewerControlType viewer = element.GetViewer();
        const CLocationType position = viewer.GetPosition();
        const CSizeType size = viewer.GetSize();
        // Stored as edges rather than a size: position 10, 20 with size 640 by 480 gives left 10,
        // top 20, right 650, bottom 500. They are set before the mask is published, so they stand
        // even if that fails.
        m_state.viewerLeft = position.GetX();
        m_state.viewerTop = position.GetY();
        m_state.viewerRight = SaturatedSum(position.GetX(), size.GetWidth());
        m_state.viewerBottom = SaturatedSum(position.GetY(), size.GetHeight());
        return PublishSkinMember(std::string(viewer.GetMaskImage()));
    }
    // The element only says that the skin shows a map; the pictures come from the map record of
    // the document.
    if (element.HasMap()) return PublishMapImages();
    if (element.HasImageSet()) {
        return PublishSkinMember(std::string(element.GetImageSet().GetImage()));
    }
    if (element.HasListbox()) return true;
    if (element.HasCombobox()) {
        const CButtonImageType images = element.GetCombobox().GetButtonImage();
        return PublishSkinMember(std::string(images.GetImage())) &&
               PublishSkinMember(std::string(images.GetMDImage())) &&
               PublishSkinMember(std::string(images.GetMOImage()));
    }
    if (element.HasButtonSet()) {
        const CButtonControlType button = element.GetButtonSet();
        if (!PublishSkinMember(std::string(button.GetImage())) ||
            !PublishSkinMember(std::string(button.GetMOImage())) ||
            !PublishSkinMember(std::string(button.GetMDImage()))) {
            return false;
        }
        // The three images above are common to all buttons. Only the two actions tested here bring
        // further files.
        const int action = button.GetButtonAction();
        if (action == kShowHelpAction) {
            return PublishSkinMemberOr(std::string(button.GetHelpFile()), kHelpFallback);
        }
        // The selected-state images of the toggle that plays a tour path; older files lack them.
        if (action == kPlayTourPathAction) {
            // Each image is tested on its own, so a button that has just one of the three
            // publishes that one.
            return (!button.HasImageMovie() ||
                    PublishSkinMember(std::string(button.GetImageMovie()))) &&
                   (!button.HasMOImageMovie() ||
                    PublishSkinMember(std::string(button.GetMOImageMovie()))) &&
                   (!button.HasMDImageMovie() ||
                    PublishSkinMember(std::string(button.GetMDImageMovie())));
        }
        return true;
    }
    if (element.HasThumbnail()) {
        const CThumbnailControlType thumbnail = element.GetThumbnail();
        // The size is only recorded here; a thumbnail control has no picture to copy.
        m_state.thumbnailWidth = thumbnail.GetElementWidth();
        m_state.thumbnailHeight = thumbnail.GetElementHeight();
        return true;
    }
    if (element.HasAgentInfo()) {
        return PublishSkinMember(std::string(element.GetAgentInfo().GetAgentImage()));
    }
    return true;  // text links, scene descriptions, status bars and labels have no pictures
}

// Works in three stages: skin elements, then scene hotspots, then the close buttons of the popup.
// A cancel returns true, because it is no failure, and the driver tests for it again before its
// next step.
bool CPublisher::PublishSkinImages() {
    const CVirtualTourType* document = m_state.document;
    if (document == nullptr) return true;
    const CSkinType skin = document->GetSkin();
    const int count = skin.GetSkinElementCount();
    // Spreads 20 percent over the elements, from 5 up to the 25 where the scene images begin. With
    // 8 elements the step is 2.5, so element 3 reports 12 (12.5 cut off) and the last one 22. The
    // test avoids dividing by zero.
    const float step = count > 0 ? 20.0f / static_cast<float>(count) : 0.0f;
    // Lives outside the loop because a repeat can only be told against the elements seen before
    // it.
    COnePerSkin onePerSkin;
    for (int i = 0; i < count; ++i) {
        if (Cancelled()) return true;
        Report(static_cast<int>(static_cast<float>(i) * step + 5.0f), res::kStrPublishSkinImages);
        const CSkinElementType element = skin.GetSkinElementAt(i);
        // Only the control the configuration text describes sets the viewer rectangle and the
        // thumbnail size, and brings its pictures.
        if (onePerSkin.IsRepeat(element)) continue;
        if (!PublishSkinElement(element)) return false;
    }
    if (document->HasSceneSet()) {
        for (const CSceneType& scene : document->GetSceneSet().EachScene()) {
            if (Cancelled()) return true;
            if (!scene.HasSceneHotspot()) continue;
            const CSceneHotspotType hotspots = scene.GetSceneHotspot();
            for (int j = 0; j < hotspots.GetSceneHotspotElementCount(); ++j) {
                // Tested for each hotspot as well as each scene, so a scene with many hotspots
                // does not hold up a cancel.
                if (Cancelled()) return true;
                const auto hotspot = HotspotOf(hotspots.GetSceneHotspotElementAt(j));
                if (hotspot && !PublishHotspotImages(*hotspot)) return false;
            }
        }
    }
    if (Cancelled() || !document->HasPublishOption()) return true;
    const CPublishOptionType options = document->GetPublishOption();
    // The same option makes the launcher page write the popup script, the only place that uses
    // these buttons.
    if (!options.GetCustApplet()) return true;
    // The close buttons are never reported: a button without its picture still closes.
    const CAppletOptionType applet = options.GetAppletOption();
    // These go to the resource output folder and not the skin folder, since the launcher page
    // refers to them.
    const std::pair<std::string, const char*> closeButtons[] = {
        {applet.GetCloseButtonImage(), "close_up.gif"},
        {applet.GetCloseButtonMDImage(), "close_dwn.gif"},
        {applet.GetCloseButtonMOImage(), "close_ovr.gif"}};
    for (const auto& [path, fallback] : closeButtons) {
        // Nor is a failed one's code left for a later step's box to show.
        if (!PublishFileOr(path, m_state.resourceOutputFolder, "Resource/",
                           platform::fs::Join(m_state.resourceFolder, fallback))) {
            m_state.errorCode = publish::kErrorNone;
            m_state.errorText.clear();
        }
    }
    return true;
}
