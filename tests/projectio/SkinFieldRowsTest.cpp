// The field table of every figure kind of model/, through its rows: each case edits one value row
// as the property grid writes the user's answer into it (a colour, a font, a typed or chosen
// text, a file, an action, a scene, a loading screen), the figure applies its rows, and what
// arrives of it holds the value while every other row keeps what the unedited figure arrived
// with. A skin control arrives through its export read back by the skin reader of a project; a
// figure that stores no record of its own (the dialogs' figures, the tour path's frames and
// rows) through a second fill and apply of its rows. And the cases cover every editable value
// row each kind shows.

#include "model/dialog/CColorRectElement.h"
#include "model/dialog/CPopupWindowFigure.h"
#include "model/hotspot/CCompass.h"
#include "model/hotspot/CMapHotspot.h"
#include "model/hotspot/CSceneHotspot.h"
#include "model/property/CPropItem.h"
#include "model/property/CPropValue.h"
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
#include "model/tourpath/CFrameFigure.h"
#include "model/tourpath/CPathIconElement.h"
#include "model/tourpath/GridGeometry.h"
#include "platform/fs/Path.h"
#include "projectio/HotspotKindsReader.h"
#include "projectio/SkinReaderKinds.h"
#include "resources/ResourceIds.h"
#include "tests/model/support/FakeCanvasWnd.h"
#include "tests/model/support/FakeEditor.h"
#include "tests/model/support/SkinControlEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace {

using modeltest::Text;
using platform::gfx::Color;

// What a click does, as the action editor hands it to the row.
struct Action {
    // The defaulted comparison below covers the four members together. FieldValue needs it,
    // because comparing two variants compares the alternatives they hold.
    int kind;
    std::string imagePath;
    std::string href;
    int targetKind;
    bool operator==(const Action&) const = default;
};

// The loading screen, as its editor hands it to the row.
struct Loading {
    std::string waitingImage;
    int x, y, width, height;
    Color color;
    bool operator==(const Loading&) const = default;
};

// A scene for the scene picker's answer.
struct Scene {
    // A type of its own keeps a scene apart from a typed text inside Edit. EditRow sends a scene
    // to SetString and a plain string to SetText, and two bare strings could not be told apart.
    std::string path;
};

// A choice picked from the row's list, by the id of its text (the cases are made before the
// language library is open).
struct Choice {
    // Holding the id instead of the text delays the lookup until EditRow runs inside a test. Like
    // Scene, the wrapper also gives the choice an alternative of its own in Edit.
    unsigned text;
};

// What the control holds for a row, by its own getter.
using FieldValue = std::variant<Color, CFontInfo, std::string, int, bool, Action, Loading>;
// What the grid writes into the row's value: a colour or a font from its dialog, a typed text
// or number, a file, a choice, an action, a scene, a loading screen.
using Edit = std::variant<Color, CFontInfo, std::string, Choice, Action, Scene, Loading>;
using Getter = std::function<FieldValue(const CFigure&)>;

// The underline isn't set here, which matters to the text link: LinkFontOf clears it on the font
// it reads before comparing with a font made by this helper.
CFontInfo Font(const std::string& name, int size, bool bold, bool italic) {
    CFontInfo font;
    font.SetName(name);
    font.SetSize(size);
    font.SetBold(bold);
    font.SetItalic(italic);
    return font;
}

// Unlike every default and every other case's value.
const Color kTyped = 0x123456;
// The constants in this block are initialised from top to bottom, so one that uses another has to
// stand below it. The action below uses the scene path, and the loading screen uses the picture
// and the colour.
const CFontInfo kTypedFont = Font("Courier", 140, true, true);
const std::string kTypedText = "Typed text";
// A picture of the fixtures, which the reader of a project's skin takes as it stands.
const std::string kTypedPicture = modeltest::Picture("pic_7x4.jpg");
// Scenes in a folder below the project, stored relative to it.
const std::string kProject = platform::fs::FromNative("/tmp/fields/tour.vtp");
// The project lies in /tmp/fields, so relative to it this scene is scenes/hall.jpg. The cases
// expect the full path after reading, which means the reader has to put the project's folder back
// in front.
const std::string kScene = platform::fs::FromNative("/tmp/fields/scenes/hall.jpg");
// The address contains a space, so the action cases also check that such an address comes back
// from the export unchanged. The same holds for the hotspot address cases.
const Action kTypedAction{1, kScene, "https://example.org/a b", 1};
// Files beside the project that do not load, so that no picture resizes a hotspot.
const std::string kMark = platform::fs::FromNative("/tmp/fields/marks/mark.png");
// The sound hotspot cases expect this full path back, as the scene cases do with theirs. The tour
// path row uses the picture fixture for its sound instead, since its value arrives through its own
// rows and not through a reader.
const std::string kSound = platform::fs::FromNative("/tmp/fields/sounds/wind.wav");
// The four numbers differ from one another, so swapping two of them, such as x 5 with y 6 or width
// 70 with height 8, makes the comparison fail.
const Loading kTypedLoading{kTypedPicture, 5, 6, 70, 8, kTyped};

// Wraps a getter so that cases of different classes share one call type. The decay turns a
// returned reference into a value of its own, so the result doesn't depend on the figure still
// holding it. The downcast is unchecked: Control has to be the class that Make builds for the
// case's shape, or a base of it, as CHotspotElement is for the hotspots.
template <class Control, class Value>
Getter By(Value (Control::*get)() const) {
    return [get](const CFigure& figure) {
        return FieldValue{std::decay_t<Value>((static_cast<const Control&>(figure).*get)())};
    };
}

// A frame's view angle, which the frame keeps in whole degrees.
Getter DegreesBy(float (CFrameFigure::*get)() const) {
    // The getter returns a float while the cases expect an int, and variants holding different
    // alternatives compare unequal. The cast drops any fraction towards zero: -45.0 becomes -45,
    // and 12.9 would become 12.
    return [get](const CFigure& figure) {
        return FieldValue{static_cast<int>((static_cast<const CFrameFigure&>(figure).*get)())};
    };
}

// Gathers the four parts of the action into one value, because they are edited through a single
// row. A control used here must offer these four getters; the image and the text link cases do.
template <class Control>
Getter ActionOf() {
    return [](const CFigure& control) {
        const auto& c = static_cast<const Control&>(control);
        return FieldValue{
            Action{c.GetActionKind(), c.GetActionImagePath(), c.GetHref(), c.GetTargetKind()}};
    };
}

// The link's font as a record stores it: the underline is the link behaviour's, set on the
// font by LoadPicture and never stored.
Getter LinkFontOf() {
    return [](const CFigure& control) {
        // The font is copied first, so clearing the underline changes what is compared and leaves
        // the control as it was. Without the clearing, a link underlined by LoadPicture would
        // differ from the typed font even if name, size, bold and italic had arrived intact.
        CFontInfo font = static_cast<const CTextLinkControl&>(control).GetTextFont();
        font.SetUnderline(false);
        return FieldValue{font};
    };
}

// One row carries the waiting image, the bar's four measures and the colour, so they are read as
// one value. The test of a single row later adjusts parts of such a value for the window's back
// image case.
Getter LoadingOf() {
    return [](const CFigure& control) {
        const auto& window = static_cast<const CWindowControl&>(control);
        return FieldValue{Loading{window.GetWaitingImage(), window.GetProgressBarX(),
                                  window.GetProgressBarY(), window.GetProgressBarWidth(),
                                  window.GetProgressBarHeight(), window.GetWaitingColor()}};
    };
}

// The kinds, and the buttons whose rows differ with their kind.
enum class Shape {
    // The order of the hotspot entries carries meaning: IsSceneHotspot and IsMapHotspot test
    // ranges of it. The other shapes are told apart by switches. A new shape needs a name in
    // NameOf, an object in Make, an entry in the Shapes instantiation and, unless it exports as a
    // skin control, a place in ArrivalOf.
    Window,
    Viewer,
    Map,
    Image,
    Listbox,
    Combobox,
    Button,
    SpeedButton,
    HelpButton,
    WebLinkButton,
    TourPathButton,
    SceneLinkButton,
    TwoStateButton,
    Thumbnail,
    AgentInfo,
    TextLink,
    SceneDescription,
    Statusbar,
    Label,
    Popup,
    ProgressBar,
    Frame,
    PathRow,
    // The rows every scene hotspot shows, run on a sound hotspot, and every map hotspot's.
    SceneHotspot,
    SceneImageHotspot,
    SceneSoundHotspot,
    SceneTourHotspot,
    SceneUrlHotspot,
    MapHotspot,
    MapImageHotspot,
    MapSoundHotspot,
    MapTourHotspot,
    MapUrlHotspot,
    Compass,
};

// Relies on the enum's order: a scene hotspot shape added outside the stretch from SceneHotspot to
// SceneUrlHotspot would be taken for a skin control by ArrivalOf and for a button by the default
// of Make.
bool IsSceneHotspot(Shape shape) {
    return shape >= Shape::SceneHotspot && shape <= Shape::SceneUrlHotspot;
}
// The map hotspots are the stretch right after the scene ones. The compass follows MapUrlHotspot
// and stays outside, so ArrivalOf and ReadHotspot name it separately.
bool IsMapHotspot(Shape shape) {
    return shape >= Shape::MapHotspot && shape <= Shape::MapUrlHotspot;
}

