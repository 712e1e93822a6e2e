#include "publish/CPublisher.h"

#include "core/FileHelpers.h"
#include "core/Listeners.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/text/Utf8.h"
#include "platform/xml/Dom.h"

#include <algorithm>
#include <thread>

CPublisher::CPublisher(COutputFiles* outputFiles)
    : m_files(outputFiles != nullptr ? *outputFiles : m_disk) {}

CPublisher::~CPublisher() { Reset(); }

int CPublisher::DefaultPoolSize() {
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}

void CPublisher::BeginRun() {
    m_outputLock.Release();
    m_state.defaultValueText = kDefaultValueToken;
    m_decodedImages.Clear();
    Reset();
}

void CPublisher::Reset() {
    m_state.publishedSources.Clear();
    m_state.publishedDestinations.Clear();
    m_state.publishedReferences.clear();
    m_state.scenePaths.Clear();
    m_state.sceneKinds.clear();
    m_state.soundPaths.Clear();
    m_state.tourPathNames.Clear();
    m_state.thumbnails.clear();
    m_state.inPlaceTargets.clear();
    m_state.thumbnailByScene.clear();
    m_state.thumbnailPathsTaken.clear();
    m_state.sourcesInOutput.clear();
    m_state.viewerLeft = m_state.viewerTop = m_state.viewerRight = m_state.viewerBottom = -1;
    m_state.uniqueNameCounter = 0;
    m_state.thumbnailWidth = m_state.thumbnailHeight = -1;
    m_state.errorCode = 0;
    m_state.errorText.clear();
    m_sweeps.Clear();
}

void CPublisher::Report(int percent, unsigned textId) {
    if (m_state.progressSink != nullptr) {
        m_state.progressSink->OnProgress(percent, platform::resources::LoadString(textId));
    }
}

// Normalised, so that published names, copy targets and "same file" tests all see the path
// with "/" and "." and ".." resolved.
std::string CPublisher::Absolute(std::string_view path) const {
    std::string absolute = MakeAbsolutePath(m_state.projectFile, path);
    return platform::fs::IsAbsolute(absolute) ? platform::fs::Normalize(absolute) : absolute;
}

