// Publishing large tours locally, each figure a ratio of two measured in the same run, since
// figures of separate benchmarks on a busy machine are not comparable. Pictures and project
// files are generated once into folders of the run's own; every publish goes into an emptied
// output folder there, the engine running on a thread of its own as the local job's worker does.
//
// BM_PublishCostPerScene: tours of 200, 2,000 and 10,000 scenes of 64 x 32 pictures, so that
// what is measured is the work besides the pictures (names, tables, configuration text, skin
// images). One iteration publishes all three; the counters give the cost per scene of each and
// the growth from 200 to 10,000 (the goal is 1.3 at most).
//
// BM_SmallFilesInOneFolder: 1,000 and then 8,000 files of 1,000 bytes written into one emptied
// folder the way the engine writes its output (one sweep of the folder for the job, then each
// file through the output-file writer), each write timed alone. The counters give the median
// cost of a file at each count and their ratio (the goal is 1.5 at most): what one file costs
// must not grow with the files beside it.
//
// BM_PublishAgainstReference: 200 scenes, each its own 4096 x 2048 JPEG, with a thumbnail
// control of 100 x 50, on one pool thread and on one per core. The reference is the same image
// work done the plain way: decode each whole file, scale it with imaging::Scale to its
// thumbnail and encode that at quality 75, the files shared out among as many threads as the
// engine's pool has. The counters give both times, their ratio (the goal is 0.6 at most on one
// thread), the peak resident set of each (the process's high-water mark, reset before each
// part) and how far that peak rose above the resident set at its start (what the part itself
// held at most) and the load average at the end. Run it alone: other programs' builds change both
// times, not alike. BV_PUBLISH_BENCH_SCENES sets a smaller scene count for a quick run.

#include "bench/TestPicture.h"
#include "document/tour/CVirtualTourType.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/OutputFile.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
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
#include <cstring>
#include <fstream>
#include <memory>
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
    Setup(int scenes, int width, int height)
        : m_folder(platform::fs::MakeTempFolder("bvpubbench")) {
        platform::fs::CreateFolder(platform::fs::Join(m_folder, "img"));
        Bitmap picture = TestPicture(width, height);
        const int corner = std::min({16, width, height});
        for (int s = 0; s < scenes; ++s) {
            // A corner of each picture of its own, so that no two files are alike.
            for (int y = 0; y < corner; ++y) {
                for (int x = 0; x < corner; ++x) {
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

void UseLanguageLibrary() {
    static const bool loaded = [] {
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(std::string(BV_PROGRAM_DIR) + "/language/English.dll")));
        return true;
    }();
    (void)loaded;
}

Setup& Shared() {
    UseLanguageLibrary();
    static Setup setup(SceneCount(), kWidth, kHeight);
    return setup;
}

// The resident set's high-water mark, reset (Linux: clear_refs 5) and read back in MiB. What the
// allocator keeps of the other part's freed pictures is given back first, or it would count.
void ResetPeakMemory() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}
double StatusMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::size_t length = std::strlen(field);
    for (std::string line; std::getline(status, line);) {
        if (line.compare(0, length, field) == 0) return std::atof(line.c_str() + length) / 1024.0;
    }
    return 0;
}
double PeakMemoryMiB() { return StatusMiB("VmHWM:"); }
double ResidentMiB() { return StatusMiB("VmRSS:"); }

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