// How a figure's values arrive: a skin control through its export read back by the skin reader
// of a project, a hotspot or compass through its export read back by the project reader's
// hotspot kinds, any other figure (which the project writes from its getters, or which lives in
// a dialog) through a second fill and apply of its rows.
enum class Arrival { SkinReader, HotspotReader, Rows };

Arrival ArrivalOf(Shape shape) {
    // Hotspots and the compass are settled before the switch, so the switch needs to list only the
    // figures that arrive through their rows.
    if (IsSceneHotspot(shape) || IsMapHotspot(shape) || shape == Shape::Compass)
        return Arrival::HotspotReader;
    switch (shape) {
        case Shape::Popup:
        case Shape::ProgressBar:
        case Shape::Frame:
        case Shape::PathRow:
            return Arrival::Rows;
        // Whatever isn't listed counts as a skin control. Arrived then casts the figure to
        // CSkinControl unchecked, and the coverage test leaves its placement group out, so a
        // figure of another family must be listed above.
        default:
            return Arrival::SkinReader;
    }
}

// The placement rows of a skin control are its base's, outside its table.
bool IsSkinControl(Shape shape) { return ArrivalOf(shape) == Arrival::SkinReader; }

// These names become the suffixes of the coverage tests, where a name has to be unique, not empty,
// and made of letters, digits and underscores.
const char* NameOf(Shape shape) {
    switch (shape) {
        case Shape::Window:
            return "window";
        case Shape::Viewer:
            return "viewer";
        case Shape::Map:
            return "map";
        case Shape::Image:
            return "image";
        case Shape::Listbox:
            return "listbox";
        case Shape::Combobox:
            return "combobox";
        case Shape::Button:
            return "button";
        case Shape::SpeedButton:
            return "speed_button";
        case Shape::HelpButton:
            return "help_button";
        case Shape::WebLinkButton:
            return "web_link_button";
        case Shape::TourPathButton:
            return "tour_path_button";
        case Shape::SceneLinkButton:
            return "scene_link_button";
        case Shape::TwoStateButton:
            return "two_state_button";
        case Shape::Thumbnail:
            return "thumbnail";
        case Shape::AgentInfo:
            return "agentinfo";
        case Shape::TextLink:
            return "textlink";
        case Shape::SceneDescription:
            return "scenedescription";
        case Shape::Statusbar:
            return "statusbar";
        case Shape::Label:
            return "label";
        case Shape::Popup:
            return "popup";
        case Shape::ProgressBar:
            return "progress_bar";
        case Shape::Frame:
            return "frame";
        case Shape::PathRow:
            return "path_row";
        case Shape::SceneHotspot:
            return "scene_hotspot";
        case Shape::SceneImageHotspot:
            return "scene_image_hotspot";
        case Shape::SceneSoundHotspot:
            return "scene_sound_hotspot";
        case Shape::SceneTourHotspot:
            return "scene_tour_hotspot";
        case Shape::SceneUrlHotspot:
            return "scene_url_hotspot";
        case Shape::MapHotspot:
            return "map_hotspot";
        case Shape::MapImageHotspot:
            return "map_image_hotspot";
        case Shape::MapSoundHotspot:
            return "map_sound_hotspot";
        case Shape::MapTourHotspot:
            return "map_tour_hotspot";
        case Shape::MapUrlHotspot:
            return "map_url_hotspot";
        case Shape::Compass:
            return "compass";
    }
    // Reached when no case matched. With no default in the switch, a compiler that warns about
    // unhandled enumerators can point out a shape that has no name yet.
    return "";
}

// The button kind of a button shape; 0 for the other kinds.
int ButtonKindOf(Shape shape) {
    // The number is passed to SetKind by Show before the figure is set up, and it decides which
    // rows the button shows. CoveringShape uses it too, to tell buttons from other shapes.
    switch (shape) {
        case Shape::Button:
            return 9;
        case Shape::SpeedButton:
            return 3;
        case Shape::HelpButton:
            return 14;
        case Shape::WebLinkButton:
            return 15;
        case Shape::TourPathButton:
            return 16;
        case Shape::SceneLinkButton:
            return 17;
        case Shape::TwoStateButton:
            return CButtonControl::kTwoStateKind;
        default:
            // Zero means "not a button" to both callers: Show then leaves SetKind out, and
            // CoveringShape returns the shape itself. A button shape that returned 0 would be
            // shown with whatever kind it was built with.
            return 0;
    }
}

// The buttons of one state show the rows all kinds share as the plain button does; its cases
// cover those rows for them.
// The hotspots of one surface show the rows all kinds share as their base does; the
// SceneHotspot and MapHotspot cases cover those rows for them.
Shape CoveringShape(Shape shape) {
    // Three examples: SceneUrlHotspot gives SceneHotspot, SpeedButton has kind 3 and gives Button,
    // and Window has kind 0 and gives Window.
    if (IsSceneHotspot(shape)) return Shape::SceneHotspot;
    if (IsMapHotspot(shape)) return Shape::MapHotspot;
    const int kind = ButtonKindOf(shape);
    // The two-state button covers itself, because its captions, hints and pictures sit in two
    // subgroups and the plain button's paths would not find them.
    return kind && kind != CButtonControl::kTwoStateKind ? Shape::Button : shape;
}

// The edit and the expected value are kept apart because a row often takes another form than the
// figure stores: the text "45" becomes the speed 45, and the choice "stretch" becomes size mode 2.
// The expected alternative has to be the one the getter yields, as an int 0 and a bool false
// compare unequal inside a variant.
struct RowCase {
    const char* name;
    Shape shape;
    // The row's labels from its top-level group down.
    std::vector<unsigned> path;
    // EditRow chooses the setters by the alternative held here, so a number is given as text, and
    // a scene or a list choice in its wrapper.
    Edit edit;
    // What the figure, and the figure as it arrives, hold.
    FieldValue expected;
    // Has to accept the figure as made by Show as well as the one returned by Arrived, since the
    // test calls it on both.
    Getter read;
};

// A failing case names itself.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

// A case whose row takes the value it should arrive with.
template <class Value>
RowCase Typed(const char* name, Shape shape, std::vector<unsigned> path, const Value& value,
              Getter read) {
    // The value must be an alternative of both variants. A colour, a font, a string, an action and
    // a loading screen are; a number or a bool isn't in Edit, and a scene or a choice isn't in
    // FieldValue, so those cases are written out in full. Callers wrap literals in std::string for
    // the same reason.
    return {name, shape, std::move(path), Edit{value}, FieldValue{value}, std::move(read)};
}