namespace {

// Test documents and older files may lack any member, required or not: a missing one names no
// file.
#define BV_EACH_MEMBER(node, Member) \
    if ((node).Has##Member()) Take((node).Get##Member())

// The files the copy steps take from the document: the scenes' pictures and sounds, every
// picture of the skin's controls and of the scene and map hotspots, the map and its compasses,
// the help file, the tour paths' sounds and the popup window's close buttons. A field is read
// whatever the control or kind (a superset of what one run copies): a file of the author's is
// then never taken for a free target, and only these fields are looked at.
// Each text goes to the sink as it is read, in document order: the walk keeps none of them, and
// each repeated member is walked once (its Count and At would scan the children each time).
template <typename Sink>
class SourceFields {
public:
    explicit SourceFields(Sink& sink) : m_sink(sink) {}

    void Document(const CVirtualTourType& document) {
        if (document.HasSkin()) {
            for (const CSkinElementType element : document.GetSkin().EachSkinElement()) {
                SkinElement(element);
            }
        }
        if (document.HasSceneSet()) {
            for (const CSceneType& scene : document.GetSceneSet().EachScene()) Scene(scene);
        }
        if (document.HasMap()) Map(document.GetMap());
        if (document.HasTourPathSet()) {
            for (const CPathType path : document.GetTourPathSet().EachPath()) {
                BV_EACH_MEMBER(path, Sound);
            }
        }
        if (document.HasPublishOption() && document.GetPublishOption().HasAppletOption()) {
            const CAppletOptionType applet = document.GetPublishOption().GetAppletOption();
            BV_EACH_MEMBER(applet, CloseButtonImage);
            BV_EACH_MEMBER(applet, CloseButtonMDImage);
            BV_EACH_MEMBER(applet, CloseButtonMOImage);
        }
    }

private:
    template <typename Text>
    void Take(const Text& text) {
        m_sink(static_cast<const std::string&>(text));
    }

    template <typename Kind>
    void Record(const Kind& kind) {
        if (!kind.HasHotspot()) return;
        const CHotspotType hotspot = kind.GetHotspot();
        BV_EACH_MEMBER(hotspot, Image);
        BV_EACH_MEMBER(hotspot, MOImage);
        BV_EACH_MEMBER(hotspot, MDImage);
    }

    template <typename Element>
    void Hotspot(const Element& element) {
        if (element.HasTourHotspot()) Record(element.GetTourHotspot());
        if (element.HasSoundHotspot()) {
            const CSoundHotspotType sound = element.GetSoundHotspot();
            Record(sound);
            BV_EACH_MEMBER(sound, SoundFile);
        }
        if (element.HasImageHotspot()) Record(element.GetImageHotspot());
        if (element.HasUrlHotspot()) Record(element.GetUrlHotspot());
    }

    void Scene(const CSceneType& scene) {
        BV_EACH_MEMBER(scene, FilePath);
        BV_EACH_MEMBER(scene, SceneSound);
        if (!scene.HasSceneHotspot()) return;
        for (const CSceneHotspotElementType element :
             scene.GetSceneHotspot().EachSceneHotspotElement()) {
            Hotspot(element);
        }
    }

    void Map(const CMapType& map) {
        BV_EACH_MEMBER(map, FilePath);
        if (!map.HasMapHotspot()) return;
        for (const CMapHotspotElementType element : map.GetMapHotspot().EachMapHotspotElement()) {
            Hotspot(element);
            if (element.HasCompassHotspot()) {
                BV_EACH_MEMBER(element.GetCompassHotspot(), CompassImage);
            }
        }
    }

    void Scrollbar(const CScrollbarType& bar) {
        BV_EACH_MEMBER(bar, BarImage);
        BV_EACH_MEMBER(bar, MDImage);
        BV_EACH_MEMBER(bar, MOImage);
    }

    void SkinElement(const CSkinElementType& element) {
        if (element.HasWindow()) {
            const CWindowControlType window = element.GetWindow();
            BV_EACH_MEMBER(window, BackImage);
            BV_EACH_MEMBER(window, WaitingImagePath);
            if (window.HasHScrollbar()) Scrollbar(window.GetHScrollbar());
            if (window.HasVScrollbar()) Scrollbar(window.GetVScrollbar());
        }
        if (element.HasViewer()) BV_EACH_MEMBER(element.GetViewer(), MaskImage);
        if (element.HasImageSet()) BV_EACH_MEMBER(element.GetImageSet(), Image);
        if (element.HasCombobox() && element.GetCombobox().HasButtonImage()) {
            const CButtonImageType images = element.GetCombobox().GetButtonImage();
            BV_EACH_MEMBER(images, Image);
            BV_EACH_MEMBER(images, MDImage);
            BV_EACH_MEMBER(images, MOImage);
        }
        if (element.HasButtonSet()) {
            const CButtonControlType button = element.GetButtonSet();
            BV_EACH_MEMBER(button, Image);
            BV_EACH_MEMBER(button, MOImage);
            BV_EACH_MEMBER(button, MDImage);
            BV_EACH_MEMBER(button, HelpFile);
            BV_EACH_MEMBER(button, ImageMovie);
            BV_EACH_MEMBER(button, MOImageMovie);
            BV_EACH_MEMBER(button, MDImageMovie);
        }
        if (element.HasAgentInfo()) BV_EACH_MEMBER(element.GetAgentInfo(), AgentImage);
    }

    Sink& m_sink;
};

#undef BV_EACH_MEMBER

}  // namespace

// Those of the files the copy steps read that lie inside the output folder are the author's
// files there.
void CPublisher::FindSourcesInOutput() {
    m_state.sourcesInOutput.clear();
    if (m_state.document == nullptr || m_state.outputFolder.empty()) return;
    const std::string inside = platform::fs::Normalize(m_state.outputFolder) + "\\";
    auto take = [&](const std::string& text) {
        if (text.empty() || text.size() > 4096 || text == m_state.defaultValueText) return;
        std::string absolute = Absolute(text);
        if (!absolute.starts_with(inside) || !platform::fs::FileExists(absolute)) return;
        m_state.sourcesInOutput.push_back(std::move(absolute));
    };
    SourceFields(take).Document(*m_state.document);
}

bool CPublisher::IsSourceInOutput(const std::string& path) const {
    if (m_state.sourcesInOutput.empty() || !platform::fs::FileExists(path)) return false;
    return std::any_of(
        m_state.sourcesInOutput.begin(), m_state.sourcesInOutput.end(),
        [&](const std::string& source) { return platform::fs::SameFile(source, path); });
}

bool CPublisher::TakenInRun(std::string_view path) const {
    if (FindDestination(path) >= 0) return true;
    return std::any_of(m_state.thumbnails.begin(), m_state.thumbnails.end(),
                       [&](const CThumbnailEntry& entry) {
                           return platform::text::EqualsIgnoreAsciiCase(entry.path, path);
                       });
}

bool CPublisher::IsNoFile(std::string_view path) const {
    return path.empty() || path == m_state.defaultValueText;
}
