// The part loaders of the tour paths, the link map and the map.
#include "projectio/ProjectReader.h"

#include "core/FileHelpers.h"
#include "model/COlePicture.h"
#include "model/figure/ElementExport.h"
#include "model/hotspot/CCompass.h"
#include "model/hotspot/CMapHotspot.h"
#include "model/tourpath/CFrameFigure.h"
#include "model/tourpath/CPathIconElement.h"
#include "model/tourpath/CPointMarker.h"
#include "model/tourpath/CTimeMarker.h"
#include "model/tourpath/GridGeometry.h"
#include "model/tourpath/SlideshowNames.h"
#include "project/CProjectDocument.h"
#include "projectio/HotspotKindsReader.h"
#include "projectio/ReaderConversions.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace {

using projectio::detail::SaturatedProduct;

bool IsReservedSlideshowName(const std::string& stored) {
    return stored == kSlideshowFileName || stored == "SlideShow";
}

// One keyframe in the row at rowTop. Time counts from 1 and lies in column Time - 1; a Time
// below 1 (only hand-edited files hold one) reads as 1, so no frame lands left of the grid.
std::unique_ptr<CFrameFigure> ReadFrame(const std::string& path, const CFrameType& node,
                                        int rowTop) {
    const int time = std::max(1, static_cast<int>(node.GetTime().GetValue()));
    const int left = SaturatedProduct(time - 1, g_TimeStep);
    auto frame = std::make_unique<CFrameFigure>(left, rowTop, g_TimeStep, g_RowHeight);
    frame->SetSceneFile(MakeAbsolutePath(path, node.GetFileName().GetValue()));
    frame->SetDirection(node.GetDirection().GetValue());
    // The frame keeps whole degrees, truncated and saturated by its setters.
    frame->SetFov(node.GetFov().GetValue());
    frame->SetPan(node.GetPan().GetValue());
    frame->SetTilt(node.GetTilt().GetValue());
    return frame;
}

struct MapHotspots {
    using Base = CMapHotspot;
    using Image = CMapImageHotspot;
    using Sound = CMapSoundHotspot;
    using Url = CMapUrlHotspot;
    using Tour = CMapTourHotspot;
};

// The figure of one MapHotspotElement: each kind present is built in the order image, sound,
// URL, tour, compass and only the last one built is kept; null when it holds none.
std::unique_ptr<CMapHotspot> ReadMapHotspot(const std::string& path,
                                            const CMapHotspotElementType& element) {
    std::unique_ptr<CMapHotspot> built =
        projectio::detail::ReadHotspotKinds<MapHotspots>(path, element);
    if (element.GetCompassHotspotCount() > 0) {
        const CCompassHotspotType node = element.GetCompassHotspot();
        auto compass = std::make_unique<CCompass>();
        // Numbers it and sets the built-in picture, which the stored one replaces.
        compass->InitNew();
        const CSizeType size = node.GetSize();
        const int height = size.GetHeight();
        const int width = size.GetWidth();
        const CLocationType position = node.GetPosition();
        const int y = position.GetY();
        const int x = position.GetX();
        compass->SetRect(x, y, width, height);
        compass->SetBorderColor(ReadColorType(node.GetBorderColor()));
        compass->SetCompassImage(MakeAbsolutePath(path, node.GetCompassImage().GetValue()));
        compass->SetBrightness(node.GetBrightness().GetValue());
        compass->SetLinkedPanorama(MakeAbsolutePath(path, node.GetLinkedPanorama().GetValue()));
        compass->SetInitialAngle(node.GetInitialAngle().GetValue());
        // A later addition to the format: older files lack it.
        compass->SetCompassInitialAngle(
            node.HasCompassInitialAngle() ? node.GetCompassInitialAngle().GetValue() : 0);
        built = std::move(compass);
    }
    return built;
}

// The map picture's path as the map keeps it: empty unless the file loads as a picture.
std::string MapImageThatLoads(std::string path) {
    if (path.empty()) return path;
    COlePicture picture;
    if (!picture.LoadFromFile(path)) return {};
    return path;
}

}  // namespace

namespace projectio {

void LoadTourPaths(const std::string& path, const CVirtualTourType& root, CFigureList& frames,
                   CFigureList& paths, int rowWidth, CProjectDocument& document) {
    frames.RemoveAll();
    // The page's time marker stands first in the frame list, at the start of the grid.
    frames.Add(std::make_unique<CTimeMarker>(0, 0, g_TimeStep, CTimeMarker::kCreatedHeight));
    document.SetSlideshowPath(nullptr);
    paths.RemoveAll();

    const CTourPathSetType pathSet = root.GetTourPathSet();
    // Read at the first path, as a file without paths need not name a default.
    std::optional<std::string> defaultPath;
    int i = 0;
    for (const CPathType node : pathSet.EachPath()) {
        const int rowTop = SaturatedProduct(i, g_RowHeight);
        auto row = std::make_unique<CPathIconElement>();
        row->SetLeft(0);
        row->SetTop(rowTop);
        row->SetWidth(rowWidth);
        row->SetHeight(g_RowHeight);
        const std::string stored = node.GetPathName().GetValue();
        row->SetName(stored);
        row->SetSoundFile(MakeAbsolutePath(path, node.GetSound().GetValue()));
        // Every path whose stored name equals the default is marked, the reserved name too.
        if (!defaultPath) defaultPath = pathSet.GetDefaultPath().GetValue();
        if (stored == *defaultPath) row->SetDefault(true);
        row->SetAutoPlay(node.GetAutoPlay().GetValue());
        row->SetLoop(node.GetLoop().GetValue());
        if (IsReservedSlideshowName(stored)) {
            document.SetSlideshowPath(row.get());
            row->SetName(SlideshowNameFromFile(stored));
        }
        // Rows never move on the page.
        row->ToggleLock();
        paths.Add(std::move(row));

        for (const CFrameType frame : node.EachFrameSet()) {
            frames.Add(ReadFrame(path, frame, rowTop));
        }
        ++i;
    }
}

void LoadLinkMap(const std::string& path, const CVirtualTourType& root, CFigureList& linkMap) {
    linkMap.RemoveAll();
    for (const CLinkMapNodeType node : root.GetLinkMap().EachLinkMapNode()) {
        const CLocationType position = node.GetPosition();
        const int x = position.GetX();
        const int y = position.GetY();
        auto marker = std::make_unique<CPointMarker>();
        marker->SetRect(x, y, CPointMarker::kSize, CPointMarker::kSize);
        marker->SetName(MakeAbsolutePath(path, node.GetFileName().GetValue()));
        linkMap.Add(std::move(marker));
    }
}

void LoadMap(const std::string& path, const CVirtualTourType& root, CProjectDocument& document) {
    CFigureList& items = document.GetProject().GetMapItems();
    items.RemoveAll();
    const CMapType map = root.GetMap();
    for (const CMapHotspotElementType element : map.GetMapHotspot().EachMapHotspotElement()) {
        std::unique_ptr<CMapHotspot> item = ReadMapHotspot(path, element);
        if (!item) continue;
        item->LoadPicture();
        items.Add(std::move(item));
    }
    // The hotspots stay even when the picture under them does not load.
    document.SetMapImagePath(
        MapImageThatLoads(MakeAbsolutePath(path, map.GetFilePath().GetValue())));
}

}  // namespace projectio