// The table drives three things: the single-row tests, the check that other rows stay untouched,
// and the coverage test. Adding a case extends all of them. The letters below are short names for
// the classes whose getters the cases bind.
const std::vector<RowCase>& RowCases() {
    using W = CWindowControl;
    using V = CViewerControl;
    using M = CMapControl;
    using I = CImageControl;
    using L = CListboxControl;
    using C = CComboboxControl;
    using B = CButtonControl;
    using T = CThumbnailControl;
    using A = CAgentInfoControl;
    using K = CTextLinkControl;
    using D = CSceneDescriptionControl;
    using S = CStatusbarControl;
    using N = CLabelControl;
    using P = CPopupWindowFigure;
    using E = CColorRectElement;
    using F = CFrameFigure;
    using Q = CPathIconElement;
    using H = CHotspotElement;
    using G = CCompass;
    // These ids head groups and are the leading steps of the paths. A path has to name each level
    // as the window nests it, for example general, then the horizontal scrollbar group, then its
    // colour row.
    const unsigned general = res::kStrGeneralGroup;
    const unsigned behaviour = res::kStrBehaviorGroup;
    const unsigned hBar = res::kStrHScrollbarGroup;
    const unsigned vBar = res::kStrVScrollbarGroup;
    const unsigned comboButton = res::kStrComboButtonGroup;
    const unsigned thumbnailSize = res::kStrThumbnailSizeGroup;
    // The two-state button shows the same caption, hint and picture labels under both of these
    // groups. The group in the path is what separates them: under "selected" the cases read the
    // getters ending in Movie, under "normal" the plain ones.
    const unsigned selected = res::kStrButtonSelectedGroup;
    const unsigned normal = res::kStrButtonNormalGroup;
    // One text id serves several figures. The window's loading screen and the image's action are
    // found under it by its own name; the hotspot and compass cases reach their own rows under it
    // through this shorter one.
    const unsigned target = res::kStrLoadingScreenGroup;
    // The vector is filled once and not changed afterwards, so a pointer to one of its cases stays
    // valid. The single-row test keeps such pointers beside the values it recorded.
    static const std::vector<RowCase> cases = {
        Typed("window_title", Shape::Window, {general, res::kStrTitleLabel}, kTypedText,
              By(&W::GetTitle)),
        Typed("window_back", Shape::Window, {general, res::kStrWindowBackColorLabel}, kTyped,
              By(&W::GetBackColor)),
        Typed("window_back_image", Shape::Window, {general, res::kStrWindowBackImageLabel},
              kTypedPicture, By(&W::GetBackImage)),
        Typed("window_hbar", Shape::Window, {general, hBar, res::kStrHScrollbarColorLabel}, kTyped,
              By(&W::GetHScrollbarColor)),
        Typed("window_hbar_image", Shape::Window, {general, hBar, res::kStrHScrollbarImageLabel},
              kTypedPicture, By(&W::GetHScrollbarImage)),
        Typed("window_hbar_mouse_over", Shape::Window,
              {general, hBar, res::kStrHScrollbarMOImageLabel}, kTypedPicture,
              By(&W::GetHScrollbarMOImage)),
        Typed("window_hbar_mouse_down", Shape::Window,
              {general, hBar, res::kStrHScrollbarMDImageLabel}, kTypedPicture,
              By(&W::GetHScrollbarMDImage)),
        Typed("window_vbar", Shape::Window, {general, vBar, res::kStrVScrollbarColorLabel}, kTyped,
              By(&W::GetVScrollbarColor)),
        Typed("window_vbar_image", Shape::Window, {general, vBar, res::kStrVScrollbarImageLabel},
              kTypedPicture, By(&W::GetVScrollbarImage)),
        Typed("window_vbar_mouse_over", Shape::Window,
              {general, vBar, res::kStrVScrollbarMOImageLabel}, kTypedPicture,
              By(&W::GetVScrollbarMOImage)),
        Typed("window_vbar_mouse_down", Shape::Window,
              {general, vBar, res::kStrVScrollbarMDImageLabel}, kTypedPicture,
              By(&W::GetVScrollbarMDImage)),
        Typed("window_loading_screen", Shape::Window,
              {res::kStrLoadingScreenGroup, res::kStrLoadingScreenLabel}, kTypedLoading,
              LoadingOf()),

        Typed("viewer_back", Shape::Viewer, {general, res::kStrViewerBackColorLabel}, kTyped,
              By(&V::GetBackColor)),
        Typed("viewer_mask", Shape::Viewer, {general, res::kStrMaskImageLabel}, kTypedPicture,
              By(&V::GetMaskImage)),

        Typed("map_back", Shape::Map, {general, res::kStrMapBackColorLabel}, kTyped,
              By(&M::GetBackColor)),
        Typed("map_border", Shape::Map, {general, res::kStrMapBorderColorLabel}, kTyped,
              By(&M::GetBorderColor)),

        // Stretched is SizeMode 2.
        {"image_size_mode",
         Shape::Image,
         {general, res::kStrSizeModeLabel},
         Choice{res::kStrSizeModeStretch},
         2,
         By(&I::GetSizeMode)},
        Typed("image_file", Shape::Image, {general, res::kStrImageFileLabel}, kTypedPicture,
              By(&I::GetImage)),
        Typed("image_action", Shape::Image,
              {res::kStrLoadingScreenGroup, res::kStrImageActionLabel}, kTypedAction,
              ActionOf<I>()),

        Typed("listbox_back", Shape::Listbox, {general, res::kStrListboxBackColorLabel}, kTyped,
              By(&L::GetBackColor)),
        Typed("listbox_font", Shape::Listbox, {general, res::kStrListboxFontLabel}, kTypedFont,
              By(&L::GetFont)),
        Typed("listbox_text", Shape::Listbox, {general, res::kStrListboxTextColorLabel}, kTyped,
              By(&L::GetTextColor)),
        Typed("listbox_mouse_over", Shape::Listbox, {general, res::kStrListboxMOColorLabel}, kTyped,
              By(&L::GetTextMOColor)),
        Typed("listbox_mouse_down", Shape::Listbox, {general, res::kStrListboxMDColorLabel}, kTyped,
              By(&L::GetTextMDColor)),
        Typed("listbox_border", Shape::Listbox, {general, res::kStrListboxBorderColorLabel}, kTyped,
              By(&L::GetBorderColor)),

        Typed("combobox_font", Shape::Combobox, {general, res::kStrComboboxFontLabel}, kTypedFont,
              By(&C::GetFont)),
        Typed("combobox_text", Shape::Combobox, {general, res::kStrComboboxTextColorLabel}, kTyped,
              By(&C::GetTextColor)),
        Typed("combobox_mouse_over", Shape::Combobox, {general, res::kStrComboboxMOColorLabel},
              kTyped, By(&C::GetTextMOColor)),
        Typed("combobox_mouse_down", Shape::Combobox, {general, res::kStrComboboxMDColorLabel},
              kTyped, By(&C::GetTextMDColor)),
        Typed("combobox_button_color", Shape::Combobox,
              {general, comboButton, res::kStrComboButtonColorLabel}, kTyped,
              By(&C::GetButtonBackColor)),
        Typed("combobox_button_image", Shape::Combobox,
              {general, comboButton, res::kStrComboButtonImageLabel}, kTypedPicture,
              By(&C::GetButtonImage)),
        Typed("combobox_button_mouse_over_image", Shape::Combobox,
              {general, comboButton, res::kStrComboButtonMOImageLabel}, kTypedPicture,
              By(&C::GetButtonMOImage)),
        Typed("combobox_button_mouse_down_image", Shape::Combobox,
              {general, comboButton, res::kStrComboButtonMDImageLabel}, kTypedPicture,
              By(&C::GetButtonMDImage)),
        Typed("combobox_border", Shape::Combobox, {general, res::kStrComboboxBorderColorLabel},
              kTyped, By(&C::GetBorderColor)),

        Typed("button_caption", Shape::Button, {general, res::kStrButtonCaptionLabel}, kTypedText,
              By(&B::GetText)),
        {"button_align",
         Shape::Button,
         {general, res::kStrButtonAlignLabel},
         Choice{res::kStrAlignRight},
         2,
         By(&B::GetTextAlign)},
        Typed("button_font", Shape::Button, {general, res::kStrButtonFontLabel}, kTypedFont,
              By(&B::GetFont)),
        Typed("button_color", Shape::Button, {general, res::kStrButtonColorLabel}, kTyped,
              By(&B::GetColor)),
        Typed("button_hint", Shape::Button, {general, res::kStrButtonHintLabel}, kTypedText,
              By(&B::GetHint)),
        Typed("button_hint_color", Shape::Button, {general, res::kStrButtonHintColorLabel}, kTyped,
              By(&B::GetHintColor)),
        Typed("button_image", Shape::Button, {general, res::kStrButtonImageLabel}, kTypedPicture,
              By(&B::GetImage)),
        Typed("button_mouse_over_image", Shape::Button, {general, res::kStrButtonMOImageLabel},
              kTypedPicture, By(&B::GetMOImage)),
        Typed("button_mouse_down_image", Shape::Button, {general, res::kStrButtonMDImageLabel},
              kTypedPicture, By(&B::GetMDImage)),
        {"button_effect",
         Shape::Button,
         {behaviour, res::kStrButtonEffectLabel},
         Choice{res::kStrNo},
         false,
         By(&B::GetButtonEffect)},
        {"button_speed",
         Shape::SpeedButton,
         {behaviour, res::kStrButtonSpeedLabel},
         std::string("45"),
         45,
         By(&B::GetSpeed)},
        Typed("button_help_file", Shape::HelpButton, {behaviour, res::kStrButtonHelpFileLabel},
              kTypedPicture, By(&B::GetHelpFile)),
        Typed("button_web_address", Shape::WebLinkButton, {behaviour, res::kStrButtonHrefLabel},
              std::string("https://example.org/help"), By(&B::GetHref)),
        Typed("button_target", Shape::WebLinkButton, {behaviour, res::kStrButtonTargetLabel},
              std::string("_self"), By(&B::GetTarget)),
        Typed("button_tour_path", Shape::TourPathButton, {behaviour, res::kStrButtonTourPathLabel},
              std::string("Walk"), By(&B::GetTourPath)),
        {"button_scene_link",
         Shape::SceneLinkButton,
         {behaviour, res::kStrButtonSceneLinkLabel},
         Scene{kScene},
         kScene,
         By(&B::GetLinkImage)},

        {"two_state_align",
         Shape::TwoStateButton,
         {general, res::kStrButtonAlignLabel},
         Choice{res::kStrAlignLeft},
         0,
         By(&B::GetTextAlign)},
        Typed("two_state_font", Shape::TwoStateButton, {general, res::kStrButtonFontLabel},
              kTypedFont, By(&B::GetFont)),
        Typed("two_state_color", Shape::TwoStateButton, {general, res::kStrButtonColorLabel},
              kTyped, By(&B::GetColor)),
        Typed("two_state_hint_color", Shape::TwoStateButton,
              {general, res::kStrButtonHintColorLabel}, kTyped, By(&B::GetHintColor)),
        Typed("two_state_selected_caption", Shape::TwoStateButton,
              {general, selected, res::kStrButtonCaptionLabel}, kTypedText, By(&B::GetTextMovie)),
        Typed("two_state_selected_hint", Shape::TwoStateButton,
              {general, selected, res::kStrButtonHintLabel}, kTypedText, By(&B::GetHintMovie)),
        Typed("two_state_selected_image", Shape::TwoStateButton,
              {general, selected, res::kStrButtonImageLabel}, kTypedPicture, By(&B::GetImageMovie)),
        Typed("two_state_selected_mouse_over_image", Shape::TwoStateButton,
              {general, selected, res::kStrButtonMOImageLabel}, kTypedPicture,
              By(&B::GetMOImageMovie)),
        Typed("two_state_selected_mouse_down_image", Shape::TwoStateButton,
              {general, selected, res::kStrButtonMDImageLabel}, kTypedPicture,
              By(&B::GetMDImageMovie)),
        Typed("two_state_caption", Shape::TwoStateButton,
              {general, normal, res::kStrButtonCaptionLabel}, kTypedText, By(&B::GetText)),
        Typed("two_state_hint", Shape::TwoStateButton, {general, normal, res::kStrButtonHintLabel},
              kTypedText, By(&B::GetHint)),
        Typed("two_state_image", Shape::TwoStateButton,
              {general, normal, res::kStrButtonImageLabel}, kTypedPicture, By(&B::GetImage)),
        Typed("two_state_mouse_over_image", Shape::TwoStateButton,
              {general, normal, res::kStrButtonMOImageLabel}, kTypedPicture, By(&B::GetMOImage)),
        Typed("two_state_mouse_down_image", Shape::TwoStateButton,
              {general, normal, res::kStrButtonMDImageLabel}, kTypedPicture, By(&B::GetMDImage)),
        {"two_state_effect",
         Shape::TwoStateButton,
         {behaviour, res::kStrButtonEffectLabel},
         Choice{res::kStrNo},
         false,
         By(&B::GetButtonEffect)},
        Typed("two_state_tour_path", Shape::TwoStateButton,
              {behaviour, res::kStrButtonTourPathLabel}, std::string("Walk"), By(&B::GetTourPath)),

        Typed("thumbnail_back", Shape::Thumbnail, {general, res::kStrThumbnailBackColorLabel},
              kTyped, By(&T::GetBackColor)),
        Typed("thumbnail_select", Shape::Thumbnail, {general, res::kStrThumbnailSelectColorLabel},
              kTyped, By(&T::GetSelectColor)),
        Typed("thumbnail_mouse_over", Shape::Thumbnail, {general, res::kStrThumbnailMOColorLabel},
              kTyped, By(&T::GetMOSelectColor)),
        Typed("thumbnail_mouse_down", Shape::Thumbnail, {general, res::kStrThumbnailMDColorLabel},
              kTyped, By(&T::GetMDSelectColor)),
        {"thumbnail_width",
         Shape::Thumbnail,
         {general, thumbnailSize, res::kStrThumbnailWidthLabel},
         std::string("120"),
         120,
         By(&T::GetElementWidth)},
        {"thumbnail_height",
         Shape::Thumbnail,
         {general, thumbnailSize, res::kStrThumbnailHeightLabel},
         std::string("40"),
         40,
         By(&T::GetElementHeight)},
        Typed("thumbnail_border", Shape::Thumbnail, {general, res::kStrThumbnailBorderColorLabel},
              kTyped, By(&T::GetBorderColor)),
        // The grid is LineMode false.
        {"thumbnail_mode",
         Shape::Thumbnail,
         {behaviour, res::kStrThumbnailModeLabel},
         Choice{res::kStrThumbnailModeGrid},
         false,
         By(&T::GetLineMode)},
        {"thumbnail_caption",
         Shape::Thumbnail,
         {behaviour, res::kStrThumbnailCaptionLabel},
         Choice{res::kStrNo},
         false,
         By(&T::GetSceneNameVisible)},
        Typed("thumbnail_caption_color", Shape::Thumbnail,
              {behaviour, res::kStrThumbnailCaptionColorLabel}, kTyped, By(&T::GetSceneNameColor)),

        // Stacked is Layout false.
        {"agentinfo_layout",
         Shape::AgentInfo,
         {general, res::kStrAgentLayoutLabel},
         Choice{res::kStrAgentStacked},
         false,
         By(&A::GetLayout)},
        Typed("agentinfo_name", Shape::AgentInfo, {general, res::kStrAgentNameLabel}, kTypedText,
              By(&A::GetName)),
        Typed("agentinfo_phone", Shape::AgentInfo, {general, res::kStrAgentPhoneLabel},
              std::string("+1 555 0100"), By(&A::GetPhone)),
        Typed("agentinfo_fax", Shape::AgentInfo, {general, res::kStrAgentFaxLabel},
              std::string("+1 555 0101"), By(&A::GetFax)),
        Typed("agentinfo_website", Shape::AgentInfo, {general, res::kStrAgentWebsiteLabel},
              std::string("https://example.org/"), By(&A::GetWebsite)),
        Typed("agentinfo_email", Shape::AgentInfo, {general, res::kStrAgentEmailLabel},
              std::string("agent@example.org"), By(&A::GetEmail)),
        Typed("agentinfo_image", Shape::AgentInfo, {general, res::kStrAgentImageLabel},
              kTypedPicture, By(&A::GetAgentImage)),

        Typed("textlink_text", Shape::TextLink, {general, res::kStrTextLinkTextLabel}, kTypedText,
              By(&K::GetText)),
        {"textlink_align",
         Shape::TextLink,
         {general, res::kStrTextLinkAlignLabel},
         Choice{res::kStrAlignLeft},
         0,
         By(&K::GetTextAlign)},
        Typed("textlink_font", Shape::TextLink, {general, res::kStrTextLinkFontLabel}, kTypedFont,
              LinkFontOf()),
        Typed("textlink_color", Shape::TextLink, {general, res::kStrTextLinkColorLabel}, kTyped,
              By(&K::GetTextColor)),
        Typed("textlink_mouse_over", Shape::TextLink, {general, res::kStrTextLinkMOColorLabel},
              kTyped, By(&K::GetTextMOColor)),
        Typed("textlink_mouse_down", Shape::TextLink, {general, res::kStrTextLinkMDColorLabel},
              kTyped, By(&K::GetTextMDColor)),
        // Underlined never is LinkBehavior 2.
        {"textlink_behavior",
         Shape::TextLink,
         {behaviour, res::kStrTextLinkBehaviorLabel},
         Choice{res::kStrTextLinkUnderlineNever},
         2,
         By(&K::GetLinkBehavior)},
        Typed("textlink_action", Shape::TextLink, {behaviour, res::kStrTextLinkActionLabel},
              kTypedAction, ActionOf<K>()),

        Typed("scenedescription_font", Shape::SceneDescription,
              {general, res::kStrSceneDescriptionFontLabel}, kTypedFont, By(&D::GetTextFont)),
        Typed("scenedescription_color", Shape::SceneDescription,
              {general, res::kStrSceneDescriptionColorLabel}, kTyped, By(&D::GetTextColor)),

        Typed("statusbar_font", Shape::Statusbar, {general, res::kStrStatusbarFontLabel},
              kTypedFont, By(&S::GetTextFont)),
        Typed("statusbar_color", Shape::Statusbar, {general, res::kStrStatusbarColorLabel}, kTyped,
              By(&S::GetTextColor)),

        Typed("label_text", Shape::Label, {general, res::kStrLabelTextLabel}, kTypedText,
              By(&N::GetText)),
        // The right-hand choice is TextAlign 2.
        {"label_align",
         Shape::Label,
         {general, res::kStrLabelAlignLabel},
         Choice{res::kStrAlignRight},
         2,
         By(&N::GetTextAlign)},
        Typed("label_font", Shape::Label, {general, res::kStrLabelFontLabel}, kTypedFont,
              By(&N::GetFont)),
        Typed("label_color", Shape::Label, {general, res::kStrLabelColorLabel}, kTyped,
              By(&N::GetColor)),

        Typed("popup_border", Shape::Popup,
              {res::kStrPopupBorderGroup, res::kStrPopupBorderColorLabel}, kTyped,
              By(&P::GetBorderColor)),
        Typed("popup_border_drag", Shape::Popup,
              {res::kStrPopupBorderGroup, res::kStrPopupBorderDragColorLabel}, kTyped,
              By(&P::GetBorderDragColor)),
        Typed("popup_title", Shape::Popup,
              {res::kStrPopupTitleGroup, res::kStrPopupTitleColorLabel}, kTyped,
              By(&P::GetTitleColor)),
        Typed("popup_title_drag", Shape::Popup,
              {res::kStrPopupTitleGroup, res::kStrPopupTitleDragColorLabel}, kTyped,
              By(&P::GetTitleDragColor)),
        Typed("popup_close", Shape::Popup,
              {res::kStrPopupCloseGroup, res::kStrPopupCloseImageLabel}, kTypedPicture,
              By(&P::GetCloseButtonImage)),
        Typed("popup_close_mouse_over", Shape::Popup,
              {res::kStrPopupCloseGroup, res::kStrPopupCloseMOImageLabel}, kTypedPicture,
              By(&P::GetCloseButtonMOImage)),
        Typed("popup_close_mouse_down", Shape::Popup,
              {res::kStrPopupCloseGroup, res::kStrPopupCloseMDImageLabel}, kTypedPicture,
              By(&P::GetCloseButtonMDImage)),

        Typed("progress_bar_image", Shape::ProgressBar,
              {res::kStrBarImageGroup, res::kStrBarImageLabel}, kTypedPicture,
              By(&E::GetImagePath)),
        {"progress_bar_x",
         Shape::ProgressBar,
         {res::kStrBarGroup, res::kStrBarXLabel},
         std::string("5"),
         5,
         By(&E::GetLeft)},
        {"progress_bar_y",
         Shape::ProgressBar,
         {res::kStrBarGroup, res::kStrBarYLabel},
         std::string("6"),
         6,
         By(&E::GetTop)},
        {"progress_bar_width",
         Shape::ProgressBar,
         {res::kStrBarGroup, res::kStrBarWidthLabel},
         std::string("70"),
         70,
         By(&E::GetWidth)},
        {"progress_bar_height",
         Shape::ProgressBar,
         {res::kStrBarGroup, res::kStrBarHeightLabel},
         std::string("8"),
         8,
         By(&E::GetHeight)},
        Typed("progress_bar_color", Shape::ProgressBar, {res::kStrBarGroup, res::kStrBarColorLabel},
              kTyped, By(&E::GetColor)),

        // The frame stands at time 2 of the second row; time 4 moves it two steps on.
        {"frame_time",
         Shape::Frame,
         {res::kStrFrameTimeLabel},
         std::string("4"),
         4,
         By(&F::GetTime)},
        {"frame_pan",
         Shape::Frame,
         {res::kStrFramePanLabel},
         std::string("-45"),
         -45,
         DegreesBy(&F::GetPan)},
        {"frame_tilt",
         Shape::Frame,
         {res::kStrFrameTiltLabel},
         std::string("12"),
         12,
         DegreesBy(&F::GetTilt)},
        {"frame_fov",
         Shape::Frame,
         {res::kStrFrameFovLabel},
         std::string("75"),
         75,
         DegreesBy(&F::GetFov)},
        {"frame_direction",
         Shape::Frame,
         {res::kStrFrameDirectionLabel},
         Choice{res::kStrDirectionDecreasing},
         false,
         By(&F::GetDirection)},

        Typed("path_row_name", Shape::PathRow, {res::kStrPathNameLabel}, std::string("Garden walk"),
              By(&Q::GetName)),
        Typed("path_row_sound", Shape::PathRow, {res::kStrPathSoundLabel}, kTypedPicture,
              By(&Q::GetSoundFile)),
        {"path_row_auto_play",
         Shape::PathRow,
         {res::kStrPathAutoPlayLabel},
         Choice{res::kStrNo},
         false,
         By(&Q::IsAutoPlay)},
        {"path_row_loop",
         Shape::PathRow,
         {res::kStrPathLoopLabel},
         Choice{res::kStrNo},
         false,
         By(&Q::IsLoop)},

        {"scene_hotspot_x",
         Shape::SceneHotspot,
         {res::kStrPlacementGroup, res::kStrPositionGroup, res::kStrXLabel},
         std::string("30"),
         30,
         By(&H::GetLeft)},
        {"scene_hotspot_y",
         Shape::SceneHotspot,
         {res::kStrPlacementGroup, res::kStrPositionGroup, res::kStrYLabel},
         std::string("40"),
         40,
         By(&H::GetTop)},
        {"scene_hotspot_width",
         Shape::SceneHotspot,
         {res::kStrPlacementGroup, res::kStrSizeGroup, res::kStrWidthLabel},
         std::string("50"),
         50,
         By(&H::GetWidth)},
        {"scene_hotspot_height",
         Shape::SceneHotspot,
         {res::kStrPlacementGroup, res::kStrSizeGroup, res::kStrHeightLabel},
         std::string("60"),
         60,
         By(&H::GetHeight)},
        Typed("scene_hotspot_image", Shape::SceneHotspot, {general, res::kStrHotspotImageLabel},
              kMark, By(&H::GetImagePath)),
        Typed("scene_hotspot_mouse_over", Shape::SceneHotspot,
              {general, res::kStrHotspotMOImageLabel}, kMark, By(&H::GetMOImage)),
        Typed("scene_hotspot_mouse_down", Shape::SceneHotspot,
              {general, res::kStrHotspotMDImageLabel}, kMark, By(&H::GetMDImage)),
        Typed("scene_hotspot_hint", Shape::SceneHotspot, {general, res::kStrHotspotHintLabel},
              kTypedText, By(&H::GetHint)),
        Typed("scene_hotspot_hint_color", Shape::SceneHotspot,
              {general, res::kStrHotspotHintColorLabel}, kTyped, By(&H::GetHintColor)),
        Typed("scene_hotspot_color", Shape::SceneHotspot, {general, res::kStrHotspotColorLabel},
              kTyped, By(&H::GetColor)),
        {"scene_hotspot_visible",
         Shape::SceneHotspot,
         {target, res::kStrHotspotVisibleLabel},
         Choice{res::kStrNo},
         false,
         By(&H::IsVisible)},
        {"scene_image_target",
         Shape::SceneImageHotspot,
         {target, res::kStrHotspotSceneLabel},
         Scene{kScene},
         kScene,
         By(&CSceneImageHotspot::GetImage)},
        Typed("scene_sound_file", Shape::SceneSoundHotspot, {target, res::kStrHotspotSoundLabel},
              kSound, By(&CSceneSoundHotspot::GetSoundFile)),
        Typed("scene_tour_path", Shape::SceneTourHotspot, {target, res::kStrHotspotTourLabel},
              std::string("Walk"), By(&CSceneTourHotspot::GetTourPath)),
        Typed("scene_url_address", Shape::SceneUrlHotspot, {target, res::kStrHotspotAddressLabel},
              std::string("https://example.org/a b"), By(&CSceneUrlHotspot::GetHref)),
        // The frame "_self" is target kind 2.
        {"scene_url_frame",
         Shape::SceneUrlHotspot,
         {target, res::kStrHotspotFrameLabel},
         std::string("_self"),
         2,
         By(&CSceneUrlHotspot::GetTarget)},

        {"map_hotspot_x",
         Shape::MapHotspot,
         {res::kStrPlacementGroup, res::kStrPositionGroup, res::kStrXLabel},
         std::string("30"),
         30,
         By(&H::GetLeft)},
        {"map_hotspot_y",
         Shape::MapHotspot,
         {res::kStrPlacementGroup, res::kStrPositionGroup, res::kStrYLabel},
         std::string("40"),
         40,
         By(&H::GetTop)},
        {"map_hotspot_width",
         Shape::MapHotspot,
         {res::kStrPlacementGroup, res::kStrSizeGroup, res::kStrWidthLabel},
         std::string("50"),
         50,
         By(&H::GetWidth)},
        {"map_hotspot_height",
         Shape::MapHotspot,
         {res::kStrPlacementGroup, res::kStrSizeGroup, res::kStrHeightLabel},
         std::string("60"),
         60,
         By(&H::GetHeight)},
        Typed("map_hotspot_image", Shape::MapHotspot, {general, res::kStrHotspotImageLabel}, kMark,
              By(&H::GetImagePath)),
        Typed("map_hotspot_mouse_over", Shape::MapHotspot, {general, res::kStrHotspotMOImageLabel},
              kMark, By(&H::GetMOImage)),
        Typed("map_hotspot_mouse_down", Shape::MapHotspot, {general, res::kStrHotspotMDImageLabel},
              kMark, By(&H::GetMDImage)),
        Typed("map_hotspot_hint", Shape::MapHotspot, {general, res::kStrHotspotHintLabel},
              kTypedText, By(&H::GetHint)),
        Typed("map_hotspot_hint_color", Shape::MapHotspot,
              {general, res::kStrHotspotHintColorLabel}, kTyped, By(&H::GetHintColor)),
        {"map_image_target",
         Shape::MapImageHotspot,
         {target, res::kStrHotspotSceneLabel},
         Scene{kScene},
         kScene,
         By(&CMapImageHotspot::GetImage)},
        Typed("map_sound_file", Shape::MapSoundHotspot, {target, res::kStrHotspotSoundLabel},
              kSound, By(&CMapSoundHotspot::GetSoundFile)),
        Typed("map_tour_path", Shape::MapTourHotspot, {target, res::kStrHotspotTourLabel},
              std::string("Walk"), By(&CMapTourHotspot::GetTourPath)),
        Typed("map_url_address", Shape::MapUrlHotspot, {target, res::kStrHotspotAddressLabel},
              std::string("https://example.org/a b"), By(&CMapUrlHotspot::GetHref)),
        // The frame "_self" is target kind 2.
        {"map_url_frame",
         Shape::MapUrlHotspot,
         {target, res::kStrHotspotFrameLabel},
         std::string("_self"),
         2,
         By(&CMapUrlHotspot::GetTarget)},

        {"compass_x",
         Shape::Compass,
         {res::kStrPlacementGroup, res::kStrCompassPositionGroup, res::kStrXLabel},
         std::string("30"),
         30,
         By(&G::GetLeft)},
        {"compass_y",
         Shape::Compass,
         {res::kStrPlacementGroup, res::kStrCompassPositionGroup, res::kStrYLabel},
         std::string("40"),
         40,
         By(&G::GetTop)},
        Typed("compass_border", Shape::Compass, {general, res::kStrCompassBorderColorLabel}, kTyped,
              By(&G::GetBorderColor)),
        {"compass_brightness",
         Shape::Compass,
         {general, res::kStrCompassBrightnessLabel},
         std::string("55"),
         55,
         By(&G::GetBrightness)},
        Typed("compass_image", Shape::Compass, {general, res::kStrCompassImageLabel}, kTypedPicture,
              By(&G::GetCompassImage)),
        {"compass_panorama",
         Shape::Compass,
         {target, res::kStrCompassPanoramaLabel},
         Scene{kScene},
         kScene,
         By(&G::GetLinkedPanorama)},
    };
    return cases;
}

