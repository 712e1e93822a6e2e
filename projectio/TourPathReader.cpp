// The part loaders of the tour paths, the link map and the map.
#include "projectio/ProjectReader.h"

#include "core/FileHelpers.h"
#include "model/figure/ElementExport.h"
#include "model/hotspot/CCompass.h"
#include "model/hotspot/CMapHotspot.h"
#include "model/tourpath/CFrameFigure.h"
#include "model/tourpath/CPathIconElement.h"
#include "model/tourpath/CPointMarker.h"
#include "model/tourpath/CTimeMarker.h"
#include "model/tourpath/GridGeometry.h"
#include "model/tourpath/SlideshowNames.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/text/NumberForms.h"
#include "project/CProjectDocument.h"
#include "projectio/HotspotKindsReader.h"
#include "projectio/ReaderConversions.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using projectio::detail::SaturatedProduct;

bool IsReservedSlideshowName(const std::string& stored) {
    return stored == kSlideshowFileName || stored == "SlideShow";
}

// One keyframe at the top of the grid; its path's row is set once the rows are placed. Time
// counts from 1 and lies in column Time - 1; a Time below 1 (only hand-edited files hold one)
// reads as 1, so no frame lands left of the grid.
std::unique_ptr<CFrameFigure> ReadFrame(const std::string& path, const CFrameType& node) {
    const int time = std::max(1, static_cast<int>(node.GetTime().GetValue()));
    const int left = SaturatedProduct(time - 1, g_TimeStep);
    auto frame = std::make_unique<CFrameFigure>(left, 0, g_TimeStep, g_RowHeight);
    frame->SetSceneFile(MakeAbsolutePath(path, node.GetFileName().GetValue()));
    frame->SetDirection(node.GetDirection().GetValue());
    // The frame keeps whole degrees, truncated and saturated by its setters.
    frame->SetFov(node.GetFov().GetValue());
    frame->SetPan(node.GetPan().GetValue());
    frame->SetTilt(node.GetTilt().GetValue());
    return frame;
}

// A path as read, before it is given its row.
struct LoadedPath {
    std::unique_ptr<CPathIconElement> row;
    std::vector<std::unique_ptr<CFrameFigure>> frames;
    bool slideshow = false;
};

// A locked row of the path list at the top of the grid; its loader places it.
std::unique_ptr<CPathIconElement> NewRow(int rowWidth) {
    auto row = std::make_unique<CPathIconElement>();
    row->SetLeft(0);
    row->SetTop(0);
    row->SetWidth(rowWidth);
    row->SetHeight(g_RowHeight);
    // Rows never move on the page.
    row->ToggleLock();
    return row;
}

// The name a new path gets on the page, taken among the loaded rows: the path-name prefix
// followed by one more than the highest number that follows it at the start of a row's name.
std::string NextFreePathName(const std::vector<LoadedPath>& loaded) {
    const std::string prefix = platform::resources::LoadString(res::kStrPathNamePrefix);
    std::int64_t highest = 0;
    for (const LoadedPath& entry : loaded) {
        const std::string name = entry.row->GetName();
        if (!name.starts_with(prefix)) continue;
        highest = std::max<std::int64_t>(
            highest,
            platform::text::ParseInt32Prefix(std::string_view(name).substr(prefix.size())));
    }
    return prefix + platform::text::FormatInteger(highest + 1);
}

// The tour-path page keeps the slide show in row 0, and nothing else there: its frames are
// rebuilt from the scene list and row 0's frames are never edited as a path's. Files our writer
// makes hold it first, but a hand-edited one may keep it lower, twice or not at all. The first
// slide show in row order moves to the front with its frames (the rows above it one lower); a
// further one becomes an ordinary path under a new name, since two rows with the reserved name
// would both claim row 0 and save under one name; a file without one gets the row the page
// makes for a new tour, the default only when the file names no loaded path as its default.
void PutSlideshowFirst(std::vector<LoadedPath>& loaded, int rowWidth) {
    const auto first = std::find_if(loaded.begin(), loaded.end(),
                                    [](const LoadedPath& entry) { return entry.slideshow; });
    if (first == loaded.end()) {
        LoadedPath created;
        created.row = NewRow(rowWidth);
        created.row->SetName(platform::resources::LoadString(res::kStrSlideshowPathName));
        created.row->SetDefault(std::none_of(loaded.begin(), loaded.end(), [](const auto& entry) {
            return entry.row->IsDefault();
        }));
        created.slideshow = true;
        loaded.insert(loaded.begin(), std::move(created));
        return;
    }
    std::rotate(loaded.begin(), first, first + 1);
    loaded.front().row->SetName(SlideshowNameFromFile(loaded.front().row->GetName()));
    for (auto it = loaded.begin() + 1; it != loaded.end(); ++it) {
        if (!it->slideshow) continue;
        it->slideshow = false;
        it->row->SetName(NextFreePathName(loaded));
        it->row->SetDefault(false);
    }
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
    if (auto compass = projectio::detail::ReadCompass(path, element)) built = std::move(compass);
    return built;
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

    // The rows are read whole before any is placed: where a row ends up depends on where the
    // file keeps its slide show, which only the last path may tell.
    std::vector<LoadedPath> loaded;
    const CTourPathSetType pathSet = root.GetTourPathSet();
    // Read at the first path, as a file without paths need not name a default.
    std::optional<std::string> defaultPath;
    for (const CPathType node : pathSet.EachPath()) {
        LoadedPath entry;
        entry.row = NewRow(rowWidth);
        CPathIconElement& row = *entry.row;
        const std::string stored = node.GetPathName().GetValue();
        row.SetName(stored);
        row.SetSoundFile(MakeAbsolutePath(path, node.GetSound().GetValue()));
        // Every path whose stored name equals the default is marked, the reserved name too.
        if (!defaultPath) defaultPath = pathSet.GetDefaultPath().GetValue();
        if (stored == *defaultPath) row.SetDefault(true);
        row.SetAutoPlay(node.GetAutoPlay().GetValue());
        row.SetLoop(node.GetLoop().GetValue());
        entry.slideshow = IsReservedSlideshowName(stored);
        for (const CFrameType frame : node.EachFrameSet()) {
            entry.frames.push_back(ReadFrame(path, frame));
        }
        loaded.push_back(std::move(entry));
    }

    PutSlideshowFirst(loaded, rowWidth);
    document.SetSlideshowPath(loaded.front().row.get());

    int i = 0;
    for (LoadedPath& entry : loaded) {
        const int rowTop = SaturatedProduct(i, g_RowHeight);
        entry.row->SetTop(rowTop);
        paths.Add(std::move(entry.row));
        for (std::unique_ptr<CFrameFigure>& frame : entry.frames) {
            frame->SetTop(rowTop);
            frames.Add(std::move(frame));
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
    // The path is kept even when its picture does not load now, as a scene keeps its own: the
    // next save writes it back, and a publish meets the missing file as it meets a scene's.
    document.SetMapImagePath(MakeAbsolutePath(path, map.GetFilePath().GetValue()));
}

}  // namespace projectio
