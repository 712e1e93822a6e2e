/*
 * Shows one scene's settings, previews changes to its view and writes the controls back to the
 * project. LoadScene fills the controls from the scene and picks one of two sets: the slider panel
 * for a flat scene, nine sliders for the minimum, initial and maximum of pan, tilt and field of
 * view otherwise. Moving one of the nine changes only the sliders and the viewer; the scene itself
 * changes in StoreScene. The page remembers the scene by path in m_shownPath and looks it up again
 * for each use, so it holds no pointer to a scene that may be deleted.
 */
#include "editor/pages/settings/CSceneSettingsPage.h"

#include "core/CProgramSettings.h"
#include "core/CViewerBase.h"
#include "core/MessageBoxes.h"
#include "core/UserPaths.h"
#include "core/ViewerRecords.h"
#include "editor/common/CBannerStatic.h"
#include "editor/common/CPageRegistry.h"
#include "editor/common/SceneViewLimits.h"
#include "editor/pages/settings/CSliderPanelDlg.h"
#include "model/CElementVisitor.h"
#include "model/CFigureList.h"
#include "platform/fs/FileSystem.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/wx/WxGeometry.h"
#include "platform/wx/WxResources.h"
#include "project/CProject.h"
#include "project/CScene.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <new>
#include <optional>