// Writes the edit into the row's value as the grid writes the user's answer.
void EditRow(CPropItem& row, const Edit& edit) {
    // The row must carry a value, as the pointer is dereferenced unchecked. The paths in RowCases
    // therefore have to end at value rows, not at groups. Writing here changes just the row; the
    // figure takes the value over when the test calls ApplyProperties.
    CPropValue& value = *row.GetValue();
    if (const auto* color = std::get_if<Color>(&edit)) {
        value.SetColor(*color);
    } else if (const auto* font = std::get_if<CFontInfo>(&edit)) {
        value.SetFont(*font);
    } else if (const auto* text = std::get_if<std::string>(&edit)) {
        // Numbers come through here too, as the characters a user would type: the case for the
        // thumbnail width writes "120" and expects the int 120. Pictures and sounds are likewise
        // written as the text of their path.
        value.SetText(*text);
    } else if (const auto* choice = std::get_if<Choice>(&edit)) {
        // The id is looked up now, while the fixture's environment exists. The row receives the
        // text of the choice, not its number, so turning "right" into alignment 2 is left to the
        // code under test.
        value.SetText(Text(choice->text));
    } else if (const auto* action = std::get_if<Action>(&edit)) {
        // The parts are written one by one into the same value. The image path goes through
        // SetString, the setter that also takes the scene of a scene row.
        value.SetActionKind(action->kind);
        value.SetString(action->imagePath);
        value.SetHref(action->href);
        value.SetTargetKind(action->targetKind);
    } else if (const auto* scene = std::get_if<Scene>(&edit)) {
        value.SetString(scene->path);
    } else {
        // The last alternative is taken without a test. If Edit gained another one without a
        // branch above, std::get would throw std::bad_variant_access here and the test would fail
        // instead of writing nothing.
        const Loading& loading = std::get<Loading>(edit);
        value.SetWaitingImage(loading.waitingImage);
        value.SetProgressBarX(loading.x);
        value.SetProgressBarY(loading.y);
        value.SetProgressBarWidth(loading.width);
        value.SetProgressBarHeight(loading.height);
        value.SetWaitingColor(loading.color);
    }
}

