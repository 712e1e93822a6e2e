/*
 * Checks what visiting each kind of control or hotspot answers and which one-per-skin flag the
 * visit flips. Visitor supplies the flag store the base class asks for, so a test can preset the
 * flags and read them after a visit. One parameterised suite calls the Visit methods directly, the
 * other builds real controls and goes through Accept, which also proves that a control picks the
 * Visit method of its own kind. A flag works as a toggle and the visit answers its new value, so
 * the order and number of visits on one visitor matter.
 */
#include "app/CAppElementVisitor.h"

#include "editor/common/CToolState.h"
#include "editor/framework/CCanvas.h"
#include "editor/framework/CHeadlessCanvasWnd.h"
#include "model/dialog/CColorRectElement.h"
#include "model/dialog/CPopupWindowFigure.h"
#include "model/hotspot/CCompass.h"
#include "model/hotspot/CMapHotspot.h"
#include "model/hotspot/CSceneHotspot.h"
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
#include "tests/model/support/EnglishLanguage.h"
#include "tests/model/support/FakeElementServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using shell::UniqueControl;

// A new one is made in each test, because the checks count on all flags being clear at the start.
class Visitor : public shell::CAppElementVisitor {
public:
    // Public so that a test can set a flag before a visit and read the flags after it.
    shell::CToolState state;

private:
    // Hands out a reference to the member: with a copy, the flips made by the base class would be
    // lost to the tests. The override may be private, since the base class reaches it by virtual
    // call.
    shell::CToolState& UniqueControlFlags() override { return state; }
};

// One row of the direct visits. The Visit methods differ in name and parameter type, so each row
// wraps its call in a lambda that needs only the visitor.
struct KindCase {
    const char* name;
    // The rows pass a null element, so the answer and the flag have to follow from which method
    // was called, not from the element.
    std::function<bool(CElementVisitor&)> visit;
    std::optional<UniqueControl> unique;  // the flag a visit flips, if any
    bool answer;                          // the answer of a kind without a flag
};

class AppVisitorKind : public ::testing::TestWithParam<KindCase> {};

// Splits on whether the kind has a flag. With one, two visits must answer true and then false;
// without one, both visits must give the same fixed answer. It is the only place that reads the
// answer field, and only for kinds without a flag.
TEST_P(AppVisitorKind, OnePerSkinKindsFlipTheirFlagOthersAnswerTheMask) {
    const KindCase& c = GetParam();
    Visitor visitor;
    if (!c.unique) {
        // Asked twice on purpose: a kind that wrongly toggled something would change its answer on
        // the second visit.
        EXPECT_EQ(c.visit(visitor), c.answer);
        EXPECT_EQ(c.visit(visitor), c.answer);
        // The cast relies on the enumerators running from 0 to kUniqueControlCount - 1 without
        // gaps.
        for (int k = 0; k < shell::kUniqueControlCount; ++k)
            EXPECT_FALSE(visitor.state.HasUnique(static_cast<UniqueControl>(k)));
        // The rest dereferences c.unique, which is undefined for an empty optional.
        return;
    }
    EXPECT_TRUE(c.visit(visitor));  // created: the skin now holds one
    EXPECT_TRUE(visitor.state.HasUnique(*c.unique));
    // Looks at the other flags too, so a visit that sets its own flag and a second one is caught.
    for (int k = 0; k < shell::kUniqueControlCount; ++k) {
        const auto other = static_cast<UniqueControl>(k);
        if (other != *c.unique) {
            EXPECT_FALSE(visitor.state.HasUnique(other));
        }
    }
    EXPECT_FALSE(c.visit(visitor));  // deleted: it holds none again
    EXPECT_FALSE(visitor.state.HasUnique(*c.unique));
}

