// Loading a large project and reading every value through the element classes, against
// expat's bare parse of the same bytes. The project has 2,000 scenes with 20 hotspots each,
// the four hotspot kinds in turn.

#include "document/tour/TourBinding.h"
#include "platform/xml/Dom.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdint>
#include <string>

namespace {

// Also the modulus that wraps the scene links in MakeProject. With 20 hotspots a scene the project
// holds 40,000 hotspots, numbered 0 to 39,999.
constexpr int kScenes = 2000;
constexpr int kHotspotsPerScene = 20;

// The name goes unescaped into both the opening and the closing tag, so it must be a valid element
// name.
void AppendColor(std::string& out, const char* name, int r, int g, int b) {
    out += "<" + std::string(name) + "><Red>" + std::to_string(r) + "</Red><Green>" +
           std::to_string(g) + "</Green><Blue>" + std::to_string(b) + "</Blue></" + name + ">";
}

// Appends the part that the four kinds share and closes it, so whatever the caller adds next is a
// sibling of Hotspot, not a child. Positions repeat with the number: n = 905 gives X 5 and Y 105.
void AppendHotspot(std::string& out, int n) {
    out += "<Hotspot><Position><X>" + std::to_string(n % 900) + "</X><Y>" +
           std::to_string(n % 400) +
           "</Y></Position><Size><Height>22</Height><Width>22</Width></Size>";
    AppendColor(out, "Color", 255, 0, 0);
    out += "<Hint>hotspot " + std::to_string(n) + "</Hint>";
    AppendColor(out, "HintColor", 255, 255, 225);
    // The three image values differ on purpose in shape: a path, an empty element and a marker
    // text, so the readers meet each form in every hotspot.
    out +=
        "<Image>img\\h.gif</Image><MOImage/><MDImage>_defaultvalue_</MDImage><Visible>true</"
        "Visible></Hotspot>";
}

// The text depends on nothing but the two constants, so each run measures the same bytes. Values
// are appended without escaping; new ones must not contain markup characters.
std::string MakeProject() {
    std::string out =
        "<?xml version='1.0' encoding='UTF-8'?><VirtualTour xmlns:xsi=\"http://www.w3.org/"
        "2001/XMLSchema-instance\"><Software>Brimvale</Software><Version>1.0</Version>"
        "<Skin><SkinElement><Window><Title>t</Title></Window></SkinElement></Skin><SceneSet>";
    for (int s = 0; s < kScenes; ++s) {
        const std::string id = std::to_string(s);
        out += "<Scene><SID>" + id + "</SID><FilePath>scenes\\s" + id +
               ".jpg</FilePath><SceneName>Scene " + id +
               "</SceneName><SceneSound/><LoadingMode>0</LoadingMode><ImageType>" +
               std::to_string(s % 3) + "</ImageType><SceneDescription>A description of scene " +
               id +
               "</SceneDescription><InitialPan>12.5</InitialPan><InitialTilt>-3</InitialTilt>"
               "<InitialFov>100</InitialFov><MaxPan>180</MaxPan><MaxTilt>90</MaxTilt><MaxFov>150</"
               "MaxFov>"
               "<MinPan>-180</MinPan><MinTilt>-90</MinTilt><MinFov>30</MinFov><ViewerOption>0</"
               "ViewerOption>"
               "<Speed>20</Speed><SceneHotspot>";
        for (int h = 0; h < kHotspotsPerScene; ++h) {
            // Numbers run on across scenes, so no two hotspots share a hint: scene 3, hotspot 5 is
            // number 65.
            const int n = s * kHotspotsPerScene + h;
            out += "<SceneHotspotElement>";
            // The kind follows the index within the scene, which gives every scene five hotspots
            // of each kind.
            switch (h % 4) {
                case 0:
                    out += "<TourHotspot>";
                    AppendHotspot(out, n);
                    out += "<TourPath>_slideshow_</TourPath></TourHotspot>";
                    break;
                case 1:
                    out += "<SoundHotspot>";
                    AppendHotspot(out, n);
                    out += "<SoundFile>sound\\a.wav</SoundFile></SoundHotspot>";
                    break;
                case 2:
                    out += "<ImageHotspot>";
                    AppendHotspot(out, n);
                    // Links to the next scene, and the last one, 1999, wraps to scene 0. This
                    // Image stands beside Hotspot and is read through GetImage of the image
                    // hotspot, apart from the Image inside Hotspot.
                    out += "<Image>scenes\\s" + std::to_string((s + 1) % kScenes) +
                           ".jpg</Image></ImageHotspot>";
                    break;
                default:
                    out += "<UrlHotspot>";
                    AppendHotspot(out, n);
                    out += "<Href>http://example.org/" + std::to_string(n) +
                           "</Href><Target>0</Target></UrlHotspot>";
                    break;
            }
            out += "</SceneHotspotElement>";
        }
        out += "</SceneHotspot></Scene>";
    }
    out += "</SceneSet></VirtualTour>";
    return out;
}

// Built on the first call and kept until the program ends, so the reference stays valid. The
// benchmarks make their first call before the timed loop, which keeps the building out of the
// figures.
const std::string& Project() {
    static const std::string text = MakeProject();
    return text;
}

// Folds every value read into one number so that nothing can be optimised away.
struct Sum {
    std::uint64_t value = 0;
    // The factor makes the result depend on order as well as on values: 2 then 3 gives 65, 3 then
    // 2 gives 95. The arithmetic is unsigned, so overflow wraps and negative values convert
    // without undefined behaviour.
    void Add(std::int64_t v) { value = value * 31 + static_cast<std::uint64_t>(v); }
    // Only the length counts, so the fold adds no scan of the characters to the measured time;
    // "img\h.gif" adds 9. The cast selects the integer overload.
    void Add(const std::string& s) { Add(static_cast<std::int64_t>(s.size())); }
};

void WalkColor(const CColorType& c, Sum& sum) {
    sum.Add(c.GetRed());
    sum.Add(c.GetGreen());
    sum.Add(c.GetBlue());
}

// Position and size are held in locals so that each is looked up once for its two values. Called
// for the common part of all four kinds; WalkScene adds the value that belongs to the kind.
void WalkHotspot(const CHotspotType& h, Sum& sum) {
    const CLocationType position = h.GetPosition();
    sum.Add(position.GetX());
    sum.Add(position.GetY());
    const CSizeType size = h.GetSize();
    sum.Add(size.GetWidth());
    sum.Add(size.GetHeight());
    WalkColor(h.GetColor(), sum);
    sum.Add(h.GetImage().GetValue());
    sum.Add(h.GetMOImage().GetValue());
    sum.Add(h.GetMDImage().GetValue());
    sum.Add(h.GetHint().GetValue());
    WalkColor(h.GetHintColor(), sum);
    sum.Add(h.GetVisible().GetValue());
}

void WalkScene(const CSceneType& s, Sum& sum) {
    sum.Add(s.GetSID());
    sum.Add(s.GetFilePath().GetValue());
    sum.Add(s.GetSceneName().GetValue());
    sum.Add(s.GetSceneSound().GetValue());
    sum.Add(s.GetLoadingMode());
    sum.Add(s.GetImageType());
    sum.Add(s.GetSceneDescription().GetValue());
    for (float v :
         {s.GetInitialPan().GetValue(), s.GetInitialTilt().GetValue(), s.GetInitialFov().GetValue(),
          s.GetMaxPan().GetValue(), s.GetMaxTilt().GetValue(), s.GetMaxFov().GetValue(),
          s.GetMinPan().GetValue(), s.GetMinTilt().GetValue(), s.GetMinFov().GetValue()}) {
        // Scaling by ten before the cut to an integer keeps one decimal: 12.5 adds 125 and -3 adds
        // -30.
        sum.Add(static_cast<std::int64_t>(v * 10));
    }
    // One test guards both reads, so a scene without ViewerOption has its Speed skipped too.
    // MakeProject writes both, so the benchmarks take this branch for every scene.
    if (s.HasViewerOption()) {
        sum.Add(s.GetViewerOption());
        sum.Add(s.GetSpeed());
    }
    const CSceneHotspotType hotspots = s.GetSceneHotspot();
    const int count = hotspots.GetSceneHotspotElementCount();
    for (int i = 0; i < count; ++i) {
        const CSceneHotspotElementType e = hotspots.GetSceneHotspotElementAt(i);
        // The first kind found wins and an element with none of them adds nothing. The tests are
        // part of the measured cost: a URL hotspot is reached only after three counts of zero.
        if (e.GetTourHotspotCount() > 0) {
            const CTourHotspotType t = e.GetTourHotspot();
            WalkHotspot(t.GetHotspot(), sum);
            sum.Add(t.GetTourPath().GetValue());
        } else if (e.GetSoundHotspotCount() > 0) {
            const CSoundHotspotType t = e.GetSoundHotspot();
            WalkHotspot(t.GetHotspot(), sum);
            sum.Add(t.GetSoundFile().GetValue());
        } else if (e.GetImageHotspotCount() > 0) {
            const CSceneImageHotspotType t = e.GetImageHotspot();
            WalkHotspot(t.GetHotspot(), sum);
            sum.Add(t.GetImage().GetValue());
        } else if (e.GetUrlHotspotCount() > 0) {
            const CUrlHotspotType t = e.GetUrlHotspot();
            WalkHotspot(t.GetHotspot(), sum);
            sum.Add(t.GetHref().GetValue());
            sum.Add(t.GetTarget());
        }
    }
}

// Returns a plain number, so nothing read from the document outlives the call and the caller may
// pass a temporary.
std::uint64_t Walk(const platform::xml::Document& document) {
    Sum sum;
    const CVirtualTourType root(document);
    const CSceneSetType scenes = root.GetSceneSet();
    const int count = scenes.GetSceneCount();
    for (int i = 0; i < count; ++i) WalkScene(scenes.GetSceneAt(i), sum);
    return sum.value;
}

// The first load of a run also pays for the kernel handing the process fresh pages; the
// benchmarks measure the steady state of a program that has loaded documents before.
void WarmUp() {
    // The library may call a benchmark function several times while it settles the iteration
    // count; the static lets the extra parse happen only once per process.
    static const bool warmed = [] {
        benchmark::DoNotOptimize(platform::xml::Document::Parse(Project()));
        return true;
    }();
    benchmark::DoNotOptimize(warmed);
}

// Call it after the loop, when the iteration count is final. The size is that of the project text
// even where no text is parsed, so the throughput of all four benchmarks can be compared directly.
void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Project().size()));
}

