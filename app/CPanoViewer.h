#pragma once
// The preview viewer as the shell sees it. Until the viewer window exists this keeps what it
// is handed (scene, scene list, path frames, listeners, flags) and answers from it, reports the
// view of a shown scene to its status listener, and shows nothing.

#include "core/CViewerBase.h"
#include "core/ViewerRecords.h"

#include <memory>
#include <string>
#include <vector>

class CPanoViewer : public CViewerBase {
public:
    CPanoViewer() = default;

    // Loads bitmap 331 of the current library as the navigation strip; false when it lacks it.
    bool LoadNavigationStrip();
    bool HasNavigationStrip() const { return m_hasStrip; }

    void Create(platform::ui::WindowHandle parent, const platform::gfx::Rect& rect) override;
    bool Destroy() override;
    platform::ui::WindowHandle GetHwnd() const override { return nullptr; }
    void SetNavigationStripVisible(bool visible) override { m_stripVisible = visible; }
    void SetIgnoreMouse(bool ignore) override { m_ignoreMouse = ignore; }
    double GetPan() const override { return m_pan; }
    double GetTilt() const override { return m_tilt; }
    double GetFov() const override { return m_fov; }
    std::string GetScenePath() const override { return m_scenePath; }
    void RebuildBackBuffer() override {}
    void SetStatusListener(CViewStatusListener* listener) override { m_status = listener; }
    void RemoveStatusListener() override { m_status = nullptr; }
    void SetPlaybackListener(CPlaybackListener* listener) override { m_playback = listener; }
    void RemovePlaybackListener() override { m_playback = nullptr; }
    void ShowScene(const CViewerSceneInfo& scene) override;
    void SetScenes(const std::vector<const CViewerSceneInfo*>& scenes) override;
    void SetPathFrames(const std::vector<const CPathFrameInfo*>& frames) override;
    void PlayPath() override;
    void GoToPathTime(int seconds) override;

    bool IsNavigationStripVisible() const { return m_stripVisible; }
    bool IsIgnoringMouse() const { return m_ignoreMouse; }
    CViewStatusListener* StatusListener() const { return m_status; }
    CPlaybackListener* PlaybackListener() const { return m_playback; }
    // The hotspot marks of the scene last shown, as copied.
    const std::vector<CViewerHotspotInfo>& Marks() const { return m_marks; }
    std::size_t SceneCount() const { return m_scenes.size(); }
    std::size_t FrameCount() const { return m_frames.size(); }

private:
    void ReportView();

    bool m_hasStrip = false;
    bool m_created = false;
    bool m_stripVisible = true;
    bool m_ignoreMouse = false;
    double m_pan = 0;
    double m_tilt = 0;
    double m_fov = 100;
    std::string m_scenePath;
    std::vector<CViewerHotspotInfo> m_marks;
    std::vector<std::unique_ptr<CViewerSceneInfo>> m_scenes;
    std::vector<CPathFrameInfo> m_frames;
    CViewStatusListener* m_status = nullptr;
    CPlaybackListener* m_playback = nullptr;
};

// Holder of the hidden viewer that renders tour-path frame thumbnails.
class CViewerHost {
public:
    CPanoViewer& GetViewer() { return m_viewer; }

private:
    CPanoViewer m_viewer;
};