// For example, the viewer row goes from clear to set (true) and back to clear (false), while the
// text_link row answers false twice and the window row true twice. The name becomes part of the
// test name, so it must be unique here and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Slots, AppVisitorKind,
    ::testing::Values(
        KindCase{"scene_url_hotspot",
                 [](CElementVisitor& v) { return v.VisitSceneUrlHotspot(nullptr); },
                 {},
                 true},
        KindCase{"scene_tour_hotspot",
                 [](CElementVisitor& v) { return v.VisitSceneTourHotspot(nullptr); },
                 {},
                 true},
        KindCase{"scene_sound_hotspot",
                 [](CElementVisitor& v) { return v.VisitSceneSoundHotspot(nullptr); },
                 {},
                 true},
        KindCase{"scene_image_hotspot",
                 [](CElementVisitor& v) { return v.VisitSceneImageHotspot(nullptr); },
                 {},
                 true},
        KindCase{"viewer", [](CElementVisitor& v) { return v.VisitViewerControl(nullptr); },
                 UniqueControl::Viewer, true},
        KindCase{"thumbnail", [](CElementVisitor& v) { return v.VisitThumbnailControl(nullptr); },
                 UniqueControl::Thumbnails, true},
        KindCase{"text_link",
                 [](CElementVisitor& v) { return v.VisitTextLinkControl(nullptr); },
                 {},
                 false},
        KindCase{"statusbar", [](CElementVisitor& v) { return v.VisitStatusbarControl(nullptr); },
                 UniqueControl::StatusBar, true},
        KindCase{"scene_description",
                 [](CElementVisitor& v) { return v.VisitSceneDescriptionControl(nullptr); },
                 UniqueControl::SceneDescription, true},
        KindCase{"map", [](CElementVisitor& v) { return v.VisitMapControl(nullptr); },
                 UniqueControl::Map, true},
        KindCase{"listbox", [](CElementVisitor& v) { return v.VisitListboxControl(nullptr); },
                 UniqueControl::Listbox, true},
        KindCase{
            "label", [](CElementVisitor& v) { return v.VisitLabelControl(nullptr); }, {}, false},
        KindCase{
            "image", [](CElementVisitor& v) { return v.VisitImageControl(nullptr); }, {}, false},
        KindCase{"combobox", [](CElementVisitor& v) { return v.VisitComboboxControl(nullptr); },
                 UniqueControl::Combobox, true},
        KindCase{
            "window", [](CElementVisitor& v) { return v.VisitWindowControl(nullptr); }, {}, true},
        KindCase{
            "button", [](CElementVisitor& v) { return v.VisitButtonControl(nullptr); }, {}, false},
        KindCase{"agent_info", [](CElementVisitor& v) { return v.VisitAgentInfoControl(nullptr); },
                 UniqueControl::AgentInfo, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The visit inverts the stored flag instead of setting it: preset to true, the status bar's first
// visit yields false, where a fresh visitor would yield true.
TEST(AppVisitor, AVisitStartsFromTheFlagALoaderSet) {
    Visitor visitor;
    visitor.state.SetHasUnique(UniqueControl::StatusBar, true);  // a loaded skin holds one
    EXPECT_FALSE(visitor.VisitStatusbarControl(nullptr));        // deleting it
    EXPECT_FALSE(visitor.state.HasUnique(UniqueControl::StatusBar));
}

// The image, listbox and combobox controls reach the visitor through their own Accept; the
// dialog figures never do.
TEST(AppVisitor, ImageListboxAndComboboxAcceptTheirKindsAndTheDialogFiguresNone) {
    // Declared before the controls, and the services before the object that installs them.
    // Destruction runs in reverse, so the services outlive the controls built while they were
    // installed.
    modeltest::FakeElementServices services;
    ScopedElementServices install(services);
    Visitor visitor;
    CListboxControl listbox;
    CComboboxControl combobox;
    CImageControl image;
    CPopupWindowFigure popup;
    CColorRectElement bar;

    EXPECT_TRUE(listbox.Accept(visitor));
    EXPECT_TRUE(visitor.state.HasUnique(UniqueControl::Listbox));
    // Checked before the combobox is visited, so that the two list kinds cannot share one flag
    // unnoticed.
    EXPECT_FALSE(visitor.state.HasUnique(UniqueControl::Combobox));
    EXPECT_TRUE(combobox.Accept(visitor));
    EXPECT_TRUE(visitor.state.HasUnique(UniqueControl::Combobox));
    // False here does not mean a flag was cleared: an image has none, and the loop below confirms
    // that nothing changed.
    EXPECT_FALSE(image.Accept(visitor));
    EXPECT_FALSE(popup.Accept(visitor));
    EXPECT_FALSE(bar.Accept(visitor));
    // After five visits only the listbox and combobox flags may be set.
    for (int k = 0; k < shell::kUniqueControlCount; ++k) {
        const auto kind = static_cast<UniqueControl>(k);
        EXPECT_EQ(visitor.state.HasUnique(kind),
                  kind == UniqueControl::Listbox || kind == UniqueControl::Combobox);
    }
    // The second visit of the same object toggles its flag back, just as a direct call of the
    // Visit method does.
    EXPECT_FALSE(listbox.Accept(visitor));  // the listbox is deleted again
    EXPECT_FALSE(visitor.state.HasUnique(UniqueControl::Listbox));
}

// Hotspots.
TEST(AppVisitor, SceneHotspotsAreAcceptedWithoutAFlagMapItemsAreNot) {
    Visitor visitor;
    CSceneImageHotspot image;
    CSceneSoundHotspot sound;
    CSceneTourHotspot tour;
    CSceneUrlHotspot url;
    // Calls go through CFigure pointers, so the virtual Accept of each class is what gets tested.
    // The vector only borrows the objects on the stack.
    for (CFigure* hotspot : std::vector<CFigure*>{&image, &sound, &tour, &url}) {
        EXPECT_TRUE(hotspot->Accept(visitor));
        EXPECT_TRUE(hotspot->Accept(visitor));  // no flag flips back
    }
    CMapImageHotspot mapImage;
    CMapSoundHotspot mapSound;
    CMapTourHotspot mapTour;
    CMapUrlHotspot mapUrl;
    CCompass compass;
    for (CFigure* item : std::vector<CFigure*>{&mapImage, &mapSound, &mapTour, &mapUrl, &compass})
        EXPECT_FALSE(item->Accept(visitor));
    // Covers all thirteen visits above, eight by scene hotspots and five by map items.
    for (int k = 0; k < shell::kUniqueControlCount; ++k)
        EXPECT_FALSE(visitor.state.HasUnique(static_cast<UniqueControl>(k)));
}

}  // namespace

// Skin buttons, labels, thumbnails, text links, scene description and status bar: the real
// controls reach the visitor through their Accept.
namespace {

// A row holds a factory rather than a finished control, because the table is built before any
// fixture exists and so before the element services are installed.
struct ControlCase {
    const char* name;
    std::function<std::unique_ptr<CFigure>()> make;
    // Empty for kinds without a flag, which in this table must answer false from the first visit
    // on.
    std::optional<UniqueControl> unique;
};

// Prepares the surroundings the controls are built in. The fixture is constructed before the test
// body and destroyed after it, so the services are still installed when the control made in the
// body is deleted.
class AppVisitorControl : public ::testing::TestWithParam<ControlCase> {
protected:
    EnglishLanguage m_english;
    modeltest::FakeElementServices m_services;
    // Must stay below m_services: members are initialised in declaration order, and this one takes
    // the services by reference.
    ScopedElementServices m_installed{m_services};
};

TEST_P(AppVisitorControl, ACreatedControlSetsItsKindsFlagOnlyForOnePerSkinKinds) {
    const ControlCase& c = GetParam();
    std::unique_ptr<CFigure> control = c.make();
    Visitor visitor;
    // A viewer must answer true here and a label false, since in this table a kind is accepted on
    // its first visit just when it has a flag.
    EXPECT_EQ(control->Accept(visitor), c.unique.has_value());
    for (int k = 0; k < shell::kUniqueControlCount; ++k) {
        const auto kind = static_cast<UniqueControl>(k);
        // An empty optional equals no value, so for a button the expected state is false for every
        // kind; for the map it is true for Map alone.
        EXPECT_EQ(visitor.state.HasUnique(kind), c.unique == kind) << k;
    }
    // Holds for both groups: a flag toggles back to false, and a kind without a flag answers false
    // each time.
    EXPECT_FALSE(control->Accept(visitor));  // removed again
}

// Lists only controls that can be built without arguments. The window control needs a canvas
// window and has its own test below.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AppVisitorControl,
    ::testing::Values(
        ControlCase{"button", [] { return std::make_unique<CButtonControl>(); }, {}},
        ControlCase{"label", [] { return std::make_unique<CLabelControl>(); }, {}},
        ControlCase{"text_link", [] { return std::make_unique<CTextLinkControl>(); }, {}},
        ControlCase{"thumbnail", [] { return std::make_unique<CThumbnailControl>(); },
                    UniqueControl::Thumbnails},
        ControlCase{"scene_description",
                    [] { return std::make_unique<CSceneDescriptionControl>(); },
                    UniqueControl::SceneDescription},
        ControlCase{"statusbar", [] { return std::make_unique<CStatusbarControl>(); },
                    UniqueControl::StatusBar},
        ControlCase{"viewer", [] { return std::make_unique<CViewerControl>(); },
                    UniqueControl::Viewer},
        ControlCase{"map", [] { return std::make_unique<CMapControl>(); }, UniqueControl::Map},
        ControlCase{"agent_info", [] { return std::make_unique<CAgentInfoControl>(); },
                    UniqueControl::AgentInfo}),
    [](const auto& info) { return std::string(info.param.name); });

// The skin's one window control is accepted every time and flips no flag.
TEST(AppVisitor, TheWindowControlIsAcceptedWithoutAFlag) {
    CCanvas canvas;
    // The canvas, the window on it and the control are declared in the order they depend on each
    // other, so they are destroyed the other way round.
    CHeadlessCanvasWnd window(&canvas, 400, 300);
    CWindowControl control(window);
    Visitor visitor;
    EXPECT_TRUE(control.Accept(visitor));
    EXPECT_TRUE(control.Accept(visitor));
    for (int k = 0; k < shell::kUniqueControlCount; ++k)
        EXPECT_FALSE(visitor.state.HasUnique(static_cast<UniqueControl>(k)));
}

}  // namespace
