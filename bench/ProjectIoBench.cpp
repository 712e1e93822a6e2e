// Opening and saving projects of 200, 2,000 and 20,000 scenes with 20 hotspots each, against
// expat parsing the same bytes with empty handlers. Each project is generated and saved once,
// into a folder of the run's own. Every timed operation also reports the peak of the memory it
// allocated (an allocation counter over the global operator new), and the 20,000-scene project
// is checked to save back to its own bytes. After the runs a table gives the ratios and the
// goals:
//   - the DOM's build and teardown at most 2x expat at 2,000 scenes, the whole open at most 3x;
//   - the open's growth in per-scene cost from 200 to 20,000 scenes at most 1.1x expat's own;
//   - the peaks of the 20,000-scene open and save at most 5x the file's size;
//   - on the compact 20,000-scene file, each operation alone in a child process and measured
//     in resident memory (VmHWM): the round trip's peak at most 5x the file's size, the save at
//     most 2x and the round trip at most 5x the time of expat's parse of the file;
//   - what the publish snapshot of the opened 2,000-scene project costs the GUI thread (the
//     project written as the save writes it) at most 1.5x the save alone, with the worker's
//     read-back of that file beside it, and the publish engine's search for the author's files
//     inside the output folder over the document read back at most 0.1x the whole snapshot
//     (the GUI thread's write and the worker's read-back);
// and, beside them, the open of a tour path of 10,000 to 40,000 frames, which should grow
// linearly.
// Run it on one core (taskset -c 0) in a Release build.

#include "model/hotspot/CSceneHotspot.h"
#include "model/tourpath/CFrameFigure.h"
#include "model/tourpath/CPathIconElement.h"
#include "model/tourpath/GridGeometry.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/fs/TempFolders.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/secret/SecretStore.h"
#include "platform/xml/Dom.h"
#include "platform/xml/ParseContent.h"
#include "project/CProject.h"
#include "project/CProjectDocument.h"
#include "projectio/CDetachedSkinWindow.h"
#include "projectio/ProjectFiles.h"
#include "publish/CPublishSnapshot.h"
#include "publish/CPublisher.h"
#include "resources/ResourceIds.h"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

// ---- Allocation counter: the bytes live now and their peak since the last reset. ----

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void* Counted(std::size_t size, std::size_t alignment) {
    void* p = alignment <= alignof(std::max_align_t)
                  ? std::malloc(size ? size : 1)
                  : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (!p) return nullptr;
    const std::size_t live =
        g_live.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    std::size_t peak = g_peak.load(std::memory_order_relaxed);
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {}
    return p;
}

void Uncounted(void* p) {
    if (!p) return;
    g_live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

void* CountedOrThrow(std::size_t size, std::size_t alignment) {
    void* p = Counted(size, alignment);
    if (!p) throw std::bad_alloc();
    return p;
}

// The peak of what an operation allocates beyond what was live when it started.
class PeakScope {
public:
    PeakScope() : m_base(g_live.load()) { g_peak.store(m_base); }
    std::size_t Peak() const { return g_peak.load() - m_base; }

private:
    std::size_t m_base;
};

}  // namespace

