// The grid's value dialogs and the splitter window on the real toolkit, built from the English
// library: the action editor and the scene picker over a project of scenes with real pictures,
// the loading-screen editor over a page context of fakes, a drag of the splitter window with
// its tracker, and the compass's view editor, also run modally from a grid's view row.
#include "core/MessageBoxes.h"
#include "core/ViewerRecords.h"
#include "editor/common/CDirectionDlg.h"
#include "editor/common/CPicturePane.h"
#include "editor/framework/VirtualKeys.h"
#include "editor/properties/CDragSourceWnd.h"
#include "editor/properties/CPropertyGridWnd.h"
#include "editor/properties/CPropertyWnd.h"
#include "editor/properties/editors/CProgressBarEditorDlg.h"
#include "editor/properties/editors/CSceneDialogs.h"
#include "editor/properties/editors/CValueEditorDialogs.h"
#include "editor/properties/editors/CViewEditorDlg.h"
#include "model/dialog/CColorRectElement.h"
#include "model/property/CPropItem.h"
#include "model/property/CPropValue.h"
#include "platform/fs/Path.h"
#include "platform/resources/ResourceLibrary.h"
#include "platform/ui/ScriptedSurfaces.h"
#include "platform/wx/WxResources.h"
#include "platform/wx/WxSurface.h"
#include "project/CScene.h"
#include "resources/ResourceIds.h"
#include "tests/editor/support/EditorFakes.h"
#include "tests/editor/support/GridFakes.h"
#include "tests/model/support/FakeElementServices.h"
#include "tests/support/TestPaths.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/WxWait.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/odcombo.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using editortest::EditorHarness;

// Opens each value dialog on a plain frame, drives it with synthetic events and reads the outcome
// from its controls and its result record. Most dialogs are shown without a modal loop, so a test
// can step through them in order; the last test runs the view editor modally, and a timer acts
// from inside that loop. ValueDialogs supplies the frame and a project of three scenes, and
// ViewEditor extends it with a shell that really shows scenes and with the toolkit's own drawing
// surfaces. Dialogs are locals of their tests, so they are gone before TearDown destroys the
// frame.
const std::string kPicture = platform::fs::FromNative(bvtest::FixturesDir() + "/model/pic_6x2.gif");

// The harness base brings the project, the scripted boxes, the log and the editor fakes that the
// tests use by bare name. Being a base, it outlives the members declared here that refer to its
// boxes.
class ValueDialogs : public ::testing::Test, public EditorHarness {
protected:
    void SetUp() override {
        ASSERT_TRUE(bvtest::WxEnvironment::Started()) << "no display for the toolkit";
        platform::resources::SetCurrentResourceLibrary(platform::resources::ResourceLibrary::Open(
            platform::fs::FromNative(bvtest::ProgramDir() + "/language/English.dll")));
        frame = new wxFrame(nullptr, wxID_ANY, "dialogs", wxDefaultPosition, wxSize(700, 500));
        frame->Show();
        // The three scenes are chosen to differ in one respect each: the first has a picture on
        // disk, the second has another kind and must stay out of panorama lists, and the third has
        // the first one's name but a path with no file behind it.
        AddScene(kPicture, "Hall", 0);
        AddScene("\\missing\\plan.jpg", "Plan", 2);
        AddScene(kPicture + "x", "Hall", 0);
    }
    void TearDown() override {
        // SetUp stops at its first assertion when the toolkit did not start: nothing of the
        // toolkit may be touched then.
        if (bvtest::WxEnvironment::Started()) {
            if (frame) frame->Destroy();
            bvtest::Flush();
        }
        platform::resources::SetCurrentResourceLibrary(nullptr);
    }
    void AddScene(const std::string& path, const std::string& name, int kind) {
        auto scene = std::make_unique<CScene>();
        scene->SetImagePath(path);
        scene->SetName(name);
        scene->SetKind(kind);
        project.GetScenes().push_back(std::move(scene));
    }
    // Only announces a change. A radio button, check box or list must be given its new state
    // first, because a synthetic event does not alter the control.
    static void Click(wxWindow& control, wxEventType type) {
        wxCommandEvent event(type, control.GetId());
        event.SetEventObject(&control);
        control.GetEventHandler()->ProcessEvent(event);
    }
    static void Mouse(wxWindow& window, wxEventType type, int x, int y) {
        wxMouseEvent event(type);
        event.m_x = x;
        event.m_y = y;
        // The button counts as held for a press and for a motion, which makes the motion a drag,
        // and as up for the release.
        event.m_leftDown = type != wxEVT_LEFT_UP;
        event.SetEventObject(&window);
        window.GetEventHandler()->ProcessEvent(event);
    }