namespace {

// True for the viewer control alone among the skin controls (the scene hotspots, which no skin
// holds, keep the base's answer).
class CViewerControlVisitor final : public CElementVisitorTrue {
public:
    // Each kind of skin control has to be refused by name, because the base answers true for
    // whatever is not overridden. A further kind without an override here would be taken for the
    // viewer by GetViewerSize.
    bool VisitThumbnailControl(CThumbnailControl*) override { return false; }
    bool VisitTextLinkControl(CTextLinkControl*) override { return false; }
    bool VisitStatusbarControl(CStatusbarControl*) override { return false; }
    bool VisitSceneDescriptionControl(CSceneDescriptionControl*) override { return false; }
    bool VisitMapControl(CMapControl*) override { return false; }
    bool VisitListboxControl(CListboxControl*) override { return false; }
    bool VisitLabelControl(CLabelControl*) override { return false; }
    bool VisitImageControl(CImageControl*) override { return false; }
    bool VisitComboboxControl(CComboboxControl*) override { return false; }
    bool VisitWindowControl(CWindowControl*) override { return false; }
    bool VisitButtonControl(CButtonControl*) override { return false; }
    bool VisitAgentInfoControl(CAgentInfoControl*) override { return false; }
};

// The control ids of one slider row: its caption, the label with the current number, the slider
// and the labels at its two ends.
struct RowIds {
    int caption;
    int value;
    int slider;
    int leftEnd;
    int rightEnd;
};
// The position of a group in kGroups and of a row in its group is also the index into m_sliders
// and m_groups, and the group's position the index into m_bounds. Reordering the table means
// changing the code that counts on 0 for pan, 1 for tilt and 2 for field of view.
struct GroupIds {
    int caption;
    RowIds rows[3];  // minimum, initial, maximum
};
// Pan, tilt and field of view.
constexpr GroupIds kGroups[3] = {
    {res::kSceneSettingsPanCaption,
     {{res::kSceneSettingsMinPanCaption, res::kSceneSettingsMinPanValue,
       res::kSceneSettingsMinPanSlider, res::kSceneSettingsMinPanLeftEnd,
       res::kSceneSettingsMinPanRightEnd},
      {res::kSceneSettingsInitialPanCaption, res::kSceneSettingsInitialPanValue,
       res::kSceneSettingsInitialPanSlider, res::kSceneSettingsInitialPanLeftEnd,
       res::kSceneSettingsInitialPanRightEnd},
      {res::kSceneSettingsMaxPanCaption, res::kSceneSettingsMaxPanValue,
       res::kSceneSettingsMaxPanSlider, res::kSceneSettingsMaxPanLeftEnd,
       res::kSceneSettingsMaxPanRightEnd}}},
    {res::kSceneSettingsTiltCaption,
     {{res::kSceneSettingsMinTiltCaption, res::kSceneSettingsMinTiltValue,
       res::kSceneSettingsMinTiltSlider, res::kSceneSettingsMinTiltLeftEnd,
       res::kSceneSettingsMinTiltRightEnd},
      {res::kSceneSettingsInitialTiltCaption, res::kSceneSettingsInitialTiltValue,
       res::kSceneSettingsInitialTiltSlider, res::kSceneSettingsInitialTiltLeftEnd,
       res::kSceneSettingsInitialTiltRightEnd},
      {res::kSceneSettingsMaxTiltCaption, res::kSceneSettingsMaxTiltValue,
       res::kSceneSettingsMaxTiltSlider, res::kSceneSettingsMaxTiltLeftEnd,
       res::kSceneSettingsMaxTiltRightEnd}}},
    {res::kSceneSettingsFovCaption,
     {{res::kSceneSettingsMinFovCaption, res::kSceneSettingsMinFovValue,
       res::kSceneSettingsMinFovSlider, res::kSceneSettingsMinFovLeftEnd,
       res::kSceneSettingsMinFovRightEnd},
      {res::kSceneSettingsInitialFovCaption, res::kSceneSettingsInitialFovValue,
       res::kSceneSettingsInitialFovSlider, res::kSceneSettingsInitialFovLeftEnd,
       res::kSceneSettingsInitialFovRightEnd},
      {res::kSceneSettingsMaxFovCaption, res::kSceneSettingsMaxFovValue,
       res::kSceneSettingsMaxFovSlider, res::kSceneSettingsMaxFovLeftEnd,
       res::kSceneSettingsMaxFovRightEnd}}},
};

constexpr int kViewTick = 20;
constexpr int kViewPage = 5;
// Over the speed slider's range of -100 to 100 this gives 21 ticks.
constexpr int kSpeedTick = 10;

// The tip is the id of a string resource, loaded when the page is created.
struct FileButton {
    int id;
    unsigned tip;
};
constexpr FileButton kFileButtons[] = {
    {res::kSceneSettingsChooseSound, res::kStrChooseSoundTip},
    {res::kSceneSettingsChooseText, res::kStrChooseTextTip},
};

void SetNumber(wxWindow& page, int id, int value) {
    bvwx::Control<wxStaticText>(page, id).SetLabel(wxString::Format("%d", value));
}

std::string TextOf(wxWindow& page, int id) {
    return bvwx::Utf8(bvwx::Control<wxTextCtrl>(page, id).GetValue());
}

// ChangeValue, unlike SetValue, sends no text event, so filling a box does not look like typing.
void SetText(wxWindow& page, int id, const std::string& text) {
    bvwx::Control<wxTextCtrl>(page, id).ChangeValue(wxString::FromUTF8(text));
}

// A range of one value cannot be given to the toolkit's slider: it gets one more value, and the
// page counts and puts back the one position (Position, OnHScroll).
void PlaceSlider(wxSlider& slider, const scenes::SliderState& state) {
    // A state of 30 to 30 becomes a slider range of 30 to 31; if the user drags to 31, Position
    // turns it back into 30. The range is set before the value, since a slider cannot hold a
    // position outside its current range.
    slider.SetRange(state.min, state.max > state.min ? state.max : state.min + 1);
    slider.SetValue(state.position);
}

}  // namespace

CSceneSettingsPage::CSceneSettingsPage(const CPageContext& context)
    : CEditorPage(context, res::kSceneSettingsPageTemplate, res::kSceneSettingsPageBanner),
      m_listPanel(context.Project(), *this, CSortedListPanel::OwnerMode::SceneSettings) {}

// This body runs before the window base class destroys the child windows, so the viewer lets go of
// its window while the page still exists.
CSceneSettingsPage::~CSceneSettingsPage() {
    // The viewer outlives the page; its window goes with the page.
    Context().SceneViewer().Destroy();
}

