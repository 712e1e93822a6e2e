// Publishing a large tour locally, against the bare work of its thumbnails. The project has 200
// scenes, each its own 4096 x 2048 JPEG, and a thumbnail control of 100 x 50; the pictures and
// the project file are generated once into a folder of the run's own, and every run publishes
// into an emptied output folder there, the engine running on a thread of its own as the local
// job's worker does. The reference is what the imaging layer must do for the same tour anyway:
// decode the 200 files, scale each to its thumbnail and encode that at quality 75, the files
// shared out among as many threads as the engine's pool has.
//
// Both run within one iteration, in turns, since figures of separate benchmarks on a busy
// machine are not comparable: the iteration's time is the publish, and the counters give both
// times, their ratio (the goal is 1.3 at most, on one thread and on all cores), the peak
// resident set of each (the process's high-water mark, reset before each part) and the load
// average at the end. Run it alone: other programs' builds change both times, not alike.
// BV_PUBLISH_BENCH_SCENES sets a smaller scene count for a quick run.

#include "bench/TestPicture.h"
#include "document/tour/CVirtualTourType.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/imaging/Image.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/xml/Dom.h"
#include "publish/CPublisher.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::gfx::Bitmap;

constexpr int kDefaultScenes = 200;
constexpr int kWidth = 4096;
constexpr int kHeight = 2048;
constexpr int kThumbnailWidth = 100;
constexpr int kThumbnailHeight = 50;

int SceneCount() {
    const char* count = std::getenv("BV_PUBLISH_BENCH_SCENES");
    const int n = count != nullptr ? std::atoi(count) : 0;
    return n > 0 ? n : kDefaultScenes;
}

using benchpictures::TestPicture;

std::string Colour(const char* tag) {
    return std::string("<") + tag + "><Red>0</Red><Green>0</Green><Blue>0</Blue></" + tag + ">";
}

std::string Rect(int x, int y, int width, int height) {
    return "<Position><X>" + std::to_string(x) + "</X><Y>" + std::to_string(y) +
           "</Y></Position><Size><Width>" + std::to_string(width) + "</Width><Height>" +
           std::to_string(height) + "</Height></Size>";
}

// The project document as the project writer writes it: a window, a viewer and a thumbnail
// control, and one scene per picture.
std::string ProjectText(int scenes) {
    const std::string bar =
        "<BackColor><Red>192</Red><Green>192</Green><Blue>192</Blue>"
        "</BackColor><BarImage></BarImage><MOImage></MOImage>"
        "<MDImage></MDImage>";
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VirtualTour><Software>Brimvale</Software>"
        "<Version>1.0</Version><Skin><SkinElement><Window><Title>Tour</Title><Width>640</Width>"
        "<Height>480</Height>" +
        Colour("BackColor") + "<BackImage></BackImage><HScrollbar>" + bar +
        "</HScrollbar><VScrollbar>" + bar +
        "</VScrollbar><WaitingImagePath>_defaultvalue_</WaitingImagePath>" +
        Colour("WaitingImageColor") +
        "<ProgressBarPosition><X>0</X><Y>0</Y></ProgressBarPosition><ProgressBarSize><Width>100"
        "</Width><Height>10</Height></ProgressBarSize></Window></SkinElement><SkinElement>"
        "<Viewer>" +
        Rect(0, 0, 640, 400) + Colour("BackColor") +
        "<MaskImage></MaskImage></Viewer></SkinElement><SkinElement><Thumbnail>" +
        Rect(0, 400, 640, 80) + Colour("BackColor") + Colour("SelectColor") +
        Colour("MOSelectColor") + Colour("MDSelectColor") +
        "<LineMode>true</LineMode><SceneNameVisible>false</SceneNameVisible><ElementWidth>" +
        std::to_string(kThumbnailWidth) + "</ElementWidth><ElementHeight>" +
        std::to_string(kThumbnailHeight) + "</ElementHeight>" + Colour("BorderColor") +
        Colour("SceneNameColor") + "</Thumbnail></SkinElement></Skin><SceneSet>";
    for (int s = 0; s < scenes; ++s) {
        text += "<Scene><SID>" + std::to_string(s + 1) + "</SID><FilePath>.\\img\\scene" +
                std::to_string(s) + ".jpg</FilePath><SceneName>Scene " + std::to_string(s) +
                "</SceneName><SceneSound></SceneSound><LoadingMode>0</LoadingMode><ImageType>0"
                "</ImageType><SceneDescription></SceneDescription><InitialPan>0</InitialPan>"
                "<InitialTilt>0</InitialTilt><InitialFov>90</InitialFov><MaxPan>180</MaxPan>"
                "<MaxTilt>90</MaxTilt><MaxFov>120</MaxFov><MinPan>-180</MinPan><MinTilt>-90"
                "</MinTilt><MinFov>30</MinFov><SceneHotspot></SceneHotspot><ViewerOption>0"
                "</ViewerOption><Speed>5</Speed></Scene>";
    }
    return text +
           "</SceneSet><TourPathSet><DefaultPath></DefaultPath></TourPathSet><Map><FilePath>"
           "</FilePath><MapHotspot></MapHotspot></Map></VirtualTour>\n";
}