    platform::ui::ScopedModalServices installed{boxes};
    modeltest::FakeElementServices services;
    ScopedElementServices servicesInstalled{services};
    wxFrame* frame = nullptr;
};

TEST_F(ValueDialogs, TheActionEditorOpensAWebActionOnItsPanelAndSwitchesToScenes) {
    // Kind 2 is the web action, so the web panel opens in place of the scene list, and target kind
    // 3 is the one that checks radio button 1146.
    CActionEditorDlg dialog(frame, project, {2, "\\old.jpg", "http://example.org", 3});
    dialog.Show();
    ASSERT_TRUE(bvtest::Flush());
    EXPECT_TRUE(dialog.GetWebPanel().IsShown());
    EXPECT_FALSE(dialog.GetSceneList().IsShown());
    EXPECT_FALSE(dialog.GetPicturePane().IsShown());
    auto& href = bvwx::Control<wxTextCtrl>(dialog.GetWebPanel(), res::kActionHref);
    EXPECT_EQ(bvwx::Utf8(href.GetValue()), "http://example.org");
    EXPECT_TRUE(bvwx::Control<wxRadioButton>(dialog.GetWebPanel(), 1146).GetValue());

    auto& panorama = bvwx::Control<wxRadioButton>(dialog, res::kActionPanoramaRadio);
    // Setting the value from code sends no event, so the click has to follow for the dialog to
    // switch panels.
    panorama.SetValue(true);
    Click(panorama, wxEVT_RADIOBUTTON);
    EXPECT_FALSE(dialog.GetWebPanel().IsShown());
    EXPECT_TRUE(dialog.GetSceneList().IsShown());
    // Of the three scenes the one of kind 2 is left out. The old path matches neither of the
    // remaining two, and the first is selected.
    EXPECT_EQ(dialog.GetSceneList().GetCount(), 2u) << "panoramas only";
    EXPECT_EQ(dialog.GetSceneList().GetSelection(), 0);
    EXPECT_FALSE(dialog.GetPicturePane().IsShowingPicture()) << "the preview is off";

    auto& preview = bvwx::Control<wxCheckBox>(dialog, res::kActionPreviewCheck);
    preview.SetValue(true);
    Click(preview, wxEVT_CHECKBOX);
    EXPECT_TRUE(dialog.GetPicturePane().IsShowingPicture());
    // The empty text and the 0 passed to Ok do not show up in the result: for a panorama it keeps
    // the address and the target kind that the dialog was opened with.
    EXPECT_EQ(dialog.GetCore().Ok("", 0), (ActionFields{0, kPicture, "http://example.org", 3}));
}

TEST_F(ValueDialogs, EnterAndEscapeInTheWebAddressCloseNothing) {
    CActionEditorDlg dialog(frame, project, {2, "", "http://a", 0});
    dialog.Show();
    ASSERT_TRUE(bvtest::Flush());
    auto& href = bvwx::Control<wxTextCtrl>(dialog.GetWebPanel(), res::kActionHref);
    for (const int key : {WXK_RETURN, WXK_ESCAPE}) {
        // The toolkit offers a key to this hook before the dialog gives Enter and Escape their
        // default meaning. A handler that skipped the event would let the dialog close, so it must
        // be both processed and not skipped.
        wxKeyEvent hook(wxEVT_CHAR_HOOK);
        hook.m_keyCode = key;
        hook.SetEventObject(&href);
        EXPECT_TRUE(href.GetEventHandler()->ProcessEvent(hook)) << key;
        EXPECT_FALSE(hook.GetSkipped()) << "used up in the box: " << key;
        // A close that was merely posted would run here, before the dialog is checked.
        ASSERT_TRUE(bvtest::Flush());
        EXPECT_TRUE(dialog.IsShown());
    }
}

