#include "app/CAppElementServices.h"

#include "core/CProgramSettings.h"
#include "project/CProject.h"
#include "project/CScene.h"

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

}  // namespace shell