// Prepares the controls, creates the viewer, the list panel and the slider panel over their
// placeholders, and connects the events. Until this has run there is no slider panel and m_sliders
// is empty, which LoadScene, StoreScene and OnHScroll test for.
void CSceneSettingsPage::OnPageCreated() {
    for (const FileButton& face : kFileButtons) {
        auto& button = bvwx::Control<wxBitmapButton>(*this, face.id);
        bvwx::SetButtonFaces(button, res::kOpenFileUpBitmap, res::kOpenFileDownBitmap,
                             res::kOpenFileFocusBitmap, res::kOpenFileDisabledBitmap);
        button.SetToolTip(bvwx::String(face.tip));
    }
    auto& speed = bvwx::Control<wxSlider>(*this, res::kSceneSettingsSpeed);
    speed.SetRange(-100, 100);
    speed.SetTickFreq(kSpeedTick);

    wxWindow& area = bvwx::Control(*this, res::kSceneSettingsViewerArea);
    // The area only marks the place; the viewer's window covers it.
    area.Hide();
    Context().SceneViewer().Create(this, platform::gfx::FromWxRect(area.GetRect()));
    m_listPanel.CreateOver(*this, res::kSceneSettingsListPlaceholder);
    wxWindow& sliders = bvwx::Control(*this, res::kSceneSettingsSliderPlaceholder);
    sliders.Hide();
    // The panel gets functions instead of values, so it sees the scene path and viewer option of
    // the moment it asks, not those of its creation.
    m_sliderPanel = new CSliderPanelDlg(
        this, sliders.GetRect(), Context(), [this] { return GetScenePath(); },
        [this] { return ChosenViewerOption(); });
    m_sliderPanel->Hide();

    for (int group = 0; group < 3; ++group) {
        for (int row = 0; row < 3; ++row) {
            wxSlider& slider = bvwx::Control<wxSlider>(*this, kGroups[group].rows[row].slider);
            slider.SetTickFreq(kViewTick);
            slider.SetPageSize(kViewPage);
            slider.SetLineSize(1);
            m_sliders[group][row] = &slider;
            // Captured by value in the handlers below; OnHScroll finds the group and row again
            // from this id.
            const int id = slider.GetId();
            // Every move, and the end of a drag as well, so that the labels and the preview
            // show where the slider stopped.
            Bind(
                wxEVT_SLIDER, [this, id](wxCommandEvent&) { OnHScroll(id); }, id);
            for (const auto& type : {wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED}) {
                Bind(
                    type, [this, id](wxScrollEvent&) { OnHScroll(id); }, id);
            }
        }
    }
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnChooseSound(); }, res::kSceneSettingsChooseSound);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnChooseText(); }, res::kSceneSettingsChooseText);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnViewerOptionChanged(); },
        res::kSceneSettingsViewerOption);
    // Focus events do not travel up to the parent window as command events do, so this one is
    // bound to the name box itself.
    bvwx::Control(*this, res::kSceneSettingsName).Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        // Skipping lets the text control do its own focus handling too, which it needs to work
        // properly.
        e.Skip();
        OnNameKillFocus();
    });
    Bind(wxEVT_CHAR_HOOK, &CSceneSettingsPage::OnCharHook, this);
    m_namesChanged = false;
}

// A key event that is not skipped goes no further, so a plain return here swallows the key.
void CSceneSettingsPage::OnCharHook(wxKeyEvent& event) {
    // Enter and Escape never act on the page; the description box keeps its line breaks.
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE) {
        return;
    }
    if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
        // Enter passes only while the description box has the focus; in the other controls it is
        // swallowed.
        if (FindFocus() == &bvwx::Control(*this, res::kSceneSettingsDescription)) {
            event.Skip();
        }
        return;
    }
    event.Skip();
}

void CSceneSettingsPage::LayoutPage(const wxRect& rect, shell::FrameExcess excess) {
    CEditorPage::LayoutPage(rect, excess);
    m_listPanel.Layout(excess);
}

// A choice without a selection reports -1, which counts as option 0 here. The cast is needed
// because the control lookup takes a non-const window, though nothing is changed.
int CSceneSettingsPage::ChosenViewerOption() const {
    auto& self = const_cast<CSceneSettingsPage&>(*this);
    return std::max(0,
                    bvwx::Control<wxChoice>(self, res::kSceneSettingsViewerOption).GetSelection());
}

// Shows or hides the three groups as a whole: 3 captions and 9 rows of 5 controls, 48 windows.
void CSceneSettingsPage::ShowViewLimitControls(bool show) {
    for (const GroupIds& group : kGroups) {
        bvwx::Control(*this, group.caption).Show(show);
        for (const RowIds& row : group.rows) {
            for (const int id : {row.caption, row.value, row.slider, row.leftEnd, row.rightEnd}) {
                bvwx::Control(*this, id).Show(show);
            }
        }
    }
}

