// Opening and saving a large project through the project files, against the bare DOM parse
// and the bare DOM write of the same file. The project has 2,000 scenes with four hotspots
// each (jumps to the next scene and web links in turn); it is generated and saved once, into a
// folder of the run's own. The goal is each pair within 3x.

#include "model/hotspot/CSceneHotspot.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/secret/SecretStore.h"
#include "platform/xml/Dom.h"
#include "project/CProject.h"
#include "project/CProjectDocument.h"
#include "projectio/CDetachedSkinWindow.h"
#include "projectio/ProjectFiles.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>

namespace {

constexpr int kScenes = 2000;
constexpr int kHotspotsPerScene = 4;

using projectio::OutputPath;
using projectio::RecentList;

// A project over a detached skin window, as the shell's fresh documents are.
struct Document {
    CProject project;
    CDetachedSkinWindow window;
    CProjectDocument document{project, window.GetWindowControl()};
};

void FillProject(CProject& project, const std::string& folder) {
    auto imagePath = [&](int s) {
        return platform::fs::Join(folder, "img\\scene" + std::to_string(s) + ".jpg");
    };
    for (int s = 0; s < kScenes; ++s) {
        auto scene = std::make_unique<CScene>();
        scene->SetImagePath(imagePath(s));
        scene->SetName("Scene " + std::to_string(s));
        scene->SetKind(s % 3);
        scene->SetDescription("A description of scene " + std::to_string(s));
        scene->SetInitialPan(12.5f);
        for (int h = 0; h < kHotspotsPerScene; ++h) {
            std::unique_ptr<CSceneHotspot> hotspot;
            if (h % 2 == 0) {
                auto jump = std::make_unique<CSceneImageHotspot>();
                jump->SetImage(imagePath((s + 1) % kScenes));
                hotspot = std::move(jump);
            } else {
                auto link = std::make_unique<CSceneUrlHotspot>();
                link->SetHref("http://example.org/?s=" + std::to_string(s) +
                              "&h=" + std::to_string(h));
                hotspot = std::move(link);
            }
            hotspot->SetRect(20 + 40 * h, 30 + 10 * h, 22, 22);
            hotspot->SetHint("Hotspot " + std::to_string(h) + " of scene " + std::to_string(s));
            scene->GetHotspots().Add(std::move(hotspot));
        }
        project.GetScenes().push_back(std::move(scene));
    }
}

// The readers and writers take the default texts and hotspot names from the English library.
bool UseEnglish() {
    platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
        platform::fs::FromNative(std::string(BV_PROGRAM_DIR) + "/language/English.dll")));
    return true;
}

// The generated project saved once; the folder goes when the run ends.
class Setup {
public:
    Setup()
        : m_english(UseEnglish()),
          m_folder(platform::fs::MakeTempFolder("bvpiobench")),
          m_store(platform::fs::Join(m_folder, "key")) {
        m_saved.window.GetWindowControl().InitNew();
        FillProject(m_saved.project, m_folder);
        SaveProjectAs(m_path, m_saved.document, RecentList::Leave, OutputPath::Write, m_store);
    }
    ~Setup() { platform::fs::RemoveTree(m_folder); }
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;

    const std::string& Folder() const { return m_folder; }
    const std::string& Path() const { return m_path; }
    CProjectDocument& Saved() { return m_saved.document; }
    platform::secret::SecretStore& Store() { return m_store; }

private:
    bool m_english;
    std::string m_folder;
    std::string m_path = platform::fs::Join(m_folder, "big.vtp");
    platform::secret::SecretStore m_store;
    Document m_saved;
};

Setup& Shared() {
    static Setup setup;
    return setup;
}

void BM_OpenProjectFile(benchmark::State& state) {
    Setup& setup = Shared();
    for (auto _ : state) {
        Document target;
        Document fresh;
        projectio::OpenProjectFile(setup.Path(), target.document, fresh.document, RecentList::Leave,
                                   {}, setup.Store());
        benchmark::DoNotOptimize(target.project.GetScenes().size());
        // What was read, so that a load that drops part of the file shows.
        state.PauseTiming();
        std::size_t hotspots = 0;
        for (const auto& scene : target.project.GetScenes()) {
            hotspots += static_cast<std::size_t>(scene->GetHotspots().GetCount());
        }
        state.counters["scenes"] = static_cast<double>(target.project.GetScenes().size());
        state.counters["hotspots"] = static_cast<double>(hotspots);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenProjectFile)->Unit(benchmark::kMillisecond);

// The baseline of the load: reading the file and its DOM parse, as CXmlDocument::Load does.
void BM_DomParse(benchmark::State& state) {
    const std::string& path = Shared().Path();
    for (auto _ : state) {
        const auto bytes = platform::fs::ReadTextFile(path);
        platform::xml::Document dom = platform::xml::Document::Parse(bytes.value_or(""));
        benchmark::DoNotOptimize(dom);
        state.counters["bytes"] = static_cast<double>(bytes.value_or("").size());
    }
}
BENCHMARK(BM_DomParse)->Unit(benchmark::kMillisecond);

void BM_SaveProjectAs(benchmark::State& state) {
    Setup& setup = Shared();
    const std::string path = platform::fs::Join(setup.Folder(), "save.vtp");
    for (auto _ : state) {
        SaveProjectAs(path, setup.Saved(), RecentList::Leave, OutputPath::Write, setup.Store());
    }
}
BENCHMARK(BM_SaveProjectAs)->Unit(benchmark::kMillisecond);

// The baseline of the save: serialising the DOM of the same file and writing it, as
// CXmlDocument::Save does.
void BM_DomWrite(benchmark::State& state) {
    Setup& setup = Shared();
    const std::string path = platform::fs::Join(setup.Folder(), "dom.vtp");
    const auto bytes = platform::fs::ReadTextFile(setup.Path());
    const platform::xml::Document dom = platform::xml::Document::Parse(bytes.value_or(""));
    for (auto _ : state) {
        const std::string text = dom.Serialize();
        platform::fs::WriteFileAtomic(path, text);
    }
}
BENCHMARK(BM_DomWrite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