// The pictures and the project, made once; the folder goes when the run ends.
class Setup {
public:
    Setup() : m_folder(platform::fs::MakeTempFolder("bvpubbench")) {
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(std::string(BV_PROGRAM_DIR) + "/language/English.dll")));
        const int scenes = SceneCount();
        platform::fs::CreateFolder(platform::fs::Join(m_folder, "img"));
        Bitmap picture = TestPicture(kWidth, kHeight);
        for (int s = 0; s < scenes; ++s) {
            // A corner of each picture of its own, so that no two files are alike.
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    picture.SetPixel(x, y, static_cast<std::uint32_t>(s) * 0x010305u);
                }
            }
            m_pictures.push_back(
                platform::fs::Join(m_folder, "img\\scene" + std::to_string(s) + ".jpg"));
            const auto jpeg = platform::imaging::EncodeJpeg(picture, 90);
            platform::fs::WriteFileAtomic(m_pictures.back(), jpeg.data(), jpeg.size());
        }
        const std::string text = ProjectText(scenes);
        platform::fs::WriteFileAtomic(ProjectFile(), text);
        m_document = CVirtualTourType(
            platform::xml::Document::Parse(platform::fs::ReadTextFile(ProjectFile()).value()));
    }
    ~Setup() { platform::fs::RemoveTree(m_folder); }
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;

    std::string ProjectFile() const { return platform::fs::Join(m_folder, "tour.vtp"); }
    std::string OutputFolder() const { return platform::fs::Join(m_folder, "out"); }
    const std::vector<std::string>& Pictures() const { return m_pictures; }
    const CVirtualTourType& Document() const { return m_document; }

private:
    std::string m_folder;
    std::vector<std::string> m_pictures;
    CVirtualTourType m_document;
};

Setup& Shared() {
    static Setup setup;
    return setup;
}

// The resident set's high-water mark, reset (Linux: clear_refs 5) and read back in MiB.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
double PeakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Decodes, scales and encodes each picture's thumbnail, the pictures shared out among the
// threads; the bytes made, so that nothing is optimised away.
std::size_t ReferenceThumbnails(const std::vector<std::string>& pictures, int threads) {
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> bytes{0};
    auto work = [&] {
        for (std::size_t i = next++; i < pictures.size(); i = next++) {
            const auto file = platform::fs::ReadFile(pictures[i]);
            const platform::imaging::Image image = platform::imaging::Decode(file.value());
            const auto jpeg = platform::imaging::EncodeJpeg(
                platform::imaging::Scale(image.pixels, {kThumbnailWidth, kThumbnailHeight}), 75);
            bytes += jpeg.size();
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& thread : pool) thread.join();
    return bytes.load();
}

// One local publish of the project into an emptied output folder, on a thread of its own.
bool PublishLocally(const Setup& setup, int poolSize) {
    platform::fs::RemoveTree(setup.OutputFolder());
    platform::fs::CreateFolder(setup.OutputFolder());
    CPublisher publisher;
    publisher.SetDocument(&setup.Document());
    publisher.SetProjectPath(setup.ProjectFile());
    publisher.SetProgramFolder(platform::fs::FromNative(BV_PROGRAM_DIR));
    publisher.SetOutputFile(platform::fs::Join(setup.OutputFolder(), "tour.html"));
    publisher.SetPoolSize(poolSize);
    bool ok = false;
    std::thread worker([&] { ok = publisher.Publish(); });
    worker.join();
    return ok;
}

void BM_PublishAgainstReference(benchmark::State& state) {
    const Setup& setup = Shared();
    const int threads = static_cast<int>(state.range(0));
    double publishTotal = 0;
    double referenceTotal = 0;
    double publishPeak = 0;
    double referencePeak = 0;
    for (auto _ : state) {
        ResetPeakMemory();
        const auto referenceStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ReferenceThumbnails(setup.Pictures(), threads));
        const double reference = Seconds(std::chrono::steady_clock::now() - referenceStart);
        referencePeak = std::max(referencePeak, PeakMemoryMiB());

        ResetPeakMemory();
        const auto publishStart = std::chrono::steady_clock::now();
        const bool ok = PublishLocally(setup, threads);
        const double publish = Seconds(std::chrono::steady_clock::now() - publishStart);
        publishPeak = std::max(publishPeak, PeakMemoryMiB());
        if (!ok) {
            state.SkipWithError("the publish failed");
            break;
        }
        state.SetIterationTime(publish);
        publishTotal += publish;
        referenceTotal += reference;
    }
    state.counters["scenes"] = static_cast<double>(setup.Pictures().size());
    state.counters["publish_s"] =
        benchmark::Counter(publishTotal, benchmark::Counter::kAvgIterations);
    state.counters["reference_s"] =
        benchmark::Counter(referenceTotal, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = referenceTotal > 0 ? publishTotal / referenceTotal : 0;
    state.counters["publish_peak_MiB"] = publishPeak;
    state.counters["reference_peak_MiB"] = referencePeak;
    double load[1] = {0};
    if (getloadavg(load, 1) == 1) state.counters["load1"] = load[0];
}
BENCHMARK(BM_PublishAgainstReference)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(CPublisher::DefaultPoolSize())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