// An unknown path leaves the page as it is, still showing and remembering the previous scene. The
// viewer is given the scene even when the page's controls do not exist yet.
void CSceneSettingsPage::LoadScene(const std::string& path) {
    CScene* scene = Context().Project().FindScene(path);
    if (!scene) {
        return;
    }
    m_shownPath = path;
    if (!m_sliderPanel) {
        Context().Shell().ShowSceneInViewer(path, Context().SceneViewer());
        return;
    }
    // While this is set OnNameKillFocus does nothing, so a focus change during the filling cannot
    // store half-filled controls into the scene.
    m_loading = true;
    SetText(*this, res::kSceneSettingsName, scene->GetName());
    SetText(*this, res::kSceneSettingsSound, ShownPath(scene->GetSound()));
    SetText(*this, res::kSceneSettingsDescription, scene->GetDescription());
    for (const auto& [id, value] :
         {std::pair{res::kSceneSettingsLoadingMode, scene->GetLoadingMode()},
          std::pair{res::kSceneSettingsViewerOption, scene->GetViewerOption()}}) {
        auto& choice = bvwx::Control<wxChoice>(*this, id);
        // Must come before FillSliderPanel, which reads the viewer option back from this box and
        // not from the scene.
        choice.SetSelection(scenes::ComboSelectionFor(value, static_cast<int>(choice.GetCount())));
    }
    auto& speed = bvwx::Control<wxSlider>(*this, res::kSceneSettingsSpeed);
    speed.SetValue(scene->GetSpeed());
    bvwx::Control(*this, res::kSceneSettingsViewerOption).Enable(scene->IsFlat());
    // Enabled for every kind at first; for a flat scene FillSliderPanel, run further down, turns
    // it off again when the viewer option is 0.
    speed.Enable(true);
    m_loading = false;
    Context().Shell().ShowSceneInViewer(path, Context().SceneViewer());
    if (scene->IsFlat()) {
        ShowViewLimitControls(false);
        FillSliderPanel(*scene);
        m_sliderPanel->Show();
    } else {
        m_sliderPanel->Hide();
        ShowViewLimitControls(true);
        FillViewLimits(*scene);
    }
}

// Works out how far a flat picture can be moved in the viewer: pan from the two widths, tilt from
// the two heights, each with the stored start value in whole degrees. With viewer option 0 the
// panel is told that the picture is not movable, and the speed slider is disabled.
void CSceneSettingsPage::FillSliderPanel(CScene& scene) {
    int viewerWidth = 0;
    int viewerHeight = 0;
    GetViewerSize(viewerWidth, viewerHeight);
    CProject& project = Context().Project();
    const std::string& path = scene.GetImagePath();
    const scenes::FlatSliderRange pan = scenes::FlatSliderRangeFor(
        project.GetSceneImageWidth(path), viewerWidth, scenes::WholeDegrees(scene.GetInitialPan()));
    const scenes::FlatSliderRange tilt =
        scenes::FlatSliderRangeFor(project.GetSceneImageHeight(path), viewerHeight,
                                   scenes::WholeDegrees(scene.GetInitialTilt()));
    const bool movable = ChosenViewerOption() != 0;
    m_sliderPanel->Fill(viewerWidth, viewerHeight, pan, tilt, movable);
    bvwx::Control(*this, res::kSceneSettingsSpeed).Enable(movable);
}

// Turns the stored view into slider states. The bounds come first, because each group is fitted to
// them and OnHScroll uses the same bounds for later moves. For the cylinder kinds 1 and 3 the tilt
// and field of view bounds depend on the picture; other kinds get the fixed maximum.
void CSceneSettingsPage::FillViewLimits(const CScene& scene) {
    const std::string& path = scene.GetImagePath();
    const bool cylinder = scene.GetKind() == 1 || scene.GetKind() == 3;
    m_bounds = scenes::BoundsForKind(scene.GetKind(),
                                     cylinder ? GetCylinderTiltLimit(path) : scenes::kMaxTilt,
                                     cylinder ? GetCylinderMaxFov(path) : scenes::kMaxFov);
    m_groups[0] = scenes::SlidersForStored(m_bounds[0], scene.GetMinPan(), scene.GetInitialPan(),
                                           scene.GetMaxPan());
    m_groups[1] = scenes::SlidersForStored(m_bounds[1], scene.GetMinTilt(), scene.GetInitialTilt(),
                                           scene.GetMaxTilt());
    m_groups[2] = scenes::SlidersForStored(m_bounds[2], scene.GetMinFov(), scene.GetInitialFov(),
                                           scene.GetMaxFov());
    for (int group = 0; group < 3; ++group) {
        ShowGroup(group);
    }
}

