/*
 * Carries out the scene list's commands on the project's scene array, the list rows and the other
 * pages. Row n of the list stands for scene n of the project, so a command changes the array first
 * and then patches the rows (add, move) or rebuilds them (delete, change of kind). The selection
 * is read from the port when a command runs, and its indexes are checked against the array before
 * use. Other pages know a scene by its image path, and the registry carries the news to them.
 */
#include "editor/pages/scenes/CScenePageRules.h"

#include "core/CProgramSettings.h"
#include "core/FileHelpers.h"
#include "core/MessageBoxes.h"
#include "core/UserPaths.h"
#include "editor/common/CPageRegistry.h"
#include "editor/common/SceneViewLimits.h"
#include "model/COlePicture.h"
#include "platform/resources/ResourceLibrary.h"
#include "project/CProject.h"
#include "project/CScene.h"
#include "resources/ResourceIds.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace {

namespace ui = platform::ui;

// Re-enables the main window on every way out of the adding loop, an exception included.
class MainWindowDisabled {
public:
    explicit MainWindowDisabled(CSceneRowsPort& rows) : m_rows(&rows) {
        m_rows->EnableMainWindow(false);
    }
    ~MainWindowDisabled() { m_rows->EnableMainWindow(true); }
    MainWindowDisabled(const MainWindowDisabled&) = delete;
    MainWindowDisabled& operator=(const MainWindowDisabled&) = delete;

private:
    CSceneRowsPort* m_rows;
};

// Keeps the list from redrawing for the scope.
class RedrawOff {
public:
    explicit RedrawOff(CSceneRowsPort& rows) : m_rows(&rows) { m_rows->SetRedraw(false); }
    ~RedrawOff() { m_rows->SetRedraw(true); }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    CSceneRowsPort* m_rows;
};

// The second button is No, so a plain Enter on the question deletes nothing.
constexpr unsigned kDeleteQuestion = ui::kMbYesNo | ui::kMbIconQuestion | ui::kMbDefButton2;

}  // namespace

// Only the addresses are stored here; none of the objects is called yet.
CScenePageRules::CScenePageRules(CProject& project, CProgramSettings& settings,
                                 CPageRegistry& pages, ui::ModalServices& modal,
                                 CSceneRowsPort& rows, ui::WindowHandle owner)
    : m_project(&project),
      m_settings(&settings),
      m_pages(&pages),
      m_modal(&modal),
      m_rows(&rows),
      m_owner(owner) {}

// Kind 2 has no case of its own and takes the flat text through the default, like a number outside
// the known kinds.
std::string CScenePageRules::KindText(int kind) {
    switch (kind) {
        case 0:
            return platform::resources::LoadString(res::kStrSphereKind);
        case 1:
            return platform::resources::LoadString(res::kStrCylinderKind);
        case 3:
            return platform::resources::LoadString(res::kStrCylinder2Kind);
        case 4:
            return platform::resources::LoadString(res::kStrSphere2Kind);
        default:
            return platform::resources::LoadString(res::kStrFlatKind);
    }
}

std::string CScenePageRules::FormatFileSize(float kilobytes) {
    char text[32];
    if (kilobytes > 0 && kilobytes < 1) {
        std::snprintf(text, sizeof text, "%.2g", static_cast<double>(kilobytes));
    } else {
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(kilobytes));
    }
    return text;
}

CSceneRowsPort::RowTexts CScenePageRules::RowTextsOf(const CScene& scene) const {
    return {GetFileName(scene.GetImagePath()), KindText(scene.GetKind()), scene.GetName(),
            ShownPath(scene.GetImagePath())};
}

// Reads the scene from the project by index, so the array must already hold its new order when
// this is called. The columns are widened before the row goes in.
void CScenePageRules::InsertSceneRow(int sceneIndex, int position) {
    const CSceneRowsPort::RowTexts texts =
        RowTextsOf(*m_project->GetScenes()[static_cast<std::size_t>(sceneIndex)]);
    for (int column = 0; column < 4; ++column) {
        // A reference into the static widths: they only grow, and they are shared by every
        // instance. With a widest text of 120 the column becomes 150 wide; the starting 100 gives
        // 125.
        int& widest = s_widest[static_cast<std::size_t>(column)];
        widest = std::max(widest, m_rows->TextWidth(texts[static_cast<std::size_t>(column)]));
        m_rows->SetColumnWidth(column, static_cast<int>(widest * 1.25));
    }
    m_rows->InsertRow(position, texts);
}