// The row at the path of label ids from a top-level group; null when there is none.
CPropItem* RowAt(const RecordingPropertyWnd& wnd, const std::vector<unsigned>& path) {
    // Holds the row reached so far and goes down one level per id. While it is null the search
    // looks at top-level rows. An empty path leaves it null, which is also the answer for a
    // missing row.
    CPropItem* found = nullptr;
    for (unsigned id : path) {
        CPropItem* next = nullptr;
        if (!found) {
            // The shown list can hold child rows as well, so a row with a parent is passed over;
            // otherwise a nested row with the same label could be taken for the group. There is no
            // early exit, so among equal labels the last one is taken.
            for (CPropItem* row : wnd.Rows().GetShown())
                if (!row->GetParent() && row->GetLabel() == Text(id)) next = row;
        } else {
            // From the second step on, the search stays among the children of the row found
            // before. That is how a label used in two groups, like the button's caption under
            // "selected" and "normal", leads to the right row.
            for (int i = 0; i < found->GetChildCount(); ++i)
                if (found->GetChild(i)->GetLabel() == Text(id)) next = found->GetChild(i);
        }
        // A missing step ends the search at once. Going on with a null row would restart it at the
        // top level and might return an unrelated row.
        if (!next) return nullptr;
        found = next;
    }
    return found;
}

