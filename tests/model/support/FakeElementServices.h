#pragma once
// Element services over scenes given as (image path, name, kind) and lists of its own.

#include "model/CElementServices.h"
#include "model/CFigureList.h"

#include <string>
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

    std::vector<FakeScene> scenes;
    CFigureList paths;
    CFigureList frames;
    CFontInfo defaultFont;
    platform::gfx::Color defaultColor = 0;

private:
    const FakeScene* Find(const std::string& path) const {
        for (const FakeScene& scene : scenes) {
            if (scene.path == path) return &scene;
        }
        return nullptr;
    }
};

}  // namespace modeltest
