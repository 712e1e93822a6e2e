#include "projectio/ProjectReader.h"

#include "core/FileHelpers.h"
#include "document/tour/CVirtualTourDoc.h"
#include "model/hotspot/CCompass.h"
#include "model/hotspot/CMapHotspot.h"
#include "model/hotspot/CSceneHotspot.h"
#include "model/hotspot/HotspotNumbering.h"
#include "model/skin/CButtonControl.h"
#include "model/skin/CImageControl.h"
#include "model/skin/CLabelControl.h"
#include "model/skin/CTextLinkControl.h"
#include "model/tourpath/SlideshowNames.h"
#include "project/CProjectDocument.h"
#include "project/CRecentProjects.h"
#include "projectio/ContentFile.h"
#include "projectio/HotspotKindsReader.h"
#include "projectio/SkinReader.h"

#include <array>
#include <cstdint>
#include <exception>
#include <memory>

namespace {

// The stored text with every line feed written as carriage return and line feed: the
// description boxes of the editor break lines only there. A line feed that a carriage return
// already precedes stays as it is, so a description that went through a file keeps its size.
std::string WithCarriageReturns(const std::string& stored) {
    std::string held;
    held.reserve(stored.size());
    char previous = '\0';
    for (const char c : stored) {
        if (c == '\n' && previous != '\r') held += '\r';
        held += c;
        previous = c;
    }
    return held;
}

struct SceneHotspots {
    using Base = CSceneHotspot;
    using Image = CSceneImageHotspot;
    using Sound = CSceneSoundHotspot;
    using Url = CSceneUrlHotspot;
    using Tour = CSceneTourHotspot;
};

// One Scene, built apart and handed over only when every required child was there.
std::unique_ptr<CScene> ReadScene(const std::string& path, const CSceneType& node) {
    auto scene = std::make_unique<CScene>();
    scene->SetImagePath(MakeAbsolutePath(path, node.GetFilePath().GetValue()));
    scene->SetName(node.GetSceneName().GetValue());
    scene->SetLoadingMode(node.GetLoadingMode().GetValue());
    scene->SetKind(node.GetImageType().GetValue());
    scene->SetInitialFov(node.GetInitialFov().GetValue());
    scene->SetMaxFov(node.GetMaxFov().GetValue());
    scene->SetMinFov(node.GetMinFov().GetValue());
    scene->SetInitialPan(node.GetInitialPan().GetValue());
    scene->SetMaxPan(node.GetMaxPan().GetValue());
    scene->SetMinPan(node.GetMinPan().GetValue());
    scene->SetInitialTilt(node.GetInitialTilt().GetValue());
    scene->SetMaxTilt(node.GetMaxTilt().GetValue());
    scene->SetMinTilt(node.GetMinTilt().GetValue());
    // Files older than the viewer option have neither it nor the speed.
    if (node.HasViewerOption()) {
        // The option is a byte: 256 is 0.
        const int stored = node.GetViewerOption().GetValue();
        scene->SetViewerOption(static_cast<std::uint8_t>(stored));
        scene->SetSpeed(node.GetSpeed().GetValue());
    } else {
        scene->SetViewerOption(0);
        scene->SetSpeed(20);
    }
    for (const CSceneHotspotElementType element :
         node.GetSceneHotspot().EachSceneHotspotElement()) {
        std::unique_ptr<CSceneHotspot> hotspot =
            projectio::detail::ReadHotspotKinds<SceneHotspots>(path, element);
        if (!hotspot) continue;
        // A picture that does not load leaves the hotspot drawing its default mark.
        hotspot->LoadPicture();
        scene->GetHotspots().Add(std::move(hotspot));
    }
    scene->SetSound(MakeAbsolutePath(path, node.GetSceneSound().GetValue()));
    scene->SetDescription(WithCarriageReturns(node.GetSceneDescription().GetValue()));
    return scene;
}

// Every numbering counter a project load resets, taken before a load into a fresh document
// and put back when it fails, so that the open project goes on numbering where it was.
class NumberingSnapshot {
public:
    NumberingSnapshot()
        : m_buttons(CButtonControl::GetKindCounter()),
          m_counters{
              CImageControl::GetSerialCounter(),         CLabelControl::GetSerialCounter(),
              CTextLinkControl::GetSerialCounter(),      CSceneImageHotspot::GetNumberingCounter(),
              CSceneSoundHotspot::GetNumberingCounter(), CSceneTourHotspot::GetNumberingCounter(),
              CSceneUrlHotspot::GetNumberingCounter(),   CMapImageHotspot::GetNumberingCounter(),
              CMapSoundHotspot::GetNumberingCounter(),   CMapTourHotspot::GetNumberingCounter(),
              CMapUrlHotspot::GetNumberingCounter(),     CCompass::GetNumberingCounter()} {}