void* operator new(std::size_t size) { return CountedOrThrow(size, 0); }
void* operator new[](std::size_t size) { return CountedOrThrow(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) {
    return CountedOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return CountedOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Counted(size, 0); }
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { Uncounted(p); }
void operator delete(void* p, std::align_val_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Uncounted(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Uncounted(p); }

namespace {

constexpr int kHotspotsPerScene = 20;

using projectio::OutputPath;
using projectio::RecentList;

// A project over a detached skin window, as the shell's fresh documents are.
struct Document {
    CProject project;
    CDetachedSkinWindow window;
    CProjectDocument document{project, window.GetWindowControl()};
};

void FillProject(CProject& project, const std::string& folder, int scenes) {
    // The slide-show row every project has, which an open would otherwise add.
    auto slideshow = std::make_unique<CPathIconElement>();
    slideshow->SetName(platform::resources::LoadString(res::kStrSlideshowPathName));
    slideshow->SetDefault(true);
    slideshow->SetHeight(g_RowHeight);
    project.GetPaths().Add(std::move(slideshow));
    auto imagePath = [&](int s) {
        return platform::fs::Join(folder, "img\\scene" + std::to_string(s) + ".jpg");
    };
    for (int s = 0; s < scenes; ++s) {
        auto scene = std::make_unique<CScene>();
        scene->SetImagePath(imagePath(s));
        scene->SetName("Scene " + std::to_string(s));
        scene->SetKind(s % 3);
        scene->SetDescription("A description of scene " + std::to_string(s));
        scene->SetInitialPan(12.5f);
        for (int h = 0; h < kHotspotsPerScene; ++h) {
            std::unique_ptr<CSceneHotspot> hotspot;
            if (h % 4 != 3) {
                auto jump = std::make_unique<CSceneImageHotspot>();
                jump->SetImage(imagePath((s + h + 1) % scenes));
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

// One folder and key store for the run; it goes when the run ends.
class Folder {
public:
    Folder()
        : m_english(UseEnglish()),
          m_folder(platform::fs::MakeTempFolder("bvpiobench")),
          m_store(platform::fs::Join(m_folder, "key")) {}
    ~Folder() { platform::fs::RemoveTree(m_folder); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const std::string& Path() const { return m_folder; }
    platform::secret::SecretStore& Store() { return m_store; }

private:
    bool m_english;
    std::string m_folder;
    platform::secret::SecretStore m_store;
};

Folder& SharedFolder() {
    static Folder folder;
    return folder;
}

// The project of one size, saved once; its bytes are kept for the parsers.
struct Saved {
    std::string path;
    std::string bytes;
};

const Saved& SavedProject(int scenes) {
    static std::map<int, Saved> saved;
    auto found = saved.find(scenes);
    if (found != saved.end()) return found->second;
    Folder& folder = SharedFolder();
    Saved entry;
    entry.path = platform::fs::Join(folder.Path(), "scenes" + std::to_string(scenes) + ".vtp");
    {
        Document document;
        document.window.GetWindowControl().InitNew();
        FillProject(document.project, folder.Path(), scenes);
        SaveProjectAs(entry.path, document.document, RecentList::Leave, OutputPath::Write,
                      folder.Store());
    }
    entry.bytes = platform::fs::ReadTextFile(entry.path).value_or("");
    return saved.emplace(scenes, std::move(entry)).first->second;
}

void ReportPeak(benchmark::State& state, std::size_t peak, std::size_t fileSize) {
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["file_MB"] = static_cast<double>(fileSize) / 1e6;
    state.counters["peak_per_file"] = static_cast<double>(peak) / static_cast<double>(fileSize);
}

// The reference: expat over the same bytes, every handler empty.
void XMLCALL NoStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL NoEnd(void*, const XML_Char*) {}
void XMLCALL NoText(void*, const XML_Char*, int) {}

void BM_ExpatEmptyHandlers(benchmark::State& state) {
    const Saved& saved = SavedProject(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetElementHandler(parser, NoStart, NoEnd);
        XML_SetCharacterDataHandler(parser, NoText);
        const bool ok = XML_Parse(parser, saved.bytes.data(), static_cast<int>(saved.bytes.size()),
                                  XML_TRUE) == XML_STATUS_OK;
        XML_ParserFree(parser);
        if (!ok) state.SkipWithError("expat refused the file");
    }
}

// The DOM's share of an open: building the tree from the bytes as the readers parse them
// (without the layout's white space) and dropping it.
void BM_DomBuildAndTeardown(benchmark::State& state) {
    const Saved& saved = SavedProject(static_cast<int>(state.range(0)));
    std::size_t peak = 0;
    for (auto _ : state) {
        PeakScope scope;
        {
            platform::xml::Document dom = platform::xml::ParseContent(saved.bytes);
            benchmark::DoNotOptimize(dom);
        }
        peak = std::max(peak, scope.Peak());
    }
    ReportPeak(state, peak, saved.bytes.size());
}

// The whole open as the shell does it: the file read, parsed and turned into the model.
void BM_OpenProjectFile(benchmark::State& state) {
    const Saved& saved = SavedProject(static_cast<int>(state.range(0)));
    Folder& folder = SharedFolder();
    std::size_t peak = 0;
    for (auto _ : state) {
        PeakScope scope;
        {
            Document target;
            Document fresh;
            projectio::OpenProjectFile(saved.path, target.document, fresh.document,
                                       RecentList::Leave, {}, folder.Store());
            peak = std::max(peak, scope.Peak());
            // What was read, so that a load that drops part of the file shows.
            std::size_t hotspots = 0;
            for (const auto& scene : target.project.GetScenes()) {
                hotspots += static_cast<std::size_t>(scene->GetHotspots().GetCount());
            }
            state.counters["scenes"] = static_cast<double>(target.project.GetScenes().size());
            state.counters["hotspots"] = static_cast<double>(hotspots);
        }
    }
    ReportPeak(state, peak, saved.bytes.size());
}

// The save of an opened project; the first pass also checks that it writes the bytes it was
// opened from.
void BM_SaveProjectAs(benchmark::State& state) {
    const Saved& saved = SavedProject(static_cast<int>(state.range(0)));
    Folder& folder = SharedFolder();
    Document opened;
    {
        Document fresh;
        projectio::OpenProjectFile(saved.path, opened.document, fresh.document, RecentList::Leave,
                                   {}, folder.Store());
    }
    const std::string path = platform::fs::Join(folder.Path(), "save.vtp");
    std::size_t peak = 0;
    for (auto _ : state) {
        PeakScope scope;
        SaveProjectAs(path, opened.document, RecentList::Leave, OutputPath::Write, folder.Store());
        peak = std::max(peak, scope.Peak());
    }
    if (platform::fs::ReadTextFile(path).value_or("") != saved.bytes)
        state.SkipWithError("the opened project did not save back to its bytes");
    ReportPeak(state, peak, saved.bytes.size());
}

// A project of the given size opened as the shell opens it, for the steps that start from the
// open document.
struct Opened {
    explicit Opened(int scenes) {
        const Saved& saved = SavedProject(scenes);
        Document fresh;
        projectio::OpenProjectFile(saved.path, document.document, fresh.document, RecentList::Leave,
                                   {}, SharedFolder().Store());
    }
    Document document;
};

// What Preview and publish take on the GUI thread before the worker starts: the project
// written to a temporary file, with its publish options.
void BM_PublishSnapshot(benchmark::State& state) {
    Opened opened(static_cast<int>(state.range(0)));
    Folder& folder = SharedFolder();
    for (auto _ : state) {
        const CPublishSnapshot snapshot(opened.document.document, folder.Store());
        benchmark::DoNotOptimize(snapshot.GetOptions().GetNode().ChildCount());
    }
}

// What the publish worker takes before the engine's first step: the snapshot's file read back.
void BM_SnapshotReadBack(benchmark::State& state) {
    Opened opened(static_cast<int>(state.range(0)));
    Folder& folder = SharedFolder();
    const CPublishSnapshot snapshot(opened.document.document, folder.Store());
    for (auto _ : state) {
        const std::optional<CVirtualTourType> read = snapshot.ReadDocument();
        const int scenes = read ? read->GetSceneSet().GetSceneCount() : 0;
        state.counters["scenes"] = static_cast<double>(scenes);
        if (scenes != state.range(0)) state.SkipWithError("the file did not read back whole");
    }
}

// The engine's search for the author's files inside the output folder over the snapshot, with
// every scene picture there: each is looked up on disk.
void BM_FindSourcesInOutput(benchmark::State& state) {
    const int scenes = static_cast<int>(state.range(0));
    Opened opened(scenes);
    Folder& folder = SharedFolder();
    const std::string pictures = platform::fs::Join(folder.Path(), "img");
    platform::fs::CreateFolders(pictures);
    for (int s = 0; s < scenes; ++s) {
        platform::fs::WriteFileAtomic(
            platform::fs::Join(pictures, "scene" + std::to_string(s) + ".jpg"), "jpeg");
    }
    const CPublishSnapshot snapshot(opened.document.document, folder.Store());
    const std::optional<CVirtualTourType> read = snapshot.ReadDocument();
    CPublisher publisher;
    publisher.SetProgramFolder(BV_PROGRAM_DIR);
    publisher.SetDocument(&*read);
    publisher.SetProjectPath(snapshot.GetProjectFile());
    publisher.BeginRun();
    const std::string page = platform::fs::Join(folder.Path(), "tour.html");
    for (auto _ : state) {
        publisher.PrepareOutput(page);
        benchmark::DoNotOptimize(publisher.State().sourcesInOutput.data());
    }
    state.counters["sources_in_output"] =
        static_cast<double>(publisher.State().sourcesInOutput.size());
    if (publisher.State().sourcesInOutput.size() != static_cast<std::size_t>(scenes))
        state.SkipWithError("not every scene picture in the output folder was found");
}

BENCHMARK(BM_ExpatEmptyHandlers)->Apply([](auto* b) {
    b->Unit(benchmark::kMillisecond)->Arg(200)->Arg(2000)->Arg(20000);
});
BENCHMARK(BM_DomBuildAndTeardown)->Apply([](auto* b) {
    b->Unit(benchmark::kMillisecond)->Arg(200)->Arg(2000)->Arg(20000);
});
BENCHMARK(BM_OpenProjectFile)->Apply([](auto* b) {
    b->Unit(benchmark::kMillisecond)->Arg(200)->Arg(2000)->Arg(20000);
});
// The save and the snapshot's two halves are compared with each other: each runs for a few
// seconds, so that on a shared machine a side is not one pass of half a second.
constexpr double kComparedSeconds = 3;
BENCHMARK(BM_SaveProjectAs)->Apply([](auto* b) {
    b->Unit(benchmark::kMillisecond)->MinTime(kComparedSeconds)->Arg(200)->Arg(2000)->Arg(20000);
});
BENCHMARK(BM_PublishSnapshot)->Unit(benchmark::kMillisecond)->MinTime(kComparedSeconds)->Arg(2000);
BENCHMARK(BM_SnapshotReadBack)->Unit(benchmark::kMillisecond)->MinTime(kComparedSeconds)->Arg(2000);
BENCHMARK(BM_FindSourcesInOutput)->Unit(benchmark::kMillisecond)->Arg(2000);

// ---- Resident peaks: each operation alone in a child process ----
// The heap counter above misses what the allocator keeps and what is not allocated through
// operator new, so the figures the goals are read against are resident memory: each operation
// runs in a child of its own, which writes 5 to its clear_refs (the high-water mark drops to
// what is resident now) just before the operation and reads VmHWM after it. The project is the
// compact file, no layout white space, as the generators behind the scale figures write it.

// A line "Key:   N kB" of /proc/self/status in bytes; 0 when missing.
std::size_t StatusBytes(const char* key) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    std::size_t bytes = 0;
    const std::size_t length = std::strlen(key);
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, key, length) == 0 && line[length] == ':') {
            bytes = std::strtoull(line + length + 1, nullptr, 10) * 1024;
            break;
        }
    }
    std::fclose(status);
    return bytes;
}

bool ResetResidentPeak() {
    std::FILE* refs = std::fopen("/proc/self/clear_refs", "w");
    if (!refs) return false;
    const bool ok = std::fputs("5", refs) >= 0;
    return std::fclose(refs) == 0 && ok;
}

struct ChildRun {
    bool ok = false;
    double seconds = 0;
    double peakBytes = 0;  // the resident peak above what was resident when it began
};

// Runs prepare, then operation, in a child process; the peak and the time are the operation's.
ChildRun InChild(const std::function<bool()>& prepare, const std::function<bool()>& operation) {
    int out[2];
    if (::pipe(out) != 0) return {};
    // Free heap the parent still holds resident would be reused by the child without its
    // resident size growing: handed back first, the child's peak counts all it uses.
    ::malloc_trim(0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        ChildRun run;
        if (prepare() && ResetResidentPeak()) {
            const std::size_t base = StatusBytes("VmRSS");
            // Processor time: on a shared machine the wall clock also counts the waits.
            const std::clock_t start = std::clock();
            run.ok = operation();
            run.seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
            run.peakBytes = static_cast<double>(StatusBytes("VmHWM") - base);
        }
        const bool written = ::write(out[1], &run, sizeof run) == sizeof run;
        ::_exit(written ? 0 : 1);
    }
    ::close(out[1]);
    ChildRun run;
    const bool read = child > 0 && ::read(out[0], &run, sizeof run) == sizeof run;
    ::close(out[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return run;
}

// The 20,000-scene project written compact, once.
const Saved& CompactProject() {
    static Saved compact;
    if (!compact.path.empty()) return compact;
    const Saved& indented = SavedProject(20000);
    compact.path = platform::fs::Join(SharedFolder().Path(), "compact20000.vtp");
    compact.bytes = platform::xml::ParseContent(indented.bytes).Serialize();
    platform::fs::WriteFileAtomic(compact.path, compact.bytes);
    return compact;
}

bool ExpatParse(const std::string& path) {
    const std::optional<std::string> bytes = platform::fs::ReadTextFile(path);
    if (!bytes) return false;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetElementHandler(parser, NoStart, NoEnd);
    XML_SetCharacterDataHandler(parser, NoText);
    const bool ok = XML_Parse(parser, bytes->data(), static_cast<int>(bytes->size()), XML_TRUE) ==
                    XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok;
}

// Expat's parse of the compact file, the save of it opened, and the round trip (open and save in
// one process, as the program does), in turns, each in its own child; the medians are kept.
void BM_ResidentPeaksOfTheCompactProject(benchmark::State& state) {
    const Saved& compact = CompactProject();
    Folder& folder = SharedFolder();
    const std::string out = platform::fs::Join(folder.Path(), "roundtrip.vtp");
    std::unique_ptr<Document> document;
    auto open = [&] {
        document = std::make_unique<Document>();
        Document fresh;
        projectio::OpenProjectFile(compact.path, document->document, fresh.document,
                                   RecentList::Leave, {}, folder.Store());
        return document->project.GetScenes().size() == 20000;
    };
    auto save = [&] {
        SaveProjectAs(out, document->document, RecentList::Leave, OutputPath::Write,
                      folder.Store());
        return true;
    };
    std::vector<ChildRun> parses, saves, trips;
    for (auto _ : state) {
        parses.push_back(InChild([] { return true; }, [&] { return ExpatParse(compact.path); }));
        saves.push_back(InChild(open, save));
        trips.push_back(InChild([] { return true; }, [&] { return open() && save(); }));
        for (const auto* runs : {&parses, &saves, &trips}) {
            if (!runs->back().ok) {
                state.SkipWithError("an operation failed in its child process");
                return;
            }
        }
    }
    auto median = [](std::vector<ChildRun> runs, double ChildRun::*field) {
        std::sort(runs.begin(), runs.end(),
                  [field](const ChildRun& a, const ChildRun& b) { return a.*field < b.*field; });
        return runs[runs.size() / 2].*field;
    };
    const double file = static_cast<double>(compact.bytes.size());
    state.counters["file_MB"] = file / 1e6;
    state.counters["parse_s"] = median(parses, &ChildRun::seconds);
    state.counters["save_s"] = median(saves, &ChildRun::seconds);
    state.counters["roundtrip_s"] = median(trips, &ChildRun::seconds);
    state.counters["parse_peak_MB"] = median(parses, &ChildRun::peakBytes) / 1e6;
    state.counters["save_peak_MB"] = median(saves, &ChildRun::peakBytes) / 1e6;
    state.counters["roundtrip_peak_MB"] = median(trips, &ChildRun::peakBytes) / 1e6;
    state.counters["roundtrip_peak_per_file"] = median(trips, &ChildRun::peakBytes) / file;
}
BENCHMARK(BM_ResidentPeaksOfTheCompactProject)->Iterations(3)->Unit(benchmark::kSecond);

// A project of one tour path with the given number of frames, one per time step.
const Saved& SavedTourPath(int frames) {
    static std::map<int, Saved> saved;
    auto found = saved.find(frames);
    if (found != saved.end()) return found->second;
    Folder& folder = SharedFolder();
    Saved entry;
    entry.path = platform::fs::Join(folder.Path(), "frames" + std::to_string(frames) + ".vtp");
    {
        Document document;
        document.window.GetWindowControl().InitNew();
        FillProject(document.project, folder.Path(), 1);
        auto row = std::make_unique<CPathIconElement>();
        row->SetName("Walk");
        row->SetTop(g_RowHeight);
        row->SetHeight(g_RowHeight);
        document.project.GetPaths().Add(std::move(row));
        for (int f = 0; f < frames; ++f) {
            auto frame = std::make_unique<CFrameFigure>(f * g_TimeStep, g_RowHeight, g_TimeStep,
                                                        g_RowHeight);
            frame->SetSceneFile(platform::fs::Join(folder.Path(), "img\\scene0.jpg"));
            frame->SetPan(f % 360);
            document.project.GetFrames().Add(std::move(frame));
        }
        SaveProjectAs(entry.path, document.document, RecentList::Leave, OutputPath::Write,
                      folder.Store());
    }
    entry.bytes = platform::fs::ReadTextFile(entry.path).value_or("");
    return saved.emplace(frames, std::move(entry)).first->second;
}

// The open of a long tour path: frames and their z-order list, linear in the frames.
void BM_OpenTourPath(benchmark::State& state) {
    const Saved& saved = SavedTourPath(static_cast<int>(state.range(0)));
    Folder& folder = SharedFolder();
    for (auto _ : state) {
        Document target;
        Document fresh;
        projectio::OpenProjectFile(saved.path, target.document, fresh.document, RecentList::Leave,
                                   {}, folder.Store());
        // The time marker stands in the frame list too.
        state.counters["frames"] = static_cast<double>(target.project.GetFrames().GetCount() - 1);
    }
}
BENCHMARK(BM_OpenTourPath)->Unit(benchmark::kMillisecond)->Arg(10000)->Arg(20000)->Arg(40000);

// Keeps each run's time per iteration and counters for the table of ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) m_failed = true;
            // The table names a run without the minimum time some of them are given.
            std::string name = run.benchmark_name();
            if (const std::size_t at = name.find("/min_time:"); at != std::string::npos) {
                name.erase(at);
            }
            Entry& entry = m_entries[name];
            // CPU time: on a shared machine the wall clock also counts the waits for the core.
            entry.seconds = run.GetAdjustedCPUTime() / 1e3;  // the unit is milliseconds
            for (const auto& [name, counter] : run.counters) entry.counters[name] = counter.value;
        }
    }

    // Prints the table; false when a goal was missed or a run failed.
    bool Summarise() const {
        bool met = !m_failed;
        auto time = [&](const std::string& name) {
            const auto found = m_entries.find(name);
            return found == m_entries.end() ? 0.0 : found->second.seconds;
        };
        auto counter = [&](const std::string& name, const std::string& key) {
            const auto found = m_entries.find(name);
            if (found == m_entries.end()) return 0.0;
            const auto value = found->second.counters.find(key);
            return value == found->second.counters.end() ? 0.0 : value->second;
        };
        auto line = [&](const char* what, double value, double goal) {
            const bool ok = value > 0 && value <= goal;
            met = met && ok;
            std::printf("  %-58s %6.2f  (goal <= %.2f) %s\n", what, value, goal,
                        ok ? "met" : "MISSED");
        };
        const double expat200 = time("BM_ExpatEmptyHandlers/200");
        const double expat2k = time("BM_ExpatEmptyHandlers/2000");
        const double expat20k = time("BM_ExpatEmptyHandlers/20000");
        const double open200 = time("BM_OpenProjectFile/200");
        const double open20k = time("BM_OpenProjectFile/20000");
        std::printf("\nRatios of CPU times (one run):\n");
        line("DOM build and teardown / expat, 2,000 scenes",
             time("BM_DomBuildAndTeardown/2000") / expat2k, 2.0);
        line("whole open / expat, 2,000 scenes", time("BM_OpenProjectFile/2000") / expat2k, 3.0);
        std::printf("  %-58s %6.2f\n", "whole open / expat, 20,000 scenes", open20k / expat20k);
        const double openGrowth = (open20k / 20000) / (open200 / 200);
        const double expatGrowth = (expat20k / 20000) / (expat200 / 200);
        std::printf("  %-58s %6.2f\n", "open per-scene cost 20,000 / 200", openGrowth);
        std::printf("  %-58s %6.2f\n", "expat per-scene cost 20,000 / 200", expatGrowth);
        line("open growth / expat growth", openGrowth / expatGrowth, 1.1);
        line("peak of the 20,000-scene open / file size",
             counter("BM_OpenProjectFile/20000", "peak_per_file"), 5.0);
        line("peak of the 20,000-scene save / file size",
             counter("BM_SaveProjectAs/20000", "peak_per_file"), 5.0);
        const double save2k = time("BM_SaveProjectAs/2000");
        const double snapshot2k = time("BM_PublishSnapshot/2000");
        const double readBack2k = time("BM_SnapshotReadBack/2000");
        const double search2k = time("BM_FindSourcesInOutput/2000");
        std::printf(
            "\nThe publish snapshot of 2,000 scenes, CPU ms: save %.1f, GUI thread %.1f, "
            "worker's read-back %.1f, search for sources %.1f\n",
            save2k * 1e3, snapshot2k * 1e3, readBack2k * 1e3, search2k * 1e3);
        line("publish snapshot on the GUI thread / save", snapshot2k / save2k, 1.5);
        std::printf("  %-58s %6.2f\n", "worker's read-back of the snapshot / save",
                    readBack2k / save2k);
        line("search for sources in the output / whole snapshot",
             snapshot2k + readBack2k > 0 ? search2k / (snapshot2k + readBack2k) : 0, 0.1);
        std::printf("  %-58s %6.2f\n", "search for sources in the output / GUI thread's part",
                    snapshot2k > 0 ? search2k / snapshot2k : 0);
        const std::string peaks = "BM_ResidentPeaksOfTheCompactProject/iterations:3";
        const double parse = counter(peaks, "parse_s");
        std::printf(
            "\nThe compact 20,000-scene file (%.0f MB), each operation in a child "
            "(resident, VmHWM):\n",
            counter(peaks, "file_MB"));
        std::printf("  %-58s %6.0f MB\n", "expat parse peak", counter(peaks, "parse_peak_MB"));
        std::printf("  %-58s %6.0f MB\n", "save peak", counter(peaks, "save_peak_MB"));
        std::printf("  %-58s %6.0f MB\n", "round trip peak", counter(peaks, "roundtrip_peak_MB"));
        line("round trip peak / file size", counter(peaks, "roundtrip_peak_per_file"), 5.0);
        line("save time / expat parse time", parse > 0 ? counter(peaks, "save_s") / parse : 0, 2.0);
        line("round trip time / expat parse time",
             parse > 0 ? counter(peaks, "roundtrip_s") / parse : 0, 5.0);
        const double path10k = time("BM_OpenTourPath/10000");
        const double path40k = time("BM_OpenTourPath/40000");
        std::printf("  %-58s %6.2f\n", "tour path open 40,000 / 10,000 frames (linear: 4)",
                    path40k / path10k);
        if (m_failed) std::printf("  a run failed (see above)\n");
        return met;
    }

private:
    struct Entry {
        double seconds = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Entry> m_entries;
    bool m_failed = false;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool met = reporter.Summarise();
    benchmark::Shutdown();
    return met ? 0 : 1;
}