TEST_F(ValueDialogs, TheScenePickerPreviewsTheChosenOfTwoScenesNamedAlike) {
    // Both listed scenes are called Hall, so only the path can tell them apart. The chosen one is
    // third in the project but gets index 1, because the list leaves out the scene of the other
    // kind.
    CScenePickerDlg dialog(frame, project, kPicture + "x", SceneListKind::PanoramasOnly);
    dialog.Show();
    ASSERT_TRUE(bvtest::Flush());
    EXPECT_EQ(dialog.GetSceneList().GetCount(), 2u);
    EXPECT_EQ(dialog.GetSceneList().GetSelection(), 1);
    EXPECT_TRUE(bvwx::Control<wxCheckBox>(dialog, res::kScenePickerPreviewCheck).GetValue());
    EXPECT_FALSE(dialog.GetPicturePane().IsShowingPicture()) << "its file does not exist";

    dialog.GetSceneList().SetSelection(0);
    // Selecting from code is silent; this event is what makes the dialog load the new preview.
    Click(dialog.GetSceneList(), wxEVT_COMBOBOX);
    EXPECT_TRUE(dialog.GetPicturePane().IsShowingPicture());
    EXPECT_EQ(dialog.GetCore().Ok(), kPicture);
}

TEST_F(ValueDialogs, TheLoadingScreenEditorShowsTheBarAtHalfSizeAndHandsItBackUnchanged) {
    // The fields are in the coordinates of an 800 by 600 screen, while the canvas shows them at
    // half size: 40, 300, 100 and 10 become 20, 150, 50 and 5.
    CProgressBarEditorDlg dialog(frame, Context(), {"(Default)", 0x0000FF, 40, 300, 100, 10},
                                 {800, 600});
    dialog.Show();
    ASSERT_TRUE(bvtest::Flush());
    EXPECT_EQ(dialog.GetLayout().GetScale(), 0.5);
    // While it is open, the dialog's own properties window is the one registered for the bar's
    // class.
    EXPECT_EQ(CColorRectElement::GetPropertyWnd(), &dialog.GetPropertyWindow());
    CColorRectElement& bar = dialog.GetBar();
    EXPECT_EQ((platform::gfx::Rect{bar.GetLeft(), bar.GetTop(), bar.GetWidth(), bar.GetHeight()}),
              (platform::gfx::Rect{20, 150, 50, 5}));
    // Going to half size and back must not change the values, or pressing OK without an edit would
    // alter the project.
    EXPECT_EQ(dialog.CurrentResult(),
              (LoadingScreenFields{"(Default)", 0x0000FF, 40, 300, 100, 10}));
    EXPECT_FALSE(dialog.GetPropertyWindow().GetObjectList().IsShown());
    EXPECT_FALSE(dialog.GetPropertyWindow().GetCore().GetGrid().GetRows().empty());

    // The Delete key leaves the bar.
    dialog.GetEditor().Select(&bar);
    // The bar is selected first, so the key has something it could delete; it must still be in the
    // drawing afterwards.
    dialog.GetEditor().OnKeyUp(vk::kDelete);
    EXPECT_EQ(dialog.GetEditor().GetDrawing()->GetFirst(), &bar);

    // A move on the canvas converts back; the untouched size stays.
    bar.SetLeft(23);
    // The new left edge converts as 23 / 0.5 = 46, while the other numbers come back as they went
    // in.
    EXPECT_EQ(dialog.CurrentResult(),
              (LoadingScreenFields{"(Default)", 0x0000FF, 46, 300, 100, 10}));
}

TEST_F(ValueDialogs, AnotherWaitingImageInTheEmbeddedGridChangesTheCanvasBackground) {
    CProgressBarEditorDlg dialog(frame, Context(), {"(Default)", 0x0000FF, 0, 0, 50, 5},
                                 {400, 300});
    dialog.Show();
    ASSERT_TRUE(bvtest::Flush());
    EXPECT_EQ(dialog.GetCanvas().GetBackImage(), "(Default)");
    CPropItem* imageRow = nullptr;
    // The row is found by its value's kind, not by its label or position. Groups are passed over
    // before their value is asked for.
    for (CPropItem* row : dialog.GetPropertyWindow().GetCore().GetOwnedRows().GetShown())
        if (!row->IsGroup() && row->GetValue()->GetKind() == CPropValue::kEditorPictureFile)
            imageRow = row;
    ASSERT_NE(imageRow, nullptr);
    // The value is set directly, without the file dialog, so ApplyProperties has to be called to
    // carry it from the row to the canvas.
    imageRow->GetValue()->SetText(kPicture);
    dialog.GetEditor().ApplyProperties();
    EXPECT_EQ(dialog.GetCanvas().GetBackImage(), kPicture);
    EXPECT_EQ(dialog.CurrentResult().waitingImage, kPicture);
}

