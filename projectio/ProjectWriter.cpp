/*
 * Builds the XML tree of a project file from the open document and writes it. SaveProjectFile
 * takes the stored passwords first, then hangs skin, scenes, tour paths, link map, map and publish
 * options under one root and hands that to WriteDocument. The helpers build one element each from
 * the model and return it for the caller to add. Scenes differ: the root gets an empty SceneSet,
 * and SaveScene is called back by index. File references are made relative to the target path, so
 * every helper that writes one needs that same path.
 */
#include "projectio/ProjectWriter.h"

#include "core/FileHelpers.h"
#include "document/tour/CVirtualTourType.h"
#include "model/figure/ElementExport.h"
#include "model/hotspot/CHotspotElement.h"
#include "model/tourpath/CFrameFigure.h"
#include "model/tourpath/CPathIconElement.h"
#include "model/tourpath/CPointMarker.h"
#include "model/tourpath/GridGeometry.h"
#include "model/tourpath/SlideshowNames.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/secret/Password.h"
#include "platform/xml/ParseContent.h"
#include "project/CProjectDocument.h"
#include "project/CRecentProjects.h"
#include "projectio/ProjectWriterDocument.h"
#include "projectio/SkinWriter.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace projectio {

namespace {

// The stored forms of the two passwords, taken before anything is written.
struct StoredPasswords {
    // ProtectPasswords fills this pair by position, FTP first; swapping the two fields would
    // silently swap the passwords.
    std::string ftp;
    std::string email;
};

// Both passwords are converted in one expression, so a failure of either gives no pair at all. The
// SecretError becomes a ProjectFileError with its text and path kept, the error type that callers
// of a save expect.
StoredPasswords ProtectPasswords(const CPublishSettings& settings,
                                 platform::secret::SecretStore& store) {
    try {
        return {settings.ftp.password.Stored(store), settings.email.password.Stored(store)};
    } catch (const platform::secret::SecretError& error) {
        // Never fall back to the clear password: the save fails and the old file stays.
        throw ProjectFileError(std::string("A password cannot be protected: ") + error.what(),
                               error.Path());
    }
}

// The frames of every row by the row's top, each row ordered by left edge; equal edges keep
// list order. Sorted out in one pass over the list, not one pass per row.
using RowFrameMap = std::unordered_map<int, std::vector<const CFrameFigure*>>;

// A frame is tied to its path only by an equal top edge, which is the key here and what SavePath
// looks up. A row without frames has no entry. The map borrows the figures, so the frame list must
// not change while it is in use.
RowFrameMap FramesByRow(CFigureList& frames) {
    RowFrameMap rows;
    CFigureIterator walk(frames);
    for (walk.First(); !walk.IsDone(); walk.Next()) {
        // The time marker stands in the list too; it is no frame.
        const auto* frame = dynamic_cast<const CFrameFigure*>(walk.CurrentItem());
        if (frame) rows[frame->GetTop()].push_back(frame);
    }
    for (auto& [top, row] : rows) {
        // Frames with left edges 40, 10, 40 come out as 10, 40, 40, with the two at 40 in the
        // order the list held them; a plain sort could swap them from one save to the next.
        std::stable_sort(row.begin(), row.end(), [](const CFrameFigure* a, const CFrameFigure* b) {
            return a->GetLeft() < b->GetLeft();
        });
    }
    return rows;
}

// Writes one path row with the frames that share its top. A frame gets into the file only through
// such a row, so both tops must agree exactly.
CPathType SavePath(const CPathIconElement& row, const RowFrameMap& frames,
                   const std::string& path) {
    // A named empty vector lets the choice in the loop below yield a reference; a temporary there
    // would copy the row's vector. A path without frames is written with no FrameSet.
    static const std::vector<const CFrameFigure*> kNoFrames;
    const auto found = frames.find(row.GetTop());
    CPathType element;
    // DefaultPathName converts names the same way; if the two differed, the stored default would
    // match no stored path.
    element.AddPathName(SlideshowNameToFile(row.GetName()));
    element.AddSound(ToRelativePath(path, row.GetSoundFile()));
    element.AddLoop(row.IsLoop());
    element.AddAutoPlay(row.IsAutoPlay());
    for (const CFrameFigure* frame : found == frames.end() ? kNoFrames : found->second) {
        CFrameType record;
        record.AddFileName(ToRelativePath(path, frame->GetSceneFile()));
        record.AddFov(frame->GetFov());
        record.AddDirection(frame->GetDirection());
        record.AddPan(frame->GetPan());
        record.AddTilt(frame->GetTilt());
        // The time is not taken from a field of its own but worked out from the frame's left edge
        // on the grid, so a frame's position decides what is stored.
        record.AddTime(tourpath::TimeAt(frame->GetLeft()));
        element.AddFrameSet(record);
    }
    return element;
}

// The default path's stored name: the first row flagged default, else the slide-show path.
std::string DefaultPathName(CFigureList& paths) {
    CFigureIterator walk(paths);
    for (walk.First(); !walk.IsDone(); walk.Next()) {
        const auto* row = dynamic_cast<const CPathIconElement*>(walk.CurrentItem());
        if (row && row->IsDefault()) return SlideshowNameToFile(row->GetName());
    }
    // Also reached when the list is empty, so DefaultPath is written with a name in every case.
    return kSlideshowFileName;
}

CTourPathSetType SaveTourPaths(CProject& project, const std::string& path) {
    CTourPathSetType set;
    // Grouped once ahead of the loop, so that each path costs a lookup and not a walk over all
    // frames.
    const RowFrameMap frames = FramesByRow(project.GetFrames());
    CFigureIterator walk(project.GetPaths());
    for (walk.First(); !walk.IsDone(); walk.Next()) {
        const auto* row = dynamic_cast<const CPathIconElement*>(walk.CurrentItem());
        if (!row) continue;
        CPathType element = SavePath(*row, frames, path);
        set.AddPath(element);
    }
    set.AddDefaultPath(DefaultPathName(project.GetPaths()));
    return set;
}

// A marker's name is the image path of its scene, so it is made relative like other file
// references. Only left and top are stored; the size is fixed and the reader supplies it.
CLinkMapType SaveLinkMap(CFigureList& markers, const std::string& path) {
    CLinkMapType linkMap;
    CFigureIterator walk(markers);
    for (walk.First(); !walk.IsDone(); walk.Next()) {
        const auto* marker = dynamic_cast<const CPointMarker*>(walk.CurrentItem());
        if (!marker) continue;
        CLinkMapNodeType node;
        node.AddFileName(ToRelativePath(path, marker->GetName()));
        CLocationType position = MakePosition(marker->GetLeft(), marker->GetTop());
        node.AddPosition(position);
        linkMap.AddLinkMapNode(node);
    }
    return linkMap;
}

// Each map item exports its own element, so this loop does not need to know the hotspot kinds.
// Figures of other types are passed over, and a map without items still gets an empty MapHotspot.
CMapType SaveMap(const CProjectDocument& document, const std::string& path) {
    CMapHotspotType items;
    CFigureIterator walk(document.GetProject().GetMapItems());
    for (walk.First(); !walk.IsDone(); walk.Next()) {
        const auto* item = dynamic_cast<const CHotspotElement*>(walk.CurrentItem());
        if (!item) continue;
        CMapHotspotElementType element = item->ExportMapHotspot(path);
        items.AddMapHotspotElement(element);
    }
    CMapType map;
    map.AddMapHotspot(items);
    // The picture path belongs to the document and not to the project, which is why this method
    // takes the document.
    map.AddFilePath(ToRelativePath(path, document.GetMapImagePath()));
    return map;
}

CAppletOptionType SaveApplet(const CAppletSettings& applet, const std::string& path) {
    CAppletOptionType element;
    CColorType border = MakeColorType(applet.borderColor);
    element.AddBorderColor(border);
    CColorType borderDrag = MakeColorType(applet.borderDragColor);
    element.AddBorderDragColor(borderDrag);
    CColorType title = MakeColorType(applet.titleColor);
    element.AddTitleColor(title);
    CColorType titleDrag = MakeColorType(applet.titleDragColor);
    element.AddTitleDragColor(titleDrag);
    element.AddCloseButtonImage(ToRelativePath(path, applet.closeButtonImage));
    element.AddCloseButtonMOImage(ToRelativePath(path, applet.closeButtonMOImage));
    element.AddCloseButtonMDImage(ToRelativePath(path, applet.closeButtonMDImage));
    return element;
}

// Ports and the other texts of e-mail and FTP are written as held, never as paths.
CEmailOptionType SaveEmail(const CEmailSettings& email, const std::string& password) {
    CEmailOptionType element;
    element.AddEmailAddress(email.emailAddress);
    element.AddFileName(email.fileName);
    element.AddHost(email.host);
    element.AddPassword(password);
    element.AddPort(email.port);
    element.AddUserID(email.userId);
    element.AddUserName(email.userName);
    return element;
}

// The password is the stored form made by ProtectPasswords, passed in separately so that the one
// held in the settings is not written by mistake.
CFtpOptionType SaveFtp(const CFtpSettings& ftp, const std::string& password) {
    CFtpOptionType element;
    element.AddDirectory(ftp.directory);
    element.AddFileName(ftp.fileName);
    element.AddHost(ftp.host);
    element.AddPassword(password);
    element.AddPort(ftp.port);
    element.AddProxyHost(ftp.proxyHost);
    element.AddProxyPort(ftp.proxyPort);
    element.AddUserID(ftp.userId);
    element.AddUseProxy(ftp.useProxy);
    return element;
}

// The reader requires this element with every child, so nothing may be left out here, even when an
// option is switched off.
CPublishOptionType SavePublishOptions(const CPublishSettings& settings,
                                      const StoredPasswords& passwords, const std::string& path,
                                      OutputPath output) {
    CPublishOptionType element;
    element.AddActiveFormat(settings.activeFormat);
    element.AddActiveOutput(settings.activeOutput);
    element.AddCompressed(settings.compressed);
    element.AddCompressRate(static_cast<float>(settings.compressRate));
    element.AddEncrypt(settings.encrypt);
    element.AddAutorun(settings.autorun);
    element.AddOpenDir(settings.openDir);
    element.AddCustApplet(settings.custApplet);
    // Written whether or not custApplet is set, so the applet colours and images survive while the
    // option is off.
    CAppletOptionType applet = SaveApplet(settings.applet, path);
    element.AddAppletOption(applet);
    CEmailOptionType email = SaveEmail(settings.email, passwords.email);
    element.AddEmail(email);
    CFtpOptionType ftp = SaveFtp(settings.ftp, passwords.ftp);
    element.AddFtp(ftp);
    CLocalOptionType local;
    switch (output) {
        case OutputPath::Write:
            local.AddOutputPath(ToRelativePath(path, settings.local.outputPath));
            break;
        case OutputPath::Omit:
            // An empty element and not a missing one, since the reader would fail on a file
            // without OutputPath.
            local.AddOutputPath(std::string());
            break;
    }
    element.AddLocal(local);
    return element;
}

// The written PublishOption element moved under a root of the file's name, at the file's depth,
// so that it is laid out to the bytes the file holds for it, and parsed as the file is read.
platform::xml::Document PublishOptionsAsWritten(CPublishOptionType& written) {
    // Adding the element here takes it out of the tree it was in, so the caller must be done with
    // that tree.
    CVirtualTourType root;
    root.AddPublishOption(written);
    root.MakeRootOfNewDocument("VirtualTour", "");
    return platform::xml::ParseContent(
        root.GetDocument().Serialize(platform::xml::Layout::Indented));
}

}  // namespace