// A window control over a canvas window of its own.
struct WindowHolder {
    // The order of the members matters. The window takes the canvas's address and the control
    // takes the window, so they are built in this order and destroyed in reverse. Since the parts
    // point at one another, a holder has to stay where it was built.
    modeltest::FakeCanvas canvas;
    modeltest::FakeCanvasWnd window{&canvas, 400, 300};
    CWindowControl control{window};
};

// Shared by the three parameterised tests below. Show makes a figure and fills the window with its
// rows, and Arrived gives the figure as it comes back from storage or from its rows. What either
// returns is owned by the fixture and lives until the test ends.
class SkinFieldRows : public ::testing::Test {
protected:
    // These four classes take the window through a static setter, so one call serves the objects
    // of the class that the test makes later. It has to happen before Show fills any rows.
    SkinFieldRows() {
        CFrameFigure::SetPropertyWnd(&environment.wnd);
        CPathIconElement::SetPropertyWnd(&environment.wnd);
        CSceneHotspot::SetPropertyWnd(&environment.wnd);
        CMapHotspot::SetPropertyWnd(&environment.wnd);
    }
    // The static pointers would outlive the fixture's window, so they are cleared here. A
    // destructor's body runs before the members are destroyed, which means the figures in the
    // lists go away with these pointers already null.
    ~SkinFieldRows() override {
        CFrameFigure::SetPropertyWnd(nullptr);
        CPathIconElement::SetPropertyWnd(nullptr);
        CSceneHotspot::SetPropertyWnd(nullptr);
        CMapHotspot::SetPropertyWnd(nullptr);
    }

    // A new figure of the shape, placed and shown in the window.
    CFigure& Show(Shape shape) {
        // The order of the steps counts: the kind is set first, then the new figure is
        // initialised, placed and given its picture, and the rows are filled last, so that they
        // show the finished state.
        CFigure& figure = Make(shape);
        // Setting the kind before InitNew and FillProperties lets both work with the right one. It
        // matters for the rows: a speed button shows a speed row and a help button a help file
        // row.
        if (const int kind = ButtonKindOf(shape))
            static_cast<CButtonControl&>(figure).SetKind(kind);
        figure.InitNew();
        // A frame and a path row already got their place in Make, where it states the time and the
        // row of the tour path grid. Moving them to 10, 20 would change the very values their
        // cases start from.
        if (shape != Shape::Frame && shape != Shape::PathRow) figure.SetBounds(10, 20, 200, 100);
        figure.LoadPicture();
        figure.FillProperties();
        // Confirms that the window shows this figure's rows. If it still showed another figure,
        // the tests would look up and edit rows that don't belong to the one returned.
        EXPECT_EQ(environment.wnd.GetShownFigure(), &figure);
        return figure;
    }

    // A skin control as the skin reader of a project makes it from the control's export; any
    // other figure after a second fill and apply of its rows.
    const CFigure& Arrived(CFigure& figure, Shape shape) {
        // Needs a figure whose class fits the shape, because the ways back differ and two of them
        // cast without checking. The reader ways return a second object; the way through the rows
        // returns the figure itself.
        switch (ArrivalOf(shape)) {
            case Arrival::Rows:
                // Filling writes the figure's values into the rows and applying takes them back,
                // so a value that one of the two steps drops or changes shows up. As the same
                // object is returned, a later edit is visible through this reference, and a caller
                // who needs the old values has to copy them first.
                figure.FillProperties();
                figure.ApplyProperties();
                return figure;
            case Arrival::HotspotReader:
                return ReadHotspot(figure, shape);
            case Arrival::SkinReader:
                break;
        }
        const auto& control = static_cast<const CSkinControl&>(figure);
        CSkinElementType element = control.ExportSkinElement(kProject);
        auto paths = projectio::skinreader::CSkinPaths::ForProjectFile(kProject);
        // A window's export is recognised by its window entry. It goes a separate way because a
        // window control can't be made alone: a holder with a canvas window is built first, and
        // the reader fills the control in it. The other controls are created by the reader.
        if (element.GetWindowCount() == 1) {
            CWindowControl& window = m_windows.emplace_back().control;
            projectio::skinreader::ReadWindow(element.GetWindow(), window, paths);
            return window;
        }
        std::unique_ptr<CSkinControl> read = projectio::skinreader::ReadControl(element, paths);
        // The ASSERT macros of GoogleTest leave the function with a plain return, which doesn't
        // compile in a function returning a reference. That is why a failure is recorded with
        // EXPECT.
        EXPECT_NE(read, nullptr);
        // The list takes ownership, so the returned reference remains valid while the test
        // compares it with the original.
        return *m_figures.emplace_back(std::move(read));
    }