TEST_F(ValueDialogs, TheSplitterShowsItsTrackerOnlyDuringTheDragAndReportsEveryRelease) {
    CDragSourceCtrl bar;
    // The bar covers y 100 to 105 across a width of 400; the tracker's rectangles and the final
    // position below are offsets from these numbers.
    bar.Create({0, 100, 400, 105});
    bar.SetRange(50, 50);
    std::vector<int> offsets;
    auto* window =
        new CDragSourceWnd(frame, wxID_ANY, bar, [&](int offset) { offsets.push_back(offset); });
    ASSERT_TRUE(bvtest::Flush());
    // Counted after the splitter has joined the frame, so a later surplus can only come from
    // tracker lines.
    const std::size_t children = frame->GetChildren().size();

    Mouse(*window, wxEVT_LEFT_DOWN, 10, 2);
    Mouse(*window, wxEVT_LEFT_UP, 10, 2);
    EXPECT_EQ(offsets, (std::vector<int>{0})) << "a release without a move says 0";

    Mouse(*window, wxEVT_LEFT_DOWN, 10, 2);
    Mouse(*window, wxEVT_MOTION, 10, 32);
    // This refers to the window's own pair, so the same name shows the lines present during the
    // drag and gone after the release.
    const auto& lines = window->GetTrackerLines();
    ASSERT_TRUE(lines[0] && lines[1]);
    EXPECT_EQ(lines[0]->GetParent(), frame) << "drawn inside the owner's window";
    // The pointer moved from y 2 to y 32, an offset of 30. The lines lie 1 and 3 pixels below the
    // bar's top of 100, hence y 131 and 133 while dragging.
    EXPECT_EQ(lines[0]->GetRect(), wxRect(0, 101 + 30, 400, 1));
    EXPECT_EQ(lines[1]->GetRect(), wxRect(0, 103 + 30, 400, 1));
    EXPECT_EQ(lines[0]->GetBackgroundColour(), wxColour(200, 200, 200));
    Mouse(*window, wxEVT_LEFT_UP, 10, 32);
    ASSERT_TRUE(bvtest::Flush());
    // Each drag reports its own offset, counted from its own press: the earlier 0 stays and 30 is
    // added.
    EXPECT_EQ(offsets, (std::vector<int>{0, 30}));
    EXPECT_FALSE(lines[0] || lines[1]);
    EXPECT_EQ(frame->GetChildren().size(), children) << "no tracker left behind";
    // The splitter itself moves only now, from 100 to 130; during the drag the tracker stood in
    // for it.
    EXPECT_EQ(window->GetPosition().y, 130);
}

// Enter and Escape in the grid's combo box, as in its edit box: used up, so the dialog or page
// holding the grid sees neither; Enter commits the entry the box shows, Escape keeps it open.
TEST_F(ValueDialogs, EnterInTheGridsComboBoxCommitsItAndEscapeKeepsItOpen) {
    CPropertyGrid grid;
    grid.SetEditor(&editor);
    // The window holds the grid by reference: it goes first, however the test ends.
    const auto destroy = [](wxWindow* w) { w->Destroy(); };
    // A toolkit window is given up through Destroy rather than a plain delete, so the pointer
    // carries its own deleter. Being declared after the grid, it runs first.
    std::unique_ptr<CPropertyGridWnd, decltype(destroy)> window(
        new CPropertyGridWnd(frame, grid, {}), destroy);
    window->SetSize(0, 0, 200, 100);
    // The grid works out its columns from this width, which must match the window's 200 for the
    // press at x 150 to fall in the value cell.
    grid.SetClientWidth(200);
    CPropTextItem row(res::kStrEmptyValue, std::make_unique<CChoicePropValue>("Yes", "No"),
                      CPropItem::kDisplayText, CPropItem::kEditComboBox);
    row.GetValue()->SetText("Yes");
    grid.GetRows().push_back(&row);
    ASSERT_TRUE(bvtest::Flush());
    grid.OnLButtonDown(150, 10);
    wxComboBox& combo = window->ComboBox();
    ASSERT_TRUE(combo.IsShown());
    combo.SetSelection(1);  // shown, not yet chosen
    const auto press = [&](int key) {
        wxKeyEvent hook(wxEVT_CHAR_HOOK);
        hook.m_keyCode = key;
        hook.SetEventObject(&combo);
        EXPECT_TRUE(combo.GetEventHandler()->ProcessEvent(hook)) << key;
        EXPECT_FALSE(hook.GetSkipped()) << "used up in the box: " << key;
        EXPECT_TRUE(bvtest::Flush());
    };
    press(WXK_ESCAPE);
    EXPECT_TRUE(combo.IsShown());
    EXPECT_EQ(row.GetText(), "Yes");
    // An empty log shows that Escape applied nothing; the text is still Yes although the box
    // already shows No.
    EXPECT_TRUE(log.empty());
    press(WXK_RETURN);
    EXPECT_FALSE(combo.IsShown());
    EXPECT_EQ(row.GetText(), "No");
    // Exactly one entry: Enter commits the choice once, even though closing the box might be taken
    // for a second commit.
    EXPECT_EQ(log, (std::vector<std::string>{"apply surface"}));
    // The grid holds bare pointers, and the row, declared last, is destroyed before the window and
    // the grid. Emptying the list keeps them from meeting a dead row.
    grid.GetRows().clear();
}

