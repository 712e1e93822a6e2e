/*
 * Forwards each request to the object that can answer it: project, settings, path page, viewer
 * host, link-map callback or skin surface. Project and settings come with the constructor and are
 * used without a check. The path page, viewer host and callback may be absent, so each use tests
 * for them and falls back to null, an empty result or no action. The skin surface has no such
 * fallback and is asserted instead.
 */
#include "app/CAppElementServices.h"

#include "core/CProgramSettings.h"
#include "editor/framework/CCanvas.h"
#include "editor/pages/path/CPathPageCore.h"
#include "editor/pages/skin/CSkinDesign.h"
#include "model/skin/CWindowControl.h"
#include "platform/Assert.h"
#include "platform/resources/ResourceLibrary.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "resources/ResourceIds.h"
#include "viewer/CViewerHost.h"
#include "viewer/PathFrames.h"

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
    // Handed out as a string of its own, so the caller's path does not depend on the scene staying
    // in the project.
    return scenes.front()->GetImagePath();
}

// A mutable reference, not a copy: what the caller changes is what the project hands out.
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
    return m_pathPage ? m_pathPage->GetTimeMarker() : nullptr;
}

CDrawingEditorBase* CAppElementServices::GetFrameGridEditor() {
    // Callers must expect null, both before a page is attached and after it is detached.
    return m_pathPage ? &m_pathPage->GetFrameGridEditor() : nullptr;
}

CDrawingEditorBase* CAppElementServices::GetPathListEditor() {
    return m_pathPage ? &m_pathPage->GetPathListEditor() : nullptr;
}

void CAppElementServices::RefreshPathListNames() {
    if (m_pathPage) m_pathPage->RefreshPathListNames();
}

int CAppElementServices::GetVisibleLeft() const {
    return m_pathPage ? m_pathPage->GetVisibleLeft() : 0;
}

int CAppElementServices::GetVisibleRight() const {
    // With GetVisibleLeft's 0, the -1 makes an empty range: a loop from 0 up to and including -1
    // runs no step, while 0 here would still cover one position.
    return m_pathPage ? m_pathPage->GetVisibleRight() : -1;
}

void CAppElementServices::EnsureTimelineWidth(int x) {
    if (m_pathPage) m_pathPage->EnsureTimelineWidth(x);
}

void CAppElementServices::ShowMarkerTime(int x) {
    if (m_pathPage) m_pathPage->ShowMarkerTime(x);
}

void CAppElementServices::SetRulerMarkerPos(int x) {
    if (m_pathPage) m_pathPage->SetRulerMarkerPos(x);
}

std::optional<platform::gfx::Bitmap> CAppElementServices::RenderFrameThumbnail(int rowTop,
                                                                               int time) {
    if (!m_viewerHost) return std::nullopt;
    // Must come before the render: RenderFrame gets only a time, so what it draws depends on the
    // path the viewer holds.
    LoadPathIntoViewer(*m_project, rowTop, m_viewerHost->GetViewer());
    return m_viewerHost->RenderFrame(time);
}

// Hotspots.

void CAppElementServices::InvalidateLinkMap() {
    // Calling an empty std::function would throw, so the test is what makes the callback optional.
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