void BM_ExpatBareParse(benchmark::State& state) {
    const std::string& text = Project();
    for (auto _ : state) {
        // An expat parser that has taken its final buffer cannot parse another document without a
        // reset, so each iteration makes a new one, and creating and freeing it is timed. No
        // handlers are set, which leaves the bare parse.
        XML_Parser parser = XML_ParserCreate(nullptr);
        // The whole text goes in as one final buffer. The length is an int, so the project must
        // stay below 2 GB if the constants grow.
        const auto status = XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE);
        XML_ParserFree(parser);
        if (status != XML_STATUS_OK) state.SkipWithError("parse failed");
    }
    SetBytes(state);
}
BENCHMARK(BM_ExpatBareParse)->Unit(benchmark::kMillisecond);

void BM_LoadDocument(benchmark::State& state) {
    WarmUp();
    // The temporary document dies at the end of each statement, so the time covers freeing the
    // tree as well as building it.
    for (auto _ : state) benchmark::DoNotOptimize(platform::xml::Document::Parse(Project()));
    SetBytes(state);
}
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMillisecond);

void BM_WalkLoadedDocument(benchmark::State& state) {
    // Parsed once outside the loop, so only the reading through the element classes is timed.
    const platform::xml::Document document = platform::xml::Document::Parse(Project());
    for (auto _ : state) benchmark::DoNotOptimize(Walk(document));
    SetBytes(state);
}
BENCHMARK(BM_WalkLoadedDocument)->Unit(benchmark::kMillisecond);

void BM_LoadAndWalk(benchmark::State& state) {
    WarmUp();
    // The temporary lives until the full expression ends, that is, until Walk has returned; its
    // destruction is timed as well.
    for (auto _ : state) benchmark::DoNotOptimize(Walk(platform::xml::Document::Parse(Project())));
    SetBytes(state);
}
BENCHMARK(BM_LoadAndWalk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