const std::string kMap =
    platform::fs::FromNative(bvtest::FixturesDir() + "/editor/map_1160x664.png");
const std::string kCompass =
    platform::fs::FromNative(bvtest::FixturesDir() + "/editor/pic_16x8.png");

// Shows the project's scene with the path as a panorama of full range, after the adjust step,
// as the program's shell does with the scene's own settings; nothing for a path no scene has.
class SceneShell : public editortest::FakeShell {
public:
    explicit SceneShell(const CProject& project) : m_project(project) {}
    void ShowSceneInViewer(const std::string& path, CViewerBase& viewer,
                           const SceneViewAdjust& adjust) override {
        // Recorded before the lookup, so a request for a path that no scene has is still counted.
        shown.push_back({path, &viewer});
        if (!m_project.FindScene(path)) return;
        CViewerSceneInfo record;
        record.imagePath = path;
        // Deliberately unlike the pans the tests ask for, so a view at 77 would reveal that the
        // adjust step had been missed.
        record.initialPan = 77;
        record.initialFov = 90;
        record.maxPan = 180;
        record.minPan = -180;
        record.maxTilt = 90;
        record.minTilt = -90;
        record.maxFov = 120;
        record.minFov = 10;
        // Runs after the defaults are filled in and before the viewer sees the record, so what it
        // sets wins. An empty function leaves the defaults in place.
        if (adjust) adjust(record);
        viewer.ShowScene(record);
    }

    // The requests in call order, each with the viewer it was meant for; the tests compare that
    // pointer with the dialog's viewer.
    std::vector<std::pair<std::string, CViewerBase*>> shown;

private:
    const CProject& m_project;
};

// The pages fake gets a map picture before a test builds its dialog, because the direction dialog
// shows the map page's image.
class ViewEditor : public ValueDialogs {
protected:
    ViewEditor() { pages.mapImage = kMap; }
    // Differs from the harness's own context in the shell, so that a scene request ends in a real
    // ShowScene call.
    CPageContext ViewContext() {
        return CPageContext(project, settings, tools, {&viewer, &viewer, &viewer}, boxes,
                            sceneShell, pages);
    }
    // Presses the pointer on the direction dialog's picture at the offset from the sector's
    // centre and lets go.
    static void TurnDirection(CDirectionDlg& direction, int dx, int dy) {
        // The cast holds because the surfaces installed below are the toolkit's, whose handle is a
        // window. With scripted surfaces this would not be valid.
        auto& surface = *static_cast<wxWindow*>(direction.GetSurface()->GetHandle());
        const platform::gfx::Point centre = direction.GetCentre();
        Mouse(surface, wxEVT_LEFT_DOWN, centre.x + dx, centre.y + dy);
        Mouse(surface, wxEVT_LEFT_UP, centre.x + dx, centre.y + dy);
    }

    // The project belongs to the harness base and is constructed earlier, so the shell's reference
    // to it stays good for the shell's whole life.
    SceneShell sceneShell{project};
    // The toolkit's own surfaces: the viewer and the direction dialog draw and take the mouse
    // as in the program.
    platform::ui::WxSurfaceServices wxSurfaces;
    // Kept after wxSurfaces so that it is destroyed before the services it installed.
    platform::ui::ScopedSurfaceServices installedSurfaces{wxSurfaces};
};