// Brings the three sliders and their labels in line with m_groups. Slider events that arrive while
// the flag is set are ignored by OnHScroll, which would otherwise call back into this method with
// the group half placed.
void CSceneSettingsPage::ShowGroup(int group) {
    m_placingSliders = true;
    for (int row = 0; row < 3; ++row) {
        const scenes::SliderState& state = m_groups[group][row];
        const RowIds& ids = kGroups[group].rows[row];
        PlaceSlider(*m_sliders[group][row], state);
        // The number comes from the state, not from the slider, so it is right for a range of one
        // value as well.
        SetNumber(*this, ids.value, state.position);
        SetNumber(*this, ids.leftEnd, state.min);
        SetNumber(*this, ids.rightEnd, state.max);
    }
    m_placingSliders = false;
}

// The slider's value kept inside the group's current state. Code that needs a position should ask
// here, since the control's own range may be one value too long.
int CSceneSettingsPage::Position(int group, int row) const {
    const scenes::SliderState& state = m_groups[group][row];
    return std::clamp(m_sliders[group][row]->GetValue(), state.min, state.max);
}

// Reads the slider positions, lets the rules adjust them to each other, shows the result and sends
// it to the viewer. The scene in the project is not touched, so a preview is lost unless
// StoreScene runs.
void CSceneSettingsPage::OnHScroll(int sliderId) {
    if (m_placingSliders || !m_sliders[0][0] || sliderId == res::kSceneSettingsSpeed) {
        return;
    }
    const std::string path = m_shownPath;
    const CScene* scene = Context().Project().FindScene(path);
    if (!scene || scene->IsFlat()) {
        return;
    }
    std::array<int, 3> previewed{};
    for (int group = 0; group < 3; ++group) {
        // Set only in the group that owns the moved slider. When the maximum tilt slider moves,
        // group 1 gets row 2 and the pan and field of view groups stay without a value.
        std::optional<scenes::ViewRow> moved;
        for (int row = 0; row < 3; ++row) {
            if (kGroups[group].rows[row].slider == sliderId) {
                // The cast relies on ViewRow numbering its values in the table's row order:
                // minimum, initial, maximum.
                moved = static_cast<scenes::ViewRow>(row);
            }
        }
        // The three positions are read against the old state of the group before the result
        // replaces it.
        m_groups[group] = scenes::SlidersAfterMove(m_bounds[group], Position(group, 0),
                                                   Position(group, 1), Position(group, 2));
        ShowGroup(group);
        // The value the viewer shows for this group, chosen by which of its rows moved, if one
        // did. It is sent below as the initial view, so that the preview can differ from the
        // initial slider.
        previewed[group] = scenes::PreviewedValue(m_groups[group], moved);
    }
    // A copy for the callback, which thus works on the values of this move and does not reach into
    // the page.
    const std::array<scenes::GroupSliders, 3> groups = m_groups;
    Context().Shell().ShowSceneInViewer(path, Context().SceneViewer(),
                                        [previewed, groups](CViewerSceneInfo& info) {
                                            info.initialPan = previewed[0];
                                            info.initialTilt = previewed[1];
                                            info.initialFov = previewed[2];
                                            info.minPan = groups[0][0].position;
                                            info.maxPan = groups[0][2].position;
                                            info.minTilt = groups[1][0].position;
                                            info.maxTilt = groups[1][2].position;
                                            info.minFov = groups[2][0].position;
                                            info.maxFov = groups[2][2].position;
                                        });
}

