#pragma once
// Element services over scenes given as (image path, name, kind) and lists of its own, with a
// skin window control over a 400 x 300 fake canvas window on a fake canvas; they count the
// repaints asked of the pages and log what the tour-path figures report.

#include "model/CElementServices.h"
#include "model/CFigureList.h"
#include "model/skin/CWindowControl.h"
#include "tests/model/support/FakeCanvasWnd.h"
#include "tests/model/support/FakeEditor.h"

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace modeltest {

struct FakeScene {
    std::string path;
    std::string name;
    int kind = 0;
};

class FakeElementServices : public CElementServices {
public:
    FakeElementServices() = default;
    explicit FakeElementServices(std::vector<FakeScene> scenes) : scenes(std::move(scenes)) {}

    std::string GetSceneName(const std::string& imagePath) const override {
        const FakeScene* scene = Find(imagePath);
        return scene ? scene->name : std::string();
    }
    int GetSceneKind(const std::string& imagePath) const override {
        const FakeScene* scene = Find(imagePath);
        return scene ? scene->kind : 0;
    }
    std::optional<std::string> GetFirstScenePath() const override {
        if (scenes.empty()) return std::nullopt;
        return scenes.front().path;
    }
    CFigureList& GetPaths() override { return paths; }
    CFigureList& GetFrames() override { return frames; }
    CFontInfo GetDefaultFont() const override { return defaultFont; }
    void SetDefaultFont(const CFontInfo& font) override { defaultFont = font; }
    platform::gfx::Color GetDefaultFontColor() const override { return defaultColor; }
    void SetDefaultFontColor(platform::gfx::Color color) override { defaultColor = color; }
    // Skin window and canvas.
    CWindowControl& GetWindowControl() override { return windowControl; }
    CCanvasBase& GetSkinCanvas() override { return skinCanvas; }

    // The tour-path page: given editors and marker, the visible range and screen height, and
    // a log of what the figures reported. A thumbnail is a 33 x 33 bitmap of thumbnailColor,
    // or none while renderThumbnails is off; each request is logged as (row top, time).
    CTimeMarker* GetTimeMarker() override { return timeMarker; }
    CDrawingEditorBase* GetFrameGridEditor() override { return frameGridEditor; }
    CDrawingEditorBase* GetPathListEditor() override { return pathListEditor; }
    void RefreshPathListNames() override { ++pathNameRefreshes; }
    int GetVisibleLeft() const override { return visibleLeft; }
    int GetVisibleRight() const override { return visibleRight; }
    void EnsureTimelineWidth(int x) override { timelineWidths.push_back(x); }
    void ShowMarkerTime(int x) override { markerTimes.push_back(x); }
    void SetRulerMarkerPos(int x) override { rulerPositions.push_back(x); }
    int GetScreenHeight() const override { return screenHeight; }
    std::optional<platform::gfx::Bitmap> RenderFrameThumbnail(int rowTop, int time) override {
        thumbnailRequests.emplace_back(rowTop, time);
        if (!renderThumbnails) return std::nullopt;
        return platform::gfx::Bitmap(33, 33, thumbnailColor);
    }

    // Hotspots.
    void InvalidateLinkMap() override { ++linkMapInvalidations; }

    std::vector<FakeScene> scenes;
    CFigureList paths;
    CFigureList frames;
    CFontInfo defaultFont;
    platform::gfx::Color defaultColor = 0;
    int linkMapInvalidations = 0;
    // Skin window and canvas: not InitNew'd, so a test sets what it needs.
    FakeCanvas skinCanvas;
    FakeCanvasWnd skinWindow{&skinCanvas, 400, 300};
    CWindowControl windowControl{skinWindow};

    CTimeMarker* timeMarker = nullptr;
    CDrawingEditorBase* frameGridEditor = nullptr;
    CDrawingEditorBase* pathListEditor = nullptr;
    int pathNameRefreshes = 0;
    int visibleLeft = INT_MIN;
    int visibleRight = INT_MAX;
    std::vector<int> timelineWidths;
    std::vector<int> markerTimes;
    std::vector<int> rulerPositions;
    int screenHeight = 768;
    bool renderThumbnails = true;
    platform::gfx::Color thumbnailColor = 0x3366CC;
    std::vector<std::pair<int, int>> thumbnailRequests;

private:
    const FakeScene* Find(const std::string& path) const {
        for (const FakeScene& scene : scenes) {
            if (scene.path == path) return &scene;
        }
        return nullptr;
    }
};

}  // namespace modeltest