TEST_F(ViewEditor, ThePanoramaShowsAtTheRowsPanBesideTheMapWithTheCompass) {
    // The fields are the marker's image, its x and y, its angle, the linked panorama and the pan
    // at which to open.
    CViewEditorDlg dialog(frame, ViewContext(), {kCompass, 40, 40, 10.0f, kPicture, -45});
    dialog.Show();
    ASSERT_TRUE(bvtest::Flush());

    ASSERT_EQ(sceneShell.shown.size(), 1u);
    EXPECT_EQ(sceneShell.shown[0].first, kPicture);
    EXPECT_EQ(sceneShell.shown[0].second, &dialog.GetViewer()) << "a viewer of its own";
    CPanoViewer& viewer = dialog.GetViewer();
    ASSERT_NE(viewer.GetCurrentScene(), nullptr);
    EXPECT_EQ(viewer.GetScenePath(), kPicture);
    // The shell's record starts at 77, and the dialog's adjust step replaces that with -45. The
    // tolerance allows for the viewer's floating-point arithmetic.
    EXPECT_NEAR(viewer.GetPan(), -45.0, 0.01) << "the row's pan, not the scene's own";
    EXPECT_FALSE(viewer.IsIgnoringMouse());
    EXPECT_FALSE(viewer.IsNavigationStripVisible());
    auto* viewerWindow = static_cast<wxWindow*>(viewer.GetHwnd());
    ASSERT_NE(viewerWindow, nullptr);
    wxWindow& viewerPlace = bvwx::Control(dialog, res::kViewEditorViewerPlaceholder);
    EXPECT_EQ(viewerWindow->GetParent(), &dialog);
    // Both windows are children of the dialog, so their rectangles are in the same coordinates and
    // can be compared directly.
    EXPECT_EQ(viewerWindow->GetRect(), viewerPlace.GetRect());
    EXPECT_TRUE(viewerWindow->IsShownOnScreen());

    CDirectionDlg& direction = dialog.GetDirectionDlg();
    wxWindow& directionPlace = bvwx::Control(dialog, res::kViewEditorDirectionPlaceholder);
    EXPECT_EQ(direction.GetParent(), &dialog);
    EXPECT_EQ(direction.GetRect(), directionPlace.GetRect());
    EXPECT_FALSE(directionPlace.IsShown());
    EXPECT_TRUE(direction.IsShownOnScreen());
    EXPECT_FLOAT_EQ(direction.GetAngle(), 10.0f);
    EXPECT_TRUE(direction.GetRules().HasHorizontalBar()) << "the map page's picture is loaded";
}

// Its viewer makes the dialog the owner of the viewer's boxes while it is open; once it has
// gone they belong to the window that owned them before.
TEST_F(ViewEditor, TheViewersBoxesGoBackToTheirOwnerWhenTheEditorCloses) {
    SetMessageBoxOwner(frame);
    {
        CViewEditorDlg dialog(frame, ViewContext(), {kCompass, 0, 0, 0, "\\missing\\gone.jpg", 0});
        EXPECT_EQ(GetMessageBoxOwner(), static_cast<wxWindow*>(&dialog));
        EXPECT_EQ(dialog.GetViewer().GetCurrentScene(), nullptr) << "no such scene";
    }
    EXPECT_EQ(GetMessageBoxOwner(), static_cast<wxWindow*>(frame));
    // The owner is a global setting and TearDown is about to destroy the frame, so it must not
    // keep pointing there.
    SetMessageBoxOwner(nullptr);
}

// Runs the steps on the view editor once its modal loop shows it: a timer of the main loop
// looks for the dialog each time the loop turns; what it waits for is the dialog's state.
class ViewEditorWatcher : public wxTimer {
public:
    explicit ViewEditorWatcher(std::function<void(CViewEditorDlg&)> act) : m_act(std::move(act)) {
        // A single shot that is armed again only when a round finds no dialog, so the steps run at
        // most once for each watcher.
        StartOnce(1);
    }
    void Notify() override {
        for (wxWindow* top : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<CViewEditorDlg*>(top);
            // The dialog exists before its modal loop starts, and pressing OK then would have no
            // loop to end. Hence both conditions, not just the type.
            if (dialog && dialog->IsModal() && dialog->IsShownOnScreen()) {
                m_act(*dialog);
                // The steps may have closed the dialog, so neither it nor the window list is
                // touched again.
                return;
            }
        }
        // Not there yet, so it looks again on a later turn. If the dialog never opens, the
        // watcher's destruction stops the timer.
        StartOnce(1);
    }

private:
    std::function<void(CViewEditorDlg&)> m_act;
};