// Makes the element of one scene on demand. An index outside the array throws from at(); a
// negative one does too, as the cast turns it into a huge value.
CSceneType SaveScene(int index, const CProject::SceneArray& scenes, const std::string& path) {
    const CScene& scene = *scenes.at(static_cast<std::size_t>(index));
    CSceneType element;
    // The number is the scene's place in the array, so three scenes get 0, 1 and 2, and reordering
    // them renumbers them.
    element.AddSID(index);
    element.AddFilePath(ToRelativePath(path, scene.GetImagePath()));
    element.AddSceneName(scene.GetName());
    element.AddImageType(scene.GetKind());
    element.AddInitialFov(scene.GetInitialFov());
    element.AddInitialPan(scene.GetInitialPan());
    element.AddInitialTilt(scene.GetInitialTilt());
    element.AddLoadingMode(scene.GetLoadingMode());
    element.AddMaxFov(scene.GetMaxFov());
    element.AddMaxPan(scene.GetMaxPan());
    element.AddMaxTilt(scene.GetMaxTilt());
    element.AddMinFov(scene.GetMinFov());
    element.AddMinPan(scene.GetMinPan());
    element.AddMinTilt(scene.GetMinTilt());
    // Viewer option and speed are written together for each scene; the reader demands the speed
    // once it finds the option, and falls back to 0 and 20 only when the option is absent.
    element.AddViewerOption(scene.GetViewerOption());
    element.AddSpeed(scene.GetSpeed());
    element.AddSceneDescription(scene.GetDescription());
    element.AddSceneSound(ToRelativePath(path, scene.GetSound()));
    CSceneHotspotType hotspots;
    const CFigureList& list = scene.GetHotspots();
    for (int i = 0; i < list.GetCount(); ++i) {
        const auto* hotspot = dynamic_cast<const CHotspotElement*>(list.GetAt(i));
        if (!hotspot) continue;
        CSceneHotspotElementType record = hotspot->ExportSceneHotspot(path);
        hotspots.AddSceneHotspotElement(record);
    }
    element.AddSceneHotspot(hotspots);
    return element;
}