    // Declared before the lists of figures and windows, so it is built before them and destroyed
    // after them. Figures can thus rely on the property window for their whole life.
    modeltest::SkinControlEnvironment environment;

private:
    // Names the classes of one surface for the reader's template. ReadHotspotKinds is written once
    // and picks its classes through these five names, so the names have to match the ones in
    // MapFamily.
    struct SceneFamily {
        using Base = CSceneHotspot;
        using Image = CSceneImageHotspot;
        using Sound = CSceneSoundHotspot;
        using Url = CSceneUrlHotspot;
        using Tour = CSceneTourHotspot;
    };
    // The same five names for the map's classes. Passing the wrong family would make the reader
    // build hotspots of the other surface, and the getters of the cases would be called on a class
    // they don't belong to.
    struct MapFamily {
        using Base = CMapHotspot;
        using Image = CMapImageHotspot;
        using Sound = CMapSoundHotspot;
        using Url = CMapUrlHotspot;
        using Tour = CMapTourHotspot;
    };

    const CFigure& ReadHotspot(const CFigure& figure, Shape shape) {
        // The cast covers the compass too, which is exported through the same base class as the
        // hotspots. Callers have to pass a figure for which ArrivalOf gives HotspotReader.
        const auto& hotspot = static_cast<const CHotspotElement&>(figure);
        std::unique_ptr<CFigure> read;
        if (IsSceneHotspot(shape)) {
            read = projectio::detail::ReadHotspotKinds<SceneFamily>(
                kProject, hotspot.ExportSceneHotspot(kProject));
        } else if (shape == Shape::Compass) {
            // The compass shares the export with the map hotspots but has a reader of its own, so
            // it needs its branch before the map's, which takes whatever is left.
            read = projectio::detail::ReadCompass(kProject, hotspot.ExportMapHotspot(kProject));
        } else {
            read = projectio::detail::ReadHotspotKinds<MapFamily>(
                kProject, hotspot.ExportMapHotspot(kProject));
        }
        EXPECT_NE(read, nullptr);
        return *m_figures.emplace_back(std::move(read));
    }

    // Builds the bare object and hands it to the fixture's lists; kind, bounds and rows are added
    // by Show. Apart from the window, the shapes set a pointer and meet at the last line, where
    // the figure is stored.
    CFigure& Make(Shape shape) {
        std::unique_ptr<CFigure> made;
        switch (shape) {
            case Shape::Window:
                // Returns early because the control is a member of its holder and can't be owned
                // by a unique_ptr in the other list.
                return m_windows.emplace_back().control;
            case Shape::Viewer:
                made = std::make_unique<CViewerControl>();
                break;
            case Shape::Map:
                made = std::make_unique<CMapControl>();
                break;
            case Shape::Image:
                made = std::make_unique<CImageControl>();
                break;
            case Shape::Listbox:
                made = std::make_unique<CListboxControl>();
                break;
            case Shape::Combobox:
                made = std::make_unique<CComboboxControl>();
                break;
            case Shape::Thumbnail:
                made = std::make_unique<CThumbnailControl>();
                break;
            case Shape::AgentInfo:
                made = std::make_unique<CAgentInfoControl>();
                break;
            case Shape::TextLink:
                made = std::make_unique<CTextLinkControl>();
                break;
            case Shape::SceneDescription:
                made = std::make_unique<CSceneDescriptionControl>();
                break;
            case Shape::Statusbar:
                made = std::make_unique<CStatusbarControl>();
                break;
            case Shape::Label:
                made = std::make_unique<CLabelControl>();
                break;
            case Shape::Popup:
                made = std::make_unique<CPopupWindowFigure>();
                break;
            case Shape::ProgressBar:
                made = std::make_unique<CColorRectElement>();
                break;
            case Shape::Frame:
                // At time 2 of the row after the slide show's, whose view rows are editable.
                made = std::make_unique<CFrameFigure>(g_TimeStep, g_RowHeight, g_TimeStep,
                                                      g_RowHeight);
                break;
            case Shape::PathRow: {
                auto row = std::make_unique<CPathIconElement>();
                // The top edge at one row height puts it in the second row, the row in which the
                // frame above is placed as well. Show keeps these bounds.
                row->SetBounds(0, g_RowHeight, 300, g_RowHeight);
                made = std::move(row);
                break;
            }
            // SceneHotspot stands for the rows the scene hotspots have in common, so it needs some
            // concrete class to show them; the sound hotspot serves. Its own sound row is covered
            // under SceneSoundHotspot.
            case Shape::SceneHotspot:
            case Shape::SceneSoundHotspot:
                made = std::make_unique<CSceneSoundHotspot>();
                break;
            case Shape::SceneImageHotspot:
                made = std::make_unique<CSceneImageHotspot>();
                break;
            case Shape::SceneTourHotspot:
                made = std::make_unique<CSceneTourHotspot>();
                break;
            case Shape::SceneUrlHotspot:
                made = std::make_unique<CSceneUrlHotspot>();
                break;
            // As with the scene hotspots, the shared map rows are shown on a sound hotspot.
            case Shape::MapHotspot:
            case Shape::MapSoundHotspot:
                made = std::make_unique<CMapSoundHotspot>();
                break;
            case Shape::MapImageHotspot:
                made = std::make_unique<CMapImageHotspot>();
                break;
            case Shape::MapTourHotspot:
                made = std::make_unique<CMapTourHotspot>();
                break;
            case Shape::MapUrlHotspot:
                made = std::make_unique<CMapUrlHotspot>();
                break;
            case Shape::Compass:
                made = std::make_unique<CCompass>();
                break;
            // Takes the seven button shapes, which are one class and differ by the kind that Show
            // sets next. A new shape without a case above would end up here as a button too.
            default:
                made = std::make_unique<CButtonControl>();
                break;
        }
        return *m_figures.emplace_back(std::move(made));
    }

    // A list builds its elements in place and doesn't move them when more are added. A holder
    // needs that, since its parts refer to one another, and so do the references that Show and
    // Arrived gave out earlier in the same test.
    std::list<WindowHolder> m_windows;
    // Destroyed before the windows and the environment, as members go in reverse order of
    // declaration.
    std::list<std::unique_ptr<CFigure>> m_figures;
};

// The fixture itself has no parameter, and each test class adds the type it needs. So row cases,
// size cases and shapes can run over the same Show and Arrived.
class SkinFieldRow : public SkinFieldRows, public ::testing::WithParamInterface<RowCase> {};

// Runs the way back twice: first with the untouched figure, to record what the other rows arrive
// with, then with the edited one. Comparing the two arrivals, instead of the arrival with the
// figure, allows for values that the trip itself normalises.
TEST_P(SkinFieldRow, AnEditedRowArrivesThroughTheExportAndTheReader) {
    const RowCase& c = GetParam();
    CFigure& figure = Show(c.shape);
    // Stops early with a clear failure if the path leads nowhere, before anything is exported.
    ASSERT_NE(RowAt(environment.wnd, c.path), nullptr);
    ASSERT_NE(c.read(figure), c.expected) << "the typed value must differ from the default";
    // What the unedited figure arrives with, for the rows the edit must leave alone.
    std::vector<std::pair<const RowCase*, FieldValue>> unedited;
    {
        // The values are copied out of the arrived figure into the list. For a figure that arrives
        // through its rows this is the figure itself, about to be edited, so reading it later
        // would compare the edited state with itself.
        const CFigure& arrived = Arrived(figure, c.shape);
        for (const RowCase& other : RowCases()) {
            // Takes the shape's own cases and those of its covering shape. For the speed button
            // these are the plain button's ten cases and its own speed case, and the latter is
            // skipped below as the one being edited.
            if (other.shape != CoveringShape(c.shape) && other.shape != c.shape) continue;
            // Making a std::string of one side compares the characters; two plain char pointers
            // would be compared by address.
            if (std::string(other.name) == c.name) continue;
            unedited.emplace_back(&other, other.read(arrived));
        }
    }

    // Fills the rows again and looks the row up anew, because a filling has run since the first
    // lookup and that pointer may not belong to the present rows.
    figure.FillProperties();
    CPropItem* row = RowAt(environment.wnd, c.path);
    ASSERT_NE(row, nullptr);
    EditRow(*row, c.edit);
    figure.ApplyProperties();
    // Checked before the figure travels, so a failure tells whether the row was not applied or the
    // value was lost afterwards.
    EXPECT_EQ(c.read(figure), c.expected) << "the figure applied the row";

    // The back image gives the window the picture's size, 7 x 4, and a bar the user never placed
    // follows the window's size: a fifth in, nine tenths down, three fifths wide, 20 high.
    if (std::string(c.name) == "window_back_image") {
        // Worked out in whole numbers for the 7 x 4 picture: 7 / 5 gives 1, 4 * 9 / 10 gives 3 and
        // 7 * 3 / 5 gives 4. The recorded loading screen is changed in place; its image and colour
        // keep the recorded values, as the back image must not touch them.
        for (auto& [other, value] : unedited) {
            if (std::string(other->name) != "window_loading_screen") continue;
            Loading& bar = std::get<Loading>(value);
            bar.x = 1;
            bar.y = 3;
            bar.width = 4;
            bar.height = 20;
        }
    }
    // The same way back as for the unedited figure, now with the new value in it.
    const CFigure& read = Arrived(figure, c.shape);
    EXPECT_EQ(c.read(read), c.expected);
    // The pointer gives the getter and the name of the other case, so a failure names the row that
    // was disturbed, not the one that was edited.
    for (const auto& [other, value] : unedited) EXPECT_EQ(other->read(read), value) << other->name;
}

