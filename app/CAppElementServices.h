#pragma once
// The shell's answers to what elements ask (CElementServices): scenes and figure lists from
// the open project, the default font and text colour from the program settings, which keep
// them in last.ini. The application installs one before it creates the main frame and removes
// it at shut-down. Borrows the project and the settings, which must outlive it. UI thread only.

#include "model/CElementServices.h"

class CProgramSettings;
class CProject;

namespace shell {

class CAppElementServices : public CElementServices {
public:
    CAppElementServices(CProject& project, CProgramSettings& settings)
        : m_project(&project),
          m_settings(&settings) {}

    std::string GetSceneName(const std::string& imagePath) const override;
    int GetSceneKind(const std::string& imagePath) const override;
    std::optional<std::string> GetFirstScenePath() const override;
    CFigureList& GetPaths() override;
    CFigureList& GetFrames() override;
    CFontInfo GetDefaultFont() const override;
    void SetDefaultFont(const CFontInfo& font) override;
    platform::gfx::Color GetDefaultFontColor() const override;
    void SetDefaultFontColor(platform::gfx::Color color) override;

private:
    CProject* m_project;
    CProgramSettings* m_settings;
};

}  // namespace shell