// Gathers only what the kind's defaults depend on: two limits for the cylinder kinds 1 and 3, the
// picture size and viewer width for a flat one. Kinds 0 and 4 go with the input's initial values.
// The kind itself reaches the scene through this call alone.
void CScenePageRules::SetDefaults(CScene& scene, int kind) {
    const std::string& path = scene.GetImagePath();
    scenes::ViewDefaultsInput input;
    if (kind == 1 || kind == 3) {
        input.cylinderTiltLimit = m_pages->GetCylinderTiltLimit(path);
        input.cylinderMaxFov = m_pages->GetCylinderMaxFov(path);
    }
    if (kind == CScene::kFlatKind) {
        input.imageWidth = m_project->GetSceneImageWidth(path);
        input.imageHeight = m_project->GetSceneImageHeight(path);
        int areaHeight = 0;
        // The call fills both sizes, but only the width is an input; the height is dropped.
        m_pages->GetViewerAreaSize(input.viewerAreaWidth, areaHeight);
    }
    scenes::SetDefaultViewLimits(scene, kind, input);
}

bool CScenePageRules::AddImage(int kind, const std::string& path) {
    // Done before any check, so a picture that is then refused still updates the folder setting
    // that AddImages opens its dialog with.
    m_settings->SetImageFolder(path);
    // The image path identifies a scene for the lookups here, so a second scene with the same path
    // must not get in. A repeated picture is skipped without a box.
    if (m_project->HasScene(path)) {
        return false;
    }
    // Decoded once: the same picture gives the scene its sizes.
    COlePicture picture;
    if (!picture.LoadFromFile(path)) {
        MessageBoxById(res::kStrBadPictureCaption, res::kStrBadPictureText, ui::kMbIconError,
                       m_owner);
        return false;
    }
    // The limits themselves are allowed: 8000 x 4000 is taken, 8001 x 100 is refused.
    if (picture.GetWidth() > kMaxImageWidth || picture.GetHeight() > kMaxImageHeight) {
        MessageBoxById(res::kStrPictureTooLargeCaption, res::kStrPictureTooLargeText,
                       ui::kMbIconError, m_owner);
        return false;
    }
    auto scene = std::make_unique<CScene>();
    scene->SetImagePath(path);
    scene->SetName(GetFileBaseName(path));
    scene->SetLoadingMode(0);
    scene->UpdateImageInfo(picture);
    // The push moves the owning pointer and leaves it null, while the scene stays where it is on
    // the heap; this reference remains usable afterwards.
    CScene& added = *scene;
    m_project->GetScenes().push_back(std::move(scene));
    // Must follow the push and UpdateImageInfo: for a flat scene SetDefaults asks the project for
    // the picture's size by path.
    SetDefaults(added, kind);
    m_pages->AddLinkMapNode(path);
    InsertSceneRow(static_cast<int>(m_project->GetScenes().size()) - 1, m_rows->GetRowCount());
    return true;
}

bool CScenePageRules::AddImages(int kind) {
    ui::FileDialogRequest request;
    request.mode = ui::FileDialogRequest::Mode::Open;
    request.owner = m_owner;
    request.title = platform::resources::LoadString(res::kStrAddImagesTitle);
    request.initialFolder = m_settings->GetImageFolder();
    request.filters = {
        {platform::resources::LoadString(res::kStrPictureFilesFilter) + "(.jpg,.bmp,.gif)",
         "*.jpg;*.bmp;*.gif"}};
    request.allowMultiple = true;
    request.previewPath = [](const std::string& selected) { return selected; };
    const std::optional<std::vector<std::string>> chosen = m_modal->ShowFileDialog(request);
    if (!chosen) {
        return false;
    }
    MarkSceneListsChanged(*m_pages);
    {
        // The inner scope ends before the slide show is updated, so the main window takes input
        // again by then.
        const MainWindowDisabled disabled(*m_rows);
        for (const std::string& path : *chosen) {
            // The result is ignored on purpose of the loop: one refused picture does not stop the
            // ones after it.
            AddImage(kind, path);
        }
        m_rows->DeselectAll();
        if (const int count = m_rows->GetRowCount(); count > 0) {
            m_rows->SelectRow(count - 1);
        }
    }
    m_pages->FollowScenesInSlideshow();
    return true;
}