    void Restore() const {
        CButtonControl::SetKindCounter(m_buttons);
        CImageControl::SetSerialCounter(m_counters[0]);
        CLabelControl::SetSerialCounter(m_counters[1]);
        CTextLinkControl::SetSerialCounter(m_counters[2]);
        CSceneImageHotspot::SetNumberingCounter(m_counters[3]);
        CSceneSoundHotspot::SetNumberingCounter(m_counters[4]);
        CSceneTourHotspot::SetNumberingCounter(m_counters[5]);
        CSceneUrlHotspot::SetNumberingCounter(m_counters[6]);
        CMapImageHotspot::SetNumberingCounter(m_counters[7]);
        CMapSoundHotspot::SetNumberingCounter(m_counters[8]);
        CMapTourHotspot::SetNumberingCounter(m_counters[9]);
        CMapUrlHotspot::SetNumberingCounter(m_counters[10]);
        CCompass::SetNumberingCounter(m_counters[11]);
    }

private:
    CButtonKindCounter m_buttons;
    std::array<int, 12> m_counters;
};

// LoadProjectFile into a fresh document; a failure leaves the numbering as it was.
void LoadIntoFresh(const std::string& path, CProjectDocument& fresh, projectio::RecentList recent,
                   platform::secret::SecretStore& store) {
    const NumberingSnapshot numbering;
    try {
        projectio::LoadProjectFile(path, fresh, recent, store);
    } catch (...) {
        numbering.Restore();
        throw;
    }
}

}  // namespace

namespace projectio {

void ResetFigureNumbering() {
    CButtonControl::ResetKindCounters();
    CImageControl::ResetSerialCounter();
    CLabelControl::ResetSerialCounter();
    CTextLinkControl::ResetSerialCounter();
    ResetHotspotNumbering();
}

void LoadProjectFile(const std::string& path, CProjectDocument& document, RecentList recent,
                     platform::secret::SecretStore& store) {
    ResetFigureNumbering();
    document.GetFindings().Clear();
    // The scenes, most of a large file, are read as the parse meets them and their elements let
    // go at once, so that the tree and the model of them never stand in memory together. What a
    // scene's reading throws waits for the scene loader's turn, so that a file that does not
    // parse, or whose skin does not load, fails as it did, and the scenes before the faulty one
    // are kept.
    CProject::SceneArray streamed;
    std::exception_ptr sceneFault;
    platform::xml::ChildStream scenes{
        "SceneSet", "Scene",
        [&](const platform::xml::Document& parsed, const platform::xml::Node& element) {
            if (sceneFault) return;
            try {
                streamed.push_back(ReadScene(path, CSceneType(CVirtualTourType(parsed), element)));
            } catch (...) {
                sceneFault = std::current_exception();
            }
        }};
    // One parse serves every part loader; the root's name plays no part.
    const CVirtualTourType root(detail::LoadContent(path, std::move(scenes)));
    CProject& project = document.GetProject();
    LoadProjectSkin(path, root, document);
    project.GetScenes() = std::move(streamed);
    if (sceneFault) std::rethrow_exception(sceneFault);
    // None are left in the tree unless the file put its members in a namespace of their own.
    for (const CSceneType scene : root.GetSceneSet().EachScene()) {
        project.GetScenes().push_back(ReadScene(path, scene));
    }
    LoadTourPaths(path, root, project.GetFrames(), project.GetPaths(), document.GetPathRowWidth(),
                  document);
    LoadLinkMap(path, root, project.GetLinkMap());
    LoadMap(path, root, document);
    LoadPublishOptions(path, root, project.GetPublishSettings(), document.GetFindings(), store);
    if (recent == RecentList::Add) {
        // Reports its own failures; the load stands whatever the list did.
        AddRecentProject(path);
    }
}

void OpenProjectFile(std::string_view path, CProjectDocument& target, CProjectDocument& fresh,
                     RecentList recent, const std::function<void()>& beforeSwap,
                     platform::secret::SecretStore& store) {
    LoadIntoFresh(std::string(path), fresh, recent, store);
    if (beforeSwap) beforeSwap();
    target.SwapContent(fresh);
}

void CDiskProjectFiles::OpenProject(std::string_view path, CProjectDocument& fresh,
                                    RecentList recent) {
    LoadIntoFresh(std::string(path), fresh, recent, platform::secret::DefaultStore());
}

void LoadSceneSet(const std::string& path, const CVirtualTourType& root,
                  CProject::SceneArray& scenes) {
    scenes.clear();
    for (const CSceneType scene : root.GetSceneSet().EachScene()) {
        scenes.push_back(ReadScene(path, scene));
    }
}

}  // namespace projectio