void SaveProjectFile(const std::string& path, CProjectDocument& document, RecentList recent,
                     OutputPath output, platform::secret::SecretStore& store,
                     platform::xml::Document* publishOptions) {
    CProject& project = document.GetProject();
    // Must stay the first step that can fail: the skin's files are gathered further down, and a
    // password that cannot be protected has to stop the save before that.
    const StoredPasswords passwords = ProtectPasswords(project.GetPublishSettings(), store);

    CVirtualTourType root;
    root.AddSoftware(platform::resources::LoadString(res::kStrTitle));
    root.AddVersion(platform::resources::LoadString(res::kStrVersion));
    CSkinType skin = SaveProjectSkin(path, document, SkinTarget::ProjectFile);
    root.AddSkin(skin);
    // The scenes, most of a large project, are made one at a time as the file is written and
    // let go once written, so that their elements never stand in memory together.
    CSceneSetType scenes;
    // Added empty at this point to hold the place of the scenes between the skin and the tour
    // paths.
    root.AddSceneSet(scenes);
    // The count is fixed here, but the callback reads the project's scenes during the write, so
    // the array must not change until WriteDocument returns.
    const platform::xml::GeneratedChildren sceneElements{
        scenes.GetNode(), "Scene", project.GetScenes().size(), [&](std::size_t index) {
            return SaveScene(static_cast<int>(index), project.GetScenes(), path).GetNode();
        }};
    CTourPathSetType tourPaths = SaveTourPaths(project, path);
    root.AddTourPathSet(tourPaths);
    CLinkMapType linkMap = SaveLinkMap(project.GetLinkMap(), path);
    root.AddLinkMap(linkMap);
    CMapType map = SaveMap(document, path);
    root.AddMap(map);
    CPublishOptionType options =
        SavePublishOptions(project.GetPublishSettings(), passwords, path, output);
    root.AddPublishOption(options);

    // The scene elements are made during this call, so an exception from SaveScene comes out here,
    // and sceneElements has to live until it returns.
    WriteDocument(path, root, "VirtualTour", &sceneElements);
    // Has to follow the write, because it moves the options element out of the root. When the
    // write throws, the caller's document keeps its former content.
    if (publishOptions != nullptr) *publishOptions = PublishOptionsAsWritten(options);
    // Only a file that is there goes into the recent list.
    if (recent == RecentList::Add) AddRecentProject(path);
}

}  // namespace projectio