// The names in the table are the test name suffixes, so two cases with the same name would clash
// when the tests are registered.
INSTANTIATE_TEST_SUITE_P(Rows, SkinFieldRow, ::testing::ValuesIn(RowCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A picture that gives a control its size shows the size in the size rows at the grid's redraw,
// and the rows accept typing at that redraw as the kind's rules say: the image control's picture
// size holds them read-only, the viewer's mask and the button's picture leave them editable.
struct TakenSizeCase {
    // Used as the suffix of the test's name. The path leads to the row that takes the picture, and
    // the flag tells whether the two size rows should be read-only when the grid redraws.
    const char* name;
    Shape shape;
    std::vector<unsigned> pictureRow;
    bool readOnly;
};

void PrintTo(const TakenSizeCase& c, std::ostream* os) { *os << c.name; }

class SkinTakenSize : public SkinFieldRows, public ::testing::WithParamInterface<TakenSizeCase> {};

// Show places the control at 200 x 100, so a size of 7 x 4 can come from nowhere but the picture.
// The rows are watched at the moment of the redraw, because that is when the grid would paint
// them.
TEST_P(SkinTakenSize, TheSizeRowsAreAsTheyStayAtTheGridsRedraw) {
    const TakenSizeCase& c = GetParam();
    CFigure& control = Show(c.shape);
    CPropItem* picture = RowAt(environment.wnd, c.pictureRow);
    ASSERT_NE(picture, nullptr);
    const std::vector<unsigned> size = {res::kStrPlacementGroup, res::kStrSizeGroup};
    // These pointers are taken before the edit and read again inside the redraw callback. This
    // works as long as applying updates the shown rows and doesn't replace them.
    CPropItem* width = RowAt(environment.wnd, {size[0], size[1], res::kStrWidthLabel});
    CPropItem* height = RowAt(environment.wnd, {size[0], size[1], res::kStrHeightLabel});
    ASSERT_NE(width, nullptr);
    ASSERT_NE(height, nullptr);
    // Both rows have to start editable. Otherwise the image case, which expects them read-only,
    // would pass without the picture having changed anything.
    ASSERT_FALSE(width->IsReadOnly());
    ASSERT_FALSE(height->IsReadOnly());

    // A copy of the rows' state at one redraw. Looking at the rows after ApplyProperties would
    // miss a value or a flag that was set too late for the paint.
    struct Seen {
        int width, height;
        bool widthReadOnly, heightReadOnly;
    };
    std::vector<Seen> seen;
    // The callback captures the locals of this test by reference, so it is valid during this test
    // body and no longer.
    environment.wnd.OnRedraw([&] {
        seen.push_back(
            {width->GetInt(), height->GetInt(), width->IsReadOnly(), height->IsReadOnly()});
    });
    EditRow(*picture, Edit{kTypedPicture});
    control.ApplyProperties();
    // Taken off again before the checks, so that a later redraw, for instance while the fixture is
    // torn down, doesn't call into locals that are gone.
    environment.wnd.OnRedraw(nullptr);

    // The fixture's picture is 7 x 4.
    ASSERT_EQ(seen.size(), 1u);
    // Figure and rows are checked separately: the figure may have taken the picture's size while
    // the rows still show 200 and 100. Exactly one redraw is required above, which also makes the
    // index 0 below valid.
    EXPECT_EQ(control.GetWidth(), 7);
    EXPECT_EQ(control.GetHeight(), 4);
    EXPECT_EQ(seen[0].width, 7);
    EXPECT_EQ(seen[0].height, 4);
    // Both flags are compared with the one expectation, since a kind treats width and height
    // alike.
    EXPECT_EQ(seen[0].widthReadOnly, c.readOnly);
    EXPECT_EQ(seen[0].heightReadOnly, c.readOnly);
}

// The image control is the one expected to lock its size. The viewer and the button guard against
// the lock spreading to kinds whose size the user may still type after choosing a picture.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SkinTakenSize,
    ::testing::Values(TakenSizeCase{"image_picture_size",
                                    Shape::Image,
                                    {res::kStrGeneralGroup, res::kStrImageFileLabel},
                                    true},
                      TakenSizeCase{"viewer_mask",
                                    Shape::Viewer,
                                    {res::kStrGeneralGroup, res::kStrMaskImageLabel},
                                    false},
                      TakenSizeCase{"button_picture",
                                    Shape::Button,
                                    {res::kStrGeneralGroup, res::kStrButtonImageLabel},
                                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// The cases cover every value row a shape shows beside the placement and its read-only rows, so
// a field added to a control without a case here fails.
class SkinFieldShape : public SkinFieldRows, public ::testing::WithParamInterface<Shape> {};

// The label paths of the editable value rows below the row, from its top-level group down.
void CollectPaths(const CPropItem& row, std::vector<std::string> path,
                  std::vector<std::vector<std::string>>& paths) {
    // The path is passed by value, so each call extends a copy. Siblings start from the same
    // parent path and don't see one another's labels.
    path.push_back(row.GetLabel());
    if (!row.IsGroup()) {
        // A row that can't be edited has no way to take a typed value, so it isn't expected in the
        // table. Whether it is read-only is judged in the state Show leaves, before any edit.
        if (!row.IsReadOnly()) paths.push_back(path);
        return;
    }
    // Goes down through nested groups of any depth. A group with no children adds no path.
    for (int i = 0; i < row.GetChildCount(); ++i) CollectPaths(*row.GetChild(i), path, paths);
}

// Compares whole label paths in both directions: a shown row without a case fails, and so does a
// case whose row the shape doesn't show or shows under another group.
TEST_P(SkinFieldShape, EveryValueRowOfTheControlHasACase) {
    const Shape shape = GetParam();
    Show(shape);
    std::vector<std::vector<std::string>> shown;
    // Starts from the top-level rows alone, as CollectPaths reaches the children itself; taking
    // those from the list too would add them a second time with shortened paths.
    for (const CPropItem* row : environment.wnd.Rows().GetShown()) {
        // The skin controls' placement rows are their base's, outside the table.
        if (row->GetParent()) continue;
        // Hotspots and the compass keep their placement group here, because their positions and
        // sizes have cases in the table.
        if (IsSkinControl(shape) && row->GetLabel() == Text(res::kStrPlacementGroup)) continue;
        CollectPaths(*row, {}, shown);
    }
    std::vector<std::vector<std::string>> covered;
    for (const RowCase& c : RowCases()) {
        // The speed button, for example, must show the ten paths of the plain button and its own
        // speed path, eleven in all. For a shape that covers itself the two conditions name the
        // same shape and nothing is added twice.
        if (c.shape != shape && c.shape != CoveringShape(shape)) continue;
        std::vector<std::string> path;
        // Rows expose their labels as text, so the ids are turned into text before the two sides
        // can be compared.
        for (unsigned id : c.path) path.push_back(Text(id));
        covered.push_back(path);
    }
    // Neither the order in the window nor the order of the table is under test. Duplicates survive
    // the sorting, so a path shown twice needs two cases.
    std::sort(shown.begin(), shown.end());
    std::sort(covered.begin(), covered.end());
    EXPECT_FALSE(shown.empty());
    EXPECT_EQ(shown, covered);
}

// SceneHotspot and MapHotspot are left out on purpose. They run on a sound hotspot, whose sound
// row has its case under the sound shape, so on their own they would show one row more than they
// cover. Their cases are still checked through the eight concrete hotspot shapes.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SkinFieldShape,
    ::testing::Values(Shape::Window, Shape::Viewer, Shape::Map, Shape::Image, Shape::Listbox,
                      Shape::Combobox, Shape::Button, Shape::SpeedButton, Shape::HelpButton,
                      Shape::WebLinkButton, Shape::TourPathButton, Shape::SceneLinkButton,
                      Shape::TwoStateButton, Shape::Thumbnail, Shape::AgentInfo, Shape::TextLink,
                      Shape::SceneDescription, Shape::Statusbar, Shape::Label, Shape::Popup,
                      Shape::ProgressBar, Shape::Frame, Shape::PathRow, Shape::SceneImageHotspot,
                      Shape::SceneSoundHotspot, Shape::SceneTourHotspot, Shape::SceneUrlHotspot,
                      Shape::MapImageHotspot, Shape::MapSoundHotspot, Shape::MapTourHotspot,
                      Shape::MapUrlHotspot, Shape::Compass),
    [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