// Writes what the controls show into the scene named by m_shownPath. Without such a scene, or
// before the controls exist, nothing is stored. This is the step that makes edits and previewed
// limits part of the project.
void CSceneSettingsPage::StoreScene() {
    CScene* scene = Context().Project().FindScene(m_shownPath);
    if (!scene || !m_sliderPanel) {
        return;
    }
    scene->SetDescription(TextOf(*this, res::kSceneSettingsDescription));
    // The box holds the form ShownPath made for display, so the text goes through TypedPath on its
    // way back.
    scene->SetSound(TypedPath(TextOf(*this, res::kSceneSettingsSound)));
    scene->SetName(TextOf(*this, res::kSceneSettingsName));
    scene->SetLoadingMode(scenes::StoredComboValue(
        bvwx::Control<wxChoice>(*this, res::kSceneSettingsLoadingMode).GetSelection(),
        scene->GetLoadingMode()));
    scene->SetViewerOption(scenes::StoredComboValue(
        bvwx::Control<wxChoice>(*this, res::kSceneSettingsViewerOption).GetSelection(),
        scene->GetViewerOption()));
    scene->SetSpeed(bvwx::Control<wxSlider>(*this, res::kSceneSettingsSpeed).GetValue());
    // Uses the scene's kind to choose the controls to read, so the kind must still be the one
    // LoadScene picked the controls for.
    StoreView(*scene);
    // The view stored may be narrower than the one the scene came with (the sliders keep
    // inside what the viewer can show of a cylinder) even when the author moved nothing: the
    // slide show takes it in the same step.
    Context().Pages().FollowScenesInSlideshow();
}

// For a flat scene only the initial pan and tilt are written, taken from the panel's texts; its
// minimum, maximum and field of view stay as they are. Other kinds get all nine values.
void CSceneSettingsPage::StoreView(CScene& scene) {
    if (scene.IsFlat()) {
        scene.SetInitialPan(static_cast<float>(scenes::LeadingInteger(m_sliderPanel->PanText())));
        scene.SetInitialTilt(static_cast<float>(scenes::LeadingInteger(m_sliderPanel->TiltText())));
        return;
    }
    // Takes the group, then the row: at(1, 2) is the maximum tilt. Positions are whole numbers, so
    // a stored fraction does not survive this.
    auto at = [this](int group, int row) { return static_cast<float>(Position(group, row)); };
    scene.SetMinPan(at(0, 0));
    scene.SetInitialPan(at(0, 1));
    scene.SetMaxPan(at(0, 2));
    scene.SetMinTilt(at(1, 0));
    scene.SetInitialTilt(at(1, 1));
    scene.SetMaxTilt(at(1, 2));
    scene.SetMinFov(at(2, 0));
    scene.SetInitialFov(at(2, 1));
    scene.SetMaxFov(at(2, 2));
}

// Puts the chosen file only into the text box; the scene gets it at the next StoreScene.
// Cancelling leaves both the box and the remembered folder alone.
void CSceneSettingsPage::OnChooseSound() {
    using platform::resources::LoadString;
    platform::ui::FileDialogRequest request;
    request.mode = platform::ui::FileDialogRequest::Mode::Open;
    request.owner = this;
    request.title = LoadString(res::kStrSoundFileTitle);
    request.initialFolder = Context().Settings().GetSoundFolder();
    request.filters = {{LoadString(res::kStrSoundFilesFilter) + "(.au)", "*.au"}};
    const auto chosen = Context().Modal().ShowFileDialog(request);
    if (!chosen || chosen->empty()) {
        return;
    }
    SetText(*this, res::kSceneSettingsSound, ShownPath(chosen->front()));
    Context().Settings().SetSoundFolder(chosen->front());
}

// Copies the file's contents into the description box and keeps no link to the file. As with the
// sound, the scene itself changes only in StoreScene.
void CSceneSettingsPage::OnChooseText() {
    using platform::resources::LoadString;
    platform::ui::FileDialogRequest request;
    request.mode = platform::ui::FileDialogRequest::Mode::Open;
    request.owner = this;
    request.title = LoadString(res::kStrTextFileTitle);
    request.filters = {{LoadString(res::kStrTextFilesFilter) + "(.txt)", "*.txt"}};
    const auto chosen = Context().Modal().ShowFileDialog(request);
    // A name can be typed into the dialog, so the file is checked for before it is read.
    if (!chosen || chosen->empty() || !platform::fs::FileExists(chosen->front())) {
        return;
    }
    try {
        const std::optional<platform::fs::Bytes> bytes = platform::fs::ReadFile(chosen->front());
        if (!bytes) {
            return;
        }
        SetText(*this, res::kSceneSettingsDescription,
                scenes::DescriptionFromBytes(
                    std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())));
    } catch (const std::bad_alloc&) {
        // A very large file can exhaust memory while it is read or converted; the user then gets a
        // box and the page stays open.
        ShowOutOfMemory(this);
    }
}

