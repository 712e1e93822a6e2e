#include "app/CAppElementServices.h"

#include "core/CProgramSettings.h"
#include "model/figure/CElement.h"
#include "project/CProject.h"
#include "project/CScene.h"

#include <gtest/gtest.h>

namespace {

void AddScene(CProject& project, const std::string& path, const std::string& name, int kind) {
    auto scene = std::make_unique<CScene>();
    scene->SetImagePath(path);
    scene->SetName(name);
    scene->SetKind(kind);
    project.GetScenes().push_back(std::move(scene));
}

TEST(AppElementServices, AnswersFromATwoSceneProject) {
    CProject project;
    CProgramSettings settings;
    AddScene(project, "\\tour\\hall.jpg", "Hall", 1);
    AddScene(project, "\\tour\\plan.png", "Plan", 2);
    shell::CAppElementServices services(project, settings);

    EXPECT_EQ(services.GetSceneName("\\tour\\plan.png"), "Plan");
    EXPECT_EQ(services.GetSceneKind("\\tour\\plan.png"), 2);
    EXPECT_EQ(services.GetSceneKind("\\tour\\hall.jpg"), 1);
    EXPECT_EQ(services.GetSceneName("\\tour\\HALL.jpg"), "");  // paths compare exactly
    EXPECT_EQ(services.GetSceneKind("\\elsewhere.jpg"), 0);
    EXPECT_EQ(services.GetFirstScenePath(), std::optional<std::string>("\\tour\\hall.jpg"));

    EXPECT_EQ(&services.GetPaths(), &project.GetPaths());
    EXPECT_EQ(&services.GetFrames(), &project.GetFrames());
}

TEST(AppElementServices, AnEmptyProjectHasNoFirstScene) {
    CProject project;
    CProgramSettings settings;
    shell::CAppElementServices services(project, settings);
    EXPECT_EQ(services.GetFirstScenePath(), std::nullopt);
    EXPECT_EQ(services.GetSceneName("\\a.jpg"), "");
    EXPECT_EQ(services.GetSceneKind("\\a.jpg"), 0);
    EXPECT_TRUE(services.GetPaths().IsEmpty());
}

TEST(AppElementServices, DefaultFontAndColourAreTheSettingsOnes) {
    CProject project;
    CProgramSettings settings;
    shell::CAppElementServices services(project, settings);
    CFontInfo font;
    font.SetName("Serif");
    font.SetSize(120);
    font.SetBold(true);
    services.SetDefaultFont(font);
    services.SetDefaultFontColor(0x123456);
    EXPECT_EQ(settings.GetDefaultFont(), font);
    EXPECT_EQ(settings.GetDefaultFontColor(), 0x123456u);

    settings.SetDefaultFontColor(0x0000FF);
    EXPECT_EQ(services.GetDefaultFontColor(), 0x0000FFu);
    EXPECT_EQ(services.GetDefaultFont().GetFaceName(), "Serif");
}

}  // namespace