// Needs at least one row, in ascending order. Each erase moves the later scenes down by one, which
// shift makes up for. With rows 1 and 3 of five, scene 1 goes first, then index 3 - 1 = 2, the
// former scene 3. The result is 3 - 2 + 2 = 3, one more than the position of the row that followed
// the last deleted one.
int CScenePageRules::DeleteScenes(const std::vector<int>& rows) {
    CProject::SceneArray& scenes = m_project->GetScenes();
    int shift = 0;
    for (int row : rows) {
        const int index = row + shift;
        if (index < 0 || index >= static_cast<int>(scenes.size())) {
            continue;
        }
        const auto at = scenes.begin() + index;
        const std::string path = (*at)->GetImagePath();
        // Nobody may hold the scene once it is gone.
        m_pages->ForgetScene(**at);
        m_pages->RemoveFramesOfScene(path);
        scenes.erase(at);
        --shift;
    }
    RefillList();
    return rows.back() + shift + 2;
}

// The question comes before the first change, so answering No leaves the project and the list as
// they were.
void CScenePageRules::DeleteSelected() {
    const std::vector<int> rows = m_rows->GetSelectedRows();
    const CProject::SceneArray& scenes = m_project->GetScenes();
    for (int row : rows) {
        if (row >= static_cast<int>(scenes.size()) ||
            !m_pages->IsSceneUsedInPaths(scenes[static_cast<std::size_t>(row)]->GetImagePath())) {
            continue;
        }
        if (MessageBoxById(res::kStrDeleteUsedScenesCaption, res::kStrDeleteUsedScenesText,
                           kDeleteQuestion, m_owner) != ui::kIdYes) {
            return;
        }
        // One Yes covers the whole selection; further used scenes are not asked about.
        break;
    }
    {
        const RedrawOff quiet(*m_rows);
        // DeleteScenes reads the last element of rows, so an empty selection must not reach it.
        if (!rows.empty()) {
            // The row after the last deleted one; past the end nothing is selected.
            const int next = DeleteScenes(rows) - 1;
            if (next >= 0 && next < m_rows->GetRowCount()) {
                m_rows->SelectRow(next);
            }
        }
    }
    MarkSceneListsChanged(*m_pages);
    m_pages->SetShownScenePath(std::string());
    m_pages->FollowScenesInSlideshow();
}

// Goes through the rows from the top, so that a selected block moves as one. With A B C D and rows
// 2 and 3, the swaps give A C B D and then A C D B. From the bottom up, D would jump over C
// instead.
void CScenePageRules::MoveUp() {
    const std::vector<int> rows = m_rows->GetSelectedRows();
    if (rows.empty() || rows.front() <= 0) {
        return;
    }
    const RedrawOff quiet(*m_rows);
    CProject::SceneArray& scenes = m_project->GetScenes();
    for (int row : rows) {
        if (row >= static_cast<int>(scenes.size())) {
            continue;
        }
        std::swap(scenes[static_cast<std::size_t>(row - 1)], scenes[static_cast<std::size_t>(row)]);
        // Deleting the row also drops its selection, hence the SelectRow after the new row is in.
        // The neighbour's row needs no work, as it slides into the freed place.
        m_rows->DeleteRow(row);
        InsertSceneRow(row - 1, row - 1);
        m_rows->SelectRow(row - 1);
    }
    m_pages->FollowScenesInSlideshow();
}

