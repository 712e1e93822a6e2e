#include "projectio/SkinReaderKinds.h"

#include "core/FileHelpers.h"
#include "model/property/FieldTable.h"
#include "model/skin/CAgentInfoControl.h"
#include "model/skin/CButtonControl.h"
#include "model/skin/CComboboxControl.h"
#include "model/skin/CImageControl.h"
#include "model/skin/CLabelControl.h"
#include "model/skin/CListboxControl.h"
#include "model/skin/CMapControl.h"
#include "model/skin/CSceneDescriptionControl.h"
#include "model/skin/CStatusbarControl.h"
#include "model/skin/CTextLinkControl.h"
#include "model/skin/CThumbnailControl.h"
#include "model/skin/CViewerControl.h"
#include "model/skin/CWindowControl.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "project/CProjectDocument.h"
#include "resources/ResourceIds.h"

namespace projectio::skinreader {

namespace {

using platform::resources::LoadString;

// A stored button of this kind is read from a project file as a kind-18 button: the kind the
// editor no longer makes.
constexpr int kRetiredTourKind = 16;

// The creation protocol's first steps for every kind: InitNew (after the kind, for a
// button), then Position and Size through SetRect, which raises a size below the minimum.
template <class Control, class Record>
void Place(Control& control, const Record& record) {
    control.InitNew();
    const CLocationType position = record.GetPosition();
    const CSizeType size = record.GetSize();
    control.SetRect(position.GetX(), position.GetY(), size.GetWidth(), size.GetHeight());
}

// Inside the folder means below it: the folder itself, or a path that leaves it, is outside.
// The path is normalised already; links are resolved here, so a link inside the folder to a
// file elsewhere is outside too.
bool IsInsideFolderOf(const std::string& file, const std::string& path) {
    if (!MakeRelativePath(file, path).starts_with(".\\")) return false;
    const std::string folder = GetFolderPath(file);
    return platform::fs::IsSameOrInside(folder, path) &&
           platform::fs::ResolveLinks(path) != platform::fs::ResolveLinks(folder);
}

// A control of a kind on the field table: made, placed and given every field of its record.
template <class Control, auto Get>
std::unique_ptr<CSkinControl> ReadTabled(const CSkinElementType& element, CSkinPaths& paths) {
    const auto record = (element.*Get)();
    auto control = std::make_unique<Control>();
    Place(*control, record);
    fields::ReadRecord(*control, record, Control::GetFields(), paths);
    return control;
}

std::unique_ptr<CSkinControl> ReadButton(const CSkinElementType& element, CSkinPaths& paths) {
    const CButtonControlType record = element.GetButtonSet();
    const int storedKind = record.GetButtonAction();
    const bool retiredKind =
        paths.Source() == SkinSource::ProjectFile && storedKind == kRetiredTourKind;
    auto control = std::make_unique<CButtonControl>();
    // A kind outside 1..21 is kept as it stands; the button counts it nowhere.
    control->SetKind(retiredKind ? CButtonControl::kTwoStateKind : storedKind);
    Place(*control, record);
    fields::ReadRecord(*control, record, CButtonControl::GetFields(), paths);
    // A retired tour button becomes a two-state one with the play text as its hint and no
    // selected caption.
    if (retiredKind) {
        control->SetHint(LoadString(res::kStrButtonKindPlayTour));
        control->SetTextMovie({});
    }
    return control;
}

}  // namespace

CSkinPaths::CSkinPaths(SkinSource source, std::string basePath, std::string resourceFolder,
                       CLoadFindings* findings)
    : m_source(source),
      m_basePath(std::move(basePath)),
      m_resourceFolder(std::move(resourceFolder)),
      m_findings(findings) {}

CSkinPaths CSkinPaths::ForProjectFile(std::string projectPath) {
    return CSkinPaths(SkinSource::ProjectFile, std::move(projectPath), {}, nullptr);
}

CSkinPaths CSkinPaths::ForSkinFile(std::string skinPath, std::string resourceFolder,
                                   CLoadFindings& findings) {
    return CSkinPaths(SkinSource::SkinFile, std::move(skinPath), std::move(resourceFolder),
                      &findings);
}

std::string CSkinPaths::SkinFile(const std::string& value) {
    std::string path = MakeAbsolutePath(m_basePath, value);
    if (m_source == SkinSource::ProjectFile) return path;
    if (path.empty() || path == LoadString(res::kStrDefaultImage)) return path;
    // Absolute values too: "\skin\..\x" and ".\../x" must not pass the test below as
    // written, and the copy is made from (and named after) the normalised path.
    path = platform::fs::Normalize(path);
    // A skin file names only its own files: whatever else it points at (another folder, the
    // user's documents) is neither read nor copied into the project.
    if (!IsInsideFolderOf(m_basePath, path)) {
        m_findings->AddNotice(res::kStrSkinFilesOutside, m_basePath);
        return LoadString(res::kStrDefaultImage);
    }
    if (!platform::fs::FileExists(path)) {
        m_findings->AddNotice(res::kStrSkinFilesMissing, m_basePath);
        return path;
    }
    return CopyFileJournaled(path, m_resourceFolder);
}

std::string CSkinPaths::Link(const std::string& value) const {
    return MakeAbsolutePath(m_basePath, value);
}

void ReadWindow(const CWindowControlType& record, CWindowControl& window, CSkinPaths& paths) {
    fields::ReadRecord(window, record, CWindowControl::GetFields(), paths);
}

const std::vector<SkinKindReader>& SkinKindReaders() {
    using E = CSkinElementType;
    static const std::vector<SkinKindReader> readers = {
        {"AgentInfo", &E::GetAgentInfoCount, ReadTabled<CAgentInfoControl, &E::GetAgentInfo>},
        {"ButtonSet", &E::GetButtonSetCount, ReadButton},
        {"ImageSet", &E::GetImageSetCount, ReadTabled<CImageControl, &E::GetImageSet>},
        {"Combobox", &E::GetComboboxCount, ReadTabled<CComboboxControl, &E::GetCombobox>},
        {"Listbox", &E::GetListboxCount, ReadTabled<CListboxControl, &E::GetListbox>},
        {"Map", &E::GetMapCount, ReadTabled<CMapControl, &E::GetMap>},
        {"SceneDescription", &E::GetSceneDescriptionCount,
         ReadTabled<CSceneDescriptionControl, &E::GetSceneDescription>},
        {"Statusbar", &E::GetStatusbarCount, ReadTabled<CStatusbarControl, &E::GetStatusbar>},
        // The stored BackColor of a text link is not read: the control keeps its own background.
        {"TextLinkSet", &E::GetTextLinkSetCount, ReadTabled<CTextLinkControl, &E::GetTextLinkSet>},
        {"Thumbnail", &E::GetThumbnailCount, ReadTabled<CThumbnailControl, &E::GetThumbnail>},
        {"Viewer", &E::GetViewerCount, ReadTabled<CViewerControl, &E::GetViewer>},
        {"LabelSet", &E::GetLabelSetCount, ReadTabled<CLabelControl, &E::GetLabelSet>},
    };
    return readers;
}

std::unique_ptr<CSkinControl> ReadControl(const CSkinElementType& element, CSkinPaths& paths) {
    // The writer puts one control into each element; of an element holding more, the first
    // kind in reader order is taken, so every element adds at most one control.
    for (const SkinKindReader& reader : SkinKindReaders()) {
        if ((element.*reader.count)() == 1) return reader.read(element, paths);
    }
    return nullptr;
}

}  // namespace projectio::skinreader
