// Configuration text of the window with its scroll bars, the viewer, the map with its hotspots
// and the compasses.
#include "publish/CPublisher.h"

#include "core/Exception.h"
#include "core/FileHelpers.h"
#include "core/MessageBoxes.h"
#include "document/tour/CVirtualTourType.h"
#include "platform/fs/Path.h"
#include "publish/config/ConfigRun.h"
#include "resources/ResourceIds.h"
#include "viewer/CPicture.h"

#include <cstdint>

namespace {

using namespace publish;
using namespace publish::config;

constexpr const char* kDefaultCompass = "compass.gif";

int Saturate(std::int64_t value) { return SaturateToInt(static_cast<double>(value)); }

}  // namespace

void CPublisher::WriteConfigWindow(CConfigRun& run, const CSkinElementType& element) {
    const CWindowControlType window = element.GetWindow();
    const std::string background = GetPublishedName(window.GetBackImage().GetValue());
    if (!background.empty()) {
        Put(run.main, "skin.bgimg", background);
        run.main.AddBlankLine();
    }
    const auto scrollbar = [&](const std::string& bar, const CScrollbarType& record) {
        Put(run.main, bar + ".bgcolor", Colour(record.GetBackColor()));
        PutIfNotEmpty(run.main, bar + ".bar.img",
                      GetPublishedName(record.GetBarImage().GetValue()));
        PutIfNotEmpty(run.main, bar + ".bar.mouseoverimg",
                      GetPublishedName(record.GetMOImage().GetValue()));
        PutIfNotEmpty(run.main, bar + ".bar.mousedownimg",
                      GetPublishedName(record.GetMDImage().GetValue()));
        run.main.AddBlankLine();
    };
    scrollbar("hsbar", window.GetHScrollbar());
    scrollbar("vsbar", window.GetVScrollbar());
}

// The viewer's lines wait in their section: the closing step puts them after every control,
// followed by the buttons that lie on the viewer.
void CPublisher::WriteConfigViewer(CConfigRun& run, const CSkinElementType& element) {
    const CViewerControlType viewer = element.GetViewer();
    if (!HasArea(viewer)) return;
    Put(run.viewer, "viewer.z", IntegerForm(run.NextZ()));
    Put(run.viewer, "viewer.bounds", Bounds(viewer.GetPosition(), viewer.GetSize()));
    Put(run.viewer, "viewer.bgcolor", Colour(viewer.GetBackColor()));
    PutIfNotEmpty(run.viewer, "viewer.frame", GetPublishedName(viewer.GetMaskImage().GetValue()));
    ++run.viewerCount;
}

// The map's hotspots from the last in the document to the first. Their bounds lines stand in
// the main text before the count line; their other lines follow it in their section.
bool CPublisher::WriteConfigMap(CConfigRun& run, const CSkinElementType& element) {
    const CMapControlType control = element.GetMap();
    if (!HasArea(control)) return true;
    Put(run.main, "map.z", IntegerForm(run.NextZ()));
    Put(run.main, "map.bounds", Bounds(control.GetPosition(), control.GetSize()));
    Put(run.main, "map.bgcolor", Colour(control.GetBackColor()));
    Put(run.main, "map.bordercolor", Colour(control.GetBorderColor()));
    CConfigSection hotspotSection;
    CConfigSection compassSection;
    int hotspotCount = 0;
    int compassCount = 0;
    if (m_state.document->HasMap()) {
        const CMapType map = m_state.document->GetMap();
        PutIfNotEmpty(run.main, "map.img", GetPublishedName(map.GetFilePath().GetValue()));
        const int count = map.HasMapHotspot() ? map.GetMapHotspot().GetMapHotspotElementCount() : 0;
        for (int i = count - 1; i >= 0; --i) {
            const CMapHotspotElementType hotspotElement =
                map.GetMapHotspot().GetMapHotspotElementAt(i);
            if (const auto action = ActionOf(*this, hotspotElement)) {
                const std::string p = Indexed("map.hs", hotspotCount);
                const CHotspotType& hotspot = action->hotspot;
                Put(hotspotSection, p + ".action", action->action);
                Put(run.main, p + ".bounds", Bounds(hotspot.GetPosition(), hotspot.GetSize()));
                PutIfNotEmpty(hotspotSection, p + ".img",
                              GetPublishedName(hotspot.GetImage().GetValue()));
                PutIfNotEmpty(hotspotSection, p + ".mouseoverimg",
                              GetPublishedName(hotspot.GetMOImage().GetValue()));
                PutIfNotEmpty(hotspotSection, p + ".mousedownimg",
                              GetPublishedName(hotspot.GetMDImage().GetValue()));
                Put(hotspotSection, p + ".color", Colour(hotspot.GetColor()));
                PutIfNotEmpty(hotspotSection, p + ".hint.text", hotspot.GetHint().GetValue());
                Put(hotspotSection, p + ".hint.bg", Colour(hotspot.GetHintColor()));
                ++hotspotCount;
            } else if (hotspotElement.HasCompassHotspot()) {
                if (!WriteConfigCompass(compassSection, compassCount,
                                        hotspotElement.GetCompassHotspot())) {
                    return false;
                }
                ++compassCount;
            }
        }
    }
    if (hotspotCount > 0)
        run.main.AppendSection("map.hotspot.number", hotspotCount, hotspotSection);
    if (compassCount > 0)
        run.main.AppendSection("map.compass.number", compassCount, compassSection);
    run.main.AddBlankLine();
    return true;
}