void CScenePageRules::MoveDown() {
    const std::vector<int> rows = m_rows->GetSelectedRows();
    CProject::SceneArray& scenes = m_project->GetScenes();
    const int last = static_cast<int>(scenes.size()) - 1;
    if (rows.empty() || rows.back() >= last || rows.back() >= m_rows->GetRowCount() - 1) {
        return;
    }
    const RedrawOff quiet(*m_rows);
    // From the bottom up, the mirror of MoveUp: each row's lower neighbour has moved out of the
    // way before the row itself is swapped.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        const int row = *r;
        std::swap(scenes[static_cast<std::size_t>(row)], scenes[static_cast<std::size_t>(row + 1)]);
        m_rows->DeleteRow(row);
        InsertSceneRow(row + 1, row + 1);
        m_rows->SelectRow(row + 1);
    }
    m_pages->FollowScenesInSlideshow();
}

void CScenePageRules::ChangeKind(int kind) {
    MarkSceneListsChanged(*m_pages);
    const std::vector<int> rows = m_rows->GetSelectedRows();
    const CProject::SceneArray& scenes = m_project->GetScenes();
    if (!rows.empty() && rows.front() < static_cast<int>(scenes.size())) {
        CScene& scene = *scenes[static_cast<std::size_t>(rows.front())];
        SetDefaults(scene, kind);
        m_pages->OnSceneKindChanged(scene);
        m_pages->FollowScenesInSlideshow();
    }
    // The kind is a column of the list, so the row texts have to be made again; the selected
    // positions survive the rebuild.
    RefillList();
}

void CScenePageRules::RefillList() {
    const RedrawOff quiet(*m_rows);
    // Has to be read before the rows are deleted, because the selection goes with them. Positions
    // are kept, not scenes, and those past the new end are dropped.
    const std::vector<int> selected = m_rows->GetSelectedRows();
    m_rows->DeleteAllRows();
    const int count = static_cast<int>(m_project->GetScenes().size());
    for (int i = 0; i < count; ++i) {
        InsertSceneRow(i, i);
    }
    for (int row : selected) {
        if (row < count) {
            m_rows->SelectRow(row);
        }
    }
}

void CScenePageRules::SelectSceneByPath(const std::string& imagePath) {
    m_rows->DeselectAll();
    // The scene's index serves directly as its row, which holds as long as the rows are in project
    // order.
    const int index = m_project->FindSceneByPath(imagePath);
    if (index >= 0 && index < m_rows->GetRowCount()) {
        m_rows->SelectRow(index);
    }
}

std::string CScenePageRules::GetSelectedScenePath() const {
    const std::vector<int> rows = m_rows->GetSelectedRows();
    const CProject::SceneArray& scenes = m_project->GetScenes();
    // The last selected row counts here, while SelectedDetails uses the first: with rows 1 and 3
    // selected, the details are those of scene 1 and the path is that of scene 3.
    if (rows.empty() || rows.back() >= static_cast<int>(scenes.size())) {
        return {};
    }
    return scenes[static_cast<std::size_t>(rows.back())]->GetImagePath();
}

CScenePageRules::Enabling CScenePageRules::GetEnabling() const {
    const std::size_t count = m_project->GetScenes().size();
    // In the order kinds, remove, move; a single scene gives true, true, false.
    return {count >= 1, count >= 1, count >= 2};
}

std::optional<CScenePageRules::Details> CScenePageRules::SelectedDetails() {
    const std::vector<int> rows = m_rows->GetSelectedRows();
    const CProject::SceneArray& scenes = m_project->GetScenes();
    if (rows.empty() || rows.front() >= static_cast<int>(scenes.size())) {
        return std::nullopt;
    }
    CScene& scene = *scenes[static_cast<std::size_t>(rows.front())];
    scene.UpdateFileSize();
    // The file size is taken afresh on every call, but the picture is decoded only while its pixel
    // size is unknown, since decoding costs far more.
    if (!scene.IsImageInfoKnown()) {
        COlePicture picture;
        picture.LoadFromFile(scene.GetImagePath());
        scene.UpdateImageInfo(picture);
    }
    Details details;
    details.imagePath = scene.GetImagePath();
    details.fileSize = FormatFileSize(scene.GetFileSize());
    details.dimensions =
        std::to_string(scene.GetImageWidth()) + "*" + std::to_string(scene.GetImageHeight());
    details.kind = scene.GetKind();
    return details;
}
