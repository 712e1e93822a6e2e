/*
 * Copies the project's scenes into a list of entries and tracks the chosen one as an index, with
 * -1 for none. ListScenes fills the list, EntryAtOpening finds the starting index, and the preview
 * and OK look the index up again through InRange. The entries are copies, so a list shows the
 * project as it was when filled.
 */
#include "editor/properties/editors/SceneChoice.h"

#include "project/CProject.h"
#include "project/CScene.h"
#include "resources/ResourceIds.h"

namespace {

constexpr int kFlatSceneKind = 2;

bool InRange(int index, const std::vector<SceneEntry>& entries) {
    return index >= 0 && index < static_cast<int>(entries.size());
}

}  // namespace

// Skipped scenes leave no gap, so an entry's index is in general not the scene's index in the
// project.
std::vector<SceneEntry> ListScenes(const CProject& project, SceneFilter filter) {
    std::vector<SceneEntry> entries;
    for (const auto& scene : project.GetScenes()) {
        const bool flat = scene->GetKind() == kFlatSceneKind;
        if (filter == SceneFilter::Panoramas && flat) continue;
        if (filter == SceneFilter::FlatPictures && !flat) continue;
        entries.push_back({scene->GetName(), scene->GetImagePath()});
    }
    return entries;
}

// When several entries share the path, the first one wins.
int EntryAtOpening(const std::vector<SceneEntry>& entries, const std::string& path) {
    if (path.empty()) return entries.empty() ? -1 : 0;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].imagePath == path) return static_cast<int>(i);
    return -1;
}

CActionEditorCore::CActionEditorCore(const CProject& project, const ActionFields& action)
    : m_project(project),
      m_action(action) {
    // A frame outside 0 to 3 leaves m_checkedTarget at -1, and m_action still holds the original
    // value for Ok.
    if (action.targetKind >= 0 && action.targetKind <= 3) m_checkedTarget = action.targetKind;
    if (action.actionKind == 0 || action.actionKind == 1) {
        m_checkedKind = action.actionKind;
        FillList(action.actionKind);
        // This has to follow FillList, which resets the selection to -1. Unlike a click on the
        // button, opening selects the action's own scene, or nothing if the list lacks its path.
        m_selected = EntryAtOpening(m_entries, action.imagePath);
    } else if (action.actionKind == 2) {
        m_checkedKind = 2;
    }
}

void CActionEditorCore::FillList(int kind) {
    m_entries =
        ListScenes(m_project, kind == 1 ? SceneFilter::FlatPictures : SceneFilter::Panoramas);
    m_caption = kind == 1 ? res::kStrActionFlatSceneCaption : res::kStrActionPanoramaCaption;
    m_selected = -1;
}

void CActionEditorCore::ChooseKind(int kind) {
    // Entries, selection and caption survive the switch to the web page, but going back to a scene
    // kind refills the list and selects its first entry.
    if (kind == 2) {
        m_checkedKind = 2;
        return;
    }
    if (kind != 0 && kind != 1) return;
    m_checkedKind = kind;
    FillList(kind);
    m_selected = m_entries.empty() ? -1 : 0;
}

// An index outside the list, such as the combo box's -1, clears the selection.
void CActionEditorCore::Select(int entry) { m_selected = InRange(entry, m_entries) ? entry : -1; }

std::string CActionEditorCore::GetPreviewPath() const {
    if (!m_preview || IsWebPanelShown() || !InRange(m_selected, m_entries)) return {};
    return m_entries[static_cast<std::size_t>(m_selected)].imagePath;
}

ActionFields CActionEditorCore::Ok(const std::string& typedHref, int checkedTarget) const {
    // Starting from the incoming action carries over the fields that the chosen kind does not
    // edit.
    ActionFields result = m_action;
    if (m_checkedKind == 0 || m_checkedKind == 1) {
        result.actionKind = m_checkedKind;
        result.imagePath = InRange(m_selected, m_entries)
                               ? m_entries[static_cast<std::size_t>(m_selected)].imagePath
                               : std::string();
        return result;
    }
    result.actionKind = 2;
    result.href = typedHref;
    if (checkedTarget >= 0 && checkedTarget <= 3) result.targetKind = checkedTarget;
    return result;
}

// The initialisers run in the order the members are declared, so m_entries must stay declared
// ahead of m_selected, which searches it.
CScenePickerCore::CScenePickerCore(const CProject& project, const std::string& scenePath,
                                   SceneListKind list)
    : m_scenePath(scenePath),
      m_entries(ListScenes(project, list == SceneListKind::PanoramasOnly ? SceneFilter::Panoramas
                                                                         : SceneFilter::All)),
      m_selected(EntryAtOpening(m_entries, scenePath)) {}

void CScenePickerCore::Select(int entry) { m_selected = InRange(entry, m_entries) ? entry : -1; }

std::string CScenePickerCore::GetPreviewPath() const {
    if (!m_preview || !InRange(m_selected, m_entries)) return {};
    return m_entries[static_cast<std::size_t>(m_selected)].imagePath;
}

std::string CScenePickerCore::Ok() const {
    // A path the list does not hold, such as a flat picture's in a panoramas-only list, thus
    // survives OK until the user picks an entry.
    if (!InRange(m_selected, m_entries)) return m_scenePath;
    return m_entries[static_cast<std::size_t>(m_selected)].imagePath;
}