double LoadAverage() {
    double load[1] = {0};
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

void BM_PublishCostPerScene(benchmark::State& state) {
    UseLanguageLibrary();
    static const int kCounts[] = {200, 2000, 10000};
    // Made here and dropped at the end, so that their documents do not count in the peaks of
    // the benchmark below.
    std::vector<std::unique_ptr<Setup>> setups;
    for (const int count : kCounts) setups.push_back(std::make_unique<Setup>(count, 64, 32));
    double perScene[3] = {0, 0, 0};
    for (auto _ : state) {
        double iteration = 0;
        for (std::size_t i = 0; i < setups.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            const bool ok = PublishLocally(*setups[i], 1);
            const double seconds = Seconds(std::chrono::steady_clock::now() - start);
            if (!ok) {
                state.SkipWithError("the publish failed");
                return;
            }
            perScene[i] += seconds / kCounts[i];
            iteration += seconds;
        }
        state.SetIterationTime(iteration);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["us_per_scene_200"] = perScene[0] / n * 1e6;
    state.counters["us_per_scene_2000"] = perScene[1] / n * 1e6;
    state.counters["us_per_scene_10000"] = perScene[2] / n * 1e6;
    state.counters["growth_10000_vs_200"] = perScene[0] > 0 ? perScene[2] / perScene[0] : 0;
    state.counters["load1"] = LoadAverage();
}
BENCHMARK(BM_PublishCostPerScene)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The median time of one file's write among count files of 1,000 bytes written into the
// emptied folder, as one publish job writes them.
double MedianFileWrite(const std::string& folder, int count) {
    platform::fs::RemoveTree(folder);
    platform::fs::CreateFolder(folder);
    const std::string bytes(1000, 'x');
    platform::fs::OutputSweeps sweeps;
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::string path = platform::fs::Join(folder, "file" + std::to_string(i) + ".jpg");
        const auto start = std::chrono::steady_clock::now();
        sweeps.Before(path);
        const int error = platform::fs::WriteOutputFile(path, bytes.data(), bytes.size());
        times.push_back(Seconds(std::chrono::steady_clock::now() - start));
        if (error != 0) return -1;
    }
    std::nth_element(times.begin(), times.begin() + count / 2, times.end());
    return times[static_cast<std::size_t>(count / 2)];
}

void BM_SmallFilesInOneFolder(benchmark::State& state) {
    const std::string root = platform::fs::MakeTempFolder("bvfilesbench");
    const std::string folder = platform::fs::Join(root, "Scene");
    std::vector<double> few, many;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        few.push_back(MedianFileWrite(folder, 1000));
        many.push_back(MedianFileWrite(folder, 8000));
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start));
        if (few.back() < 0 || many.back() < 0) {
            state.SkipWithError("a write failed");
            break;
        }
    }
    platform::fs::RemoveTree(root);
    const auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values[values.size() / 2];
    };
    state.counters["us_per_file_1000"] = median(few) * 1e6;
    state.counters["us_per_file_8000"] = median(many) * 1e6;
    state.counters["ratio_8000_vs_1000"] = median(few) > 0 ? median(many) / median(few) : 0;
    state.counters["load1"] = LoadAverage();
}
BENCHMARK(BM_SmallFilesInOneFolder)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PublishAgainstReference(benchmark::State& state) {
    const Setup& setup = Shared();
    const int threads = static_cast<int>(state.range(0));
    double publishTotal = 0;
    double referenceTotal = 0;
    double publishPeak = 0;
    double referencePeak = 0;
    double publishRise = 0;
    double referenceRise = 0;
    for (auto _ : state) {
        ResetPeakMemory();
        const double referenceBase = ResidentMiB();
        const auto referenceStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ReferenceThumbnails(setup.Pictures(), threads));
        const double reference = Seconds(std::chrono::steady_clock::now() - referenceStart);
        referencePeak = std::max(referencePeak, PeakMemoryMiB());
        referenceRise = std::max(referenceRise, PeakMemoryMiB() - referenceBase);

        ResetPeakMemory();
        const double publishBase = ResidentMiB();
        const auto publishStart = std::chrono::steady_clock::now();
        const bool ok = PublishLocally(setup, threads);
        const double publish = Seconds(std::chrono::steady_clock::now() - publishStart);
        publishPeak = std::max(publishPeak, PeakMemoryMiB());
        publishRise = std::max(publishRise, PeakMemoryMiB() - publishBase);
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
    state.counters["publish_rise_MiB"] = publishRise;
    state.counters["reference_rise_MiB"] = referenceRise;
    state.counters["load1"] = LoadAverage();
}
BENCHMARK(BM_PublishAgainstReference)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(CPublisher::DefaultPoolSize())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