void CSceneSettingsPage::OnNameKillFocus() {
    // The box also loses the focus while the windows are taken down, the list panel maybe
    // gone already.
    const wxWindow* top = wxGetTopLevelParent(this);
    if (m_loading || IsBeingDeleted() || (top && top->IsBeingDeleted())) {
        return;
    }
    // Has to come before the refill, so that the list is built from the new name.
    StoreScene();
    GetListPanel().FillList();
    // The refill leaves no row selected; the shown scene's row is chosen again, so that the
    // page host still carries this scene to the next page.
    GetListPanel().SelectByPath(m_shownPath);
    MarkSceneListsChanged(Context().Pages());
    m_namesChanged = true;
}

// Adjusts the controls to the chosen option: 0 means the picture does not move, so the panel's
// sliders and the speed are disabled. The option itself is stored later, by StoreScene.
void CSceneSettingsPage::OnViewerOptionChanged() {
    const bool movable = ChosenViewerOption() != 0;
    if (m_sliderPanel) {
        m_sliderPanel->EnableSliders(movable);
    }
    bvwx::Control(*this, res::kSceneSettingsSpeed).Enable(movable);
    const CScene* scene = Context().Project().FindScene(m_shownPath);
    // The panel serves flat scenes only; for other kinds there is nothing for it to update.
    if (scene && scene->IsFlat() && m_sliderPanel) {
        m_sliderPanel->OnHScroll();
    }
}

// The placeholder is hidden, but a hidden window keeps its size, so it can still be measured.
void CSceneSettingsPage::GetViewerAreaSize(int& width, int& height) const {
    const wxSize size =
        bvwx::Control(const_cast<CSceneSettingsPage&>(*this), res::kSceneSettingsViewerArea)
            .GetSize();
    width = size.x;
    height = size.y;
}

// The size the picture is viewed at: that of the first viewer control found in the project's skin,
// or the page's own viewer area when the skin has none. The area's size is filled in first and
// serves as the fallback.
void CSceneSettingsPage::GetViewerSize(int& width, int& height) const {
    GetViewerAreaSize(width, height);
    CViewerControlVisitor viewer;
    const CFigureList& controls = Context().Project().GetSkinControls();
    for (int i = 0; i < controls.GetCount(); ++i) {
        CFigure* control = controls.GetAt(i);
        if (control->Accept(viewer)) {
            width = control->GetWidth();
            height = control->GetHeight();
            return;
        }
    }
}

int CSceneSettingsPage::GetViewerWidth() const {
    int width = 0;
    int height = 0;
    GetViewerSize(width, height);
    return width;
}

int CSceneSettingsPage::GetViewerHeight() const {
    int width = 0;
    int height = 0;
    GetViewerSize(width, height);
    return height;
}

// Depends on the picture's proportions alone, not on the viewer.
double CSceneSettingsPage::GetCylinderTiltLimit(const std::string& imagePath) {
    CProject& project = Context().Project();
    return scenes::CylinderTiltLimit(project.GetSceneImageWidth(imagePath),
                                     project.GetSceneImageHeight(imagePath));
}

// Depends on the viewer's size as well as the picture's, so the result can change with the skin.
// It is worked out anew on each call for that reason.
double CSceneSettingsPage::GetCylinderMaxFov(const std::string& imagePath) {
    CProject& project = Context().Project();
    int viewerWidth = 0;
    int viewerHeight = 0;
    GetViewerSize(viewerWidth, viewerHeight);
    return scenes::CylinderMaxFov(project.GetSceneImageWidth(imagePath),
                                  project.GetSceneImageHeight(imagePath), viewerWidth,
                                  viewerHeight);
}

// Matters only when the scene is the one shown; it must be called while the scene still exists, as
// its path is read here. With the path cleared, a later StoreScene or slider move no longer looks
// up the deleted scene. The texts in the boxes stay until the next LoadScene.
void CSceneSettingsPage::ForgetScene(const CScene& scene) {
    if (scene.GetImagePath() != m_shownPath) {
        return;
    }
    m_shownPath.clear();
    if (m_sliderPanel) {
        m_sliderPanel->Hide();
    }
}