// The applet places a compass by the centre of its picture, so the picture is loaded for its
// size; one that cannot be loaded asks whether to go on (No ends the configuration step).
bool CPublisher::WriteConfigCompass(CConfigSection& out, int index,
                                    const CCompassHotspotType& compass) {
    const std::string p = Indexed("map.cp", index);
    Put(out, p + ".scene", IntegerForm(FindScenePath(compass.GetLinkedPanorama().GetValue())));
    const std::string image = compass.GetCompassImage();
    const std::string fallback = platform::fs::Join(m_state.resourceFolder, kDefaultCompass);
    const std::string loaded = image == m_state.defaultValueText ? fallback : Absolute(image);
    // The box names the path as the author set it; the default image by its localized name.
    const std::string shown = GetJournaledSource(Absolute(image));
    platform::gfx::Size size{0, 0};
    try {
        CPicture picture;
        if (picture.LoadFromFile(loaded)) {
            size = picture.GetSize();
        } else if (!AskGoOn(res::kStrPublishUnreadableBefore, shown,
                            res::kStrPublishUnreadableAfter, res::kStrPublishUnreadableCaption)) {
            // A file that is there but cannot be read asks as a picture that does not decode.
            return false;
        }
    } catch (const OutOfMemoryException&) {
        OwnedMessageBox(platform::ui::kMbOk | platform::ui::kMbIconError, "EM300: Out of Memory!",
                        "Out of Memory");
    } catch (const DecodeException&) {
        if (!AskGoOn(res::kStrPublishUnreadableBefore, shown, res::kStrPublishUnreadableAfter,
                     res::kStrPublishUnreadableCaption)) {
            return false;
        }
    } catch (const FIOException&) {
        if (!AskGoOn(res::kStrPublishMissingBefore, shown, res::kStrPublishMissingAfter,
                     res::kStrPublishMissingCaption)) {
            return false;
        }
    }
    const CLocationType position = compass.GetPosition();
    Put(out, p + ".loc",
        PointForm(Saturate(static_cast<std::int64_t>(position.GetX()) + size.width / 2),
                  Saturate(static_cast<std::int64_t>(position.GetY()) + size.height / 2)));
    Put(out, p + ".bordercolor", Colour(compass.GetBorderColor()));
    // Written also when empty: the applet then draws no picture for the compass.
    Put(out, p + ".img", GetPublishedNameOr(image, fallback));
    Put(out, p + ".dim", IntegerForm(compass.GetBrightness()));
    // CompassInitialAngle is a later addition to the project file.
    const std::int64_t extraAngle =
        compass.HasCompassInitialAngle() ? static_cast<int>(compass.GetCompassInitialAngle()) : 0;
    Put(out, p + ".initangle",
        IntegerForm(Saturate(static_cast<std::int64_t>(compass.GetInitialAngle()) + extraAngle)));
    return true;
}
