#include "app/CAppElementServices.h"

#include "core/CProgramSettings.h"
#include "editor/framework/CCanvas.h"
#include "editor/pages/skin/CSkinDesign.h"
#include "model/skin/CWindowControl.h"
#include "model/tourpath/CTimeMarker.h"
#include "platform/Assert.h"
#include "platform/resources/ResourceLibrary.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "resources/ResourceIds.h"
#include "viewer/CViewerHost.h"
#include "viewer/PathFrames.h"

#include <algorithm>
#include <climits>

namespace shell {

std::string CAppElementServices::GetSceneName(const std::string& imagePath) const {
    return m_project->GetSceneName(imagePath);
}

int CAppElementServices::GetSceneKind(const std::string& imagePath) const {
    return m_project->GetSceneKind(imagePath);
}

std::optional<std::string> CAppElementServices::GetFirstScenePath() const {
    const CProject::SceneArray& scenes = m_project->GetScenes();
    if (scenes.empty()) return std::nullopt;
    return scenes.front()->GetImagePath();
}

CFigureList& CAppElementServices::GetPaths() { return m_project->GetPaths(); }

CFigureList& CAppElementServices::GetFrames() { return m_project->GetFrames(); }

CFontInfo CAppElementServices::GetDefaultFont() const { return m_settings->GetDefaultFont(); }

void CAppElementServices::SetDefaultFont(const CFontInfo& font) {
    m_settings->SetDefaultFont(font);
}

platform::gfx::Color CAppElementServices::GetDefaultFontColor() const {
    return m_settings->GetDefaultFontColor();
}

void CAppElementServices::SetDefaultFontColor(platform::gfx::Color color) {
    m_settings->SetDefaultFontColor(color);
}

CTimeMarker* CAppElementServices::GetTimeMarker() {
    CFigureList& frames = m_project->GetFrames();
    for (int i = 0; i < frames.GetCount(); ++i) {
        if (auto* marker = dynamic_cast<CTimeMarker*>(frames.GetAt(i))) return marker;
    }
    return nullptr;
}

int CAppElementServices::GetVisibleLeft() const { return INT_MIN; }

int CAppElementServices::GetVisibleRight() const { return INT_MAX; }

void CAppElementServices::EnsureTimelineWidth(int x) {
    m_timelineReach = std::max(m_timelineReach, x);
}

std::optional<platform::gfx::Bitmap> CAppElementServices::RenderFrameThumbnail(int rowTop,
                                                                               int time) {
    if (!m_viewerHost) return std::nullopt;
    LoadPathIntoViewer(*m_project, rowTop, m_viewerHost->GetViewer());
    return m_viewerHost->RenderFrame(time);
}

// Hotspots.

void CAppElementServices::InvalidateLinkMap() {
    if (m_linkMapRepaint) m_linkMapRepaint();
}

// Skin window and canvas.
CSkinDesign& CAppElementServices::SkinSurface() const {
    BV_ASSERT(m_skinSurface, "the skin page's surface is attached before elements ask for it");
    return *m_skinSurface;
}

CWindowControl& CAppElementServices::GetWindowControl() { return SkinSurface().GetWindowControl(); }

CCanvasBase& CAppElementServices::GetSkinCanvas() { return SkinSurface().GetCanvas(); }

}  // namespace shell