TEST_F(ViewEditor, TheGridsViewRowOpensTheEditorAndOkWritesThePanAndTheTruncatedAngle) {
    struct Case {
        const char* name;
        std::string text;       // the row's text: the pan the viewer opens at
        std::string scenePath;  // the linked panorama
        bool turn;              // the direction is turned straight up before the button
        int button;
        std::string textAfter;  // empty: the pan the viewer reported
        int angleAfter;
    };
    // A turn straight up makes the angle 90, and without one it stays 10. The Cancel row starts
    // from a text that is no number, so any write to it would show. The missing panorama has no
    // fixed pan to expect, so its text is compared with what the viewer reports.
    const std::vector<Case> cases = {
        {"OK unchanged", "-45", kPicture, false, wxID_OK, "-45", 10},
        {"a turned direction", "-45", kPicture, true, wxID_OK, "-45", 90},
        {"a missing panorama", "30", "\\missing\\gone.jpg", true, wxID_OK, "", 90},
        {"Cancel", "abc", kPicture, true, wxID_CANCEL, "abc", 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editortest::FakeGridHost host;
        CPropertyGrid grid;
        // The functions supply the parent window and a page context when a dialog is opened, not
        // when this object is made.
        CValueEditorDialogs dialogs(
            project, [this] { return frame; }, [this] { return ViewContext(); });
        CPageContext context = ViewContext();
        // Done before the drawing editor is built from the context, so that the row's button finds
        // these dialogs.
        context.SetValueEditors(&dialogs);
        CDrawingEditor valueEditor(context);
        editortest::TestFigure figure("compass", &log);
        valueEditor.SetSurface(&figure);
        valueEditor.SetDrawing(&drawing);
        valueEditor.SetCanvas(&canvas);
        valueEditor.SetWindow(&window);
        grid.SetEditor(&valueEditor);
        grid.SetHost(&host);
        grid.SetClientWidth(200);
        CPropTextItem row(res::kStrEmptyValue,
                          std::make_unique<CStringPropValue>(c.text, CPropValue::kEditorView),
                          CPropItem::kDisplayText, CPropItem::kEditButton);
        // The row's value carries the whole view: its text is the pan, its string the panorama's
        // path, and the marker and angle describe the compass.
        CPropValue& value = *row.GetValue();
        value.SetMarkerImage(kCompass);
        value.SetMarkerX(40);
        value.SetMarkerY(40);
        value.SetAngle(10);
        value.SetString(c.scenePath);
        grid.GetRows().push_back(&row);

        bool acted = false;
        int reported = 0;
        // Must be armed before the press below, which blocks in the modal loop; from then on only
        // the timer can act on the dialog.
        ViewEditorWatcher watcher([&](CViewEditorDlg& dialog) {
            acted = true;
            EXPECT_EQ(dialog.GetViewer().GetCurrentScene() != nullptr, c.scenePath == kPicture);
            EXPECT_FLOAT_EQ(dialog.GetDirectionDlg().GetAngle(), 10.0f);
            // Screen y grows downwards, so 50 pixels less than the centre's y is a point straight
            // above it, which gives 90 degrees.
            if (c.turn) TurnDirection(dialog.GetDirectionDlg(), 0, -50);
            // Read before the button is pressed, because the viewer goes with the dialog. It is
            // cut to a whole number in the same way as the row's text.
            reported = CViewEditorCore::TruncatePan(dialog.GetViewer().GetPan());
            wxCommandEvent press(wxEVT_BUTTON, c.button);
            press.SetEventObject(&dialog);
            dialog.GetEventHandler()->ProcessEvent(press);
        });
        grid.OnLButtonDown(195, 10);  // the row's button; returns when the dialog has closed
        // Without this the Cancel case would pass even if no dialog had opened, since its text and
        // angle are expected to stay as they were.
        EXPECT_TRUE(acted);
        EXPECT_EQ(row.GetText(), c.textAfter.empty() ? std::to_string(reported) : c.textAfter);
        EXPECT_EQ(value.GetAngle(), c.angleAfter);
        log.clear();
    }
}

}  // namespace
