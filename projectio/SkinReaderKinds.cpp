#include "projectio/SkinReaderKinds.h"

#include "core/CFontInfo.h"
#include "core/FileHelpers.h"
#include "model/figure/ElementExport.h"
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
#include "model/tourpath/SlideshowNames.h"
#include "platform/fs/FileSystem.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "project/CProjectDocument.h"
#include "resources/ResourceIds.h"

#include <type_traits>
#include <variant>

namespace projectio::skinreader {

namespace {

using platform::resources::LoadString;

// A stored button of this kind is read from a project file as a kind-18 button: the kind the
// editor no longer makes.
constexpr int kRetiredTourKind = 16;

CFontInfo ReadFont(const CFontType& record) {
    CFontInfo font;
    font.SetBold(record.GetBold());
    font.SetItalic(record.GetItalic());
    font.SetSize(record.GetSize());
    font.SetName(record.GetName());
    return font;
}

// Sets every field of a control's table from its record, in the table's order: a picture as
// a file of the skin, an action's image path as a scene of the project.
template <class Control, class Record>
void ReadFields(Control& control, const Record& record,
                const skinfields::FieldTable<Control, Record>& table, CSkinPaths& paths) {
    for (const auto& field : table) {
        std::visit(
            [&](const auto& f) {
                using F = std::decay_t<decltype(f)>;
                if constexpr (std::is_same_v<F, skinfields::ColorField<Control, Record>>) {
                    f.value.set(control, ReadColorType(f.stored.read(record)));
                } else if constexpr (std::is_same_v<F, skinfields::FontField<Control, Record>>) {
                    f.value.set(control, ReadFont(f.stored.read(record)));
                } else if constexpr (std::is_same_v<F, skinfields::PictureField<Control, Record>>) {
                    f.value.set(control, paths.SkinFile(f.stored.read(record)));
                } else if constexpr (std::is_same_v<F, skinfields::ActionField<Control, Record>>) {
                    const CActionType action = f.stored.read(record);
                    f.imagePath.set(control, paths.Link(action.GetActionImagePath()));
                    f.targetKind.set(control, action.GetTargetKind());
                    f.href.set(control, action.GetHref());
                    f.kind.set(control, action.GetKind());
                } else {
                    f.value.set(control, f.stored.read(record));
                }
            },
            field);
    }
}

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

std::unique_ptr<CSkinControl> ReadAgentInfo(const CSkinElementType& element, CSkinPaths& paths) {
    const CAgentInfoControlType record = element.GetAgentInfo();
    auto control = std::make_unique<CAgentInfoControl>();
    Place(*control, record);
    control->SetLayout(record.GetLayout());
    control->SetAgentImage(paths.SkinFile(record.GetAgentImage()));
    control->SetName(record.GetName());
    control->SetPhone(record.GetPhone());
    control->SetFax(record.GetFax());
    control->SetWebsite(record.GetWebsite());
    control->SetEmail(record.GetEmail());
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
    control->SetText(record.GetText());
    control->SetHint(retiredKind ? LoadString(res::kStrButtonKindPlayTour)
                                 : std::string(record.GetHint()));
    control->SetHintColor(ReadColorType(record.GetHintColor()));
    control->SetFont(ReadFont(record.GetTextFont()));
    control->SetColor(ReadColorType(record.GetColor()));
    control->SetImage(paths.SkinFile(record.GetImage()));
    control->SetMOImage(paths.SkinFile(record.GetMOImage()));
    control->SetMDImage(paths.SkinFile(record.GetMDImage()));
    control->SetHelpFile(paths.SkinFile(record.GetHelpFile()));
    control->SetHref(record.GetHref());
    control->SetTarget(record.GetTarget());
    control->SetTourPath(SlideshowNameFromFile(record.GetTourPath()));
    control->SetLinkImage(paths.Link(record.GetLinkImage()));
    control->SetTextAlign(record.GetTextAlign());
    control->SetButtonEffect(record.GetButtonEffect());
    // Older files lack the six members below; a missing one keeps what the constructor,
    // SetKind and InitNew gave: speed 20, text 63876 with the number, hint 63876, and the
    // default image for the three movies.
    if (record.HasSpeed()) control->SetSpeed(record.GetSpeed());
    if (retiredKind) {
        control->SetTextMovie({});
    } else if (record.HasTextMovie()) {
        control->SetTextMovie(record.GetTextMovie());
    }
    if (record.HasHintMovie()) control->SetHintMovie(record.GetHintMovie());
    if (record.HasImageMovie()) control->SetImageMovie(paths.SkinFile(record.GetImageMovie()));
    if (record.HasMOImageMovie())
        control->SetMOImageMovie(paths.SkinFile(record.GetMOImageMovie()));
    if (record.HasMDImageMovie())
        control->SetMDImageMovie(paths.SkinFile(record.GetMDImageMovie()));
    return control;
}

std::unique_ptr<CSkinControl> ReadImage(const CSkinElementType& element, CSkinPaths& paths) {
    const CImageControlType record = element.GetImageSet();
    auto control = std::make_unique<CImageControl>();
    Place(*control, record);
    control->SetSizeMode(record.GetSizeMode());
    control->SetImage(paths.SkinFile(record.GetImage()));
    const CActionType action = record.GetAction();
    control->SetActionImagePath(paths.Link(action.GetActionImagePath()));
    control->SetTargetKind(action.GetTargetKind());
    control->SetHref(action.GetHref());
    control->SetActionKind(action.GetKind());
    return control;
}

std::unique_ptr<CSkinControl> ReadCombobox(const CSkinElementType& element, CSkinPaths& paths) {
    const CComboboxControlType record = element.GetCombobox();
    auto control = std::make_unique<CComboboxControl>();
    Place(*control, record);
    ReadFields(*control, record, CComboboxControl::GetFields(), paths);
    return control;
}

std::unique_ptr<CSkinControl> ReadListbox(const CSkinElementType& element, CSkinPaths& paths) {
    const CListboxControlType record = element.GetListbox();
    auto control = std::make_unique<CListboxControl>();
    Place(*control, record);
    ReadFields(*control, record, CListboxControl::GetFields(), paths);
    return control;
}

std::unique_ptr<CSkinControl> ReadMap(const CSkinElementType& element, CSkinPaths&) {
    const CMapControlType record = element.GetMap();
    auto control = std::make_unique<CMapControl>();
    Place(*control, record);
    control->SetBackColor(ReadColorType(record.GetBackColor()));
    control->SetBorderColor(ReadColorType(record.GetBorderColor()));
    return control;
}

// The scene description and the status bar hold the same two values.
template <class Control, class Record>
std::unique_ptr<CSkinControl> ReadTextArea(const Record& record) {
    auto control = std::make_unique<Control>();
    Place(*control, record);
    control->SetTextFont(ReadFont(record.GetTextFont()));
    control->SetTextColor(ReadColorType(record.GetTextColor()));
    return control;
}

std::unique_ptr<CSkinControl> ReadSceneDescription(const CSkinElementType& element, CSkinPaths&) {
    return ReadTextArea<CSceneDescriptionControl>(element.GetSceneDescription());
}

std::unique_ptr<CSkinControl> ReadStatusbar(const CSkinElementType& element, CSkinPaths&) {
    return ReadTextArea<CStatusbarControl>(element.GetStatusbar());
}

std::unique_ptr<CSkinControl> ReadTextLink(const CSkinElementType& element, CSkinPaths& paths) {
    const CTextLinkControlType record = element.GetTextLinkSet();
    auto control = std::make_unique<CTextLinkControl>();
    Place(*control, record);
    // The stored BackColor is not read: the control keeps its own background.
    ReadFields(*control, record, CTextLinkControl::GetFields(), paths);
    return control;
}

std::unique_ptr<CSkinControl> ReadThumbnail(const CSkinElementType& element, CSkinPaths&) {
    const CThumbnailControlType record = element.GetThumbnail();
    auto control = std::make_unique<CThumbnailControl>();
    Place(*control, record);
    control->SetBackColor(ReadColorType(record.GetBackColor()));
    control->SetSelectColor(ReadColorType(record.GetSelectColor()));
    control->SetMOSelectColor(ReadColorType(record.GetMOSelectColor()));
    control->SetMDSelectColor(ReadColorType(record.GetMDSelectColor()));
    control->SetLineMode(record.GetLineMode());
    control->SetSceneNameVisible(record.GetSceneNameVisible());
    control->SetElementWidth(record.GetElementWidth());
    control->SetElementHeight(record.GetElementHeight());
    control->SetBorderColor(ReadColorType(record.GetBorderColor()));
    control->SetSceneNameColor(ReadColorType(record.GetSceneNameColor()));
    return control;
}

std::unique_ptr<CSkinControl> ReadViewer(const CSkinElementType& element, CSkinPaths& paths) {
    const CViewerControlType record = element.GetViewer();
    auto control = std::make_unique<CViewerControl>();
    Place(*control, record);
    control->SetBackColor(ReadColorType(record.GetBackColor()));
    control->SetMaskImage(paths.SkinFile(record.GetMaskImage()));
    return control;
}

std::unique_ptr<CSkinControl> ReadLabel(const CSkinElementType& element, CSkinPaths& paths) {
    const CLabelControlType record = element.GetLabelSet();
    auto control = std::make_unique<CLabelControl>();
    Place(*control, record);
    ReadFields(*control, record, CLabelControl::GetFields(), paths);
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
    window.SetBackColor(ReadColorType(record.GetBackColor()));
    window.SetTitle(record.GetTitle());
    window.SetWidth(record.GetWidth());
    window.SetHeight(record.GetHeight());
    window.SetBackImage(paths.SkinFile(record.GetBackImage()));
    const CScrollbarType horizontal = record.GetHScrollbar();
    window.SetHScrollbarColor(ReadColorType(horizontal.GetBackColor()));
    window.SetHScrollbarImage(paths.SkinFile(horizontal.GetBarImage()));
    window.SetHScrollbarMOImage(paths.SkinFile(horizontal.GetMOImage()));
    window.SetHScrollbarMDImage(paths.SkinFile(horizontal.GetMDImage()));
    const CScrollbarType vertical = record.GetVScrollbar();
    window.SetVScrollbarColor(ReadColorType(vertical.GetBackColor()));
    window.SetVScrollbarImage(paths.SkinFile(vertical.GetBarImage()));
    window.SetVScrollbarMOImage(paths.SkinFile(vertical.GetMOImage()));
    window.SetVScrollbarMDImage(paths.SkinFile(vertical.GetMDImage()));
    window.SetWaitingColor(ReadColorType(record.GetWaitingImageColor()));
    const CLocationType barPosition = record.GetProgressBarPosition();
    window.SetProgressBarX(barPosition.GetX());
    window.SetProgressBarY(barPosition.GetY());
    const CSizeType barSize = record.GetProgressBarSize();
    window.SetProgressBarWidth(barSize.GetWidth());
    window.SetProgressBarHeight(barSize.GetHeight());
    window.SetWaitingImage(paths.SkinFile(record.GetWaitingImagePath()));
}

const std::vector<SkinKindReader>& SkinKindReaders() {
    static const std::vector<SkinKindReader> readers = {
        {"AgentInfo", &CSkinElementType::GetAgentInfoCount, ReadAgentInfo},
        {"ButtonSet", &CSkinElementType::GetButtonSetCount, ReadButton},
        {"ImageSet", &CSkinElementType::GetImageSetCount, ReadImage},
        {"Combobox", &CSkinElementType::GetComboboxCount, ReadCombobox},
        {"Listbox", &CSkinElementType::GetListboxCount, ReadListbox},
        {"Map", &CSkinElementType::GetMapCount, ReadMap},
        {"SceneDescription", &CSkinElementType::GetSceneDescriptionCount, ReadSceneDescription},
        {"Statusbar", &CSkinElementType::GetStatusbarCount, ReadStatusbar},
        {"TextLinkSet", &CSkinElementType::GetTextLinkSetCount, ReadTextLink},
        {"Thumbnail", &CSkinElementType::GetThumbnailCount, ReadThumbnail},
        {"Viewer", &CSkinElementType::GetViewerCount, ReadViewer},
        {"LabelSet", &CSkinElementType::GetLabelSetCount, ReadLabel},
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
